// Generic algorithms over iterator ranges [first, last): linear search, sort
// and binary search. The sort is an introspective sort (median-of-three
// quicksort, heap sort past a depth limit, final insertion sort) whose exact
// steps fix the order of equal elements: both peers of a duel must sort alike,
// so any change to it is a protocol change. It is not stable. Runs on the
// caller's thread; allocates nothing.
#pragma once

#include "standalone/container/Less.h"
#include "vimble/core/Types.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace Vimble
{
// The first iterator whose element equals value, or last.
template <class Iterator, class Value> Iterator Find(Iterator first, Iterator last, const Value& value)
{
    for (; first != last; ++first)
    {
        if (*first == value)
            return first;
    }
    return last;
}

// The first iterator whose element satisfies predicate, or last.
template <class Iterator, class Predicate> Iterator FindIf(Iterator first, Iterator last, Predicate predicate)
{
    for (; first != last; ++first)
    {
        if (predicate(*first))
            return first;
    }
    return last;
}

// The first position of a range sorted by less whose element is not less than
// value (last when every element is less).
template <class Iterator, class Value, class LessThan>
Iterator LowerBound(Iterator first, Iterator last, const Value& value, LessThan less)
{
    auto length = last - first;
    while (length > 0)
    {
        const auto half = length / 2;
        Iterator middle = first + half;
        if (less(*middle, value))
        {
            first = middle + 1;
            length = length - half - 1;
        }
        else
        {
            length = half;
        }
    }
    return first;
}

template <class Iterator, class Value> Iterator LowerBound(Iterator first, Iterator last, const Value& value)
{
    return LowerBound(first, last, value, [](const auto& lhs, const auto& rhs) { return lhs < rhs; });
}

namespace SortInternal
{
// Ranges of at most this many elements are left to the insertion sort.
constexpr S32 Threshold = 16;

template <class Iterator> using ValueOf = std::remove_cvref_t<decltype(*std::declval<Iterator&>())>;

// 2 x log2(n) from single-precision natural logarithms, truncated (so 8192
// gives 25, not 26). glibc's logf and a correctly rounded logarithm give the
// same limit for every n below 47 million.
inline S32 DepthLimit(U64 n)
{
    const F32 log2n = std::log(static_cast<F32>(n)) / std::log(2.0f);
    return static_cast<S32>(log2n * 2.0f);
}

// The median by less of the elements at first, middle and last.
template <class Value, class LessThan>
const Value& Median(const Value& first, const Value& middle, const Value& last, LessThan& less)
{
    const Value* larger = &first;
    const Value* smaller = &middle;
    if (less(first, middle))
        std::swap(larger, smaller);
    if (less(*larger, last))
        return *larger;
    if (less(*smaller, last))
        return last;
    return *smaller;
}

// Hoare partition around pivot; answers the cut. The scans stop at the range
// ends, which a strict weak order never reaches: they only keep a comparator
// that is no such order inside the range.
template <class Iterator, class Value, class LessThan>
Iterator Partition(Iterator first, Iterator last, const Value& pivot, LessThan& less)
{
    const Iterator begin = first;
    const Iterator end = last;
    for (;;)
    {
        while (first != end && less(*first, pivot))
            ++first;
        --last;
        while (last != begin && less(pivot, *last))
            --last;
        if (!(last - first > 0))
            return first;
        using std::swap;
        swap(*first, *last);
        ++first;
    }
}

// Moves value up from hole towards top while its parent is less than it.
template <class Iterator, class Distance, class Value, class LessThan>
void PushHeap(Iterator first, Distance hole, Distance top, Value value, LessThan& less)
{
    Distance parent = (hole - 1) / 2;
    while (hole > top && less(*(first + parent), value))
    {
        *(first + hole) = std::move(*(first + parent));
        hole = parent;
        parent = (hole - 1) / 2;
    }
    *(first + hole) = std::move(value);
}

// Sifts value into the heap of length elements from hole: the hole first
// sinks to a leaf along the larger children, then value rises from there.
template <class Iterator, class Distance, class Value, class LessThan>
void AdjustHeap(Iterator first, Distance hole, Distance length, Value value, LessThan& less)
{
    const Distance top = hole;
    Distance child = 2 * hole + 2;
    while (child < length)
    {
        if (less(*(first + child), *(first + (child - 1))))
            --child;
        *(first + hole) = std::move(*(first + child));
        hole = child;
        child = 2 * (child + 1);
    }
    if (child == length)
    {
        *(first + hole) = std::move(*(first + (child - 1)));
        hole = child - 1;
    }
    PushHeap(first, hole, top, std::move(value), less);
}

template <class Iterator, class LessThan> void HeapSort(Iterator first, Iterator last, LessThan& less)
{
    using Value = ValueOf<Iterator>;
    const auto length = last - first;
    if (length < 2)
        return;
    for (auto parent = (length - 2) / 2;; --parent)
    {
        Value value = std::move(*(first + parent));
        AdjustHeap(first, parent, length, std::move(value), less);
        if (parent == 0)
            break;
    }
    while (last - first > 1)
    {
        --last;
        Value value = std::move(*last);
        *last = std::move(*first);
        AdjustHeap(first, decltype(length){0}, last - first, std::move(value), less);
    }
}

template <class Iterator, class LessThan> void IntroLoop(Iterator first, Iterator last, S32 depth, LessThan& less)
{
    using Value = ValueOf<Iterator>;
    while (last - first > Threshold)
    {
        if (depth == 0)
        {
            HeapSort(first, last, less);
            return;
        }
        --depth;
        const auto count = last - first;
        const Value pivot = Median(*first, *(first + count / 2), *(last - 1), less);
        const Iterator cut = Partition(first, last, pivot, less);
        IntroLoop(cut, last, depth, less);
        last = cut;
    }
}

// Inserts value, taken from hole, by stepping back while it is less than its
// left neighbour. first bounds the walk only for a comparator that is not a
// strict weak order; for one that is, the smallest element stops it earlier.
template <class Iterator, class Value, class LessThan>
void LinearInsert(Iterator first, Iterator hole, Value value, LessThan& less)
{
    Iterator next = hole;
    --next;
    while (less(value, *next))
    {
        *hole = std::move(*next);
        hole = next;
        if (next == first)
            break;
        --next;
    }
    *hole = std::move(value);
}

template <class Iterator, class LessThan> void InsertionSort(Iterator first, Iterator last, LessThan& less)
{
    using Value = ValueOf<Iterator>;
    if (first == last)
        return;
    for (Iterator current = first + 1; current != last; ++current)
    {
        Value value = std::move(*current);
        if (less(value, *first))
        {
            for (Iterator hole = current; hole != first; --hole)
                *hole = std::move(*(hole - 1));
            *first = std::move(value);
        }
        else
        {
            LinearInsert(first, current, std::move(value), less);
        }
    }
}

template <class Iterator, class LessThan> void FinalInsertionSort(Iterator first, Iterator last, LessThan& less)
{
    if (last - first > Threshold)
    {
        InsertionSort(first, first + Threshold, less);
        for (Iterator current = first + Threshold; current != last; ++current)
            LinearInsert(first, current, ValueOf<Iterator>(std::move(*current)), less);
    }
    else
    {
        InsertionSort(first, last, less);
    }
}
} // namespace SortInternal

// Sorts [first, last) in ascending order of less (a function or a comparison
// object). A comparator that is not a strict weak order leaves the range in
// some order but never makes the sort leave it.
template <class Iterator, class LessThan> void Sort(Iterator first, Iterator last, LessThan less)
{
    if (first == last)
        return;
    SortInternal::IntroLoop(first, last, SortInternal::DepthLimit(static_cast<U64>(last - first)), less);
    SortInternal::FinalInsertionSort(first, last, less);
}

template <class Iterator> void Sort(Iterator first, Iterator last)
{
    Sort(first, last, Less<SortInternal::ValueOf<Iterator>>());
}
} // namespace Vimble
