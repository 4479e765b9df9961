/*
 * Reads the hash and its status; Hash inherits this fill() unchanged, and Root::fill() calls it
 * first.
 */
#include "model/auth/Hash.h"

#include "app/json/JsonReaders.h"

namespace Vesk::Orvel::Auth {

HashDesc::~HashDesc() = default;

void HashDesc::fill(const QJsonObject& object)
{
    setJsonField(object, &hash, "hash", false);
    status = getField<AccessStatus>(object, "status", true);
}

Hash::~Hash() = default;

} // namespace Vesk::Orvel::Auth
