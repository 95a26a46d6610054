// CardManager, by section: [Life] [Card set] [Look-ups] [Duel cards] [Identifiers]. The
// card XML reader is CardManagerXml.cpp.
#include "rulekeep/card/CardManager.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "rulekeep/typesdef/TypeHelper.h"
#include "vimble/core/Assert.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/Path.h"
#include "vimble/device/PathIteratorInterface.h"

#include <rapidxml.hpp>

#include <cstring>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

VIMBLE_DEFINE_DYNAMIC_SINGLETON(CardManager)

namespace
{
constexpr const char* SourceFile = "card/cardmanager";
constexpr const char* SetListName = "cards_set.txt";
constexpr const char* DLCFolder = "DLC";
// A set prefix is three characters; a prefixed reference has one separator after it.
constexpr U32 SetPrefixLength = 3;

// The lines of a text: each ends at "\n", "\r", "\r\n" or the end of the text;
// a break at the very end starts no further line.
template <class LineFunction> void ForEachLine(const char* text, LineFunction onLine)
{
    const char* cursor = text;
    while (*cursor != '\0')
    {
        const char* end = cursor;
        while (*end != '\0' && *end != '\n' && *end != '\r')
            ++end;
        onLine(VimbleStringA(cursor, static_cast<U32>(end - cursor)));
        if (*end == '\r' && end[1] == '\n')
            ++end;
        cursor = *end != '\0' ? end + 1 : end;
    }
}

// The last component of a path, after its last '/' or '\\'.
const char* LastComponent(const char* path)
{
    const char* last = path;
    for (const char* c = path; *c != '\0'; ++c)
    {
        if (*c == '/' || *c == '\\')
            last = c + 1;
    }
    return last;
}

// After blanks, a decimal digit: the start of a number that reads whole.
bool StartsWithDigit(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    return *text >= '0' && *text <= '9';
}

void DeleteAbilityTemplate(CardManager::AbilityTemplate& abilityTemplate)
{
    QUILL_DELETE(abilityTemplate.m_pTargets);
    QUILL_DELETE(abilityTemplate.m_pTriggers);
    abilityTemplate = {nullptr, nullptr};
}
} // namespace

// ---------------------------------------------------------------------------
// [Life]
// ---------------------------------------------------------------------------

CardManager::CardManager()
    : m_bInitialized(false)
{
}

CardManager::~CardManager()
{
    Uninit();
}

CardManager* CardManager::GetExisting()
{
    return m_singletonInstanceCardManager;
}

void CardManager::DestroyInstance()
{
    QUILL_DELETE(m_singletonInstanceCardManager);
    m_singletonInstanceCardManager = nullptr;
}

void CardManager::Init(const char* dataDirectory)
{
    QUILL_PROFILE_POINT("CardManager::Init");
    if (m_bInitialized)
        return;
    SetDataDirectory(dataDirectory);
    ReadAllCards();
    // The id fields cover the 32 bits without overlap (checked where they
    // are defined, at compile time).
    m_bInitialized = true;
}

void CardManager::Uninit()
{
    QUILL_PROFILE_POINT("CardManager::Uninit");
    for (auto entry = m_mapCard.Begin(); entry != m_mapCard.End(); ++entry)
        QUILL_DELETE(entry->m_Second);
    m_mapCard.Clear();
    m_mapDisplayNameToName.Clear();
    for (auto entry = m_mapAbilityTemplates.Begin(); entry != m_mapAbilityTemplates.End(); ++entry)
        DeleteAbilityTemplate(entry->m_Second);
    m_mapAbilityTemplates.Clear();
    for (auto entry = m_mapDocuments.Begin(); entry != m_mapDocuments.End(); ++entry)
        QUILL_DELETE(entry->m_Second);
    m_mapDocuments.Clear();
    for (U32 index = 0; index < m_Readers.Size(); ++index)
        QUILL_DELETE(m_Readers[index]);
    m_Readers.Clear();
    for (U32 index = 0; index < m_Texts.Size(); ++index)
        QUILL_DELETE_CHARS(m_Texts[index]);
    m_Texts.Clear();
    m_mapCardNode.Clear();
    m_mapUnrevealedTemplate.Clear();
    m_SetPrefixes.Clear();
    m_CardInstances.Clear();
    m_mapCardNameToID.Clear();
    m_mapSet.Clear();
    m_bInitialized = false;
}

