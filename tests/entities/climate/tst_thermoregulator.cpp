// The live thermoregulator on the recording session manager with the real variable manager, in
// every protocol the selectors choose: what each write sends, what legacy values and state
// items do to the channels and the validity, what the project's description gives and
// subscribes, the refusals of bad input and missing rights, and the device in QML.
#include "ClimateFixture.h"

#include "app/AppQml.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/ClimateQml.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "entities/core/session/EntityCoreQml.h"
#include "model/ZirQml.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

using namespace Vesk::Orvel;
using namespace LightTest;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

// Lets a Synchronizer::Value travel in a QVariant, which the value column of legacyValues_data
// needs. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Vesk::Orvel::Synchronizer::Value)

namespace {

// Legacy variable ids are built from this as kDevice * 256 + index, so index 5 of this device is
// 21 * 256 + 5 = 5381.
constexpr int kDevice = 21;
// Base for turning a legacy state index into an item class: kFirstClass + index / 2. The state
// indices 2, 4 up to 12 become 1050201 to 1050206.
constexpr int kFirstClass = 1050200;

const QList<Mode> kAllModes{Mode::Server, Mode::Demo, Mode::DemoItems, Mode::Broker, Mode::BrokerItems};
// This list and kItemModes split kAllModes without overlap. The split has to agree with
// speaksItems, because the rows made from one list fill in just the columns its protocol reads.
const QList<Mode> kLegacyModes{Mode::Server, Mode::Demo, Mode::Broker};
const QList<Mode> kItemModes{Mode::DemoItems, Mode::BrokerItems};

// The wall thermostat of the demo office: a target of 5..35 °C and every set.
QJsonObject fullAttributes()
{
    return ClimateTest::thermoDesc(278.15, 308.15, 0.5, {"Manual", "Auto", "Day", "Night", "Comfort"},
                                   {"Auto", "Heating", "Cooling"}, {"Auto", "Low"}, {"Auto", "Vertical"});
}

// A target and presets only.
QJsonObject partialAttributes()
{
    return ClimateTest::thermoDesc(278.15, 308.15, 0.5, {"Comfort"}, {}, {}, {});
}

// Attributes with neither target nor sets.
QJsonObject bareAttributes()
{
    // The empty array keeps the object itself non-empty, so this case differs from the record
    // without attributes, although both expect the same device.
    return QJsonObject{{"presets", QJsonArray()}};
}

// Owns a record and the device built from it. The record is declared first, so the device is
// destroyed before it, and it sits behind a pointer, so its address stays the same when a
// Thermostat is moved out of make(). The casts are unchecked and hold because make() asks for a
// "Thermoregulator" record.
struct Thermostat
{
    std::unique_ptr<Record> rec;
    std::unique_ptr<E::EngineryObject> object;
    E::ThermoregulatorObject* operator->() const { return static_cast<E::ThermoregulatorObject*>(object.get()); }
    E::ThermoregulatorObject* get() const { return static_cast<E::ThermoregulatorObject*>(object.get()); }
};

// The stored value of a channel as an int.
int storedInt(E::ThermoregulatorObject* t, const QString& name)
{
    if (name == "on")
        return t->on()->stored().value();
    if (name == "targetTemp")
        return t->targetTemp()->stored().value();
    if (name == "preset")
        return t->preset()->stored().value();
    if (name == "mode")
        return t->mode()->stored().value();
    if (name == "fsMode")
        return t->fsMode()->stored().value();
    // Every name not matched above ends here, so a misspelt channel name reads the louver mode
    // instead of failing.
    return t->lvMode()->stored().value();
}

// Reads the channel as the named property of the device. A name without a property gives an
// invalid QVariant, which turns into a null pointer, and a QObject without the interface gives
// null as well.
IStoredChannelProp* channel(QObject* device, const QString& name)
{
    return qobject_cast<IStoredChannelProp*>(device->property(name.toLatin1().constData()).value<QObject*>());
}

// Both ends are included when the step lands on them: range(2, 12, 2) is 2, 4, 6, 8, 10, 12. The
// step has to be positive or the loop would not end.
QVector<int> range(int from, int to, int step)
{
    QVector<int> out;
    for (int i = from; i <= to; i += step)
        out.append(i);
    return out;
}

// A document with the given functions and bindings.
std::unique_ptr<QObject> document(QQmlEngine& engine, const QByteArray& body)
{
    QQmlComponent component(&engine);
    // The body becomes the inside of a QtObject, so it may hold properties and functions. The
    // Orvel import resolves only after initTestCase has registered the types.
    component.setData("import QtQuick 2.15\nimport Orvel 1.0\nQtObject {\n" + body + "\n}\n", QUrl());
    std::unique_ptr<QObject> root(component.create());
    // A body that does not compile gives no object. The error text is logged here, and the caller
    // gets null and has to check it.
    if (!root)
        qWarning().noquote() << component.errorString();
    return root;
}

} // namespace

