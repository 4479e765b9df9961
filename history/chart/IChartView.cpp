/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "history/chart/IChartView.h"

namespace Vesk::Orvel::Logic::Entities {

IChartView::~IChartView() = default;

} // namespace Vesk::Orvel::Logic::Entities
