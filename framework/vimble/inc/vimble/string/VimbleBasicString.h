// VimbleBasicString, the framework string, narrow (char) and wide (WChar): a
// handle on one shared block of reference count, size, capacity and the
// characters. Copies share the block; every write first makes it unique (copy
// on write). Blocks come from the container interface (the memory system by
// default) tagged "Vimble::VimbleBasicString". A handle belongs to one thread;
// only the reference count is shared, and it changes atomically.
//
// Index
//   [Block]       the shared block and its allocation
//   [Handle]      construction, assignment, release
//   [Access]      length, characters, reserve
//   [Assign]      assignment and appending
//   [Edit]        insert, resize, erase, copy within, replace, case, trim
//   [Cut]         substrings and searches
//   [Format]      printf-style formatting
//   [Compare]     comparison, equality and ordering
#pragma once

#include "standalone/container/ContainerAllocatorTag.h"
#include "standalone/container/ContainerElement.h"
#include "standalone/container/Less.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>

namespace Vimble
{
template <class T, class Marker = TagMarker<1>, class Interface = VimbleDefaultContainerInterface>
class VimbleBasicString
{
    static_assert(std::is_same_v<T, char> || std::is_same_v<T, WChar>, "framework strings are narrow or wide");

public:
    using Char = T;

    // "Up to the end" as a count, "not found" as a position.
    static constexpr U32 NPos = 0xFFFFFFFFu;
    static constexpr const char* DefaultTag = "Vimble::VimbleBasicString";
    // File and lines that reports of broken block invariants show.
    static constexpr const char* File = "framework/vimble/inc/vimble/string/VimbleBasicString.h";

    // ---------------------------------------------------------------------------
    // [Handle]
    // ---------------------------------------------------------------------------

    VimbleBasicString()
        : m_Tag(DefaultTag)
    {
    }
    // A copy of length characters of text (a null text gives an empty string).
    VimbleBasicString(const T* text, U32 length) { Assign(text, length); }
    // A copy of a zero-terminated text.
    explicit VimbleBasicString(const T* text)
        : m_Tag(DefaultTag)
    {
        *this = text;
    }
    explicit VimbleBasicString(T character)
        : m_Tag(DefaultTag)
    {
        m_string = NewBlock(1, 0);
        if (m_string)
            Characters()[0] = character;
    }
    // Shares the other's block and allocator.
    VimbleBasicString(const VimbleBasicString& other)
        : m_Interface(other.m_Interface)
        , m_string(other.m_string)
        , m_Tag(DefaultTag)
    {
        if (m_string)
            Count(m_string).fetch_add(1, std::memory_order_relaxed);
    }
    ~VimbleBasicString() { Release(); }

    // Takes a reference on the other block before it lets the own one go.
    VimbleBasicString& operator=(const VimbleBasicString& other)
    {
        if (this == &other || m_string == other.m_string)
            return *this;
        if (other.m_string)
            Count(other.m_string).fetch_add(1, std::memory_order_relaxed);
        Release();
        m_string = other.m_string;
        return *this;
    }
    // A null text empties the string.
    VimbleBasicString& operator=(const T* text)
    {
        if (!text)
            Release();
        else
            Assign(text, Zar::StringLength(text));
        return *this;
    }

    // Drops this handle's reference; the last one frees the block.
    void Release();

    Interface& GetInterface() { return m_Interface; }
    const char* GetTag() const { return m_Tag.Get(); }

    // ---------------------------------------------------------------------------
    // [Access]
    // ---------------------------------------------------------------------------

    U32 Length() const { return m_string ? m_string->size : 0; }
    U32 Size() const { return Length(); }
    // Also true when the first character is zero.
    bool IsEmpty() const { return !m_string || m_string->size == 0 || Characters()[0] == 0; }

    // The characters, never null: a string without a block gets an empty one.
    const T* CZar()
    {
        if (!m_string)
            Reserve(1);
        return m_string ? Characters() : EmptyText();
    }
    // The same without giving the string a block.
    const T* CZar() const { return m_string ? Characters() : EmptyText(); }

