// An object that can hand out copies of itself: Clone allocates a copy that the
// caller owns, and the copy's Destroy frees it where Clone took it from. Path
// objects are cloned this way by the device layer.
#pragma once

namespace Vimble
{
class Cloneable
{
public:
    virtual ~Cloneable() = default;
    virtual Cloneable* Clone() const = 0;
    // Frees an object made by Clone.
    virtual void Destroy() = 0;

protected:
    Cloneable() = default;
    Cloneable(const Cloneable&) = default;
    Cloneable& operator=(const Cloneable&) = default;
};
} // namespace Vimble
