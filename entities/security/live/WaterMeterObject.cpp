#include "entities/security/live/WaterMeterObject.h"

#include "entities/core/registry/DeviceCommands.h"

namespace Vesk::Orvel::Logic::Entities {

WaterMeterObject::WaterMeterObject(const Zir::Enginery* record, const Providers& providers,
                                   Synchronizer::INavoManager* manager)
    : EngineryObjTemplate(record, providers, manager)
{
    const Rozodu::ClassId::Enum cls = WaterMeterLayout::volumeClass(subtype());
    // A record of another type keeps the unit's class id 0.
    if (subtype() != WaterMeterType::Unknown)
        m_volume.setClsId(cls);
    addValidity(int(cls), false);
    m_volume.setParent(this);
    DeviceCommands::watch(*this, m_volume, int(cls));
    referenceFromBirth();
}

WaterMeterObject::~WaterMeterObject() = default;

// The meter only listens, in items, in every mode: no legacy variable, no broker topic.
int WaterMeterObject::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    if (count == 1)
        listen(&m_volume);
    return count;
}

int WaterMeterObject::release()
{
    const int count = EngineryObjTemplate::release();
    if (count == 0)
        shutdown(&m_volume);
    return count;
}

WaterMeterType::Enum WaterMeterObject::subtype() const
{
    return WaterMeterLayout::kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
