#include "vimble/dbghelp/MapFileReaderInterface.h"

namespace Vimble
{
MapFileReaderInterface::~MapFileReaderInterface() = default;
} // namespace Vimble
