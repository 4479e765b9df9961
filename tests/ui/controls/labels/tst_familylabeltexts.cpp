// The texts of the generic, air-handling, climate, water and shading balloons over plain values,
// through the real EN pack: the row forms and each member kind's rows by the validity of its
// channels, the temperature, volume, position and angle lines, the generic devices' lines and
// indicator rows.
#include "ui/controls/air/labels/AirLabelTexts.h"
#include "ui/controls/climate/labels/ClimateLabelTexts.h"
#include "ui/controls/generic/labels/GenericLabelTexts.h"
#include "ui/controls/media/labels/WaterLabelTexts.h"
#include "ui/controls/shading/labels/ShadingLabelTexts.h"
#include "ui/controls/labels/LabelSupport.h"

#include "support/TestMain.h"

#include "entities/generic/live/MetricParams.h"
#include "entities/generic/live/ModeParams.h"
#include "model/ZirQml.h"
#include "model/attributes/MetricParams.h"
#include "model/attributes/ModeParams.h"
#include "packets/holders/NamedValue.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/language/MessageController.h"

#include <QJsonObject>
#include <QLocale>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

using namespace Vesk::Orvel;
using Engine::MessageController;
namespace Air = Engine::Controls::AirLabelTexts;
namespace Climate = Engine::Controls::ClimateLabelTexts;
namespace Generic = Engine::Controls::GenericLabelTexts;
namespace Shading = Engine::Controls::ShadingLabelTexts;
namespace Water = Engine::Controls::WaterLabelTexts;

namespace {

// An empty optional for whichever parameter type takes it, so the one word marks an invalid
// channel of a bool as well as of a number.
constexpr std::nullopt_t no = std::nullopt;

// A row as "caption|value|state"; a word that starts with "enginery" or "bar" is a key, read
// through the loaded pack, and %1 in a key takes what follows it after a colon ("key:50.25").
QString text(const QString& word)
{
    // Anything without one of the two prefixes is literal text and passes unchanged, such as
    // "50%", "invalid" or an empty value. A literal that began with a prefix would be looked up as
    // a key.
    if (!word.startsWith(QLatin1String("enginery")) && !word.startsWith(QLatin1String("bar")))
        return word;
    // The first colon alone splits the word, so the argument may hold further colons:
    // "engineryDuctFanConverterFrequencyValue:50.25" gives the key before the colon and "50.25"
    // after it.
    const int colon = word.indexOf(QLatin1Char(':'));
    const QString key = colon < 0 ? word : word.left(colon);
    // Needs m_current, which initTestCase sets. The data functions may therefore call this, as Qt
    // Test runs them after initTestCase.
    const QString value = MessageController::m_current->langString(key.toLatin1().constData());
    return colon < 0 ? value : value.arg(word.mid(colon + 1));
}

// Brings the wanted rows to the form that flat() gives the actual ones. Caption and value go
// through text(), while the state stays a literal word ("good", "bad" or nothing).
QStringList expected(const QStringList& rows)
{
    QStringList out;
    for (const QString& row : rows) {
        QStringList parts = row.split(QLatin1Char('|'));
        // Padding to three parts keeps the indexes below in range when a row leaves out its
        // trailing bars.
        while (parts.size() < 3)
            parts << QString();
        out << text(parts[0]) + QLatin1Char('|') + text(parts[1]) + QLatin1Char('|') + parts[2];
    }
    return out;
}

// Joins the fields of each row into one string, so that two row lists compare as plain string
// lists and a failure shows the row that differs.
QStringList flat(const Air::Rows& rows)
{
    QStringList out;
    for (const Air::Row& row : rows)
        out << row.caption + QLatin1Char('|') + row.value + QLatin1Char('|') + row.state;
    return out;
}

// Fills a packet record from JSON and builds the live parameter object from it. Neither template
// argument can be deduced from the JSON, so the callers name both.
template<class Params, class Record>
Params params(const QJsonObject& object)
{
    Record record;
    record.fill(object);
    return Params(record);
}

// The record and the live class share a name in two namespaces, which is why both are written out
// in full.
Logic::Entities::MetricParams metric(const QJsonObject& object)
{
    return params<Logic::Entities::MetricParams, Zir::MetricParams>(object);
}

Logic::Entities::ModeParams mode(const QJsonObject& object)
{
    return params<Logic::Entities::ModeParams, Zir::ModeParams>(object);
}

// The flag and the empty time are the same for every entry, so the entries of a test differ in
// name and value alone.
Rozodu::NamedValue named(const QString& name, const QJsonValue& value)
{
    Rozodu::NamedValue entry;
    entry.fill(name, value, false, QDateTime());
    return entry;
}

} // namespace