void CardManager::SetDataDirectory(const char* directory)
{
    m_DataDirectory = directory;
}

// ---------------------------------------------------------------------------
// [Card set]
// ---------------------------------------------------------------------------

void CardManager::ReadAllCards()
{
    QUILL_PROFILE_POINT("CardManager::ReadAllCards");
    FileReader* const setList = NewReader();
    if (!setList || !setList->OpenFile(SetListName))
        return;
    // The lines are taken apart first: reading a document may add readers.
    Vector<VimbleStringA> lines;
    ForEachLine(setList->GetBuffer(), [&lines](const VimbleStringA& line) { lines.PushBack(line); });
    setList->Close();
    for (U32 line = 0; line < lines.Size(); ++line)
    {
        VimbleStringA trimmed;
        TrimLine(lines[line].CZar(), trimmed);
        Vector<VimbleStringA> tokens;
        const char* start = trimmed.CZar();
        for (const char* comma = std::strchr(start, ','); comma; comma = std::strchr(start, ','))
        {
            tokens.PushBack(VimbleStringA(start, static_cast<U32>(comma - start)));
            start = comma + 1;
        }
        tokens.PushBack(VimbleStringA(start));
        m_SetPrefixes.PushBack(tokens[0]);
        const S32 setIndex = static_cast<S32>(m_SetPrefixes.Size()) - 1;
        for (U32 token = 0; token < tokens.Size(); ++token)
            ReadXMLCardsetFile(tokens[token], setIndex);
    }
}

void CardManager::ReadXMLCardsetFile(const VimbleStringA& suffix, S32 setIndex)
{
    QUILL_PROFILE_POINT("CardManager::ReadXMLCardsetFile");
    VimbleStringA fileName;
    fileName.Format("cards_%s.xml", suffix.CZar());
    ReadCardDocument(fileName.CZar(), setIndex, DocumentSource::DataFile);
}

void CardManager::ReadCardDocument(const char* fileName, S32 setIndex, DocumentSource source)
{
    // Set lists come from outside: a name must stay in its folder, also when
    // it is only looked up in the table.
    if (source == DocumentSource::DataFile && !FileReader::IsDataFileName(fileName))
    {
        GameplayReport::Warning("Card document \"%s\" skipped: not a data file name", fileName);
        return;
    }
    XmlDocument* document = nullptr;
    const auto stored = m_mapDocuments.Find(VimbleStringA(fileName));
    if (stored != m_mapDocuments.End())
        document = stored->m_Second;
    else
    {
        FileReader* const reader = NewReader();
        const bool opened = reader && (source == DocumentSource::DataFile ? reader->OpenFile(fileName)
                                                                          : reader->OpenPhysicalFile(fileName));
        if (!opened)
        {
            GameplayReport::Warning("Card document %s not found", fileName);
            return;
        }
        reader->Close();
        document = ParseCardDocument(reader->GetBuffer(), fileName);
        if (!document)
            return;
        m_mapDocuments.Insert(VimbleStringA(fileName), document);
    }
    CreateCardsFromXMLStream(*document, fileName, setIndex);
}

CardManager::XmlDocument* CardManager::ParseCardDocument(char* text, const char* fileName)
{
    QUILL_PROFILE_POINT("CardManager::ParseXML");
    XmlDocument* const document = QUILL_NEW(XmlDocument);
    if (!document)
        return nullptr;
    try
    {
        document->parse<0>(text);
    }
    catch (const rapidxml::parse_error& error)
    {
        const char* const where = error.where<char>();
        GameplayReport::Warning("Card document %s skipped: %s at offset %u", fileName, error.what(),
                                where ? static_cast<U32>(where - text) : 0u);
        QUILL_DELETE(document);
        return nullptr;
    }
    if (!CheckCardDocument(*document, fileName))
    {
        QUILL_DELETE(document);
        return nullptr;
    }
    return document;
}

