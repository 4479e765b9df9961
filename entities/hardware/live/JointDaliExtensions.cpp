#include "entities/hardware/live/JointDaliExtensions.h"

#include "entities/core/base/IEntity.h"
#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Gives each unit its class id, in order, and the extension as parent.
template<std::size_t N, class ForEach>
void place(QObject* extension, const std::array<HardwareLayout::ClassId, N>& ids, ForEach forEach)
{
    std::size_t i = 0;
    forEach([extension, &ids, &i](auto& unit) {
        unit.setClsId(ids[i++]);
        unit.setParent(extension);
    });
}

// Registers (or removes) every unit through the gear the extension lives in: its parent, when
// that is an entity.
template<class ForEach>
void throughGear(QObject* extension, bool listen, ForEach forEach)
{
    IEntity* gear = dynamic_cast<IEntity*>(extension->parent());
    if (!gear)
        return;
    forEach([gear, listen](auto& unit) {
        if (listen)
            gear->listen(&unit);
        else
            gear->shutdown(&unit);
    });
}

} // namespace

JointDaliELObject::JointDaliELObject(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager,
                                     QObject* parent)
    : QObject(parent), m_type(type), m_manager(manager)
{
    place(this, HardwareLayout::daliEmergencyChannels, [this](auto f) { forEachUnit(f); });
}

JointDaliELObject::~JointDaliELObject() = default;

void JointDaliELObject::attach()
{
    throughGear(this, true, [this](auto f) { forEachUnit(f); });
}

void JointDaliELObject::detach()
{
    throughGear(this, false, [this](auto f) { forEachUnit(f); });
}

JointDaliTWObject::JointDaliTWObject(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager,
                                     QObject* parent)
    : QObject(parent), m_type(type), m_manager(manager)
{
    const auto ids = HardwareLayout::daliTunableWhiteChannels(type);
    if (ids[0] == HardwareLayout::C::Unknown)
        return;
    place(this, ids, [this](auto f) { forEachUnit(f); });
}

JointDaliTWObject::~JointDaliTWObject() = default;

void JointDaliTWObject::attach()
{
    throughGear(this, true, [this](auto f) { forEachUnit(f); });
}

void JointDaliTWObject::detach()
{
    throughGear(this, false, [this](auto f) { forEachUnit(f); });
}

JointDaliRGBWAFObject::JointDaliRGBWAFObject(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager,
                                             QObject* parent)
    : QObject(parent), m_type(type), m_manager(manager)
{
    m_channelsCount.setClsId(HardwareLayout::daliRgbwafChannelsCount);
    m_channelsCount.setParent(this);
}

JointDaliRGBWAFObject::~JointDaliRGBWAFObject() = default;

void JointDaliRGBWAFObject::attach()
{
    throughGear(this, true, [this](auto f) { f(m_channelsCount); });
}

void JointDaliRGBWAFObject::detach()
{
    throughGear(this, false, [this](auto f) { f(m_channelsCount); });
}

} // namespace Vesk::Orvel::Logic::Entities
