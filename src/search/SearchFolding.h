#pragma once

#include <QByteArray>
#include <QStringView>

// The form in which the panel's search compares texts: full Unicode case
// folding ("Straße" and "STRASSE" fold alike), then canonical composition, as
// UTF-8. Letter case stops mattering; accents, other marks and character
// width still do. A text contains a query exactly when its folded bytes
// contain the query's folded bytes.
namespace SearchFolding {

QByteArray fold(QStringView text);

} // namespace SearchFolding
