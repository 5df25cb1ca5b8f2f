#include "DBusNotifier.h"

#include "SystemLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStringList>
#include <QVariantMap>

void DBusNotifier::notify(const QString& summary, const QString& body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QString appId = QStringLiteral(PAXLET_APP_ID);
    const QVariantMap hints{{QStringLiteral("desktop-entry"), appId}};
    call << QStringLiteral("Paxlet") << uint(0) << appId << summary << body << QStringList() << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [reported = m_reportedMissing](QDBusPendingCallWatcher* finished) {
        if (finished->isError() && !*reported) {
            *reported = true;
            SystemLog::write(QStringLiteral("Paxlet: Keine Benachrichtigung möglich: ") + finished->error().name());
        }
        finished->deleteLater();
    });
}
