#include "rulekeep/deck/LevelTable.h"

#include "rulekeep/log/GameplayReport.h"

#include <cmath>

using Vimble::S32;

namespace
{
constexpr const char* SourceFile = "deck/leveltable";
constexpr S32 ProfileLength = 1000;
constexpr S32 ShortLength = 30;
} // namespace

LevelTable::LevelTable()
    : m_Length(0)
    , m_Curve(nullptr)
{
}

LevelTable::LevelTable(S32 kind)
    : LevelTable()
{
    Build(kind);
}

void LevelTable::Build(S32 kind)
{
    if (kind == Kind_Profile)
    {
        m_Curve = &ProfileCurve;
        m_Length = ProfileLength;
    }
    else if (kind == Kind_Short)
    {
        m_Curve = &ShortCurve;
        m_Length = ShortLength;
    }
    else
    {
        QUILL_ERROR(SourceFile, "Unknown level curve kind %d", kind);
        return;
    }
    for (S32 level = 0; level < m_Length && level < MaxStoredLevels; ++level)
        m_Values.PushBack(m_Curve(level));
}

S32 LevelTable::GetValue(S32 level) const
{
    if (m_Values.IsEmpty())
        return 0;
    if (level < 0)
        level = 0;
    const S32 last = static_cast<S32>(m_Values.Size()) - 1;
    return m_Values[static_cast<Vimble::U32>(level < last ? level : last)];
}

S32 LevelTable::ProfileCurve(S32 level)
{
    const double l = level;
    double value = 0.0;
    if (level < 11)
        value = 40.0 * (l * l) + 360.0 * l;
    else if (level < 27)
        value = (40.4 * (l * l) + (-0.4) * (l * l * l)) + 396.0 * l;
    else if (level < 60)
        value = (65.0 * (l * l) - 165.0 * l - 6750.0) * 0.82;
    else
        value = l * l;
    return static_cast<S32>(std::floor(value));
}

S32 LevelTable::ShortCurve(S32 level)
{
    const double l = level;
    return static_cast<S32>(std::floor(l * l));
}
