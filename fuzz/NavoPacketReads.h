#pragma once

class QIODevice;

namespace BelvoFuzz {

// Reads packets from the device as a receiver of either side would: the header, the
// signature check, then every payload field of the packet's type, including the JSON of the
// item packets and, where `traced` (the session's trace on), the trace forms of the variables.
// Returns the number of packets read completely, stopping at a bad signature or an unknown type;
// a field that cannot be read throws the stream's read error.
int readNavoPackets(QIODevice& device, bool traced = true);

} // namespace BelvoFuzz
