/*
 * Drives a blind through four channels whose function classes come from the blind's layout row.
 * Writing a channel, from QML or from a command method here, runs its setter, which hands the
 * input to ShadingCommands to be checked and sent. Reports fill the channels through the
 * subscriptions that the first reference opens and the last release closes. The state queries keep
 * no flags of their own: they are worked out from the stored values on every call.
 */
#include "entities/shading/live/BlindObject_.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/shading/ShadingLayouts.h"
#include "entities/shading/live/ShadingCommands.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/RotationShadingCommand.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using BlindRow = ShadingLayout::Blind;

} // namespace

using Rozodu::MotionShadingCommand;
using Rozodu::MotionShadingState;
using Rozodu::RotationShadingCommand;
using Rozodu::RotationShadingState;

BlindObject_::BlindObject_(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager)
    : EngineryObjTemplate(record, providers, manager)
{
    // The class given here is named again in the channel's setter and in its watch below; all
    // three must agree, or commands and reports would concern different functions.
    m_motion.setClsId(BlindRow::travel.motion);
    m_motion.setParent(this);
    m_level.setClsId(BlindRow::travel.positionLevel);
    m_level.setParent(this);
    m_rotation.setClsId(BlindRow::slats.rotation);
    m_rotation.setParent(this);
    m_angle.setClsId(BlindRow::slats.positionAngle);
    m_angle.setParent(this);
    // Motion and rotation get no entry, so an unknown drive state does not keep the blind invalid.
    addValidity(int(BlindRow::travel.positionLevel), false);
    addValidity(int(BlindRow::slats.positionAngle), false);
    // The right is read when the setter runs, not when it is installed, so a changed right applies
    // to the next command.
    m_motion.assignSetter([this](const QVariant& input) {
        ShadingCommands::commandMotion(*this, absAccessRights(), input, BlindRow::travel.motion);
    });
    m_level.assignSetter([this](const QVariant& input) {
        ShadingCommands::commandLevel(*this, absAccessRights(), input, BlindRow::travel.positionLevel);
    });
    m_rotation.assignSetter([this](const QVariant& input) {
        ShadingCommands::commandRotation(*this, absAccessRights(), input, BlindRow::slats.rotation);
    });
    m_angle.assignSetter([this](const QVariant& input) {
        ShadingCommands::commandAngle(*this, absAccessRights(), input, BlindRow::slats.positionAngle);
    });
    DeviceCommands::watch(*this, m_motion, BlindRow::travel.motion);
    DeviceCommands::watch(*this, m_level, BlindRow::travel.positionLevel);
    DeviceCommands::watch(*this, m_rotation, BlindRow::slats.rotation);
    DeviceCommands::watch(*this, m_angle, BlindRow::slats.positionAngle);
    // Comes after the setters and watches so that they are in place before the first reference
    // starts the listening.
    referenceFromBirth();
}

BlindObject_::~BlindObject_() = default;

int BlindObject_::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    // Only the step from 0 to 1 subscribes; a second holder raises the count to 2 and shares the
    // subscriptions.
    if (count == 1) {
        listen(&m_motion);
        listen(&m_level);
        listen(&m_rotation);
        listen(&m_angle);
    }
    return count;
}

int BlindObject_::release()
{
    const int count = EngineryObjTemplate::release();
    // Going from 2 to 1 leaves the channels listening for the remaining holder.
    if (count == 0) {
        shutdown(&m_motion);
        shutdown(&m_level);
        shutdown(&m_rotation);
        shutdown(&m_angle);
    }
    return count;
}

void BlindObject_::open()
{
    // Takes the same path as a write from QML, so the setter checks the right here too.
    m_motion.setValue(QVariant::fromValue(MotionShadingCommand::Open));
}

void BlindObject_::close()
{
    m_motion.setValue(QVariant::fromValue(MotionShadingCommand::Close));
}

void BlindObject_::stop()
{
    // Each setter checks and sends on its own, so the outcome of the first does not decide whether
    // the second is tried.
    m_motion.setValue(QVariant::fromValue(MotionShadingCommand::Stop));
    m_rotation.setValue(QVariant::fromValue(RotationShadingCommand::Stop));
}

void BlindObject_::rotateMinus()
{
    m_rotation.setValue(QVariant::fromValue(RotationShadingCommand::CW));
}

void BlindObject_::rotatePlus()
{
    m_rotation.setValue(QVariant::fromValue(RotationShadingCommand::CCW));
}

bool BlindObject_::isOpening() const
{
    return ShadingCommands::holds(m_motion, MotionShadingState::Opening);
}

bool BlindObject_::isClosing() const
{
    return ShadingCommands::holds(m_motion, MotionShadingState::Closing);
}

bool BlindObject_::isStopped() const
{
    return ShadingCommands::holds(m_motion, MotionShadingState::Stopped);
}

bool BlindObject_::isOpened() const
{
    // A level of 49 rounds to 0 percent and counts as opened; 50 rounds up to 1 and does not.
    return ShadingCommands::levelInPercentIs(m_level, 0);
}

bool BlindObject_::isClosed() const
{
    // Holds from 9950, which rounds up to 100. It looks at the level alone, so it can be true
    // while isClosing() still is.
    return ShadingCommands::levelInPercentIs(m_level, 100);
}

bool BlindObject_::isRotatingCW() const
{
    return ShadingCommands::holds(m_rotation, RotationShadingState::CW);
}

bool BlindObject_::isRotatingCCW() const
{
    return ShadingCommands::holds(m_rotation, RotationShadingState::CCW);
}

bool BlindObject_::isRotationStopped() const
{
    return ShadingCommands::holds(m_rotation, RotationShadingState::Stopped);
}

bool BlindObject_::isRotatedCW() const
{
    return ShadingCommands::angleInDegreesIs(m_angle, -90);
}

bool BlindObject_::isRotatedCCW() const
{
    // 8950 rounds up to 90 and counts, 8949 gives 89 and does not.
    return ShadingCommands::angleInDegreesIs(m_angle, 90);
}

bool BlindObject_::running() const
{
    // A channel without a valid value counts as not moving, because holds() is false for it.
    return isOpening() || isClosing() || isRotatingCW() || isRotatingCCW();
}

} // namespace Vesk::Orvel::Logic::Entities
