#pragma once

#include <QString>
#include <QUrl>

// One published release in the appcast feed.
struct AppcastItem {
    // The build version updates are compared by, e.g. "42".
    QString buildVersion;
    // The version users see, e.g. "1.2"; the build version when the feed
    // gives none.
    QString displayVersion;
    QUrl releaseNotesLink;
    // Release notes given inline in the item's description.
    QString description;
    QUrl enclosureUrl;
    // Exact size of the enclosure in bytes; 0 when the feed gives none.
    qint64 length = 0;
    // Ed25519 signature of the enclosure's bytes, base64 as in the feed.
    QString edSignature;

    // Whether the item can be offered: it has a version and an enclosure
    // whose length and signature can be verified.
    bool isComplete() const;
};
