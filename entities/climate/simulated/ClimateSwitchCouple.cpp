/*
 * Carries one on/off state in either of two protocols. With items, a command sets the unit, whose
 * feedback signal leads through __on to setActive; otherwise processVariableLow maps one of two
 * command indices to the same call. setActive stores the state, keeps the unit in step and sends
 * the answer, while the two command paths emit stateChanged afterwards.
 */
#include "entities/climate/simulated/ClimateSwitchCouple.h"

#include "entities/climate/simulated/ClimateTwin.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

QVector<int> switchCommands(const ClimateLayout::OnOff& row)
{
    return {row.legacyIndex(true), row.legacyIndex(false)};
}

} // namespace

ClimateSwitchCouple::ClimateSwitchCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                         Synchronizer::INavoManager* manager, const ClimateLayout::OnOff& row)
    : EngineryCplTemplate(record, providers, manager)
    , m_row(row)
{
    m_onUnit.value = false;
    ClimateTwin::adopt(m_onUnit, this);
    if (ClimateTwin::speaksItems()) {
        m_onUnit.value = isActive();
        ClimateTwin::setUp(m_onUnit, m_row.cls, manager);
        // Whatever the action: the handler answers from the unit's value.
        connect(&m_onUnit, &Rozodu::LbkFUnitBase::feedback, this,
                [this](Rozodu::Action::Enum, const QUuid& key) { __on(key); });
    }
}

ClimateSwitchCouple::~ClimateSwitchCouple()
{
    ClimateTwin::dropReaders(*this, {&m_onUnit});
}

int ClimateSwitchCouple::addRef()
{
    const int count = EngineryCplTemplate::addRef();
    // Only the first reference subscribes, and release undoes it only when the count returns to 0,
    // so references in between change nothing.
    if (count == 1)
        ClimateTwin::subscribe(*this, {&m_onUnit}, switchCommands(m_row), true);
    return count;
}

int ClimateSwitchCouple::release()
{
    const int count = EngineryCplTemplate::release();
    if (count == 0)
        ClimateTwin::subscribe(*this, {&m_onUnit}, switchCommands(m_row), false);
    return count;
}

void ClimateSwitchCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&,
                                             const QDateTime&, bool)
{
    if (!valid)
        return;
    // The index alone says on or off, so the value that comes with it is never read.
    if (index != unsigned(m_row.legacyIndex(true)) && index != unsigned(m_row.legacyIndex(false)))
        return;
    setActive(index == unsigned(m_row.legacyIndex(true)), false, QUuid());
    Q_EMIT stateChanged(this, QByteArray());
}

void ClimateSwitchCouple::setActive(bool on, bool, const QUuid& key)
{
    // The callers still emit stateChanged after this early return.
    if (on == isActive())
        return;
    storeActive(on);
    if (ClimateTwin::speaksItems()) {
        // A push from the group gets here without passing through the unit, so the unit is updated
        // by hand; on() and initialRozodu read it.
        m_onUnit.value = isActive();
        replySyn(m_row.cls, key, 40, Rozodu::createAtom(isActive()), false);
        return;
    }
    sendBool(m_row.state, isActive());
}

void ClimateSwitchCouple::__on(const QUuid& key)
{
    setActive(m_onUnit.value, true, key);
    Q_EMIT stateChanged(this, key.toByteArray());
}

QVector<Rozodu::SynItem*> ClimateSwitchCouple::initialRozodu()
{
    if (!ClimateTwin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(m_onUnit.value, makeAddress(m_row.cls, false))};
}

QVector<Synchronizer::Variable> ClimateSwitchCouple::initialVariables()
{
    if (ClimateTwin::speaksItems())
        return {};
    return {ClimateTwin::boolVariable(devId(), m_row.state, isActive())};
}

} // namespace Vesk::Orvel::Logic::Entities
