// Reader of the keyword lists of the card data ("Magic|Shooter", "Combat|Melee"):
// words separated by "|", blanks kept. Runs of separators count as one, the
// list ends at the end of the text or at its first empty word (so a text that
// begins with "|" has no word). Words are read in place, never copied; a word
// longer than MaxWordLength characters is an unknown word. Any thread.
#pragma once

#include "rulekeep/typesdef/KeywordRow.h"
#include "vimble/core/Types.h"

#include <cstddef>

class KeywordList
{
public:
    static constexpr Vimble::U32 MaxWordLength = 31;

    // A null text is a list without words.
    explicit KeywordList(const char* text);

    // Moves to the next word; false once the list has ended.
    bool Next();

    // The current word: GetWordLength characters at GetWord, not terminated
    // there. Messages print it with "%.*s".
    const char* GetWord() const { return m_pWord; }
    int GetWordLength() const { return static_cast<int>(m_uWordLength); }
    bool IsWordTooLong() const { return m_uWordLength > MaxWordLength; }

    // The row of the current word, or null (always for a word that is too long).
    template <class Value, std::size_t N>
    const KeywordRow<Value>* FindRow(const KeywordRow<Value> (&table)[N], KeywordCase match = KeywordCase::Ignore) const
    {
        return IsWordTooLong() ? nullptr : FindKeywordRow(table, m_pWord, m_uWordLength, match);
    }

    bool WordIs(const char* keyword, KeywordCase match = KeywordCase::Ignore) const
    {
        return !IsWordTooLong() && KeywordEquals(keyword, m_pWord, m_uWordLength, match);
    }

private:
    const char* m_pCursor;
    const char* m_pWord;
    Vimble::U32 m_uWordLength;
};
