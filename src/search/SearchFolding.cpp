#include "SearchFolding.h"

#include <QString>

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

namespace SearchFolding {
namespace {

QByteArray foldUnicode(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const auto source = reinterpret_cast<const UChar*>(text.utf16());
    const auto run = [&] {
        status = U_ZERO_ERROR;
        return u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), int32_t(folded.size()), source,
                             int32_t(text.size()), U_FOLD_CASE_DEFAULT, &status);
    };
    int32_t length = run();
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        folded.resize(length);
        length = run();
    }
    if (U_FAILURE(status))
        return text.toString().toCaseFolded().normalized(QString::NormalizationForm_C).toUtf8();
    folded.resize(length);
    // Folding can take a character apart (U+01F0 folds to j and a combining
    // caron); composing afterwards gives one form for every spelling.
    return folded.normalized(QString::NormalizationForm_C).toUtf8();
}

} // namespace

QByteArray fold(QStringView text)
{
    // Most clips are ASCII, whose folding is plain lower-casing.
    QByteArray folded(text.size(), Qt::Uninitialized);
    char* out = folded.data();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return foldUnicode(text);
        *out++ = char(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
    }
    return folded;
}

} // namespace SearchFolding
