#pragma once

#include "entities/core/tiers/DuvovodazObject.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/shading/JIOVLMotionEngine.h"
#include "packets/interfaces/live/shading/JIOVLRotationEngine.h"

#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class EngineryObject;

// The second-generation shading of one location as a whole. It is addressed as a device of its
// own: its four functions show what the building reports for the group, never anything derived
// from the members, and its commands go to those functions; fanning them out to the members is
// the building's business. Its member lists are fixed when it is built. It holds no reference
// of its own: it listens only while its location attaches it or someone else holds it.
class ShadingObject : public DuvovodazObjTemplate<Zir::Attributes>,
                      public Rozodu::JIOVLMotionEngine,
                      public Rozodu::JIOVLRotationEngine
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLMotionEngine Vesk::Orvel::Rozodu::JIOVLRotationEngine)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* motion READ motion CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* positionLevel READ positionLevel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* rotation READ rotation CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* positionAngle READ positionAngle CONSTANT FINAL)

public:
    ShadingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~ShadingObject() override;

    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Shading; }

    Rozodu::OVLEnumFUnit<Rozodu::MotionShadingState::Enum, 1>* motion() override { return &m_motion; }
    Rozodu::OVLFUnit<unsigned short, 1>* positionLevel() override { return &m_positionLevel; }
    Rozodu::OVLEnumFUnit<Rozodu::RotationShadingState::Enum, 1>* rotation() override { return &m_rotation; }
    Rozodu::OVLFUnit<short, 1>* positionAngle() override { return &m_positionAngle; }

    Q_INVOKABLE bool hasShutters() const { return !m_shutters.isEmpty(); }
    Q_INVOKABLE bool hasCurtains() const { return !m_curtains.isEmpty(); }
    Q_INVOKABLE bool hasBlinds() const { return !m_blinds.isEmpty(); }
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // Two commands, motion then rotation, whether or not the group has blinds.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void rotateMinus();
    Q_INVOKABLE void rotatePlus();

    // A member that is not a live device leaves an empty entry, which still counts.
    using Kind = QVector<QSharedPointer<EngineryObject>>;
    const Kind& shutters() const { return m_shutters; }
    const Kind& curtains() const { return m_curtains; }
    const Kind& blinds() const { return m_blinds; }

private:
    void sortMembers();
    void installSetters();
    void followChannels();

    Rozodu::OVLEnumFUnit<Rozodu::MotionShadingState::Enum, 1> m_motion;
    Rozodu::OVLFUnit<unsigned short, 1> m_positionLevel;
    Rozodu::OVLEnumFUnit<Rozodu::RotationShadingState::Enum, 1> m_rotation;
    Rozodu::OVLFUnit<short, 1> m_positionAngle;

    Kind m_shutters;
    Kind m_curtains;
    Kind m_blinds;
};

} // namespace Vesk::Orvel::Logic::Entities
