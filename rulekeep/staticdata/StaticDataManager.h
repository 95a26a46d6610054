// The table of data texts: the texts built into the library (cards, the card set
// list, decks, rules, missions, tutorials, word lists) and those the host
// registers at run time, which hide a built-in text of the same name. Names
// compare byte for byte. Made by the engine start, destroyed with the
// persistent managers; used on the host's calling thread.
#pragma once

#include "vimble/container/VimbleMap.h"
#include "vimble/string/VimbleBasicString.h"

class StaticDataManager
{
public:
    StaticDataManager();
    // Frees the registered copies; built-in texts are never freed.
    ~StaticDataManager();
    StaticDataManager(const StaticDataManager&) = delete;
    StaticDataManager& operator=(const StaticDataManager&) = delete;

    // Makes the table and registers the built-in texts. A second call while a
    // table exists is reported and keeps the first table.
    static void CreateInstance();
    // Destroys the table, when there is one.
    static void DestroyInstance();
    // The table, or null when none exists.
    static StaticDataManager* GetInstance();

    // The registered text of name, else the built-in one, else null.
    const char* GetData(const Vimble::VimbleStringA& name) const;
    // Keeps the pointer: the text must outlive the table.
    void RegisterStaticData(const char* name, const char* text);
    // Keeps a copy of text under name, replacing an earlier copy. A null name
    // or text is reported and changes nothing.
    void RegisterDynamicData(const char* name, const char* text);
    // Registers the built-in texts in their order.
    void LoadStaticData();

private:
    Vimble::VimbleMap<Vimble::VimbleStringA, const char*> m_StaticData;
    Vimble::VimbleMap<Vimble::VimbleStringA, char*> m_DynamicData;

    static StaticDataManager* ms_pInstance;
};
