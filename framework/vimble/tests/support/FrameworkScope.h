// Test helper: starts the framework (every singleton, in start-up order) for
// its lifetime and stops it when it goes.
#pragma once

#include "vimble/core/Initializer.h"

namespace VimbleTest
{
class FrameworkScope
{
public:
    FrameworkScope() { Vimble::Initializer::Start(); }
    ~FrameworkScope() { Vimble::Initializer::Stop(); }
    FrameworkScope(const FrameworkScope&) = delete;
    FrameworkScope& operator=(const FrameworkScope&) = delete;
};
} // namespace VimbleTest
