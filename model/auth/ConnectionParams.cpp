#include "model/auth/ConnectionParams.h"

#include "app/json/JsonReaders.h"

namespace Vesk::Orvel::Auth {

ConnectionParams::~ConnectionParams() = default;

CloudConnectionParams::~CloudConnectionParams() = default;

void CloudConnectionParams::fill(const QJsonObject& object)
{
    code = getField<QString>(object, "code", true);
}

FerroConnectionParams::~FerroConnectionParams() = default;

void FerroConnectionParams::fill(const QJsonObject& object)
{
    // A host text that is no address gives the null address, which no broker source accepts.
    host = getField<QHostAddress>(object, "host", true);
    port = getField<unsigned short>(object, "port", true);
    webport = getField<unsigned short>(object, "webport", true);
    login = getField<QString>(object, "login", true);
    password = getField<QString>(object, "password", true);
    setJsonField(object, &FerroConnectionParams::set_ssl, "ssl", this, false);
}

} // namespace Vesk::Orvel::Auth
