// TargetInfo: one step of what a card does: where its targets are, whose,
// how many, what happens to them, and the inputs chosen so far. A card holds
// an ordered TargetInfoList of them. For now it holds the owner card, the
// list that holds it and the chosen option with its ready mark; the target
// description, the effect record and the chosen cards and positions join with
// the effect readers. Rules thread only; the host reads it through const
// pointers.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class Card;
class TargetInfoList;

class QUILL_API TargetInfo
{
public:
    TargetInfo();
    explicit TargetInfo(Card* card);
    // Copies everything but the list that holds this step.
    TargetInfo(const TargetInfo& other);
    TargetInfo& operator=(const TargetInfo& other);
    ~TargetInfo();

    Card* GetCard() const { return m_pCard; }
    void SetCard(Card* card) { m_pCard = card; }

    // Activates or deactivates the game entities the step owns.
    void SetActive(bool active);

    TargetInfoList* GetParentList() const { return m_pParentList; }
    void SetParentList(TargetInfoList* list) { m_pParentList = list; }

    // The chosen option, -1 for none.
    Vimble::S32 GetCurrentOption() const { return m_option; }
    bool IsReady() const { return m_bReady; }
    void SetReady(bool ready) { m_bReady = ready; }
    // Forgets the inputs: no option, not ready.
    void ClearInput();

private:
    TargetInfoList* m_pParentList; // the list that holds this step
    Vimble::S32 m_option;
    bool m_bReady;
    Card* m_pCard; // the owner card
};
