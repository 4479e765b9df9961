#pragma once

// The one way in for JSON text that comes from outside (a socket, the broker, an archive, a
// file, a setting).
//
// Qt 5.15's reader keeps the last value of a key that one object names more than once, and
// loses the memory of every earlier value that is an object or an array: a peer repeating
// "address":{...} grows the program by what it sends. A record that names a key twice is
// not one record either, so such a text is refused before Qt reads it. Every other text
// reads exactly as QJsonDocument::fromJson reads it.

#include <QJsonDocument>

class QByteArray;

namespace Vesk::Orvel {

// The document of the text, or an empty one with `error` (when given) set. A repeated key is
// reported as QJsonParseError::IllegalValue at the offset of its second name.
QJsonDocument parseJson(const QByteArray& text, QJsonParseError* error = nullptr);

// The offset of the first key that an object of the text names a second time, or -1. Keys
// compare as Qt compares them: after their escapes are read ("a" and "\u0061" are the same).
// The text need not be valid JSON; what it finds then means nothing, and Qt refuses the text.
qsizetype repeatedJsonKey(const QByteArray& text);

} // namespace Vesk::Orvel
