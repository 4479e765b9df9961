#include "entities/shading/live/MechanicsObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/registry/ProtocolSelectors.h"
#include "sync/variables/Value.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using MechanicsRow = ShadingLayout::Mechanics;

constexpr int kStates[] = {MechanicsRow::openedState, MechanicsRow::closedState, MechanicsRow::stoppedState};

} // namespace

MechanicsObject::MechanicsObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazObjTemplate(record, members, manager)
{
    for (int state : kStates)
        addValidity(state, false);
    for (int state : kStates) {
        Rozodu::OVLFUnit<bool, 1>* channel = channelOf(unsigned(state));
        channel->setParent(this);
        QObject::connect(
            channel, &IStoredChannel::permanent, channel,
            [this, channel, state](bool, const QDateTime&) {
                setValid(state, channel->stored().isValid());
                DeviceCommands::announce(*this);
            },
            Qt::DirectConnection);
    }
}

// The entity bases take back the variables still registered, so a group destroyed while
// attached leaves nothing behind for a later delivery to find.
MechanicsObject::~MechanicsObject() = default;

Rozodu::OVLFUnit<bool, 1>* MechanicsObject::channelOf(unsigned int index)
{
    switch (index) {
    case MechanicsRow::openedState: return &m_isOpened;
    case MechanicsRow::closedState: return &m_isClosed;
    case MechanicsRow::stoppedState: return &m_isStopped;
    default: return nullptr;
    }
}

// Group commands answer to the subsystem's own right; nothing is shown before the building
// reports back.
void MechanicsObject::command(int index)
{
    if (DeviceCommands::accepted(*this, accessRights(), {}, QVariant()))
        sendBool(index, true);
}

void MechanicsObject::open()
{
    command(MechanicsRow::openCommand);
}

void MechanicsObject::close()
{
    command(MechanicsRow::closeCommand);
}

void MechanicsObject::stop()
{
    command(MechanicsRow::stopCommand);
}

int MechanicsObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    if (count != 1)
        return count;
    for (int state : kStates)
        listenVariable(state);
    if (mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// The broker topic first, then the variables; each call takes back only what this group holds.
int MechanicsObject::release()
{
    const int count = DuvovodazObjTemplate::release();
    if (count != 0)
        return count;
    mqttUnsubsribe({});
    for (int state : kStates)
        shutdownVariable(state);
    return count;
}

void MechanicsObject::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                                         const QDateTime& timestamp, bool)
{
    Rozodu::OVLFUnit<bool, 1>* channel = channelOf(index);
    if (!channel)
        return;
    // A value of another type leaves the flag as it was; the change is announced all the same.
    try {
        DeviceCommands::storeLegacy(*channel, value.GetBool(), valid, timestamp);
    } catch (const Synchronizer::Value::TypeError& fault) {
        DeviceCommands::reportWrongType(QtWarningMsg, fault.actual);
    }
    DeviceCommands::announce(*this);
}

} // namespace Vesk::Orvel::Logic::Entities
