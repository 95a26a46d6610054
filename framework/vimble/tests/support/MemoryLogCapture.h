// Test helper: stands in for the log writer of one logger and keeps every
// byte the logger hands over, so a test can read what the logger wrote without
// a file or a writer thread. Disconnects itself when it goes.
#pragma once

#include "vimble/logging/GenericLogger.h"

#include <string>

namespace VimbleTest
{
// Connects itself to a logger as its writer and keeps every byte handed over.
class MemoryLogCapture
{
public:
    // writerThreadId: the thread whose writes the logger must drop.
    explicit MemoryLogCapture(Vimble::GenericLogger& logger,
                              Vimble::U32 writerThreadId = Vimble::GenericLogger::NoWriterThread);
    ~MemoryLogCapture();
    MemoryLogCapture(const MemoryLogCapture&) = delete;
    MemoryLogCapture& operator=(const MemoryLogCapture&) = delete;

    // Flushes the logger and answers every byte so far.
    const std::string& Bytes();

private:
    void Ready(const Vimble::GenericLogger::WriteRequest* pRequest);
    void Nothing(Vimble::GenericLogger*) {}

    Vimble::GenericLogger& m_Logger;
    std::string m_Bytes;
};
} // namespace VimbleTest
