#pragma once

// The pieces the security tests share on top of the lighting and shading tests' fixtures: a
// session manager that keeps everything sent in one order, what went out told as lines, the
// security subsystem of one location over members given by letter (live devices or their twins),
// commands and reports as the session delivers them, and the family's type registrations.

#include "entities/lighting/LightFixture.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "model/Duvovodaz.h"
#include "packets/classid/ClassId.h"
#include "packets/items/Action.h"
#include "support/RecordingNavoManager.h"

#include <QDateTime>
#include <QJsonValue>
#include <QSharedPointer>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {
class AlarmCouple;
class AlarmObject;
} // namespace Vesk::Orvel::Logic::Entities
namespace Vesk::Orvel::Rozodu {
class SynDataBase;
}

namespace SecurityTest {

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

// The demo's security subsystem and its location; its members take ids from kFirstMember on.
constexpr int kSubsystem = 107;
constexpr int kLocation = 3;
constexpr int kFirstMember = 71;

// A recording session manager that also keeps acknowledgements, state items and legacy
// variables in the one order they were sent.
class WireManager : public BelvoTest::RecordingNavoManager
{
    Q_OBJECT
public:
    struct Sent
    {
        enum Kind { Ack, Item, Variable } kind;
        int id;
        int clsOrIndex;
        QString action;
        QJsonValue value;
        bool inconsistent;
        QUuid key;
        QDateTime due;
        // When it reached the manager: its due time was set no later than that.
        QDateTime sentAt;
    };

    using RecordingNavoManager::RecordingNavoManager;

    void sendRozoduSynPacket(const QVector<O::Rozodu::SynItem*>& items) override;
    void sendRozoduAckPacket(const QVector<O::Rozodu::AckItem*>& items) override;
    void sendVariablesPacket(const QVector<O::Synchronizer::Variable>& vars, bool isRequest, bool isRawData) override;

    // Empties the log and the recording manager's lists.
    void forget();

    QVector<Sent> log;
};

// When a step ran: everything it sent is due its delay after a moment of this window.
struct Window
{
    QDateTime from;
    QDateTime to;
};
Window run(const std::function<void()>& step);

// What went out, one line each in order: "ack 72 IntruderSensor_Guard +10 key",
// "state 107 Alarm_IntruderSensorsGuard false inconsistent +40 key" (a state item or another
// action), "var 72.2 true". The delay is the smallest of 0, 10, 40, 300 and 1200 ms that the
// item's due time allows for the window and for when it was sent ("+?" for none); the key is
// "key" for the given one, "null" for the null key, "new" for any other. Variables carry no delay
// or key.
QStringList lines(const WireManager& manager, const QUuid& key = QUuid(), const Window& window = Window());

// A command item as the session delivers it to a twin (the holder is taken over); its key.
QUuid command(BelvoTest::RecordingNavoManager& manager, int id, O::Rozodu::ClassId::Enum cls,
              O::Rozodu::Action::Enum action, O::Rozodu::SynDataBase* data = nullptr);
// A bool command of that action.
QUuid command(BelvoTest::RecordingNavoManager& manager, int id, O::Rozodu::ClassId::Enum cls,
              O::Rozodu::Action::Enum action, bool value);
// A legacy variable with a bool (or, with type, a text) as the session delivers it.
void deliverBool(BelvoTest::RecordingNavoManager& manager, int id, int index, bool value, bool valid = true);

// Which side a site is built of.
enum class Side { Live, Simulated };

// The security subsystem of kLocation over members given by letter, ids from kFirstMember: F fire,
// I intruder, L leakage sensor, X an intruder sensor's record held by a bare device shell (neither
// live nor simulated); live devices or their twins, the subsystem last, built on a loader thread
// when told; rights not installed. Destroyed subsystem first.
struct Site
{
    Site(Side side, const QString& letters, O::Synchronizer::INavoManager* manager, bool onLoader = false);
    ~Site();

    E::AlarmObject* alarm() const;
    E::AlarmCouple* twin() const;
    template<class T>
    T* member(int i) const
    {
        return dynamic_cast<T*>(members.at(i).data());
    }
    int id(int i) const { return kFirstMember + i; }

    O::Zir::Duvovodaz record;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    E::DuvovodazShell::Members members;
    std::unique_ptr<E::DuvovodazShell> subsystem;
};

// The meta types and QML types of the app, the entity core and the security family.
void registerSecurityTypes();

} // namespace SecurityTest
