#include "GnomeKeyBinding.h"

#include "WaylandKeyboard.h"

#include <QRegularExpression>

#include <array>
#include <utility>

GnomeKeyBinding::GnomeKeyBinding(const WaylandKeyboard& keyboard, QString program, GnomeCustomShortcut shortcuts,
                                 QObject* parent)
    : CompositorKeyBinding(keyboard, false, parent)
    , m_keyboard(keyboard)
    , m_program(std::move(program))
    , m_shortcuts(std::move(shortcuts))
{
}

std::optional<ManualKeyBinding> GnomeKeyBinding::manualBinding(const KeyPosition&, Qt::KeyboardModifiers) const
{
    return ManualKeyBinding{
        QStringLiteral("GNOME gibt Programmen keine globalen Tastenkürzel. Paxlet kann das Kürzel in den "
                       "GNOME-Einstellungen eintragen und dort an jede Änderung hier anpassen; du kannst es auch "
                       "selbst unter Tastatur › Eigene Tastenkürzel mit diesem Befehl anlegen:"),
        command(), QStringLiteral("den GNOME-Einstellungen (Tastatur › Eigene Tastenkürzel)")};
}

int GnomeKeyBinding::registerHotKey(const KeyPosition& key, Qt::KeyboardModifiers modifiers)
{
    if (m_shortcuts.isEntered())
        enterManualBinding(key, modifiers);
    return CompositorKeyBinding::registerHotKey(key, modifiers);
}

std::optional<QString> GnomeKeyBinding::enterManualBinding(const KeyPosition& key, Qt::KeyboardModifiers modifiers)
{
    return m_shortcuts.enter(QStringLiteral("Paxlet: Ablage öffnen"), command(), accelerator(key, modifiers));
}

QString GnomeKeyBinding::accelerator(const KeyPosition& key, Qt::KeyboardModifiers modifiers) const
{
    const std::array<std::pair<Qt::KeyboardModifier, const char*>, 4> names{{
        {Qt::ControlModifier, "<Control>"},
        {Qt::AltModifier, "<Alt>"},
        {Qt::ShiftModifier, "<Shift>"},
        {Qt::MetaModifier, "<Super>"},
    }};
    QString accelerator;
    for (const auto& [modifier, name] : names) {
        if (modifiers.testFlag(modifier))
            accelerator += QLatin1String(name);
    }
    return accelerator + m_keyboard.keyName(key);
}

// GNOME splits the command as a shell would, without running one.
QString GnomeKeyBinding::command() const
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+-]+$"));
    QString program = m_program;
    if (!plain.match(program).hasMatch())
        program = u'\'' + program.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    return program + QStringLiteral(" --panel");
}
