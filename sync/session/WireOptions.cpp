#include "sync/session/WireOptions.h"

#include "app/settings/CoreOptions.h"

namespace Vesk::Orvel::Synchronizer {

// Without a settings object (tools that run the codec alone) the defaults apply.

int maxLogDataLenOption()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options ? options->maxLogDataLen() : 8192;
}

qint64 maxArchiveSizeOption()
{
    const System::CoreOptions* options = GetCoreOptions();
    return options ? options->maxArchiveSize() : 536870912;
}

} // namespace Vesk::Orvel::Synchronizer
