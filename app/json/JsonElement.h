#pragma once

// Reading the elements that jsonArrayElements finds, one record at a time.

#include <QJsonObject>

#include "app/json/JsonText.h"

namespace Vesk::Orvel {

// The object of a non-null element that jsonArrayElements found in `text`: the object that
// QJsonDocument::fromJson reads from the element's text, in the same containers, built straight
// from the text, which the scan has checked. False, and an empty object, when Qt reads no object.
bool jsonElementObject(const QByteArray& text, JsonSpan element, QJsonObject* object);

} // namespace Vesk::Orvel
