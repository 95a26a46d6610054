#!/usr/bin/env python3
"""Prints the frozen draws of the random-generator tests.

An independent model, written from the published algorithms rather than from
the C++ code: Knuth's subtractive generator in its ran3 form (Numerical
Recipes in C) with the framework's seeding and 32-bit range mapping, and the
ziggurat generator of Marsaglia and Tsang (2000) with F32 arithmetic emulated
by rounding after each single-precision operation.
Run: python3 gen_random_table.py
"""

import math
import struct
import zlib

MBIG = 1000000000
MSEED = 161803398
INT_MIN = -2**31
INT_MAX = 2**31 - 1


def wrap32(value):
    value &= 0xFFFFFFFF
    return value - 2**32 if value >= 2**31 else value


def c_remainder(a, b):
    """a % b with C's truncating division."""
    r = abs(a) % abs(b)
    return -r if a < 0 else r


class Ran3:
    def __init__(self, seed):
        assert seed != 0, 'seed 0 takes the clock'
        if seed > 0:
            seed = -seed
        self.seed = seed
        ma = [0] * 56
        mj = abs(MSEED - abs(seed)) % MBIG
        ma[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            ma[ii] = mk
            mk = mj - mk
            if mk < 0:
                mk += MBIG
            mj = ma[ii]
        for _ in range(4):
            for i in range(1, 56):
                ma[i] -= ma[1 + (i + 30) % 55]
                if ma[i] < 0:
                    ma[i] += MBIG
        self.ma = ma
        self.inext = 0
        self.inextp = 31

    def next(self):
        self.inext = 1 if self.inext + 1 == 56 else self.inext + 1
        self.inextp = 1 if self.inextp + 1 == 56 else self.inextp + 1
        mj = self.ma[self.inext] - self.ma[self.inextp]
        if mj < 0:
            mj += MBIG
        self.ma[self.inext] = mj
        return mj

    def rand_int(self, low, high):
        if low == high:
            return low
        span = wrap32(high - low)
        return wrap32(low + c_remainder(self.next(), span))

    def rand_int_inclusive(self, low, high):
        span = wrap32(high - low + 1)
        if span == 0:
            return low
        return wrap32(low + c_remainder(self.next(), span))

    def rand_float(self):
        # next * 1e-9f rounded once to single precision (round half to even).
        scale = struct.unpack('<f', struct.pack('<f', 1e-9))[0]
        mantissa, exponent = math.frexp(scale)
        mantissa_int = int(mantissa * 2**24)
        exponent -= 24
        product = self.next() * mantissa_int
        if product.bit_length() > 24:
            shift = product.bit_length() - 24
            quotient, remainder = divmod(product, 1 << shift)
            half = 1 << (shift - 1)
            if remainder > half or (remainder == half and quotient & 1):
                quotient += 1
            product = quotient << shift
        return math.ldexp(product, exponent)


def f32(value):
    return struct.unpack('<f', struct.pack('<f', value))[0]


def saturate_u32(value):
    if not value > 0.0:
        return 0
    if value >= 4294967295.0:
        return 0xFFFFFFFF
    return int(value)


class Ziggurat:
    def __init__(self, seed):
        self.jsr = seed & 0xFFFFFFFF
        self.paths = {'fast': 0, 'tail': 0, 'wedge': 0}
        m1, m2 = 2147483648.0, 4294967296.0
        dn = 3.442619855899
        tn = dn
        vn = 9.91256303526217e-3
        kn, wn, fn = [0] * 128, [0.0] * 128, [0.0] * 128
        q = vn / math.exp(-.5 * dn * dn)
        kn[0] = saturate_u32((dn / q) * m1)
        kn[1] = 0
        wn[0] = f32(q / m1)
        wn[127] = f32(dn / m1)
        fn[0] = 1.0
        fn[127] = f32(math.exp(-.5 * dn * dn))
        for i in range(126, 0, -1):
            dn = math.sqrt(-2. * math.log(vn / dn + math.exp(-.5 * dn * dn)))
            kn[i + 1] = saturate_u32((dn / tn) * m1)
            tn = dn
            fn[i] = f32(math.exp(-.5 * dn * dn))
            wn[i] = f32(dn / m1)
        de = 7.697117470131487
        te = de
        ve = 3.949659822581572e-3
        ke, we, fe = [0] * 256, [0.0] * 256, [0.0] * 256
        q = ve / math.exp(-de)
        ke[0] = saturate_u32((de / q) * m2)
        ke[1] = 0
        we[0] = f32(q / m2)
        we[255] = f32(de / m2)
        fe[0] = 1.0
        fe[255] = f32(math.exp(-de))
        for i in range(254, 0, -1):
            de = -math.log(ve / de + math.exp(-de))
            ke[i + 1] = saturate_u32((de / te) * m2)
            te = de
            fe[i] = f32(math.exp(-de))
            we[i] = f32(de / m2)
        self.kn, self.wn, self.fn = kn, wn, fn
        self.ke, self.we, self.fe = ke, we, fe

    def shr3(self):
        jz = self.jsr
        jsr = jz
        jsr ^= (jsr << 13) & 0xFFFFFFFF
        jsr ^= jsr >> 17
        jsr ^= (jsr << 5) & 0xFFFFFFFF
        self.jsr = jsr
        return (jz + jsr) & 0xFFFFFFFF

    def uni(self):
        return .5 + wrap32(self.shr3()) * .2328306e-9

    def rnor(self):
        hz = wrap32(self.shr3())
        iz = hz & 127
        if abs(float(hz)) < self.kn[iz]:
            self.paths['fast'] += 1
            return f32(f32(hz) * self.wn[iz])
        r = f32(3.442620)
        while True:
            x = f32(f32(hz) * self.wn[iz])
            if iz == 0:
                self.paths['tail'] += 1
                while True:
                    x = f32(-math.log(self.uni()) * 0.2904764)
                    y = f32(-math.log(self.uni()))
                    if not f32(y + y) < f32(x * x):
                        break
                return f32(r + x) if hz >= 0 else f32(-r - x)
            self.paths['wedge'] += 1
            if self.fn[iz] + self.uni() * f32(self.fn[iz - 1] - self.fn[iz]) < math.exp(-.5 * x * x):
                return x
            hz = wrap32(self.shr3())
            iz = hz & 127
            if abs(float(hz)) < self.kn[iz]:
                return f32(f32(hz) * self.wn[iz])

    def rexp(self):
        jz = self.shr3()
        iz = jz & 255
        if jz < self.ke[iz]:
            self.paths['fast'] += 1
            return f32(f32(jz) * self.we[iz])
        while True:
            if iz == 0:
                self.paths['tail'] += 1
                return f32(7.69711 - math.log(self.uni()))
            self.paths['wedge'] += 1
            x = f32(f32(jz) * self.we[iz])
            if self.fe[iz] + self.uni() * f32(self.fe[iz - 1] - self.fe[iz]) < math.exp(-x):
                return x
            jz = self.shr3()
            iz = jz & 255
            if jz < self.ke[iz]:
                return f32(f32(jz) * self.we[iz])


def cpp_int(value):
    return 'INT32_MIN' if value == INT_MIN else ('INT32_MAX' if value == INT_MAX else str(value))


def print_rows(values, per_row, fmt):
    for start in range(0, len(values), per_row):
        print('    ' + ', '.join(fmt(v) for v in values[start:start + per_row]) + ',')


RANGES = [
    ('Exclusive', 0, 6), ('Exclusive', 1, 7), ('Exclusive', -10, 10), ('Exclusive', 0, MBIG),
    ('Exclusive', -2000000000, 2000000000), ('Exclusive', INT_MIN, INT_MAX), ('Exclusive', 2147483000, INT_MAX),
    ('Inclusive', 1, 6), ('Inclusive', 7, 7), ('Inclusive', -5, 5), ('Inclusive', INT_MIN, INT_MAX),
    ('Inclusive', 0, INT_MAX), ('Inclusive', INT_MIN, -1), ('Exclusive', 0, 6),
]
INVERTED = [(10, 5), (INT_MAX, INT_MIN), (2000000000, -2000000000)]


def main():
    generator = Ran3(5)
    sequence = [generator.next() for _ in range(64)]
    print('// The first 64 draws after Seed(5):')
    print_rows(sequence, 6, str)
    for _ in range(10000 - 64):
        value = generator.next()
    print('// The 10000th draw after Seed(5): %d' % value)

    print('// Seeds, stored seeds and their first three draws:')
    for seed in (1, INT_MAX, INT_MIN, MSEED, MSEED + MBIG):
        g = Ran3(seed)
        print('    {%s, %s, {%s}},' % (cpp_int(seed), cpp_int(g.seed), ', '.join(str(g.next()) for _ in range(3))))

    print('// Ranged draws in this order after Seed(5):')
    g = Ran3(5)
    for kind, low, high in RANGES:
        value = g.rand_int(low, high) if kind == 'Exclusive' else g.rand_int_inclusive(low, high)
        print('    {Range::%s, %s, %s, %s},' % (kind, cpp_int(low), cpp_int(high), cpp_int(value)))

    print('// Inverted exclusive ranges in this order after Seed(5):')
    g = Ran3(5)
    for low, high in INVERTED:
        print('    {%s, %s, %s},' % (cpp_int(low), cpp_int(high), cpp_int(g.rand_int(low, high))))

    print('// The first 8 unit floats after Seed(5):')
    g = Ran3(5)
    print_rows([g.rand_float() for _ in range(8)], 4, lambda v: '%.9gf' % v)

    for name, method in (('Normal', Ziggurat.rnor), ('Exponential', Ziggurat.rexp)):
        z = Ziggurat(2024)
        print('// The first 12 %s draws of a generator seeded with 2024:' % name)
        print_rows([method(z) for _ in range(12)], 4, lambda v: '%.9gf' % v)
        z = Ziggurat(2024)
        packed = b''.join(struct.pack('<f', method(z)) for _ in range(100000))
        print('// CRC-32 of the first 100000 %s draws (little-endian F32): 0x%08X; paths %s'
              % (name, zlib.crc32(packed), z.paths))


if __name__ == '__main__':
    main()
