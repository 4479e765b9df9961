/*
 * Turns writes on two channels into device commands and keeps both channels listening while the
 * object is referenced. The movement methods write to the motion channel and so reach its setter,
 * while the queries read only what the channels hold. A query made right after a command can
 * therefore still show the earlier state.
 */
#include "entities/shading/live/VeilObject_.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/shading/live/ShadingCommands.h"
#include "packets/enums/MotionShadingCommand.h"

namespace Vesk::Orvel::Logic::Entities {

using Rozodu::MotionShadingCommand;
using Rozodu::MotionShadingState;

VeilObject_::VeilObject_(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                         const ShadingLayout::Travel& travel)
    : EngineryObjTemplate(record, providers, manager)
{
    // Held in locals so that the lambdas capture the class by value and need nothing from the
    // travel reference later.
    const Rozodu::ClassId::Enum motionClass = travel.motion;
    const Rozodu::ClassId::Enum levelClass = travel.positionLevel;
    m_motion.setClsId(motionClass);
    m_motion.setParent(this);
    m_level.setClsId(levelClass);
    m_level.setParent(this);
    // The level starts as not valid; motion gets no entry, so validity does not wait for it.
    addValidity(int(levelClass), false);
    m_motion.assignSetter([this, motionClass](const QVariant& input) {
        ShadingCommands::commandMotion(*this, absAccessRights(), input, motionClass);
    });
    m_level.assignSetter([this, levelClass](const QVariant& input) {
        ShadingCommands::commandLevel(*this, absAccessRights(), input, levelClass);
    });
    DeviceCommands::watch(*this, m_motion, motionClass);
    DeviceCommands::watch(*this, m_level, levelClass);
}

VeilObject_::~VeilObject_() = default;

int VeilObject_::addRef()
{
    const int count = EngineryObjTemplate::addRef();
    // A second reference returns 2 and registers nothing more, which matches release acting only
    // at 0.
    if (count == 1) {
        listen(&m_motion);
        listen(&m_level);
    }
    return count;
}

int VeilObject_::release()
{
    const int count = EngineryObjTemplate::release();
    if (count == 0) {
        shutdown(&m_motion);
        shutdown(&m_level);
    }
    return count;
}

void VeilObject_::open()
{
    m_motion.setValue(QVariant::fromValue(MotionShadingCommand::Open));
}

void VeilObject_::close()
{
    m_motion.setValue(QVariant::fromValue(MotionShadingCommand::Close));
}

void VeilObject_::stop()
{
    m_motion.setValue(QVariant::fromValue(MotionShadingCommand::Stop));
}

bool VeilObject_::isOpening() const
{
    return ShadingCommands::holds(m_motion, MotionShadingState::Opening);
}

bool VeilObject_::isClosing() const
{
    return ShadingCommands::holds(m_motion, MotionShadingState::Closing);
}

bool VeilObject_::isStopped() const
{
    return ShadingCommands::holds(m_motion, MotionShadingState::Stopped);
}

bool VeilObject_::isOpened() const
{
    // Rounding leaves a margin at the end: a level of 49 hundredths still counts as opened, while
    // 50 becomes 1 percent and does not.
    return ShadingCommands::levelInPercentIs(m_level, 0);
}

bool VeilObject_::isClosed() const
{
    // In the same way 9950 rounds to 100 and counts as closed, while 9949 gives 99 and does not.
    return ShadingCommands::levelInPercentIs(m_level, 100);
}

bool VeilObject_::running() const
{
    return isOpening() || isClosing();
}

} // namespace Vesk::Orvel::Logic::Entities
