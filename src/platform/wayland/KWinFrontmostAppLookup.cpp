#include "KWinFrontmostAppLookup.h"

#include "SystemLog.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString kwinService = QStringLiteral("org.kde.KWin");
const QString scriptingPath = QStringLiteral("/Scripting");
const QString scriptingInterface = QStringLiteral("org.kde.kwin.Scripting");

// KWin 5 names windows clients and hands their classes over as byte arrays,
// KWin 6 names them windows and gives text; the script reads both.
constexpr char scriptTemplate[] = R"JS((function () {
    const service = %1, path = %2, maxChars = %3;
    function text(value) {
        if (value instanceof ArrayBuffer)
            return String.fromCharCode.apply(null, new Uint8Array(value, 0, Math.min(value.byteLength, maxChars + 1)));
        return value === undefined || value === null ? "" : String(value);
    }
    function report(window) {
        callDBus(service, path, "org.paxlet.ActiveWindow", "activated",
                 window ? text(window.desktopFileName) : "", window ? text(window.resourceClass) : "",
                 window ? text(window.resourceName) : "", window ? text(window.pid) : "");
    }
    (workspace.windowActivated || workspace.clientActivated).connect(report);
    report(workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient);
})();
)JS";

QString quoted(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

QString field(const QString& text)
{
    return text.size() > KWinFrontmostAppLookup::maxFieldChars ? QString() : text;
}

} // namespace

const QString KWinFrontmostAppLookup::objectPath = QStringLiteral("/org/paxlet/ActiveWindow");
const QString KWinFrontmostAppLookup::pluginName = QStringLiteral("paxlet-active-window");

bool KWinFrontmostAppLookup::available(const QDBusConnection& bus)
{
    const QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon)
        return false;
    const QDBusReply<bool> running = daemon->isServiceRegistered(kwinService);
    return running.isValid() && running.value();
}

KWinFrontmostAppLookup::KWinFrontmostAppLookup(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots)) {
        SystemLog::write(QStringLiteral("Paxlet: das aktive Programm unter KWin ist nicht zu erfahren (D-Bus-Objekt belegt)"));
        return;
    }
    load();
}

KWinFrontmostAppLookup::~KWinFrontmostAppLookup()
{
    if (m_script)
        m_bus.send(QDBusMessage::createMethodCall(kwinService, scriptingPath, scriptingInterface,
                                                  QStringLiteral("unloadScript"))
                   << pluginName);
    m_bus.unregisterObject(objectPath);
}

std::optional<RunningApp> KWinFrontmostAppLookup::frontmostApplication()
{
    if (!m_active)
        return std::nullopt;
    return m_resolver.resolve(*m_active);
}

// KWin's unique name first: reports are checked against it. The bus keeps
// the order of one sender's calls, so the script of an earlier run that
// ended without unloading it is gone before this one is loaded and started.
void KWinFrontmostAppLookup::load()
{
    if (!writeScript())
        return;
    QDBusMessage owner = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("GetNameOwner"))
                         << kwinService;
    QDBusPendingCallWatcher* ownerWatcher = new QDBusPendingCallWatcher(m_bus.asyncCall(owner, callTimeoutMs), this);
    connect(ownerWatcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* watcher) {
        watcher->deleteLater();
        const QDBusReply<QString> reply = *watcher;
        if (!reply.isValid())
            return;
        m_kwin = reply.value();
        call(QStringLiteral("unloadScript"), {pluginName});
        call(QStringLiteral("loadScript"), {m_script->fileName(), pluginName}, [this](const QDBusMessage& answer) {
            const QList<QVariant> values = answer.arguments();
            if (answer.type() != QDBusMessage::ReplyMessage || values.isEmpty() || values.first().toInt() < 0)
                SystemLog::write(QStringLiteral("Paxlet: KWin hat das Skript für das aktive Programm abgelehnt"));
        });
        call(QStringLiteral("start"), {});
    });
}

// A file of the user's alone, which KWin reads when it starts the script.
bool KWinFrontmostAppLookup::writeScript()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    m_script = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/paxlet-kwin-XXXXXX.js"));
    const QByteArray text = QString::fromLatin1(scriptTemplate)
                                .arg(quoted(m_bus.baseService()), quoted(objectPath))
                                .arg(maxFieldChars)
                                .toUtf8();
    if (!m_script->open() || !m_script->setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || m_script->write(text) != text.size() || !m_script->flush()) {
        SystemLog::write(QStringLiteral("Paxlet: das Skript für das aktive Programm unter KWin ließ sich nicht "
                                        "schreiben"));
        m_script.reset();
        return false;
    }
    return true;
}

void KWinFrontmostAppLookup::call(const QString& method, const QVariantList& arguments,
                                  std::function<void(const QDBusMessage&)> answered)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kwinService, scriptingPath, scriptingInterface, method);
    message.setArguments(arguments);
    if (!answered) {
        m_bus.send(message);
        return;
    }
    QDBusPendingCallWatcher* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                answered(finished->reply());
            });
}

void KWinFrontmostAppLookup::activated(const QString& desktopFileName, const QString& resourceClass,
                                       const QString& resourceName, const QString& pid)
{
    if (!calledFromDBus() || m_kwin.isEmpty() || message().service() != m_kwin)
        return;
    WindowIdentity window;
    window.kdeDesktopFile = field(desktopFileName);
    window.wmClass = field(resourceClass);
    window.wmInstance = field(resourceName);
    bool number = false;
    const uint process = pid.size() <= 10 ? pid.toUInt(&number) : 0;
    window.pid = number ? process : 0;
    if (window.kdeDesktopFile.isEmpty() && window.wmClass.isEmpty() && window.wmInstance.isEmpty() && window.pid == 0)
        m_active.reset();
    else
        m_active = window;
}