// The text builders are called with plain values, without a window or a project. What the tests
// share is the loaded pack and the process-wide default locale, so a test that switches the locale
// has to put US English back before it ends.
class tst_FamilyLabelTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected numbers are written the US way, as in "50.25" and "-1,234". Fixing the
        // default locale keeps the machine's own settings out of the results.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Zir::registerZirQmlTypes();
        Engine::registerShellQmlTypes();
        Engine::initShellResources();
        m_engine = std::make_unique<QQmlEngine>();
        m_pack = std::make_unique<MessageController>(m_engine.get());
        m_pack->setLanguage(QStringLiteral("en"), false);
        // A failure here leaves initTestCase at once and Qt Test then skips the test functions, so
        // none of them runs without a loaded pack.
        QVERIFY(m_pack->pack());
        MessageController::m_current = m_pack.get();
    }

    // Takes things down in the reverse order: the static pointer is cleared before the pack it
    // points to is destroyed, and the pack goes before the engine it was constructed with.
    void cleanupTestCase()
    {
        MessageController::m_current = nullptr;
        m_pack.reset();
        m_engine.reset();
    }

    // Without a root UI no bar state exists: every family's balloon stays away, nothing fails.
    void noRootUI()
    {
        namespace Labels = Engine::Controls::Labels;
        for (Zir::DuvovodazType::Enum type : {Zir::DuvovodazType::Climate, Zir::DuvovodazType::Air,
                                              Zir::DuvovodazType::Generics, Zir::DuvovodazType::Unknown}) {
            QVERIFY(!Labels::stateOf(type));
            QVERIFY(!Labels::fullPage(type));
        }
        // A null argument is answered with an empty bus name and the manager type -1.
        QCOMPARE(Labels::busOf(nullptr), QString());
        QCOMPARE(Labels::managerTypeOf(nullptr), -1);
    }

    void airNumberForms()
    {
        // Levels are in hundredths of a percent and round to the nearest whole one: 250 is 2.5 and
        // gives 3%, 249 is 2.49 and gives 2%.
        QCOMPARE(Air::percent(250), QStringLiteral("3%"));
        QCOMPARE(Air::percent(249), QStringLiteral("2%"));
        QCOMPARE(Air::percent(10000), QStringLiteral("100%"));
        QCOMPARE(Air::hundredths(5025), QStringLiteral("50.25"));
        // Whole numbers get the locale's thousands separator and keep their sign.
        QCOMPARE(Air::whole(-1234), QStringLiteral("-1,234"));
        QCOMPARE(Air::whole(7), QStringLiteral("7"));
        // The raw value is in hundredths of a kelvin: 29315 - 27315 = 2000, which is 20.0 degrees
        // Celsius.
        QCOMPARE(Air::celsius(29315), QStringLiteral("20.0"));
        // Another locale writes its own separator.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(Air::hundredths(5025), QStringLiteral("50,25"));
        // Back to US English, which the expected texts of the later tests rely on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The row builders run here, while the table is being filled. The test function receives
    // finished strings and only compares them.
    void airRows_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, const Air::Rows& rows, const QStringList& want) {
            QTest::newRow(name) << flat(rows) << expected(want);
        };
        using M = int;
        // The motion codes of an air valve. The 7 used further down lies outside them.
        const M stopped = 0, opening = 1, closing = 2;
        // The arguments are the motion, the level if it is valid, and the stored level. For a
        // stopped valve level 0 reads as opened and 10000 as closed; anywhere between, it reads as
        // stopped.
        row("valve stopped at 0: opened, good, no position", Air::airValve(stopped, 0, 0),
            {"engineryAirValveStateCaption|engineryAirValveStateOpened|good"});
        row("valve stopped at 10000: closed", Air::airValve(stopped, 10000, 10000),
            {"engineryAirValveStateCaption|engineryAirValveStateClosed|"});
        row("valve stopped at 5000: stopped, 50%", Air::airValve(stopped, 5000, 5000),
            {"engineryAirValveStateCaption|engineryAirValveStateStopped|",
             "engineryAirValvePositionLevelCaption|50%|"});
        // These four rows pin the limits of the position line, which appears only when the rounded
        // percentage lies strictly between 0 and 100. 50 rounds to 1% and 9949 to 99%, so both
        // show; 49 rounds to 0% and 9950 to 100%, so neither does.
        row("valve at 50: 1%", Air::airValve(closing, 50, 50),
            {"engineryAirValveStateCaption|engineryAirValveStateClosing|", "engineryAirValvePositionLevelCaption|1%|"});
        row("valve at 9949: 99%", Air::airValve(closing, 9949, 9949),
            {"engineryAirValveStateCaption|engineryAirValveStateClosing|", "engineryAirValvePositionLevelCaption|99%|"});
        row("valve at 49: no position", Air::airValve(closing, 49, 49),
            {"engineryAirValveStateCaption|engineryAirValveStateClosing|"});
        row("valve at 9950: no position", Air::airValve(closing, 9950, 9950),
            {"engineryAirValveStateCaption|engineryAirValveStateClosing|"});
        // The stored 3000 must not appear as a position, because the level itself is not valid.
        row("valve opening, level invalid: state alone", Air::airValve(opening, no, 3000),
            {"engineryAirValveStateCaption|engineryAirValveStateOpening|"});
        // The mark reads the stored level whatever its validity.
        row("valve stopped, level invalid but stored 0", Air::airValve(stopped, no, 0),
            {"engineryAirValveStateCaption|engineryAirValveStateStopped|good"});
        // An unknown code keeps the row and its caption and leaves the value empty. A row is
        // dropped only when its channel is invalid, as in the next case.
        row("valve of an unknown motion: empty value", Air::airValve(7, 5000, 5000),
            {"engineryAirValveStateCaption||", "engineryAirValvePositionLevelCaption|50%|"});
        row("valve with nothing valid", Air::airValve(no, no, 0), {});
        // Unlike the air valve, the water valve shows its position at both ends of the range.
        row("water valve at 0: 0%", Air::waterValve(0), {"engineryWaterValvePositionLevelCaption|0%|"});
        row("water valve at 10000: 100%", Air::waterValve(10000), {"engineryWaterValvePositionLevelCaption|100%|"});
        // The absence of overheating is marked good here, while the duct fan and the pump leave
        // the same fact unmarked. The power level 4550 is 45.5 and rounds to 46%.
        row("electric heater without overheat: good", Air::electricAirHeater(true, false, 4550),
            {"engineryElectricAirHeaterStateCaption|engineryElectricAirHeaterStateOn|good",
             "engineryElectricAirHeaterIsOverheatCaption|engineryElectricAirHeaterIsOverheatNo|good",
             "engineryElectricAirHeaterPowerLevelCaption|46%|"});
        row("electric heater overheated, off", Air::electricAirHeater(false, true, no),
            {"engineryElectricAirHeaterStateCaption|engineryElectricAirHeaterStateOff|",
             "engineryElectricAirHeaterIsOverheatCaption|engineryElectricAirHeaterIsOverheatYes|bad"});
        row("duct fan without overheat: unmarked", Air::ductFan(no, false, no, no, no, no, no),
            {"engineryDuctFanOverheatCaption|engineryDuctFanNoOverheat|"});
        row("duct fan, only on valid: one row", Air::ductFan(true, no, no, no, no, no, no),
            {"engineryDuctFanStateCaption|engineryDuctFanStateOn|good"});
        // The running time goes in without a thousands separator, as 1234 and not 1,234. Frequency
        // and amperage are hundredths with two decimals (199 gives 1.99), and the velocity 7550
        // rounds to 76%.
        row("duct fan, all seven in table order", Air::ductFan(false, true, true, 1234, 5025, 199, 7550),
            {"engineryDuctFanStateCaption|engineryDuctFanStateOff|",
             "engineryDuctFanOverheatCaption|engineryDuctFanIsOverheat|bad",
             "engineryDuctFanNoPressureDropCaption|engineryDuctFanNoPressureDrop|bad",
             "engineryDuctFanRunningTimeCaption|engineryDuctFanRunningTimeValue:1234|",
             "engineryDuctFanConverterFrequencyCaption|engineryDuctFanConverterFrequencyValue:50.25|",
             "engineryDuctFanConverterAmperageCaption|engineryDuctFanConverterAmperageValue:1.99|",
             "engineryDuctFanVelocityLevelCaption|76%|"});
        // The first status without a text is 4 for the cooler but 5 for the heater, since 3 is the
        // heater's warming.
        row("cooler at status 4: empty value", Air::waterAirCooler(4, no), {"engineryAirCoolerStatusCaption||"});
        row("cooler working, frost", Air::waterAirCooler(2, true),
            {"engineryAirCoolerStatusCaption|engineryAirCoolerStatusWorking|good",
             "engineryAirCoolerIsFreezingThreatCaption|engineryAirCoolerIsFreezingThreatYes|bad"});
        row("heater warming", Air::waterAirHeater(3, false),
            {"engineryAirHeaterStatusCaption|engineryAirHeaterStatusWarming|",
             "engineryAirHeaterIsFreezingThreatCaption|engineryAirHeaterIsFreezingThreatNo|"});
        row("heater at status 5: empty value", Air::waterAirHeater(5, no), {"engineryAirHeaterStatusCaption||"});
        // The type decides which channels count. All of them are valid here, yet a plate
        // recuperator shows neither its state nor a level.
        row("plate recuperator: at most the frost row",
            Air::recuperator(Zir::EngineryType::PlateRecuperator, true, 5000, 5000, true),
            {"engineryRecuperatorFreezingThreatCaption|engineryRecuperatorFreezingThreatYes|bad"});
        row("rotor recuperator", Air::recuperator(Zir::EngineryType::RotorRecuperator, true, 2500, no, false),
            {"engineryRecuperatorStateCaption|engineryRecuperatorStateOn|good",
             "engineryRecuperatorRecuperationLevelCaption|25%|",
             "engineryRecuperatorFreezingThreatCaption|engineryRecuperatorFreezingThreatNo|"});
        // A bypass recuperator shows the bypass level, 8000 as 80%, and passes over the state and
        // the recuperation level 2500, although both are valid.
        row("bypass recuperator", Air::recuperator(Zir::EngineryType::BypassRecuperator, true, 2500, 8000, no),
            {"engineryRecuperatorBypassLevelCaption|80%|"});
        row("pump", Air::waterPump(true, false, 12),
            {"engineryWaterPumpStateCaption|engineryWaterPumpStateOn|good",
             "engineryWaterPumpIsOverheatCaption|engineryWaterPumpIsOverheatNo|",
             "engineryWaterPumpRunningTimeCaption|engineryWaterPumpRunningTimeValue:12|"});
        row("thermo sensor", Air::thermoSensor(29315, true),
            {"engineryThermoSensorTemperatureCaption|engineryThermoSensorTemperatureValue:20.0|",
             "enginerySensorFailureCaption|enginerySensorIsFailure|bad"});
        // The pressure is shown as it comes, with its sign and without scaling.
        row("pressure sensor, signed", Air::airPressureSensor(-35, false),
            {"engineryAirPressureSensorPressureDropCaption|engineryAirPressureSensorPressureDropValue:-35|",
             "enginerySensorFailureCaption|enginerySensorNoFailure|"});
        row("humidity sensor", Air::ductHumiditySensor(4550, no), {"engineryDuctHumiditySensorHumidityCaption|46%|"});
        row("humidifier", Air::ductHumidifier(false), {"engineryDuctHumidifierStateCaption|engineryDuctHumidifierOff|"});
        row("thermostat", Air::capillaryThermostat(true),
            {"engineryCapillaryThermostatTriggeredCaption|engineryCapillaryThermostatTriggeredYes|good"});
        row("filter", Air::airFilter(true), {"engineryAirFilterIsDirtyCaption|engineryAirFilterIsDirtyYes|bad"});
        row("unit", Air::ventilationUnit(true, false, true),
            {"engineryVentilationUnitStateCaption|engineryVentilationUnitStateOn|good",
             "engineryVentilationUnitFailureCaption|engineryVentilationUnitNoFailure|",
             "engineryVentilationUnitNoInputVoltageCaption|engineryVentilationUnitNoInputVoltage|bad"});
        row("unit with nothing valid", Air::ventilationUnit(no, no, no), {});
    }

    // The expected rows are read from the same pack, so a key that came back as its own name would
    // match on both sides. The loop over the captions catches that case.
    void airRows()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        QCOMPARE(rows, expected);
        // Every key the rows read is in the pack.
        for (const QString& row : rows)
            QVERIFY2(!row.section(QLatin1Char('|'), 0, 0).startsWith(QLatin1String("enginery")), qPrintable(row));
    }

    void climate_data()
    {
        QTest::addColumn<int>("raw");  // -1: not valid
        QTest::addColumn<QString>("text");
        // 29465 - 27315 = 2150, shown as +21.5. The sign is written for zero too, and the unit
        // stays outside the bold part.
        QTest::newRow("21.5") << 29465 << QStringLiteral("<b>+21.5</b>\u00B0C");
        QTest::newRow("zero, signed") << 27315 << QStringLiteral("<b>+0.0</b>\u00B0C");
        QTest::newRow("below zero") << 26315 << QStringLiteral("<b>-10.0</b>\u00B0C");
        QTest::newRow("invalid") << -1 << QStringLiteral("-");
    }

    void climate()
    {
        QFETCH(int, raw);
        QFETCH(QString, text);
        // The point stays a point in a locale with a comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A negative raw value stands for an invalid channel and becomes an empty optional. The
        // German locale is set around this call to show that, unlike the air texts, the
        // temperature does not follow the locale.
        QCOMPARE(Climate::temperature(raw < 0 ? std::optional<int>() : raw), text);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The address is escaped, so angle brackets in it appear as characters and not as markup.
        QCOMPARE(Climate::knxAddress(QStringLiteral("1/2/<3>")), QStringLiteral("1/2/&lt;3&gt;"));
        QCOMPARE(Climate::modbusAddress(17), QStringLiteral("17"));
    }

    // The pack's count text takes the number as its argument, so the expected lines are built from
    // the same pattern.
    void water()
    {
        const QString count = m_pack->langString("waterMeterVolumeCount");
        QCOMPARE(Water::volume(560u), count.arg(QStringLiteral("560")));
        // Volumes keep six significant digits, so 31415926 changes to the exponent form while 560
        // stays plain.
        QCOMPARE(Water::volume(31415926u), count.arg(QStringLiteral("3.14159e+07")));
        // 4000000000 is above the signed 32-bit maximum of 2147483647, so this case would break if
        // the volume passed through a signed int.
        QCOMPARE(Water::volume(4000000000u), count.arg(QStringLiteral("4e+09")));
        QCOMPARE(Water::volume(std::nullopt), QStringLiteral("---"));
        QCOMPARE(Water::header(Zir::EngineryType::HotWaterMeter, nullptr).caption,
                 m_pack->langString("waterMeterLabelHotCaption"));
        QCOMPARE(Water::header(Zir::EngineryType::ColdWaterMeter, nullptr).caption,
                 m_pack->langString("waterMeterLabelColdCaption"));
        QCOMPARE(Water::header(Zir::EngineryType::WasteWaterMeter, nullptr).caption,
                 m_pack->langString("waterMeterLabelWasteCaption"));
        // A type that is not a water meter gets an empty caption.
        QVERIFY(Water::header(Zir::EngineryType::Pool, nullptr).caption.isEmpty());
    }

    void shading_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        using S = std::optional<QString>;
        // The wanted text passes through text(), which leaves "50%:-45°" whole because it starts
        // with neither prefix.
        const auto row = [](const char* name, const QString& actual, const QString& want) {
            QTest::newRow(name) << actual << text(want);
        };
        row("blind at 5000, stopped, -45 deg", Shading::state(Shading::position(0, 5000), Shading::angle(-4500)),
            QStringLiteral("50%:-45\u00B0"));
        // The key is resolved before the angle is appended. Written as one word, ":10°" would be
        // taken as the argument for a %1 in the key's text and the colon would be lost.
        row("opening blind", Shading::state(Shading::position(1, 5000), Shading::angle(1000)),
            text(QStringLiteral("barShadingOpening")) + QStringLiteral(":10\u00B0"));
        // S() means that the device has no such part, so the line has no colon and no angle. That
        // differs from a part whose channel is invalid, which reads "invalid" in the rows below.
        row("closing curtain", Shading::state(Shading::position(2, 5000), S()), QStringLiteral("barShadingClosing"));
        row("curtain, invalid motion", Shading::state(Shading::position(no, 5000), S()), QStringLiteral("invalid"));
        row("curtain, invalid level", Shading::state(Shading::position(0, no), S()), QStringLiteral("invalid"));
        // Halves round upwards and not away from zero: -45.5 becomes -45, while 45.5 in the next
        // row becomes 46.
        row("-4550 rounds to -45", Shading::angle(-4550), QStringLiteral("-45\u00B0"));
        row("4550 rounds to 46", Shading::angle(4550), QStringLiteral("46\u00B0"));
        row("invalid angle", Shading::angle(no), QStringLiteral("invalid"));
        row("rotation only", Shading::state(S(), Shading::angle(no)), QStringLiteral("invalid"));
        // With neither a position nor an angle the line is a placeholder of dashes.
        row("first generation", Shading::state(S(), S()), QStringLiteral("---"));
        // Each address is escaped on its own and then joined with line breaks, so the breaks
        // remain markup while the brackets in the second address do not.
        row("KNX motor lines", Shading::knxMotorAddress("1/1/1", "1/1/<2>", "1/1/3"),
            QStringLiteral("1/1/1<br>1/1/&lt;2&gt;<br>1/1/3"));
    }

    void shading()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void genericLines()
    {
        // The title has to belong to the current state. A button that is on and has only an off
        // title falls back to the default text.
        QCOMPARE(Generic::buttonState(true, QString(), QStringLiteral("Shut")), QStringLiteral("Button On"));
        QCOMPARE(Generic::buttonState(false, QStringLiteral("Open"), QString()), QStringLiteral("Button Off"));
        // An off title shows whatever the on title.
        QCOMPARE(Generic::buttonState(false, QString(), QStringLiteral("Shut")), QStringLiteral("Shut"));
        // A selector without a title is named by its id.
        QCOMPARE(Generic::selectorTitle(QString(), 42), QStringLiteral("id:42"));
        QCOMPARE(Generic::selectorTitle(QStringLiteral("Mode"), 42), QStringLiteral("Mode"));
        // The level is written with as many digits as it needs: 0.1 shows no rounding noise and 40
        // gets no decimals.
        QCOMPARE(Generic::regulatorLevel(12.3456789), QStringLiteral("12.3456789"));
        QCOMPARE(Generic::regulatorLevel(0.1), QStringLiteral("0.1"));
        QCOMPARE(Generic::regulatorLevel(40), QStringLiteral("40"));
        // The comma appears only when both the name and the units are there; otherwise the one
        // that exists stands alone.
        QCOMPARE(Generic::chartParam(QStringLiteral("Power"), QStringLiteral("kW")), QStringLiteral("Power, kW"));
        QCOMPARE(Generic::chartParam(QStringLiteral("Power"), QString()), QStringLiteral("Power"));
        QCOMPARE(Generic::chartParam(QString(), QStringLiteral("kW")), QStringLiteral("kW"));
        QCOMPARE(Generic::chartParam(QString(), QString()), QString());
    }

    void selectorModes()
    {
        const QColor subsystem(10, 20, 30);
        // Two modes share the name "eco" to show that the first match wins, and "night" has
        // neither a title nor a colour, to reach both fallbacks.
        const std::vector<Logic::Entities::ModeParams> modes = {
            mode({{"name", "eco"}, {"title", "Economy"}, {"color", "#ff0000"}}),
            mode({{"name", "eco"}, {"title", "Second"}}),
            mode({{"name", "night"}}),
        };
        Generic::ModeLine line = Generic::selectorMode(modes, QStringLiteral("eco"), subsystem);
        QVERIFY(line.found);
        QCOMPARE(line.text, QStringLiteral("Economy"));
        QCOMPARE(line.colour, QColor(255, 0, 0));
        // Without a title the mode's name is shown, and without a colour the subsystem's is used.
        line = Generic::selectorMode(modes, QStringLiteral("night"), subsystem);
        QCOMPARE(line.text, QStringLiteral("night"));
        QCOMPARE(line.colour, subsystem);
        // A name that no mode carries is reported through found.
        QVERIFY(!Generic::selectorMode(modes, QStringLiteral("day"), subsystem).found);
    }

    void indicatorRows()
    {
        const QColor fallback(1, 2, 3);
        // "mode" lacks a title and a colour, and "hidden" is not labelable, so each leaves
        // something for the function to fill in or filter out.
        const std::vector<Logic::Entities::MetricParams> described = {
            metric({{"name", "t"}, {"title", "Temperature"}, {"units", "C"}, {"labelable", true}, {"color", "#00ff00"}}),
            metric({{"name", "mode"}, {"labelable", true}}),
            metric({{"name", "hidden"}, {"title", "Hidden"}}),
        };
        // The values come in another order than the descriptions, one name occurs twice and one
        // has no description at all.
        const QList<Rozodu::NamedValue> metrics = {named("mode", QStringLiteral("auto")), named("t", 3.14159),
                                                   named("hidden", 1), named("undescribed", 2), named("t", 20)};
        // With the flag off, only labelable descriptions give rows: two for "t" and one for
        // "mode".
        auto rows = Generic::indicatorRows(described, metrics, false, fallback);
        QCOMPARE(int(rows.size()), 3);
        // By description order, then by value order; two values of one name, two rows.
        QCOMPARE(rows[0].title, QStringLiteral("Temperature"));
        // Numbers arrive as text with two decimals, 3.14159 as "3.14" and 20 as "20.00", while a
        // string value such as "auto" passes unchanged.
        QCOMPARE(rows[0].value, QJsonValue(QStringLiteral("3.14")));
        QCOMPARE(rows[0].units, QStringLiteral("C"));
        QCOMPARE(rows[0].colour, QColor(0, 255, 0));
        QCOMPARE(rows[1].value, QJsonValue(QStringLiteral("20.00")));
        QCOMPARE(rows[2].title, QStringLiteral("mode"));
        QCOMPARE(rows[2].value, QJsonValue(QStringLiteral("auto")));
        QCOMPARE(rows[2].colour, fallback);
        // The flag also admits descriptions that are not labelable, which adds "Hidden" at the
        // end. The undescribed value still gives no row, so five values make four rows.
        rows = Generic::indicatorRows(described, metrics, true, fallback);
        QCOMPARE(int(rows.size()), 4);
        QCOMPARE(rows[3].title, QStringLiteral("Hidden"));
        QCOMPARE(rows[3].value, QJsonValue(QStringLiteral("1.00")));
    }

private:
    // Declared before the pack, so that it is destroyed after it even when cleanupTestCase has not
    // reset them.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<MessageController> m_pack;
};

BELVO_TEST_MAIN(tst_FamilyLabelTexts)
#include "tst_familylabeltexts.moc"
