// Test helpers for asynchronous reading: bytes that differ from place to
// place, the text an MBuf chain describes, and a handle that closes an
// asynchronous file through the asynchronous device manager.
#pragma once

#include "vimble/asynch/AsynchFile.h"

#include <memory>
#include <string>

namespace Vimble
{
class MBuf;
}

namespace VimbleTest
{
// size bytes in which no short run repeats at a near place.
std::string BytePattern(std::size_t size);

// The bytes the chain describes, left in place.
std::string ChainText(const Vimble::MBuf* pChain);
// The same, the chain released; empty for a null chain.
std::string TakeChain(Vimble::MBuf* pChain);

struct AsynchFileCloser
{
    void operator()(Vimble::AsynchFile* pFile) const;
};
using AsynchFileHandle = std::unique_ptr<Vimble::AsynchFile, AsynchFileCloser>;

// AsynchDeviceManager::OpenFile of path.
AsynchFileHandle OpenAsynchFile(const std::string& path);
} // namespace VimbleTest
