#!/usr/bin/env python3
"""Expected orders for the golden tests of Vimble::Sort (AlgorithmTest.cpp).

An independent model of the framework's introspective sort: median-of-three
quicksort on ranges above 16 elements, a heap sort once the depth limit
2 * log2(n) (single precision, truncated) runs out, then the final insertion
sort. Elements are (key, index) pairs compared by key only,
so the printed index orders pin how equal keys end up. Run it to regenerate the
tables: python3 sort_golden.py
"""
import math
import struct

THRESHOLD = 16


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def depth_limit(n):
    return int(f32(f32(f32(math.log(n)) / f32(math.log(2.0))) * 2.0))


class Model:
    def __init__(self, less):
        self.less = less
        self.heap_sorts = 0

    def sort(self, a):
        if a:
            self.loop(a, 0, len(a), depth_limit(len(a)))
            self.final_insertion(a, 0, len(a))

    def loop(self, a, first, last, depth):
        less = self.less
        while last - first > THRESHOLD:
            if depth == 0:
                self.heap_sort(a, first, last)
                return
            depth -= 1
            x, y, z = a[first], a[first + (last - first) // 2], a[last - 1]
            big, small = (y, x) if less(x, y) else (x, y)
            pivot = big if less(big, z) else (z if less(small, z) else small)
            i, j = first, last
            while True:
                while less(a[i], pivot):
                    i += 1
                j -= 1
                while less(pivot, a[j]):
                    j -= 1
                if i >= j:
                    break
                a[i], a[j] = a[j], a[i]
                i += 1
            self.loop(a, i, last, depth)
            last = i

    def heap_sort(self, a, first, last):
        self.heap_sorts += 1
        less = self.less
        n = last - first

        def sift(hole, length, value):
            # the hole sinks to a leaf along the larger child ...
            top = hole
            child = 2 * hole + 2
            while child < length:
                if less(a[first + child], a[first + child - 1]):
                    child -= 1
                a[first + hole] = a[first + child]
                hole = child
                child = 2 * child + 2
            if child == length:
                a[first + hole] = a[first + child - 1]
                hole = child - 1
            # ... then the value rises while its parent is less
            parent = (hole - 1) // 2
            while hole > top and less(a[first + parent], value):
                a[first + hole] = a[first + parent]
                hole = parent
                parent = (hole - 1) // 2
            a[first + hole] = value

        for parent in range(n // 2 - 1, -1, -1):
            sift(parent, n, a[first + parent])
        for end in range(n - 1, 0, -1):
            value = a[first + end]
            a[first + end] = a[first]
            sift(0, end, value)

    def insertion(self, a, first, last):
        for i in range(first + 1, last):
            value = a[i]
            if self.less(value, a[first]):
                a[first + 1:i + 1] = a[first:i]
                a[first] = value
            else:
                self.linear_insert(a, i, value)

    def linear_insert(self, a, hole, value):
        while self.less(value, a[hole - 1]):
            a[hole] = a[hole - 1]
            hole -= 1
        a[hole] = value

    def final_insertion(self, a, first, last):
        if last - first > THRESHOLD:
            self.insertion(a, first, first + THRESHOLD)
            for i in range(first + THRESHOLD, last):
                self.linear_insert(a, i, a[i])
        else:
            self.insertion(a, first, last)


def by_key(x, y):
    return x[0] < y[0]


def lcg_keys(n, seed, modulo):
    keys, state = [], seed
    for _ in range(n):
        state = (state * 1103515245 + 12345) % 2**31
        keys.append((state >> 16) % modulo)
    return keys


def adversary_values(n, solid_count):
    """McIlroy's adversary: values that drive the model's quicksort towards its
    worst case. Only solid_count values are fixed (0, 1, ...); every other
    element keeps the value n, so many keys are equal when the heap sort runs."""
    gas = n
    val = [gas] * n
    state = {"solid": 0, "candidate": 0}

    def freeze(x):
        val[x] = state["solid"]
        state["solid"] += 1

    def less(x, y):
        if val[x] == gas and val[y] == gas and state["solid"] < solid_count:
            freeze(x if x == state["candidate"] else y)
        if val[x] == gas:
            state["candidate"] = x
        elif val[y] == gas:
            state["candidate"] = y
        return val[x] < val[y]

    Model(less).sort(list(range(n)))
    return val


def golden(keys):
    pairs = [(key, index) for index, key in enumerate(keys)]
    model = Model(by_key)
    model.sort(pairs)
    return [index for _, index in pairs], model.heap_sorts


def main():
    cases = [
        ("sixteen", lcg_keys(16, 7, 3)),
        ("seventeen", lcg_keys(17, 7, 3)),
        ("hundred", lcg_keys(100, 2024, 5)),
        ("adversary", adversary_values(60, 20)),
    ]
    for name, keys in cases:
        order, heap_sorts = golden(keys)
        print("// %s: %d elements, %d heap sort(s)" % (name, len(keys), heap_sorts))
        print("keys  {%s}" % ", ".join(map(str, keys)))
        print("order {%s}" % ", ".join(map(str, order)))


if __name__ == "__main__":
    main()
