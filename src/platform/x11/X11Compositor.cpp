#include "X11Compositor.h"

#include "X11Display.h"

#include <QByteArray>
#include <QList>
#include <QWindow>

#include <xcb/shape.h>

#include <cmath>
#include <cstdlib>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name)
{
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The rectangles of `region` in the window's device pixels, which X counts in.
QList<xcb_rectangle_t> devicePixels(const QWindow& window, const QRegion& region)
{
    const qreal scale = window.devicePixelRatio();
    QList<xcb_rectangle_t> rectangles;
    for (const QRect& rect : region) {
        const int left = int(std::floor(rect.left() * scale));
        const int top = int(std::floor(rect.top() * scale));
        const int right = int(std::ceil((rect.right() + 1) * scale));
        const int bottom = int(std::ceil((rect.bottom() + 1) * scale));
        rectangles.append({int16_t(left), int16_t(top), uint16_t(right - left), uint16_t(bottom - top)});
    }
    return rectangles;
}

} // namespace

bool X11Compositor::blendsTranslucency() const
{
    xcb_connection_t* connection = X11Display::connection();
    if (!connection)
        return true; // not X11: the platform composes windows itself
    const xcb_atom_t selection =
        atom(connection, "_NET_WM_CM_S" + QByteArray::number(X11Display::screenNumber()));
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool active = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return active;
}

void X11Compositor::blurBehind(QWindow& window, const QRegion& region) const
{
    xcb_connection_t* connection = X11Display::connection();
    if (!connection)
        return;
    const xcb_atom_t property = atom(connection, "_KDE_NET_WM_BLUR_BEHIND_REGION");
    if (property == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window.winId());
    if (region.isEmpty()) {
        xcb_delete_property(connection, id, property);
    } else {
        QList<uint32_t> values;
        for (const xcb_rectangle_t& rect : devicePixels(window, region))
            values << uint32_t(rect.x) << uint32_t(rect.y) << rect.width << rect.height;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_CARDINAL, 32,
                            uint32_t(values.size()), values.constData());
    }
    xcb_flush(connection);
}

void X11Compositor::takePointerOnlyIn(QWindow& window, const QRegion& region) const
{
    xcb_connection_t* connection = X11Display::connection();
    if (!connection || !xcb_get_extension_data(connection, &xcb_shape_id)->present)
        return;
    const auto id = xcb_window_t(window.winId());
    if (region.isEmpty()) {
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_PIXMAP_NONE);
    } else {
        const QList<xcb_rectangle_t> rectangles = devicePixels(window, region);
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             uint32_t(rectangles.size()), rectangles.constData());
    }
    xcb_flush(connection);
}
