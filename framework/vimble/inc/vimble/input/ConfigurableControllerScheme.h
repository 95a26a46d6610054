// The controller scheme that maps the inputs of a physical game pad to pad
// buttons and sticks through shared, reference-counted translators. Here: the
// translator bases, with the translator of one pad button that the controller
// scheme repository keeps for every button. Input thread only.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/pattern/RefCounted.h"

namespace Vimble
{
class ConfigurableControllerScheme
{
public:
    // Turns one input of the pad's raw state into pad data.
    class InputTranslator : public RefCounted
    {
    };

    // Makes one raw input a pad button.
    class ButtonTranslator : public InputTranslator
    {
    public:
        static constexpr S32 NoButton = 255;

        S32 GetButton() const { return m_Button; }
        void SetButton(S32 button) { m_Button = button; }

    private:
        S32 m_Button = NoButton;
    };
};
} // namespace Vimble