    // The character at pos; a bad position is reported and answers 0.
    T operator[](U32 pos) const
    {
        Interface::Assert(m_string != nullptr, "Invalid string");
        Interface::Assert(pos < Length(), "position must be lower than size");
        return pos < Length() ? Characters()[pos] : T(0);
    }
    // The character at pos in a block made unique; a bad position is reported
    // and answers a spare character.
    T& operator[](U32 pos)
    {
        Interface::Assert(m_string != nullptr, "Invalid string");
        Interface::Assert(pos < Length(), "Index out of bound");
        if (pos >= Length() || !MakeUnique())
            return ContainerSpareElement<T>();
        return Characters()[pos];
    }

    // Room for n characters.
    void Reserve(U32 n);
    // n characters: added ones are zero.
    void SetLength(U32 n);

    // ---------------------------------------------------------------------------
    // [Assign]
    // ---------------------------------------------------------------------------

    // n characters of text; a null text empties the string.
    void Assign(const T* text, U32 n);
    // count characters of source (NPos: the whole zero-terminated text), which
    // may lie inside this string.
    void AssignCount(const T* source, U32 count);

    // Appends count characters of text, which may be part of this string, and
    // answers the new length.
    U32 Append(const T* text, U32 count);
    U32 Append(const T* text) { return text ? Append(text, Zar::StringLength(text)) : Length(); }
    // count characters of data, at most its length (NPos: the whole text).
    void AppendCount(const T* data, U32 count);

    VimbleBasicString& operator+=(const T* text)
    {
        Append(text);
        return *this;
    }
    VimbleBasicString& operator+=(const VimbleBasicString& other)
    {
        if (other.m_string)
            Append(other.Characters(), other.m_string->size);
        return *this;
    }

    VimbleBasicString operator+(const T* text) const
    {
        VimbleBasicString result(*this);
        result += text;
        return result;
    }
    VimbleBasicString operator+(const VimbleBasicString& other) const
    {
        VimbleBasicString result(*this);
        result += other;
        return result;
    }
    VimbleBasicString operator+(T character) const
    {
        VimbleBasicString result(*this);
        result.Append(&character, 1);
        return result;
    }

    // ---------------------------------------------------------------------------
    // [Edit]
    // ---------------------------------------------------------------------------

    // count characters of text (NPos: all of it) before pos. The text must
    // not lie inside this string.
    void Insert(U32 pos, const T* text, U32 count);
    // n characters in a block of exactly that size; added ones are fill.
    void Resize(U32 n, T fill);
    // Removes count characters from pos (NPos or past the end: all of them).
    void Erase(U32 pos, U32 count);
    // Moves count characters from source to destination inside the current
    // block (clipped at the end) without making it unique; answers the count.
    U32 CopyWithin(U32 destination, U32 source, U32 count);
    // Replaces each from character at or after startPosition; answers how many.
    U32 Replace(T from, T to, U32 startPosition);
    void MakeLower();
    // Removes leading blanks and tabs; answers how many.
    U32 TrimLeft();

    // ---------------------------------------------------------------------------
    // [Cut]
    // ---------------------------------------------------------------------------

    // The characters [start, end) as a new string.
    VimbleBasicString SubString(U32 start, U32 end) const;
    VimbleBasicString Left(U32 count) const;

    // First position at or after start where substring lies wholly inside the
    // string (an empty substring is found at start), or NPos.
    U32 Find(const T* substring, U32 start) const;
    // First position at or after start holding character, or NPos.
    U32 Find(T character, U32 start) const;
    // Last position at or after pos holding character, or NPos.
    U32 ReverseFind(T character, U32 pos) const;

    // ---------------------------------------------------------------------------
    // [Format]
    // ---------------------------------------------------------------------------

    // printf-style formatting (the framework formatter) into the string;
    // answers the length written. An empty result leaves the string as it was.
    // The format and arguments may point into this string.
    U32 Format(const T* format, ...);

    // ---------------------------------------------------------------------------
    // [Compare]
    // ---------------------------------------------------------------------------

