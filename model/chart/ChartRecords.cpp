/*
 * Anchors the chart data base class through its out-of-line destructor.
 */
#include "model/chart/ChartRecords.h"

namespace Vesk::Orvel::Zir {

ChartRecords::~ChartRecords() = default;

} // namespace Vesk::Orvel::Zir
