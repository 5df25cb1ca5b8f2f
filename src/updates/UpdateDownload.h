#pragma once

#include "updates/AppcastItem.h"
#include "updates/UpdaterConfig.h"

#include <QObject>
#include <QPointer>
#include <QTemporaryFile>

class HttpsTransfer;
class QNetworkAccessManager;

// Downloads a release's enclosure into a temporary file in the download
// folder and keeps it only when its length and its Ed25519 signature match
// the feed; anything else is deleted. The kept file is never executed.
class UpdateDownload : public QObject {
    Q_OBJECT
public:
    UpdateDownload(QNetworkAccessManager& network, const UpdaterConfig& config, const AppcastItem& item,
                   QObject* parent = nullptr);

    void start();
    // Stops the download; finished() follows with wasCancelled() true.
    void cancel();

    bool wasCancelled() const { return m_cancelled; }
    // Why the download was refused, a German sentence; empty on success.
    QString error() const { return m_error; }
    // The verified file.
    QString filePath() const { return m_filePath; }

    // The enclosure's file name reduced to safe characters, so that the feed
    // cannot choose where the file goes.
    static QString safeFileName(const AppcastItem& item);

signals:
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void arrived();
    QString verify();
    void fail(const QString& error);

    QNetworkAccessManager& m_network;
    const UpdaterConfig& m_config;
    AppcastItem m_item;
    QTemporaryFile m_file;
    QPointer<HttpsTransfer> m_transfer;
    bool m_cancelled = false;
    QString m_error;
    QString m_filePath;
};
