#include "rulekeep/typesdef/Level.h"

#include "vimble/core/Assert.h"

namespace Cards
{
namespace
{
bool IsLevelIndex(Vimble::S32 t)
{
    if (t >= 0 && t < LEV_MAX)
        return true;
    Vimble::ReportAssert("t>=0 && t<LEV_MAX", "", "typesdef/level", static_cast<Vimble::U32>(__LINE__), 0);
    return false;
}
} // namespace

Vimble::S32& Level::operator[](Vimble::S32 t)
{
    if (IsLevelIndex(t))
        return m_iLevels[t];
    static Vimble::S32 s_iSpare;
    s_iSpare = 0;
    return s_iSpare;
}

Vimble::S32 Level::operator[](Vimble::S32 t) const
{
    return IsLevelIndex(t) ? m_iLevels[t] : 0;
}

bool Level::Meets(const Level& requirement) const
{
    for (Vimble::S32 t = 0; t < LEV_MAX; ++t)
    {
        if (m_iLevels[t] < requirement.m_iLevels[t])
            return false;
    }
    return true;
}

Level Level::operator+(const Level& other) const
{
    Level sum;
    for (Vimble::S32 t = 0; t < LEV_MAX; ++t)
        sum.m_iLevels[t] = m_iLevels[t] + other.m_iLevels[t];
    return sum;
}
} // namespace Cards
