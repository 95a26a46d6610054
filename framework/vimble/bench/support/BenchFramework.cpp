#include "support/BenchFramework.h"

#include "vimble/core/Initializer.h"

namespace VimbleBench
{
namespace
{
// Started on first use, stopped with the other statics at exit.
struct FrameworkLifetime
{
    FrameworkLifetime() { Vimble::Initializer::Start(); }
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
