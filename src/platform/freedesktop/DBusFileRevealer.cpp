#include "DBusFileRevealer.h"

#include "UrlOpener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QStringList>

DBusFileRevealer::DBusFileRevealer(UrlOpener& folderOpener)
    : m_folderOpener(folderOpener)
{
}

void DBusFileRevealer::revealFiles(const QList<QUrl>& fileURLs)
{
    if (fileURLs.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openContainingFolder(fileURLs.first());
        return;
    }
    QStringList uris;
    for (const QUrl& url : fileURLs)
        uris.append(QString::fromUtf8(url.toEncoded()));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    const QUrl first = fileURLs.first();
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [this, first](QDBusPendingCallWatcher* finished) {
        if (finished->isError())
            openContainingFolder(first);
        finished->deleteLater();
    });
}

// Only a folder is handed to the desktop: opening the file itself could
// start a program.
void DBusFileRevealer::openContainingFolder(const QUrl& fileURL)
{
    const QString folder = QFileInfo(fileURL.toLocalFile()).absolutePath();
    if (QFileInfo(folder).isDir())
        m_folderOpener.openUrl(QUrl::fromLocalFile(folder));
}
