// Normal and exponential variates by the ziggurat method of Marsaglia and Tsang
// (2000) over the SHR3 shift-register generator, kept in an object instead of
// the published globals. Random owns one; every draw and seeding holds the
// object's critical section, so any thread may draw.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/thread/CriticalSection.h"

namespace Vimble
{
class ZigguratGenerator
{
public:
    // A seed of 0 takes the current calendar time.
    explicit ZigguratGenerator(U32 seed = 0);
    ZigguratGenerator(const ZigguratGenerator&) = delete;
    ZigguratGenerator& operator=(const ZigguratGenerator&) = delete;

    // Xors seed into the shift register and rebuilds the tables.
    void Seed(U32 seed);

    // A standard normal variate scaled by deviation and offset by mean.
    F32 Normal(F32 mean, F32 deviation);

    // An exponential variate of mean 1.
    F32 Exponential();

private:
    U32 Shr3();
    F64 Uniform();
    F32 NormalFix(S32 hz, U32 iz);
    F32 ExponentialFix(U32 jz, U32 iz);
    void BuildTables();

    CriticalSection m_Lock;
    U32 m_ShiftRegister;
    U32 m_Kn[128];
    F32 m_Wn[128];
    F32 m_Fn[128];
    U32 m_Ke[256];
    F32 m_We[256];
    F32 m_Fe[256];
};
} // namespace Vimble
