/*
 * Maps a class id and an action to a holder kind: the action picks a column, then a binary search
 * over the class ids picks the row.
 */
#include "packets/holders/HolderTable.h"

#include <algorithm>

namespace Vesk {
namespace Orvel {
namespace Rozodu {
namespace HolderTable {

int column(Action::Enum action)
{
    switch (action) {
    case Action::state: return State;
    case Action::set: return Set;
    case Action::run: return Run;
    case Action::get: return Get;
    case Action::found: return Found;
    case Action::progress: return Progress;
    case Action::list:
    case Action::reset: break;
    }
    // Reached for list and reset, and also for values outside the enum, because the switch has no
    // default.
    return -1;
}

HolderKind lookup(int cls, Action::Enum action)
{
    const int col = column(action);
    if (col < 0)
        return HolderKind::None;
    const Row* end = rows + rowCount;
    // Needs rows in ascending cls order. It finds the first row whose id is not below cls, so an
    // id without a row lands on the next higher id or on end, and the test below rejects both.
    const Row* row = std::lower_bound(rows, end, cls, [](const Row& r, int c) { return int(r.cls) < c; });
    if (row == end || int(row->cls) != cls)
        return HolderKind::None;
    return row->kinds[col];
}

} // namespace HolderTable
} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
