// DeckSchemeRule: one rule of a deck scheme, the base of the twelve kinds.
// Each answers whether a whole deck keeps it (optionally once per template
// entry) and whether one more copy of a card may go in. Rules make no
// message: the deck records failing rule indexes and the host shows its own
// text for the rule's id. The deck manager makes, owns and deletes them.
// Exported; rules thread only.
#pragma once

#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/deck/Deck.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "standalone/container/VimblePair.h"
#include "vimble/core/Types.h"

class QUILL_API DeckSchemeRule
{
public:
    using TemplateAnswer = Vimble::VimblePair<GP_CARD_ID, bool>;
    using TemplateAnswers = Vector<TemplateAnswer>;

    explicit DeckSchemeRule(Vimble::U32 id)
        : m_Id(id)
    {
    }
    DeckSchemeRule(const DeckSchemeRule& other) = default;
    DeckSchemeRule& operator=(const DeckSchemeRule& other) = default;
    virtual ~DeckSchemeRule() = default;

    // Whether one more copy of card may go into deck; the answer counts only
    // when the rule sets applies. A null deck gives false, applies untouched.
    virtual bool CheckInsertion(const Deck* deck, bool& applies, GP_CARD_ID card) const = 0;
    // Whether deck keeps the rule. perTemplate is emptied; a kind that answers
    // per entry sets perTemplateGiven and appends one answer per template
    // entry, in entry order, zero-count entries included. A null deck gives
    // false, the flag untouched.
    virtual bool CheckDeck(const Deck* deck, bool& perTemplateGiven, TemplateAnswers& perTemplate) const = 0;

    Vimble::U32 GetId() const { return m_Id; }

protected:
    // Appends answer (gameplay id, template or null) for every entry of deck;
    // true when every answer is.
    template <class Answer>
    static bool AnswerEachTemplate(const Deck& deck, TemplateAnswers& perTemplate, Answer answer);

    static bool IsWithin(Vimble::U64 count, Vimble::U32 min, Vimble::U32 max) { return count >= min && count <= max; }

    // The answers of a rule on the cards of one type. Per entry: false for an
    // unknown card, deckAnswer for a card of exactly that type, true for the
    // others; true when every answer is.
    static bool AnswerEachTemplateOfType(const Deck& deck, TemplateAnswers& perTemplate, Cards::Type type,
                                         bool deckAnswer);
    // For one more copy of card: false for an unknown card, true for one of
    // another type, countAnswer for one of that type.
    static bool AnswerInsertionOfType(GP_CARD_ID card, Cards::Type type, bool countAnswer);

private:
    Vimble::U32 m_Id;
};

template <class Answer>
bool DeckSchemeRule::AnswerEachTemplate(const Deck& deck, TemplateAnswers& perTemplate, Answer answer)
{
    bool all = true;
    for (Vimble::U32 index = 0; index < deck.GetTemplateCount(); ++index)
    {
        const GP_CARD_ID gameplayID = deck.GetTemplateRefId(index);
        const bool kept = answer(gameplayID, Deck::FindTemplateCard(gameplayID));
        perTemplate.PushBack(TemplateAnswer(gameplayID, kept));
        all = all && kept;
    }
    return all;
}
