// Test helper: the host's four tutorial handlers (dialog, arrow, highlighted
// corners, clear), registered through the C interface for the life of the
// object, recording each call as one line ("Arrow 0.6 0.4 0.5 0.4") in the
// order they come; numbers are written in their shortest exact form. The
// builders make the line of an expected call. One at a time.
#pragma once

#include "vimble/core/Types.h"

#include <string>
#include <vector>

namespace RulekeepTest
{
class RecordingTutorialHost
{
public:
    RecordingTutorialHost();
    // Withdraws the handlers.
    ~RecordingTutorialHost();
    RecordingTutorialHost(const RecordingTutorialHost&) = delete;
    RecordingTutorialHost& operator=(const RecordingTutorialHost&) = delete;

    const std::vector<std::string>& Calls() const { return m_Calls; }
    void Forget() { m_Calls.clear(); }

    // "Dialog x y "text" start=S modal=0|1 tessal=T pause=0|1"
    static std::string DialogCall(Vimble::F32 x, Vimble::F32 y, const char* text, Vimble::U32 startID, bool modal,
                                  Vimble::U32 tessalID, bool pauseRetaliate);
    // "Arrow fromX fromY toX toY"
    static std::string ArrowCall(Vimble::F32 fromX, Vimble::F32 fromY, Vimble::F32 toX, Vimble::F32 toY);
    // "Corner startX startY endX endY"
    static std::string CornerCall(Vimble::F32 startX, Vimble::F32 startY, Vimble::F32 endX, Vimble::F32 endY);
    static std::string ClearCall() { return "Clear"; }

private:
    static void OnDialog(const Vimble::F32& x, const Vimble::F32& y, const char* text, const Vimble::U32& startID,
                         bool modal, const Vimble::U32& tessalID, bool pauseRetaliate);
    static void OnArrow(const Vimble::F32& fromX, const Vimble::F32& fromY, const Vimble::F32& toX,
                        const Vimble::F32& toY);
    static void OnCorner(const Vimble::F32& startX, const Vimble::F32& startY, const Vimble::F32& endX,
                         const Vimble::F32& endY);
    static void OnClear();

    std::vector<std::string> m_Calls;
    static RecordingTutorialHost* ms_current;
};
} // namespace RulekeepTest
