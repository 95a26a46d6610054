// Vimble::string::tokenizer splits a text at a list of delimiter strings, in
// place: a zero is written where each token ends. Runs of ordinary delimiters
// (and, optionally, the blanks after them) end one token only; between two
// special (quote-like) delimiters nothing else splits. The serializers and the
// parameter parser use it. Narrow and wide; one thread at a time.
#pragma once

#include "standalone/container/SacVector.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"
#include "vimble/core/Types.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble::string
{
template <class T> class tokenizer
{
    static_assert(std::is_same_v<T, char> || std::is_same_v<T, WChar>, "tokenizers split narrow or wide texts");

public:
    using Char = T;

    // Tag and object type of the buffers the tokenizer copies texts into.
    static constexpr const char* BufferTag = "Vimble::string::tokenizer";
    static constexpr const char* BufferType = "T";
    static constexpr const char* File = "framework/vimble/private/src/string/Tokenizer.cpp";

    // Copies zar; zarDelimiters is a null-terminated array of delimiter texts,
    // delimiters a text whose every character is a delimiter. No blank
    // skipping. A null allocator means the framework's default allocator.
    tokenizer(const T* zar, const T* const* zarDelimiters, MemInterface* allocator = nullptr);
    tokenizer(const T* zar, const T* delimiters, MemInterface* allocator = nullptr);
    // Copies the first length characters of zar (fewer when it ends before).
    tokenizer(const T* zar, S32 length, const T* const* zarDelimiters, bool skipBlanks,
              MemInterface* allocator = nullptr);
    // Copies zar when autoDelete is set, else splits the caller's text, which
    // must stay alive and writable while tokens are taken.
    tokenizer(T* zar, const T* delimiters, bool autoDelete, bool skipBlanks, MemInterface* allocator = nullptr);
    tokenizer(T* zar, const T* const* zarDelimiters, bool autoDelete, bool skipBlanks,
              MemInterface* allocator = nullptr);
    ~tokenizer();

    tokenizer(const tokenizer&) = delete;
    tokenizer& operator=(const tokenizer&) = delete;

    // Starts over on new text: the first length characters of zar (all of it
    // when length is negative), copied or split in place as m_AutoDelete says.
    // A copy replaces the tokenizer's previous buffer, so tokens taken before
    // are no longer valid (zar itself may be one of them).
    void Reset(T* zar, S32 length = -1);
    // The same, always copying; meant for tokenizers that copy. On one that
    // splits in place it is reported, and the tokenizer copies from then on.
    void Set(const T* zar, S32 length = -1);

    // Replaces the delimiters. Without special, every delimiter goes and the
    // new ones are ordinary; with it, only the special ones are replaced.
    void SetDelimiters(const T* const* newZarDelimiters, bool special);
    void SetDelimiters(const T* newDelimiters, bool special);

    // The next token, or null once the text is exhausted (or when there is no
    // delimiter at all). Tokens point into the buffer and stay valid until the
    // text is replaced or the tokenizer goes.
    T* NextToken();
    // Takes tokens until one equals name (exactly or ignoring letter case) and
    // returns it; the tokens after it remain. Null when the text runs out.
    T* FindToken(const T* name, bool exact);

    bool GetAutoDelete() const { return m_AutoDelete; }
    bool GetSkipBlanks() const { return m_SkipBlanks; }
    bool IsInQuote() const { return m_InQuote; }

private:
    // Removes every delimiter, or with special only the special ones, which
    // the delimiters added next replace.
    void DropDelimiters(bool special);
    void AddDelimiters(const T* const* zarDelimiters);
    void AddDelimiters(const T* delimiters);
    void AddDelimiter(const T* delimiter, U32 length);
    // The first delimiter, from index first on, that starts at text; -1 when none.
    S32 MatchAt(const T* text, S32 first) const;
    bool IsSpecial(S32 index) const { return m_FirstSpecial >= 0 && index >= m_FirstSpecial; }
    T* SkipBlanks(T* text) const;
    // Makes text (of the given length, or all of it when negative) the buffer:
    // a copy when copy is set, else text itself.
    void Assign(T* text, S32 length, bool copy);
    void FreeBuffer();

    MemInterface* m_pAllocator;
    SacVector<VimbleBasicString<T>, VimbleDefaultContainerInterface> m_Delimiters;
    // Delimiters from this index on are special; -1 when there is none.
    S32 m_FirstSpecial = -1;
    T* m_pBuffer = nullptr;
    T* m_pPosition = nullptr;
    // Also tells whether m_pBuffer is the tokenizer's own.
    bool m_AutoDelete;
    bool m_SkipBlanks;
    bool m_InQuote = false;
};

extern template class tokenizer<char>;
extern template class tokenizer<WChar>;
} // namespace Vimble::string