class TestThermoregulator : public QObject
{
    Q_OBJECT

    std::unique_ptr<System::CoreOptions> m_options;
    // Replaced for each data row by init() and cleanup(), while m_options lives for the whole run.
    // The mode set by one row therefore stays in force, and each test calls useMode itself before
    // it builds a device.
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;

    // With editor set, the rights are refreshed at once so that commands go out. Without it the
    // rights are left as built, and the caller sets them up, as refusals() does. A failed build
    // leaves object null for the caller to check.
    Thermostat make(const QJsonValue& attributes, bool editor = true)
    {
        Thermostat t;
        // A null value: a record without attributes at all.
        t.rec = record("Thermoregulator", kDevice, attributes.toObject());
        t.object = ClimateTest::build(*t.rec, m_manager.get());
        if (t.object && editor)
            t.object->invalidateAccessRights(false);
        return t;
    }

    BelvoTest::RecordingNavoManager& manager() { return *m_manager; }

private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        // Registered by name so that a QSignalSpy can record a signal argument of this type.
        qRegisterMetaType<const QObject*>("const QObject*");
        // The registrations have to run before document() loads QML, which imports Orvel 1.0 and
        // uses names such as Preset.Comfort.
        System::registerAppQmlTypes();
        Zir::registerZirQmlTypes();
        Logic::Entities::registerEntityCoreQmlTypes();
        E::registerClimateQmlTypes();
        // A second call changes nothing.
        E::registerClimateQmlTypes();
    }

    // Qt Test calls this before every data row, so the counts that sent() and registrations()
    // report start from nothing in each row.
    void init() { m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(); }
    // Runs after the test function has returned, when its local devices are already gone, so no
    // device outlives the manager it was built on.
    void cleanup() { m_manager.reset(); }

    // What the description gives: the constants, the start of the validity, what is subscribed
    // from birth and taken back at the last release.
    void description_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QJsonValue>("attributes");
        QTest::addColumn<bool>("target");
        QTest::addColumn<int>("presets");
        QTest::addColumn<QVector<int>>("variables");
        QTest::addColumn<QVector<int>>("classes");

        for (Mode mode : kAllModes) {
            const bool items = speaksItems(mode);
            // Builds the expected registrations from legacy state indices. Only one of the two
            // lists is filled, depending on the protocol: index 6 stays 6 in a legacy mode and
            // becomes class 1050200 + 3 = 1050203 in an item mode.
            const auto expect = [items](const QVector<int>& indices) {
                Registrations r;
                for (int index : indices) {
                    if (items)
                        r.second.append(kFirstClass + index / 2);
                    else
                        r.first.append(index);
                }
                return r;
            };
            // One entry for the switch, the target and each of the four sets. The partial
            // description keeps switch, target and presets, and the bare one keeps the switch,
            // which is subscribed whatever the description says.
            const Registrations full = expect({2, 4, 6, 8, 10, 12});
            const Registrations partial = expect({2, 4, 6});
            const Registrations bare = expect({2});
            // The preset mask is the sum of the listed flags: Manual 1, Auto 2, Day 8, Night 16
            // and Comfort 64 make 91.
            QTest::addRow("full %d", int(mode)) << int(mode) << QJsonValue(fullAttributes()) << true
                                                << (1 | 2 | 8 | 16 | 64) << full.first << full.second;
            QTest::addRow("partial %d", int(mode)) << int(mode) << QJsonValue(partialAttributes()) << true << 64
                                                   << partial.first << partial.second;
            QTest::addRow("bare %d", int(mode)) << int(mode) << QJsonValue(bareAttributes()) << false << 0
                                                << bare.first << bare.second;
            QTest::addRow("no attributes %d", int(mode))
                << int(mode) << QJsonValue(QJsonValue::Null) << false << 0 << bare.first << bare.second;
        }
    }

    void description()
    {
        QFETCH(int, mode);
        QFETCH(QJsonValue, attributes);
        QFETCH(bool, target);
        QFETCH(int, presets);
        QFETCH(QVector<int>, variables);
        QFETCH(QVector<int>, classes);

        useMode(*m_options, Mode(mode));
        Thermostat t = make(attributes);
        QVERIFY(t.object);
        QCOMPARE(t->hasTarget(), target);
        // Without a target in the description the limits and the step read 0.0 and targetParams()
        // is null, so hasTarget() is what tells a real range from none.
        QCOMPARE(t->minTmp(), target ? 278.15 : 0.0);
        QCOMPARE(t->maxTmp(), target ? 308.15 : 0.0);
        QCOMPARE(t->step(), target ? 0.5 : 0.0);
        QCOMPARE(int(t->presets()), presets);
        // Reads the same flags through the property system, the way QML does, and checks that they
        // convert to a plain int.
        QCOMPARE(t->property("presets").toInt(), presets);
        QCOMPARE(t->targetParams() != nullptr, target);
        QVERIFY(!t->valid());
        QCOMPARE(t->on()->stored().state(), StoreType::IsEmpty);

        // One valid value of each subscribed function makes the device valid, the last one
        // deciding; the switch alone suffices without the rest.
        QSignalSpy validity(t.get(), &E::IEquipment::validChanged);
        const bool items = speaksItems(Mode(mode));
        // One of the two lists is empty in every row, so the larger size is the number of
        // subscribed functions.
        for (int i = 0; i < qMax(variables.size(), classes.size()); ++i) {
            QVERIFY2(!t->valid(), "valid before its last function");
            // Turns an item class back into its legacy index so that one switch serves both:
            // (1050203 - 1050200) * 2 is 6, the preset.
            const int index = items ? (classes.at(i) - kFirstClass) * 2 : variables.at(i);
            if (items) {
                Rozodu::SynDataBase* data = nullptr;
                switch (index) {
                case 2: data = new Rozodu::AtomData<bool>(true); break;
                // Targets travel as hundredths of a kelvin: (20 + 273.15) * 100 is 29315.
                case 4: data = new Rozodu::AtomData<unsigned short>(29315); break;
                case 6: data = new Rozodu::EnumData<Zir::Preset::Enum>(Zir::Preset::Comfort, QString()); break;
                case 8: data = new Rozodu::EnumData<Zir::Mode::Enum>(Zir::Mode::Auto, QString()); break;
                case 10: data = new Rozodu::EnumData<Zir::FanSpeedMode::Enum>(Zir::FanSpeedMode::Low, QString()); break;
                default: data = new Rozodu::EnumData<Zir::LouverMode::Enum>(Zir::LouverMode::Auto, QString()); break;
                }
                deliverState(manager(), kDevice, C::Enum(kFirstClass + index / 2), data);
            } else {
                // For the sets, 1 is the bit index of Auto. For the target it is 0.01 K, far below
                // the described range, and it still counts as a valid value: the validity does not
                // look at the range.
                deliverVariable(manager(), kDevice, index, index == 2 ? boolValue(true) : intValue(1));
            }
        }
        QVERIFY(t->valid());
        // One change in total: the values before the last one must not announce anything, not even
        // on the way to a valid device.
        QCOMPARE(validity.count(), 1);

        // An empty string means that the registrations matched; any other text becomes the failure
        // message.
        const QString fault = subscriptionFault(*t.object, manager(), kFirstClass, {variables, classes});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A later subscription in the other form registers the other way; a last release after the
    // source changed still takes back what the first reference registered.
    void sourceSwitch()
    {
        useMode(*m_options, Mode::Server);
        Thermostat t = make(fullAttributes());
        // Delivered before the first release so that the check further down can show that a stored
        // value outlives both the release and the change of source.
        deliverVariable(manager(), kDevice, 2, boolValue(true));
        QCOMPARE(registrations(manager(), kDevice, kFirstClass).first, range(2, 12, 2));
        useMode(*m_options, Mode::DemoItems);
        // A device starts with one reference, so this release is the last. The mode has already
        // changed, and the legacy registrations still have to go, so the device cannot decide by
        // the current mode what to take back.
        QCOMPARE(t->release(), 0);
        QCOMPARE(registrations(manager(), kDevice, kFirstClass), Registrations());
        // A first reference looks at the mode again, so the same device now registers the classes
        // 1050201 to 1050206 and no variables.
        QCOMPARE(t->addRef(), 1);
        QCOMPARE(registrations(manager(), kDevice, kFirstClass), Registrations({}, range(kFirstClass + 1, kFirstClass + 6, 1)));
        QCOMPARE(t->on()->stored().value(), true);
        // The opposite direction: registered as items, released while a legacy mode is set.
        useMode(*m_options, Mode::Broker);
        QCOMPARE(t->release(), 0);
        QCOMPARE(registrations(manager(), kDevice, kFirstClass), Registrations());
    }

    // What a write of each channel sends, in every protocol. The project's range and sets are
    // not looked at; targets are held to 0..65535; legacy carries a flag's bit index.
    void commands_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        // The item protocols are checked against cls and item, the legacy ones against index and
        // variable. Each row carries both pairs, so one input is described once for all modes.
        QTest::addColumn<int>("cls");
        QTest::addColumn<QJsonValue>("item");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("variable");

        struct Row
        {
            const char* name;
            const char* target;
            QVariant input;
            C::Enum cls;
            QJsonValue item;
            int index;
            QVariant variable;
        };
        // 21.5 °C as QML computes it. The result of double arithmetic need not be exactly 29465,
        // so the write has to round; cutting off the fraction could send 29464.
        const double celsius = (21.5 + 273.15) * 100;
        // On and off are two legacy commands, index 0 and 1, and both carry true, while an item
        // carries the boolean itself. The other commands use the odd index just below their state:
        // the target is written to 3 and reported on 4. A set goes out by name as an item and by
        // bit index in legacy, so Comfort, 64 = 2^6, becomes 6 and Unknown becomes -1. Targets are
        // rounded and then held to their limits: 29465.6 gives 29466, 70000 gives 65535 and -5
        // gives 0.
        const QList<Row> rows{
            {"on", "on", true, C::Thermoregulator_On, true, 0, true},
            {"off", "on", false, C::Thermoregulator_On, false, 1, true},
            {"on text", "on", "true", C::Thermoregulator_On, true, 0, true},
            {"target", "targetTemp", 29465, C::Thermoregulator_TargetTemperature, 29465, 3, 29465},
            {"target from celsius", "targetTemp", celsius, C::Thermoregulator_TargetTemperature, 29465, 3, 29465},
            {"target rounded", "targetTemp", 29465.6, C::Thermoregulator_TargetTemperature, 29466, 3, 29466},
            {"target outside the range", "targetTemp", 40000, C::Thermoregulator_TargetTemperature, 40000, 3, 40000},
            {"target high", "targetTemp", 70000, C::Thermoregulator_TargetTemperature, 65535, 3, 65535},
            {"target negative", "targetTemp", -5, C::Thermoregulator_TargetTemperature, 0, 3, 0},
            {"target text", "targetTemp", "29465", C::Thermoregulator_TargetTemperature, 29465, 3, 29465},
            {"preset Comfort", "preset", 64, C::Thermoregulator_Preset, "Comfort", 5, 6},
            {"preset by name", "preset", "Comfort", C::Thermoregulator_Preset, "Comfort", 5, 6},
            {"preset typed", "preset", QVariant::fromValue(Zir::Preset::Comfort), C::Thermoregulator_Preset, "Comfort",
             5, 6},
            {"preset not offered", "preset", 128, C::Thermoregulator_Preset, "Timer", 5, 7},
            {"preset Unknown", "preset", 0, C::Thermoregulator_Preset, "Unknown", 5, -1},
            {"mode Heating", "mode", 8, C::Thermoregulator_Mode, "Heating", 7, 3},
            {"fan Low", "fsMode", 4, C::Thermoregulator_FanSpeedMode, "Low", 9, 2},
            {"louver Vertical", "lvMode", 64, C::Thermoregulator_LouverMode, "Vertical", 11, 6},
        };
        // Each input runs in each of the five modes. The mode number in the row name keeps the
        // names apart.
        for (Mode mode : kAllModes)
            for (const Row& r : rows)
                QTest::addRow("%s %d", r.name, int(mode))
                    << int(mode) << QString(r.target) << r.input << int(r.cls) << r.item << r.index << r.variable;
        // Legacy has no "no enumerator": every combination goes out as the wire's none.
        for (Mode mode : kLegacyModes) {
            // 3 is Manual and Auto together and has no single bit index, so -1 is sent. The class
            // and item columns are fillers that commands() does not read in these modes. The item
            // modes refuse the same input, which refusals_data covers.
            QTest::addRow("preset two bits %d", int(mode))
                << int(mode) << "preset" << QVariant(3) << 0 << QJsonValue() << 5 << QVariant(-1);
            QTest::addRow("fan 64 %d", int(mode))
                << int(mode) << "fsMode" << QVariant(64) << 0 << QJsonValue() << 9 << QVariant(-1);
        }
    }

    void commands()
    {
        QFETCH(int, mode);
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(int, cls);
        QFETCH(QJsonValue, item);
        QFETCH(int, index);
        QFETCH(QVariant, variable);

        useMode(*m_options, Mode(mode));
        Thermostat t = make(fullAttributes());
        IStoredChannelProp* written = channel(t.get(), target);
        QVERIFY(written);
        // Started after the device is built, so only messages from the write itself are counted.
        BelvoTest::MessageCapture cap(false);
        written->setValue(input);
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        const Sent out = sent(manager());
        // The shown value waits for the device's answer.
        QCOMPARE(written->storedValue()->isValid(), false);
        if (speaksItems(Mode(mode))) {
            QCOMPARE(out.items, 1);
            QCOMPARE(out.variables, 0);
            QCOMPARE(out.item.value("action").toString(), QStringLiteral("set"));
            const QJsonObject address = out.item.value("address").toObject();
            QCOMPARE(address.value("id").toInt(), kDevice);
            QCOMPARE(address.value("class").toInt(), cls);
            // A numeric channel sends a number here and a set sends the enumerator's name, which
            // is why the column is a QJsonValue.
            QCOMPARE(out.item.value("data").toObject().value("value"), item);
        } else {
            QCOMPARE(out.items, 0);
            QCOMPARE(out.variables, 1);
            // Device and index share one number: writing the target goes to 21 * 256 + 3 = 5379.
            QCOMPARE(out.variableId, kDevice * 256 + index);
            QCOMPARE(out.variableValue, variable);
        }
    }

    // Inputs that send nothing: other shapes without a word, values of the right shape that do
    // not convert with a warning naming the device, and any command without the editor right.
    void refusals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("reviewer");
        QTest::addColumn<int>("warnings");

        for (Mode mode : kAllModes) {
            const int m = int(mode);
            QTest::addRow("target list %d", m) << m << "targetTemp" << QVariant(QVariantList{1, 2}) << false << 0;
            // A QVariant would convert true to 1 without complaint, so a boolean has to be turned
            // away by its type before any conversion.
            QTest::addRow("target bool %d", m) << m << "targetTemp" << QVariant(true) << false << 0;
            QTest::addRow("target empty %d", m) << m << "targetTemp" << QVariant() << false << 0;
            QTest::addRow("on list %d", m) << m << "on" << QVariant(QVariantList{true}) << false << 0;
            QTest::addRow("target abc %d", m) << m << "targetTemp" << QVariant("abc") << false << 1;
            // Infinity is a double and so has the right shape, but it is refused with a warning
            // instead of being held to 65535 as 70000 is.
            QTest::addRow("target infinite %d", m)
                << m << "targetTemp" << QVariant(std::numeric_limits<double>::infinity()) << false << 1;
            QTest::addRow("on maybe %d", m) << m << "on" << QVariant("maybe") << false << 1;
            QTest::addRow("preset abc %d", m) << m << "preset" << QVariant("abc") << false << 1;
            // A fraction is not rounded to a flag, unlike a target, where 29465.6 is accepted and
            // sent as 29466.
            QTest::addRow("preset fraction %d", m) << m << "preset" << QVariant(1.5) << false << 1;
            // 8 is a good value, sent as Heating in commands_data, so the missing right is the
            // only reason for the refusal.
            QTest::addRow("mode reviewer %d", m) << m << "mode" << QVariant(8) << true << 1;
        }
        for (Mode mode : kItemModes) {
            // An item carries an enumerator's name, and neither 3 as a preset nor 64 as a fan mode
            // has one. Legacy sends -1 for both instead.
            QTest::addRow("preset two bits %d", int(mode)) << int(mode) << "preset" << QVariant(3) << false << 1;
            QTest::addRow("fan 64 %d", int(mode)) << int(mode) << "fsMode" << QVariant(64) << false << 1;
        }
    }

    void refusals()
    {
        QFETCH(int, mode);
        QFETCH(QString, target);
        QFETCH(QVariant, input);
        QFETCH(bool, reviewer);
        QFETCH(int, warnings);

        useMode(*m_options, Mode(mode));
        Thermostat t = make(fullAttributes(), !reviewer);
        if (reviewer) {
            // The rights table has to be in place before the device is told that its rights are
            // out of date. The check after that makes sure the row really runs as a reviewer.
            manager().initAR(Synchronizer::INavoManager::AbsRights{{kDevice, Auth::AccessRights::Reviewer}});
            t->invalidateAccessRights(true);
            QCOMPARE(t->absAccessRights(), Auth::AccessRights::Reviewer);
        }
        // Started after the rights are set up, so a message from that step does not count as a
        // refusal.
        BelvoTest::MessageCapture cap(false);
        channel(t.get(), target)->setValue(input);
        const QString fault = refusalFault(manager(), cap.texts(QtWarningMsg), t->name(), warnings);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Legacy values in: what each index stores, low 16 bits of a target, bit indices as flags,
    // a value of the wrong type logged and still announced, other indices ignored.
    void legacyValues_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        QTest::addColumn<Synchronizer::Value>("value");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("stored");
        // Number of stateChanged signals: 2 for a value that is stored, 1 for a value of the wrong
        // type, 0 for an index the device ignores.
        QTest::addColumn<int>("announced");

        for (Mode mode : kLegacyModes) {
            const int m = int(mode);
            QTest::addRow("on %d", m) << m << 2 << boolValue(true) << "on" << QVariant(true) << 2;
            QTest::addRow("target 25 C %d", m) << m << 4 << intValue(29815) << "targetTemp" << QVariant(29815) << 2;
            // 29815 + 65536 is 95351, and its low 16 bits are 29815 again. Incoming targets wrap
            // in this way, whereas written ones are held to 65535.
            QTest::addRow("target low bits %d", m)
                << m << 4 << intValue(29815 + 65536) << "targetTemp" << QVariant(29815) << 2;
            // Incoming indices become flags by a shift: 0 gives 1, Manual, and 7 gives 128, Timer.
            // -1 means none and is stored as 0.
            QTest::addRow("preset Manual %d", m) << m << 6 << intValue(0) << "preset" << QVariant(1) << 2;
            QTest::addRow("preset Timer %d", m) << m << 6 << intValue(7) << "preset" << QVariant(128) << 2;
            QTest::addRow("preset none %d", m) << m << 6 << intValue(-1) << "preset" << QVariant(0) << 2;
            QTest::addRow("mode Heating %d", m) << m << 8 << intValue(3) << "mode" << QVariant(8) << 2;
            QTest::addRow("mode none %d", m) << m << 8 << intValue(-1) << "mode" << QVariant(0) << 2;
            QTest::addRow("fan none %d", m) << m << 10 << intValue(-1) << "fsMode" << QVariant(0) << 2;
            QTest::addRow("louver Vertical %d", m) << m << 12 << intValue(6) << "lvMode" << QVariant(64) << 2;
            QTest::addRow("louver none %d", m) << m << 12 << intValue(-1) << "lvMode" << QVariant(0) << 2;
            QTest::addRow("wrong type %d", m) << m << 6 << textValue("Comfort") << "preset" << QVariant() << 1;
            // A value without a type is not treated as a wrong one. It reads as index 0 and is
            // stored as flag 1, without a warning.
            QTest::addRow("untyped %d", m) << m << 6 << Synchronizer::Value() << "preset" << QVariant(1) << 2;
            // 3 and 5 are the command indices of target and preset, and 13 lies past the last
            // state index, 12.
            for (int ignored : {3, 5, 13})
                QTest::addRow("index %d %d", ignored, m)
                    << m << ignored << intValue(1) << "preset" << QVariant() << 0;
        }
    }

    void legacyValues()
    {
        QFETCH(int, mode);
        QFETCH(int, index);
        QFETCH(Synchronizer::Value, value);
        QFETCH(QString, target);
        QFETCH(QVariant, stored);
        QFETCH(int, announced);

        useMode(*m_options, Mode(mode));
        Thermostat t = make(fullAttributes());
        // Attached after make(), so signals from building the device are not counted.
        QSignalSpy changes(t.get(), &E::IEquipment::stateChanged);
        BelvoTest::MessageCapture cap(false);
        // The ignored indices are never listened to: handed to the device itself.
        if (index % 2 == 1 || index > 12)
            t->processVariableLow(uint(index), true, value, QDateTime::currentDateTime(), false);
        else
            deliverVariable(manager(), kDevice, index, value);
        QCOMPARE(changes.count(), announced);
        // The second argument has to be empty on every signal, including the one sent for a value
        // of the wrong type.
        for (const QList<QVariant>& args : changes)
            QCOMPARE(args.at(1).toByteArray(), QByteArray());
        IStoredChannelProp* unit = channel(t.get(), target);
        if (stored.isValid()) {
            QCOMPARE(unit->storedValue()->isValid(), true);
            QCOMPARE(storedInt(t.get(), target), stored.toInt());
        } else {
            // IsEmpty means that no value was ever stored, which a stored 0 would not show.
            QCOMPARE(unit->storedValue()->state(), StoreType::IsEmpty);
        }
        // One announcement happens only in the wrong type rows, so the count also decides whether
        // a warning is expected.
        if (announced == 1) {
            QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
            QVERIFY(cap.texts(QtWarningMsg).first().startsWith(QStringLiteral("Wrong value type: ")));
        } else {
            QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        }
    }

    // State items in: the value with its flags, the validity entry following it.
    void stateItems_data()
    {
        QTest::addColumn<int>("mode");
        for (Mode mode : kItemModes)
            QTest::addRow("%d", int(mode)) << int(mode);
    }

    void stateItems()
    {
        QFETCH(int, mode);
        useMode(*m_options, Mode(mode));
        Thermostat t = make(fullAttributes());
        deliverState(manager(), kDevice, C::Thermoregulator_Preset,
                     new Rozodu::EnumData<Zir::Preset::Enum>(Zir::Preset::Comfort, QString()));
        // The item carries the enumerator itself, so 64 is stored directly, with no bit index in
        // between.
        QCOMPARE(int(t->preset()->stored().value()), 64);
        QVERIFY(t->preset()->storedValue()->isValid());
        // The flag does not block the value: 29815 is stored and the channel is marked invalid, so
        // a reader has to look at both.
        deliverFlagged(manager(), kDevice, C::Thermoregulator_TargetTemperature,
                       new Rozodu::AtomData<unsigned short>(29815), int(Rozodu::ActionMode::invalid));
        QCOMPARE(t->targetTemp()->stored().value(), 29815);
        QVERIFY(!t->targetTemp()->storedValue()->isValid());
        // The device stays invalid because its target is, and also because switch, mode, fan and
        // louver have not reported yet.
        QVERIFY(!t->valid());
    }

    // QML reads the sets as flags and commands by writing values; a device built on a loader
    // thread and moved updates a binding from a value that arrives on the GUI thread.
    void qml_data()
    {
        QTest::addColumn<int>("mode");
        // One mode for each protocol is enough here, since the commands themselves are tested in
        // every mode above.
        QTest::newRow("legacy") << int(Mode::Server);
        QTest::newRow("items") << int(Mode::DemoItems);
    }

    void qml()
    {
        QFETCH(int, mode);
        useMode(*m_options, Mode(mode));
        auto rec = record("Thermoregulator", kDevice, fullAttributes());
        auto object = ClimateTest::buildOnLoaderThread(*rec, m_manager.get());
        QVERIFY(object);
        // The engine runs on this thread, and QML can bind only to objects that live on the
        // engine's thread, so the device has to be moved here before it is exposed.
        QCOMPARE(object->thread(), QThread::currentThread());
        object->invalidateAccessRights(false);
        // Declared after the device and before the document: the document is destroyed first, then
        // the engine, then the device that the context refers to by raw pointer.
        QQmlEngine engine;
        // Has to be set before the document is created, because its bindings look up thermo while
        // they are first evaluated.
        engine.rootContext()->setContextProperty("thermo", object.get());
        // With the full attributes the mask is 91, so 91 & 64 is 64 for Comfort and 91 & 128 is 0
        // for Timer.
        auto root = document(engine, "property bool comfort: (thermo.presets & Preset.Comfort) == 64\n"
                                     "property bool timer: (thermo.presets & Preset.Timer) != 0\n"
                                     "property real lowest: thermo.minTmp - 273.15\n"
                                     "property bool on: thermo.on.value === true\n"
                                     "function preset() { thermo.preset.value = Preset.Comfort }\n"
                                     "function target() { thermo.targetTemp.value = (21.5 + 273.15) * 100 }");
        QVERIFY(root);
        QCOMPARE(root->property("comfort").toBool(), true);
        QCOMPARE(root->property("timer").toBool(), false);
        // 278.15 - 273.15 is not exactly 5 in doubles, so the result is compared as rounded
        // hundredths.
        QCOMPARE(qRound(root->property("lowest").toDouble() * 100), 500);

        QVERIFY(QMetaObject::invokeMethod(root.get(), "preset"));
        Sent out = sent(manager());
        if (speaksItems(Mode(mode))) {
            QCOMPARE(out.item.value("data").toObject().value("value").toString(), QStringLiteral("Comfort"));
        } else {
            // Comfort goes to the preset command index 5, id 21 * 256 + 5 = 5381, with the bit
            // index 6.
            QCOMPARE(out.variableId, kDevice * 256 + 5);
            QCOMPARE(out.variableValue, QVariant(6));
        }
        QVERIFY(QMetaObject::invokeMethod(root.get(), "target"));
        // The manager still holds the preset command, so the counts are now 2, while item and
        // variable describe the latest one.
        out = sent(manager());
        if (speaksItems(Mode(mode))) {
            QCOMPARE(out.items, 2);
            QCOMPARE(out.item.value("data").toObject().value("value").toInt(), 29465);
        } else {
            QCOMPARE(out.variables, 2);
            QCOMPARE(out.variableId, kDevice * 256 + 3);
            QCOMPARE(out.variableValue, QVariant(29465));
        }

        // No value has arrived, so the strict comparison with true is false. This starting point
        // is needed to show that the later delivery changed the binding.
        QCOMPARE(root->property("on").toBool(), false);
        if (speaksItems(Mode(mode)))
            deliverState(manager(), kDevice, C::Thermoregulator_On, new Rozodu::AtomData<bool>(true));
        else
            deliverVariable(manager(), kDevice, 2, boolValue(true));
        // The binding is not asked to evaluate again: it follows the change signal of the
        // channel's value, and no event loop is run in this function before the check.
        QCOMPARE(root->property("on").toBool(), true);
    }
};

BELVO_TEST_MAIN(TestThermoregulator)
#include "tst_thermoregulator.moc"
