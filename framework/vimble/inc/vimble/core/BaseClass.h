// The framework's empty root class: no fields, no virtual operations. Classes
// that only need a common ancestor derive from it.
#pragma once

namespace Vimble
{
class BaseClass
{
};
} // namespace Vimble
