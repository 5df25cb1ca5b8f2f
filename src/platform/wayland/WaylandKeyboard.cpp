#include "WaylandKeyboard.h"

#include "fake-input-client.h"
#include "virtual-keyboard-unstable-v1-client.h"

#include <QSocketNotifier>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The most a keymap may take; real ones are some 60 KB.
constexpr uint32_t maxKeymapBytes = 4 * 1024 * 1024;
// Fake input types keys from this version on.
constexpr uint32_t fakeKeysVersion = ORG_KDE_KWIN_FAKE_INPUT_KEYBOARD_KEY_SINCE_VERSION;

} // namespace

WaylandKeyboard::WaylandKeyboard(QObject* parent) : QObject(parent)
{
    if (!display())
        return;
    static const wl_seat_listener seatListener{&WaylandKeyboard::onCapabilities, &WaylandKeyboard::onName};
    m_seat = m_globals.bind<wl_seat>(wl_seat_interface, 5);
    m_virtualKeyboards =
        m_globals.bind<zwp_virtual_keyboard_manager_v1>(zwp_virtual_keyboard_manager_v1_interface, 1);
    m_fakeInput = m_globals.bind<org_kde_kwin_fake_input>(org_kde_kwin_fake_input_interface, fakeKeysVersion);
    if (m_fakeInput && org_kde_kwin_fake_input_get_version(m_fakeInput) < fakeKeysVersion) {
        org_kde_kwin_fake_input_destroy(m_fakeInput);
        m_fakeInput = nullptr;
    }
    if (m_seat) {
        wl_seat_add_listener(m_seat, &seatListener, this);
        // Capabilities, then the keymap.
        wl_display_roundtrip(display());
        wl_display_roundtrip(display());
    }
    m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(display()), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &WaylandKeyboard::dispatch);
}

WaylandKeyboard::~WaylandKeyboard()
{
    if (m_keyboard)
        wl_keyboard_release(m_keyboard);
    if (m_virtualKeyboards)
        zwp_virtual_keyboard_manager_v1_destroy(m_virtualKeyboards);
    if (m_fakeInput)
        org_kde_kwin_fake_input_destroy(m_fakeInput);
    if (m_seat)
        wl_seat_release(m_seat);
}

QByteArray WaylandKeyboard::keymapText() const
{
    return m_keymap.isEmpty() ? XkbKeymap::compile("").text() : m_keymap.text();
}

void WaylandKeyboard::dispatch()
{
    if (wl_display_dispatch(display()) < 0)
        m_notifier->setEnabled(false); // the compositor is gone
}

void WaylandKeyboard::onCapabilities(void* data, wl_seat* seat, uint32_t capabilities)
{
    auto* self = static_cast<WaylandKeyboard*>(data);
    const bool hasKeyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (hasKeyboard && !self->m_keyboard) {
        static const wl_keyboard_listener keyboardListener{
            &WaylandKeyboard::onKeymap, &WaylandKeyboard::onEnter,     &WaylandKeyboard::onLeave,
            &WaylandKeyboard::onKey,    &WaylandKeyboard::onModifiers, &WaylandKeyboard::onRepeatInfo};
        self->m_keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self->m_keyboard, &keyboardListener, self);
    } else if (!hasKeyboard && self->m_keyboard) {
        wl_keyboard_release(self->m_keyboard);
        self->m_keyboard = nullptr;
    }
}

void WaylandKeyboard::onKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size)
{
    auto* self = static_cast<WaylandKeyboard*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0 && size <= maxKeymapBytes) {
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            // The text ends with a NUL byte that is counted in `size`.
            const QByteArray text(static_cast<const char*>(mapped), qstrnlen(static_cast<const char*>(mapped), size));
            ::munmap(mapped, size);
            XkbKeymap keymap = XkbKeymap::fromText(text);
            if (!keymap.isEmpty()) {
                self->m_keymap = std::move(keymap);
                emit self->changed();
            }
        }
    }
    ::close(fd);
}

QString WaylandKeyboard::keyName(const KeyPosition& key) const
{
    const QString name = m_keymap.keysymName(key);
    return name.isEmpty() ? XkbKeymap::compile("").keysymName(key) : name;
}
