#include "CompositorKeyBinding.h"

#include "WaylandKeyboard.h"

#include <array>
#include <utility>

namespace {

const QString command = QStringLiteral("paxlet --panel");

} // namespace

CompositorKeyBinding::CompositorKeyBinding(const WaylandKeyboard& keyboard, bool sway, QObject* parent)
    : HotKeyService(parent), m_keyboard(keyboard), m_sway(sway)
{
}

std::optional<ManualKeyBinding> CompositorKeyBinding::manualBinding(const KeyPosition& key,
                                                                    Qt::KeyboardModifiers modifiers) const
{
    if (!m_sway) {
        return ManualKeyBinding{
            QStringLiteral("Diese Arbeitsumgebung gibt Programmen keine globalen Tastenkürzel. Leg in ihren "
                           "Tastatur-Einstellungen ein eigenes Kürzel mit diesem Befehl an:"),
            command};
    }
    QStringList parts;
    const std::array<std::pair<Qt::KeyboardModifier, const char*>, 4> names{{
        {Qt::ControlModifier, "Ctrl"},
        {Qt::AltModifier, "Alt"},
        {Qt::ShiftModifier, "Shift"},
        {Qt::MetaModifier, "Mod4"},
    }};
    for (const auto& [modifier, name] : names) {
        if (modifiers.testFlag(modifier))
            parts.append(QLatin1String(name));
    }
    parts.append(m_keyboard.keyName(key));
    return ManualKeyBinding{
        QStringLiteral("Sway gibt Programmen keine globalen Tastenkürzel. Trag diese Zeile in deine "
                       "sway-Konfiguration (~/.config/sway/config) ein und lade sie neu (Super+Umschalt+C):"),
        QStringLiteral("bindsym ") + parts.join(QLatin1Char('+')) + QStringLiteral(" exec ") + command};
}
