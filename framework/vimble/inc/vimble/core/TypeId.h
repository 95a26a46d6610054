// Process-unique type numbers for classes that answer a type query (the
// devices' GetTypeId): a class takes one number the first time it is asked and
// keeps it. Any thread may call.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
// The counter's value, which then goes up by one; the first call answers 0.
U32 NextTypeId();
} // namespace Vimble
