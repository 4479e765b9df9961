// The climate dimension vocabulary: flag to bit index, validation of dimension values against
// a project description, the defaults of the current values, the dimension keys, and how a
// caller finds the subsystem push on a simulated device.
#include "app/json/JsonEnum.h"
#include "entities/climate/IThermoControlFacility.h"
#include "entities/climate/ThermoControlData.h"
#include "entities/climate/ThermoControlValues.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "model/Enginery.h"
#include "model/attributes/ThermoregulatorAttributes.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <memory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

// A part that is false or empty leaves its key out, so description(false, {}, {}) is an empty
// object. The target range is fixed at 278.15 to 308.15, which is 5 to 35 °C in kelvin. Fan and
// louver sets are not written here, and the rows for those dimensions rely on that.
QJsonObject description(bool target, const QStringList& presets, const QStringList& modes)
{
    QJsonObject object;
    if (target)
        object.insert("target", QJsonObject{{"min", 278.15}, {"max", 308.15}, {"step", 0.5}});
    if (!presets.isEmpty())
        object.insert("presets", QJsonArray::fromStringList(presets));
    if (!modes.isEmpty())
        object.insert("modes", QJsonArray::fromStringList(modes));
    return object;
}

// A simulated device with the subsystem push, and one without it.
class PushedCouple : public E::EngineryCplTemplate<Zir::ThermoregulatorAttributes, void>, public E::IThermoControlFacility
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IThermoControlFacility)

public:
    using EngineryCplTemplate::EngineryCplTemplate;
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }
    // Writes through m_data, so the test has to point m_data at a container before the first call.
    // The value is stored as handed over; the caller passes it through calcDim first.
    void setDim(E::ThermoDims::Enum dim, const QVariant& value, const QUuid&, bool, bool) override
    {
        m_data->insert(dim, value);
    }
};

class PlainCouple : public E::EngineryCplTemplate<Zir::ThermoregulatorAttributes, void>
{
    Q_OBJECT

public:
    using EngineryCplTemplate::EngineryCplTemplate;
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }
};

} // namespace

class TestThermoControl : public QObject
{
    Q_OBJECT

private slots:
    void bitIndexOfFlags_data();
    void bitIndexOfFlags();
    void dimensionValues_data();
    void dimensionValues();
    void freshCurrentValues();
    void dimensionKeys();
    void pushFoundOnSimulatedDevices();
};

// The expected index is the position of the single set bit, so 128 gives 7 because 2^7 is 128.
// Zero, two set bits (3 is 1 + 2), a negative number and a bit the enumeration does not have give
// -1. The upper limit differs by enumeration: 64 is index 6 for the louvers and -1 for the fans.
void TestThermoControl::bitIndexOfFlags_data()
{
    QTest::addColumn<int>("enumeration");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("index");
    // 0 Preset, 1 Mode, 2 FanSpeedMode, 3 LouverMode
    QTest::newRow("preset Manual") << 0 << 1 << 0;
    QTest::newRow("preset Auto") << 0 << 2 << 1;
    QTest::newRow("preset Timer") << 0 << 128 << 7;
    QTest::newRow("preset Unknown") << 0 << 0 << -1;
    QTest::newRow("preset two bits") << 0 << 3 << -1;
    QTest::newRow("preset 256") << 0 << 256 << -1;
    QTest::newRow("preset negative") << 0 << -1 << -1;
    QTest::newRow("mode Stop") << 1 << 128 << 7;
    QTest::newRow("fan Top") << 2 << 32 << 5;
    QTest::newRow("fan 64") << 2 << 64 << -1;
    QTest::newRow("fan 128") << 2 << 128 << -1;
    QTest::newRow("louver Vertical") << 3 << 64 << 6;
    QTest::newRow("louver 128") << 3 << 128 << -1;
}

void TestThermoControl::bitIndexOfFlags()
{
    QFETCH(int, enumeration);
    QFETCH(int, flag);
    QFETCH(int, index);
    // -2 is neither an index nor the -1 of a refused flag, so it cannot pass for a result.
    int power = -2;
    switch (enumeration) {
    case 0:
        power = E::ThermoControlValues::getPower(Zir::Preset::Enum(flag));
        break;
    case 1:
        power = E::ThermoControlValues::getPower(Zir::Mode::Enum(flag));
        break;
    case 2:
        power = E::ThermoControlValues::getPower(Zir::FanSpeedMode::Enum(flag));
        break;
    default:
        power = E::ThermoControlValues::getPower(Zir::LouverMode::Enum(flag));
        break;
    }
    QCOMPARE(power, index);
}

