#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#include <cstdlib>

// A D-Bus session bus of the test's own (dbus-daemon), made the process's
// session bus. Create it before anything connects to the session bus. It
// starts no service on demand: the services installed on the machine (a
// desktop's notification or shortcut service) are not there unless a test
// puts its stand-in on the bus.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        if (!m_config.open())
            return;
        m_config.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        m_config.flush();
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + m_config.fileName(),
                                                       QStringLiteral("--nofork"), QStringLiteral("--print-address")});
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
    QTemporaryFile m_config;
    QProcess m_daemon;
    QString m_address;
};
