"""A clean exit: after drags that leave the window and come back (each brings the X input
extension's enter and leave events), Escape and the window's close button both end the
program with status 0, which under the sanitizers also means that the leak check at exit
found nothing to report."""

import ctypes
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def press_close_button(display, window):
    """Sends the window what a window manager sends when its close button is pressed: a
    WM_DELETE_WINDOW client message."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError("cannot open display %s" % display)
    try:
        event = _Event()
        event.xclient.type = 33          # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0        # CurrentTime
        x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


def drag_out_and_back(s):
    """Left and right drags that leave the window across its right and bottom edges (the
    screen is larger than the window) and come back."""
    _, _, w, h = s.window_geometry()
    s.drag(w // 2, h // 2, w + 150, h + 100, steps=6)
    s.drag(w // 2, h // 2, w + 80, h // 3, button=3, steps=6)
    s.drag(w + 60, h // 2, w // 3, h // 2, steps=6)
    s.drag(w // 3, h // 2, w // 2, h + 40, steps=6)


class CleanExitTest(unittest.TestCase):
    def test_escape_after_drags_out_of_the_window(self):
        with Session(name="clean_exit_escape") as s:
            drag_out_and_back(s)
            s.key("Escape")
            self.assertEqual(s.wait_exit(timeout=60), 0, s.stderr_text()[-3000:])

    def test_close_button_after_drags_out_of_the_window(self):
        with Session(name="clean_exit_close") as s:
            drag_out_and_back(s)
            press_close_button(s.display, int(s.window))
            self.assertEqual(s.wait_exit(timeout=60), 0, s.stderr_text()[-3000:])


if __name__ == "__main__":
    unittest.main()
