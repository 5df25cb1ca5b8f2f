#pragma once

#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <QUuid>

#include <memory>

// One Syncthing instance for tests: its own home, listening on 127.0.0.1
// only, with discovery, relays, NAT traversal, usage and crash reports and
// upgrades off, sharing one folder with exactly one peer and rescanning it
// every second (besides watching it).
class SyncthingPeer {
public:
    static QString executable() { return QStandardPaths::findExecutable(QStringLiteral("syncthing")); }

    // Generates the keys in `home`; empty deviceId() when that failed.
    explicit SyncthingPeer(const QString& home)
        : m_home(home)
        , m_folder(QDir(home).filePath(QStringLiteral("Sync")))
        , m_apiKey(QUuid::createUuid().toString(QUuid::Id128).toLatin1())
        , m_guiPort(freePort())
        , m_listenPort(freePort())
    {
        QProcess generate;
        generate.start(executable(), {QStringLiteral("generate"), QStringLiteral("--home=") + m_home});
        if (!generate.waitForFinished(30000) || generate.exitCode() != 0)
            return;
        QProcess id;
        id.start(executable(), {QStringLiteral("--home=") + m_home, QStringLiteral("--device-id")});
        if (id.waitForFinished(30000) && id.exitCode() == 0)
            m_deviceId = id.readAllStandardOutput().trimmed();
        QDir().mkpath(QDir(m_folder).filePath(QStringLiteral(".stfolder")));
    }

    ~SyncthingPeer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    const QByteArray& deviceId() const { return m_deviceId; }
    const QString& folder() const { return m_folder; }
    quint16 listenPort() const { return m_listenPort; }

    // Writes the configuration for sharing the folder with `peer` and starts
    // Syncthing; true once its REST interface answers.
    bool start(const SyncthingPeer& peer, int timeoutMs)
    {
        QFile config(QDir(m_home).filePath(QStringLiteral("config.xml")));
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        config.write(configuration(peer));
        config.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
        environment.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(executable(), {QStringLiteral("serve"), QStringLiteral("--home=") + m_home,
                                       QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                                       QStringLiteral("--no-upgrade"), QStringLiteral("--no-default-folder")});
        if (!m_process.waitForStarted(10000))
            return false;
        QNetworkAccessManager network;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/rest/system/ping").arg(m_guiPort)));
            request.setRawHeader("X-API-Key", m_apiKey);
            std::unique_ptr<QNetworkReply> reply(network.get(request));
            QEventLoop wait;
            QObject::connect(reply.get(), &QNetworkReply::finished, &wait, &QEventLoop::quit);
            QTimer::singleShot(2000, &wait, &QEventLoop::quit);
            wait.exec();
            if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
                return true;
            QEventLoop pause;
            QTimer::singleShot(200, &pause, &QEventLoop::quit);
            pause.exec();
        }
        return false;
    }

    QByteArray output() { return m_process.readAll(); }

private:
    static quint16 freePort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

    QByteArray configuration(const SyncthingPeer& peer) const
    {
        const QByteArray folder = m_folder.toHtmlEscaped().toUtf8();
        return "<configuration version=\"36\">\n"
               "  <folder id=\"paxlet\" label=\"Paxlet\" path=\"" + folder + "\" type=\"sendreceive\""
               " rescanIntervalS=\"1\" fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\">\n"
               "    <device id=\"" + m_deviceId + "\"></device>\n"
               "    <device id=\"" + peer.m_deviceId + "\"></device>\n"
               "  </folder>\n"
               "  <device id=\"" + m_deviceId + "\" name=\"self\"><address>dynamic</address></device>\n"
               "  <device id=\"" + peer.m_deviceId + "\" name=\"peer\">"
               "<address>tcp://127.0.0.1:" + QByteArray::number(peer.m_listenPort) + "</address></device>\n"
               "  <gui enabled=\"true\" tls=\"false\"><address>127.0.0.1:" + QByteArray::number(m_guiPort)
               + "</address><apikey>" + m_apiKey + "</apikey></gui>\n"
               "  <options>\n"
               "    <listenAddress>tcp://127.0.0.1:" + QByteArray::number(m_listenPort) + "</listenAddress>\n"
               "    <globalAnnounceEnabled>false</globalAnnounceEnabled>\n"
               "    <localAnnounceEnabled>false</localAnnounceEnabled>\n"
               "    <relaysEnabled>false</relaysEnabled>\n"
               "    <natEnabled>false</natEnabled>\n"
               "    <startBrowser>false</startBrowser>\n"
               "    <urAccepted>-1</urAccepted>\n"
               "    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>\n"
               "    <crashReportingEnabled>false</crashReportingEnabled>\n"
               "  </options>\n"
               "</configuration>\n";
    }

    QString m_home;
    QString m_folder;
    QByteArray m_apiKey;
    quint16 m_guiPort;
    quint16 m_listenPort;
    QByteArray m_deviceId;
    QProcess m_process;
};
