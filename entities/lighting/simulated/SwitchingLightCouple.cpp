#include "entities/lighting/simulated/SwitchingLightCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ItemBuilders.h"
#include "sync/session/INavoManager.h"

#include <QJsonValue>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;
using Unit = Rozodu::LbkFUnitBase;

enum Legacy : unsigned int { On = 0, Off = 1, OnState = 2, GroupOn = 3, GroupOff = 4 };

} // namespace

SwitchingLightCouple::SwitchingLightCouple(const Zir::Enginery* record,
                                           QVector<QSharedPointer<ProviderShell>>& providers,
                                           Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GLightingCouple(record, providers, manager)
    , m_history(std::move(history))
{
    bool ok = false;
    storeActive(LightingDetail::sceneValueOf<bool>(rand(), &ok));
    const bool items = Twin::speaksItems();
    m_chart = std::make_unique<GLightingLbkResource>(this, LoopbackEntries(), items, true);
    if (items) {
        m_onUnit.value = isActive();
        Twin::setUp(m_onUnit, R::SwitchingLight_On, Unit::AckAndFeedback, 10, manager, this);
        Twin::setUp(m_groupUnit, R::SwitchingLight_GroupLevel, Unit::FeedbackOnly, -1, manager, this);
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
    if (count == 1)
        Twin::subscribe(*this, {&m_onUnit, &m_groupUnit}, {On, Off, GroupOn, GroupOff}, true);
    return count;
}

int SwitchingLightCouple::release()
{
    const int count = GLightingCouple::release();
    if (count == 0)
        Twin::subscribe(*this, {&m_onUnit, &m_groupUnit}, {On, Off, GroupOn, GroupOff}, false);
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
    if (active == isActive())
        return;
    storeActive(active);
    response(0, key);
}

void SwitchingLightCouple::response(unsigned int, const QUuid& key)
{
    if (!Twin::speaksItems()) {
        sendBool(OnState, isActive());
        return;
    }
    m_onUnit.value = isActive();
    replySyn(R::SwitchingLight_On, key, 40, Rozodu::createAtom(isActive()), false);
}

void SwitchingLightCouple::__on(const QUuid& key, bool group)
{
    if (group) {
        Twin::record(m_history, devId(), R::SwitchingLight_GroupLevel, QJsonValue(int(m_groupUnit.value)));
        setActive(m_groupUnit.value != 0, true, key);
    } else {
        Twin::record(m_history, devId(), R::SwitchingLight_On, QJsonValue(m_onUnit.value));
        setActive(m_onUnit.value, true, key);
    }
    Q_EMIT stateChanged(this, key.toByteArray());
}

void SwitchingLightCouple::processVariableLow(unsigned int index, bool valid, const Synchronizer::Value&,
                                              const QDateTime&, bool)
{
    if (!valid)
        return;
    switch (index) {
    case On:
    case Off:
        setActive(index == On, true, QUuid());
        break;
    case GroupOn:
    case GroupOff:
        setActive(index == GroupOn, true, QUuid());
        break;
    default:
        return;
    }
    Q_EMIT stateChanged(this, QByteArray());
}

QVector<Rozodu::SynItem*> SwitchingLightCouple::initialRozodu()
{
    if (!Twin::speaksItems())
        return {};
    return {Rozodu::prepareAtomSt(isActive(), makeAddress(R::SwitchingLight_On, false))};
}

QVector<Synchronizer::Variable> SwitchingLightCouple::initialVariables()
{
    if (Twin::speaksItems())
        return {};
    return {Twin::boolVariable(devId(), OnState, isActive())};
}

} // namespace Vesk::Orvel::Logic::Entities
