// The rules library's C interface for cards and decks. Exported under their
// full signatures (C++ linkage); the host calls them from its main thread.
#pragma once

#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/card/GP_CARD_ID.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class Card;
class Deck;

// The card registry's data directory, under which data files are looked for.
QUILL_API void Quill_CardManager_SetDataDirectory(const char* directory);
// Valid until the directory changes; empty while none was set.
QUILL_API const char* Quill_CardManager_GetDataDirectory();
// The card registry has read its set list.
QUILL_API bool Quill_CardManager_IsCardManagerInitialized();
// The prefix of a set (the set list's first line is set -1, given as
// 0xFFFFFFFF), or null.
QUILL_API const char* Quill_CardManager_GetSetPrefixe(Vimble::U32 set);
// A card named by number, name, display name or prefixed name; CARD_ID_Invalid
// (with a warning) for anything else.
QUILL_API DB_CARD_ID Quill_CardManager_GetCardIDFromString(const char* text);
// The card registry reads its definitions again (from its data directory).
QUILL_API void Quill_LoadDefinitions();
// Templates that may go into a deck.
QUILL_API Vimble::U32 Quill_CardManager_GetPlayableCardCount();
// The parts of a database id: its gameplay id (bits 0-13), set (bits 16-23),
// alternate art (bits 24-27) and premium flag (bits 28-29 not 0); and the id
// made of a gameplay id, a set and the flag.
QUILL_API GP_CARD_ID Quill_CardManager_GetGameplayIDFromDatabaseID(DB_CARD_ID databaseID);
QUILL_API DB_CARD_ID Quill_CardManager_GetDatabaseIDFromGameplayID(GP_CARD_ID gameplayID, Vimble::U32 set,
                                                                     bool premium);
QUILL_API Vimble::U32 Quill_CardManager_GetSetFromDatabaseID(DB_CARD_ID databaseID);
QUILL_API Vimble::U32 Quill_CardManager_GetAlternateArtFromDatabaseID(DB_CARD_ID databaseID);
QUILL_API bool Quill_CardManager_GetPremiumFromDatabaseID(DB_CARD_ID databaseID);
// A template exists for the id's gameplay id.
QUILL_API bool Quill_CardManager_IsValidID(DB_CARD_ID databaseID);
// The template, or null.
QUILL_API const Card* Quill_CardManager_GetTemplateCardFromGameplayID(GP_CARD_ID gameplayID);
QUILL_API const Card* Quill_CardManager_GetTemplateCardFromDatabaseID(DB_CARD_ID databaseID);
// The next collectible card in template order; CARD_ID_Invalid starts and
// ends the walk.
QUILL_API DB_CARD_ID Quill_CardManager_GetNextDBCardID(DB_CARD_ID databaseID);
// Reads the card documents below the data directory's folder "DLC".
QUILL_API void Quill_LoadDLCCards();
// Adds the cards of a downloaded card document given as text; they get no set.
QUILL_API void Quill_DLC_ExtendCardPackage(const char* xmlText);

// The deck that the host's deck builder fills and checks; null before the
// persistent managers start and after they shut down.
QUILL_API Deck* Quill_DeckManager_GetOnlineDeck();
