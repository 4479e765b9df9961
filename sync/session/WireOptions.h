#pragma once

#include <QtGlobal>

namespace Vesk::Orvel::Synchronizer {

// The two client settings the wire layer reads at use: "Logging/MaxLogDataLen" for packet
// traces and "Limits/MaxArchiveSize" as the largest blob accepted from the wire.
int maxLogDataLenOption();
qint64 maxArchiveSizeOption();

} // namespace Vesk::Orvel::Synchronizer
