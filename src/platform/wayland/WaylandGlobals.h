#pragma once

#include <QByteArray>

#include <wayland-client.h>

#include <memory>
#include <vector>

// A connection to the session's compositor and the globals it announced
// when it was made. Used by one thread at a time.
class WaylandGlobals {
public:
    // Connects to $WAYLAND_DISPLAY and lists the globals (one round trip);
    // without a compositor, display() is null and nothing is offered.
    WaylandGlobals();
    ~WaylandGlobals();
    WaylandGlobals(const WaylandGlobals&) = delete;
    WaylandGlobals& operator=(const WaylandGlobals&) = delete;

    wl_display* display() const { return m_display.get(); }
    bool offers(const wl_interface& interface) const;
    // The global of `interface` bound at its announced version, at most
    // `maxVersion`; null when the compositor does not offer it.
    template <typename Proxy>
    Proxy* bind(const wl_interface& interface, uint32_t maxVersion)
    {
        return static_cast<Proxy*>(bindProxy(interface, maxVersion));
    }

private:
    struct Global {
        uint32_t name;
        QByteArray interface;
        uint32_t version;
    };
    struct Disconnect {
        void operator()(wl_display* display) const { wl_display_disconnect(display); }
    };

    static void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void removed(void* data, wl_registry* registry, uint32_t name);
    const Global* find(const wl_interface& interface) const;
    void* bindProxy(const wl_interface& interface, uint32_t maxVersion);

    std::unique_ptr<wl_display, Disconnect> m_display;
    wl_registry* m_registry = nullptr;
    std::vector<Global> m_globals;
};
