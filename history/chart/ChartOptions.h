#pragma once

namespace Vesk::Orvel::Logic::Entities::ChartOptions {

// The client options the chart sources follow, at their defaults when the application has no
// settings object (a source made outside the application).

// Whether requests carry the source's own key, so that an answer reaches only its asker.
bool useInternalChartKey();
// Whether a device with a legacy command variable still gets its chart requests as items.
bool sendAsItems();

} // namespace Vesk::Orvel::Logic::Entities::ChartOptions
