#include "support/RecordingSerializer.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include <algorithm>
#include <sstream>

using namespace Vimble;

namespace VimbleTest
{
namespace
{
// Narrow text of a wide one, one byte per character.
template <class C> std::string Narrow(const C* pText, U32 count)
{
    std::string text;
    for (U32 i = 0; pText && i < count && pText[i] != 0; ++i)
        text.push_back(static_cast<char>(pText[i]));
    return text;
}

template <class C> std::string Narrow(const C* pText)
{
    return Narrow(pText, 0xFFFFFFFFu);
}
} // namespace

RecordingSerializer::RecordingSerializer(Mode mode, U8 version)
    : RefSerializer(mode)
{
    SetVersion(version);
}

Bool RecordingSerializer::Open(const Char* pFileName, U32 mode)
{
    m_Calls.push_back("Open:" + Narrow(pFileName) + "/" + std::to_string(mode));
    return true;
}

void RecordingSerializer::Close()
{
    m_Calls.push_back("Close");
}

void RecordingSerializer::SerializeString(const WChar* pString)
{
    m_Calls.push_back("String3:" + (IsWriting() ? Narrow(pString) : std::string()));
}

WChar* RecordingSerializer::SerializeString(WChar* pData, U32 count)
{
    return BufferString("String4:", pData, count);
}

void RecordingSerializer::SerializeString(const Char* pString)
{
    m_Calls.push_back("String5:" + (IsWriting() ? Narrow(pString) : std::string()));
}

Char* RecordingSerializer::SerializeString(Char* pData, U32 count)
{
    return BufferString("String6:", pData, count);
}

void RecordingSerializer::SerializeBuffer(void* /*pData*/, U32 size)
{
    m_Calls.push_back("Buffer:" + std::to_string(size));
}

void RecordingSerializer::SetLabel(const WChar* pLabel)
{
    m_Calls.push_back("LabelW:" + Narrow(pLabel));
}

void RecordingSerializer::SetLabel(const Char* pLabel)
{
    m_Calls.push_back("Label:" + Narrow(pLabel));
}

template <class T> void RecordingSerializer::Value(const char* pTypeName, T& value)
{
    if (IsReading())
        value = static_cast<T>(m_ReadValue);
    std::ostringstream line;
    line << pTypeName << ':' << +value;
    m_Calls.push_back(line.str());
}

template <class T> void RecordingSerializer::Array(const char* pTypeName, T* pData, U32 count)
{
    if (IsReading())
        std::fill(pData, pData + count, static_cast<T>(m_ReadValue));
    m_Calls.push_back(std::string(pTypeName) + "_Array:" + std::to_string(count));
}

// Writing: the slot, the text and the count. Reading: the slot and the count
// asked, and the read text in pData or in a new block.
template <class C> C* RecordingSerializer::BufferString(const char* pSlot, C* pData, U32 count)
{
    if (IsWriting())
    {
        m_Calls.push_back(pSlot + Narrow(pData, count) + "/" + std::to_string(count));
        return pData;
    }
    m_Calls.push_back(pSlot + std::string("/") + std::to_string(count));
    const U32 length = std::min<U32>(static_cast<U32>(m_ReadText.size()), count);
    C* pText = pData ? pData
                     : MemAllocTyped<C>(VIMBLE_MEMOP_ALLOC, length + 1, MemDefaultAllocator::GetInstance(), nullptr,
                                        "VimbleTest::RecordingSerializer", "T", __LINE__, __FILE__);
    for (U32 i = 0; i < length; ++i)
        pText[i] = static_cast<C>(static_cast<unsigned char>(m_ReadText[i]));
    pText[length] = 0;
    return pText;
}
} // namespace VimbleTest
