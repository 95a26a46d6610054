// The allocation tag that containers and strings keep and pass with every
// allocation they make. Holds one text pointer, not owned: tags are literals
// that outlive the blocks they name. A plain value, no lock.
#pragma once

namespace Vimble
{
class MemTag
{
public:
    MemTag() = default;
    explicit MemTag(const char* text) : m_pText(text) {}

    void Set(const char* text) { m_pText = text; }
    const char* Get() const { return m_pText; }

    // The held text, or defaultText when none is held.
    const char* GetOr(const char* defaultText) const { return m_pText ? m_pText : defaultText; }

private:
    const char* m_pText = nullptr;
};
} // namespace Vimble
