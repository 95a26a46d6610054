// The card registry: the template cards of the game read from the card
// documents, and the card instances of a duel. A dynamic singleton made on
// first use and destroyed with the persistent managers. For now it keeps the
// data directory under which the data file reader looks for data files (the
// game passes "."). Used on the host's calling thread.
#pragma once

#include "vimble/pattern/DynamicSingleton.h"
#include "vimble/string/VimbleBasicString.h"

class CardManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(CardManager);

public:
    CardManager();
    ~CardManager();
    CardManager(const CardManager&) = delete;
    CardManager& operator=(const CardManager&) = delete;

    // The registry when it exists; never makes one.
    static CardManager* GetExisting();
    // Destroys the registry, when there is one; the next access makes a new one.
    static void DestroyInstance();

    // A null directory stores the empty text.
    void SetDataDirectory(const char* directory);
    const char* GetDataDirectory() const { return m_DataDirectory.CZar(); }

private:
    Vimble::VimbleStringA m_DataDirectory;
};
