#pragma once

#include "AppcastItem.h"
#include "UpdateStep.h"
#include "UpdaterConfig.h"

#include <QTemporaryFile>

class QNetworkAccessManager;

// Downloads a release's enclosure into a temporary file in the download
// folder and keeps it only when its length and its Ed25519 signature match
// the feed; anything else is deleted. The kept file is never executed.
class UpdateDownload : public UpdateStep {
    Q_OBJECT
public:
    UpdateDownload(QNetworkAccessManager& network, const UpdaterConfig& config, const AppcastItem& item,
                   QObject* parent = nullptr);

    void start() override;

    // The verified file.
    QString filePath() const { return m_filePath; }

    // The enclosure's file name reduced to safe characters, so that the feed
    // cannot choose where the file goes.
    static QString safeFileName(const AppcastItem& item);

signals:
    void progress(qint64 received, qint64 total);

private:
    void arrived();
    QString verify();
    QString cannotStore() const;

    QNetworkAccessManager& m_network;
    const UpdaterConfig& m_config;
    AppcastItem m_item;
    QTemporaryFile m_file;
    QString m_filePath;
};
