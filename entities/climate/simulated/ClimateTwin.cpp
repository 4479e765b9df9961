/*
 * Gives the climate units their owner and answer settings, and converts temperatures for the wire.
 */
#include "entities/climate/simulated/ClimateTwin.h"

#include "app/values/Conversions.h"
#include "packets/units/simulated/LbkFUnitBase.h"
#include "sync/session/INavoManager.h"

#include <QtGlobal>

namespace Vesk::Orvel::Logic::Entities::ClimateTwin {

void adopt(Rozodu::LbkFUnitBase& unit, QObject* owner)
{
    unit.setParent(owner);
}

void setUp(Rozodu::LbkFUnitBase& unit, Rozodu::ClassId::Enum cls, Synchronizer::INavoManager* writer)
{
    unit.setFeedback(Rozodu::LbkFUnitBase::AckAndFeedback);
    unit.setAckDelay(10);
    unit.setClsId(cls);
    unit.link(writer);
}

unsigned short wireTemperature(double kelvin)
{
    // The bounds come before the cast, because 65536 would otherwise wrap to 0; 298.15 K becomes
    // 29815.
    return static_cast<unsigned short>(qBound(0, FtoD(kelvin), 65535));
}

} // namespace Vesk::Orvel::Logic::Entities::ClimateTwin