bool CardManager::CheckCardDocument(XmlDocument& document, const char* fileName)
{
    XmlNode* const root = document.first_node();
    if (!root || std::strcmp(root->name(), "Cards") != 0)
    {
        GameplayReport::Warning("Card document %s skipped: its root is not Cards", fileName);
        return false;
    }
    U32 position = 0;
    for (XmlNode* card = root->first_node("Card"); card; card = card->next_sibling("Card"), ++position)
    {
        const char* const id = RapidXMLUtility::GetAttribute(card, "ID");
        const char* const name = RapidXMLUtility::GetAttribute(card, "Name");
        const char* const type = RapidXMLUtility::GetAttribute(card, "Type");
        const char* fault = nullptr;
        if (!id)
            fault = "no ID";
        else if (!StartsWithDigit(id))
            fault = "an ID that is no number";
        else if (!name || *name == '\0')
            fault = "no Name";
        else if (!type)
            fault = "no Type";
        if (fault)
        {
            GameplayReport::Warning("Card document %s skipped: card %u has %s", fileName, position, fault);
            return false;
        }
    }
    return true;
}

void CardManager::CreateCardsFromXMLStream(XmlDocument& document, const char* fileName, S32 setIndex)
{
    QUILL_PROFILE_POINT("CardManager::CreateCardsFromXMLStream");
    XmlNode* const root = document.first_node("Cards");
    if (!root)
    {
        GameplayReport::Warning("Card document %s has no Cards", fileName ? fileName : "");
        return;
    }
    for (XmlNode* element = root->first_node("TemplateEffect"); element;
         element = element->next_sibling("TemplateEffect"))
        RegisterAbilityTemplate(element);
    for (XmlNode* element = root->first_node("Card"); element; element = element->next_sibling("Card"))
    {
        Card* const card = CreateCard(element);
        if (card && setIndex != NoSetIndex)
            m_mapSet[card->GetGameplayID()] = setIndex - 1;
    }
}

bool CardManager::CreateCardsFromXMLStream(const char* text, const char* fileName, S32 setIndex)
{
    QUILL_PROFILE_POINT("CardManager::CreateCardsFromXMLStream");
    const char* const name = fileName ? fileName : "";
    if (!text)
    {
        GameplayReport::Warning("Card document %s skipped: no text", name);
        return false;
    }
    const std::size_t length = std::strlen(text);
    char* const copy = length < 0xFFFFFFFFu ? QUILL_NEW_CHARS(CardManager, static_cast<U32>(length) + 1) : nullptr;
    if (!copy)
        return false;
    std::memcpy(copy, text, length + 1);
    m_Texts.PushBack(copy);
    XmlDocument* const document = ParseCardDocument(copy, name);
    if (!document)
        return false;
    // Each text is a document of its own, also under a name given before.
    VimbleStringA key;
    key.Format("%s#%u", name, m_Texts.Size());
    m_mapDocuments.Insert(key, document);
    CreateCardsFromXMLStream(*document, name, setIndex);
    return true;
}

void CardManager::LoadDLCCards()
{
    QUILL_PROFILE_POINT("CardManager::LoadDLCCards");
    Vimble::DeviceManager* const devices = Vimble::DeviceManager::GetInstance();
    if (!devices)
        return;
    Vector<VimbleStringA> folders;
    if (m_DataDirectory.IsEmpty())
        folders.PushBack(VimbleStringA(DLCFolder));
    else
    {
        VimbleStringA folder;
        folder.Format("%s/%s", m_DataDirectory.CZar(), DLCFolder);
        folders.PushBack(folder);
    }
    Vector<VimbleStringA> files;
    for (U32 next = 0; next < folders.Size(); ++next)
    {
        Vimble::PathIteratorInterface* const entries = devices->OpenIterator(folders[next].CZar(), nullptr);
        if (!entries)
            continue;
        for (; entries->IsValid(); entries->Next())
        {
            char path[FileReader::PathSize];
            Vimble::Path* const entry = entries->GetPath();
            if (!entry || !entry->GetPath(path, FileReader::PathSize))
                continue;
            // The folder listing names what lies inside the folder only.
            if (!FileReader::IsDataFileName(LastComponent(path)))
                continue;
            if (devices->IsDirectory(path))
                folders.PushBack(VimbleStringA(path));
            else
                files.PushBack(VimbleStringA(path));
        }
        devices->CloseIterator(entries);
    }
    for (U32 file = 0; file < files.Size(); ++file)
        ReadCardDocument(files[file].CZar(), NoSetIndex, DocumentSource::Path);
}

