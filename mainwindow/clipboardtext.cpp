#include "clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>

#ifdef ORVALEN_XCB
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#endif

namespace orvalen {
namespace {

#ifdef ORVALEN_XCB

using Clock = std::chrono::steady_clock;
// As long as Qt itself waits for a clipboard's owner.
constexpr std::chrono::milliseconds OwnerTimeout{5000};

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> owned(Reply *reply)
{
    return {reply, &std::free};
}

// The transfer of one selection in the ICCCM's terms, on a connection of its
// own: the events it waits for are then not Qt's to take.
class SelectionReader {
public:
    SelectionReader() : connection(xcb_connect(nullptr, nullptr), &xcb_disconnect) {}

    // The text, tooLarge, or nothing when it could not be asked (no X
    // server, no UTF-8 text offered, an owner that does not answer).
    std::optional<ClipboardText> read(std::size_t limit)
    {
        if (xcb_connection_has_error(connection.get()))
            return std::nullopt;
        xcb_connection_t *c = connection.get();
        const xcb_atom_t clipboard = atom("CLIPBOARD");
        const xcb_atom_t utf8 = atom("UTF8_STRING");
        const xcb_atom_t incremental = atom("INCR");
        property = atom("ORVALEN_CLIPBOARD");
        const auto owner = owned(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
        if (!owner || owner->owner == XCB_NONE)
            return ClipboardText{};

        window = xcb_generate_id(c);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_convert_selection(c, window, clipboard, utf8, property, XCB_CURRENT_TIME);
        xcb_flush(c);
        deadline = Clock::now() + OwnerTimeout;
        const auto notified = waitFor(
            [](const xcb_generic_event_t *event) { return (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY; });
        if (!notified || reinterpret_cast<const xcb_selection_notify_event_t *>(notified.get())->property == XCB_NONE)
            return std::nullopt;

        // The length alone first: nothing of the text is sent yet.
        const auto head = owned(xcb_get_property_reply(
            c, xcb_get_property(c, false, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        if (!head)
            return std::nullopt;
        if (head->type != incremental) {
            if (head->bytes_after > limit)
                return ClipboardText{{}, true};
            return textOf(takeProperty());
        }
        // Sent in parts: the value is a lower bound of the whole size.
        const auto bound = owned(xcb_get_property_reply(
            c, xcb_get_property(c, false, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
        if (bound && xcb_get_property_value_length(bound.get()) >= 4
            && *static_cast<const std::uint32_t *>(xcb_get_property_value(bound.get())) > limit)
            return ClipboardText{{}, true};
        QByteArray whole;
        xcb_delete_property(c, window, property); // asks for the first part
        xcb_flush(c);
        for (;;) {
            deadline = Clock::now() + OwnerTimeout;
            const auto part = waitFor([this](const xcb_generic_event_t *event) {
                const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                return (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->atom == property
                    && change->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!part)
                return std::nullopt;
            const std::optional<QByteArray> bytes = takeProperty();
            if (!bytes)
                return std::nullopt;
            if (bytes->isEmpty())
                return textOf(whole);
            whole += *bytes;
            // The owner is left to time out: this connection ends with the
            // window it writes to.
            if (static_cast<std::size_t>(whole.size()) > limit)
                return ClipboardText{{}, true};
        }
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_connection_t *c = connection.get();
        const auto reply = owned(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, false, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    // The property's whole value, deleted as it is read (which, in a
    // transfer in parts, asks for the next one).
    std::optional<QByteArray> takeProperty()
    {
        xcb_connection_t *c = connection.get();
        const auto reply = owned(xcb_get_property_reply(
            c, xcb_get_property(c, true, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4), nullptr));
        xcb_flush(c);
        if (!reply)
            return std::nullopt;
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    static std::optional<ClipboardText> textOf(const std::optional<QByteArray> &bytes)
    {
        if (!bytes)
            return std::nullopt;
        return ClipboardText{QString::fromUtf8(*bytes), false};
    }

    // The next event that matches, until the deadline.
    template <typename Matches>
    ReplyPointer<xcb_generic_event_t> waitFor(Matches matches)
    {
        xcb_connection_t *c = connection.get();
        for (;;) {
            while (auto event = owned(xcb_poll_for_event(c)))
                if (matches(event.get()))
                    return event;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(c))
                return owned<xcb_generic_event_t>(nullptr);
            pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&socket, 1, static_cast<int>(left.count()));
        }
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    Clock::time_point deadline;
};

#endif

} // namespace

ClipboardText clipboardText(std::size_t limit)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
#ifdef ORVALEN_XCB
    // Where the window owns the clipboard, it would have to answer itself.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard->ownsClipboard())
        if (const std::optional<ClipboardText> read = SelectionReader().read(limit))
            return *read;
#endif
    QString text = clipboard->text();
    // Read whole already, but not yet converted: each UTF-16 unit is at
    // least one byte of UTF-8 (the paste checks the bytes themselves).
    if (static_cast<std::size_t>(text.size()) > limit)
        return {{}, true};
    return {std::move(text), false};
}

} // namespace orvalen
