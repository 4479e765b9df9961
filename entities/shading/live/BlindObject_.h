#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/shading/JIOVLMotionEngine.h"
#include "packets/interfaces/live/shading/JIOVLRotationEngine.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A blind of the item protocol: the veil drive (motion, closing level) and its slats (rotation
// Stopped, CW, CCW, and an angle in hundredths of a degree, -9000..9000, clockwise towards
// -9000). Commands are sent as one set item each and change no channel; the channels change
// when the device reports. The blind is valid while its level and its angle both are.
// Subscribed from birth to its last release.
class BlindObject_ : public EngineryObjTemplate<Zir::Attributes, void>,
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
    BlindObject_(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~BlindObject_() override;

    int addRef() override;
    int release() override;

    Rozodu::OVLEnumFUnit<Rozodu::MotionShadingState::Enum, 1>* motion() override { return &m_motion; }
    Rozodu::OVLFUnit<unsigned short, 1>* positionLevel() override { return &m_level; }
    Rozodu::OVLEnumFUnit<Rozodu::RotationShadingState::Enum, 1>* rotation() override { return &m_rotation; }
    Rozodu::OVLFUnit<short, 1>* positionAngle() override { return &m_angle; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // Stops the drive, then the slats: two commands, whether or not anything moves.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void rotateMinus();
    Q_INVOKABLE void rotatePlus();

    bool isOpening() const;
    bool isClosing() const;
    bool isStopped() const;
    // The level in whole percent (halves upwards) is 0, or 100.
    bool isOpened() const;
    bool isClosed() const;
    bool isRotatingCW() const;
    bool isRotatingCCW() const;
    bool isRotationStopped() const;
    // The angle in whole degrees (halves upwards) is -90, or +90.
    bool isRotatedCW() const;
    bool isRotatedCCW() const;
    bool running() const;

private:
    Rozodu::OVLEnumFUnit<Rozodu::MotionShadingState::Enum, 1> m_motion;
    Rozodu::OVLFUnit<unsigned short, 1> m_level;
    Rozodu::OVLEnumFUnit<Rozodu::RotationShadingState::Enum, 1> m_rotation;
    Rozodu::OVLFUnit<short, 1> m_angle;
};

} // namespace Vesk::Orvel::Logic::Entities
