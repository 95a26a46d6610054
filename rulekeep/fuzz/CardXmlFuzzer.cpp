// Fuzz target: card XML documents, as a card set document or a downloaded
// card package (Quill_DLC_ExtendCardPackage) gives them: each input is read
// by a new card registry, which then makes a duel instance of every card it
// took.
#include "FuzzScope.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardIdBits.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/memory/QuillMemory.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope::Start();
    const std::string text = FuzzScope::Text(data, size);
    CardManager& cards = *CardManager::Instance();
    cards.CreateCardsFromXMLStream(text.c_str(), "cards_fuzz.xml", 1);
    std::vector<Card*> instances;
    Vimble::U32 found = 0;
    for (Vimble::U32 id = 0; id <= ID_GameplayMask && found < cards.GetTemplateCount(); ++id)
    {
        if (cards.GetTemplateCard(GP_CARD_ID(id)) == nullptr)
            continue;
        ++found;
        const DB_CARD_ID databaseID = CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(id), 0, false);
        instances.push_back(cards.CreateCardInstance(databaseID, false));
    }
    for (Card* const card : instances)
        QUILL_DELETE(card);
    CardManager::DestroyInstance();
    FuzzScope::CheckHeap();
    return 0;
}
