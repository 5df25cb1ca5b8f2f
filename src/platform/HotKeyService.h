#pragma once

#include "KeyPosition.h"

#include <QObject>
#include <QString>

#include <optional>

// Where the desktop lets no program hold a global key, the user binds the
// combination to `paxlet --panel` in the desktop's own settings: what to do
// there, in German, and the line or command to enter, for a copy button.
struct ManualKeyBinding {
    QString instruction;
    QString line;
    // Where Paxlet can enter the binding in the desktop's settings itself,
    // with the user's consent (the combination running `line`): that place,
    // in German, to complete "Paxlet trägt in …"; empty where it cannot.
    QString enterPlace;
};

// The desktop's global hot keys: one key combination, a key place with Qt's
// modifiers, that reaches this application whichever window has the
// keyboard. The combination stays on its key place when the layout changes.
class HotKeyService : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Takes the combination, replacing any taken before. 0 when it is held
    // now; otherwise the desktop's error code (on X11 the X error, 10 =
    // BadAccess when another client holds the combination) and nothing is
    // held.
    virtual int registerHotKey(const KeyPosition& key, Qt::KeyboardModifiers modifiers) = 0;
    // Gives the combination back; nothing happens when none is held.
    virtual void unregisterHotKey() = 0;
    // How the user binds the combination where registerHotKey() cannot hold
    // it; nothing where it can.
    virtual std::optional<ManualKeyBinding> manualBinding(const KeyPosition&, Qt::KeyboardModifiers) const
    {
        return std::nullopt;
    }
    // Enters the combination in the desktop's settings where manualBinding()
    // names a place; a German explanation when nothing was entered.
    // Once entered, registerHotKey() keeps the entry in step with the
    // combination, until the entry is removed, here or by the user.
    virtual std::optional<QString> enterManualBinding(const KeyPosition&, Qt::KeyboardModifiers)
    {
        return QStringLiteral("Diese Arbeitsumgebung lässt Paxlet kein Tastenkürzel eintragen.");
    }
    // Whether Paxlet's entry is in the desktop's settings now.
    virtual bool hasManualBindingEntry() const { return false; }
    // Takes Paxlet's entry out of the desktop's settings, the user's own
    // entries left as they are.
    virtual void removeManualBinding() {}

signals:
    // The held combination was pressed; on the main thread.
    void pressed();
};
