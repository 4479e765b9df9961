#pragma once

class QByteArray;

namespace BelvoFuzz {

// Decodes bytes as one construction surface of a project, then builds its picking tree and asks
// it one question. Layout: a little-endian 32-bit fill count, a flag byte, a little-endian
// 16-bit split, then the subsurface's data: the vertex part up to the split (or the end), the
// index part after it. With the flag byte's low bit set the parts are raw blobs (Base64-encoded
// here), otherwise they are Base64 texts as they stand. A second subsurface follows, the
// first few vertices and indices of the same parts. Ends the process if any decoded index names
// no vertex; returns the number of triangle indices.
int decodeMesh(const QByteArray& bytes);

} // namespace BelvoFuzz
