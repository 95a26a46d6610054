#include "vimble/core/Config.h"

#include "vimble/core/Assert.h"

namespace Vimble
{
namespace
{
constinit Config g_Config;
ConfigModifiedCallback g_ConfigModifiedCallback = nullptr;
} // namespace

Config* GetConfig()
{
    return &g_Config;
}

void SetConfigModifiedCallback(ConfigModifiedCallback callback)
{
    g_ConfigModifiedCallback = callback;
}

ConfigModifiedCallback GetConfigModifiedCallback()
{
    return g_ConfigModifiedCallback;
}

void NotifyConfigModified()
{
    if (g_ConfigModifiedCallback)
        g_ConfigModifiedCallback();
}

void ReportConfigModifiedAfterStart()
{
    VIMBLE_REPORT("Vimble: Configuration modified after Vimble is started");
}
} // namespace Vimble
