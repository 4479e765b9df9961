/*
 * Presence reads no keys, since its existence is the information; ThermoregulatorPresence also
 * takes the thermo control fields.
 */
#include "model/attributes/Presence.h"

#include <QJsonObject>

#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void Presence::fill(const QJsonObject&)
{
}

void ThermoregulatorPresence::fill(const QJsonObject& object)
{
    ThermoControlDesc::fillDesc(object);
}

} // namespace Vesk::Orvel::Zir
