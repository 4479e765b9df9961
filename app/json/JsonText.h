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
#include <QVector>

class QByteArray;

namespace Vesk::Orvel {

// The document of the text, or an empty one with `error` (when given) set. A repeated key is
// reported as QJsonParseError::IllegalValue at the offset of its second name.
QJsonDocument parseJson(const QByteArray& text, QJsonParseError* error = nullptr);

// The offset of the first key that an object of the text names a second time, or -1. Keys
// compare as Qt compares them: after their escapes are read ("a" and "\u0061" are the same). A
// name holding a raw zero byte, which Qt reads inconsistently, is reported as repeated.
// The text need not be valid JSON; what it finds then means nothing, and Qt refuses the text.
qsizetype repeatedJsonKey(const QByteArray& text);

// Where one element of an array lies in its text; a null element has length 0.
struct JsonSpan
{
    qsizetype offset;
    qsizetype length;
};

// The elements of the array that the top-level object of `text` holds under `key`, for reading
// a large list one element at a time instead of as one document: a document of thousands of
// records costs as much to free as to parse, and each element read on its own is the same
// object that it is inside the whole text.
// True only for a text that parseJson reads without error (so no object repeats a key), with
// `key` at the top and an array there whose elements are all objects or null. The test is
// stricter than Qt's reader: plain escapes, no control characters, surrogates or noncharacters
// in strings, numbers of bounded size, at most 256 levels, no byte order mark, under 64 MiB.
// A text it refuses may still be good JSON: false means only "read it as one document".
bool jsonArrayElements(const QByteArray& text, const char* key, QVector<JsonSpan>* elements);

} // namespace Vesk::Orvel
