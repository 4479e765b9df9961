// The live light and presence sensors on the recording session manager with the real variable
// manager: the switch command in each protocol, what legacy values and state items do to the
// channels, validity, subscription, the refusals of bad input and missing rights, a sensor built
// on a loader thread, and what QML sees of a sensor.
#include "LightFixture.h"

#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/lighting/LightingQml.h"
#include "entities/lighting/live/ISensorObject.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "packets/holders/AtomData.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QColor>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>

#include <vector>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

// QTest::addColumn and QFETCH need a metatype for every column type. The macro specialises a
// template of Qt, so it has to stay at global scope, outside the namespaces used below.
Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

// Legacy variable ids are built as device * 256 + index, so with 23 the switch variables are 5888
// (on) and 5889 (off).
constexpr int kDevice = 23;

// Casts across from the entity to its switch interface. The result is null for an object without
// that interface, and the tests use it unchecked.
E::ISensorObject* switchOf(const Device& d)
{
    return dynamic_cast<E::ISensorObject*>(d.object.get());
}

// A channel of a sensor by the name of its accessor.
IStoredChannelProp* channelOf(const Device& d, const QString& name)
{
    QObject* object = d.object.get();
    if (name == "on")
        return dynamic_cast<Rozodu::JIOVLOn*>(object)->on();
    // The name is tested together with the cast, so a light sensor asked for another name falls
    // through to the null at the end instead of getting the wrong channel.
    if (auto* light = dynamic_cast<Rozodu::JIOVLLigtingSensor*>(object); light && name == "luminosity")
        return light->currentLuminosity();
    if (auto* presence = dynamic_cast<Rozodu::JIOVLPresenceSensor*>(object)) {
        if (name == "presence")
            return presence->currentPresence();
        if (name == "holdTime")
            return presence->holdTime();
    }
    // A name the sensor does not have gives null, for example "presence" on a LightSensor. Callers
    // stay clear of this by taking names from functionsOf for the same type.
    return nullptr;
}

// The functions of each sensor, in the order it registers them.
struct Function
{
    const char* channel;
    C::Enum cls;
    // The index under which a value is reported, the low part of the variable id. Indices 0 and 1
    // are missing from the table because they carry the switch commands and report nothing.
    int legacyIndex;
};
// The on function has to stay first: the tests take it with first() and reach the other channels
// with mid(1). Any type other than "LightSensor" gets the presence table.
QVector<Function> functionsOf(const QString& type)
{
    if (type == "LightSensor")
        return {{"on", C::LightSensor_On, 2}, {"luminosity", C::LightSensor_CurrentLuminosity, 3}};
    return {{"on", C::PresenceSensor_On, 2},
            {"presence", C::PresenceSensor_CurrentPresence, 3},
            {"holdTime", C::PresenceSensor_HoldTime, 4}};
}

// A state item's holder of the channel's type.
Rozodu::SynDataBase* atomFor(const QString& channel, int n)
{
    // The cast picks the unsigned short holder that the two numeric channels store; the others get
    // a flag. So 7 arrives as 7 in "holdTime" but as true in "on" and "presence".
    if (channel == "luminosity" || channel == "holdTime")
        return Rozodu::createAtom(static_cast<unsigned short>(n));
    return Rozodu::createAtom(n != 0);
}

const QStringList kTypes{"LightSensor", "PresenceSensor"};

// A document of the module with the given body.
std::unique_ptr<QObject> document(QQmlEngine& engine, const QByteArray& body, QString* errors = nullptr)
{
    // The component is local, but the object it creates outlives it. The engine does not belong to
    // the object, so callers must declare the engine before the returned pointer.
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport Orvel 1.0\n" + body + "\n", QUrl());
    if (errors)
        *errors = component.errorString();
    // A body that does not compile yields null rather than a failed check, which lets a test
    // expect the failure and read the reason from errors.
    return std::unique_ptr<QObject>(component.isError() ? nullptr : component.create());
}

} // namespace

// Qt Test runs each private slot once per row of its matching _data slot, with init and cleanup
// around every row. The manager is therefore new for each row, while the options, and the mode set
// in them, carry over. That is why each test calls useMode before it builds a sensor.
class TestSensors : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    // The manager pointer is read at the call, so this works only between init and cleanup. With
    // editor false the sensor is built without the right to switch.
    Device make(const QString& type, bool editor = true) { return makeDevice(type, kDevice, m_manager.get(), editor); }

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

