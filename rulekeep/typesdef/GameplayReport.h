// The report forms of the keyword readers: a warning line for the gameplay
// log ("GameplayWarning: "), and error and assertion reports ("GameplayError: ",
// "GameplayAssert: ") for the framework assertion. Each builds its line in a
// 2048-character buffer. Warning lines go to the handler set here, the
// framework's debug output by default. Rules thread only.
#pragma once

#include "vimble/core/Types.h"

constexpr Vimble::U32 GameplayLineSize = 2048;

using GameplayLogHandler = void (*)(const char* line);

// Installs the receiver of warning lines and returns the previous one; null
// restores the default.
GameplayLogHandler SetGameplayLogHandler(GameplayLogHandler handler);

// "GameplayWarning: " + message + "\n" to the log handler; nothing else happens.
void LogGameplayWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "GameplayError: " + message + "\n" to the framework assertion with an empty
// condition text; the caller goes on with its fallback value.
void ReportGameplayError(const char* sourceFile, Vimble::U32 line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// For a condition that failed: "GameplayAssert: " + message + "\n" to the
// framework assertion with the condition's text.
void ReportGameplayAssert(const char* condition, const char* sourceFile, Vimble::U32 line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
