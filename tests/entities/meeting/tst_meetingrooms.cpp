// The meeting room, the workplace and their coworking group as the live registry builds them: the
// room's two readers on the recording session manager, the group's lists in QML, and the group's
// broker subtree over mosquitto in the Ferro dialect only.
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

#include "../lighting/LightFixture.h"
#include "app/settings/CoreOptions.h"
#include "entities/meeting/MeetingQml.h"
#include "entities/meeting/rooms/CoworkingObject.h"
#include "entities/meeting/rooms/MeetingRoomObject.h"
#include "entities/meeting/rooms/WorkplaceObject.h"
#include "model/Duvovodaz.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/FlagsData.h"
#include "support/Broker.h"
#include "support/TestMain.h"
#include "sync/bridge/BridgeFixture.h"
#include "sync/session/LNavoSession.h"

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

// QTest::addColumn and QFETCH carry values in a QVariant, which takes this enum only once it is
// declared as a metatype.
Q_DECLARE_METATYPE(ProjectSrc::Enum)

namespace {

constexpr int kCapacity = R::ClassId::MeetingRoom_Capacity;

// Anything that is not a meeting room is built as a workplace, so pass records of these two types
// alone. The object is given the address of the record's enginery, so the record has to outlive
// it.
std::unique_ptr<E::EngineryObject> buildRoom(LightTest::Record& rec, Synchronizer::INavoManager* manager)
{
    if (rec.enginery.get_type() == Zir::EngineryType::MeetingRoom)
        return std::make_unique<E::MeetingRoomObject>(&rec.enginery, rec.providers, manager);
    return std::make_unique<E::WorkplaceObject>(&rec.enginery, rec.providers, manager);
}

// Runs the expression in an engine of its own with the object visible as "it". An error comes back
// as its text, so a comparison with a string shows the reason, while toInt() turns it into 0.
QVariant evaluate(QObject* object, const QString& expression)
{
    QQmlEngine engine;
    QQmlContext context(&engine);
    context.setContextProperty(QStringLiteral("it"), object);
    QQmlExpression expr(&context, nullptr, expression);
    const QVariant out = expr.evaluate();
    return expr.hasError() ? QVariant(expr.error().toString()) : out;
}

} // namespace

