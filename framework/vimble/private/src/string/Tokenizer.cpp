#include "vimble/string/Tokenizer.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/Zar.h"

namespace Vimble::string
{
namespace
{
MemInterface* AllocatorOrDefault(MemInterface* allocator)
{
    return allocator ? allocator : MemDefaultAllocator::GetInstance();
}
} // namespace

template <class T>
tokenizer<T>::tokenizer(const T* zar, const T* const* zarDelimiters, MemInterface* allocator)
    : m_pAllocator(AllocatorOrDefault(allocator))
    , m_AutoDelete(true)
    , m_SkipBlanks(false)
{
    AddDelimiters(zarDelimiters);
    Set(zar);
}

template <class T>
tokenizer<T>::tokenizer(const T* zar, const T* delimiters, MemInterface* allocator)
    : m_pAllocator(AllocatorOrDefault(allocator))
    , m_AutoDelete(true)
    , m_SkipBlanks(false)
{
    AddDelimiters(delimiters);
    Set(zar);
}

template <class T>
tokenizer<T>::tokenizer(const T* zar, S32 length, const T* const* zarDelimiters, bool skipBlanks,
                        MemInterface* allocator)
    : m_pAllocator(AllocatorOrDefault(allocator))
    , m_AutoDelete(true)
    , m_SkipBlanks(skipBlanks)
{
    AddDelimiters(zarDelimiters);
    Set(zar, length);
}

template <class T>
tokenizer<T>::tokenizer(T* zar, const T* delimiters, bool autoDelete, bool skipBlanks, MemInterface* allocator)
    : m_pAllocator(AllocatorOrDefault(allocator))
    , m_AutoDelete(autoDelete)
    , m_SkipBlanks(skipBlanks)
{
    AddDelimiters(delimiters);
    Reset(zar);
}

template <class T>
tokenizer<T>::tokenizer(T* zar, const T* const* zarDelimiters, bool autoDelete, bool skipBlanks,
                        MemInterface* allocator)
    : m_pAllocator(AllocatorOrDefault(allocator))
    , m_AutoDelete(autoDelete)
    , m_SkipBlanks(skipBlanks)
{
    AddDelimiters(zarDelimiters);
    Reset(zar);
}

template <class T> tokenizer<T>::~tokenizer()
{
    FreeBuffer();
}

template <class T> void tokenizer<T>::Reset(T* zar, S32 length)
{
    VIMBLE_ASSERT(zar);
    Assign(zar, length, m_AutoDelete);
}

template <class T> void tokenizer<T>::Set(const T* zar, S32 length)
{
    if (!VIMBLE_VERIFY(m_AutoDelete))
    {
        // The caller's text is not ours to free: forget it and own the copy.
        m_pBuffer = nullptr;
        m_pPosition = nullptr;
        m_AutoDelete = true;
    }
    VIMBLE_ASSERT(zar);
    // Only read: a copy is made.
    Assign(const_cast<T*>(zar), length, true);
}

template <class T> void tokenizer<T>::SetDelimiters(const T* const* newZarDelimiters, bool special)
{
    if (!VIMBLE_VERIFY(newZarDelimiters))
        return;
    DropDelimiters(special);
    AddDelimiters(newZarDelimiters);
}

template <class T> void tokenizer<T>::SetDelimiters(const T* newDelimiters, bool special)
{
    if (!VIMBLE_VERIFY(newDelimiters))
        return;
    DropDelimiters(special);
    AddDelimiters(newDelimiters);
}

template <class T> T* tokenizer<T>::NextToken()
{
    T* const token = m_pPosition;
    if (!token || *token == T(0) || m_Delimiters.IsEmpty())
        return nullptr;

    // In a quote only the special delimiters end the token.
    const S32 first = (m_InQuote && m_FirstSpecial >= 0) ? m_FirstSpecial : 0;
    T* p = m_SkipBlanks ? SkipBlanks(token) : token;
    S32 opening = -1;
    while (*p != T(0) && (opening = MatchAt(p, first)) < 0)
        ++p;
    if (opening >= 0)
    {
        const bool openingIsSpecial = IsSpecial(opening);
        if (openingIsSpecial)
            m_InQuote = !m_InQuote;
        // End the token, then swallow the run of ordinary delimiters that
        // follows; a special one in the run opens a quote and ends the run.
        for (S32 matched = opening;;)
        {
            *p = T(0);
            p += m_Delimiters[static_cast<U32>(matched)].Length();
            if (m_SkipBlanks)
                p = SkipBlanks(p);
            if (*p == T(0) || openingIsSpecial)
                break;
            if (IsSpecial(matched))
            {
                m_InQuote = true;
                break;
            }
            matched = MatchAt(p, first);
            if (matched < 0)
                break;
        }
    }
    m_pPosition = p;
    return token;
}

template <class T> T* tokenizer<T>::FindToken(const T* name, bool exact)
{
    if (!VIMBLE_VERIFY(name))
        return nullptr;
    while (T* const token = NextToken())
    {
        const S32 order =
            exact ? Zar::StringCompare(token, name) : Zar::StringCompare(token, name, Zar::CaseInsensitivePolicy{});
        if (order == 0)
            return token;
    }
    return nullptr;
}

template <class T> void tokenizer<T>::DropDelimiters(bool special)
{
    if (!special)
    {
        m_Delimiters.Clear();
        m_FirstSpecial = -1;
        return;
    }
    if (m_FirstSpecial >= 0)
        m_Delimiters.Resize(static_cast<U32>(m_FirstSpecial));
    m_FirstSpecial = static_cast<S32>(m_Delimiters.Size());
}

template <class T> void tokenizer<T>::AddDelimiters(const T* const* zarDelimiters)
{
    if (!VIMBLE_VERIFY(zarDelimiters))
        return;
    for (; *zarDelimiters; ++zarDelimiters)
        AddDelimiter(*zarDelimiters, Zar::StringLength(*zarDelimiters));
}

template <class T> void tokenizer<T>::AddDelimiters(const T* delimiters)
{
    if (!VIMBLE_VERIFY(delimiters))
        return;
    for (; *delimiters != T(0); ++delimiters)
        AddDelimiter(delimiters, 1);
}

template <class T> void tokenizer<T>::AddDelimiter(const T* delimiter, U32 length)
{
    // An empty delimiter would match everywhere without moving on.
    if (!VIMBLE_VERIFY_MSG(length != 0, "An empty delimiter is ignored"))
        return;
    m_Delimiters.PushBack(VimbleBasicString<T>(delimiter, length));
}

template <class T> S32 tokenizer<T>::MatchAt(const T* text, S32 first) const
{
    // The comparison stops at the text's end, so a delimiter longer than the
    // rest of the text never matches.
    for (U32 index = static_cast<U32>(first); index < m_Delimiters.Size(); ++index)
    {
        const VimbleBasicString<T>& delimiter = m_Delimiters[index];
        if (Zar::StringCompareN(text, delimiter.CZar(), delimiter.Length()) == 0)
            return static_cast<S32>(index);
    }
    return -1;
}

template <class T> T* tokenizer<T>::SkipBlanks(T* text) const
{
    while (*text == T(' ') || *text == T('\t'))
        ++text;
    return text;
}

template <class T> void tokenizer<T>::Assign(T* text, S32 length, bool copy)
{
    m_InQuote = false;
    if (!text)
    {
        FreeBuffer();
        return;
    }
    if (!copy)
    {
        FreeBuffer();
        if (length >= 0 && static_cast<U32>(length) < Zar::StringLength(text))
            text[length] = T(0);
        m_pBuffer = text;
        m_pPosition = text;
        return;
    }

    const U32 count = length < 0 ? Zar::StringLength(text) : static_cast<U32>(length);
    T* const buffer =
        MemAllocTyped<T>(VIMBLE_MEMOP_ALLOC, count + 1, m_pAllocator, this, BufferTag, BufferType, __LINE__, File);
    VIMBLE_ASSERT_MSG(buffer, "Allocation failed");
    // The bounded copy stops at the text's terminator when it comes first.
    if (buffer)
        Zar::StringCopy(buffer, text, count, count + 1);
    // Freed only now: the text may be a token of the previous buffer.
    FreeBuffer();
    m_pBuffer = buffer;
    m_pPosition = buffer;
}

template <class T> void tokenizer<T>::FreeBuffer()
{
    if (m_AutoDelete && m_pBuffer)
        MemFreeWithAllocator(VIMBLE_MEMOP_FREE, m_pBuffer, m_pAllocator, __LINE__, File);
    m_pBuffer = nullptr;
    m_pPosition = nullptr;
}

template class tokenizer<char>;
template class tokenizer<WChar>;
} // namespace Vimble::string
