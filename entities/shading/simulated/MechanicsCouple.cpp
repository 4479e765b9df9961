/*
 * Turns a shading group's legacy open, close and stop variables into runs of the member twins'
 * travel motors. The shade members are collected once, at construction; the first reference
 * subscribes the three variables and the last one drops them. An arriving command is translated
 * into a motor direction and handed to the members, and the group's own three flags stay as they
 * were.
 */
#include "entities/shading/simulated/MechanicsCouple.h"

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/core/tiers/TwinWire.h"
#include "entities/shading/ShadingLayouts.h"
#include "entities/shading/simulated/ShadingCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using MechanicsRow = ShadingLayout::Mechanics;

constexpr int kCommands[] = {MechanicsRow::openCommand, MechanicsRow::closeCommand, MechanicsRow::stopCommand};

} // namespace

MechanicsCouple::MechanicsCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                                 Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    // Filled before the twin is referenced: moveTo walks this list alone, so a command that met it
    // empty would move nothing.
    m_couples = shadeCouples(this->members());
    referenceFromBirth();
}

MechanicsCouple::~MechanicsCouple() = default;

int MechanicsCouple::addRef()
{
    const int count = DuvovodazCplTemplate::addRef();
    // The commands arrive as legacy variables whatever the demo's protocol option.
    if (count == 1)
        for (int index : kCommands)
            listenVariable(index);
    return count;
}

int MechanicsCouple::release()
{
    const int count = DuvovodazCplTemplate::release();
    if (count == 0)
        for (int index : kCommands)
            shutdownVariable(index);
    return count;
}

void MechanicsCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&, const QDateTime&,
                                         bool)
{
    if (!valid)
        return;
    // Down lowers a motor's value towards its open end at 0, which is why open maps to Down and
    // close to Up.
    switch (int(index)) {
    case MechanicsRow::openCommand: moveTo(LoopbackEngine::Down); break;
    case MechanicsRow::closeCommand: moveTo(LoopbackEngine::Up); break;
    case MechanicsRow::stopCommand: moveTo(LoopbackEngine::Rest); break;
    // An index that is no command leaves here, so stateChanged goes out only after one of the
    // three commands.
    default: return;
    }
    emit stateChanged(this, QByteArray());
}

QVector<Synchronizer::Variable> MechanicsCouple::initialVariables()
{
    return {Twin::boolVariable(devId(), MechanicsRow::openedState, m_opened),
            Twin::boolVariable(devId(), MechanicsRow::closedState, m_closed),
            Twin::boolVariable(devId(), MechanicsRow::stoppedState, m_stopped)};
}

void MechanicsCouple::moveTo(LoopbackEngine::State state)
{
    moveShades(m_couples, state);
}

} // namespace Vesk::Orvel::Logic::Entities