// A refused target becomes the double 0.0, a refused set index the int -1, and an unknown
// dimension an invalid QVariant. The values of the set dimensions are bit indices, not flags.
void TestThermoControl::dimensionValues_data()
{
    QTest::addColumn<QJsonObject>("desc");
    QTest::addColumn<int>("dim");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    const QStringList allModes{"Manual", "Auto", "Cooling", "Heating", "Drying", "Ventilation", "HeatPlus", "Stop"};
    const QJsonObject full = description(true, {"Auto", "Comfort"}, allModes);
    const QJsonObject bare = description(false, {}, {});
    const QJsonObject narrow{{"target", QJsonObject{{"min", 280.0}, {"max", 290.0}, {"step", 1.0}}}};
    QTest::newRow("target inside") << full << 0 << QVariant(298.15) << QVariant(298.15);
    QTest::newRow("target at min") << full << 0 << QVariant(278.15) << QVariant(278.15);
    QTest::newRow("target at max") << full << 0 << QVariant(308.15) << QVariant(308.15);
    QTest::newRow("target above") << narrow << 0 << QVariant(298.15) << QVariant(0.0);
    QTest::newRow("target below") << full << 0 << QVariant(270.0) << QVariant(0.0);
    // 298 would fit the range, yet a target has to be a QVariant that holds a double; integers and
    // text are not converted.
    QTest::newRow("target int") << full << 0 << QVariant(298) << QVariant(0.0);
    QTest::newRow("target text") << full << 0 << QVariant("298.15") << QVariant(0.0);
    QTest::newRow("no target") << bare << 0 << QVariant(298.15) << QVariant(0.0);
    // Index 1 stands for flag 2, Auto, which full lists. Index 0 is flag 1, Manual, which it
    // leaves out, so the next row gives -1.
    QTest::newRow("preset listed") << full << 1 << QVariant(1) << QVariant(1);
    QTest::newRow("preset not listed") << full << 1 << QVariant(0) << QVariant(-1);
    QTest::newRow("no presets") << bare << 1 << QVariant(1) << QVariant(-1);
    QTest::newRow("preset -1") << full << 1 << QVariant(-1) << QVariant(-1);
    // The number equals the accepted index 1, but the type has to be int, so double and unsigned
    // are refused.
    QTest::newRow("preset double") << full << 1 << QVariant(1.0) << QVariant(-1);
    QTest::newRow("preset unsigned") << full << 1 << QVariant(1u) << QVariant(-1);
    QTest::newRow("mode Stop") << full << 2 << QVariant(7) << QVariant(7);
    // Eight modes take the indices 0 to 7, so 8 is the first one outside. 40 also goes past the
    // width of a 32-bit int, where a plain shift would be undefined, so the bound has to be
    // checked before any shift.
    QTest::newRow("mode 8") << full << 2 << QVariant(8) << QVariant(-1);
    QTest::newRow("mode 40") << full << 2 << QVariant(40) << QVariant(-1);
    QTest::newRow("fans empty") << full << 3 << QVariant(1) << QVariant(-1);
    QTest::newRow("louvers empty") << full << 4 << QVariant(1) << QVariant(-1);
    QTest::newRow("dimension 5") << full << 5 << QVariant(1) << QVariant();
}

void TestThermoControl::dimensionValues()
{
    QFETCH(QJsonObject, desc);
    QFETCH(int, dim);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    Zir::ThermoregulatorAttributes attributes;
    attributes.fill(desc);
    const E::ThermoControlValues values(&attributes);
    const QVariant got = values.calcDim(E::ThermoDims::Enum(dim), value);
    // The types are compared first because QVariant equality converts between numbers: an int 0
    // would equal the double 0.0 and hide a wrong type.
    QCOMPARE(got.userType(), expected.userType());
    QCOMPARE(got, expected);
    // Without a description nothing is allowed.
    if (expected.isValid())
        QCOMPARE(E::ThermoControlValues().calcDim(E::ThermoDims::Enum(dim), value),
                 dim == 0 ? QVariant(0.0) : QVariant(-1));
}

