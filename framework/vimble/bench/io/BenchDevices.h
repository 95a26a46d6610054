// What the I/O benchmarks stand on: the error singleton, the memory system,
// the device manager, the disk device, an in-memory device "mem:" (the test
// helper, where no disk time is to be measured) and the zlib device "zlib:",
// built in start-up order and taken down in reverse; and the repeatable data
// they read and write.
#pragma once

#include "support/MemoryDevice.h"
#include "vimble/compression/ZLibDevice.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/DiskDevice.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemSysPage.h"

#include <string>

namespace VimbleBench
{
struct BenchDevices
{
    BenchDevices()
    {
        manager.RegisterDevice(&memory);
        static const char Names[] = "zlib:\0";
        zlib.SetNames(Names);
    }

    Vimble::Error error;
    Vimble::MemHook hooks;
    Vimble::MemSysPage pages;
    Vimble::MemPageMarker marker;
    Vimble::MemPageHook pageHooks;
    Vimble::MemDefaultAllocator defaultAllocator;
    Vimble::DeviceManager manager;
    Vimble::DiskDevice disk;
    VimbleTest::MemoryDevice memory;
    Vimble::ZLibDevice zlib;
};

// size bytes of lines of word-like text (lines of about 57 bytes, about 7 to 1
// under zlib); the same in every run.
inline std::string SampleText(std::size_t size)
{
    static const char* const Words[] = {"card ",   "duel ",   "board ", "hero ",   "spell ", "chunk ",
                                        "stream ", "buffer ", "42 ",    "attack ", "\n"};
    std::string text;
    text.reserve(size);
    unsigned state = 1;
    while (text.size() < size)
    {
        state = state * 1664525u + 1013904223u;
        text += Words[(state >> 16) % (sizeof Words / sizeof Words[0])];
    }
    text.resize(size);
    return text;
}
} // namespace VimbleBench
