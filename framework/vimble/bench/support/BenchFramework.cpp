#include "support/BenchFramework.h"

#include "vimble/core/Config.h"
#include "vimble/core/Initializer.h"

namespace VimbleBench
{
namespace
{
// Started on first use, stopped with the other statics at exit.
struct FrameworkLifetime
{
    FrameworkLifetime()
    {
        // Measured as a release build runs: without the memory debugging,
        // statistics and tracking layers.
        Vimble::Config& config = *Vimble::GetConfig();
        config.m_MemDebug = Vimble::VIMBLE_CFG_OFF;
        config.m_MemStat = Vimble::VIMBLE_CFG_OFF;
        config.m_MemTracking = Vimble::VIMBLE_CFG_OFF;
        config.m_MemPageTracking = Vimble::VIMBLE_CFG_OFF;
        Vimble::Initializer::Start();
    }
    ~FrameworkLifetime() { Vimble::Initializer::Stop(); }
    FrameworkLifetime(const FrameworkLifetime&) = delete;
    FrameworkLifetime& operator=(const FrameworkLifetime&) = delete;
};
} // namespace

void BenchFramework::Start()
{
    static FrameworkLifetime lifetime;
}
} // namespace VimbleBench
