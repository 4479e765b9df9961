#include "entities/shading/simulated/MechanicsCouple.h"

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/core/tiers/TwinWire.h"
#include "entities/shading/simulated/ShadingCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The group's legacy variables: commands at the even indices, the states after each.
enum Index : int { Open = 0, Opened = 1, Close = 2, Closed = 3, Stop = 4, Stopped = 5 };

} // namespace

MechanicsCouple::MechanicsCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                                 Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    m_couples = shadeCouples(this->members());
    referenceFromBirth();
}

MechanicsCouple::~MechanicsCouple() = default;

int MechanicsCouple::addRef()
{
    const int count = DuvovodazCplTemplate::addRef();
    // The commands arrive as legacy variables whatever the demo's protocol option.
    if (count == 1)
        for (int index : {Open, Close, Stop})
            listenVariable(index);
    return count;
}

int MechanicsCouple::release()
{
    const int count = DuvovodazCplTemplate::release();
    if (count == 0)
        for (int index : {Open, Close, Stop})
            shutdownVariable(index);
    return count;
}

void MechanicsCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&, const QDateTime&,
                                         bool)
{
    if (!valid)
        return;
    switch (int(index)) {
    case Open: moveTo(LoopbackEngine::Down); break;
    case Close: moveTo(LoopbackEngine::Up); break;
    case Stop: moveTo(LoopbackEngine::Rest); break;
    default: return;
    }
    emit stateChanged(this, QByteArray());
}

QVector<Synchronizer::Variable> MechanicsCouple::initialVariables()
{
    return {Twin::boolVariable(devId(), Opened, m_opened), Twin::boolVariable(devId(), Closed, m_closed),
            Twin::boolVariable(devId(), Stopped, m_stopped)};
}

void MechanicsCouple::moveTo(LoopbackEngine::State state)
{
    moveShades(m_couples, state);
}

} // namespace Vesk::Orvel::Logic::Entities
