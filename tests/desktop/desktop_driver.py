#!/usr/bin/python3
"""Reads the screen of a real desktop through its own portal's screenshot (KWin's own, with
--kwin), and on GNOME acts as
the user's pointer and keyboard through Mutter's RemoteDesktop interface; one command a line on
standard input, each answered on standard output ("error: ..." for one it cannot carry out):
  pixel X Y             the colour (#rrggbb) at X,Y
  colours X Y W H       each colour in the rectangle, once, sorted, on one line
  find COLOUR           "X Y W H": the box around every pixel of COLOUR, or "none"
  digests X Y W H...    a digest of the pixels of each rectangle, from one screenshot
  covered               "X Y W H": the box around every pixel that differs from
                        tests/desktop/picture.py's picture (windows, menus), or "none"
  move X Y | press|release|click [left|right|middle] | wheel STEPS | key KEY...
                        as tests/desktop/fake_input does under KWin ("ok"), with --mutter only
It prints "ready" once it can. Each command reads a new screenshot.

Mutter offers only relative motion without PipeWire, so each move starts from the screen's
bottom-right corner, where any motion large enough ends: not from the top left, GNOME Shell's
hot corner, which would open the overview.

Usage: desktop_driver.py [--mutter WIDTHxHEIGHT | --kwin]
"""
import hashlib
import os
import sys
import threading

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import Gdk, GdkPixbuf, Gio, GLib  # noqa: E402

from picture import colour_at  # noqa: E402

PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
BUTTONS = {"": 0x110, "left": 0x110, "right": 0x111, "middle": 0x112}  # the kernel's BTN_*
MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
LIMIT_MS = 60000  # a busy machine may take its time; a pick may hold the screen


class KWinScreen:
    """Screenshots straight from KWin's own interface, open to any client with
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1: the KDE portal's screenshot opens its dialog even
    when told not to ask, and with no QML modules installed that dialog ends the back-end."""

    def __init__(self, bus):
        self.bus = bus

    def shot(self):
        reader, writer = os.pipe()
        chunks = []
        thread = threading.Thread(target=lambda: chunks.extend(iter(
            lambda: os.read(reader, 1 << 16), b"")))
        thread.start()
        # The list holds a copy of the pipe's end, closed with the list: the data ends when
        # KWin closes its own.
        handles = Gio.UnixFDList()
        handles.append(writer)
        os.close(writer)
        try:
            reply, _ = self.bus.call_with_unix_fd_list_sync(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                "CaptureWorkspace", GLib.Variant("(a{sv}h)", ({}, 0)), None,
                Gio.DBusCallFlags.NONE, LIMIT_MS, handles, None)
        finally:
            del handles
            thread.join()
            os.close(reader)
        (results,) = reply.unpack()
        width, height, stride = results["width"], results["height"], results["stride"]
        # QImage's formats: 4 to 6 are 32-bit words, blue in the low byte; 16 to 18 bytes in
        # the order red, green, blue.
        order = {4: (2, 1, 0), 5: (2, 1, 0), 6: (2, 1, 0), 16: (0, 1, 2), 17: (0, 1, 2),
                 18: (0, 1, 2)}[results["format"]]
        data = b"".join(chunks)
        rgb = bytearray(width * height * 3)
        for row in range(height):
            line = data[row * stride:row * stride + width * 4]
            for channel in range(3):
                rgb[row * width * 3 + channel:(row + 1) * width * 3:3] = line[order[channel]::4]
        return GdkPixbuf.Pixbuf.new_from_bytes(GLib.Bytes.new(bytes(rgb)),
                                               GdkPixbuf.Colorspace.RGB, False, 8, width, height,
                                               width * 3)


class Screen:
    """Screenshots through org.freedesktop.portal.Screenshot, taken without asking the user."""

    def __init__(self, bus):
        self.bus = bus
        self.requests = 0

    def shot(self):
        self.requests += 1
        token = "quorveltest%d" % self.requests
        sender = self.bus.get_unique_name()[1:].replace(".", "_")
        path = "%s/request/%s/%s" % (PORTAL_PATH, sender, token)
        answer = {}
        loop = GLib.MainLoop()

        def response(_bus, _sender, _path, _interface, _signal, parameters):
            answer["code"], answer["results"] = parameters.unpack()
            loop.quit()

        subscription = self.bus.signal_subscribe(
            PORTAL, "org.freedesktop.portal.Request", "Response", path, None,
            Gio.DBusSignalFlags.NONE, response)
        self.bus.call_sync(
            PORTAL, PORTAL_PATH, "org.freedesktop.portal.Screenshot", "Screenshot",
            GLib.Variant("(sa{sv})", ("", {"handle_token": GLib.Variant("s", token),
                                           "interactive": GLib.Variant("b", False)})),
            None, Gio.DBusCallFlags.NONE, LIMIT_MS, None)
        GLib.timeout_add(LIMIT_MS, loop.quit)
        loop.run()
        self.bus.signal_unsubscribe(subscription)
        if answer.get("code") != 0:
            raise RuntimeError("no screenshot: %s" % answer)
        name = Gio.File.new_for_uri(answer["results"]["uri"]).get_path()
        picture = GdkPixbuf.Pixbuf.new_from_file(name)
        os.unlink(name)
        return picture


def colours(picture, x, y, width, height):
    """Each pixel's colour (#rrggbb) in the rectangle, row by row."""
    if x < 0 or y < 0 or x + width > picture.get_width() or y + height > picture.get_height():
        raise ValueError("outside the screen")
    pixels, stride = picture.get_pixels(), picture.get_rowstride()
    step = picture.get_n_channels()
    found = []
    for row in range(y, y + height):
        start = row * stride + x * step
        line = pixels[start:start + width * step]
        found.extend("#%02x%02x%02x" % tuple(line[i:i + 3]) for i in range(0, len(line), step))
    return found


