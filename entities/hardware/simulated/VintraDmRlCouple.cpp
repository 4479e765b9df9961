/*
 * Gives a gateway channel's version and lighting units their ids, registers them on the first
 * reference and removes them when the count returns to zero. Everything hangs on self(): the
 * record's type picks the device class, and Unknown skips both wiring and registration. The ids
 * must be set before referenceFromBirth.
 */
#include "entities/hardware/simulated/VintraDmRlCouple.h"

#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

VintraDmRlCouple::VintraDmRlCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : DaliPvdCouple<Zir::VintraPvdAttributes>(record, manager)
{
    m_version.value = QStringLiteral("20");
    putTwinLevels();
    // A virtual call inside the constructor stops at this class, so a subclass's self() would not
    // be reached here.
    const Rozodu::ClassId::Enum device = self();
    if (device != Rozodu::ClassId::Unknown) {
        // Ids are offsets from the device's own: function number 3 would give device + 3, cast
        // back to the enum.
        wire(m_version, Rozodu::ClassId::Enum(device + HardwareLayout::vintraVersionFunction));
        for (int function : HardwareLayout::daliLightingListen)
            withLightingUnit(function, [this, device, function](Rozodu::LbkFUnitBase& unit) {
                wire(unit, Rozodu::ClassId::Enum(device + function));
            });
    }
    referenceFromBirth();
}

VintraDmRlCouple::~VintraDmRlCouple() = default;

void VintraDmRlCouple::listenAll(bool on)
{
    // Units without an id would all sit under the device's own key: a foreign type stays silent.
    if (self() == Rozodu::ClassId::Unknown)
        return;
    if (on)
        listen(&m_version);
    else
        shutdown(&m_version);
    listenLighting(on);
}

int VintraDmRlCouple::addRef()
{
    const int count = DaliPvdCouple::addRef();
    if (count == 1)
        listenAll(true);
    return count;
}

int VintraDmRlCouple::release()
{
    const int count = DaliPvdCouple::release();
    if (count == 0)
        listenAll(false);
    return count;
}

Rozodu::ClassId::Enum VintraDmRlCouple::self() const
{
    return HardwareLayout::VintraGear::familyOf(Zir::ProviderType::Enum(record()->get_type()));
}

Rozodu::BusBinder VintraDmRlCouple::binder() const
{
    return attributes() ? Rozodu::BusBinder::fromZirChannel8Desc(attributes()) : Rozodu::BusBinder();
}

} // namespace Vesk::Orvel::Logic::Entities
