/*
 * Builds GDK events by hand and gives them straight to a widget, which reacts as if a user were at
 * it. Focus, Pointer and Key each start from Make, which supplies the window and the seat's
 * device, then fill in what their kind of event needs and deliver it before returning. No state is
 * kept between calls, so the caller has to say whether the button was down.
 */
#include "engine/web/browser/Events.h"

#include <gtk/gtk.h>

#include "engine/platform/Handles.h"

namespace Praxim::Events {
namespace {

using Kind = BrowserMessage::Kind;
using Event = Owned<GdkEvent, gdk_event_free>;

Event Make(GdkEventType type, GtkWidget* widget, GdkDevice* (*device)(GdkSeat*)) {
    Event event(gdk_event_new(type));
    // The event owns a reference to its window, which gdk_event_free drops; without the extra one
    // taken here, the widget's own would be lost. The widget must be realized by now, or it has no
    // window to give.
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    event->any.send_event = true;
    if (GdkDevice* source = device(gdk_display_get_default_seat(gtk_widget_get_display(widget)))) {
        gdk_event_set_device(event.get(), source);
        gdk_event_set_source_device(event.get(), source);
    }
    return event;
}

guint32 Now() {
    // Microseconds become the milliseconds of GDK's event times; the cast wraps round after some
    // 49 days.
    return static_cast<guint32>(g_get_monotonic_time() / 1000);
}

}  // namespace

void Focus(GtkWidget* widget) {
    gtk_widget_grab_focus(widget);
    // Not to the window, which would ask the X server about itself and be unknown there.
    const Event event = Make(GDK_FOCUS_CHANGE, widget, gdk_seat_get_keyboard);
    event->focus_change.in = true;
    gtk_widget_send_focus_change(widget, event.get());
}

void Pointer(GtkWidget* widget, const BrowserMessage& message, bool buttonWasDown) {
    const auto place = [&](auto& details) {
        details.time = Now();
        details.x = details.x_root = message.Numbers[0];
        details.y = details.y_root = message.Numbers[1];
        // GDK's state is that from just before the event: a first press carries no button yet,
        // while its release still does.
        details.state = buttonWasDown ? GDK_BUTTON1_MASK : 0;
    };
    Event event;
    if (message.What == Kind::PointerMove) {
        event = Make(GDK_MOTION_NOTIFY, widget, gdk_seat_get_pointer);
        place(event->motion);
    } else if (message.What == Kind::Wheel) {
        event = Make(GDK_SCROLL, widget, gdk_seat_get_pointer);
        place(event->scroll);
        event->scroll.direction = GDK_SCROLL_SMOOTH;
        // Steps come in thousandths, so 1500 scrolls by 1.5.
        event->scroll.delta_x = message.Numbers[2] / 1000.0;
        event->scroll.delta_y = message.Numbers[3] / 1000.0;
    } else {
        event = Make(message.What == Kind::PointerDown ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE, widget,
                     gdk_seat_get_pointer);
        place(event->button);
        event->button.button = GDK_BUTTON_PRIMARY;
    }
    gtk_widget_event(widget, event.get());
}

void Key(GtkWidget* widget, unsigned symbol, bool shift, bool control) {
    // Editing commands are looked up by the key's place on the keyboard.
    GdkKeymapKey* places = nullptr;
    int count = 0;
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gtk_widget_get_display(widget)), symbol, &places,
                                      &count);
    const Owned<GdkKeymapKey, g_free> owned(places);

    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        const Event event = Make(type, widget, gdk_seat_get_keyboard);
        event->key.time = Now();
        event->key.keyval = symbol;
        event->key.state = (shift ? GDK_SHIFT_MASK : 0) | (control ? GDK_CONTROL_MASK : 0);
        // A symbol that no key bears goes out with keycode 0; of several places, the first is
        // taken.
        if (count > 0) {
            event->key.hardware_keycode = static_cast<guint16>(places->keycode);
            event->key.group = static_cast<guint8>(places->group);
        }
        gtk_widget_event(widget, event.get());
    }
}

}  // namespace Praxim::Events
