/*
 * Defines the virtual destructor, so a writer can be deleted through the interface.
 */
#include "packets/items/JIPacketWriter.h"

namespace Vesk::Orvel::Rozodu {

JIPacketWriter::~JIPacketWriter() = default;

} // namespace Vesk::Orvel::Rozodu