    // The difference of the first differing characters (narrow ones signed,
    // wide ones unsigned), else 1 or -1 for the longer range, else 0.
    static S32 Compare(const T* lhs, U32 lhsLength, const T* rhs, U32 rhsLength);

    // Strings without a block or of length 0 are equal.
    bool operator==(const VimbleBasicString& other) const
    {
        const bool empty = !m_string || m_string->size == 0;
        const bool otherEmpty = !other.m_string || other.m_string->size == 0;
        if (empty || otherEmpty)
            return empty && otherEmpty;
        return Compare(Characters(), m_string->size, other.Characters(), other.m_string->size) == 0;
    }
    // True for a string of exactly that one character.
    bool operator==(T character) const { return m_string && m_string->size == 1 && Characters()[0] == character; }
    // A string without a block orders before any string with one.
    bool operator<(const VimbleBasicString& other) const
    {
        if (m_string && other.m_string)
            return Compare(Characters(), m_string->size, other.Characters(), other.m_string->size) < 0;
        return !m_string && other.m_string;
    }

private:
    // ---------------------------------------------------------------------------
    // [Block]
    // ---------------------------------------------------------------------------

    // The block header; capacity characters and 4 more bytes follow it.
    struct Block
    {
        S32 refCount;
        U32 size;
        U32 capacity;
    };
    static constexpr U32 BlockTailBytes = 4;

    static std::atomic_ref<S32> Count(Block* block) { return std::atomic_ref<S32>(block->refCount); }
    static T* CharactersOf(Block* block) { return reinterpret_cast<T*>(block + 1); }
    T* Characters() const { return CharactersOf(m_string); }
    static const T* EmptyText()
    {
        static const T empty[1] = {0};
        return empty;
    }

    // A block of size count and capacity count + extra + 1, terminated at
    // count, or null (reported) when it cannot be had.
    Block* NewBlock(U32 count, U32 extra);
    void FreeBlock(Block* block) { m_Interface.Free(reinterpret_cast<U8*>(block)); }
    // Drops a reference on block; the last one frees it.
    void Unreference(Block* block);
    // Replaces the block by one of size + extra characters, copying them when
    // keep is set; nothing when extra is 0 and the block is not shared.
    bool Grow(U32 extra, bool keep);
    bool MakeUnique() { return Grow(0, true); }
    // True when text points into the characters in use.
    bool IsInside(const T* text) const
    {
        return m_string && text >= Characters() && text < Characters() + m_string->size;
    }
    static void Check(bool condition, const char* text, U32 line)
    {
        if (!condition)
            ReportAssert(text, "", File, line, 0);
    }
    void Terminate() { Characters()[m_string->size] = 0; }

