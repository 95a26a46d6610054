// The data texts built into the library, in the order in which the table of
// data texts registers them. The definitions are generated at build time from
// the files of rulekeep/data, one file per name, in the order of
// staticdata/StaticDataNames.cmake.
#pragma once

#include "vimble/core/Types.h"

struct StaticDataText
{
    const char* m_pName;
    const char* m_pText;
};

extern const StaticDataText g_StaticDataTexts[];
extern const Vimble::U32 g_StaticDataTextCount;
