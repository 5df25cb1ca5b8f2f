#pragma once

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <optional>

// What the updater needs to know about this build and its surroundings.
struct UpdaterConfig {
    // The appcast; only https addresses are fetched.
    QUrl feedUrl;
    // Raw Ed25519 public key every download must be signed with.
    QByteArray publicKey;
    // The running build and the version users see.
    QString currentBuild;
    QString currentVersion;
    // Where verified downloads are kept.
    QString downloadFolder;
    // Certificates trusted for the feed and downloads; none: the system's,
    // loaded with the first transfer. Certificate errors are never ignored.
    std::optional<QSslConfiguration> ssl;
    // A transfer that receives nothing for this long fails.
    int transferTimeoutMs = 30'000;
    // Upper bounds on what is kept in memory.
    qint64 maxFeedBytes = 5 * 1024 * 1024;
    qint64 maxReleaseNotesBytes = 1024 * 1024;

    // A feed address and a well-formed public key are set.
    bool isConfigured() const;

    // The settings of this build: feed and key from the build settings,
    // downloads in $XDG_CACHE_HOME/Paxlet/Updates.
    static UpdaterConfig fromBuild();
};
