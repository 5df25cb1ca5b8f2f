#include "UpdaterConfig.h"

#include "BuildInfo.h"
#include "Ed25519Signature.h"
#include "UpdateBuildSettings.h"

#include <QStandardPaths>

bool UpdaterConfig::isConfigured() const
{
    return feedUrl.isValid() && !feedUrl.isEmpty() && publicKey.size() == Ed25519Signature::publicKeySize;
}

UpdaterConfig UpdaterConfig::fromBuild()
{
    UpdaterConfig config;
    config.feedUrl = QUrl(QString::fromUtf8(UpdateBuildSettings::feedUrl), QUrl::StrictMode);
    config.publicKey = QByteArray::fromBase64Encoding(QByteArray(UpdateBuildSettings::publicKey),
                                                      QByteArray::AbortOnBase64DecodingErrors)
                           .decoded;
    config.currentBuild = QString::fromUtf8(BuildInfo::buildNumber);
    config.currentVersion = QString::fromUtf8(BuildInfo::shortVersion);
    config.downloadFolder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                            + QStringLiteral("/Paxlet/Updates");
    return config;
}
