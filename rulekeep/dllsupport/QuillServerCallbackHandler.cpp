#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"

using Vimble::U32;

void QuillServerCallbackHandler::SendToQyvServer(bool, bool, const char*, U32) {}
void QuillServerCallbackHandler::SendWinLoseToQyvServer(bool, bool, const char*, U32) {}
void QuillServerCallbackHandler::HandleEndGame(EPlayers) {}
void QuillServerCallbackHandler::OnPlayerLevelUp(EPlayers) {}
void QuillServerCallbackHandler::ActivePlayerChanged(EPlayers) {}
void QuillServerCallbackHandler::OnRevealGameInfo(bool, bool, const char*, U32) {}
