#!/usr/bin/python3
"""A full-screen GTK 3 window whose every pixel says where it is, for picks on a real desktop:
the pixel at X,Y is red X mod 256, green Y mod 256, blue 128 + (X div 256) * 16 + Y div 256
(so none is black or white, for X below 2048 and Y below 4096). It
prints "ready" once the picture has been drawn. As the focused window it also reads and sets
the clipboard, one command a line on standard input, each answered on standard output:
  paste          prints the clipboard's text (or an empty line)
  copy TEXT      sets the clipboard to TEXT, then "ok"
  focus          "focused" while it has the keyboard, else "unfocused"
  pointer        "in" while the pointer is over it, as the desktop tells it, else "out"

Usage: picture.py                   shows the picture
       picture.py --colour-at X Y   prints the colour (#RRGGBB) it shows at X,Y, and exits
"""
import sys


def colour_at(x, y):
    return (x % 256, y % 256, 128 + (x // 256) * 16 + y // 256)


def picture_bytes(width, height):
    """The picture in cairo's RGB24 layout: 32 bits a pixel, blue in the low byte."""
    rows = []
    for y in range(height):
        rows.append(b"".join(bytes((b, g, r, 0)) for r, g, b in
                             (colour_at(x, y) for x in range(width))))
    return bytearray(b"".join(rows))


def show():
    import gi
    gi.require_version("Gtk", "3.0")
    gi.require_version("Gdk", "3.0")
    from gi.repository import GLib, Gdk, Gtk
    import cairo

    window = Gtk.Window(title="picture")
    window.set_decorated(False)
    state = {"surface": None, "ready": False, "pointer": False}

    def draw(widget, context):
        width, height = widget.get_allocated_width(), widget.get_allocated_height()
        surface = state["surface"]
        if surface is None or (surface.get_width(), surface.get_height()) != (width, height):
            data = picture_bytes(width, height)
            surface = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_RGB24, width, height,
                                                         width * 4)
            state["surface"], state["data"] = surface, data
        context.set_source_surface(surface, 0, 0)
        context.paint()
        # Ready once a full-screen frame has been drawn and presented.
        if not state["ready"] and \
                (width, height) == screen_size(window):
            state["ready"] = True
            widget.get_frame_clock().connect("after-paint", announce)
        return True

    def screen_size(window):
        monitor = window.get_display().get_monitor_at_window(window.get_window())
        geometry = monitor.get_geometry()
        return geometry.width, geometry.height

    def announce(clock):
        clock.disconnect_by_func(announce)
        GLib.timeout_add(100, lambda: print("ready", flush=True) or False)

    area = Gtk.DrawingArea()
    area.connect("draw", draw)
    area.add_events(Gdk.EventMask.ENTER_NOTIFY_MASK | Gdk.EventMask.LEAVE_NOTIFY_MASK |
                    Gdk.EventMask.POINTER_MOTION_MASK)
    for signal, inside in (("enter-notify-event", True), ("motion-notify-event", True),
                           ("leave-notify-event", False)):
        area.connect(signal, lambda _w, _e, inside=inside: state.update(pointer=inside))
    window.add(area)
    window.connect("destroy", Gtk.main_quit)
    window.fullscreen()
    window.show_all()

    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)

    def command(channel, condition):
        line = channel.readline()
        if not line:
            Gtk.main_quit()
            return False
        verb, _, text = line.rstrip("\n").partition(" ")
        if verb == "paste":
            print(clipboard.wait_for_text() or "", flush=True)
        elif verb == "copy":
            clipboard.set_text(text, -1)
            clipboard.store()
            print("ok", flush=True)
        elif verb == "pointer":
            print("in" if state["pointer"] else "out", flush=True)
        elif verb == "focus":
            print("focused" if window.is_active() else "unfocused", flush=True)
        else:
            print("error: unknown command " + verb, flush=True)
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP,
                      command)
    Gtk.main()


if __name__ == "__main__":
    if sys.argv[1:2] == ["--colour-at"]:
        print("#%02X%02X%02X" % colour_at(int(sys.argv[2]), int(sys.argv[3])))
    else:
        show()
