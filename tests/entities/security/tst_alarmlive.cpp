// The live security subsystem and the live alarm sensors on the recording session manager with
// the real variable manager: what each is built with, what it registers in each protocol and
// when, the guard commands and the demo trigger with their refusals, the legacy reports with the
// guard's inconsistency and type faults, what QML sees and writes, destruction while subscribed,
// and a build on a loader thread. Their events in the events bar are the project test's.
#include "SecurityFixture.h"

#include "app/QmlTypes.h"
#include "app/json/JsonEnum.h"
#include "app/channels/IStoredChannelPropInc.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/security/SecurityQml.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"
#include "entities/security/simulated/AlarmCouple.h"
#include "model/ZirQml.h"
#include "packets/holders/AtomData.h"
#include "support/MessageCapture.h"
#include "support/QmlCreation.h"
#include "support/TestMain.h"
#include "sync/variables/VariableManager.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>

#include <memory>

using namespace Vesk::Orvel;
using namespace SecurityTest;
using LightTest::Mode;
using C = Rozodu::ClassId;

namespace {

// The legacy variables and readers registered under an id, "1 3 / 1070001".
QString registered(BelvoTest::RecordingNavoManager& manager, int varId, int readerId, int firstClass)
{
    QStringList parts;
    for (int i = 0; i < 256; ++i)
        if (manager.variableManager().variableProcessor(uint(varId * 256 + i)))
            parts << QString::number(i);
    parts << QStringLiteral("/");
    for (int cls = firstClass; cls < firstClass + 400; ++cls)
        if (manager.variableManager().classIdReader({readerId, cls}))
            parts << QString::number(cls);
    return parts.join(QLatin1Char(' '));
}

// A sensor of one kind, built as the live registry builds it, with its editor right.
struct Sensor
{
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<E::EngineryObject> object;
    E::IAlertObjectWDemo* demo() const { return dynamic_cast<E::IAlertObjectWDemo*>(object.get()); }
    Rozodu::JIOVLAlertSensor* sensor() const { return dynamic_cast<Rozodu::JIOVLAlertSensor*>(object.get()); }
    E::IntruderSensorObject* intruder() const { return qobject_cast<E::IntruderSensorObject*>(object.get()); }
};

Sensor makeSensor(const QString& type, int id, Synchronizer::INavoManager* manager, bool editor = true)
{
    Sensor s;
    s.rec = LightTest::record(type, id);
    const Zir::Enginery* e = &s.rec->enginery;
    if (type == QLatin1String("FireSensor"))
        s.object = std::make_unique<E::FireSensorObject>(e, s.rec->providers, manager);
    else if (type == QLatin1String("LeakageSensor"))
        s.object = std::make_unique<E::LeakageSensorObject>(e, s.rec->providers, manager);
    else
        s.object = std::make_unique<E::IntruderSensorObject>(e, s.rec->providers, manager);
    if (editor)
        s.object->invalidateAccessRights(true);
    return s;
}

E::RozoduAlert* alertOf(const Sensor& s)
{
    if (auto* intruder = s.intruder())
        return intruder->alert();
    return static_cast<E::AlarmSensorObject*>(s.object.get())->alert();
}

} // namespace

class TestAlarmLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<WireManager> m_manager;

    WireManager& manager() { return *m_manager; }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        registerValueTypes();
        Zir::registerZirQmlTypes();
        registerSecurityTypes();
        // A second registration is harmless.
        E::registerSecurityQmlTypes();
    }

    void init()
    {
        m_manager = std::make_unique<WireManager>(true);
        m_manager->topics()->setProjectID(17);
        m_options->setUseTokenLocationID(true);
        LightTest::useMode(*m_options, Mode::DemoItems);
    }
    void cleanup() { m_manager.reset(); }

    // The four classes QML names, none creatable, without a reason of their own; the fire and
    // leakage sensors are QObject classes over the device base, with nothing of their own.
    void qmlTypes()
    {
        QStringList names;
        for (const QmlTypes::Registration& r : QmlTypes::ledger())
            if (r.className.contains(QLatin1String("SensorObject")) || r.className.endsWith(QLatin1String("AlarmObject"))) {
                QCOMPARE(r.kind, QmlTypes::Kind::Empty);
                QVERIFY(r.reason.isEmpty());
                names << r.name;
            }
        QCOMPARE(names, (QStringList{"AlarmObject", "FireSensorObject", "IntruderSensorObject", "LeakageSensorObject"}));
        for (const QString& name : names) {
            const QString text = BelvoTest::creationError(name);
            QVERIFY2(text.contains(QLatin1String("Element is not creatable.")), qPrintable(text));
        }
        for (const QMetaObject* meta : {&E::FireSensorObject::staticMetaObject, &E::LeakageSensorObject::staticMetaObject}) {
            QCOMPARE(meta->superClass(), &E::EngineryObject::staticMetaObject);
            QCOMPARE(meta->propertyCount(), E::EngineryObject::staticMetaObject.propertyCount());
            QCOMPARE(meta->methodCount(), E::EngineryObject::staticMetaObject.methodCount());
        }
        QVERIFY(BelvoTest::creationError(QStringLiteral("AlarmSensorObject")).contains(QLatin1String("is not a type")));
        // The faces the meta-objects answer casts to by name.
        Site site(Side::Live, QStringLiteral("I"), m_manager.get());
        for (const char* face : {"IAlertObjectWDemo", "Rozodu::JIOVLAlertSensor", "Rozodu::JIOVLSecurityControl"})
            QVERIFY2(site.members.first()->qt_metacast(face), face);
        QVERIFY(site.alarm()->qt_metacast("Rozodu::JIOVLSecurityManager"));
        Site twins(Side::Simulated, QString(), m_manager.get());
        QVERIFY(twins.twin()->qt_metacast("Rozodu::JILbkSecurityManager"));
    }

    // Only the members of the intruder type that are live devices, in member order; the guard
    // and its one validity entry, valid at once without intruder sensors.
    void subsystemMembers_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QVector<int>>("intruders");
        QTest::newRow("every kind") << "FILI" << QVector<int>{72, 74};
        QTest::newRow("a shell of the intruder type") << "IXI" << QVector<int>{71, 73};
        QTest::newRow("no intruder") << "FL" << QVector<int>{};
        QTest::newRow("no member") << "" << QVector<int>{};
    }

    void subsystemMembers()
    {
        QFETCH(QString, letters);
        QFETCH(QVector<int>, intruders);
        Site site(Side::Live, letters, m_manager.get());
        E::AlarmObject* alarm = site.alarm();
        QVERIFY(alarm);
        QCOMPARE(alarm->self(), C::Alarm);
        QCOMPARE(alarm->group(), int(Zir::DuvovodazType::Alarm));
        QVector<int> ids;
        for (const auto& sensor : alarm->intruderSensors())
            ids << sensor->devId();
        QCOMPARE(ids, intruders);
        QCOMPARE(alarm->hasIntruderSensors(), !intruders.isEmpty());
        QCOMPARE(alarm->valid(), intruders.isEmpty());
        QCOMPARE(alarm->guard()->clsId(), int(C::Alarm_IntruderSensorsGuard));
        QCOMPARE(alarm->guard()->parent(), alarm);
        QVERIFY(alarm->guard()->stored().isEmpty());
        // Its validity follows the guard alone: an invalid report makes even a subsystem without
        // sensors invalid.
        QSignalSpy validChanged(alarm, &E::IEquipment::validChanged);
        alarm->attach();
        LightTest::deliverState(manager(), kLocation, C::Alarm_IntruderSensorsGuard, Rozodu::createAtom(false));
        QVERIFY(alarm->valid());
        LightTest::deliverFlagged(manager(), kLocation, C::Alarm_IntruderSensorsGuard, Rozodu::createAtom(false),
                                  Rozodu::ActionMode::invalid);
        QVERIFY(!alarm->valid());
        QCOMPARE(validChanged.size(), intruders.isEmpty() ? 1 : 2);
        alarm->detach();
    }

    // Nothing before the location attaches it; then in items the guard's reader under the id the
    // subsystem is addressed by, else its armed and disarmed reports under its own id; on a broker
    // with the item protocol exactly one topic, the one without tails, given back first. The
    // detach leaves nothing, whatever the protocol is by then.
    void subsystemSubscription_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("topic");
        const QString reader = QStringLiteral("/ 1070001"), variables = QStringLiteral("1 3 /");
        QTest::newRow("demo items, location id") << int(Mode::DemoItems) << true << reader << false;
        QTest::newRow("demo items, own id") << int(Mode::DemoItems) << false << reader << false;
        QTest::newRow("demo legacy") << int(Mode::Demo) << true << variables << false;
        QTest::newRow("broker Ferro") << int(Mode::BrokerItems) << true << reader << true;
        QTest::newRow("broker legacy") << int(Mode::Broker) << true << variables << false;
        QTest::newRow("server") << int(Mode::Server) << false << variables << false;
    }

    void subsystemSubscription()
    {
        QFETCH(int, mode);
        QFETCH(bool, token);
        QFETCH(QString, expected);
        QFETCH(bool, topic);
        LightTest::useMode(*m_options, Mode(mode));
        m_options->setUseTokenLocationID(token);
        Site site(Side::Live, QStringLiteral("FI"), m_manager.get());
        E::AlarmObject& alarm = *site.alarm();
        QCOMPARE(alarm.devClassId(), token ? kLocation : kSubsystem);
        const auto now = [&] {
            const QString vars = registered(manager(), kSubsystem, alarm.devClassId(), int(C::Alarm));
            return vars;
        };
        const QString none = QStringLiteral("/");
        QCOMPARE(alarm.refCount(), 0);
        QCOMPARE(now(), none);
        alarm.attach();
        QCOMPARE(alarm.refCount(), 1);
        QCOMPARE(now(), expected);
        QCOMPARE(manager().topics()->subscribed.size(), topic ? 1 : 0);
        if (topic) {
            QCOMPARE(manager().topics()->subscribed.first(), alarm.buildTopics(17, {}));
            QCOMPARE(alarm.buildTopics(17, {}),
                     QStringList{QStringLiteral("Ferro/State/17/Location/%1/Alarm/#").arg(alarm.devClassId())});
        }
        QString atUnsubscribe;
        manager().topics()->observer = [&](const QStringList&, bool subscribe) {
            if (!subscribe)
                atUnsubscribe = now();
        };
        const auto unhook = qScopeGuard([this] { manager().topics()->observer = nullptr; });
        // Whatever the protocol has become meanwhile.
        LightTest::useMode(*m_options, Mode(mode) == Mode::Server ? Mode::DemoItems : Mode::Server);
        alarm.detach();
        QCOMPARE(now(), none);
        QCOMPARE(manager().topics()->unsubscribed.size(), topic ? 1 : 0);
        if (topic)
            QCOMPARE(atUnsubscribe, expected);
    }

    // A guard write: in items one set item of the guard with a new key, at the subsystem's
    // address; in legacy variables the arm (0) or disarm (2) variable carrying true. Nothing
    // moves locally. A value that does not convert sends nothing and is refused by name, a value
    // of another shape is ignored without a word, and only an editor of the subsystem commands.
    void subsystemWrites_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("warnings");
        const QString on = QStringLiteral("set 3 Alarm_IntruderSensorsGuard true +0 new");
        const QString off = QStringLiteral("set 3 Alarm_IntruderSensorsGuard false +0 new");
        QTest::newRow("items, arm") << int(Mode::DemoItems) << QVariant(true) << true << QStringList{on} << 0;
        QTest::newRow("items, disarm") << int(Mode::BrokerItems) << QVariant(false) << true << QStringList{off} << 0;
        QTest::newRow("items, text") << int(Mode::DemoItems) << QVariant("false") << true << QStringList{off} << 0;
        QTest::newRow("items, number") << int(Mode::DemoItems) << QVariant(1) << true << QStringList{on} << 0;
        QTest::newRow("server, arm") << int(Mode::Server) << QVariant(true) << true
                                     << QStringList{"var 107.0 true"} << 0;
        QTest::newRow("demo legacy, disarm")
            << int(Mode::Demo) << QVariant(false) << true << QStringList{"var 107.2 true"} << 0;
        QTest::newRow("a text that does not convert")
            << int(Mode::Server) << QVariant("disarmed") << true << QStringList{} << 1;
        QTest::newRow("a number that does not convert")
            << int(Mode::DemoItems) << QVariant(qQNaN()) << true << QStringList{} << 1;
        QTest::newRow("another shape") << int(Mode::Server) << QVariant(QVariantMap{{"a", 1}}) << true
                                       << QStringList{} << 0;
        QTest::newRow("a reviewer") << int(Mode::DemoItems) << QVariant(true) << false << QStringList{} << 1;
    }

    void subsystemWrites()
    {
        QFETCH(int, mode);
        QFETCH(QVariant, input);
        QFETCH(bool, editor);
        QFETCH(QStringList, sent);
        QFETCH(int, warnings);
        LightTest::useMode(*m_options, Mode(mode));
        Site site(Side::Live, QStringLiteral("II"), m_manager.get());
        E::AlarmObject& alarm = *site.alarm();
        manager().initAR(Synchronizer::INavoManager::PairRights{
            {{-1, kSubsystem}, editor ? Auth::AccessRights::Editor : Auth::AccessRights::Reviewer}});
        alarm.invalidateAccessRights(false);
        QSignalSpy changed(&alarm, &E::IEquipment::stateChanged);
        BelvoTest::MessageCapture cap(false);
        Window window = run([&] { alarm.guard()->setValue(input); });
        QCOMPARE(lines(manager(), QUuid(), window), sent);
        const QStringList logged = cap.texts(QtWarningMsg);
        QCOMPARE(logged.size(), warnings);
        for (const QString& text : logged)
            QVERIFY2(text.contains(QLatin1String("Security 101 (107)")), qPrintable(text));
        if (!sent.isEmpty() && sent.first().startsWith(QLatin1String("set"))) {
            const QJsonObject address = manager().synItems().first()->save().value("address").toObject();
            QCOMPARE(address.value("id").toInt(), kLocation);
        }
        QVERIFY(alarm.guard()->stored().isEmpty());
        QCOMPARE(changed.size(), 0);
    }

    // Legacy reports in order, each (index, value, valid; a null value has no type): the guard
    // shown armed after an armed report true or a disarmed report false, inconsistent while the
    // two reports are alike; a report marked invalid leaves it invalid with its value; a value of
    // another type leaves everything as it was and is logged as critical, announced all the same;
    // other indices change nothing and announce nothing. A report announces twice: as the guard's
    // change window closes, and as the report taken.
    void subsystemReports_data()
    {
        QTest::addColumn<QVariantList>("reports");   // [index, value (bool, or text for a type fault), valid]
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("inconsistent");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("announced");
        QTest::addColumn<QStringList>("critical");
        const auto report = [](int index, const QVariant& value, bool valid = true) {
            return QVariant(QVariantList{index, value, valid});
        };
        const int valid = int(StoreType::IsValid), invalid = int(StoreType::IsInvalid), empty = int(StoreType::IsEmpty);
        QTest::newRow("armed false") << QVariantList{report(1, false)} << false << true << valid << 2 << QStringList{};
        QTest::newRow("armed false, disarmed true")
            << QVariantList{report(1, false), report(3, true)} << false << false << valid << 4 << QStringList{};
        QTest::newRow("armed true, disarmed false")
            << QVariantList{report(1, true), report(3, false)} << true << false << valid << 4 << QStringList{};
        QTest::newRow("armed true, disarmed true")
            << QVariantList{report(1, true), report(3, true)} << false << true << valid << 4 << QStringList{};
        QTest::newRow("disarmed true, armed true")
            << QVariantList{report(3, true), report(1, true)} << true << true << valid << 4 << QStringList{};
        // A variable without its validity flag carries no value: it reads as false.
        QTest::newRow("an invalid armed report")
            << QVariantList{report(1, true, false)} << false << true << invalid << 2 << QStringList{};
        QTest::newRow("a text") << QVariantList{report(1, true), report(3, QStringLiteral("x"))} << true << false
                                << valid << 3 << QStringList{"Wrong value type: 4"};
        QTest::newRow("a text first") << QVariantList{report(3, QStringLiteral("x"))} << false << false << empty << 1
                                      << QStringList{"Wrong value type: 4"};
        QTest::newRow("no type") << QVariantList{report(1, QVariant())} << false << true << valid << 2
                                 << QStringList{};
        QTest::newRow("the command indices and others")
            << QVariantList{report(0, true), report(2, true), report(4, true), report(255, true)} << false << false
            << empty << 0 << QStringList{};
    }

    void subsystemReports()
    {
        QFETCH(QVariantList, reports);
        QFETCH(bool, value);
        QFETCH(bool, inconsistent);
        QFETCH(int, state);
        QFETCH(int, announced);
        QFETCH(QStringList, critical);
        const int empty = int(StoreType::IsEmpty);
        LightTest::useMode(*m_options, Mode::Server);
        Site site(Side::Live, QStringLiteral("I"), m_manager.get());
        E::AlarmObject& alarm = *site.alarm();
        alarm.attach();
        QSignalSpy changed(&alarm, &E::IEquipment::stateChanged);
        QSignalSpy updated(alarm.guard(), &IStoredChannelProp::updated);
        BelvoTest::MessageCapture cap(false);
        for (const QVariant& r : reports) {
            const QVariantList parts = r.toList();
            Synchronizer::Value v;
            if (parts.at(1).userType() == QMetaType::Bool)
                v.SetBool(parts.at(1).toBool());
            else if (parts.at(1).userType() == QMetaType::QString)
                v.SetString(parts.at(1).toString());
            LightTest::deliverVariable(manager(), kSubsystem, parts.at(0).toInt(), v, parts.at(2).toBool());
        }
        QCOMPARE(int(alarm.guard()->stored().state()), state);
        QCOMPARE(alarm.guard()->stored().value(), value);
        QCOMPARE(alarm.guard()->stored().isInconsistent(), inconsistent);
        QCOMPARE(alarm.guard()->property("isInconsistent").toBool(), inconsistent);
        QCOMPARE(alarm.valid(), state == int(StoreType::IsValid));
        QCOMPARE(changed.size(), announced);
        QCOMPARE(cap.texts(QtCriticalMsg), critical);
        if (state != empty)
            QVERIFY(updated.size() >= 1);
        alarm.detach();
    }

    // A guard state item applied as every live unit applies it, with its inconsistency; a
    // preliminary value reverts after the change window of 100 ms.
    void subsystemItems()
    {
        Site site(Side::Live, QStringLiteral("II"), m_manager.get());
        E::AlarmObject& alarm = *site.alarm();
        alarm.attach();
        LightTest::deliverFlagged(manager(), kLocation, C::Alarm_IntruderSensorsGuard, Rozodu::createAtom(false),
                                  Rozodu::ActionMode::inconsistent);
        QVERIFY(alarm.valid());
        QVERIFY(alarm.guard()->stored().isInconsistent());
        LightTest::deliverState(manager(), kLocation, C::Alarm_IntruderSensorsGuard, Rozodu::createAtom(true), true);
        QCOMPARE(alarm.guard()->value(), QVariant(true));
        QTRY_COMPARE_WITH_TIMEOUT(alarm.guard()->value(), QVariant(false), 1000);
        alarm.detach();
    }

    // One table over the kinds: the triggered function's class (and the intruder's guard), each
    // a child with a validity entry that starts false; the event's message and text keys,
    // enabled at once for fire and leakage only; activated from the start but for an intruder;
    // subscribed from birth, a second reference changing nothing, the last release taking
    // everything back; never a topic.
    void sensorKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<int>>("classes");
        QTest::addColumn<QString>("textKey");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("legacy");
        QTest::newRow("fire") << "FireSensor" << QVector<int>{C::FireSensor_Triggered} << "barEventsFireSensor" << true
                              << "/ 1070201" << "0 /";
        QTest::newRow("intruder") << "IntruderSensor"
                                  << QVector<int>{C::IntruderSensor_Triggered, C::IntruderSensor_Guard}
                                  << "barEventsIntruderSensor" << false << "/ 1070101 1070102" << "2 3 /";
        QTest::newRow("leakage") << "LeakageSensor" << QVector<int>{C::LeakageSensor_Triggered}
                                 << "barEventsLeakageSensor" << true << "/ 1070301" << "0 /";
    }

    void sensorKinds()
    {
        QFETCH(QString, type);
        QFETCH(QVector<int>, classes);
        QFETCH(QString, textKey);
        QFETCH(bool, enabled);
        QFETCH(QString, items);
        QFETCH(QString, legacy);
        for (Mode mode : {Mode::DemoItems, Mode::BrokerItems, Mode::Demo, Mode::Broker, Mode::Server}) {
            LightTest::useMode(*m_options, mode);
            Sensor s = makeSensor(type, 72, m_manager.get());
            const QString expected = LightTest::speaksItems(mode) ? items : legacy;
            QCOMPARE(s.object->refCount(), 1);
            QCOMPARE(registered(manager(), 72, 72, int(C::Alarm)), expected);
            QCOMPARE(s.object->addRef(), 2);
            QCOMPARE(s.object->release(), 1);
            QCOMPARE(registered(manager(), 72, 72, int(C::Alarm)), expected);
            QCOMPARE(s.object->release(), 0);
            QCOMPARE(registered(manager(), 72, 72, int(C::Alarm)), QStringLiteral("/"));
            QVERIFY(manager().topics()->subscribed.isEmpty());
        }
        LightTest::useMode(*m_options, Mode::DemoItems);
        Sensor s = makeSensor(type, 72, m_manager.get());
        QCOMPARE(s.sensor()->triggeried()->clsId(), classes.first());
        QCOMPARE(s.sensor()->triggeried()->parent(), s.object.get());
        if (auto* intruder = s.intruder()) {
            QCOMPARE(intruder->guard()->clsId(), classes.last());
            QCOMPARE(intruder->guard()->parent(), s.object.get());
        }
        QCOMPARE(s.object->group(), int(Zir::DuvovodazType::Alarm));
        QVERIFY(!s.object->valid());
        E::RozoduAlert* alert = alertOf(s);
        QCOMPARE(alert->parent(), s.object.get());
        QCOMPARE(alert->messageKey(), enumToStr(C::Enum(classes.first())));
        QCOMPARE(alert->textKey(), textKey);
        QCOMPARE(alert->enabled(), enabled);
        QVERIFY(!alert->raised());
        QCOMPARE(s.demo()->isActivated(), enabled);
        QVERIFY(!s.demo()->isTriggered());
        // Every function valid makes the sensor valid.
        for (int cls : classes)
            LightTest::deliverState(manager(), 72, C::Enum(cls), Rozodu::createAtom(true));
        QVERIFY(s.object->valid());
        QVERIFY(s.demo()->isTriggered() && s.demo()->isActivated());
    }

    // Legacy reports of each kind: stored valid or not, never inconsistent, and announced; a
    // value of another type leaves the function as it was, logged as critical and announced;
    // other indices (the commands and the demo trigger among them) change nothing silently.
    void sensorReports_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("channel");
        QTest::newRow("fire triggered") << "FireSensor" << 0 << "triggeried";
        QTest::newRow("leakage triggered") << "LeakageSensor" << 0 << "triggeried";
        QTest::newRow("intruder triggered") << "IntruderSensor" << 3 << "triggeried";
        QTest::newRow("intruder guard") << "IntruderSensor" << 2 << "guard";
    }

    void sensorReports()
    {
        QFETCH(QString, type);
        QFETCH(int, index);
        QFETCH(QString, channel);
        LightTest::useMode(*m_options, Mode::Server);
        Sensor s = makeSensor(type, 72, m_manager.get());
        auto* unit = dynamic_cast<Rozodu::OVLFUnit<bool, 1>*>(
            channel == QLatin1String("guard") ? static_cast<IStoredChannel*>(s.intruder()->guard())
                                              : static_cast<IStoredChannel*>(s.sensor()->triggeried()));
        QVERIFY(unit);
        QSignalSpy changed(s.object.get(), &E::IEquipment::stateChanged);
        BelvoTest::MessageCapture cap(false);
        deliverBool(manager(), 72, index, true);
        QVERIFY(unit->stored().isValid() && unit->stored().value() && !unit->stored().isInconsistent());
        // As the change window closes, and as the report taken.
        QCOMPARE(changed.size(), 2);
        LightTest::deliverVariable(manager(), 72, index, LightTest::textValue(QStringLiteral("x")));
        QVERIFY(unit->stored().isValid() && unit->stored().value());
        QCOMPARE(changed.size(), 3);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"Wrong value type: 4"});
        deliverBool(manager(), 72, index, false, false);
        QCOMPARE(unit->stored().state(), StoreType::IsInvalid);
        QVERIFY(!s.object->valid());
        QCOMPARE(changed.size(), 5);
        for (int other : {0, 1, 2, 3, 255})
            if (other != index && !(type == QLatin1String("IntruderSensor") && (other == 2 || other == 3)))
                deliverBool(manager(), 72, other, true);
        QCOMPARE(changed.size(), 5);
    }

    // The intruder's guard write: in items one set item of its guard at its own address with a
    // new key, else the arm (0) or disarm (1) variable carrying true; nothing moves locally; the
    // gates as the subsystem's, on the sensor's own right. Its triggered function has no setter.
    void intruderWrites_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("warnings");
        QTest::newRow("items, arm") << int(Mode::DemoItems) << "guard" << QVariant(true) << true
                                    << QStringList{"set 72 IntruderSensor_Guard true +0 new"} << 0;
        QTest::newRow("Ferro, disarm") << int(Mode::BrokerItems) << "guard" << QVariant(false) << true
                                       << QStringList{"set 72 IntruderSensor_Guard false +0 new"} << 0;
        QTest::newRow("server, arm") << int(Mode::Server) << "guard" << QVariant(true) << true
                                     << QStringList{"var 72.0 true"} << 0;
        QTest::newRow("broker legacy, disarm") << int(Mode::Broker) << "guard" << QVariant("0") << true
                                               << QStringList{"var 72.1 true"} << 0;
        QTest::newRow("does not convert") << int(Mode::Server) << "guard" << QVariant("on") << true << QStringList{}
                                          << 1;
        QTest::newRow("another shape") << int(Mode::DemoItems) << "guard" << QVariant(QVariantList{true}) << true
                                       << QStringList{} << 0;
        QTest::newRow("a reviewer") << int(Mode::Server) << "guard" << QVariant(true) << false << QStringList{} << 1;
        QTest::newRow("the triggered function") << int(Mode::DemoItems) << "triggeried" << QVariant(true) << true
                                                << QStringList{} << 0;
    }

    void intruderWrites()
    {
        QFETCH(int, mode);
        QFETCH(QString, channel);
        QFETCH(QVariant, input);
        QFETCH(bool, editor);
        QFETCH(QStringList, sent);
        QFETCH(int, warnings);
        LightTest::useMode(*m_options, Mode(mode));
        manager().initAR(Synchronizer::INavoManager::AbsRights{
            {72, editor ? Auth::AccessRights::Editor : Auth::AccessRights::Reviewer}});
        Sensor s = makeSensor(QStringLiteral("IntruderSensor"), 72, m_manager.get());
        QCOMPARE(s.object->absAccessRights(), editor ? Auth::AccessRights::Editor : Auth::AccessRights::Reviewer);
        auto* unit = s.object->property(qPrintable(channel)).value<IStoredChannelProp*>();
        QVERIFY(unit);
        BelvoTest::MessageCapture cap(false);
        const Window window = run([&] { unit->setValue(input); });
        QCOMPARE(lines(manager(), QUuid(), window), sent);
        const QStringList logged = cap.texts(QtWarningMsg);
        QCOMPARE(logged.size(), warnings);
        for (const QString& text : logged)
            QVERIFY2(text.contains(QLatin1String("IntruderSensor 72 (72)")), qPrintable(text));
        QVERIFY(unit->storedValue()->isEmpty());
    }

    // The demo trigger goes as legacy variable 255 with the wanted state in every protocol, and
    // changes nothing locally; a reviewer's is refused by name.
    void demoTrigger_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::newRow("fire, items") << "FireSensor" << int(Mode::DemoItems);
        QTest::newRow("intruder, Ferro") << "IntruderSensor" << int(Mode::BrokerItems);
        QTest::newRow("leakage, server") << "LeakageSensor" << int(Mode::Server);
    }

    void demoTrigger()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        LightTest::useMode(*m_options, Mode(mode));
        Sensor s = makeSensor(type, 72, m_manager.get());
        s.demo()->setTriggered(true);
        s.demo()->setTriggered(false);
        QCOMPARE(lines(manager()), (QStringList{"var 72.255 true", "var 72.255 false"}));
        QVERIFY(!s.demo()->isTriggered());
        QVERIFY(s.sensor()->triggeried()->stored().isEmpty());
        manager().forget();
        manager().initAR(Synchronizer::INavoManager::AbsRights{{72, Auth::AccessRights::Reviewer}});
        s.object->invalidateAccessRights(true);
        BelvoTest::MessageCapture cap(false);
        s.demo()->setTriggered(true);
        QVERIFY(lines(manager()).isEmpty());
        QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
    }

    // From QML: the subsystem's guard written arms, the intruder's triggered function read under
    // its spelling, the subsystem's inconsistency read.
    void qmlChannels()
    {
        Site site(Side::Live, QStringLiteral("I"), m_manager.get());
        E::AlarmObject& alarm = *site.alarm();
        alarm.invalidateAccessRights(false);
        alarm.attach();
        LightTest::deliverFlagged(manager(), kLocation, C::Alarm_IntruderSensorsGuard, Rozodu::createAtom(false),
                                  Rozodu::ActionMode::inconsistent);
        LightTest::deliverState(manager(), kFirstMember, C::IntruderSensor_Triggered, Rozodu::createAtom(true));
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("alarm"), &alarm);
        engine.rootContext()->setContextProperty(QStringLiteral("intruder"), site.members.first().data());
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport Orvel 1.0\nQtObject {\n"
                          "    property bool triggered: intruder.triggeried.value\n"
                          "    property bool inconsistent: alarm.guard.isInconsistent\n"
                          "    property bool sensors: alarm.hasIntruderSensors()\n"
                          "    function arm() { alarm.guard.value = true }\n"
                          "}\n",
                          QUrl());
        const std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(root->property("triggered").toBool());
        QVERIFY(root->property("inconsistent").toBool());
        QVERIFY(root->property("sensors").toBool());
        manager().forget();
        QVERIFY(QMetaObject::invokeMethod(root.get(), "arm"));
        QCOMPARE(lines(manager()), QStringList{"set 3 Alarm_IntruderSensorsGuard true new"});
        QCOMPARE(alarm.guard()->value(), QVariant(false));
        alarm.detach();
    }

    // The subsystem destroyed while attached on a broker and the sensors while subscribed: their
    // items, variables and a broker message delivered afterwards reach nothing (the sanitizer
    // watches).
    void destroyedWhileSubscribed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Ferro") << int(Mode::BrokerItems);
        QTest::newRow("broker legacy") << int(Mode::Broker);
    }

    void destroyedWhileSubscribed()
    {
        QFETCH(int, mode);
        LightTest::useMode(*m_options, Mode(mode));
        QString topic;
        {
            Site site(Side::Live, QStringLiteral("FIL"), m_manager.get());
            site.alarm()->attach();
            topic = site.alarm()->buildTopics(17, {}).first();
            topic.chop(1);
            QCOMPARE(manager().topics()->subscribed.size(), LightTest::speaksItems(Mode(mode)) ? 1 : 0);
        }
        for (int index : {0, 1, 2, 3})
            for (int id : {kSubsystem, 71, 72, 73})
                deliverBool(manager(), id, index, true);
        LightTest::deliverState(manager(), kLocation, C::Alarm_IntruderSensorsGuard, Rozodu::createAtom(true));
        for (C::Enum cls : {C::FireSensor_Triggered, C::IntruderSensor_Triggered, C::IntruderSensor_Guard,
                            C::LeakageSensor_Triggered})
            for (int id : {71, 72, 73})
                LightTest::deliverState(manager(), id, cls, Rozodu::createAtom(true));
        manager().topics()->processItem(topic + QStringLiteral("IntruderSensorsGuard"), R"({"value":true})");
        QCOMPARE(registered(manager(), kSubsystem, kLocation, int(C::Alarm)), QStringLiteral("/"));
        for (int id : {71, 72, 73})
            QCOMPARE(registered(manager(), id, id, int(C::Alarm)), QStringLiteral("/"));
    }

    // Built on a loader thread and moved, as the live registry does: the units and the alert are
    // children on the calling thread, and a preliminary value reverts there after 100 ms.
    void builtOnLoaderThread()
    {
        Site site(Side::Live, QStringLiteral("IF"), m_manager.get(), true);
        for (QObject* object : {static_cast<QObject*>(site.subsystem.get()), static_cast<QObject*>(site.members.at(0).data()),
                                static_cast<QObject*>(site.members.at(1).data())}) {
            QCOMPARE(object->thread(), QThread::currentThread());
            for (QObject* child : object->children())
                QCOMPARE(child->thread(), QThread::currentThread());
        }
        auto* intruder = site.member<E::IntruderSensorObject>(0);
        QVERIFY(intruder && intruder->alert()->parent() == intruder);
        LightTest::deliverState(manager(), kFirstMember, C::IntruderSensor_Guard, Rozodu::createAtom(true));
        LightTest::deliverState(manager(), kFirstMember, C::IntruderSensor_Triggered, Rozodu::createAtom(true), true);
        QVERIFY(intruder->isTriggered());
        QVERIFY(intruder->alert()->raised());
        QTRY_VERIFY_WITH_TIMEOUT(!intruder->isTriggered(), 1000);
        QVERIFY(!intruder->alert()->raised());
    }
};

BELVO_TEST_MAIN(TestAlarmLive)
#include "tst_alarmlive.moc"
