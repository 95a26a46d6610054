// The state of one game pad as its readers see it: buttons, filtered and raw
// sticks, motion readings, the stick filter settings and the change flags of
// the current update. Plain data owned by the pad; the pad's setters keep the
// flags. Input thread only.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/math/Vector2.h"
#include "vimble/math/Vector3.h"
#include "vimble/math/Vector4.h"

namespace Vimble
{
struct alignas(16) GamePadData
{
    U32 m_Flags = 0;
    Vector2<F32> m_Sticks[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    Vector2<F32> m_RawSticks[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    Vector3<F32> m_Accelerometers[3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    Vector2<F32> m_Position{0.0f, 0.0f};
    Vector4<F32> m_Weights{0.0f, 0.0f, 0.0f, 0.0f};
    F32 m_TotalWeight = 0.0f;
    F32 m_Distance = 0.0f;
    Vector2<F32> m_Orientation{0.0f, 0.0f};
    Vector3<F32> m_VectorsA[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    Vector3<F32> m_VectorsB[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    Vector2<F32> m_StickAxisDeadZones[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    F32 m_StickDeadZones[2] = {0.0f, 0.0f};
    Vector2<F32> m_StickSaturations[2] = {{1.0f, 1.0f}, {1.0f, 1.0f}};
    alignas(16) F32 m_Quad[4] = {};
    U8 m_Buttons[27] = {};
    U8 m_AliasButtons[27] = {};
    bool m_ExtraFlagA = false;
    bool m_ExtraFlagB = false;
    Vector3<F32> m_AngularSpeeds[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    Vector3<F32> m_MotionVector{0.0f, 0.0f, 0.0f};
    Vector3<F32> m_MotionMatrix[3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
};
} // namespace Vimble
