/*
 * Reads the thermoregulator description from JSON: the target as one nested record, the other four
 * members as flag sets, each under its own key.
 */
#include "model/attributes/ThermoControlDesc.h"

#include <QJsonObject>

#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void ThermoControlDesc::fillDesc(const QJsonObject& object)
{
    Read::record(object, "target", m_target);
    Read::flags(object, "presets", m_presets);
    Read::flags(object, "modes", m_modes);
    Read::flags(object, "fanSpeedModes", m_fanSpeedModes);
    Read::flags(object, "louverModes", m_louverModes);
}

} // namespace Vesk::Orvel::Zir