private Q_SLOTS:
    // Type registration is global to the process, so it is done once here and not per row. The QML
    // types must be known before seenFromQml builds its documents.
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        registerValueTypes();
        System::registerAppQmlTypes();
        E::registerEntityCoreQmlTypes();
        E::registerLightingQmlTypes();
    }

    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    // The sensors are locals of the test functions, so they are already destroyed when the manager
    // they were given goes away here.
    void cleanup() { m_manager.reset(); }

    // Each call sends, whatever the sensor shows: an item of its on function in the item modes,
    // else the variable 0 (on) or 1 (off) carrying true.
    void commands_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("on");

        // Two types, five modes and two directions make 20 rows.
        for (const QString& type : kTypes)
            for (Mode mode : {Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems})
                for (bool on : {true, false})
                    QTest::addRow("%s %d %s", qPrintable(type), int(mode), on ? "on" : "off")
                        << type << int(mode) << on;
    }

    void commands()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        QFETCH(bool, on);

        useMode(*m_options, Mode(mode));
        Device s = make(type);
        // The sensor already shows what is asked.
        deliverState(manager(), kDevice, functionsOf(type).first().cls, Rozodu::createAtom(on));
        // Confirms the starting point: without it, a sensor that ignored the state item would make
        // the repeat-command check below meaningless.
        QCOMPARE(switchOf(s)->isOn(), on);
        BelvoTest::MessageCapture cap(false);
        // The counters in sent add up over both calls, so the second pass expects 2. A sensor that
        // dropped a command because it already shows the value would stop at 0.
        for (int call = 1; call <= 2; ++call) {
            on ? switchOf(s)->sensorOn() : switchOf(s)->sensorOff();
            const Sent out = sent(manager());
            if (speaksItems(Mode(mode))) {
                QCOMPARE(out.variables, 0);
                QCOMPARE(out.items, call);
                QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
                // The whole address object is compared, so an extra or missing key fails as well.
                // The path has to be present and empty.
                QCOMPARE(out.item.value("address").toObject(),
                         (QJsonObject{{"id", kDevice}, {"class", int(functionsOf(type).first().cls)},
                                      {"path", QJsonArray()}}));
                QCOMPARE(out.item.value("data").toObject(), (QJsonObject{{"value", on}}));
            } else {
                QCOMPARE(out.items, 0);
                QCOMPARE(out.variables, call);
                // Direction is coded in the variable id, not in the value: on goes to 23 * 256 + 0
                // = 5888 and off to 5889, both carrying true.
                QCOMPARE(out.variableId, kDevice * 256 + (on ? 0 : 1));
                QCOMPARE(out.variableValue, QVariant(true));
            }
        }
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    }

    // A toggle as the scene controls do it: a sensor that never reported reads off, so it is
    // switched on.
    void toggleOnAFreshSensor_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString& type : kTypes)
            QTest::newRow(qPrintable(type)) << type;
    }

    void toggleOnAFreshSensor()
    {
        QFETCH(QString, type);
        useMode(*m_options, Mode::Server);
        Device s = make(type);
        E::ISensorObject* sensor = switchOf(s);
        QVERIFY(!sensor->isOn());
        QVERIFY(sensor->isOff());
        // Reading as off does not mean the state is known: the sensor is off and not valid at the
        // same time until an on value arrives.
        QVERIFY(!s->valid());
        // The same choice a control makes from isOn alone, without looking at validity.
        sensor->isOn() ? sensor->sensorOff() : sensor->sensorOn();
        QCOMPARE(sent(manager()).variableId, kDevice * 256 + 0);
    }

    // A wrong shape is ignored without a word; a value of the right shape that does not convert
    // to a flag is refused with a warning instead of being sent as off.
    void badInput_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("warned");

        // Text and NaN count as the right shape, a single value, and fail only at the conversion
        // to a flag, so they warn.
        QTest::newRow("text") << "LightSensor" << QVariant("maybe") << true;
        QTest::newRow("nan") << "PresenceSensor" << QVariant(qQNaN()) << true;
        QTest::newRow("list of two") << "PresenceSensor" << QVariant(QVariantList{true, true}) << false;
        // A list holding one usable flag is not unwrapped; it is ignored like the list of two.
        QTest::newRow("list of one") << "LightSensor" << QVariant(QVariantList{true}) << false;
        QTest::newRow("nothing") << "LightSensor" << QVariant() << false;
        QTest::newRow("colour") << "PresenceSensor" << QVariant(QColor(Qt::red)) << false;
    }

    void badInput()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, input);
        QFETCH(bool, warned);

        // One mode that sends variables and one that sends items, so a refusal is checked ahead of
        // both ways of sending.
        for (Mode mode : {Mode::Server, Mode::DemoItems}) {
            useMode(*m_options, mode);
            // Both passes share the manager of this row, so anything recorded in the first must be
            // dropped before the second is judged.
            manager().clear();
            Device s = make(type);
            BelvoTest::MessageCapture cap(false);
            // Goes to the channel directly, since sensorOn and sensorOff take no argument and
            // could not pass on a malformed value.
            channelOf(s, "on")->setValue(input);
            // An empty string means the refusal was as expected; otherwise the text describes the
            // difference and becomes the failure message.
            const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), s->name(), warned ? 1 : 0);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // Only an editor switches a sensor.
    void rights_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("reviewer");
        QTest::newRow("reviewer") << "LightSensor" << true;
        QTest::newRow("no rights") << "PresenceSensor" << false;
    }

    void rights()
    {
        QFETCH(QString, type);
        QFETCH(bool, reviewer);

        useMode(*m_options, Mode::DemoItems);
        Device s = make(type, false);
        if (reviewer) {
            // The rights are loaded after the sensor was built, so it is told to invalidate what
            // it holds. The check that follows proves that Reviewer took effect; otherwise this
            // row would only repeat the one without rights.
            manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
            s->invalidateAccessRights(true);
            QCOMPARE(s->absAccessRights(), Auth::AccessRights::Reviewer);
        }
        BelvoTest::MessageCapture cap(false);
        switchOf(s)->sensorOn();
        const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), s->name(), 1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void legacyValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<Synchronizer::Value>("value");
        QTest::addColumn<QString>("target");    // empty: an index the sensor does not know
        QTest::addColumn<QVariant>("shown");    // invalid: left as it was
        QTest::addColumn<QString>("critical");  // the one critical line, if any
        QTest::addColumn<int>("announced");     // stateChanged emissions

        const QString light = "LightSensor";
        const QString presence = "PresenceSensor";
        // Wraps the number as ushort, the type the numeric channels store. The narrowing matters
        // for the rows with 70000: 70000 - 65536 = 4464, the low 16 bits.
        const auto word = [](int n) { return QVariant::fromValue<ushort>(ushort(n)); };
        // The on channel announces through its validity and again after the store.
        QTest::newRow("light on") << light << 2 << boolValue(true) << "on" << QVariant(true) << "" << 2;
        QTest::newRow("luminosity") << light << 3 << intValue(420) << "luminosity" << word(420) << "" << 1;
        QTest::newRow("luminosity low 16 bits") << light << 3 << intValue(70000) << "luminosity" << word(4464) << ""
                                                << 1;
        // A refused on value is announced once, not twice: nothing is stored as valid, so the
        // announcement through validity does not happen. The number in the critical line follows
        // the type that was delivered: both text rows give 4, the bool row 2 and the integer row
        // 1.
        QTest::newRow("light text on") << light << 2 << textValue("on") << "on" << QVariant()
                                       << "Wrong value type: 4" << 1;
        QTest::newRow("light bool luminosity") << light << 3 << boolValue(true) << "luminosity" << QVariant()
                                               << "Wrong value type: 2" << 1;
        // Indices 0 and 1 are the command variables and 4 is one past the last index of this
        // sensor, though the presence sensor uses it for its hold time. Unknown indices are
        // dropped without an announcement or a critical line.
        for (int unknown : {0, 1, 4})
            QTest::addRow("light index %d", unknown) << light << unknown << intValue(1) << "" << QVariant() << "" << 0;
        QTest::newRow("presence on") << presence << 2 << boolValue(true) << "on" << QVariant(true) << "" << 2;
        QTest::newRow("presence") << presence << 3 << boolValue(true) << "presence" << QVariant(true) << "" << 1;
        QTest::newRow("hold time") << presence << 4 << intValue(1200) << "holdTime" << word(1200) << "" << 1;
        QTest::newRow("hold time low 16 bits") << presence << 4 << intValue(70000) << "holdTime" << word(4464) << ""
                                               << 1;
        QTest::newRow("int presence") << presence << 3 << intValue(1) << "presence" << QVariant()
                                      << "Wrong value type: 1" << 1;
        QTest::newRow("text hold time") << presence << 4 << textValue("5") << "holdTime" << QVariant()
                                        << "Wrong value type: 4" << 1;
        for (int unknown : {0, 1, 5})
            QTest::addRow("presence index %d", unknown)
                << presence << unknown << boolValue(true) << "" << QVariant() << "" << 0;
    }

    void legacyValues()
    {
        QFETCH(QString, type);
        QFETCH(int, index);
        QFETCH(Synchronizer::Value, value);
        QFETCH(QString, target);
        QFETCH(QVariant, shown);
        QFETCH(QString, critical);
        QFETCH(int, announced);

        useMode(*m_options, Mode::Server);
        Device s = make(type);
        QVector<QPair<const QObject*, QByteArray>> changed;
        // Declared after the sensor and the list, so it is destroyed first and takes the
        // connection with it before the list the lambda writes to is gone.
        QObject context;
        connect(s.object.get(), &E::IEquipment::stateChanged, &context,
                [&](const QObject* source, const QByteArray& detail) { changed.append({source, detail}); });
        BelvoTest::MessageCapture cap(false);
        deliverVariable(manager(), kDevice, index, value);

        QCOMPARE(changed.size(), announced);
        // Each emission must name the sensor itself as the source and carry an empty detail.
        for (const auto& emitted : changed)
            QCOMPARE(emitted, qMakePair(static_cast<const QObject*>(s.object.get()), QByteArray()));
        QCOMPARE(cap.texts(QtCriticalMsg), critical.isEmpty() ? QStringList() : QStringList{critical});
        // Walks all channels, not just the target, so a value stored in the wrong channel is
        // caught. A target refused for its type must stay empty too.
        for (const Function& f : functionsOf(type)) {
            IStoredChannelProp* ch = channelOf(s, f.channel);
            if (f.channel == target && shown.isValid()) {
                QCOMPARE(ch->value(), shown);
                QCOMPARE(ch->state(), StoreType::IsValid);
            } else {
                QCOMPARE(ch->state(), StoreType::IsEmpty);
            }
        }
        // Only the on value counts for validity.
        QCOMPARE(s->valid(), target == "on" && shown.isValid());
    }

    // The on channel's validity is the sensor's; the other channels never change it, valid or
    // not. An on value without its valid bit is stored as invalid and still read.
    void validity_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString& type : kTypes)
            QTest::newRow(qPrintable(type)) << type;
    }

    void validity()
    {
        QFETCH(QString, type);

        useMode(*m_options, Mode::Server);
        Device s = make(type);
        int validChanges = 0;
        QObject counter;
        connect(s.object.get(), &E::IEquipment::validChanged, &counter, [&] { ++validChanges; });
        // Skips the on channel. Each of the others first gets a valid state item, then a legacy
        // value without its valid bit, and neither may touch the sensor's validity.
        for (const Function& f : functionsOf(type).mid(1)) {
            deliverState(manager(), kDevice, f.cls, atomFor(f.channel, 1));
            deliverVariable(manager(), kDevice, f.legacyIndex, intValue(0), false);
        }
        QVERIFY(!s->valid());
        QCOMPARE(validChanges, 0);
        // The value is false on purpose: validity comes from having a valid on value, not from the
        // sensor being switched on.
        deliverVariable(manager(), kDevice, 2, boolValue(false));
        QVERIFY(s->valid());
        QCOMPARE(validChanges, 1);
        // The same invalid values again, now that the sensor is valid, to show that they cannot
        // take its validity away either.
        for (const Function& f : functionsOf(type).mid(1))
            deliverVariable(manager(), kDevice, f.legacyIndex, intValue(0), false);
        QVERIFY(s->valid());

        int changed = 0;
        QObject context;
        connect(s.object.get(), &E::IEquipment::stateChanged, &context, [&] { ++changed; });
        // Handed straight to the sensor with the valid flag, the second argument, false. The on
        // channel held a valid false, so both its value and its validity change.
        s->processVariableLow(2, false, boolValue(true), QDateTime::currentDateTime(), false);
        // One announcement comes from the validity turning false and one from the store of the
        // value.
        QCOMPARE(changed, 2);
        QVERIFY(!s->valid());
        QCOMPARE(validChanges, 2);
        QVERIFY(switchOf(s)->isOn());
        QCOMPARE(channelOf(s, "on")->state(), StoreType::IsInvalid);
    }

    // The readers are registered in every mode, so a state item reaches a sensor that speaks
    // legacy variables too.
    void statesInEveryMode_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        for (const QString& type : kTypes)
            for (Mode mode : {Mode::Server, Mode::BrokerItems})
                QTest::addRow("%s %d", qPrintable(type), int(mode)) << type << int(mode);
    }

    void statesInEveryMode()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);

        useMode(*m_options, Mode(mode));
        Device s = make(type);
        for (const Function& f : functionsOf(type)) {
            // With 7 the flag channels must read true and the numeric ones exactly 7, so a numeric
            // channel that only kept a flag would show.
            deliverState(manager(), kDevice, f.cls, atomFor(f.channel, 7));
            IStoredChannelProp* ch = channelOf(s, f.channel);
            QCOMPARE(ch->state(), StoreType::IsValid);
            QCOMPARE(ch->value(), QString(f.channel) == "on" || QString(f.channel) == "presence"
                                      ? QVariant(true)
                                      : QVariant::fromValue<ushort>(7));
        }
        QVERIFY(s->valid());
    }

    // Legacy variables outside the item modes, the readers in every mode; the last release
    // takes everything back.
    void subscription_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        for (const QString& type : kTypes)
            for (Mode mode : {Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems})
                QTest::addRow("%s %d", qPrintable(type), int(mode)) << type << int(mode);
    }

    void subscription()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);

        // The expected subscription, built from the function table: indices 2 and up for the
        // variables, so the command variables 0 and 1 are not expected among them.
        QVector<int> vars;
        QVector<int> readers;
        for (const Function& f : functionsOf(type)) {
            if (!speaksItems(Mode(mode)))
                vars.append(f.legacyIndex);
            readers.append(int(f.cls));
        }

        useMode(*m_options, Mode(mode));
        Device s = make(type);
        // Integer division rounds the class down to its hundred, so a class numbered 1203 would
        // give 1200. All functions of one sensor are taken to share that base.
        const int family = functionsOf(type).first().cls / 100 * 100;
        const QString fault = subscriptionFault(*s.object, manager(), family, qMakePair(vars, readers));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Every channel of both sensors keeps the short change window: one preliminary value each,
    // one wait for all of them.
    void preliminaryValuesRevert()
    {
        useMode(*m_options, Mode::DemoItems);
        // Keeps the sensors alive to the end of the test, because the list below holds bare
        // pointers to their channels.
        std::vector<Device> sensors;
        QVector<QPair<IStoredChannelProp*, QVariant>> before;
        int device = kDevice;
        for (const QString& type : kTypes) {
            // Calls makeDevice itself because make is tied to a single device id. The sensors get
            // 24 and 25, so a state item reaches just one of them.
            Device s = makeDevice(type, ++device, m_manager.get());
            for (const Function& f : functionsOf(type)) {
                deliverState(manager(), device, f.cls, atomFor(f.channel, 0));
                before.append({channelOf(s, f.channel), channelOf(s, f.channel)->value()});
            }
            sensors.push_back(std::move(s));
        }
        // Counts the ids again from the start, in the same order. The preliminary values go out in
        // a loop of their own, after all sensors are built, so that their windows start almost
        // together.
        device = kDevice;
        for (const QString& type : kTypes) {
            ++device;
            for (const Function& f : functionsOf(type))
                deliverState(manager(), device, f.cls, atomFor(f.channel, 1), true);
        }
        QElapsedTimer clock;
        clock.start();
        // Proves that each preliminary value shows at first; otherwise the wait below would
        // succeed at once without any revert.
        for (const auto& [ch, value] : before)
            QVERIFY(ch->value() != value);
        const auto allBack = [&] {
            for (const auto& [ch, value] : before)
                if (ch->value() != value)
                    return false;
            return true;
        };
        // The macro keeps the event loop running while it polls, and the revert timers need that
        // to fire.
        QTRY_VERIFY_WITH_TIMEOUT(allBack(), 3000);
        // Measured when the last channel is back, from a clock started after the last delivery.
        // The time limit above is wider than the 1500 ms allowed here, so a window that is merely
        // too long is reported with its length.
        const qint64 took = clock.elapsed();
        // Timers may fire up to 5 % early.
        QVERIFY2(took >= 90 && took < 1500, qPrintable(QStringLiteral("reverted after %1 ms").arg(took)));
    }

    // Built on a loader thread and moved to the GUI thread as the registry does: every channel
    // moves along, so a preliminary luminosity reverts there.
    void builtOnALoaderThread()
    {
        useMode(*m_options, Mode::DemoItems);
        auto rec = record("LightSensor", kDevice);
        std::unique_ptr<E::EngineryObject> object = buildOnLoaderThread(*rec, m_manager.get());
        QThread* gui = QThread::currentThread();
        QVERIFY(object);
        auto* light = dynamic_cast<E::LightSensorObject*>(object.get());
        QVERIFY(light);
        // Moving a QObject to another thread takes only its children along, so a channel without
        // the sensor as its parent would stay behind on the loader thread.
        QCOMPARE(light->on()->thread(), gui);
        QCOMPARE(light->currentLuminosity()->thread(), gui);

        BelvoTest::MessageCapture cap(false);
        // Stores 300 as the confirmed value first. The preliminary 900 that follows replaces it
        // for a while, and 300 is what the channel must fall back to.
        deliverState(manager(), kDevice, C::LightSensor_CurrentLuminosity,
                     Rozodu::createAtom(static_cast<unsigned short>(300)));
        deliverState(manager(), kDevice, C::LightSensor_CurrentLuminosity,
                     Rozodu::createAtom(static_cast<unsigned short>(900)), true);
        QCOMPARE(light->currentLuminosity()->stored().value(), ushort(900));
        QTRY_COMPARE_WITH_TIMEOUT(light->currentLuminosity()->stored().value(), ushort(300), 2000);
        // Qt warns when a timer is started or stopped from a foreign thread, so an empty list also
        // shows that the revert ran on the right one.
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
    }

    // The sensors have no element of their own: QML sees each as its entity base, with its
    // properties and none of its channels.
    void seenFromQml_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString& type : kTypes)
            QTest::newRow(qPrintable(type)) << type;
    }

    void seenFromQml()
    {
        QFETCH(QString, type);

        useMode(*m_options, Mode::Server);
        Device s = make(type);
        // The sensor class adds no meta-object of its own, which is why QML finds no "on" below.
        QCOMPARE(s->metaObject(), &E::EngineryObject::staticMetaObject);
        // Makes the sensor valid, so that the true read through QML cannot be mistaken for a
        // default.
        deliverVariable(manager(), kDevice, 2, boolValue(true));

        // Declared after the sensor and before the document, so the document goes first, then the
        // engine, and the sensor the context property refers to last.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("sensor", s.object.get());
        // An unknown property of a QObject reads as undefined in QML instead of failing the
        // document, so hasOn turns false and the document is still created.
        auto root = document(engine, "QtObject {\n"
                                     "property bool valid: sensor.valid\n"
                                     "property int devId: sensor.devId\n"
                                     "property bool hasOn: sensor.on !== undefined\n"
                                     "}");
        QVERIFY(root);
        QCOMPARE(root->property("valid").toBool(), true);
        QCOMPARE(root->property("devId").toInt(), kDevice);
        QCOMPARE(root->property("hasOn").toBool(), false);

        QString errors;
        // Using "LightSensorObject" or "PresenceSensorObject" as an element must fail to compile.
        // The error text is checked as well, so a failure for another reason, such as a broken
        // import, does not pass.
        QVERIFY(!document(engine, (type + "Object {}").toUtf8(), &errors));
        QVERIFY2(errors.contains(type + "Object is not a type"), qPrintable(errors));
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so its moc output has to
// be included here, after the class.
BELVO_TEST_MAIN(TestSensors)
#include "tst_sensors.moc"
