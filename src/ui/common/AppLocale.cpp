#include "AppLocale.h"

namespace {

constexpr QLocale::Language interfaceLanguage = QLocale::German;

} // namespace

const AppLocale& AppLocale::current()
{
    static const AppLocale locale(QLocale::system());
    return locale;
}

AppLocale::AppLocale(const QLocale& user)
    : m_locale(interfaceLanguage)
    , m_icuId(QLocale::languageToCode(interfaceLanguage).toLatin1())
{
    const bool hasRegion = user.language() != QLocale::C && user.territory() != QLocale::AnyTerritory;
    if (!hasRegion)
        return;
    m_locale = QLocale(interfaceLanguage, user.territory());
    m_icuId += '_' + QLocale::territoryToCode(user.territory()).toLatin1();
}
