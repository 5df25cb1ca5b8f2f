#pragma once

#include "AppcastItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// An appcast: an RSS 2.0 feed whose items describe published releases with
// the elements of the common appcast namespace (version, shortVersionString,
// releaseNotesLink and the enclosure's edSignature).
class AppcastFeed {
public:
    // Reads a feed. Unknown elements are skipped; an item without a version or
    // without a verifiable enclosure is kept but never offered.
    static AppcastFeed parse(const QByteArray& xml);

    bool isValid() const { return m_problem.isEmpty(); }
    // Why the feed could not be read (for the log), empty when it could.
    QString problem() const { return m_problem; }
    const QList<AppcastItem>& items() const { return m_items; }

    // The complete item with the highest build version above currentBuild.
    std::optional<AppcastItem> newestAfter(const QString& currentBuild) const;

private:
    QList<AppcastItem> m_items;
    QString m_problem;
};
