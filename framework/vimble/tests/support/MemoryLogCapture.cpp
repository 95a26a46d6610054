#include "support/MemoryLogCapture.h"

namespace VimbleTest
{
MemoryLogCapture::MemoryLogCapture(Vimble::GenericLogger& logger, Vimble::U32 writerThreadId)
    : m_Logger(logger)
{
    using Logger = Vimble::GenericLogger;
    logger.ConnectWriter(Logger::BufferReadyHook(this, &MemoryLogCapture::Ready),
                         Logger::LoggerHook(this, &MemoryLogCapture::Nothing),
                         Logger::LoggerHook(this, &MemoryLogCapture::Nothing), writerThreadId);
}

MemoryLogCapture::~MemoryLogCapture()
{
    using Logger = Vimble::GenericLogger;
    m_Logger.ConnectWriter(Logger::BufferReadyHook(), Logger::LoggerHook(), Logger::LoggerHook(),
                           Logger::NoWriterThread);
}

const std::string& MemoryLogCapture::Bytes()
{
    m_Logger.Flush();
    return m_Bytes;
}

void MemoryLogCapture::Ready(const Vimble::GenericLogger::WriteRequest* pRequest)
{
    m_Bytes.append(reinterpret_cast<const char*>(pRequest->m_pData), pRequest->m_Size);
}
} // namespace VimbleTest
