// The rules library's logger: hands every finished log line (prefix, message,
// line feed) to the host's LogInterface, or to the library's own LogInterface
// while the host has registered none. A dynamic singleton made by the first
// line or by the engine start, destroyed at the persistent managers' shutdown.
// Used on the thread that calls the library; nothing is locked or filtered.
#pragma once

#include "vimble/pattern/DynamicSingleton.h"
#include "vimble/string/VimbleBasicString.h"

class LogInterface;

class GameplayLogger
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(GameplayLogger);

public:
    GameplayLogger();
    ~GameplayLogger();
    GameplayLogger(const GameplayLogger&) = delete;
    GameplayLogger& operator=(const GameplayLogger&) = delete;

    // The logger when it exists; never makes one.
    static GameplayLogger* GetExisting();
    // Destroys the logger, when there is one; the next line makes a new one.
    static void Shutdown();

    void Init();
    // A null log is ignored.
    void RegisterLogImplementation(LogInterface* log);
    // The library's own LogInterface takes the lines again.
    void UnregisterLogImplementation();

    void Log(const char* text);
    void Log(const Vimble::VimbleStringA& text);

private:
    LogInterface* m_pLogImplementation;
    LogInterface* m_pDefaultLogImplementation;
};
