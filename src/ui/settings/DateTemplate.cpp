#include "DateTemplate.h"

#include "AppLocale.h"

#include <QCoreApplication>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <memory>

QString DateTemplate::format(const QDateTime& date, bool withSeconds, const char* icuLocale)
{
    const icu::Locale locale(icuLocale);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return date.toString(Qt::ISODate);
    const icu::UnicodeString skeleton(withSeconds ? "yMMMMdjms" : "yMMMMdjm");
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return date.toString(Qt::ISODate);
    icu::UnicodeString text;
    formatter.format(UDate(date.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString DateTemplate::lastTime(const QDateTime& date, bool withSeconds)
{
    if (!date.isValid())
        return QCoreApplication::translate("DateTemplate", "Noch nie");
    return format(date, withSeconds, AppLocale::current().icuId().constData());
}
