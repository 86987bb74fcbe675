#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""How sharp Sorvani's help text is on the screen of a running GNOME Shell or
KWin session: opens the help dialog through the accessibility bus, takes the
picture the compositor shows of its client area (GNOME Shell:
org.gnome.Shell.Screenshot of the whole screen, cut; KWin:
org.kde.KWin.ScreenShot2 at the output's resolution) and measures the text
inside its edit field: the variance of the 4-neighbour Laplacian of the grey
values (0 to 1), times 1000. A window drawn
at the screen's density scores high; one scaled up by the compositor scores
low, as the scaling smooths every edge.

help_sharpness.py gnome|kwin KWIN_LOG PICTURE
Prints one line of JSON: the window's kind (x11 or wayland), the client
area in logical pixels, the frame's width (a window drawn at half size shows
in it: where KWin 5.27 shows no client area its sharpness is null and the
picture is the frame's), the picture's pixels per logical pixel and the
sharpness; PICTURE keeps the client area's picture. Exit status 1 when the
dialog does not appear or the picture cannot be taken."""
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from atspi_driver import application, descendant, need, press, wait_for  # noqa: E402
from compositor_scripts import gnome_eval, kwin_script  # noqa: E402

MAIN = "Haldovik Sorvani 1.2"
HELP = "Sorvani Hilfe"
# The help dialog's client area and the edit field with the help text in the dialog's client area (Unit3.ui),
# two pixels in from its frame.
HELP_SIZE = (201, 184)
TEXT = (8 + 2, 8 + 2, 185 - 4, 129 - 4)
# Qt's own title bar and frame round a window that GNOME Shell leaves
# undecorated (Qt's Wayland decoration "bradient": left, top).
QT_DECORATION = (3, 30)

desktop, kwin_log, picture = sys.argv[1:4]
picture = os.path.abspath(picture)  # GNOME Shell 48 takes a relative name from its home
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def help_client_area():
    """(kind, [x, y, width, height], frame width) of the help dialog: its
    client area as the program draws it at full size and the width of its
    frame, both in the compositor's logical pixels."""
    if desktop == "gnome":
        found = gnome_eval("""
const w = global.display.list_all_windows().find(w => w.title === %s);
const x11 = w.get_client_type() === 1;
const f = w.get_frame_rect();
const r = x11 ? w.frame_rect_to_client_rect(f) : f;
({x11: x11, rect: [r.x, r.y, r.width, r.height], frame: f.width})""" % json.dumps(HELP))
        x, y, width, height = found["rect"]
        if not found["x11"]:
            # mutter's frame is Qt's title bar and border, drawn at the
            # window's scale in mutter's layout (logical or the panel's pixels).
            k = width / (HELP_SIZE[0] + 2 * QT_DECORATION[0])
            x, y = x + round(QT_DECORATION[0] * k), y + round(QT_DECORATION[1] * k)
            width, height = round(HELP_SIZE[0] * k), round(HELP_SIZE[1] * k)
        return ("x11" if found["x11"] else "wayland"), [x, y, width, height], found["frame"]
    # KWin 6 names the windows windowList() and gives their client area;
    # 5.27's scripts see the frame only, where Breeze's border is as wide on
    # the left, the right and the bottom.
    found = json.loads(kwin_script(kwin_log, """
(workspace.windowList ? workspace.windowList() : workspace.clientList()).forEach(function (c) {
  if (c.caption != %s) return;
  var f = c.frameGeometry, g = c.clientGeometry;
  print("SORVANI_HELP " + JSON.stringify({x11: !!c.windowId, frame: [f.x, f.y, f.width, f.height],
                                          client: g ? [g.x, g.y, g.width, g.height] : null}));
});""" % json.dumps(HELP), "SORVANI_HELP "))
    x, y, width, height = found["frame"]
    # KWin 6's scripts give no X11 window id; Xwayland itself tells.
    kind = "x11" if found["x11"] or shown_on_x11(HELP) else "wayland"
    if found["client"]:
        return kind, [round(v) for v in found["client"]], width
    border = (width - HELP_SIZE[0]) // 2
    if border < 0:  # drawn smaller than the dialog's own size: the frame
        return kind, None, found["frame"]
    top = height - HELP_SIZE[1] - border
    return kind, [x + border, y + top, *HELP_SIZE], width


def shown_on_x11(title):
    """Whether the program shows a window titled `title` on the session's X
    server (Xwayland)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True)
    for window in found.stdout.split():
        wm_class = subprocess.run(["xprop", "-id", window, "WM_CLASS"], capture_output=True, text=True)
        if '"sorvani"' in wm_class.stdout:
            return True
    return False


def screenshot(rect):
    x, y, width, height = rect
    if desktop == "gnome":
        # The whole screen, cut here: ScreenshotArea refuses rectangles that
        # reach past the screen's logical size also where mutter's layout is
        # in the panel's pixels.
        ok, _ = bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                              "org.gnome.Shell.Screenshot", "Screenshot",
                              GLib.Variant("(bbs)", (False, False, picture)),
                              GLib.VariantType("(bs)"), 0, 20000, None).unpack()
        if not ok:
            raise RuntimeError("GNOME Shell took no picture")
        screen_width = gnome_eval("global.display.get_size()")[0]
        k = image_width(picture) / screen_width
        subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % tuple(round(v * k) for v in (width, height, x, y)),
                        "+repage", picture], check=True)
        return
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new_from_array([write_end])
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
        GLib.Variant("(iiuua{sv}h)", (x, y, width, height, {"native-resolution": GLib.Variant("b", True)}, 0)),
        GLib.VariantType("(a{sv})"), 0, 20000, fds, None)
    meta = reply.unpack()[0]
    for fd in fds.steal_fds():  # KWin holds the write end now; ours would keep the pipe open
        os.close(fd)
    with os.fdopen(read_end, "rb") as pipe:
        data = pipe.read()
    # QImage::Format_ARGB32_Premultiplied (6) or RGB32 (4): BGRA in memory.
    if meta["format"] not in (4, 5, 6):
        raise RuntimeError("KWin's picture has the format %d" % meta["format"])
    w, h, stride = meta["width"], meta["height"], meta["stride"]
    rows = b"".join(data[row * stride:row * stride + w * 4] for row in range(h))
    subprocess.run(["convert", "-size", "%dx%d" % (w, h), "-depth", "8", "bgra:-", picture],
                   input=rows, check=True)


def image_width(path):
    return int(subprocess.run(["identify", "-format", "%w", path], capture_output=True, text=True,
                              check=True).stdout)


def grey_pixels(path, crop):
    """The grey values (0 to 255) of the crop (x, y, w, h) of the picture."""
    x, y, w, h = crop
    pgm = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                          "-colorspace", "Gray", "-depth", "8", "pgm:-"], capture_output=True, check=True).stdout
    fields = pgm.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    return width, height, fields[4][:width * height]


def sharpness(width, height, grey):
    values = []
    for y in range(1, height - 1):
        row = y * width
        for x in range(1, width - 1):
            i = row + x
            values.append((grey[i - 1] + grey[i + 1] + grey[i - width] + grey[i + width] - 4 * grey[i]) / 255)
    mean = sum(values) / len(values)
    return 1000 * sum((v - mean) ** 2 for v in values) / len(values)


def main():
    app = need("accessible application 'sorvani'", wait_for(lambda: application("sorvani")))
    window = need("window '%s'" % MAIN, wait_for(lambda: next((w for w in app if w and w.name == MAIN), None)))
    press(need("button 'Hilfe'", descendant(window, pyatspi.ROLE_PUSH_BUTTON, "Hilfe")))
    need("window '%s'" % HELP, wait_for(lambda: next((w for w in app if w and w.name == HELP), None)))
    time.sleep(2)  # mapped, placed and drawn
    kind, rect, frame_width = help_client_area()
    if rect is None:
        # Where KWin 5.27 shows no client area, a window drawn smaller has no
        # place known for its text: its frame's picture, no figure.
        screenshot(frame_width)
        print(json.dumps({"window": kind, "client": None, "frame_width": frame_width[2],
                          "pixels_per_logical": round(image_width(picture) / frame_width[2], 3), "sharpness": None}))
        return
    try:
        screenshot(rect)
    except GLib.Error as error:
        # KWin 6 headless (its virtual backend, no OpenGL) loads no screenshot
        # effect: the kind of window, no figure.
        if desktop != "kwin" or "UnknownObject" not in error.message:
            raise
        print(json.dumps({"window": kind, "client": rect, "frame_width": frame_width, "sharpness": None,
                          "screenshots": False}))
        return
    width = image_width(picture)
    # The picture holds the client area, however large the program drew it.
    crop = [round(v * width / HELP_SIZE[0]) for v in TEXT]
    print(json.dumps({"window": kind, "client": rect, "frame_width": frame_width,
                      "pixels_per_logical": round(width / rect[2], 3),
                      "sharpness": round(sharpness(*grey_pixels(picture, crop)), 2)}))


main()
