#!/usr/bin/env python3
"""Prints the expected values of XTeaTest.cpp's tables.

Written from the published description of XTEA (Needham and Wheeler, 1997:
32 cycles, delta 0x9E3779B9), independently of the C++ code, and checked first
against the published test vectors (as listed with Bouncy Castle's XTEA test),
which read each 8-byte block as two big-endian words.
The framework reads the words in the machine's byte order (little-endian here)
and builds the key from a 16-character text, each character a signed byte.
Run: python3 gen_xtea_vectors.py
"""

MASK = 0xFFFFFFFF
DELTA = 0x9E3779B9


def encipher(v0, v1, key):
    total = 0
    for _ in range(32):
        v0 = (v0 + ((((v1 << 4) ^ (v1 >> 5)) + v1) ^ (total + key[total & 3]))) & MASK
        total = (total + DELTA) & MASK
        v1 = (v1 + ((((v0 << 4) ^ (v0 >> 5)) + v0) ^ (total + key[(total >> 11) & 3]))) & MASK
    return v0, v1


def decipher(v0, v1, key):
    total = (DELTA * 32) & MASK
    for _ in range(32):
        v1 = (v1 - ((((v0 << 4) ^ (v0 >> 5)) + v0) ^ (total + key[(total >> 11) & 3]))) & MASK
        total = (total - DELTA) & MASK
        v0 = (v0 - ((((v1 << 4) ^ (v1 >> 5)) + v1) ^ (total + key[total & 3]))) & MASK
    return v0, v1


# (key, plaintext, ciphertext) as published, big-endian hexadecimal.
PUBLISHED = [
    ("00000000000000000000000000000000", "0000000000000000", "dee9d4d8f7131ed9"),
    ("00000000000000000000000000000000", "0102030405060708", "065c1b8975c6a816"),
    ("0123456712345678234567893456789a", "0000000000000000", "1ff9a0261ac64264"),
    ("0123456712345678234567893456789a", "0102030405060708", "8c67155b2ef91ead"),
]


def words_be(hex_text):
    data = bytes.fromhex(hex_text)
    return [int.from_bytes(data[i:i + 4], "big") for i in range(0, len(data), 4)]


def key_from_text(text):
    """Key word i from characters 4i..4i+3, least significant first, each
    character a signed byte widened to 32 bits and ORed in."""
    key = []
    for word in range(4):
        value = 0
        for byte in range(4):
            c = text[4 * word + byte]
            widened = (c - 256 if c >= 0x80 else c) & MASK
            value |= (widened << (8 * byte)) & MASK
        key.append(value)
    return key


def encode(data, key):
    padded = data + bytes((8 - len(data) % 8) % 8)
    out = bytearray()
    for i in range(0, len(padded), 8):
        v0 = int.from_bytes(padded[i:i + 4], "little")
        v1 = int.from_bytes(padded[i + 4:i + 8], "little")
        c0, c1 = encipher(v0, v1, key)
        assert decipher(c0, c1, key) == (v0, v1)
        out += c0.to_bytes(4, "little") + c1.to_bytes(4, "little")
    return bytes(out)


def c_bytes(data):
    return "{" + ", ".join("0x%02X" % b for b in data) + "}"


def c_string(data):
    """A C++ literal; a hexadecimal escape closes its literal so that the next
    character is not read as one of its digits. None is the default key."""
    if data is None:
        return "nullptr"
    text = '"'
    for b in data:
        if 0x20 <= b < 0x7F and chr(b) not in '"\\':
            text += chr(b)
        else:
            text += '\\x%02X" "' % b
    return (text + '"').replace(' ""', '')


def main():
    print("// Word-level published vectors: key words, plaintext words, ciphertext words.")
    for key, plain, cipher in PUBLISHED:
        k, p, c = words_be(key), words_be(plain), words_be(cipher)
        assert encipher(p[0], p[1], k) == (c[0], c[1]), (key, plain)
        assert decipher(c[0], c[1], k) == (p[0], p[1])
        print("{{%s}, {%s}, {%s}}," % (", ".join("0x%08Xu" % w for w in k), ", ".join("0x%08Xu" % w for w in p),
                                      ", ".join("0x%08Xu" % w for w in c)))

    print("\n// Key texts and the key words built from them.")
    key_texts = [b"0123456789ABCDEF", b"\xFFbcd\x80fghijklmnop", b"abc\x9Aefghijklmnop"]
    for text in key_texts:
        print("{%s, {%s}}," % (c_string(text), ", ".join("0x%08Xu" % w for w in key_from_text(text))))

    print("\n// Encode: key text (nullptr: the default all-zero key), plaintext, its length, ciphertext")
    print("// bytes (padded to whole blocks).")
    cases = [
        (None, b"\x00" * 8),
        (b"0123456789ABCDEF", b"Skirmane"),
        (b"0123456789ABCDEF", b"Hello"),
        (b"0123456789ABCDEF", b"The card game!"),
        (b"\xFFbcd\x80fghijklmnop", b"0123456789abcdef"),
    ]
    for key_text, plain in cases:
        key = [0, 0, 0, 0] if key_text is None else key_from_text(key_text)
        cipher = encode(plain, key)
        print("{%s, %s, %d, %s}," % (c_string(key_text), c_string(plain), len(plain), c_bytes(cipher)))


if __name__ == "__main__":
    main()
