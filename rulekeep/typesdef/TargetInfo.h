// TargetInfo: one step of what a card does: where its targets are, whose,
// how many, what happens to them, and the inputs chosen so far. A card holds
// an ordered TargetInfoList of them. For now it holds the owner card, the
// list that holds it and the chosen option with its ready mark; the target
// description, the effect record and the chosen cards and positions join with
// the effect readers. Rules thread only; the host reads it through const
// pointers.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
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

    // The player the step acts for: for now its card's controller
    // (Player_Invalid without a card); forced controllers and transactions
    // join with the target readers.
    EPlayers GetController() const;
    // Whether card may be chosen for player: for now any card (never null);
    // the tests of zone, side, filters and conditions join with the target
    // validation.
    bool IsValidInput(const Card* card, EPlayers player) const { return card != nullptr; }
    // The other player also sees the cards offered to choose from ("RevealToOther").
    bool GetRevealToOther() const { return m_bRevealToOther; }
    void SetRevealToOther(bool reveal) { m_bRevealToOther = reveal; }

private:
    TargetInfoList* m_pParentList; // the list that holds this step
    Vimble::S32 m_option;
    bool m_bReady;
    bool m_bRevealToOther;
    Card* m_pCard; // the owner card
};
