#pragma once

#include "CompositorKeyBinding.h"
#include "GnomeCustomShortcut.h"

// GNOME's compositor holds global keys for no program either; GNOME's
// settings run a command on a custom shortcut, which Paxlet can enter there
// itself: the full path of this program with `--panel`, on the combination
// in GNOME's accelerator form, named by what the layout types on the key.
// Once entered, the entry follows the recorded combination.
class GnomeKeyBinding : public CompositorKeyBinding {
    Q_OBJECT

public:
    // `program`: the full path of the running program.
    GnomeKeyBinding(const WaylandKeyboard& keyboard, QString program, GnomeCustomShortcut shortcuts,
                    QObject* parent = nullptr);

    std::optional<ManualKeyBinding> manualBinding(const KeyPosition& key,
                                                  Qt::KeyboardModifiers modifiers) const override;
    // Where the user had Paxlet enter the shortcut, the entry follows the
    // combination; the key is GNOME's to hold all the same.
    int registerHotKey(const KeyPosition& key, Qt::KeyboardModifiers modifiers) override;
    std::optional<QString> enterManualBinding(const KeyPosition& key, Qt::KeyboardModifiers modifiers) override;
    bool hasManualBindingEntry() const override { return m_shortcuts.isEntered(); }
    void removeManualBinding() override { m_shortcuts.remove(); }

    // The combination as GNOME's settings write it ("<Control><Alt>v").
    QString accelerator(const KeyPosition& key, Qt::KeyboardModifiers modifiers) const;

private:
    QString command() const;

    const WaylandKeyboard& m_keyboard;
    QString m_program;
    GnomeCustomShortcut m_shortcuts;
};
