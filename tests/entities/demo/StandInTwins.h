#pragma once

// Stand-in twins for the gateway's demo tests, added to a simulated factory under the class
// names of their rows, so that the real simulated registry builds them. The family libraries
// bring the real twins; until then these three answer with fixed, known values.

#include "entities/core/tiers/DuvovodazCouple.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "entities/core/tiers/ProviderCouple.h"
#include "packets/classid/ClassId.h"
#include "packets/items/JIItemReader.h"

#include <QStringList>
#include <QVector>

class QThread;

namespace Vesk::Orvel::Logic::Entities {
class EntityFactory;
}

namespace DemoTest {

namespace E = Vesk::Orvel::Logic::Entities;
namespace S = Vesk::Orvel::Synchronizer;
namespace R = Vesk::Orvel::Rozodu;

constexpr R::ClassId::Enum lightClass = R::ClassId::DimmingLight_On;
constexpr R::ClassId::Enum providerClass = R::ClassId::DaliDimmer_On;
constexpr R::ClassId::Enum subsystemClass = R::ClassId::Lighting_On;
// Legacy indices: the light's command, the light's state, the subsystem's fixed value.
constexpr int commandIndex = 0;
constexpr int stateIndex = 2;
constexpr int subsystemIndex = 7;
constexpr int subsystemValue = 42;
// A legacy command with this value makes the light throw, as does a run item.
constexpr int refusedValue = 666;

// Every stand-in built, as "<tier> <id>" in build order, with the thread that built it.
struct BuildLog
{
    QStringList calls;
    QVector<QThread*> threads;
    void clear();
};
BuildLog& builds();

// Adds the stand-ins to `simulated`, each only where the factory holds no class of that name: the light as "DimmingLightCouple", the provider as
// "JointDaliDmRlCouple", the subsystem as "LightingCouple"; and recording stand-ins for the
// server, manager and lighting area of the demo project, which have no initial values.
void addStandInTwins(E::EntityFactory& simulated);

// A light answering both ways: the legacy command (index 0, bool or int) with its state (index
// 2, bool) 40 ms later; a set item on its on/off function with an acknowledgement 10 ms and a
// state item 40 ms later. Initially off: state variable and state item false.
class StandInLight : public E::EngineryCouple
{
    Q_OBJECT
public:
    StandInLight(const Vesk::Orvel::Zir::Enginery* record, const Providers& providers, S::INavoManager* manager);
    ~StandInLight() override;

    int addRef() override;
    int release() override;
    bool isActive() const override { return m_on; }
    void setActive(bool on, bool, const QUuid&) override { m_on = on; }
    void startAutofilling() override { ++autofills; }
    QVector<R::SynItem*> initialRozodu() override;
    QVector<S::Variable> initialVariables() override;
    void processVariableLow(unsigned int index, bool hasValue, const S::Value& value, const QDateTime& timestamp,
                            bool isFirst) override;

    void receive(const R::SynItem* item);
    int autofills = 0;

private:
    class Reader : public R::JIItemReader
    {
    public:
        explicit Reader(StandInLight& light) : m_light(light) { setClsId(lightClass); }
        void ProcessSynItem(const R::SynItem* item) override { m_light.receive(item); }
        void ProcessAckItem(const R::AckItem*) override {}

    private:
        StandInLight& m_light;
    };

    bool m_on = false;
    Reader m_reader{*this};
};

// A provider whose initial value is a state item true on its on/off function.
class StandInProvider : public E::ProviderCouple
{
    Q_OBJECT
public:
    StandInProvider(const Vesk::Orvel::Zir::Provider* record, S::INavoManager* manager);
    ~StandInProvider() override;
    R::ClassId::Enum self() const override { return R::ClassId::DaliDimmer; }
    QVector<R::SynItem*> initialRozodu() override;
};

// A subsystem whose initial values are the legacy int 42 at index 7 and a state item false.
class StandInSubsystem : public E::DuvovodazCouple
{
    Q_OBJECT
public:
    StandInSubsystem(const Vesk::Orvel::Zir::Duvovodaz* record, Members& members, S::INavoManager* manager);
    ~StandInSubsystem() override;
    R::ClassId::Enum self() const override { return R::ClassId::Lighting; }
    QVector<R::SynItem*> initialRozodu() override;
    QVector<S::Variable> initialVariables() override;
};

} // namespace DemoTest
