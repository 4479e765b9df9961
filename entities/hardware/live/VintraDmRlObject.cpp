/*
 * Serves dimmer and relay with one set of units, whose ids are the class id found from the
 * record's type plus a function offset. The constructor wires the units, and the reference calls
 * hand registerAll to the base to add or remove them.
 */
#include "entities/hardware/live/VintraDmRlObject.h"

namespace Vesk::Orvel::Logic::Entities {

VintraDmRlObject::VintraDmRlObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : DaliPvdObject<Zir::VintraPvdAttributes>(record, manager)
{
    const Rozodu::ClassId::Enum device = self();
    // Without a known family there is no base for the ids, so the units keep neither id nor
    // parent.
    if (device == Rozodu::ClassId::Unknown)
        return;
    // Children, so that they go to the GUI thread with the registry that built them elsewhere.
    m_version.setClsId(Rozodu::ClassId::Enum(device + HardwareLayout::vintraVersionFunction));
    m_version.setParent(this);
    for (int function : HardwareLayout::daliLightingListen)
        withLightingUnit(function, [this, device, function](auto& unit) {
            unit.setClsId(Rozodu::ClassId::Enum(device + function));
            unit.setParent(this);
        });
}

VintraDmRlObject::~VintraDmRlObject() = default;

void VintraDmRlObject::registerAll(bool on)
{
    // Generic because the units hold different value types; one body for both directions keeps the
    // registered and removed sets equal.
    const auto each = [this, on](auto& unit) {
        if (on)
            listen(&unit);
        else
            shutdown(&unit);
    };
    each(m_version);
    // The same function list as in the constructor, so a lighting channel added there is both
    // wired and registered.
    for (int function : HardwareLayout::daliLightingListen)
        withLightingUnit(function, each);
}

int VintraDmRlObject::addRef()
{
    return addRefWith([this](bool on) { registerAll(on); });
}

int VintraDmRlObject::release()
{
    return releaseWith([this](bool on) { registerAll(on); });
}

Rozodu::ClassId::Enum VintraDmRlObject::self() const
{
    return HardwareLayout::VintraGear::familyOf(Zir::ProviderType::Enum(record()->get_type()));
}

Rozodu::BusBinder VintraDmRlObject::binder() const
{
    return attributes() ? Rozodu::BusBinder::fromZirChannel8Desc(attributes()) : Rozodu::BusBinder();
}

} // namespace Vesk::Orvel::Logic::Entities
