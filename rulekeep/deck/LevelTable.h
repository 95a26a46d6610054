// LevelTable: a progression curve precomputed level by level, the experience
// that belongs to each level from level 0 up. Kind 1 is the player's profile
// curve (1000 levels, of which the first 100 are stored), kind 2 the short
// curve of 30 levels. The save-game manager builds them; rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "vimble/core/Types.h"

class LevelTable
{
public:
    using Curve = Vimble::S32 (*)(Vimble::S32 level);

    static constexpr Vimble::S32 Kind_Profile = 1;
    static constexpr Vimble::S32 Kind_Short = 2;
    // Levels stored at most, whatever the kind's length.
    static constexpr Vimble::S32 MaxStoredLevels = 100;

    // An empty table of no kind, until Build.
    LevelTable();
    // An empty table built with Build(kind).
    explicit LevelTable(Vimble::S32 kind);

    // Sets the curve and the length of the kind, then appends the curve's
    // value of every level below both the length and MaxStoredLevels, after
    // what the table already holds. Another kind is reported and appends
    // nothing.
    void Build(Vimble::S32 kind);

    // The values stored, level i at position i.
    const Vector<Vimble::S32>& GetValues() const { return m_Values; }
    Vimble::S32 GetLength() const { return m_Length; }
    // The value of a level; a level past the last stored one reads as the
    // last, a negative one as level 0; 0 for an empty table.
    Vimble::S32 GetValue(Vimble::S32 level) const;

    // The curves, floor of a double-precision formula. Kind 1 is not
    // monotonic: it falls from level 26 to 27 and from 59 to 60.
    static Vimble::S32 ProfileCurve(Vimble::S32 level);
    static Vimble::S32 ShortCurve(Vimble::S32 level);

private:
    Vector<Vimble::S32> m_Values;
    Vimble::S32 m_Length;
    Curve m_Curve;
};
