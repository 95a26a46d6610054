// BoardCells: the host's walk over the board through the C interface, cells
// in id order (line by line, each line column by column).
#pragma once

#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"

namespace RulekeepDuel
{
// Calls visit(line, column, cell) for every cell of the board.
template <typename Visit>
void ForEachBoardCell(Visit visit)
{
    const Vimble::U32 size = BattlegroundPosition::Size;
    for (Vimble::U32 line = 0; line < size; ++line)
    {
        for (Vimble::U32 column = 0; column < size; ++column)
        {
            if (const BattlegroundPosition* const cell = Quill_GetAbsoluteBattlegroundPosition(line, column))
                visit(line, column, *cell);
        }
    }
}
} // namespace RulekeepDuel
