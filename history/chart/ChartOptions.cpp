/*
 * Both answers are read from the settings object at each call and are true when there is none; in
 * sendAsItems the first setting that applies decides.
 */
#include "history/chart/ChartOptions.h"

#include "app/settings/CoreOptions.h"

namespace Vesk::Orvel::Logic::Entities::ChartOptions {

bool useInternalChartKey()
{
    const System::CoreOptions* options = GetCoreOptions();
    return !options || options->useInternalChartKey();
}

bool sendAsItems()
{
    const System::CoreOptions* options = GetCoreOptions();
    if (!options || options->interfaceV5())
        return true;
    if (options->projectSrc() == ProjectSrc::Demo)
        return options->useJSONPacketsInDemo();
    return options->useFerroProto();
}

} // namespace Vesk::Orvel::Logic::Entities::ChartOptions
