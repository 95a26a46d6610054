#include "support/AsynchFiles.h"

#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/container/MBuf.h"

namespace VimbleTest
{
std::string BytePattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return text;
}

std::string ChainText(const Vimble::MBuf* pChain)
{
    std::string text;
    for (; pChain; pChain = pChain->GetNext())
        text.append(reinterpret_cast<const char*>(pChain->GetData()), pChain->GetLength());
    return text;
}

std::string TakeChain(Vimble::MBuf* pChain)
{
    const std::string text = ChainText(pChain);
    if (pChain)
        Vimble::MBuf::FreeChain(pChain);
    return text;
}

void AsynchFileCloser::operator()(Vimble::AsynchFile* pFile) const
{
    Vimble::AsynchDeviceManager::GetInstance()->CloseFile(pFile);
}

AsynchFileHandle OpenAsynchFile(const std::string& path)
{
    return AsynchFileHandle(Vimble::AsynchDeviceManager::GetInstance()->OpenFile(path.c_str()));
}
} // namespace VimbleTest
