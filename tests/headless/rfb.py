"""A minimal VNC (RFB 3.8) client: the handshake with VNC authentication, the
framebuffer in raw encoding, pointer and key events. DES is done here so the
test needs no crypto package; VNC authentication uses one block of it."""

import socket
import struct

# --- DES (FIPS 46-3), one block, for the VNC challenge -----------------------

_PC1 = [57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18, 10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
        63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22, 14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4]
_PC2 = [14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10, 23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
        41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32]
_SHIFTS = [1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1]
_IP = [58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22, 14, 6,
       64, 56, 48, 40, 32, 24, 16, 8, 57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
       61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7]
_FP = [_IP.index(i) + 1 for i in range(1, 65)]
_E = [32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
      16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1]
_P = [16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
      2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25]
_S = [
    "14 4 13 1 2 15 11 8 3 10 6 12 5 9 0 7 0 15 7 4 14 2 13 1 10 6 12 11 9 5 3 8 "
    "4 1 14 8 13 6 2 11 15 12 9 7 3 10 5 0 15 12 8 2 4 9 1 7 5 11 3 14 10 0 6 13",
    "15 1 8 14 6 11 3 4 9 7 2 13 12 0 5 10 3 13 4 7 15 2 8 14 12 0 1 10 6 9 11 5 "
    "0 14 7 11 10 4 13 1 5 8 12 6 9 3 2 15 13 8 10 1 3 15 4 2 11 6 7 12 0 5 14 9",
    "10 0 9 14 6 3 15 5 1 13 12 7 11 4 2 8 13 7 0 9 3 4 6 10 2 8 5 14 12 11 15 1 "
    "13 6 4 9 8 15 3 0 11 1 2 12 5 10 14 7 1 10 13 0 6 9 8 7 4 15 14 3 11 5 2 12",
    "7 13 14 3 0 6 9 10 1 2 8 5 11 12 4 15 13 8 11 5 6 15 0 3 4 7 2 12 1 10 14 9 "
    "10 6 9 0 12 11 7 13 15 1 3 14 5 2 8 4 3 15 0 6 10 1 13 8 9 4 5 11 12 7 2 14",
    "2 12 4 1 7 10 11 6 8 5 3 15 13 0 14 9 14 11 2 12 4 7 13 1 5 0 15 10 3 9 8 6 "
    "4 2 1 11 10 13 7 8 15 9 12 5 6 3 0 14 11 8 12 7 1 14 2 13 6 15 0 9 10 4 5 3",
    "12 1 10 15 9 2 6 8 0 13 3 4 14 7 5 11 10 15 4 2 7 12 9 5 6 1 13 14 0 11 3 8 "
    "9 14 15 5 2 8 12 3 7 0 4 10 1 13 11 6 4 3 2 12 9 5 15 10 11 14 1 7 6 0 8 13",
    "4 11 2 14 15 0 8 13 3 12 9 7 5 10 6 1 13 0 11 7 4 9 1 10 14 3 5 12 2 15 8 6 "
    "1 4 11 13 12 3 7 14 10 15 6 8 0 5 9 2 6 11 13 8 1 4 10 7 9 5 0 15 14 2 3 12",
    "13 2 8 4 6 15 11 1 10 9 3 14 5 0 12 7 1 15 13 8 10 3 7 4 12 5 6 11 0 14 9 2 "
    "7 11 4 1 9 12 14 2 0 6 10 13 15 3 5 8 2 1 14 7 4 10 8 13 15 12 9 0 3 5 6 11",
]
_S = [[int(v) for v in box.split()] for box in _S]


def _bits(data):
    return [(byte >> (7 - i)) & 1 for byte in data for i in range(8)]


def _permute(bits, table):
    return [bits[i - 1] for i in table]


