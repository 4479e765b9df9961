#pragma once

// Entity classes of every tier and side that only record what they were built with, so that
// the registries and the factory can be checked without the device families.

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include "entities/core/dali/Dali2PvdCouple.h"
#include "entities/core/tiers/DuvovodazCouple.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/registry/EntityArgs.h"
#include "entities/core/alerts/IAlertObject.h"
#include "entities/core/tiers/ManagerCouple.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/core/tiers/ProviderCouple.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/core/tiers/ServerCouple.h"
#include "entities/core/tiers/ServerObject.h"
#include "packets/items/JIItemReader.h"

namespace Vesk::Orvel::Logic::Entities {
class EntityFactory;
}

namespace BelvoTest {
class MessageCapture;
}

namespace RegistryTest {

namespace E = Vesk::Orvel::Logic::Entities;
namespace S = Vesk::Orvel::Synchronizer;

// What one construction was given.
struct Built
{
    QByteArray name;        // the name the class was added under
    E::ArgKind kind = E::ArgKind::None;
    int recordId = 0;
    QVector<int> list;      // managers, providers or members, by id, as passed
    S::INavoManager* manager = nullptr;
    QObject* options = nullptr;
    E::IEntity* history = nullptr;
    bool hasAreaIds = false;
    QSet<int> areaIds;
    QMap<int, QSet<int>> usage;
    E::IEntity* camera = nullptr;
    QVector<int> members;
    QSet<int> units;
};

// Every generic class answers what it was built with, and the alert controller it was given.
class Probe : public E::IAlertObject
{
public:
    void setController(Vesk::Orvel::Logic::IAlertController* controller) override
    {
        this->controller = controller;
        ++controllerCalls;
    }

    Built built;
    Vesk::Orvel::Logic::IAlertController* controller = nullptr;
    int controllerCalls = 0;
};

// A reader the generic devices and providers register while referenced, so that a test can
// see whether an entity left registrations behind.
class NullReader : public Vesk::Orvel::Rozodu::JIItemReader
{
public:
    void ProcessSynItem(const Vesk::Orvel::Rozodu::SynItem*) override {}
    void ProcessAckItem(const Vesk::Orvel::Rozodu::AckItem*) override {}
};

// A group id that no function of any entity is read at: a function's class id here would take
// that function's items away from the real entity of the same id (a lighting subsystem's id is
// its location id, which a provider of a demo project may share).
constexpr Vesk::Orvel::Rozodu::ClassId::Enum probeClass = Vesk::Orvel::Rozodu::ClassId::Equipment;

// Subscribes one reader from birth, as every concrete entity does.
template<class Base>
class Listening : public Base, public Probe
{
public:
    template<class... A>
    explicit Listening(A&&... args) : Base(std::forward<A>(args)...)
    {
    }

    int addRef() override
    {
        const int count = Base::addRef();
        if (count == 1)
            this->listen(int(probeClass), &m_reader);
        return count;
    }
    int release() override
    {
        const int count = Base::release();
        if (count == 0)
            this->shutdown(int(probeClass));
        return count;
    }

protected:
    void subscribeFromBirth() { this->referenceFromBirth(); }

private:
    NullReader m_reader;
};

class GServer : public Listening<E::ServerObject>
{
    Q_OBJECT
public:
    GServer(const QByteArray& name, E::ArgKind kind, const E::ServerArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::AppServer; }
};

class GManager : public Listening<E::ManagerObject>
{
    Q_OBJECT
public:
    GManager(const QByteArray& name, E::ArgKind kind, const E::ManagerArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::Hardware; }
};

class GProvider : public Listening<E::ProviderObject>
{
    Q_OBJECT
public:
    GProvider(const QByteArray& name, E::ArgKind kind, const E::ProviderArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::Hardware; }
};

class GDevice : public Listening<E::EngineryObject>
{
    Q_OBJECT
public:
    GDevice(const QByteArray& name, E::ArgKind kind, const E::DeviceArgs& a);
};

class GSubsystem : public Listening<E::DuvovodazObject>
{
    Q_OBJECT
public:
    GSubsystem(const QByteArray& name, E::ArgKind kind, const E::SubsystemArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::Lighting; }
};

class GServerCouple : public Listening<E::ServerCouple>
{
    Q_OBJECT
public:
    GServerCouple(const QByteArray& name, E::ArgKind kind, const E::ServerArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::AppServer; }
};

class GManagerCouple : public Listening<E::ManagerCouple>
{
    Q_OBJECT
public:
    GManagerCouple(const QByteArray& name, E::ArgKind kind, const E::ManagerArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::Hardware; }
};

class GProviderCouple : public Listening<E::ProviderCouple>
{
    Q_OBJECT
public:
    GProviderCouple(const QByteArray& name, E::ArgKind kind, const E::ProviderArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::Hardware; }
    QVector<Vesk::Orvel::Rozodu::SynItem*> initialRozodu() override { return {}; }
};

// A DALI-2 input twin whose binding the test moves.
class GDali2Couple : public Listening<E::Dali2PvdCouple>
{
    Q_OBJECT
public:
    GDali2Couple(const QByteArray& name, E::ArgKind kind, const E::ProviderArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::DaliLightSensor; }

    Vesk::Orvel::Rozodu::BusBinder binder() const override { return m_binder; }
    QVector<Vesk::Orvel::Rozodu::SynItem*> initialRozodu() override { return {}; }
    // The binding a twin of that provider id starts at; broadcast for any other.
    static QMap<int, Vesk::Orvel::Rozodu::BusBinder>& initialBinders();
    // As the twin does when its group or device address changes.
    void rebind(const Vesk::Orvel::Rozodu::BusBinder& binder);

private:
    Vesk::Orvel::Rozodu::BusBinder m_binder;
};

class GDeviceCouple : public Listening<E::EngineryCouple>
{
    Q_OBJECT
public:
    GDeviceCouple(const QByteArray& name, E::ArgKind kind, const E::DeviceArgs& a);
    bool isActive() const override { return false; }
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Vesk::Orvel::Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<S::Variable> initialVariables() override { return {}; }
};

class GSubsystemCouple : public Listening<E::DuvovodazCouple>
{
    Q_OBJECT
public:
    GSubsystemCouple(const QByteArray& name, E::ArgKind kind, const E::SubsystemArgs& a);
    Vesk::Orvel::Rozodu::ClassId::Enum self() const override { return Vesk::Orvel::Rozodu::ClassId::Lighting; }
    QVector<Vesk::Orvel::Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<S::Variable> initialVariables() override { return {}; }
};

// The recorded construction of an entity built by one of the generic classes; null otherwise.
const Probe* probe(const QObject* entity);
// What that entity was built with; an empty record for any other entity.
const Built& built(const QObject* entity);

// What was logged (of one level, or all), less the skip line of the history entity, whose
// class its own layer adds.
QStringList logged(const BelvoTest::MessageCapture& cap);
QStringList logged(const BelvoTest::MessageCapture& cap, QtMsgType type);

// Adds a generic class under every class name the rows of the factory's side give, except the
// names the factory already has.
void addGenericClasses(E::EntityFactory& factory);

} // namespace RegistryTest
