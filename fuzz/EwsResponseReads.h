#pragma once

class QByteArray;

namespace BelvoFuzz {

// Reads bytes as a web-services answer. The reader may refuse them (a parse or record error),
// but whatever it returns is an answer object: exactly the key "Items", an array of records and
// strings only. Ends the process otherwise; returns the number of entries, or -1 when refused.
int readEwsResponse(const QByteArray& bytes);

} // namespace BelvoFuzz
