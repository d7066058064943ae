# SPDX-FileCopyrightText: 2026 The Pirolda developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Keys for xdotool that reach the program without a modifier of xdotool's
own choosing. xdotool 3.20160805 presses a key on the first place of the X
keymap it finds the key's symbol on, with the modifiers of that place; since
xkeyboard-config 2.48 that place holds F1-F12 with Alt. Named by its keycode,
a key is pressed alone: each key is named by the keycode whose first level
(no modifier, first group) is its symbol, as the X server's keymap says
through libX11.
"""

import ctypes
import ctypes.util
import os

# xdotool's names of the modifiers in "ctrl+a", which stay as they are.
MODIFIERS = {"ctrl", "control", "alt", "shift", "super", "meta", "Control_L", "Control_R", "Alt_L", "Alt_R",
             "Shift_L", "Shift_R", "Super_L", "Super_R", "Meta_L", "Meta_R"}

_codes = {}
_display = None
_x11 = None


def _open(display):
    global _display, _x11
    if _display is None:
        _x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        _x11.XOpenDisplay.restype = ctypes.c_void_p
        _x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        _x11.XStringToKeysym.restype = ctypes.c_ulong
        _x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        _x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        _x11.XkbKeycodeToKeysym.restype = ctypes.c_ulong
        _x11.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.c_int]
        _display = _x11.XOpenDisplay(display.encode())
        if not _display:
            raise RuntimeError(f"cannot open the X display {display!r} to read its keymap")
    return _display


def keycode(name, display=None):
    """The keycode whose first level is the key symbol name, or None."""
    display = display or os.environ["DISPLAY"]
    if (display, name) not in _codes:
        handle = _open(display)
        symbol = _x11.XStringToKeysym(name.encode())
        low, high = ctypes.c_int(), ctypes.c_int()
        _x11.XDisplayKeycodes(handle, ctypes.byref(low), ctypes.byref(high))
        _codes[display, name] = next((code for code in range(low.value, high.value + 1)
                                      if symbol and _x11.XkbKeycodeToKeysym(handle, code, 0, 0) == symbol), None)
    return _codes[display, name]


def plain(key, display=None):
    """xdotool's key ("F3", "ctrl+a") with each key but the modifiers named by
    its keycode; not the keycodes 8 and 9, which xdotool would read as digits."""
    def named(part):
        code = None if part in MODIFIERS else keycode(part, display)
        return str(code) if code is not None and code >= 10 else part

    return "+".join(named(part) for part in key.split("+"))
