// Test helper: a clipboard owner that misbehaves in one of several ways,
// spoken in the selection protocol directly, so that nothing in between
// smooths it over.
//
//   fake-owner MODE [--ready FILE] [--text TEXT]
//
//   slow          lists its targets at once, answers each data request after 4.5 s
//   silent        never answers, not even the target list
//   incr-stop     starts an incremental transfer, sends one piece, then nothing more
//   incr-huge     an incremental transfer without end, 1 MB per piece
//   vanish        starts an incremental transfer, sends one piece, then exits
//   many-targets  offers 10,000 targets besides its text and answers at once
//   long-name     answers the target list with a name of 1 MB instead of atoms
//
// It offers TEXT (default "fake owner text") as UTF8_STRING, names itself
// "FakeOwner" in WM_CLASS, creates FILE once it owns the clipboard, and exits
// when another client takes the clipboard.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

xcb_connection_t* connection = nullptr;

xcb_atom_t intern(const std::string& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

void setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format, uint32_t count,
                 const void* data)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format, count, data);
}

// An incremental transfer to one requestor.
struct Transfer {
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    int piecesSent = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fake-owner MODE [--ready FILE] [--text TEXT]\n");
        return 2;
    }
    const std::string mode = argv[1];
    std::string readyFile;
    std::string text = "fake owner text";
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--ready") == 0)
            readyFile = argv[i + 1];
        else if (std::strcmp(argv[i], "--text") == 0)
            text = argv[i + 1];
    }

    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "fake-owner: no X server\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const char wmClass[] = "fake-owner\0FakeOwner";
    setProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);

    const xcb_atom_t clipboard = intern("CLIPBOARD");
    const xcb_atom_t targets = intern("TARGETS");
    const xcb_atom_t utf8 = intern("UTF8_STRING");
    const xcb_atom_t incr = intern("INCR");
    std::vector<xcb_atom_t> offered{targets, utf8};
    if (mode == "many-targets") {
        for (int i = 0; i < 10000; ++i)
            offered.push_back(intern("x-fake-owner/target-" + std::to_string(i)));
    }

    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    const bool owning = owner && owner->owner == window;
    std::free(owner);
    if (!owning) {
        std::fprintf(stderr, "fake-owner: could not take the clipboard\n");
        return 2;
    }
    if (!readyFile.empty())
        std::ofstream(readyFile).put('\n');

    const std::vector<char> piece(1024 * 1024, 'x');
    std::vector<Transfer> transfers;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            return 0;
        }
        if (type == XCB_SELECTION_REQUEST && mode != "silent") {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
            if (request.target == targets && mode == "long-name") {
                const std::string name(1024 * 1024, 'n');
                setProperty(request.requestor, property, XCB_ATOM_STRING, 8, uint32_t(name.size()), name.data());
                notify(request, property);
            } else if (request.target == targets) {
                setProperty(request.requestor, property, XCB_ATOM_ATOM, 32, uint32_t(offered.size()), offered.data());
                notify(request, property);
            } else if (request.target != utf8) {
                notify(request, XCB_NONE);
            } else if (mode == "incr-stop" || mode == "incr-huge" || mode == "vanish") {
                const uint32_t announced = 1024;
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &events);
                setProperty(request.requestor, property, incr, 32, 1, &announced);
                transfers.push_back({request.requestor, property, 0});
                notify(request, property);
            } else {
                if (mode == "slow")
                    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
                setProperty(request.requestor, property, utf8, 8, uint32_t(text.size()), text.data());
                notify(request, property);
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            for (Transfer& transfer : transfers) {
                if (change->window != transfer.requestor || change->atom != transfer.property
                    || change->state != XCB_PROPERTY_DELETE)
                    continue;
                // The requestor took the last piece and asks for the next.
                if (transfer.piecesSent == 1 && mode == "vanish")
                    std::_Exit(0);
                if (transfer.piecesSent == 1 && mode == "incr-stop")
                    continue;
                setProperty(transfer.requestor, transfer.property, utf8, 8, uint32_t(piece.size()), piece.data());
                ++transfer.piecesSent;
                xcb_flush(connection);
            }
        }
        std::free(event);
    }
    return 0;
}
