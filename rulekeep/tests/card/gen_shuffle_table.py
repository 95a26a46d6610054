#!/usr/bin/env python3
"""Prints the frozen orders of the card-list shuffle tests (CardVectorTest.cpp).

An independent model, written from the published algorithms rather than from
the C++ code: the shuffle walks i from n - 1 down to 1 and exchanges cards i
and j for j drawn in [0, i) from the subtractive generator (Sattolo's variant,
upper bound excluded); in hidden-deck mode each step first exchanges entries i
and j of the client-side ids, then cards i and k for k drawn in [0, i] from
MT19937 (init_genrand seeding, Matsumoto and Nishimura 1998). The subtractive
generator is the framework's model in framework/vimble/tests/math.
Run: python3 gen_shuffle_table.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', '..', 'framework', 'vimble', 'tests', 'math'))
from gen_random_table import Ran3  # noqa: E402


class MT19937:
    def __init__(self, seed):
        self.mt = [0] * 624
        self.mt[0] = seed & 0xFFFFFFFF
        for i in range(1, 624):
            self.mt[i] = (1812433253 * (self.mt[i - 1] ^ (self.mt[i - 1] >> 30)) + i) & 0xFFFFFFFF
        self.index = 624

    def next(self):
        if self.index >= 624:
            for i in range(624):
                y = (self.mt[i] & 0x80000000) | (self.mt[(i + 1) % 624] & 0x7FFFFFFF)
                self.mt[i] = self.mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y

    def rand_int(self, low, high):
        """[low, high], the upper bound included, on unsigned 32-bit values."""
        span = (high - low + 1) & 0xFFFFFFFF
        return low + self.next() % span


def shuffle(cards, main):
    cards = list(cards)
    for i in range(len(cards) - 1, 0, -1):
        j = main.rand_int(0, i)
        if j != i:
            cards[i], cards[j] = cards[j], cards[i]
    return cards


def hidden_shuffle(cards, main, second):
    """cards are labels whose client-side ids start equal to them; returns the
    card order and the client-side id of each place."""
    cards = list(cards)
    client = list(cards)
    for i in range(len(cards) - 1, 0, -1):
        j = main.rand_int(0, i)
        if j != i:
            client[i], client[j] = client[j], client[i]
        k = second.rand_int(0, i)
        if k != i:
            cards[i], cards[k] = cards[k], cards[i]
    return cards, client


def row(values):
    return '{' + ', '.join(str(v) for v in values) + '}'


def main():
    reference = MT19937(5489)
    first = reference.next()
    for _ in range(9998):
        reference.next()
    assert (first, reference.next()) == (3499211612, 4123659995), 'MT19937 reference outputs'

    print('// MT19937 seeded with 7: the first five outputs')
    mt = MT19937(7)
    print('    ' + row([mt.next() for _ in range(5)]))

    print('// Cards 1..n shuffled with a generator seeded with seed: {seed, n, order}')
    for seed, n in ((5, 10), (5, 2), (5, 3), (1, 5), (42, 8), (161803398, 6), (-7, 10)):
        print('    {%d, %d, %s},' % (seed, n, row(shuffle(range(1, n + 1), Ran3(seed)))))

    print('// Hidden deck: cards 1..10, main stream seeded with 5, second stream with 7:')
    print('// {card order, client-side ids by place}')
    order, client = hidden_shuffle(range(1, 11), Ran3(5), MT19937(7))
    print('    %s,\n    %s,' % (row(order), row(client)))


if __name__ == '__main__':
    main()