FileReader* CardManager::NewReader()
{
    FileReader* const reader = QUILL_NEW(FileReader);
    if (reader)
        m_Readers.PushBack(reader);
    return reader;
}

// ---------------------------------------------------------------------------
// [Look-ups]
// ---------------------------------------------------------------------------

bool CardManager::AddTemplateCard(Card* card)
{
    if (!VIMBLE_VERIFY(card != nullptr))
        return false;
    const GP_CARD_ID gameplayID = card->GetGameplayID();
    if (gameplayID.GetValue() > ID_GameplayMask || gameplayID.GetValue() == (CARD_ID_Invalid & ID_GameplayMask))
    {
        QUILL_ERROR(SourceFile, "Invalid card ID (%u, %s)", gameplayID.GetValue(), card->GetName().CZar());
        return false;
    }
    if (m_mapCard.Find(gameplayID) != m_mapCard.End())
    {
        QUILL_ERROR(SourceFile, "Two cards with the same ID (%i, %s)", static_cast<Vimble::S32>(gameplayID.GetValue()),
                    card->GetName().CZar());
        return false;
    }
    if (!m_mapCard.Insert(gameplayID, card).m_Second)
        return false;
    m_mapCardNameToID[card->GetName()] = gameplayID;
    if (!card->GetDisplayName().IsEmpty())
    {
        Vimble::VimbleStringA displayName(card->GetDisplayName());
        displayName.MakeLower();
        m_mapDisplayNameToName[displayName] = card->GetName();
    }
    return true;
}

DB_CARD_ID CardManager::GetIDFromName(const char* name) const
{
    if (!name)
        return DB_CARD_ID();
    const auto found = m_mapCardNameToID.Find(Vimble::VimbleStringA(name));
    return found != m_mapCardNameToID.End() ? GetDatabaseIDFromGameplayID(found->m_Second, 0, false) : DB_CARD_ID();
}

Vimble::VimbleStringA CardManager::GetNameFromDisplayName(const char* text) const
{
    if (!text)
        return Vimble::VimbleStringA();
    Vimble::VimbleStringA key(text);
    key.MakeLower();
    const auto found = m_mapDisplayNameToName.Find(key);
    return found != m_mapDisplayNameToName.End() ? found->m_Second : Vimble::VimbleStringA();
}

DB_CARD_ID CardManager::GetIDFromString(const char* text) const
{
    if (!text)
        return DB_CARD_ID();
    // The leading decimal number, as "%u" reads it (blanks first; a value past
    // 32 bits names no card).
    const char* digits = text;
    while (*digits == ' ' || *digits == '\t')
        ++digits;
    DB_CARD_ID id;
    if (*digits >= '0' && *digits <= '9')
    {
        Vimble::U64 value = 0;
        for (; *digits >= '0' && *digits <= '9' && value <= CARD_ID_Invalid; ++digits)
            value = value * 10 + static_cast<Vimble::U64>(*digits - '0');
        if (value <= CARD_ID_Invalid)
            id = DB_CARD_ID(static_cast<Vimble::U32>(value));
    }
    if (!IsValidID(id))
        id = GetIDFromName(text);
    if (!IsValidID(id))
    {
        const Vimble::VimbleStringA name = GetNameFromDisplayName(text);
        if (!name.IsEmpty())
            id = GetIDFromName(name.CZar());
    }
    if (!IsValidID(id))
        id = GetIDFromPrefixedString(text);
    if (!IsValidID(id))
    {
        GameplayReport::Warning("GetIDFromString: Unknown card name %s\n", text);
        return DB_CARD_ID();
    }
    return id;
}

