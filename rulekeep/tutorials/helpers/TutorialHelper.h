// TutorialHelper: one thing a tutorial step does when it is applied, the
// base of the seven kinds: open a part of the input that the step's block
// closed, or have the host draw an arrow, a highlighted rectangle or a
// dialog. Built from a "Helper" element with its step, which owns it and
// drops it when the element is unusable (HasError). Rules thread only.
#pragma once

#include "vimble/core/Types.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

class TutorialHelper
{
public:
    using XmlNode = rapidxml::xml_node<char>;

    // The kinds; the numbers are part of the interface.
    enum TutorialHelperType : Vimble::S32
    {
        TutorialHelperType_UnblockCard = 1,
        TutorialHelperType_UnblockAllCards = 2,
        TutorialHelperType_UnblockBattleground = 3,
        TutorialHelperType_UnblockEndTurn = 4,
        TutorialHelperType_Arrow = 5,
        TutorialHelperType_Highlight = 6,
        TutorialHelperType_Dialog = 7,
    };

    // A point on the screen in units from 0 to 1, y growing downward.
    struct ScreenPoint
    {
        Vimble::F32 m_X = 0.0f;
        Vimble::F32 m_Y = 0.0f;
    };

    virtual ~TutorialHelper() = default;
    TutorialHelper(const TutorialHelper&) = delete;
    TutorialHelper& operator=(const TutorialHelper&) = delete;

    // Performs the helper; applying it again repeats the effect.
    virtual void Apply() = 0;

    bool HasError() const { return m_bError; }
    TutorialHelperType GetType() const { return m_eType; }

protected:
    explicit TutorialHelper(TutorialHelperType type)
        : m_bError(false)
        , m_eType(type)
    {
    }

    void SetError() { m_bError = true; }

    // Reads the point of the attributes xName and yName into point, and the
    // tablet layout's point of the same names followed by "_ipad" into
    // tabletPoint. An absent coordinate stays as it was.
    static void ReadPoint(XmlNode* node, const char* xName, const char* yName, ScreenPoint& point,
                          ScreenPoint& tabletPoint);
    // The tablet point while the tutorial manager forces the tablet layout,
    // else the normal one.
    static const ScreenPoint& ForLayout(const ScreenPoint& point, const ScreenPoint& tabletPoint);

private:
    bool m_bError;
    TutorialHelperType m_eType;
};
