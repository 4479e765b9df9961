/*
 * Builds twins with known answers and puts them into a simulated factory under the class names a
 * project's rows ask for. Every constructor here writes its tier and id to one process-wide log,
 * from which tests read the order of the build and the thread it ran on. Only the light reacts to
 * input: legacy commands and set items both change the same on/off flag and are answered with
 * replies stamped a little ahead. The other twins return fixed initial values or none.
 */
#include "StandInTwins.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/tiers/ManagerCouple.h"
#include "entities/core/tiers/ServerCouple.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "model/Provider.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VarId.h"
#include "sync/variables/Variable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QThread>

#include <stdexcept>

namespace DemoTest {

namespace {

// Appends to both lists, so entry i of calls and entry i of threads describe the same
// construction. There is no lock, so read or clear the log only while no build is running.
void note(const QString& tier, int id)
{
    builds().calls << QStringLiteral("%1 %2").arg(tier).arg(id);
    builds().threads << QThread::currentThread();
}

S::Value boolValue(bool on)
{
    S::Value value;
    value.SetBool(on);
    return value;
}

// Packs device and index into one id and stamps the value aheadMs from now. With 0 it is due at
// once; with 40 it is due 40 ms after the call.
S::Variable variable(int devId, int index, const S::Value& value, qint64 aheadMs)
{
    S::Variable v(S::buildVarId(uint(devId), uint(index)), value);
    v.setTimeStamp(QDateTime::currentDateTime().addMSecs(aheadMs));
    return v;
}

// Server, manager and lighting area of the demo project: built and noted, nothing more.
class StandInServer : public E::ServerCouple
{
public:
    StandInServer(const Vesk::Orvel::Zir::Server* record, Managers& managers, S::INavoManager* manager)
        : E::ServerCouple(record, managers, manager)
    {
        note(QStringLiteral("server"), devId());
    }
    R::ClassId::Enum self() const override { return R::ClassId::AppServer; }
};

class StandInManager : public E::ManagerCouple
{
public:
    StandInManager(const Vesk::Orvel::Zir::Manager* record, Providers& providers, S::INavoManager* manager)
        : E::ManagerCouple(record, providers, manager)
    {
        note(QStringLiteral("manager"), devId());
    }
    R::ClassId::Enum self() const override { return R::ClassId::Dali; }
};

class StandInArea : public E::EngineryCouple
{
public:
    StandInArea(const Vesk::Orvel::Zir::Enginery* record, const Providers& providers, S::INavoManager* manager)
        : E::EngineryCouple(record, providers, manager)
    {
        note(QStringLiteral("area"), devId());
    }
    // The area is never active, ignores switching and has no initial values, so it adds nothing to
    // what a client gets after a handshake.
    bool isActive() const override { return false; }
    void setActive(bool, bool, const QUuid&) override {}
    QVector<R::SynItem*> initialRozodu() override { return {}; }
    QVector<S::Variable> initialVariables() override { return {}; }
};

} // namespace

void BuildLog::clear()
{
    calls.clear();
    threads.clear();
}

// One log for the whole process, created on the first call. Entries pile up from test to test, so
// a test that compares them has to clear the log before its start.
BuildLog& builds()
{
    static BuildLog log;
    return log;
}

void addStandInTwins(E::EntityFactory& simulated)
{
    // A name the factory holds already has its real twin, which stays.
    const auto free = [&simulated](const char* name) { return !simulated.contains(QLatin1String(name)); };
    // The argument type given to add() matches the tier: a server is made from its managers, a
    // manager from its providers, a provider from its record alone, devices from providers and a
    // subsystem from its members.
    if (free("SopraCouple"))
        simulated.add<E::ServerArgs>("SopraCouple", [](const E::ServerArgs& a) {
            return QSharedPointer<StandInServer>(new StandInServer(a.record, a.managers, a.manager));
        });
    if (free("DaliCouple"))
        simulated.add<E::ManagerArgs>("DaliCouple", [](const E::ManagerArgs& a) {
            return QSharedPointer<StandInManager>(new StandInManager(a.record, a.providers, a.manager));
        });
    if (free("JointDaliDmRlCouple"))
        simulated.add<E::ProviderArgs>("JointDaliDmRlCouple", [](const E::ProviderArgs& a) {
            return QSharedPointer<StandInProvider>(new StandInProvider(a.record, a.manager));
        });
    if (free("DimmingLightCouple"))
        simulated.add<E::DeviceArgs>("DimmingLightCouple", [](const E::DeviceArgs& a) {
            return QSharedPointer<StandInLight>(new StandInLight(a.record, a.providers, a.manager));
        });
    if (free("LightingAreaCouple"))
        simulated.add<E::DeviceArgs>("LightingAreaCouple", [](const E::DeviceArgs& a) {
            return QSharedPointer<StandInArea>(new StandInArea(a.record, a.providers, a.manager));
        });
    if (free("LightingCouple"))
        simulated.add<E::SubsystemArgs>("LightingCouple", [](const E::SubsystemArgs& a) {
            return QSharedPointer<StandInSubsystem>(new StandInSubsystem(a.record, a.members, a.manager));
        });
}

// ---- light ----

StandInLight::StandInLight(const Vesk::Orvel::Zir::Enginery* record, const Providers& providers,
                           S::INavoManager* manager)
    : E::EngineryCouple(record, providers, manager)
{
    note(QStringLiteral("light"), devId());
    referenceFromBirth();
}

StandInLight::~StandInLight() = default;

// Only the step from 0 to 1 subscribes, so further references do not register the light again.
// Items for lightClass reach receive() through m_reader; commands arrive in processVariableLow().
int StandInLight::addRef()
{
    const int count = E::EngineryCouple::addRef();
    if (count == 1) {
        listenVariable(commandIndex);
        listen(int(lightClass), &m_reader);
    }
    return count;
}

int StandInLight::release()
{
    const int count = E::EngineryCouple::release();
    // Undoes both subscriptions of addRef() when the last reference goes. Two addRef() calls and
    // two release() calls thus give one subscription and one removal.
    if (count == 0) {
        shutdownVariable(commandIndex);
        shutdown(int(lightClass));
    }
    return count;
}

QVector<R::SynItem*> StandInLight::initialRozodu()
{
    return {R::prepareAtomSt(m_on, makeAddress(lightClass, false))};
}

QVector<S::Variable> StandInLight::initialVariables()
{
    return {variable(devId(), stateIndex, boolValue(m_on), 0)};
}

void StandInLight::processVariableLow(unsigned int index, bool, const S::Value& value, const QDateTime&, bool)
{
    // Only the command index is acted on; a value for the state index, 2, is dropped here.
    if (index != uint(commandIndex))
        return;
    // The refusal comes before m_on changes, so a refused command leaves the light as it was and
    // sends no state. The type is tested first, so GetInt() is not asked of a bool.
    if (value.GetType() == S::Value::Int && value.GetInt() == refusedValue)
        throw std::runtime_error("stand-in light refuses the command");
    // A bool is taken as it is; other values are read as int, where 0 means off and any other
    // number on.
    m_on = value.GetType() == S::Value::Bool ? value.GetBool() : value.GetInt() != 0;
    sendVariables({variable(devId(), stateIndex, boolValue(m_on), 40)}, false, false);
}

void StandInLight::receive(const R::SynItem* item)
{
    // Thrown before any reply is queued, so a run item gets neither acknowledgement nor state.
    // Actions other than run and set are dropped silently below.
    if (item->action() == R::Action::run)
        throw std::runtime_error("stand-in light has nothing to run");
    if (item->action() != R::Action::set)
        return;
    // An item without a "value" entry switches the light off, because toBool() of a missing entry
    // is false.
    m_on = item->getRawData().value(QStringLiteral("value")).toBool();
    const QUuid key = item->keyValue();
    // Both replies carry the key of the item they answer, and the smaller offset puts the
    // acknowledgement, at 10 ms, ahead of the state, at 40 ms.
    replyAck(lightClass, key, 10);
    replySyn(lightClass, key, 40, R::createAtom(m_on), false);
}

// ---- provider ----

StandInProvider::StandInProvider(const Vesk::Orvel::Zir::Provider* record, S::INavoManager* manager)
    : E::ProviderCouple(record, manager)
{
    note(QStringLiteral("provider"), devId());
}

StandInProvider::~StandInProvider() = default;

QVector<R::SynItem*> StandInProvider::initialRozodu()
{
    return {R::prepareAtomSt(true, makeAddress(providerClass, false))};
}

// ---- subsystem ----

StandInSubsystem::StandInSubsystem(const Vesk::Orvel::Zir::Duvovodaz* record, Members& members,
                                   S::INavoManager* manager)
    : E::DuvovodazCouple(record, members, manager)
{
    note(QStringLiteral("subsystem"), devId());
}

StandInSubsystem::~StandInSubsystem() = default;

QVector<R::SynItem*> StandInSubsystem::initialRozodu()
{
    return {R::prepareAtomSt(false, makeAddress(subsystemClass, false))};
}

QVector<S::Variable> StandInSubsystem::initialVariables()
{
    S::Value value;
    value.SetInt(subsystemValue);
    return {variable(devId(), subsystemIndex, value, 0)};
}

} // namespace DemoTest
