#pragma once

#include "entities/shading/ShadingLayouts.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/attributes/Attributes.h"
#include "packets/classid/ClassId.h"
#include "packets/interfaces/live/shading/JIOVLMotionEngine.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The common drive of a curtain and a shutter: a motion channel (Stopped, Opening, Closing)
// and a closing level in hundredths of a percent (0 fully open, 10000 fully closed), both in
// the item protocol only. Commands are sent as one set item each and change no channel; the
// channels change when the device reports. The device is valid while its level is.
// Only its two subclasses are built: they name the function classes of the two channels.
class VeilObject_ : public EngineryObjTemplate<Zir::Attributes, void>, public Rozodu::JIOVLMotionEngine
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLMotionEngine)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* motion READ motion CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* positionLevel READ positionLevel CONSTANT FINAL)

public:
    ~VeilObject_() override;

    int addRef() override;
    int release() override;

    Rozodu::OVLEnumFUnit<Rozodu::MotionShadingState::Enum, 1>* motion() override { return &m_motion; }
    Rozodu::OVLFUnit<unsigned short, 1>* positionLevel() override { return &m_level; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void stop();

    bool isOpening() const;
    bool isClosing() const;
    bool isStopped() const;
    // The level in whole percent (halves upwards) is 0, or 100.
    bool isOpened() const;
    bool isClosed() const;
    bool running() const;

protected:
    // The function classes of motion and level; the subclass takes the first reference once
    // it is built.
    VeilObject_(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                const ShadingLayout::Travel& travel);

private:
    Rozodu::OVLEnumFUnit<Rozodu::MotionShadingState::Enum, 1> m_motion;
    Rozodu::OVLFUnit<unsigned short, 1> m_level;
};

} // namespace Vesk::Orvel::Logic::Entities
