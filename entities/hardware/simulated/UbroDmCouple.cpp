/*
 * Loads ten units with fixed readings, gives them their class ids and the manager, and keeps them
 * listened to while the reference count is above zero. The constructor must finish this wiring
 * before it takes the reference from birth.
 */
#include "entities/hardware/simulated/UbroDmCouple.h"

#include "entities/hardware/HardwareLayouts.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

UbroDmCouple::UbroDmCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderCplTemplate<Zir::UbroDimmerAttributes, void>(record, manager)
{
    m_time.value = QDateTime::currentDateTime();
    m_operTime.value = 600;
    m_latitude.value = 57.645433;
    m_longitude.value = 39.875249;
    m_altitude.value = 127;
    m_tilt.value = 11;
    m_illumination.value = 17;
    m_temp.value = 22;
    m_tempMin.value = 21;
    m_tempMax.value = 25;
    size_t i = 0;
    forEachUnit([this, &i](Rozodu::LbkFUnitBase& unit) {
        // Ids pair by position: m_time takes channels[0] and m_tempMax takes channels[9], so
        // reordering forEachUnit or the table gives units the wrong ids.
        unit.setClsId(HardwareLayout::UbroDimmer::channels[i++]);
        unit.link(navoManager());
        unit.setParent(this);
    });
    referenceFromBirth();
}

// The base's clean-up removes what is still registered; the units go before it.
UbroDmCouple::~UbroDmCouple() = default;

int UbroDmCouple::addRef()
{
    const int count = ProviderCplTemplate::addRef();
    // Registers only on the step from 0 to 1; a second reference returns 2 and leaves the units as
    // they are.
    if (count == 1)
        forEachUnit([this](Rozodu::LbkFUnitBase& unit) { listen(&unit); });
    return count;
}

int UbroDmCouple::release()
{
    const int count = ProviderCplTemplate::release();
    if (count == 0)
        forEachUnit([this](Rozodu::LbkFUnitBase& unit) { shutdown(&unit); });
    return count;
}

Rozodu::ClassId::Enum UbroDmCouple::self() const
{
    return HardwareLayout::UbroDimmer::family;
}

} // namespace Vesk::Orvel::Logic::Entities
