/*
 * Builds the three device-type parts and enters their channels in the gear's list of readers. Each
 * constructor gives its channels a class id and the part as parent; attach() later passes their
 * addresses to the list, so the part has to outlive those entries. The emergency and tunable-white
 * parts run both steps through forEachUnit(), which keeps ids and registrations in one order.
 */
#include "entities/hardware/live/JointDaliExtensions.h"

#include "entities/hardware/live/DaliReaders.h"
#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Gives each unit its class id, in order, and the extension as parent.
template<std::size_t N, class ForEach>
void place(QObject* extension, const std::array<HardwareLayout::ClassId, N>& ids, ForEach forEach)
{
    // Captured by reference, so copies of the callback share one count. Nothing checks it against
    // N: ids needs an entry for each unit visited, in visiting order.
    std::size_t i = 0;
    forEach([extension, &ids, &i](auto& unit) {
        unit.setClsId(ids[i++]);
        unit.setParent(extension);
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

void JointDaliELObject::attach(DaliReaders& readers)
{
    forEachUnit([&readers](auto& unit) { readers.add(&unit); });
}

JointDaliTWObject::JointDaliTWObject(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager,
                                     QObject* parent)
    : QObject(parent), m_type(type), m_manager(manager)
{
    const auto ids = HardwareLayout::daliTunableWhiteChannels(type);
    // The first id speaks for the whole set: when it is Unknown, the three channels keep no class
    // id and no parent from here.
    if (ids[0] == HardwareLayout::C::Unknown)
        return;
    place(this, ids, [this](auto f) { forEachUnit(f); });
}

JointDaliTWObject::~JointDaliTWObject() = default;

void JointDaliTWObject::attach(DaliReaders& readers)
{
    forEachUnit([&readers](auto& unit) { readers.add(&unit); });
}

JointDaliRGBWAFObject::JointDaliRGBWAFObject(Zir::ProviderType::Enum type, Synchronizer::INavoManager* manager,
                                             QObject* parent)
    : QObject(parent), m_type(type), m_manager(manager)
{
    m_channelsCount.setClsId(HardwareLayout::daliRgbwafChannelsCount);
    m_channelsCount.setParent(this);
}

JointDaliRGBWAFObject::~JointDaliRGBWAFObject() = default;

void JointDaliRGBWAFObject::attach(DaliReaders& readers)
{
    readers.add(&m_channelsCount);
}

} // namespace Vesk::Orvel::Logic::Entities