def des_encrypt(key, block):
    """One 8-byte block under an 8-byte key."""
    cd = _permute(_bits(key), _PC1)
    c, d = cd[:28], cd[28:]
    subkeys = []
    for shift in _SHIFTS:
        c, d = c[shift:] + c[:shift], d[shift:] + d[:shift]
        subkeys.append(_permute(c + d, _PC2))
    bits = _permute(_bits(block), _IP)
    left, right = bits[:32], bits[32:]
    for k in subkeys:
        x = [a ^ b for a, b in zip(_permute(right, _E), k)]
        out = []
        for i in range(8):
            six = x[6 * i:6 * i + 6]
            value = _S[i][(six[0] << 5 | six[5] << 4) | (six[1] << 3 | six[2] << 2 | six[3] << 1 | six[4])]
            out += [(value >> (3 - j)) & 1 for j in range(4)]
        left, right = right, [a ^ b for a, b in zip(left, _permute(out, _P))]
    bits = _permute(right + left, _FP)
    return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, 64, 8))


def vnc_response(password, challenge):
    """VNC authentication: the challenge under DES, keyed by the password with
    each byte's bit order reversed."""
    key = bytes(int(f"{b:08b}"[::-1], 2) for b in password.encode()[:8].ljust(8, b"\0"))
    return des_encrypt(key, challenge[:8]) + des_encrypt(key, challenge[8:])


# --- RFB ----------------------------------------------------------------------

VNC_AUTH = 2
LEFT_BUTTON, RIGHT_BUTTON = 1, 4


class Refused(Exception):
    pass


class Client:
    def __init__(self, port, timeout=10):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self.security_types = []

    def close(self):
        self.sock.close()

    def recv(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError(f"the server closed the connection ({len(data)} of {n} bytes read)")
            data += chunk
        return data

    def log_in(self, password):
        """The 3.8 handshake with VNC authentication; raises Refused with the server's reason."""
        version = self.recv(12)
        if version != b"RFB 003.008\n":
            raise AssertionError(f"unexpected greeting {version!r}")
        self.sock.sendall(version)
        count = self.recv(1)[0]
        if count == 0:
            raise Refused(self._reason())
        self.security_types = list(self.recv(count))
        if VNC_AUTH not in self.security_types:
            raise AssertionError(f"no VNC authentication offered: {self.security_types}")
        self.sock.sendall(bytes([VNC_AUTH]))
        self.sock.sendall(vnc_response(password, self.recv(16)))
        if struct.unpack(">I", self.recv(4))[0] != 0:
            raise Refused(self._reason())

    def _reason(self):
        return self.recv(struct.unpack(">I", self.recv(4))[0]).decode(errors="replace")

    def init(self):
        """ClientInit (shared) and ServerInit; asks for raw pixels only."""
        self.sock.sendall(b"\x01")
        self.width, self.height = struct.unpack(">HH", self.recv(4))
        self.bytes_per_pixel = self.recv(16)[0] // 8
        self.name = self.recv(struct.unpack(">I", self.recv(4))[0]).decode(errors="replace")
        self.sock.sendall(struct.pack(">BxHi", 2, 1, 0))  # SetEncodings: Raw

    def framebuffer_update(self):
        """Asks for the whole screen; returns the rectangles of the update, (x, y, w, h) each."""
        self.sock.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, self.width, self.height))
        while True:
            kind = self.recv(1)[0]
            if kind == 0:
                count = struct.unpack(">xH", self.recv(3))[0]
                rects = []
                for _ in range(count):
                    x, y, w, h, encoding = struct.unpack(">HHHHi", self.recv(12))
                    if encoding != 0:
                        raise AssertionError(f"encoding {encoding} not asked for")
                    self.recv(w * h * self.bytes_per_pixel)
                    rects.append((x, y, w, h))
                return rects
            if kind == 2:  # bell
                continue
            if kind == 3:  # cut text
                self.recv(struct.unpack(">xxxI", self.recv(7))[0])
                continue
            raise AssertionError(f"unexpected server message {kind}")

    def pointer(self, x, y, buttons=0):
        self.sock.sendall(struct.pack(">BBHH", 5, buttons, x, y))

    def key(self, keysym):
        self.sock.sendall(struct.pack(">BBxxI", 4, 1, keysym) + struct.pack(">BBxxI", 4, 0, keysym))
