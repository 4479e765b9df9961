/*
 * Keeps one on/off state for a scenario and reports its changes. Item commands come through the
 * feedback of m_onUnit to commanded, legacy ones through processVariableLow as two separate
 * variables; both call setActive and then emit stateChanged. The stored active flag decides
 * whether a command changes anything. The first reference opens the subscriptions and the last
 * release closes them.
 */
#include "entities/security/simulated/ScenarioCouple.h"

#include "entities/core/tiers/TwinWire.h"
#include "entities/security/ScenarioLayout.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Shared by addRef and release, so that what was subscribed is exactly what is dropped.
const QVector<int> kScenarioCommands{ScenarioLayout::switchOn, ScenarioLayout::switchOff};

} // namespace

ScenarioCouple::ScenarioCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                               Synchronizer::INavoManager* manager)
    : EngineryCplTemplate(record, providers, manager)
{
    m_onUnit.value = false;
    // The unit is a member as well as a child: it is destroyed before the QObject base and leaves
    // its parent's child list, so it is not deleted twice.
    m_onUnit.setParent(this);
    if (Twin::speaksItems()) {
        m_onUnit.value = isActive();
        // The unit acknowledges after 10 ms and leaves the state answer to the twin.
        m_onUnit.setFeedback(Rozodu::LbkFUnitBase::AckAndFeedback);
        m_onUnit.setAckDelay(10);
        m_onUnit.setClsId(ScenarioLayout::onClass);
        m_onUnit.link(manager);
        connect(&m_onUnit, &Rozodu::LbkFUnitBase::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { commanded(key); });
    }
    referenceFromBirth();
}

ScenarioCouple::~ScenarioCouple()
{
    Twin::dropReaders(*this, {&m_onUnit});
}

int ScenarioCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    if (count == 1)
        Twin::subscribe(*this, {&m_onUnit}, kScenarioCommands, true);
    return count;
}

int ScenarioCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        Twin::subscribe(*this, {&m_onUnit}, kScenarioCommands, false);
    return count;
}

// The command variables carry true; which one arrived says on or off.
void ScenarioCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&, const QDateTime&,
                                        bool)
{
    if (!valid || (index != unsigned(ScenarioLayout::switchOn) && index != unsigned(ScenarioLayout::switchOff)))
        return;
    // The check above let only the two commands through, so false here means switchOff.
    setActive(index == unsigned(ScenarioLayout::switchOn), false, QUuid());
    emit stateChanged(this, QByteArray());
}

void ScenarioCouple::setActive(bool on, bool, const QUuid& key)
{
    if (on == isActive())
        return;
    // Must come before the report, which reads isActive() back: switching from off to on would
    // otherwise send the old false.
    storeActive(on);
    if (Twin::speaksItems())
        replySyn(ScenarioLayout::onClass, key, 40, Rozodu::createAtom(isActive()), false);
    else
        sendBool(ScenarioLayout::state, isActive());
}

void ScenarioCouple::commanded(const QUuid& key)
{
    // The unit already holds the commanded value when its feedback arrives. A repeated command is
    // dropped inside setActive but still announced below.
    setActive(m_onUnit.value, true, key);
    emit stateChanged(this, key.toByteArray());
}

QVector<Rozodu::SynItem*> ScenarioCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(m_onUnit.value, makeAddress(ScenarioLayout::onClass, false))};
}

QVector<Synchronizer::Variable> ScenarioCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    return {Twin::boolVariable(devId(), ScenarioLayout::state, isActive())};
}

} // namespace Vesk::Orvel::Logic::Entities
