#pragma once

#include <QProcess>
#include <QString>

#include <cstdlib>

// A D-Bus session bus of the test's own (dbus-daemon), made the process's
// session bus. Create it before anything connects to the session bus.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForReadyRead(5000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        setenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8().constData(), 1);
    }

    ~PrivateSessionBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(3000);
    }

    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
