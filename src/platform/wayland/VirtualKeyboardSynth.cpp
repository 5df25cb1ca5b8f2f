#include "VirtualKeyboardSynth.h"

#include "WaylandKeyboard.h"
#include "X11Keys.h"

#include "virtual-keyboard-unstable-v1-client.h"

#include <QDateTime>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// wl_keyboard's keycodes are evdev's, XKB's are eight more.
constexpr xkb_keycode_t evdevOffset = 8;

uint32_t now()
{
    return uint32_t(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

VirtualKeyboardSynth::VirtualKeyboardSynth(WaylandKeyboard& keyboard) : m_keyboard(keyboard) {}

VirtualKeyboardSynth::~VirtualKeyboardSynth()
{
    if (m_device)
        zwp_virtual_keyboard_v1_destroy(m_device);
}

bool VirtualKeyboardSynth::isAvailable()
{
    return m_keyboard.virtualKeyboards() && m_keyboard.seat();
}

void VirtualKeyboardSynth::postKey(QKeyCombination keys, bool down)
{
    if (!isAvailable())
        return;
    const xkb_keysym_t keysym = X11Keys::keysym(keys);
    // The seat's keymap where it has the key: the keyboard the user types
    // on stays as it is. Tools that type text upload keymaps with just the
    // keys they need; then the system's default layout has the key.
    XkbKeymap keymap = XkbKeymap::fromText(m_keyboard.keymapText());
    if (!keymap.keycodeTyping(keysym))
        keymap = XkbKeymap::compile("");
    const std::optional<xkb_keycode_t> keycode = keymap.keycodeTyping(keysym);
    if (!keycode || !typeWith(keymap.text()))
        return;
    const xkb_mod_mask_t modifiers = down ? keymap.modifierMask(keys.keyboardModifiers()) : 0;
    if (down)
        zwp_virtual_keyboard_v1_modifiers(m_device, modifiers, 0, 0, 0);
    zwp_virtual_keyboard_v1_key(m_device, now(), *keycode - evdevOffset,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    if (!down)
        zwp_virtual_keyboard_v1_modifiers(m_device, 0, 0, 0, 0);
    wl_display_flush(m_keyboard.display());
}

bool VirtualKeyboardSynth::typeWith(const QByteArray& keymap)
{
    if (!m_device)
        m_device = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_keyboard.virtualKeyboards(),
                                                                            m_keyboard.seat());
    if (keymap != m_uploaded)
        upload(keymap);
    return !m_uploaded.isEmpty() && keymap == m_uploaded;
}

void VirtualKeyboardSynth::upload(const QByteArray& keymap)
{
    const int fd = ::memfd_create("paxlet-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return;
    // The compositor maps the text with its terminating NUL.
    const qsizetype size = keymap.size() + 1;
    if (::write(fd, keymap.constData(), size_t(size)) == size) {
        zwp_virtual_keyboard_v1_keymap(m_device, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, uint32_t(size));
        m_uploaded = keymap;
    }
    ::close(fd);
}
