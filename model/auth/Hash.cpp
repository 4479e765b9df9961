#include "model/auth/Hash.h"

#include "app/JsonReaders.h"
#include "model/RecordReading.h"

namespace Vesk::Orvel::Auth {

HashDesc::~HashDesc() = default;

void HashDesc::fill(const QJsonObject& object)
{
    setJsonField(object, &hash, "hash", false);
    status = RecordReading::getKeyField<AccessStatus>(object, "status", true);
}

Hash::~Hash() = default;

} // namespace Vesk::Orvel::Auth