def covered(picture, rows_cache={}):
    """The box around every pixel that differs from tests/desktop/picture.py's picture."""
    width, height = picture.get_width(), picture.get_height()
    if (width, height) not in rows_cache:
        rows_cache[(width, height)] = [
            b"".join(bytes(colour_at(x, y)) for x in range(width)) for y in range(height)]
    expected = rows_cache[(width, height)]
    pixels, stride, step = picture.get_pixels(), picture.get_rowstride(), picture.get_n_channels()
    left, right, top, bottom = width, -1, None, None
    for y in range(height):
        row = pixels[y * stride:y * stride + width * step]
        if step == 4:
            row = bytes(b for i, b in enumerate(row) if i % 4 != 3)
        if row == expected[y]:
            continue
        top = y if top is None else top
        bottom = y
        differs = [x for x in range(width) if row[x * 3:x * 3 + 3] != expected[y][x * 3:x * 3 + 3]]
        left, right = min(left, differs[0]), max(right, differs[-1])
    if top is None:
        return "none"
    return "%d %d %d %d" % (left, top, right - left + 1, bottom - top + 1)


def find(picture, colour):
    width, height = picture.get_width(), picture.get_height()
    shown = colours(picture, 0, 0, width, height)
    places = [i for i, c in enumerate(shown) if c == colour]
    if not places:
        return "none"
    xs = [i % width for i in places]
    ys = [i // width for i in places]
    return "%d %d %d %d" % (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


class Mutter:
    """A RemoteDesktop session of Mutter's: it ends with this connection."""

    def __init__(self, bus, size):
        self.bus = bus
        self.width, self.height = (int(n) for n in size.split("x"))
        (self.session,) = self.call("/org/gnome/Mutter/RemoteDesktop",
                                    "org.gnome.Mutter.RemoteDesktop", "CreateSession", None)
        self.session_call("Start", None)

    def call(self, path, interface, method, parameters):
        reply = self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method,
                                   parameters, None, Gio.DBusCallFlags.NONE, LIMIT_MS, None)
        return reply.unpack() if reply else ()

    def session_call(self, method, parameters):
        return self.call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", method,
                         parameters)

    def move(self, x, y):
        far = 4.0 * (self.width + self.height)
        self.session_call("NotifyPointerMotionRelative", GLib.Variant("(dd)", (far, far)))
        self.session_call("NotifyPointerMotionRelative", GLib.Variant(
            "(dd)", (x - (self.width - 1), y - (self.height - 1))))

    def button(self, name, pressed):
        self.session_call("NotifyPointerButton", GLib.Variant("(ib)", (BUTTONS[name], pressed)))

    def wheel(self, steps):
        self.session_call("NotifyPointerAxisDiscrete", GLib.Variant("(ui)", (0, steps)))

    def keys(self, names):
        strokes = []
        for name in names:
            *modifiers, key = name.split("+") if len(name) > 1 else [name]
            symbols = [Gdk.keyval_from_name(MODIFIERS[m]) for m in modifiers]
            symbols.append(Gdk.keyval_from_name(key))
            if 0 in symbols or Gdk.KEY_VoidSymbol in symbols:
                raise ValueError("no key " + name)
            strokes.append(symbols)
        for symbols in strokes:
            for symbol in symbols:
                self.session_call("NotifyKeyboardKeysym", GLib.Variant("(ub)", (symbol, True)))
            for symbol in reversed(symbols):
                self.session_call("NotifyKeyboardKeysym", GLib.Variant("(ub)", (symbol, False)))


def run(screen, mutter, words):
    verb, arguments = words[0], words[1:]
    if verb == "pixel":
        return colours(screen.shot(), int(arguments[0]), int(arguments[1]), 1, 1)[0]
    if verb == "colours":
        x, y, width, height = (int(n) for n in arguments)
        return " ".join(sorted(set(colours(screen.shot(), x, y, width, height))))
    if verb == "find":
        return find(screen.shot(), arguments[0].lower())
    if verb == "digests":
        picture = screen.shot()
        boxes = [[int(n) for n in arguments[i:i + 4]] for i in range(0, len(arguments), 4)]
        return " ".join(hashlib.md5("".join(colours(picture, *box)).encode()).hexdigest()
                        for box in boxes)
    if verb == "covered":
        return covered(screen.shot())
    if mutter is None:
        raise ValueError("no input here: " + verb)
    if verb == "move":
        mutter.move(float(arguments[0]), float(arguments[1]))
    elif verb in ("press", "release", "click"):
        name = arguments[0] if arguments else ""
        if name not in BUTTONS:
            raise ValueError("no button " + name)
        if verb != "release":
            mutter.button(name, True)
        if verb != "press":
            mutter.button(name, False)
    elif verb == "wheel":
        mutter.wheel(int(arguments[0]))
    elif verb == "key":
        mutter.keys(arguments)
    else:
        raise ValueError("unknown command " + verb)
    return "ok"


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    mutter = Mutter(bus, sys.argv[2]) if sys.argv[1:2] == ["--mutter"] else None
    screen = KWinScreen(bus) if sys.argv[1:2] == ["--kwin"] else Screen(bus)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            answer = run(screen, mutter, words)
        except (ValueError, IndexError, RuntimeError, GLib.Error) as error:
            answer = "error: %s" % error
        print(answer, flush=True)


if __name__ == "__main__":
    main()
