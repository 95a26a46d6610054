// Export marker of the rules library. The library is compiled with hidden
// visibility; QUILL_API marks the Quill_ functions (C++ linkage: some are
// overloaded) and the rules classes that the game links against.
#pragma once

#define QUILL_API __attribute__((visibility("default")))
