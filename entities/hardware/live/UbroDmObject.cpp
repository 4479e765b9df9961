/*
 * Gives the dimmer's units their channel ids and, as the reference count leaves or reaches zero,
 * switches their registration and the topic subscription together.
 */
#include "entities/hardware/live/UbroDmObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

UbroDmObject::UbroDmObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::UbroDimmerAttributes, void>(record, manager)
{
    // Children, so that they go to the GUI thread with the registry that built them elsewhere.
    std::size_t i = 0;
    forEachUnit([this, &i](auto& unit) {
        // Ids go by position: m_time takes channels[0] and m_tempMax channels[9], so forEachUnit
        // and the layout must change together.
        unit.setClsId(HardwareLayout::UbroDimmer::channels[i++]);
        // As members, the units are destroyed before the QObject base and leave its child list, so
        // it does not delete them again.
        unit.setParent(this);
    });
}

UbroDmObject::~UbroDmObject() = default;

int UbroDmObject::addRef()
{
    const int count = ProviderObjTemplate::addRef();
    if (count == 1) {
        forEachUnit([this](auto& unit) { listen(&unit); });
        mqttSubsribe({});
    }
    return count;
}

int UbroDmObject::release()
{
    const int count = ProviderObjTemplate::release();
    if (count == 0) {
        mqttUnsubsribe({});
        forEachUnit([this](auto& unit) { shutdown(&unit); });
    }
    return count;
}

Rozodu::ClassId::Enum UbroDmObject::self() const
{
    return HardwareLayout::UbroDimmer::family;
}

QString UbroDmObject::devEui() const
{
    return attributes() ? attributes()->get_devEui() : QString();
}

} // namespace Vesk::Orvel::Logic::Entities
