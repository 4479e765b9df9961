/*
 * Simulates a light that can only be on or off, over either of two protocols chosen by
 * Twin::speaksItems(). Item commands arrive as unit feedback and go through __on; legacy commands
 * arrive by index in processVariableLow. Both end in setActive, which stores a changed state and
 * answers through response, and both then emit stateChanged. The stored active state is the master
 * copy, and m_onUnit is brought into line with it whenever an item answer is sent.
 */
#include "entities/lighting/simulated/SwitchingLightCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"

#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Unit = Rozodu::LbkFUnitBase;
using SwitchingRow = LightLayout::SwitchingLight;

// The legacy commands, in the order the twin subscribes them.
QVector<int> switchingCommands()
{
    return {SwitchingRow::onOff.legacyIndex(true, true), SwitchingRow::onOff.legacyIndex(false, true),
            SwitchingRow::onOff.legacyIndex(true, false), SwitchingRow::onOff.legacyIndex(false, false)};
}

} // namespace

SwitchingLightCouple::SwitchingLightCouple(const Zir::Enginery* record,
                                           QVector<QSharedPointer<ProviderShell>>& providers,
                                           Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GLightingCouple(record, providers, manager)
    , m_history(std::move(history))
{
    bool ok = false;
    // The state is stored before the units are set up, because m_onUnit copies it below. rand()
    // gives true here, so the light starts on.
    storeActive(LightingDetail::sceneValueOf<bool>(rand(), &ok));
    const bool items = Twin::speaksItems();
    m_chart = std::make_unique<GLightingLbkResource>(this, LoopbackEntries(), items, true);
    if (items) {
        m_onUnit.value = isActive();
        Twin::setUp(m_onUnit, SwitchingRow::onOff.single, Unit::AckAndFeedback, 10, manager, this);
        // The group unit only gives feedback; the -1 makes setUp leave its acknowledge delay
        // untouched.
        Twin::setUp(m_groupUnit, SwitchingRow::onOff.group, Unit::FeedbackOnly, -1, manager, this);
        // Passing this as context ends the connection with the light, so the lambda cannot run on
        // a destroyed object.
        connect(&m_onUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, false); });
        connect(&m_groupUnit, &Unit::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key, true); });
    }
    referenceFromBirth();
}

SwitchingLightCouple::~SwitchingLightCouple() = default;

int SwitchingLightCouple::addRef()
{
    const int count = GLightingCouple::addRef();
    // Subscribes on the step from no reference to one; later references only raise the count.
    // release undoes it when the count is back to 0, with the same units and commands.
    if (count == 1)
        Twin::subscribe(*this, {&m_onUnit, &m_groupUnit}, switchingCommands(), true);
    return count;
}

int SwitchingLightCouple::release()
{
    const int count = GLightingCouple::release();
    if (count == 0)
        Twin::subscribe(*this, {&m_onUnit, &m_groupUnit}, switchingCommands(), false);
    return count;
}

GLightingLbkResource* SwitchingLightCouple::getLoopbackResource() const
{
    return m_chart.get();
}

QVariant SwitchingLightCouple::rand() const
{
    return QVariant(true);
}

void SwitchingLightCouple::setActive(bool active, bool, const QUuid& key)
{
    // A command for the present state is neither stored nor answered, even when force is set.
    if (active == isActive())
        return;
    storeActive(active);
    response(0, key);
}

void SwitchingLightCouple::response(unsigned int, const QUuid& key)
{
    // Legacy clients get the plain state variable and no key; item clients get a reply that
    // carries the key of the command.
    if (!Twin::speaksItems()) {
        sendBool(SwitchingRow::onState, isActive());
        return;
    }
    // Needed after a group or scene change, which alters the stored state without touching this
    // unit.
    m_onUnit.value = isActive();
    replySyn(SwitchingRow::onOff.single, key, 40, Rozodu::createAtom(isActive()), false);
}

void SwitchingLightCouple::__on(const QUuid& key, bool group)
{
    if (group) {
        Twin::record(m_history, devId(), SwitchingRow::onOff.group, QJsonValue(int(m_groupUnit.value)));
        // The group sends a level, not a flag: 0 switches off, and 1 or 80 alike switch on.
        setActive(m_groupUnit.value != 0, true, key);
    } else {
        Twin::record(m_history, devId(), SwitchingRow::onOff.single, QJsonValue(m_onUnit.value));
        setActive(m_onUnit.value, true, key);
    }
    // Emitted even when setActive found nothing to change, so listeners hear of each item command.
    Q_EMIT stateChanged(this, key.toByteArray());
}

void SwitchingLightCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&,
                                              const QDateTime&, bool)
{
    bool on = false;
    // The index alone carries the request, so the value is not read; an invalid variable or an
    // unrelated index is dropped.
    if (!valid || !Twin::switchedBy(index, SwitchingRow::onOff, on))
        return;
    setActive(on, true, QUuid());
    Q_EMIT stateChanged(this, QByteArray());
}

QVector<Rozodu::SynItem*> SwitchingLightCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(isActive(), makeAddress(SwitchingRow::onOff.single, false))};
}

QVector<Synchronizer::Variable> SwitchingLightCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    return {Twin::boolVariable(devId(), SwitchingRow::onState, isActive())};
}

} // namespace Vesk::Orvel::Logic::Entities