class TestMeetingRooms : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        E::registerMeetingQmlTypes();
        // The second call is on purpose: registering the types again must do no harm.
        E::registerMeetingQmlTypes();
    }

    // The room listens from its constructor's reference, stops at 0 and listens again at the
    // next 1; the workplace never registers a reader.
    void readersFollowTheReferences_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<int>>("classes");
        QTest::newRow("meeting room") << "MeetingRoom"
                                      << QVector<int>{R::ClassId::MeetingRoom_Capacity, R::ClassId::MeetingRoom_Equipment};
        QTest::newRow("workplace") << "Workplace" << QVector<int>{};
    }

    void readersFollowTheReferences()
    {
        QFETCH(QString, type);
        QFETCH(QVector<int>, classes);
        BelvoTest::RecordingNavoManager manager;
        auto rec = LightTest::record(type, 64);
        // The object is built on another thread, as a loader would do it, and the next check
        // demands that it already belongs to the test's thread, where its events will be handled.
        auto room = LightTest::onLoaderThread([&] { return buildRoom(*rec, &manager); });
        QCOMPARE(room->thread(), QThread::currentThread());
        // The constructor itself holds the first reference, so nobody has called addRef() yet.
        QCOMPARE(room->refCount(), 1);
        QCOMPARE(LightTest::subscriptionFault(*room, manager, kCapacity, {{}, classes}), QString());
        // The count is back at 0 after the helper's run, as this answer of 1 shows, and the
        // reference must bring the registrations back.
        QCOMPARE(room->addRef(), 1);
        QCOMPARE(LightTest::registrations(manager, 64, kCapacity), LightTest::Registrations({}, classes));
        QCOMPARE(room->release(), 0);
    }

    // The equipment is the holder's mask; a bit without a key is not written back.
    void equipmentAndCapacity()
    {
        BelvoTest::RecordingNavoManager manager;
        auto rec = LightTest::record("MeetingRoom", 64);
        auto built = buildRoom(*rec, &manager);
        auto* room = qobject_cast<E::MeetingRoomObject*>(built.get());
        QVERIFY(room);
        // qobject_cast reaches an interface only when the class names it to the meta-object
        // system, so both casts must give the same pointer; a plain dynamic_cast would work
        // without that.
        QCOMPARE(dynamic_cast<R::JIOVLMeetingRoom*>(room), qobject_cast<R::JIOVLMeetingRoom*>(built.get()));
        QVERIFY(qobject_cast<R::JIOVLMeetingRoom*>(static_cast<QObject*>(room)));

        auto* flags = new R::FlagsData<R::MeetingRoomEquipment::Enum>;
        flags->fill(QJsonObject{{"value", QJsonArray{"TV", "Screen"}}});
        LightTest::deliverState(manager, 64, R::ClassId::MeetingRoom_Equipment, flags);
        // The value arrives through the event loop, hence the waiting check. TV is bit 1, as the
        // saved flags further down show, which leaves 4 for Screen: together 5.
        QTRY_COMPARE(int(room->equipment()->stored().value()), 5);
        QCOMPARE(evaluate(room, "it.equipment.value").toInt(), 5);
        const QJsonArray withStray =
            R::FlagsData<R::MeetingRoomEquipment::Enum>(QFlags<R::MeetingRoomEquipment::Enum>(1 | 256))
                .save()
                .value("value")
                .toArray();
        QCOMPARE(withStray, (QJsonArray{"TV"}));

        LightTest::deliverState(manager, 64, R::ClassId::MeetingRoom_Capacity, new R::AtomData<unsigned char>(12));
        QTRY_COMPARE(int(room->capacity()->stored().value()), 12);
        // No setter: QML writes nothing.
        evaluate(room, "it.capacity.value = 40");
        // The assignment raises an error in QML, which evaluate() returns and nobody reads; what
        // counts is that the stored value is still 12.
        QCOMPARE(int(room->capacity()->stored().value()), 12);
        QCOMPARE(evaluate(room, "it.capacity.value").toInt(), 12);
        // Neither path to the server was used: no item was queued for synchronisation and no
        // variable was sent.
        QVERIFY(manager.synItems().isEmpty());
        QVERIFY(manager.variableSends.isEmpty());
    }

    // Members split by kind in record order; an entry that is no live room or workplace, or of
    // another kind, is left out.
    void groupListsItsMembers()
    {
        BelvoTest::RecordingNavoManager manager;
        auto a = LightTest::record("MeetingRoom", 64);
        auto b = LightTest::record("MeetingRoom", 65);
        auto w = LightTest::record("Workplace", 66);
        auto light = LightTest::makeDevice("SwitchingLight", 67, &manager);
        // The shared pointer takes the object over from the unique one, since the group's member
        // list holds shared pointers.
        QSharedPointer<E::EngineryObject> roomA(buildRoom(*a, &manager).release());
        QSharedPointer<E::EngineryObject> roomB(buildRoom(*b, &manager).release());
        QSharedPointer<E::EngineryObject> desk(buildRoom(*w, &manager).release());
        QSharedPointer<E::EngineryObject> other(light.object.release());
        // Room 65 stands before room 64 to show that the lists follow the order of the members and
        // not their ids. The null entry and the light must both be passed over.
        E::DuvovodazShell::Members members{roomB, other, desk, QSharedPointer<E::EngineryShell>(), roomA};
        Zir::Duvovodaz record;
        record.fill(QJsonObject{{"id", 112}, {"type", "Coworking"}, {"locationID", 4}});
        E::CoworkingObject group(&record, members, &manager);
        QCOMPARE(group.self(), R::ClassId::Coworking);
        // Unlike a room, a group takes no reference of its own when it is built.
        QCOMPARE(group.refCount(), 0);
        const std::vector<E::MeetingRoomObject*> rooms = group.meetingRooms();
        QCOMPARE(int(rooms.size()), 2);
        QCOMPARE(rooms.at(0)->devId(), 65);
        QCOMPARE(rooms.at(1)->devId(), 64);
        QCOMPARE(int(group.workplaces().size()), 1);
        QCOMPARE(evaluate(&group, "it.meetingRooms.length").toInt(), 2);
        QCOMPARE(evaluate(&group, "it.meetingRooms[1].devId").toInt(), 64);
        QCOMPARE(evaluate(&group, "it.workplaces[0].displayName").toString(), QStringLiteral("Workplace 66"));
    }

    // A group QML makes, or one without members, shows two empty arrays.
    void emptyGroupShowsEmptyArrays()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import Orvel 1.0\nCoworkingObject {}", QUrl());
        // Declared after the engine, so the object is destroyed before the engine that made it.
        std::unique_ptr<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));
        QCOMPARE(evaluate(made.get(), "it.meetingRooms.length").toInt(), 0);
        QCOMPARE(evaluate(made.get(), "it.workplaces.length").toInt(), 0);
    }

    void referencesOutsideTheFerroBroker_data()
    {
        QTest::addColumn<ProjectSrc::Enum>("source");
        QTest::addColumn<bool>("ferro");
        // Each row misses one of the two conditions: the first two have the dialect without a
        // broker, the last has a broker without the dialect.
        QTest::newRow("file or demo") << ProjectSrc::Demo << true;
        QTest::newRow("server") << ProjectSrc::Sopra << true;
        QTest::newRow("broker without Ferro") << ProjectSrc::MQTT << false;
    }

    void referencesOutsideTheFerroBroker()
    {
        QFETCH(ProjectSrc::Enum, source);
        QFETCH(bool, ferro);
        // Both settings are in place before the group exists, so it does not matter whether it
        // reads them when built or at its first reference.
        m_options->setProjectSrc(source);
        m_options->setUseFerroProto(ferro);
        BelvoTest::RecordingNavoManager manager(true);
        Zir::Duvovodaz record;
        record.fill(QJsonObject{{"id", 112}, {"type", "Coworking"}, {"locationID", 4}});
        E::DuvovodazShell::Members members;
        E::CoworkingObject group(&record, members, &manager);
        QCOMPARE(group.addRef(), 1);
        QCOMPARE(group.release(), 0);
        // The references were counted as usual, 1 and then 0, but neither step may touch a topic.
        QVERIFY(manager.topics()->subscribed.isEmpty());
        QVERIFY(manager.topics()->unsubscribed.isEmpty());
    }

    // Over a broker in the Ferro dialect the first reference subscribes the group's subtree and
    // the last release removes it.
    void ferroBrokerSubtree()
    {
        m_options->setProjectSrc(ProjectSrc::MQTT);
        m_options->setUseFerroProto(true);
        BelvoTest::Broker broker;
        Synchronizer::LNavoSession session;
        QVERIFY(BelvoTest::startBrokerSession(broker, session));
        Zir::Duvovodaz record;
        record.fill(QJsonObject{{"id", 112}, {"type", "Coworking"}, {"locationID", 4}});
        E::DuvovodazShell::Members members;
        E::CoworkingObject group(&record, members, &session);
        const QStringList subtrees = group.buildTopics(5, {});
        // With an empty list both loops below would pass without checking anything.
        QVERIFY(!subtrees.isEmpty());
        QCOMPARE(group.addRef(), 1);
        // A second reference must not subscribe again. If it did, it would write the topic's
        // second line in the log, and the wait for the unsubscription would be met too early.
        QCOMPARE(group.addRef(), 2);
        // Waits for the broker's own log, which proves that the subscription arrived there and was
        // not merely asked for by the session.
        for (const QString& subtree : subtrees)
            QVERIFY2(broker.waitForLog(QStringLiteral("\t%1 (QoS").arg(subtree)), qPrintable(subtree));
        QCOMPARE(group.release(), 1);
        // One reference was still held after the first release; this one brings the count to 0 and
        // ends the subscription.
        QCOMPARE(group.release(), 0);
        // A topic's second line in the broker's log is its unsubscription.
        for (const QString& subtree : subtrees)
            QVERIFY2(broker.waitForLog(QStringLiteral("\t%1").arg(subtree), 2), qPrintable(subtree));
        // The session is stopped by hand while the broker it is connected to is still running.
        session.stopCvpSession();
    }
};

BELVO_TEST_MAIN(TestMeetingRooms)
#include "tst_meetingrooms.moc"
