#include "entities/shading/live/ShadingObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/registry/ProtocolSelectors.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/shading/live/ShadingCommands.h"
#include "packets/enums/MotionShadingCommand.h"
#include "packets/enums/RotationShadingCommand.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;

} // namespace

ShadingObject::ShadingObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazObjTemplate(record, members, manager)
{
    m_motion.setClsId(C::Shading_Motion);
    m_positionLevel.setClsId(C::Shading_PositionLevel);
    m_rotation.setClsId(C::Shading_Rotation);
    m_positionAngle.setClsId(C::Shading_PositionAngle);
    for (IStoredChannel* channel :
         std::initializer_list<IStoredChannel*>{&m_motion, &m_positionLevel, &m_rotation, &m_positionAngle})
        channel->setParent(this);
    sortMembers();
    // Only the position entries count; a group without blinds has no angle to wait for.
    addValidity(int(C::Shading_PositionLevel), false);
    addValidity(int(C::Shading_PositionAngle), !hasBlinds());
    installSetters();
    followChannels();
}

// The entity bases take back whatever is still registered, so a group destroyed while attached
// leaves nothing behind for a later delivery to find.
ShadingObject::~ShadingObject() = default;

void ShadingObject::sortMembers()
{
    using T = Zir::EngineryType;
    for (const QSharedPointer<EngineryShell>& shell : members()) {
        if (!shell)
            continue;
        Kind* kind = nullptr;
        switch (shell->type()) {
        case T::Shutter: kind = &m_shutters; break;
        case T::Curtain: kind = &m_curtains; break;
        case T::Blind: kind = &m_blinds; break;
        default: break;
        }
        if (kind)
            kind->append(qSharedPointerDynamicCast<EngineryObject>(shell));
    }
}

// Group commands answer to the subsystem's own right, never to a member's.
void ShadingObject::installSetters()
{
    using namespace ShadingCommands;
    m_motion.assignSetter(
        [this](const QVariant& input) { commandMotion(*this, accessRights(), input, C::Shading_Motion); });
    m_positionLevel.assignSetter(
        [this](const QVariant& input) { commandLevel(*this, accessRights(), input, C::Shading_PositionLevel); });
    m_rotation.assignSetter(
        [this](const QVariant& input) { commandRotation(*this, accessRights(), input, C::Shading_Rotation); });
    m_positionAngle.assignSetter(
        [this](const QVariant& input) { commandAngle(*this, accessRights(), input, C::Shading_PositionAngle); });
}

// Motion and rotation have no validity entry: their reports only announce.
void ShadingObject::followChannels()
{
    DeviceCommands::watch(*this, m_motion, C::Shading_Motion);
    DeviceCommands::watch(*this, m_positionLevel, C::Shading_PositionLevel);
    DeviceCommands::watch(*this, m_rotation, C::Shading_Rotation);
    DeviceCommands::watch(*this, m_positionAngle, C::Shading_PositionAngle);
}

void ShadingObject::open()
{
    m_motion.setValue(int(Rozodu::MotionShadingCommand::Open));
}

void ShadingObject::close()
{
    m_motion.setValue(int(Rozodu::MotionShadingCommand::Close));
}

void ShadingObject::stop()
{
    m_motion.setValue(int(Rozodu::MotionShadingCommand::Stop));
    m_rotation.setValue(int(Rozodu::RotationShadingCommand::Stop));
}

void ShadingObject::rotateMinus()
{
    m_rotation.setValue(int(Rozodu::RotationShadingCommand::CW));
}

void ShadingObject::rotatePlus()
{
    m_rotation.setValue(int(Rozodu::RotationShadingCommand::CCW));
}

int ShadingObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    if (count != 1)
        return count;
    listen(int(C::Shading_Motion), &m_motion);
    listen(int(C::Shading_PositionLevel), &m_positionLevel);
    listen(int(C::Shading_Rotation), &m_rotation);
    listen(int(C::Shading_PositionAngle), &m_positionAngle);
    if (mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// The broker topic goes first, then the readers; each call takes back only what this group
// holds, so a source changed meanwhile leaves nothing registered.
int ShadingObject::release()
{
    const int count = DuvovodazObjTemplate::release();
    if (count != 0)
        return count;
    mqttUnsubsribe({});
    for (C::Enum cls : {C::Shading_Motion, C::Shading_PositionLevel, C::Shading_Rotation, C::Shading_PositionAngle})
        shutdown(int(cls));
    return count;
}

} // namespace Vesk::Orvel::Logic::Entities
