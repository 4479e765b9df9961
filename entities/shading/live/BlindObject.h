/*
 * Declares a blind whose states are separate channels: one for each legacy flag, plus a level and
 * an angle. Reports reach the channels through the table of the base class, which the constructor
 * fills. The accessors hand those same channels to QML and to the two engine interfaces, while the
 * underscore queries read the flags as plain booleans for C++. The invokables only send, so a
 * query made straight after one still gives the last reported state.
 */
#pragma once

#include "entities/shading/live/GLegacyShade.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/shading/JIOVLMotionEngineOld.h"
#include "packets/interfaces/live/shading/JIOVLRotationEngineOld.h"

namespace Vesk::Orvel::Logic::Entities {

// A first-generation blind: it moves like a veil and also turns its slats. It is valid once
// every one of its ten flags has been reported valid; the level and the angle do not count.
class BlindObject : public GLegacyShade<Zir::Attributes, void>,
                    public Rozodu::JIOVLMotionEngineOld,
                    public Rozodu::JIOVLRotationEngineOld
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLMotionEngineOld Vesk::Orvel::Rozodu::JIOVLRotationEngineOld)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isOpening READ isOpening CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isOpened READ isOpened CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isClosing READ isClosing CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isClosed READ isClosed CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isStopped READ isStopped CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* closenessLevel READ closenessLevel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isRotatingMinus READ isRotatingMinus CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isRotatedMinus READ isRotatedMinus CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isRotatingPlus READ isRotatingPlus CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isRotatedPlus READ isRotatedPlus CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isRotationStopped READ isRotationStopped CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* rotationAngle READ rotationAngle CONSTANT FINAL)

public:
    // Already takes the birth reference, so a state that a derived class declared in its own
    // constructor would come after it.
    BlindObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~BlindObject() override;

    // Each accessor returns the address of a member: never null, the same for the whole life of
    // the blind, as CONSTANT promises, and not to be deleted by the caller.
    Rozodu::OVLFUnit<bool, 1>* isOpening() override { return &m_opening; }
    Rozodu::OVLFUnit<bool, 1>* isOpened() override { return &m_opened; }
    Rozodu::OVLFUnit<bool, 1>* isClosing() override { return &m_closing; }
    Rozodu::OVLFUnit<bool, 1>* isClosed() override { return &m_closed; }
    Rozodu::OVLFUnit<bool, 1>* isStopped() override { return &m_stopped; }
    Rozodu::OVLFUnit<int, 1>* closenessLevel() override { return &m_closeness; }
    Rozodu::OVLFUnit<bool, 1>* isRotatingMinus() override { return &m_rotatingMinus; }
    Rozodu::OVLFUnit<bool, 1>* isRotatedMinus() override { return &m_rotatedMinus; }
    Rozodu::OVLFUnit<bool, 1>* isRotatingPlus() override { return &m_rotatingPlus; }
    Rozodu::OVLFUnit<bool, 1>* isRotatedPlus() override { return &m_rotatedPlus; }
    Rozodu::OVLFUnit<bool, 1>* isRotationStopped() override { return &m_rotationStopped; }
    Rozodu::OVLFUnit<int, 1>* rotationAngle() override { return &m_angle; }

    // Returns nothing even when the right is missing and no command was sent; only a later report
    // shows an effect.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // Stops the motion, then the slats: two variables.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void rotateMinus();
    Q_INVOKABLE void rotatePlus();

    // Each query asks for a valid true, so false may also mean that the flag is empty or invalid.
    // Neither opening nor closing therefore does not prove a stop; ask _isStopped() for that.
    bool _isOpening() const { return shows(m_opening); }
    bool _isOpened() const { return shows(m_opened); }
    bool _isClosing() const { return shows(m_closing); }
    bool _isClosed() const { return shows(m_closed); }
    bool _isStopped() const { return shows(m_stopped); }
    bool _isRotatingMinus() const { return shows(m_rotatingMinus); }
    bool _isRotatedMinus() const { return shows(m_rotatedMinus); }
    bool _isRotatingPlus() const { return shows(m_rotatingPlus); }
    bool _isRotatedPlus() const { return shows(m_rotatedPlus); }
    bool _isRotationStopped() const { return shows(m_rotationStopped); }
    // Built from the four moving flags, not from the stopped ones: while isRotatingPlus is a valid
    // true the blind runs, even if isStopped is true as well. Before the first report it is false.
    bool running() const { return _isOpening() || _isClosing() || _isRotatingMinus() || _isRotatingPlus(); }

private:
    // The callbacks in the base's table hold references to these channels, so they must stay
    // members at a fixed address. They are parented to the blind but destroyed before its QObject
    // base, which takes them off the child list in time to avoid a second delete.
    Rozodu::OVLFUnit<bool, 1> m_opening;
    Rozodu::OVLFUnit<bool, 1> m_opened;
    Rozodu::OVLFUnit<bool, 1> m_closing;
    Rozodu::OVLFUnit<bool, 1> m_closed;
    Rozodu::OVLFUnit<bool, 1> m_stopped;
    // May still be empty when the blind is already valid, so a reader has to check the channel's
    // own state.
    Rozodu::OVLFUnit<int, 1> m_closeness;
    Rozodu::OVLFUnit<bool, 1> m_rotatingMinus;
    Rozodu::OVLFUnit<bool, 1> m_rotatedMinus;
    Rozodu::OVLFUnit<bool, 1> m_rotatingPlus;
    Rozodu::OVLFUnit<bool, 1> m_rotatedPlus;
    Rozodu::OVLFUnit<bool, 1> m_rotationStopped;
    Rozodu::OVLFUnit<int, 1> m_angle;
};

} // namespace Vesk::Orvel::Logic::Entities
