#pragma once

#include "KeyPosition.h"

#include <QObject>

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

signals:
    // The held combination was pressed; on the main thread.
    void pressed();
};
