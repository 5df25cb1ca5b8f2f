#include "platform/DesktopWorkspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>

namespace {

// Only a folder is handed to the desktop: opening anything else could start
// a program.
void openContainingFolder(const QUrl& fileURL)
{
    const QString folder = QFileInfo(fileURL.toLocalFile()).absolutePath();
    if (QFileInfo(folder).isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace

void DesktopWorkspace::openURL(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void DesktopWorkspace::revealFiles(const QList<QUrl>& fileURLs)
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
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [first](QDBusPendingCallWatcher* finished) {
        if (finished->isError())
            openContainingFolder(first);
        finished->deleteLater();
    });
}
