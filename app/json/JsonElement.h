#pragma once

// Reading the elements that jsonArrayElements finds, one record at a time.

#include <QByteArray>
#include <QJsonObject>

#include <vector>

#include "app/json/JsonText.h"

namespace Vesk::Orvel {

// Builds the objects of the elements that jsonArrayElements found in one text: for each, the
// object that QJsonDocument::fromJson reads from the element's text, in the same containers,
// built straight from the text, which the scan has checked. One reader serves the elements of a
// text in turn and keeps its working space from one to the next.
class JsonElementReader
{
public:
    explicit JsonElementReader(const QByteArray& text);
    ~JsonElementReader();
    JsonElementReader(const JsonElementReader&) = delete;
    JsonElementReader& operator=(const JsonElementReader&) = delete;

    // The object of a non-null element; false, and an empty object, when Qt reads no object.
    bool object(JsonSpan element, QJsonObject* object);

    // The working space of one depth, defined beside the reader's build.
    struct Level;

private:
    QByteArray m_text;
    std::vector<Level> m_levels;
};

} // namespace Vesk::Orvel