    [[no_unique_address]] Interface m_Interface;
    Block* m_string = nullptr;
    [[no_unique_address]] ContainerTagHolder<Marker> m_Tag;
};

template <class T, class Marker, class Interface>
VimbleBasicString<T, Marker, Interface> operator+(T character, const VimbleBasicString<T, Marker, Interface>& string)
{
    VimbleBasicString<T, Marker, Interface> result(character);
    result += string;
    return result;
}

template <class T, class Marker, class Interface> struct Less<VimbleBasicString<T, Marker, Interface>>
{
    bool operator()(const VimbleBasicString<T, Marker, Interface>& lhs,
                    const VimbleBasicString<T, Marker, Interface>& rhs) const
    {
        return lhs < rhs;
    }
};

// ---------------------------------------------------------------------------
// [Block]
// ---------------------------------------------------------------------------

template <class T, class Marker, class Interface>
typename VimbleBasicString<T, Marker, Interface>::Block* VimbleBasicString<T, Marker, Interface>::NewBlock(U32 count,
                                                                                                           U32 extra)
{
    const U64 capacity = U64{count} + extra + 1;
    const U64 bytes = sizeof(Block) + capacity * sizeof(T) + BlockTailBytes;
    Block* const block = bytes > 0xFFFFFFFFu ? nullptr
                                             : reinterpret_cast<Block*>(m_Interface.template Allocate<U8>(
                                                   static_cast<U32>(bytes), this, m_Tag.GetOr(DefaultTag)));
    Interface::Assert(block != nullptr, "Allocation failed");
    if (!block)
        return nullptr;
    block->refCount = 1;
    block->size = count;
    block->capacity = static_cast<U32>(capacity);
    CharactersOf(block)[count] = 0;
    return block;
}

template <class T, class Marker, class Interface>
void VimbleBasicString<T, Marker, Interface>::Unreference(Block* block)
{
    const S32 result = Count(block).fetch_sub(1, std::memory_order_acq_rel) - 1;
    Check(result >= 0, "result >= 0", 2666);
    if (result == 0)
        FreeBlock(block);
}

template <class T, class Marker, class Interface> void VimbleBasicString<T, Marker, Interface>::Release()
{
    if (!m_string)
        return;
    Block* const block = m_string;
    m_string = nullptr;
    Unreference(block);
}

template <class T, class Marker, class Interface>
bool VimbleBasicString<T, Marker, Interface>::Grow(U32 extra, bool keep)
{
    Check(m_string != nullptr, "m_string", 2637);
    if (!m_string)
        return false;
    if (extra == 0 && Count(m_string).load(std::memory_order_acquire) <= 1)
        return true;
    Block* const old = m_string;
    Block* const block = NewBlock(old->size, extra);
    if (!block)
        return false;
    Check(block->capacity >= old->size, "m_string->capacity >= old->size", 2648);
    if (keep)
        std::memcpy(CharactersOf(block), CharactersOf(old), old->size * sizeof(T));
    m_string = block;
    Unreference(old);
    return true;
}

// ---------------------------------------------------------------------------
// [Access]
// ---------------------------------------------------------------------------

template <class T, class Marker, class Interface> void VimbleBasicString<T, Marker, Interface>::Reserve(U32 n)
{
    if (m_string)
    {
        if (m_string->capacity < n)
            Grow(n - m_string->size, true);
        return;
    }
    if (n == 0)
        return;
    m_string = NewBlock(n, 0);
    if (!m_string)
        return;
    std::memset(Characters(), 0, n * sizeof(T));
    m_string->size = 0;
}

template <class T, class Marker, class Interface> void VimbleBasicString<T, Marker, Interface>::SetLength(U32 n)
{
    U32 oldSize = 0;
    if (m_string)
    {
        oldSize = m_string->size;
        if (!(n > oldSize ? Grow(n - oldSize, true) : MakeUnique()))
            return;
    }
    else
    {
        if (n == 0)
            return;
        m_string = NewBlock(n, 0);
        if (!m_string)
            return;
    }
    if (n > oldSize)
        std::memset(Characters() + oldSize, 0, (n - oldSize) * sizeof(T));
    m_string->size = n;
    Terminate();
}

// ---------------------------------------------------------------------------
// [Assign]
// ---------------------------------------------------------------------------

template <class T, class Marker, class Interface>
void VimbleBasicString<T, Marker, Interface>::Assign(const T* text, U32 n)
{
    if (!text)
    {
        Release();
        return;
    }
    // A text inside a shared block stays alive in the other handles; inside a
    // unique block it is at most Length() long, so no new block is needed.
    SetLength(n);
    if (!m_string || m_string->size != n)
        return;
    Check(m_string->capacity >= n, "m_string->capacity >= len", 2304);
    std::memmove(Characters(), text, n * sizeof(T));
}

template <class T, class Marker, class Interface>
void VimbleBasicString<T, Marker, Interface>::AssignCount(const T* source, U32 count)
{
    Interface::Assert(source != nullptr, "Invalid string");
    Interface::Assert(count != 0, "Count must be > 0");
    if (!source || count == 0)
        return;
    if (count == NPos)
        count = Zar::StringLength(source);
    if (count == 0)
    {
        SetLength(0);
        return;
    }
    if (!m_string)
    {
        m_string = NewBlock(count, 0);
        if (!m_string)
            return;
    }
    else
    {
        const bool inside = IsInside(source);
        const U32 offset = inside ? static_cast<U32>(source - Characters()) : 0;
        const U32 extra = count > m_string->size ? count - m_string->size : 0;
        if (!Grow(extra, true))
            return;
        if (inside)
            source = Characters() + offset;
    }
    Check(m_string->capacity >= count, "m_string->capacity >= count", 1768);
    std::memmove(Characters(), source, count * sizeof(T));
    m_string->size = count;
    Terminate();
}

template <class T, class Marker, class Interface>
U32 VimbleBasicString<T, Marker, Interface>::Append(const T* text, U32 count)
{
    if (count == 0 || !text)
        return 0;
    if (!m_string)
    {
        Reserve(count);
        if (!m_string)
            return 0;
    }
    else
    {
        const bool inside = IsInside(text);
        const U32 offset = inside ? static_cast<U32>(text - Characters()) : 0;
        if (U64{m_string->size} + count > 0xFFFFFFFEu)
        {
            Interface::Assert(false, "Allocation failed");
            return m_string->size;
        }
        if (!Grow(count, true))
            return m_string->size;
        if (inside)
            text = Characters() + offset;
    }
    Check(m_string->capacity - m_string->size >= count, "(m_string->capacity - m_string->size) >= count", 2938);
    std::memcpy(Characters() + m_string->size, text, count * sizeof(T));
    m_string->size += count;
    Terminate();
    return m_string->size;
}

template <class T, class Marker, class Interface>
void VimbleBasicString<T, Marker, Interface>::AppendCount(const T* data, U32 count)
{
    if (!data)
        return;
    const U32 length = Zar::StringLength(data);
    const bool valid = count == NPos || count <= length;
    Interface::Assert(valid, "Input parameter \"count\" must be between 0 and the size of string");
    if (valid)
        Append(data, count == NPos ? length : count);
}

// ---------------------------------------------------------------------------
// [Edit]
// ---------------------------------------------------------------------------

template <class T, class Marker, class Interface>
void VimbleBasicString<T, Marker, Interface>::Insert(U32 pos, const T* text, U32 count)
{
    if (count == 0)
        return;
    Interface::Assert(text != nullptr, "Invalid input string");
    if (!text)
        return;
    const U32 length = Zar::StringLength(text);
    const bool countValid = count == NPos || count <= length;
    Interface::Assert(countValid, "Input parameter \"count\" must be between 0 and the size of string");
    Interface::Assert(pos <= Length(), "Input parameter \"pos\" must be less or equal than the size of the string");
    if (!countValid || pos > Length())
        return;
    if (count == NPos)
        count = length;
    if (count == 0)
        return;
    const U32 oldSize = Length();
    if (m_string)
    {
        const bool inside = text >= Characters() && text <= Characters() + oldSize;
        Interface::Assert(!inside, "Input string must not be inside the current string");
        if (inside)
            return;
        if (U64{oldSize} + count > 0xFFFFFFFEu)
        {
            Interface::Assert(false, "Allocation failed");
            return;
        }
        if (!Grow(m_string->capacity < oldSize + count ? count : 0, true))
            return;
        m_string->size = oldSize + count;
        Terminate();
    }
    else
    {
        m_string = NewBlock(count, 0);
        if (!m_string)
            return;
    }
    if (pos < oldSize)
    {
        Check(m_string->capacity - (pos + count) >= oldSize - pos,
              "(m_string->capacity - (pos + count)) >= (myLen - pos)", 1810);
        std::memmove(Characters() + pos + count, Characters() + pos, (oldSize - pos) * sizeof(T));
    }
    Check(m_string->capacity - pos >= count, "(m_string->capacity - pos) >= count", 1814);
    std::memcpy(Characters() + pos, text, count * sizeof(T));
}

template <class T, class Marker, class Interface> void VimbleBasicString<T, Marker, Interface>::Resize(U32 n, T fill)
{
    if (!m_string)
    {
        if (n == 0)
            return;
        m_string = NewBlock(n, 0);
        if (m_string)
            std::fill(Characters(), Characters() + n, fill);
        return;
    }
    if (n == 0)
    {
        Release();
        return;
    }
    const U32 oldSize = m_string->size;
    if (n == oldSize && n == m_string->capacity)
        return;
    Block* const block = NewBlock(n, 0);
    if (!block)
        return;
    const U32 kept = oldSize < n ? oldSize : n;
    if (n > oldSize)
        Check(block->capacity >= oldSize, "m_string->capacity >= oldSize", 2223);
    else
        Check(block->capacity >= n, "m_string->capacity >= newSize", 2218);
    std::memcpy(CharactersOf(block), Characters(), kept * sizeof(T));
    std::fill(CharactersOf(block) + kept, CharactersOf(block) + n, fill);
    Block* const old = m_string;
    m_string = block;
    Unreference(old);
}

template <class T, class Marker, class Interface>
void VimbleBasicString<T, Marker, Interface>::Erase(U32 pos, U32 count)
{
    Check(pos <= Length(), "pos <= m_string->size", 3129);
    if (pos > Length() || !m_string || m_string->size == 0 || count == 0)
        return;
    if (!MakeUnique())
        return;
    const U32 size = m_string->size;
    if (count == NPos || count > size - pos)
        count = size - pos;
    std::memmove(Characters() + pos, Characters() + pos + count, (size - pos - count) * sizeof(T));
    m_string->size = size - count;
    Terminate();
}

template <class T, class Marker, class Interface>
U32 VimbleBasicString<T, Marker, Interface>::CopyWithin(U32 destination, U32 source, U32 count)
{
    const U32 size = Length();
    Interface::Assert(destination <= size,
                      "Input parameter \"destination\" must be less or equal than the size of the string");
    Interface::Assert(source <= size,
                      "Input parameter \"destination\" must be less or equal than the size of the string");
    if (destination > size || source > size || destination == source || !m_string)
        return 0;
    const U32 last = destination > source ? destination : source;
    if (count > size - last)
        count = size - last;
    std::memmove(Characters() + destination, Characters() + source, count * sizeof(T));
    return count;
}

template <class T, class Marker, class Interface>
U32 VimbleBasicString<T, Marker, Interface>::Replace(T from, T to, U32 startPosition)
{
    if (!m_string || m_string->size == 0 || from == to)
        return 0;
    Interface::Assert(startPosition < m_string->size, "startPosition must be lower than size");
    if (startPosition >= m_string->size)
        return 0;
    U32 replaced = 0;
    for (U32 pos = startPosition; pos < m_string->size; ++pos)
    {
        if (Characters()[pos] != from)
            continue;
        if (replaced == 0 && !MakeUnique())
            return 0;
        Characters()[pos] = to;
        ++replaced;
    }
    return replaced;
}

template <class T, class Marker, class Interface> void VimbleBasicString<T, Marker, Interface>::MakeLower()
{
    if (!m_string || !MakeUnique())
        return;
    for (U32 pos = 0; pos < m_string->size; ++pos)
        Characters()[pos] = Zar::ToLower(Characters()[pos]);
}

template <class T, class Marker, class Interface> U32 VimbleBasicString<T, Marker, Interface>::TrimLeft()
{
    if (!m_string)
        return 0;
    U32 cpt = 0;
    while (cpt < m_string->size && (Characters()[cpt] == T(' ') || Characters()[cpt] == T('\t')))
        ++cpt;
    if (cpt == 0 || !MakeUnique())
        return 0;
    Check(m_string->capacity >= m_string->size - cpt, "m_string->capacity >= (m_string->size - cpt)", 1986);
    std::memmove(Characters(), Characters() + cpt, (m_string->size - cpt) * sizeof(T));
    m_string->size -= cpt;
    Terminate();
    return cpt;
}

// ---------------------------------------------------------------------------
// [Cut]
// ---------------------------------------------------------------------------

template <class T, class Marker, class Interface>
VimbleBasicString<T, Marker, Interface> VimbleBasicString<T, Marker, Interface>::SubString(U32 start, U32 end) const
{
    VimbleBasicString result;
    Interface::Assert(end >= start, "Input parameter \"end\" mus be lower than input parameter \"start\"");
    Interface::Assert(end <= Length(), "Input parameter \"end\" must be less or equal than the size of the string");
    if (end < start || end > Length())
        return result;
    result.SetLength(end - start);
    if (!result.m_string || result.m_string->size != end - start)
        return result;
    Check(result.m_string->capacity >= end - start, "ret.m_string->capacity >= (end - start)", 2039);
    std::memcpy(result.Characters(), Characters() + start, (end - start) * sizeof(T));
    return result;
}

template <class T, class Marker, class Interface>
VimbleBasicString<T, Marker, Interface> VimbleBasicString<T, Marker, Interface>::Left(U32 count) const
{
    Interface::Assert(count <= Length(), "Input parameter \"count\" must be less or equal than the size of the string");
    if (count > Length())
        return VimbleBasicString();
    return SubString(0, count);
}

template <class T, class Marker, class Interface>
U32 VimbleBasicString<T, Marker, Interface>::Find(const T* substring, U32 start) const
{
    VIMBLE_ASSERT(substring);
    if (!substring || start >= Length())
        return NPos;
    const U32 length = Zar::StringLength(substring);
    if (length > m_string->size - start)
        return NPos;
    for (U32 pos = start; pos <= m_string->size - length; ++pos)
    {
        if (std::memcmp(Characters() + pos, substring, length * sizeof(T)) == 0)
            return pos;
    }
    return NPos;
}

template <class T, class Marker, class Interface>
U32 VimbleBasicString<T, Marker, Interface>::Find(T character, U32 start) const
{
    Interface::Assert(start <= Length(), "Input parameter \"start\" must be less or equal than the size of the string");
    for (U32 pos = start; pos < Length(); ++pos)
    {
        if (Characters()[pos] == character)
            return pos;
    }
    return NPos;
}

template <class T, class Marker, class Interface>
U32 VimbleBasicString<T, Marker, Interface>::ReverseFind(T character, U32 pos) const
{
    Interface::Assert(pos <= Length(), "Input parameter \"pos\" must be less or equal than the size of the string");
    for (U32 index = Length(); index > pos; --index)
    {
        if (Characters()[index - 1] == character)
            return index - 1;
    }
    return NPos;
}

// ---------------------------------------------------------------------------
// [Format]
// ---------------------------------------------------------------------------

template <class T, class Marker, class Interface>
U32 VimbleBasicString<T, Marker, Interface>::Format(const T* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const U32 length = Zar::VFormatBuffer(static_cast<T*>(nullptr), 0, format, measure);
    va_end(measure);
    // The text is written into a new block while the old one, which the
    // format or an argument may point into, is still alive.
    Block* const block = length == 0 ? nullptr : NewBlock(length, 0);
    if (block)
    {
        va_list write;
        va_copy(write, args);
        Zar::VFormatBuffer(CharactersOf(block), block->capacity + 1, format, write);
        va_end(write);
        Block* const old = m_string;
        m_string = block;
        if (old)
            Unreference(old);
    }
    va_end(args);
    return block ? length : 0;
}

// ---------------------------------------------------------------------------
// [Compare]
// ---------------------------------------------------------------------------

template <class T, class Marker, class Interface>
S32 VimbleBasicString<T, Marker, Interface>::Compare(const T* lhs, U32 lhsLength, const T* rhs, U32 rhsLength)
{
    using Unit = std::conditional_t<std::is_same_v<T, char>, S8, U16>;
    const U32 common = lhsLength < rhsLength ? lhsLength : rhsLength;
    for (U32 index = 0; index < common; ++index)
    {
        const S32 difference = S32{static_cast<Unit>(lhs[index])} - S32{static_cast<Unit>(rhs[index])};
        if (difference != 0)
            return difference;
    }
    if (lhsLength == rhsLength)
        return 0;
    return lhsLength > rhsLength ? 1 : -1;
}

using VimbleStringA = VimbleBasicString<char>;
using VimbleStringW = VimbleBasicString<WChar>;
} // namespace Vimble
