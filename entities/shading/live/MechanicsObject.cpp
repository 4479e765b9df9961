#include "entities/shading/live/MechanicsObject.h"

#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/registry/ProtocolSelectors.h"
#include "sync/variables/Value.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

constexpr MechanicsObject::Index kStates[] = {MechanicsObject::OpenedState, MechanicsObject::ClosedState,
                                              MechanicsObject::StoppedState};

} // namespace

MechanicsObject::MechanicsObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazObjTemplate(record, members, manager)
{
    for (Index state : kStates)
        addValidity(int(state), false);
    for (Index state : kStates) {
        Rozodu::OVLFUnit<bool, 1>* channel = channelOf(unsigned(state));
        channel->setParent(this);
        QObject::connect(
            channel, &IStoredChannel::permanent, channel,
            [this, channel, state](bool, const QDateTime&) {
                setValid(int(state), channel->stored().isValid());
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
    case OpenedState: return &m_isOpened;
    case ClosedState: return &m_isClosed;
    case StoppedState: return &m_isStopped;
    default: return nullptr;
    }
}

// Group commands answer to the subsystem's own right; nothing is shown before the building
// reports back.
void MechanicsObject::command(Index index)
{
    if (DeviceCommands::accepted(*this, accessRights(), {}, QVariant()))
        sendBool(int(index), true);
}

void MechanicsObject::open()
{
    command(OpenCommand);
}

void MechanicsObject::close()
{
    command(CloseCommand);
}

void MechanicsObject::stop()
{
    command(StopCommand);
}

int MechanicsObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    if (count != 1)
        return count;
    for (Index state : kStates)
        listenVariable(int(state));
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
    for (Index state : kStates)
        shutdownVariable(int(state));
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