DB_CARD_ID CardManager::GetIDFromPrefixedString(const char* text) const
{
    if (std::strlen(text) <= SetPrefixLength + 1)
        return DB_CARD_ID();
    VimbleStringA prefix(text, SetPrefixLength);
    prefix.MakeLower();
    DB_CARD_ID id;
    for (U32 index = 0; index < m_SetPrefixes.Size(); ++index)
    {
        if (!(m_SetPrefixes[index] == prefix))
            continue;
        const DB_CARD_ID named = GetIDFromString(text + SetPrefixLength + 1);
        if (IsValidID(named))
        {
            const S32 set = index == 0 ? 0 : static_cast<S32>(index) - 1;
            id = GetDatabaseIDFromGameplayID(GetGameplayIDFromDatabaseID(named), set, false);
        }
    }
    return id;
}

Card* CardManager::GetUnrevealedTemplateCard(Cards::Type type) const
{
    const auto found = m_mapUnrevealedTemplate.Find(type);
    return found != m_mapUnrevealedTemplate.End() ? found->m_Second : nullptr;
}

CardManager::XmlNode* CardManager::GetCardXMLNode(GP_CARD_ID gameplayID) const
{
    const auto found = m_mapCardNode.Find(gameplayID);
    return found != m_mapCardNode.End() ? found->m_Second : nullptr;
}

bool CardManager::GetCardSet(GP_CARD_ID gameplayID, S32& set) const
{
    const auto found = m_mapSet.Find(gameplayID);
    if (found == m_mapSet.End())
        return false;
    set = found->m_Second;
    return true;
}

const CardManager::AbilityTemplate* CardManager::GetAbilityTemplate(EAbility ability) const
{
    const auto found = m_mapAbilityTemplates.Find(ability);
    return found != m_mapAbilityTemplates.End() ? &found->m_Second : nullptr;
}

const char* CardManager::GetSetPrefix(S32 set) const
{
    if (set < -1 || set + 1 >= static_cast<S32>(m_SetPrefixes.Size()))
        return nullptr;
    return m_SetPrefixes[static_cast<U32>(set + 1)].CZar();
}

S32 CardManager::GetSetFromPrefix(const char* prefix) const
{
    if (!prefix)
        return NoSet;
    const VimbleStringA wanted(prefix);
    for (U32 index = 0; index < m_SetPrefixes.Size(); ++index)
    {
        if (m_SetPrefixes[index] == wanted)
            return static_cast<S32>(index) - 1;
    }
    return NoSet;
}

bool CardManager::IsValidID(DB_CARD_ID databaseID) const
{
    return m_mapCard.Find(GetGameplayIDFromDatabaseID(databaseID)) != m_mapCard.End();
}

U32 CardManager::GetPlayableCardCount() const
{
    U32 count = 0;
    for (auto it = m_mapCard.Begin(); it != m_mapCard.End(); ++it)
    {
        if (it->m_Second->IsDeckable())
            ++count;
    }
    return count;
}

DB_CARD_ID CardManager::GetNextDBCardID(DB_CARD_ID databaseID) const
{
    auto candidate = m_mapCard.Begin();
    if (databaseID.GetValue() != CARD_ID_Invalid)
    {
        candidate = m_mapCard.Find(GetGameplayIDFromDatabaseID(databaseID));
        if (candidate == m_mapCard.End())
            return DB_CARD_ID(CARD_ID_Invalid);
        ++candidate;
    }
    for (; candidate != m_mapCard.End(); ++candidate)
    {
        if (!candidate->m_Second->IsDeckable())
            continue;
        S32 set = 0;
        if (!GetCardSet(candidate->m_First, set))
            set = 0;
        return GetDatabaseIDFromGameplayID(candidate->m_First, set, false);
    }
    return DB_CARD_ID(CARD_ID_Invalid);
}

void CardManager::Reload()
{
    const VimbleStringA directory(m_DataDirectory);
    if (m_bInitialized)
        Uninit();
    Init(directory.CZar());
}

Card* CardManager::GetTemplateCard(GP_CARD_ID iTemplateID) const
{
    const Vimble::U32 id = iTemplateID.GetValue();
    if (id == CARD_ID_Invalid || id == (CARD_ID_Invalid & ID_GameplayMask))
        GameplayReport::AssertFailed("iTemplateID!=CARD_ID_Invalid && iTemplateID!=(CARD_ID_Invalid&ID_GameplayMask)",
                                     SourceFile, __LINE__, "Trying to get invalid card");
    const auto found = m_mapCard.Find(iTemplateID);
    return found != m_mapCard.End() ? found->m_Second : nullptr;
}

