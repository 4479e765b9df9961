#pragma once

#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/shading/ShadingLayouts.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/shading/JIOVLMotionMechanics.h"

namespace Vesk::Orvel::Logic::Entities {

// The first-generation shading of one location as a whole, spoken by legacy variables in every
// mode. Like the second-generation group it is addressed as a device of its own and shows only
// the three flags the building reports for it (opened, closed, stopped), never its members'
// state. Its flags serve QML alone: writes to them are ignored. It listens only while its
// location attaches it or someone else holds it.
class MechanicsObject : public DuvovodazObjTemplate<Zir::Attributes>, public Rozodu::JIOVLMotionMechanics
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLMotionMechanics)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isOpened READ isOpened CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isClosed READ isClosed CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isStopped READ isStopped CONSTANT FINAL)

public:
    MechanicsObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~MechanicsObject() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Mechanics; }

    Rozodu::OVLFUnit<bool, 1>* isOpened() override { return &m_isOpened; }
    Rozodu::OVLFUnit<bool, 1>* isClosed() override { return &m_isClosed; }
    Rozodu::OVLFUnit<bool, 1>* isStopped() override { return &m_isStopped; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void stop();

private:
    // One of the row's commands.
    void command(int index);
    // The flag of one of the row's states; null for any other index.
    Rozodu::OVLFUnit<bool, 1>* channelOf(unsigned int index);

    Rozodu::OVLFUnit<bool, 1> m_isOpened;
    Rozodu::OVLFUnit<bool, 1> m_isClosed;
    Rozodu::OVLFUnit<bool, 1> m_isStopped;
};

} // namespace Vesk::Orvel::Logic::Entities
