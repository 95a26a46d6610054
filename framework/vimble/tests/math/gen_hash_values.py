#!/usr/bin/env python3
"""Prints the expected values of HashTest.cpp's table.

Written from the published descriptions of lookup2 (Bob Jenkins, 1996) and of
SuperFastHash (Paul Hsieh, first version), independently of the C++ code.
Run: python3 gen_hash_values.py
"""

MASK = 0xFFFFFFFF
GOLDEN = 0x9E3779B9


def mix(a, b, c):
    a = (a - b - c) & MASK; a ^= c >> 13
    b = (b - c - a) & MASK; b ^= (a << 8) & MASK
    c = (c - a - b) & MASK; c ^= b >> 13
    a = (a - b - c) & MASK; a ^= c >> 12
    b = (b - c - a) & MASK; b ^= (a << 16) & MASK
    c = (c - a - b) & MASK; c ^= b >> 5
    a = (a - b - c) & MASK; a ^= c >> 3
    b = (b - c - a) & MASK; b ^= (a << 10) & MASK
    c = (c - a - b) & MASK; c ^= b >> 15
    return a, b, c


def lookup2(data, initial=0):
    a = b = GOLDEN
    c = initial
    pos = 0
    while len(data) - pos >= 12:
        a = (a + int.from_bytes(data[pos:pos + 4], 'little')) & MASK
        b = (b + int.from_bytes(data[pos + 4:pos + 8], 'little')) & MASK
        c = (c + int.from_bytes(data[pos + 8:pos + 12], 'little')) & MASK
        a, b, c = mix(a, b, c)
        pos += 12
    tail = data[pos:]
    c = (c + len(data)) & MASK
    # Tail bytes 0-3 go to a, 4-7 to b, 8-10 to c above its length byte.
    for i, byte in enumerate(tail):
        if i < 4:
            a = (a + (byte << (8 * i))) & MASK
        elif i < 8:
            b = (b + (byte << (8 * (i - 4)))) & MASK
        else:
            c = (c + (byte << (8 * (i - 7)))) & MASK
    return mix(a, b, c)[2]


def super_fast_hash(data):
    if not data:
        return 0
    h = len(data)
    pos = 0
    for _ in range(len(data) >> 2):
        h = (h + int.from_bytes(data[pos:pos + 2], 'little')) & MASK
        tmp = ((int.from_bytes(data[pos + 2:pos + 4], 'little') << 11) & MASK) ^ h
        h = ((h << 16) & MASK) ^ tmp
        pos += 4
        h = (h + (h >> 11)) & MASK
    rem = len(data) & 3
    if rem == 3:
        h = (h + int.from_bytes(data[pos:pos + 2], 'little')) & MASK
        h ^= (h << 16) & MASK
        h ^= (data[pos + 2] << 18) & MASK
        h = (h + (h >> 11)) & MASK
    elif rem == 2:
        h = (h + int.from_bytes(data[pos:pos + 2], 'little')) & MASK
        h ^= (h << 11) & MASK
        h = (h + (h >> 17)) & MASK
    elif rem == 1:
        h = (h + data[pos]) & MASK
        h ^= (h << 10) & MASK
        h = (h + (h >> 1)) & MASK
    h ^= (h << 3) & MASK
    h = (h + (h >> 5)) & MASK
    h ^= (h << 2) & MASK
    h = (h + (h >> 15)) & MASK
    h ^= (h << 10) & MASK
    return h


INPUTS = [
    b"",
    b"a",
    b"ab",
    b"abc",
    b"abcd",
    b"abcdefg",
    b"abcdefghijk",
    b"abcdefghijkl",
    b"abcdefghijklm",
    b"Four score and seven years ago",
    b"\xff",
    b"\x80\x81",
    b"\xfe\xfd\xfc",
    bytes(range(0x80, 0x80 + 11)),
    bytes(range(0xE9, 0xE9 + 23)),
]


def cpp_literal(data):
    out = []
    for byte in data:
        ch = chr(byte)
        if 0x20 <= byte < 0x7F and ch not in '"\\':
            out.append(ch)
        else:
            out.append('\\%03o' % byte)
    return '"' + ''.join(out) + '"'


def main():
    for data in INPUTS:
        print('    {%s, %d, 0x%08XU, 0x%08XU},' % (cpp_literal(data), len(data), lookup2(data),
                                                    super_fast_hash(data)))
    print('    // lookup2 of "Four score and seven years ago" with initial value 0x12345678: 0x%08XU'
          % lookup2(INPUTS[9], 0x12345678))


if __name__ == '__main__':
    main()
