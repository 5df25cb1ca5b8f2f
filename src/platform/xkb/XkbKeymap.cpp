#include "XkbKeymap.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>
#include <cstdlib>
#include <utility>

namespace {

struct DeadKey {
    xkb_keysym_t keysym;
    char16_t character;
};

// Dead keys type nothing on their own; they are shown by the accent they
// put on the next letter.
constexpr std::array<DeadKey, 13> deadKeys{{
    {XKB_KEY_dead_grave, u'`'},
    {XKB_KEY_dead_acute, u'´'},
    {XKB_KEY_dead_circumflex, u'^'},
    {XKB_KEY_dead_tilde, u'~'},
    {XKB_KEY_dead_macron, u'¯'},
    {XKB_KEY_dead_breve, u'˘'},
    {XKB_KEY_dead_abovedot, u'˙'},
    {XKB_KEY_dead_diaeresis, u'¨'},
    {XKB_KEY_dead_abovering, u'°'},
    {XKB_KEY_dead_doubleacute, u'˝'},
    {XKB_KEY_dead_caron, u'ˇ'},
    {XKB_KEY_dead_cedilla, u'¸'},
    {XKB_KEY_dead_ogonek, u'˛'},
}};

QString characterOf(xkb_keysym_t keysym)
{
    for (const DeadKey& dead : deadKeys) {
        if (dead.keysym == keysym)
            return QString(QChar(dead.character));
    }
    const char32_t codePoint = xkb_keysym_to_utf32(keysym);
    // Return, Tab, Escape and Delete map to control characters.
    if (codePoint < 0x20 || (codePoint >= 0x7f && codePoint < 0xa0))
        return QString();
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

XkbKeymap::XkbKeymap(xkb_keymap* keymap, xkb_layout_index_t activeLayout)
    : m_keymap(keymap)
    , m_activeLayout(activeLayout)
{
}

XkbKeymap XkbKeymap::compile(const char* layout, const char* variant)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return XkbKeymap();
    const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    return XkbKeymap(keymap);
}

XkbKeymap XkbKeymap::fromText(const QByteArray& text)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return XkbKeymap();
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(context, text.constData(), size_t(text.size()),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    return XkbKeymap(keymap);
}

std::optional<KeyPosition> XkbKeymap::position(xkb_keycode_t keycode) const
{
    const char* name = m_keymap ? xkb_keymap_key_get_name(m_keymap.get(), keycode) : nullptr;
    if (!name)
        return std::nullopt;
    return KeyPosition{QString::fromLatin1(name)};
}

std::optional<xkb_keycode_t> XkbKeymap::keycode(const KeyPosition& key) const
{
    if (!m_keymap || !key.isValid())
        return std::nullopt;
    const xkb_keycode_t code = xkb_keymap_key_by_name(m_keymap.get(), key.name.toLatin1().constData());
    if (code == XKB_KEYCODE_INVALID)
        return std::nullopt;
    return code;
}

QString XkbKeymap::character(const KeyPosition& key) const
{
    const std::optional<xkb_keysym_t> keysym = firstLevelKeysym(key);
    return keysym ? characterOf(*keysym) : QString();
}

QString XkbKeymap::keysymName(const KeyPosition& key) const
{
    const std::optional<xkb_keysym_t> keysym = firstLevelKeysym(key);
    char name[64];
    if (!keysym || xkb_keysym_get_name(*keysym, name, sizeof name) <= 0)
        return QString();
    return QString::fromLatin1(name);
}

std::optional<xkb_keysym_t> XkbKeymap::firstLevelKeysym(const KeyPosition& key) const
{
    const std::optional<xkb_keycode_t> code = keycode(key);
    if (!code)
        return std::nullopt;
    // Keys with fewer layouts than the keymap wrap around, as XKB does.
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(m_keymap.get(), *code);
    if (layouts == 0)
        return std::nullopt;
    const xkb_keysym_t* keysyms = nullptr;
    const int count =
        xkb_keymap_key_get_syms_by_level(m_keymap.get(), *code, m_activeLayout % layouts, 0, &keysyms);
    return count > 0 ? std::optional(keysyms[0]) : std::nullopt;
}

std::optional<xkb_keycode_t> XkbKeymap::keycodeTyping(xkb_keysym_t keysym) const
{
    if (!m_keymap)
        return std::nullopt;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(m_keymap.get()); code <= xkb_keymap_max_keycode(m_keymap.get());
         ++code) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(m_keymap.get(), code);
        if (layouts == 0)
            continue;
        const xkb_keysym_t* keysyms = nullptr;
        const int count =
            xkb_keymap_key_get_syms_by_level(m_keymap.get(), code, m_activeLayout % layouts, 0, &keysyms);
        if (count > 0 && keysyms[0] == keysym)
            return code;
    }
    return std::nullopt;
}

xkb_mod_mask_t XkbKeymap::modifierMask(Qt::KeyboardModifiers modifiers) const
{
    if (!m_keymap)
        return 0;
    const std::array<std::pair<Qt::KeyboardModifier, const char*>, 4> names{{
        {Qt::ControlModifier, XKB_MOD_NAME_CTRL},
        {Qt::AltModifier, XKB_MOD_NAME_ALT},
        {Qt::MetaModifier, XKB_MOD_NAME_LOGO},
        {Qt::ShiftModifier, XKB_MOD_NAME_SHIFT},
    }};
    xkb_mod_mask_t mask = 0;
    for (const auto& [modifier, name] : names) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(m_keymap.get(), name);
        if (modifiers.testFlag(modifier) && index != XKB_MOD_INVALID)
            mask |= 1u << index;
    }
    return mask;
}

QByteArray XkbKeymap::text() const
{
    if (!m_keymap)
        return {};
    char* text = xkb_keymap_get_as_string(m_keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1);
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}
