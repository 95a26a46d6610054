// Test helper: keeps a copy of the framework configuration record and puts it
// back when it goes, so a test can change settings before it builds the
// singletons that read them.
#pragma once

#include "vimble/core/Config.h"

namespace VimbleTest
{
class ConfigOverride
{
public:
    ConfigOverride()
        : m_Saved(*Vimble::GetConfig())
    {
    }
    ~ConfigOverride() { *Vimble::GetConfig() = m_Saved; }
    ConfigOverride(const ConfigOverride&) = delete;
    ConfigOverride& operator=(const ConfigOverride&) = delete;

    Vimble::Config& operator*() const { return *Vimble::GetConfig(); }
    Vimble::Config* operator->() const { return Vimble::GetConfig(); }

private:
    Vimble::Config m_Saved;
};
} // namespace VimbleTest
