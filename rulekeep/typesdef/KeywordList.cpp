#include "rulekeep/typesdef/KeywordList.h"

namespace
{
constexpr char Separator = '|';
} // namespace

KeywordList::KeywordList(const char* text)
    : m_pCursor(text)
    , m_pWord("")
    , m_uWordLength(0)
{
}

bool KeywordList::Next()
{
    if (!m_pCursor)
        return false;

    const char* const start = m_pCursor;
    const char* end = start;
    while (*end != '\0' && *end != Separator)
        ++end;
    const char* next = end;
    while (*next == Separator)
        ++next;

    if (end == start)
    {
        m_pCursor = nullptr;
        m_pWord = "";
        m_uWordLength = 0;
        return false;
    }
    m_pCursor = next;
    m_pWord = start;
    // The length is capped so that it fits the int of "%.*s"; a capped word
    // still reads as too long.
    const std::ptrdiff_t length = end - start;
    m_uWordLength = length > 0x7FFFFFFF ? 0x7FFFFFFFu : static_cast<Vimble::U32>(length);
    return true;
}