void TestThermoControl::freshCurrentValues()
{
    const E::ThermoControlData data;
    // The count also rules out extra entries, which the checks by dimension below would not
    // notice.
    QCOMPARE(data.size(), 5);
    QCOMPARE(data.value(E::ThermoDims::Target).userType(), int(QMetaType::Double));
    QCOMPARE(data.value(E::ThermoDims::Target).toDouble(), 0.0);
    for (E::ThermoDims::Enum dim : {E::ThermoDims::Preset, E::ThermoDims::Mode, E::ThermoDims::FanSpeedMode,
                                    E::ThermoDims::LouverMode}) {
        QCOMPARE(data.value(dim).userType(), int(QMetaType::Int));
        QCOMPARE(data.value(dim).toInt(), -1);
    }
}

void TestThermoControl::dimensionKeys()
{
    // The capture starts before the lookups because both sides are tested: exact keys must stay
    // silent, and the lower-case spelling must return -1 and log one critical message that names
    // the key and the enumeration.
    BelvoTest::MessageCapture capture(false);
    QCOMPARE(strToEnum<E::ThermoDims::Enum>(QStringLiteral("LouverMode")), 4);
    QCOMPARE(strToEnum<E::ThermoDims::Enum>(QStringLiteral("Preset")), 1);
    QVERIFY(capture.texts().isEmpty());
    QCOMPARE(strToEnum<E::ThermoDims::Enum>(QStringLiteral("louvermode")), -1);
    QCOMPARE(capture.count(QtCriticalMsg,
                           QStringLiteral("unknown key louvermode of Vesk::Orvel::Logic::Entities::ThermoDims")),
             1);
    QCOMPARE(QString::fromLatin1(QMetaEnum::fromType<E::ThermoDims::Enum>().valueToKey(E::ThermoDims::FanSpeedMode)),
             QStringLiteral("FanSpeedMode"));
}

void TestThermoControl::pushFoundOnSimulatedDevices()
{
    BelvoTest::RecordingNavoManager manager;
    const auto record = [](int id) {
        auto e = std::make_unique<Zir::Enginery>();
        e->fill(QJsonObject{{"id", id},
                            {"key", QUuid::createUuid().toString()},
                            {"name", QStringLiteral("Thermostat %1").arg(id)},
                            {"type", "Thermoregulator"},
                            {"attributes", description(true, {"Auto"}, {})}});
        return e;
    };
    // The couples are built from raw pointers to these records, so the records are declared first
    // and destroyed last.
    const auto first = record(21);
    const auto second = record(22);
    E::EngineryShell::Providers providers;
    PushedCouple pushed(first.get(), providers, &manager);
    PlainCouple plain(second.get(), providers, &manager);
    E::ThermoControlData data;
    // Both members have to be set before the push is used. The values come from the couple's own
    // attributes, whose single preset Auto is what lets index 1 through.
    pushed.m_values = E::ThermoControlValues(pushed.attributes());
    pushed.m_data = &data;

    E::EngineryCouple* asDevice = &pushed;
    // A cross-cast from the device base to the interface, decided by the run-time type.
    // qobject_cast has to reach the same subobject, and it depends on Q_INTERFACES in the class.
    E::IThermoControlFacility* byCast = dynamic_cast<E::IThermoControlFacility*>(asDevice);
    QVERIFY(byCast);
    QCOMPARE(qobject_cast<E::IThermoControlFacility*>(asDevice), byCast);
    QVERIFY(asDevice->qt_metacast("IThermoControlFacility"));
    // Index 1 is Auto, so calcDim returns 1 and setDim puts it into data through m_data. A refusal
    // would have stored -1 instead.
    byCast->setDim(E::ThermoDims::Preset, byCast->m_values.calcDim(E::ThermoDims::Preset, 1), QUuid(), true, true);
    QCOMPARE(data.value(E::ThermoDims::Preset), QVariant(1));

    E::EngineryCouple* other = &plain;
    QVERIFY(!dynamic_cast<E::IThermoControlFacility*>(other));
    QVERIFY(!qobject_cast<E::IThermoControlFacility*>(other));
}

BELVO_TEST_MAIN(TestThermoControl)
#include "tst_thermocontrol.moc"
