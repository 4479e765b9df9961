#pragma once

#include "app/values/QClonable.h"

namespace Vesk::Orvel {

// The clonable base a JSON record adds beside JsonItem, so that it can be held by
// QSharedDataPointer<T> and copied on write: a detaching access clones the record, takes
// a reference on the copy and releases the shared one. Follow the record with
// BELVO_DECLARE_CLONABLE(T) so that the detach goes through clone() and keeps subclasses.
template<typename T>
class JsonObject : public QXClonable<T>
{
};

} // namespace Vesk::Orvel
