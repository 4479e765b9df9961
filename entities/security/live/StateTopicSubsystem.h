#pragma once

#include "entities/core/tiers/DuvovodazObject.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// A live subsystem of this family without functions of its own: its members, its validity, its
// location's attach and detach, and, over a broker with the item protocol, its one state topic
// subscribed while it is referenced. The attributes of its record are kept and never read.
class StateTopicSubsystem : public DuvovodazObjTemplate<Zir::Attributes>
{
public:
    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override { return m_self; }

protected:
    // self: the subsystem's own class id, from which its state topic is built.
    StateTopicSubsystem(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager,
                        Rozodu::ClassId::Enum self);
    ~StateTopicSubsystem() override;

private:
    Rozodu::ClassId::Enum m_self;
};

// The access-control subsystem of a location; its doors and turnstiles are never built.
class AccessObject final : public StateTopicSubsystem
{
public:
    AccessObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : StateTopicSubsystem(record, members, manager, Rozodu::ClassId::Access)
    {
    }
};

// The multiroom subsystem of a location: its audio and video renderers.
class MultiroomObject final : public StateTopicSubsystem
{
public:
    MultiroomObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : StateTopicSubsystem(record, members, manager, Rozodu::ClassId::Multiroom)
    {
    }
};

// The water subsystem of a location: its meters.
class WaterObject final : public StateTopicSubsystem
{
public:
    WaterObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : StateTopicSubsystem(record, members, manager, Rozodu::ClassId::Water)
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
