#include "rulekeep/network/GameCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandText.h"

#include <new>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
// Drops text up to and including its first blank, when it has one.
void DropFirstToken(VimbleStringA& text)
{
    const U32 blank = text.Find(' ', 0);
    if (blank != VimbleStringA::NPos)
        text = text.SubString(blank + 1, text.Length());
}
} // namespace

void* GameCommand::operator new(std::size_t size)
{
    void* const block = size <= UINT32_MAX
                            ? Vimble::MemAllocAligned(Vimble::VIMBLE_MEMOP_NEW, static_cast<U32>(size),
                                                      alignof(std::max_align_t), QuillAllocator(), nullptr,
                                                      "QUILL::GameCommand", "GameCommand", __LINE__, __FILE__)
                            : nullptr;
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void GameCommand::operator delete(void* block) noexcept
{
    Vimble::MemFree(Vimble::VIMBLE_MEMOP_DELETE, block, __LINE__, __FILE__);
}

VimbleStringA GameCommand::ToString() const
{
    return VimbleStringA();
}

bool GameCommand::Read(U32& value, VimbleStringA& text)
{
    const bool read = GameCommandText::ReadNumber(text.CZar(), value) == GameCommandText::Number_Read;
    DropFirstToken(text);
    return read;
}

bool GameCommand::Read(EPlayers& value, VimbleStringA& text)
{
    U32 number = 0;
    const bool read = Read(number, text) && number <= static_cast<U32>(INT32_MAX);
    if (read)
        value = static_cast<EPlayers>(number);
    return read;
}

bool GameCommand::Read(S32& value, VimbleStringA& text)
{
    const bool read = GameCommandText::ReadNumber(text.CZar(), value) == GameCommandText::Number_Read;
    DropFirstToken(text);
    return read;
}

bool GameCommand::Read([[maybe_unused]] IntOperator value, VimbleStringA& text)
{
    S32 number = 0;
    return Read(number, text);
}
