#include "rulekeep/card/cardscontainer/EventsCardHolder.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/quill/Quill.h"
#include "vimble/core/Assert.h"

namespace
{
constexpr const char* SourceFile = "card/cardscontainer/events";
constexpr Vimble::U32 MaxCurrentEvents = 2;

// Every card of from onto the top of to, over a copy of from's list.
void MoveAll(CardHolder& from, CardHolder& to)
{
    CardVector cards = from.GetAllCards();
    to.AddCards(cards);
}
} // namespace

EventsCardHolder::EventsCardHolder()
    : CardHolder(Cards::Loc_InPlay, true)
    , m_EventsDeck(Cards::Loc_Events, true)
    , m_DiscartedEvents(Cards::Loc_Events, true)
{
}

EventsCardHolder::~EventsCardHolder() = default;

void EventsCardHolder::Tick()
{
    CardHolder::Tick();
    SetKnowledge(Player_Both, true);
    m_DiscartedEvents.Tick();
    m_DiscartedEvents.SetKnowledge(Player_Both, true);
    m_EventsDeck.Tick();
    m_EventsDeck.SetKnowledge(Player_Both, false);
}

void EventsCardHolder::OnTurnBegin(Vimble::U32)
{
    DrawCard(false, 0);
}

Card* EventsCardHolder::DrawCard(bool bringToTop, Vimble::U32 uniqueID)
{
    if (GetCount() == 0 && m_EventsDeck.GetCount() == 0)
        return nullptr;
    if (GetCount() == MaxCurrentEvents)
        m_DiscartedEvents.AddCard(GetAllCards()[0], false);
    if (m_EventsDeck.GetCount() == 0)
        RefillEventsDeck();
    Card* const drawn = m_EventsDeck.DrawCard(bringToTop, uniqueID);
    if (drawn == nullptr)
        return nullptr;
    AddCard(drawn, false);
    if (GetCount() == MaxCurrentEvents)
    {
        Quill::GetCurrentCallbackHandler()->OnMoveCardToBattleground(GetAllCards()[0]);
    }
    return drawn;
}

void EventsCardHolder::RefillEventsDeck()
{
    MoveAll(m_DiscartedEvents, m_EventsDeck);
    m_EventsDeck.Shuffle(true, nullptr);
}

bool EventsCardHolder::GatherAllEvents()
{
    if (GetCount() == 0 && m_EventsDeck.GetCount() == 0)
        return false;
    MoveAll(m_DiscartedEvents, m_EventsDeck);
    MoveAll(*this, m_EventsDeck);
    if (m_DiscartedEvents.GetCount() != 0)
        Vimble::ReportAssert("m_DiscartedEvents.GetCount()==0", "", SourceFile, static_cast<Vimble::U32>(__LINE__), 0);
    if (GetCount() != 0)
        Vimble::ReportAssert("GetCount()==0", "", SourceFile, static_cast<Vimble::U32>(__LINE__), 0);
    return true;
}

void EventsCardHolder::Shuffle(bool, RandomGenerator::Stream*)
{
    if (GatherAllEvents())
    {
        m_EventsDeck.Shuffle(true, nullptr);
        DrawCard(false, 0);
    }
    Quill* const controller = Quill::GetExisting();
    if (controller != nullptr && (controller->IsStarted() || controller->IsInMulliganPhase()))
        DrawCard(false, 0);
}

void EventsCardHolder::RestartEvents()
{
    MoveAll(m_EventsDeck, *this);
    m_EventsDeck.RemoveAll();
    MoveAll(m_DiscartedEvents, *this);
    m_DiscartedEvents.RemoveAll();
    if (GatherAllEvents())
        DrawCard(false, 0);
}

void EventsCardHolder::DeleteAllEvents()
{
    DeleteAll();
    m_EventsDeck.DeleteAll();
    m_DiscartedEvents.DeleteAll();
}