Card* CardManager::CreateCardInstance(DB_CARD_ID databaseID, bool active)
{
    if (!VIMBLE_VERIFY(IsValidID(databaseID)))
        return nullptr;
    Card* const templateCard = GetTemplateCard(GetGameplayIDFromDatabaseID(databaseID));
    Card* const card = templateCard->DuplicateCard();
    if (card == nullptr)
        return nullptr;
    card->SetDatabaseId(databaseID);
    card->SetTemplateCard(templateCard);
    card->SetActive(active);
    card->NeedUpdate();
    GameplayReport::Trace("Creating Card Instance: %s.  GameEntityUniqueID: %u, TemplateID: %u, DatabaseID: %u",
                          card->GetDisplayName().CZar(), card->GetUniqueID(), templateCard->GetGameplayID().GetValue(),
                          databaseID.GetValue());
    return card;
}

Vimble::S32 CardManager::AttachAbilityTemplate(const CardModifier_Ability* ability, Card* card)
{
    const AbilityTemplate* const abilityTemplate =
        ability != nullptr && card != nullptr ? GetAbilityTemplate(ability->GetAbility()) : nullptr;
    if (abilityTemplate == nullptr)
        return 0;
    if (abilityTemplate->m_pTriggers != nullptr)
    {
        CardTriggerList*& triggers = card->GetTriggerListRef();
        if (triggers != nullptr)
            triggers->AppendTriggers(*abilityTemplate->m_pTriggers);
        else
            triggers = QUILL_NEW(CardTriggerList, *abilityTemplate->m_pTriggers);
        if (triggers != nullptr)
            triggers->SetCard(card);
    }
    if (abilityTemplate->m_pTargets != nullptr)
    {
        TargetInfoList& steps = card->GetTargetInfoList();
        steps.AddTemplateTargets(*abilityTemplate->m_pTargets);
        steps.SetCard(card);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// [Duel cards]
// ---------------------------------------------------------------------------

void CardManager::AddCardInstance(Card* card, bool active)
{
    if (!VIMBLE_VERIFY(card != nullptr))
        return;
    card->SetActive(active);
    m_CardInstances.AddCard(card);
}

Card* CardManager::CreateCard(DB_CARD_ID databaseID, bool active)
{
    Card* const card = CreateCardInstance(databaseID, active);
    if (card == nullptr)
        return nullptr;
    Quill::GetCurrentCallbackHandler()->OnCardCreated(card);
    m_CardInstances.AddCard(card);
    return card;
}

void CardManager::Update()
{
    for (CardVector::Iterator it = m_CardInstances.Begin(); it != m_CardInstances.End(); ++it)
        (*it)->CheckForUpdate();
}

// ---------------------------------------------------------------------------
// [Identifiers]
// ---------------------------------------------------------------------------

GP_CARD_ID CardManager::GetGameplayIDFromDatabaseID(DB_CARD_ID databaseID)
{
    return GP_CARD_ID(databaseID.GetValue() & ID_GameplayMask);
}

Vimble::S32 CardManager::GetSetFromDatabaseID(DB_CARD_ID databaseID)
{
    return static_cast<Vimble::S32>((databaseID.GetValue() & ID_SetMask) >> ID_SetShift);
}

Vimble::S32 CardManager::GetAlternateArtFromDatabaseID(DB_CARD_ID databaseID)
{
    return static_cast<Vimble::S32>((databaseID.GetValue() & ID_AlternateArtMask) >> ID_AlternateArtShift);
}

bool CardManager::GetPremiumFromDatabaseID(DB_CARD_ID databaseID)
{
    return ((databaseID.GetValue() & ID_PremiumMask) >> ID_PremiumShift) != 0;
}

DB_CARD_ID CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID gameplayID, Vimble::S32 set, bool premium)
{
    return DB_CARD_ID(gameplayID.GetValue() | (static_cast<Vimble::U32>(set) << ID_SetShift) |
                      (static_cast<Vimble::U32>(premium ? 1 : 0) << ID_PremiumShift));
}
