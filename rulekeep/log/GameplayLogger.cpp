#include "rulekeep/log/GameplayLogger.h"

#include "rulekeep/dllsupport/LogInterface.h"
#include "rulekeep/memory/QuillMemory.h"

VIMBLE_DEFINE_DYNAMIC_SINGLETON(GameplayLogger)

GameplayLogger::GameplayLogger()
    : m_pLogImplementation(nullptr)
    , m_pDefaultLogImplementation(QUILL_NEW(LogInterface))
{
    m_pLogImplementation = m_pDefaultLogImplementation;
}

GameplayLogger::~GameplayLogger()
{
    QUILL_DELETE(m_pDefaultLogImplementation);
}

GameplayLogger* GameplayLogger::GetExisting()
{
    return m_singletonInstanceGameplayLogger;
}

void GameplayLogger::Shutdown()
{
    QUILL_DELETE(m_singletonInstanceGameplayLogger);
    m_singletonInstanceGameplayLogger = nullptr;
}

void GameplayLogger::Init() {}

void GameplayLogger::RegisterLogImplementation(LogInterface* log)
{
    if (log)
        m_pLogImplementation = log;
}

void GameplayLogger::UnregisterLogImplementation()
{
    m_pLogImplementation = m_pDefaultLogImplementation;
}

void GameplayLogger::Log(const char* text)
{
    if (m_pLogImplementation)
        m_pLogImplementation->Log(text);
}

void GameplayLogger::Log(const Vimble::VimbleStringA& text)
{
    Log(text.CZar());
}
