// Prints what a failed DirectInput call means, on the error channel, for the
// input layer's platform classes. Any thread.
#pragma once

#include <dinput.h>

namespace Vimble
{
// "[Vimble::InteractiveDeviceManager] ERROR: <name>: <meaning>\n" while the
// error channel is enabled; a null name is reported ("Method").
void AnalyseInputError(HRESULT result, const char* name);

// The meaning of a DirectInput result, "Unknown error" for any other.
const char* DescribeInputError(HRESULT result);
} // namespace Vimble
