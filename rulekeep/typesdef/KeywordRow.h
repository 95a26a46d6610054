// One row of a keyword table of the card data, {value, keyword}, and the two
// lookups over such a table: keyword to row (first match wins) and value to
// keyword. Tables are constant arrays searched from the first row to the last;
// keywords match without regard to case unless the table says otherwise.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/string/Zar.h"

#include <cstddef>

enum class KeywordCase
{
    Ignore, // case-free through the framework's lower-case table
    Match,  // byte for byte
};

template <class Value> struct KeywordRow
{
    Value m_eValue;
    const char* m_pKeyword;
};

// True when keyword equals the length characters at word (word need not be
// terminated after them).
inline bool KeywordEquals(const char* keyword, const char* word, Vimble::U32 length, KeywordCase match)
{
    const Vimble::S32 order =
        match == KeywordCase::Ignore
            ? Vimble::Zar::StringCompareN(keyword, word, length, Vimble::Zar::CaseInsensitivePolicy{})
            : Vimble::Zar::StringCompareN(keyword, word, length);
    return order == 0 && keyword[length] == '\0';
}

// The first row whose keyword equals the word, or null.
template <class Value, std::size_t N>
const KeywordRow<Value>* FindKeywordRow(const KeywordRow<Value> (&table)[N], const char* word, Vimble::U32 length,
                                        KeywordCase match = KeywordCase::Ignore)
{
    for (const KeywordRow<Value>& row : table)
    {
        if (KeywordEquals(row.m_pKeyword, word, length, match))
            return &row;
    }
    return nullptr;
}

// The keyword of the first row holding value, or null.
template <class Value, std::size_t N> const char* FindKeyword(const KeywordRow<Value> (&table)[N], Value value)
{
    for (const KeywordRow<Value>& row : table)
    {
        if (row.m_eValue == value)
            return row.m_pKeyword;
    }
    return nullptr;
}
