#pragma once

#include "sync/session/LNavoPacketType.h"
#include "sync/session/LNavoStreamWrapper.h"

class QByteArray;

namespace Vesk::Orvel::Synchronizer {

// Packet trace lines, at info level. Each is built only when that level is logged: a trace
// nobody reads must not cost the stream its time.
bool traceOn();
void printHeader(const PacketDirection::Enum& direction, const LNavoStreamWrapper::Header& header);
void printData(const QByteArray& data);
// Takes the session state's number (idle 0, init 1, ready 2).
void printState(int state);

} // namespace Vesk::Orvel::Synchronizer
