#include "X11Compositor.h"

#include "X11Display.h"

#include <QByteArray>

#include <cstdlib>

bool X11Compositor::blendsTranslucency() const
{
    xcb_connection_t* connection = X11Display::connection();
    if (!connection)
        return true; // not X11: the platform composes windows itself
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(X11Display::screenNumber());
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool active = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    std::free(atom);
    return active;
}
