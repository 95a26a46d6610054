#include "vimble/math/ZigguratGenerator.h"

#include "vimble/core/Time.h"
#include "vimble/math/Scalar.h"
#include "vimble/thread/ScopedLock.h"

#include <cmath>

namespace Vimble
{
namespace
{
// The published constants: tail starts and layer areas of both ziggurats.
constexpr F64 NormalTailStart = 3.442619855899;
constexpr F64 NormalLayerArea = 9.91256303526217e-3;
constexpr F64 ExponentialTailStart = 7.697117470131487;
constexpr F64 ExponentialLayerArea = 3.949659822581572e-3;

// The shorter forms that the published fix-ups use.
constexpr F32 NormalTailStartShort = 3.442620f;
constexpr F64 InverseNormalTailStartShort = 0.2904764;
constexpr F64 ExponentialTailStartShort = 7.69711;

constexpr F64 UniformScale = 0.2328306e-9;

// The start value of the published generator; the register must never be 0,
// where SHR3 would stay for good.
constexpr U32 PublishedShiftRegister = 123456789u;

U32 SaturateToU32(F64 value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<U32>(value);
}
} // namespace

ZigguratGenerator::ZigguratGenerator(U32 seed)
    : m_ShiftRegister(0)
{
    Seed(seed != 0 ? seed : static_cast<U32>(GetTime()));
}

void ZigguratGenerator::Seed(U32 seed)
{
    ScopedLock<CriticalSection> guard(m_Lock);
    m_ShiftRegister ^= seed;
    if (m_ShiftRegister == 0)
        m_ShiftRegister = PublishedShiftRegister;
    BuildTables();
}

F32 ZigguratGenerator::Normal(F32 mean, F32 deviation)
{
    ScopedLock<CriticalSection> guard(m_Lock);
    const S32 hz = static_cast<S32>(Shr3());
    const U32 iz = static_cast<U32>(hz) & 127u;
    const F32 variate = std::fabs(F64(hz)) < F64(m_Kn[iz]) ? F32(hz) * m_Wn[iz] : NormalFix(hz, iz);
    return variate * deviation + mean;
}

F32 ZigguratGenerator::Exponential()
{
    ScopedLock<CriticalSection> guard(m_Lock);
    const U32 jz = Shr3();
    const U32 iz = jz & 255u;
    return jz < m_Ke[iz] ? F32(jz) * m_We[iz] : ExponentialFix(jz, iz);
}

U32 ZigguratGenerator::Shr3()
{
    const U32 jz = m_ShiftRegister;
    U32 jsr = jz;
    jsr ^= jsr << 13;
    jsr ^= jsr >> 17;
    jsr ^= jsr << 5;
    m_ShiftRegister = jsr;
    return jz + jsr;
}

F64 ZigguratGenerator::Uniform()
{
    return 0.5 + static_cast<S32>(Shr3()) * UniformScale;
}

// The published nfix: the base strip's tail (iz == 0) and the wedges.
F32 ZigguratGenerator::NormalFix(S32 hz, U32 iz)
{
    for (;;)
    {
        F32 x = F32(hz) * m_Wn[iz];
        if (iz == 0)
        {
            F32 y;
            do
            {
                x = static_cast<F32>(-Log(Uniform()) * InverseNormalTailStartShort);
                y = static_cast<F32>(-Log(Uniform()));
            } while (y + y < x * x);
            return hz >= 0 ? NormalTailStartShort + x : -NormalTailStartShort - x;
        }
        if (m_Fn[iz] + Uniform() * (m_Fn[iz - 1] - m_Fn[iz]) < Exp(-0.5 * x * x))
            return x;

        hz = static_cast<S32>(Shr3());
        iz = static_cast<U32>(hz) & 127u;
        if (std::fabs(F64(hz)) < F64(m_Kn[iz]))
            return F32(hz) * m_Wn[iz];
    }
}

// The published efix.
F32 ZigguratGenerator::ExponentialFix(U32 jz, U32 iz)
{
    for (;;)
    {
        if (iz == 0)
            return static_cast<F32>(ExponentialTailStartShort - Log(Uniform()));
        const F32 x = F32(jz) * m_We[iz];
        if (m_Fe[iz] + Uniform() * (m_Fe[iz - 1] - m_Fe[iz]) < Exp(F64(-x)))
            return x;

        jz = Shr3();
        iz = jz & 255u;
        if (jz < m_Ke[iz])
            return F32(jz) * m_We[iz];
    }
}

// The published zigset, without its xor of the seed.
void ZigguratGenerator::BuildTables()
{
    const F64 m1 = 2147483648.0;
    const F64 m2 = 4294967296.0;

    F64 dn = NormalTailStart;
    F64 tn = dn;
    const F64 vn = NormalLayerArea;
    F64 q = vn / Exp(-0.5 * dn * dn);
    m_Kn[0] = SaturateToU32((dn / q) * m1);
    m_Kn[1] = 0;
    m_Wn[0] = static_cast<F32>(q / m1);
    m_Wn[127] = static_cast<F32>(dn / m1);
    m_Fn[0] = 1.0f;
    m_Fn[127] = static_cast<F32>(Exp(-0.5 * dn * dn));
    for (int i = 126; i >= 1; --i)
    {
        dn = Sqrt(-2.0 * Log(vn / dn + Exp(-0.5 * dn * dn)));
        m_Kn[i + 1] = SaturateToU32((dn / tn) * m1);
        tn = dn;
        m_Fn[i] = static_cast<F32>(Exp(-0.5 * dn * dn));
        m_Wn[i] = static_cast<F32>(dn / m1);
    }

    F64 de = ExponentialTailStart;
    F64 te = de;
    const F64 ve = ExponentialLayerArea;
    q = ve / Exp(-de);
    m_Ke[0] = SaturateToU32((de / q) * m2);
    m_Ke[1] = 0;
    m_We[0] = static_cast<F32>(q / m2);
    m_We[255] = static_cast<F32>(de / m2);
    m_Fe[0] = 1.0f;
    m_Fe[255] = static_cast<F32>(Exp(-de));
    for (int i = 254; i >= 1; --i)
    {
        de = -Log(ve / de + Exp(-de));
        m_Ke[i + 1] = SaturateToU32((de / te) * m2);
        te = de;
        m_Fe[i] = static_cast<F32>(Exp(-de));
        m_We[i] = static_cast<F32>(de / m2);
    }
}
} // namespace Vimble
