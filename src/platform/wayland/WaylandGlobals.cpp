#include "WaylandGlobals.h"

#include <algorithm>

WaylandGlobals::WaylandGlobals() : m_display(wl_display_connect(nullptr))
{
    if (!m_display)
        return;
    static const wl_registry_listener listener{&WaylandGlobals::announced, &WaylandGlobals::removed};
    m_registry = wl_display_get_registry(m_display.get());
    wl_registry_add_listener(m_registry, &listener, this);
    wl_display_roundtrip(m_display.get());
}

WaylandGlobals::~WaylandGlobals()
{
    if (m_registry)
        wl_registry_destroy(m_registry);
}

bool WaylandGlobals::offers(const wl_interface& interface) const
{
    return find(interface) != nullptr;
}

void WaylandGlobals::announced(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version)
{
    static_cast<WaylandGlobals*>(data)->m_globals.push_back({name, QByteArray(interface), version});
}

void WaylandGlobals::removed(void* data, wl_registry*, uint32_t name)
{
    std::erase_if(static_cast<WaylandGlobals*>(data)->m_globals,
                  [name](const Global& global) { return global.name == name; });
}

const WaylandGlobals::Global* WaylandGlobals::find(const wl_interface& interface) const
{
    const auto found = std::find_if(m_globals.cbegin(), m_globals.cend(),
                                    [&](const Global& global) { return global.interface == interface.name; });
    return found == m_globals.cend() ? nullptr : &*found;
}

void* WaylandGlobals::bindProxy(const wl_interface& interface, uint32_t maxVersion)
{
    const Global* global = find(interface);
    if (!global)
        return nullptr;
    return wl_registry_bind(m_registry, global->name, &interface, std::min(global->version, maxVersion));
}
