#!/usr/bin/env python3
"""Expected orders of the board's trigger registry (BattlegroundTriggersTest.cpp).

The registry is sorted after every update pass: the list with the higher
priority stamp first, and for equal list stamps the list whose card has the
higher stamp first (stamps compared as unsigned 32-bit numbers). The sort is
the framework's introspective sort, which is not stable, so lists with equal
keys end where that sort leaves them; this script models the sort with the
framework's own independent model (sort_golden.py) and prints, for lists of
many equal keys, the order of the lists by their index of registration.
Run: python3 gen_trigger_registry_table.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', '..', '..',
                                'framework', 'vimble', 'tests', 'standalone', 'container'))
from sort_golden import Model, lcg_keys  # noqa: E402

UNSTAMPED = 0xFFFFFFFF
LIST_STAMPS = [5, 7, UNSTAMPED, 12]
CARD_STAMPS = [3, 9]


def registry_before(a, b):
    """True when list a goes before list b; a list is (list stamp, card stamp, index)."""
    if a[0] != b[0]:
        return a[0] > b[0]
    return a[1] > b[1]


def case(count, seed):
    lists = lcg_keys(count, seed, len(LIST_STAMPS))
    cards = lcg_keys(count, seed + 1, len(CARD_STAMPS))
    entries = [(LIST_STAMPS[l], CARD_STAMPS[c], i) for i, (l, c) in enumerate(zip(lists, cards))]
    ordered = list(entries)
    model = Model(registry_before)
    model.sort(ordered)
    return lists, cards, [e[2] for e in ordered], model.heap_sorts


def main():
    for name, count, seed in [("sixteen", 16, 11), ("forty", 40, 3), ("hundred", 100, 2024)]:
        lists, cards, order, heap_sorts = case(count, seed)
        print("// %s: %d lists, %d heap sort(s)" % (name, count, heap_sorts))
        print("listStamps {%s}" % ", ".join(map(str, lists)))
        print("cardStamps {%s}" % ", ".join(map(str, cards)))
        print("order {%s}" % ", ".join(map(str, order)))


if __name__ == "__main__":
    main()
