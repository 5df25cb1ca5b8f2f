#pragma once

#include "DesktopAppResolver.h"
#include "FrontmostAppLookup.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

#include <memory>
#include <optional>

class QTemporaryFile;

// The active window's application under KWin, which tells no Wayland client
// which window is active but runs scripts it is handed over D-Bus. A small
// script, loaded at start, reports the active window's desktop file name,
// class and process back to this object on the session bus whenever the
// activation changes; a lookup answers from the last report at once. Nothing
// here waits for KWin. Reports from anyone but KWin are ignored, and a field
// longer than any real one counts as missing.
class KWinFrontmostAppLookup : public QObject, public FrontmostAppLookup, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.paxlet.ActiveWindow")

public:
    static constexpr int callTimeoutMs = 5000;
    // The longest field a report may carry.
    static constexpr qsizetype maxFieldChars = 256;
    // Where the object listens on the bus.
    static const QString objectPath;
    // The name the script has among KWin's.
    static const QString pluginName;

    // Whether the session's compositor is KWin.
    static bool available(const QDBusConnection& bus);

    explicit KWinFrontmostAppLookup(const QDBusConnection& bus, QObject* parent = nullptr);
    ~KWinFrontmostAppLookup() override;

    std::optional<RunningApp> frontmostApplication() override;

public slots:
    // Called by the script: the now active window; all empty for none.
    Q_SCRIPTABLE void activated(const QString& desktopFileName, const QString& resourceClass,
                                const QString& resourceName, const QString& pid);

private:
    void load();
    bool writeScript();
    void call(const QString& method, const QVariantList& arguments,
              std::function<void(const QDBusMessage&)> answered = {});

    QDBusConnection m_bus;
    std::unique_ptr<QTemporaryFile> m_script;
    QString m_kwin; // KWin's unique name on the bus
    std::optional<WindowIdentity> m_active;
    DesktopAppResolver m_resolver;
};
