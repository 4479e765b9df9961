// The texts of the light, sensor and lighting-area labels over plain values: every row by the
// light's kind and the gear behind it, the fixed texts beside the language keys, and the keys
// themselves resolved through the real EN pack (a key the pack lacks reads empty).
#include "ui/controls/lighting/labels/LightLabelTexts.h"

#include "support/TestMain.h"

#include "model/ZirQml.h"
#include "packets/enums/EmergencyMode.h"
#include "packets/enums/FadeRate.h"
#include "packets/enums/FadeTime.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/language/MessageController.h"

#include <QQmlEngine>
#include <QtTest>

#include <limits>

using namespace Vesk::Orvel;
using Engine::MessageController;
using Engine::Controls::powerValue;
using Engine::Controls::toString;
namespace Texts = Engine::Controls::LabelTexts;
using Gear = Texts::DaliGear;

// Lets Gear be a test data column, so QTest::addColumn<Gear> and QFETCH can store it in a
// QVariant. The macro specialises a Qt template, so it must stay at global scope and ahead of the
// first use of Gear as a column type.
Q_DECLARE_METATYPE(Gear)

namespace {

// An invalid QVariant stands for a channel that is not valid.
template<class T>
std::optional<T> reading(const QVariant& value)
{
    // An invalid QVariant becomes an empty optional, which the label functions show as missing
    // data. It is not the same as a zero: QVariant(0) is valid and gives an optional that holds 0.
    if (!value.isValid())
        return std::nullopt;
    // value<T>() converts where it can and falls back to a default T where it can't, so a row with
    // the wrong type in its QVariant would read as 0 or false, not as missing.
    return value.value<T>();
}

// Group pairs as the gear reports them, from "5" (set) and "!5" (cleared); an invalid QVariant
// for a list that is not valid.
std::optional<QVector<Rozodu::IdxVal<bool>>> groupFlags(const QVariant& value)
{
    // A missing list and an empty one must stay apart: kInvalid gives nullopt and the gear label
    // reads engineryInvalid, while an empty QStringList is a valid QVariant, gives an empty vector
    // and reads none.
    if (!value.isValid())
        return std::nullopt;
    QVector<Rozodu::IdxVal<bool>> flags;
    for (const QString& entry : value.toStringList()) {
        const bool cleared = entry.startsWith(QLatin1Char('!'));
        // The mark is cut off before the number is parsed: "!5" becomes {5, false} and "15"
        // becomes {15, true}. toInt() gives 0 for text that is not a number, so a typo in a row
        // would turn into group 0 without an error.
        flags.push_back({uchar(entry.mid(cleared ? 1 : 0).toInt()), !cleared});
    }
    return flags;
}

// Leaves no pack behind for the cases after it.
struct PackInUse
{
    // Makes the pack the current one for as long as this object lives. The destructor resets to
    // null and does not restore an earlier pack, which fits only because initTestCase has checked
    // that there was none. It also runs when a failed QVERIFY or QCOMPARE returns early from the
    // test.
    explicit PackInUse(MessageController* pack) { MessageController::m_current = pack; }
    ~PackInUse() { MessageController::m_current = nullptr; }
};

const QVariant kInvalid;

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// the _data slot of the same name. Up to withEnglishPack no language pack is current, so a label
// that goes through the language comes back as its key. That is why the rows expect texts such as
// engineryLightIsOn beside fixed ones such as "---" or "none".
class tst_LightLabelTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Gear>();
        // Expected texts in the table rows are language keys, and these come back unresolved only
        // while no pack is current. A pack left set here would make those rows fail for a reason
        // that has nothing to do with the labels.
        QVERIFY(!MessageController::m_current);
    }

    void powerValue_data()
    {
        QTest::addColumn<double>("level");
        // Enum values travel as plain int through the tables and are cast back in the test slot.
        // The type streamed into a row has to match the column exactly, hence the int() casts and
        // QVariant() wrappers in the rows further down.
        QTest::addColumn<int>("curve");
        QTest::addColumn<QString>("text");

        const int lin = Rozodu::DMCurve::Linear;
        const int log = Rozodu::DMCurve::Logarithmic;
        // Full power reads exactly 100 on both curves, without a decimal.
        QTest::newRow("254 linear") << 254.0 << lin << "100";
        QTest::newRow("254 logarithmic") << 254.0 << log << "100";
        // The logarithmic rows follow the DALI dimming curve, 10^((level - 1) * 3 / 253 - 1)
        // percent. Level 1 gives 10^-1 = 0.1, level 128 gives 10^0.506 = 3.2 and level 254 gives
        // 10^2 = 100.
        QTest::newRow("1 logarithmic") << 1.0 << log << "0.1";
        // The linear rows are level / 254 * 100 with one decimal: 1 gives 0.39, shown as 0.4, and
        // 127 gives 50.0. The decimal stays even when it is zero; only full power drops it.
        QTest::newRow("1 linear") << 1.0 << lin << "0.4";
        QTest::newRow("127 linear") << 127.0 << lin << "50.0";
        QTest::newRow("128 logarithmic") << 128.0 << log << "3.2";
        QTest::newRow("253 logarithmic") << 253.0 << log << "97.3";
        // Off is 0.0 on either curve, not the curve's value at 0.
        QTest::newRow("0 linear") << 0.0 << lin << "0.0";
        // Put into the logarithmic formula, level 0 would give 0.097 and read 0.1, the same as
        // level 1, so zero needs a case of its own.
        QTest::newRow("0 logarithmic") << 0.0 << log << "0.0";
        // The mask value is converted like any level when a row lets it through.
        QTest::newRow("255 linear") << 255.0 << lin << "100.4";
        // One step past full power the curve goes on rising: 10^(254 * 3 / 253 - 1) = 102.8.
        // Nothing clamps the result to 100.
        QTest::newRow("255 logarithmic") << 255.0 << log << "102.8";
        // NaN stands for no level at all and gets a word, so that "nan" does not reach the screen.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << lin << "none";
        // Only Linear is linear.
        QTest::newRow("254, unknown curve") << 254.0 << 7 << "100";
        // Curve 7 matches no case and gets the logarithmic result. Level 1 shows this, as the
        // linear curve would give 0.4; level 254 reads 100 on both and could not tell them apart.
        QTest::newRow("1, unknown curve") << 1.0 << 7 << "0.1";
    }

    void powerValue()
    {
        QFETCH(double, level);
        QFETCH(int, curve);
        QFETCH(QString, text);
        // The leading :: is needed because this slot has the same name as the function under test.
        // Without it the call would find the slot, which takes no arguments, and would not
        // compile.
        QCOMPARE(::powerValue(level, Rozodu::DMCurve::Enum(curve)), text);
    }

    void brightness_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("on");
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<QVariant>("channels");
        QTest::addColumn<QString>("text");

        using T = Zir::EngineryType;
        // Colour channels are in hundredths of a percent, so 9999 is 99.99%. Index 3 is the white
        // channel.
        const QVariant rgbw = QVariantList{5000, 9999, 0, 9999};
        QTest::newRow("switched on") << int(T::SwitchingLight) << QVariant(true) << kInvalid << false << kInvalid
                                     << "engineryLightIsOn";
        QTest::newRow("switched off") << int(T::SwitchingLight) << QVariant(false) << kInvalid << false << kInvalid
                                      << "engineryLightIsOff";
        // The on state is looked at first. Without it the label reads invalid, and a dimmer with a
        // known level of 37 does the same two rows below.
        QTest::newRow("switched, no data") << int(T::SwitchingLight) << kInvalid << kInvalid << false << kInvalid
                                           << "engineryInvalid";
        // An off dimmer shows that it is off, not its level.
        QTest::newRow("dimmer off at 37") << int(T::DimmingLight) << QVariant(false) << QVariant(37) << false
                                          << kInvalid << "engineryLightIsOff";
        QTest::newRow("dimmer at 37") << int(T::DimmingLight) << QVariant(true) << QVariant(37) << false << kInvalid
                                      << "37%";
        QTest::newRow("dimmer on, level invalid") << int(T::DimmingLight) << QVariant(true) << kInvalid << false
                                                  << kInvalid << "engineryInvalid";
        QTest::newRow("dimmer, on invalid") << int(T::DimmingLight) << kInvalid << QVariant(37) << false << kInvalid
                                            << "engineryInvalid";
        QTest::newRow("tunable white at 100") << int(T::TunableWhiteLight) << QVariant(true) << QVariant(100) << false
                                              << kInvalid << "100%";
        // Not simple: the strongest channel, white included, cut to a whole percent.
        QTest::newRow("rgbw not simple") << int(T::RgbwLight) << QVariant(true) << kInvalid << false << rgbw << "99%";
        // 4299 is 42.99% and reads 42%, where rounding would give 43%. In the same way 9999 in the
        // row above stays at 99% and does not become 100%.
        QTest::newRow("rgb not simple") << int(T::RgbLight) << QVariant(true) << kInvalid << false
                                        << QVariant(QVariantList{100, 4299, 0}) << "42%";
        // The level of 50 is there to show that it is no fallback: a colour light that is not
        // simple takes its brightness from the channels alone, and without them it reads invalid.
        QTest::newRow("rgb not simple, colour invalid") << int(T::RgbLight) << QVariant(true) << QVariant(50) << false
                                                        << kInvalid << "engineryInvalid";
        QTest::newRow("rgbw not simple, off") << int(T::RgbwLight) << QVariant(false) << kInvalid << false << rgbw
                                              << "engineryLightIsOff";
        // Simple: its own level, whatever the colour says.
        QTest::newRow("rgbw simple") << int(T::RgbwLight) << QVariant(true) << QVariant(12) << true << rgbw << "12%";
        // The mirror case: a simple light does not fall back to its channels either, though they
        // are valid here and would give 99%.
        QTest::newRow("rgb simple, level invalid") << int(T::RgbLight) << QVariant(true) << kInvalid << true << rgbw
                                                   << "engineryInvalid";
        // The light's kind decides before its data: a valid on state and level still give dashes
        // for an emergency unit.
        QTest::newRow("emergency unit") << int(T::EmergencyUnit) << QVariant(true) << QVariant(50) << false << kInvalid
                                        << "---";
    }

    void brightness()
    {
        QFETCH(int, type);
        QFETCH(QVariant, on);
        QFETCH(QVariant, level);
        QFETCH(bool, simple);
        QFETCH(QVariant, channels);
        QFETCH(QString, text);

        Texts::LightReading light;
        light.type = Zir::EngineryType::Enum(type);
        light.on = reading<bool>(on);
        light.level = reading<int>(level);
        light.simple = simple;
        // Without a channel list the member keeps its default, which the rows count as an invalid
        // colour. An empty list would be a different reading, so it must not be assigned here.
        if (channels.isValid()) {
            QVector<int> values;
            for (const QVariant& channel : channels.toList())
                values << channel.toInt();
            light.channels = values;
        }
        QCOMPARE(Texts::brightness(light), text);
    }

    void colourAndEmergency_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("kelvin");
        QTest::addColumn<QVariant>("charge");
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("emergency");

        using T = Zir::EngineryType;
        using M = Rozodu::EmergencyMode;
        // The colour temperature is shown in whole hundreds of kelvin, so 6543 reads 6500K and
        // 2700 stays as it is.
        QTest::newRow("tunable white 6543 K") << int(T::TunableWhiteLight) << QVariant(6543) << kInvalid << kInvalid
                                             << "6500K" << "---";
        QTest::newRow("tunable white 2700 K") << int(T::TunableWhiteLight) << QVariant(2700) << kInvalid << kInvalid
                                             << "2700K" << "---";
        QTest::newRow("tunable white, no data") << int(T::TunableWhiteLight) << kInvalid << kInvalid << kInvalid
                                               << "engineryInvalid" << "---";
        // A dimmer gets dashes in both columns although kelvin, charge and mode are all set,
        // because neither row applies to its kind.
        QTest::newRow("dimmer") << int(T::DimmingLight) << QVariant(6543) << QVariant(100) << QVariant(1) << "---"
                                << "---";
        QTest::newRow("unit 9500 normal") << int(T::EmergencyUnit) << kInvalid << QVariant(9500) << QVariant(int(M::Normal))
                                          << "---" << "9500:Normal";
        QTest::newRow("unit full, in test") << int(T::EmergencyUnit) << kInvalid << QVariant(10000)
                                            << QVariant(int(M::FunctionTest)) << "---" << "10000:FunctionTest";
        // Above full charge the unit does not know its charge.
        QTest::newRow("unit charge unknown") << int(T::EmergencyUnit) << kInvalid << QVariant(65535)
                                             << QVariant(int(M::ExtendedEmergency)) << "---"
                                             << "Unknown:ExtendedEmergency";
        // The first value past the limit: 10000 is still shown as a number, 10001 already reads
        // Unknown. Charge and mode are judged separately, so the mode is still named after the
        // colon.
        QTest::newRow("unit 10001") << int(T::EmergencyUnit) << kInvalid << QVariant(10001) << QVariant(int(M::Rest))
                                    << "---" << "Unknown:Rest";
        // With no data each half reports invalid on its own and the colon stays.
        QTest::newRow("unit, no data") << int(T::EmergencyUnit) << kInvalid << kInvalid << kInvalid << "---"
                                       << "engineryInvalid:engineryInvalid";
        // A mode without a key leaves its part empty.
        QTest::newRow("unit, mode 42") << int(T::EmergencyUnit) << kInvalid << QVariant(0) << QVariant(42) << "---"
                                       << "0:";
    }

    void colourAndEmergency()
    {
        QFETCH(int, type);
        QFETCH(QVariant, kelvin);
        QFETCH(QVariant, charge);
        QFETCH(QVariant, mode);
        QFETCH(QString, temperature);
        QFETCH(QString, emergency);

        Texts::LightReading light;
        light.type = Zir::EngineryType::Enum(type);
        light.on = true;
        light.kelvin = reading<int>(kelvin);
        light.charge = reading<int>(charge);
        light.mode = reading<int>(mode);
        QCOMPARE(Texts::colourTemperature(light), temperature);
        QCOMPARE(Texts::emergency(light), emergency);
    }

    void addresses()
    {
        using B = Zir::BusBinding;
        QCOMPARE(Texts::busBinder(B::Group, 3), QStringLiteral("G3"));
        QCOMPARE(Texts::busBinder(B::Broadcast, 255), QStringLiteral("B255"));
        QCOMPARE(Texts::busBinder(B::Device, 5), QStringLiteral("A5"));
        // A binding outside the known ones still yields an address, with U as its letter, so the
        // number is not lost.
        QCOMPARE(Texts::busBinder(B::Enum(-1), 7), QStringLiteral("U7"));
        QCOMPARE(Texts::knxAddress(QStringLiteral("1/2/3"), QStringLiteral("1/2/4")), QStringLiteral("1/2/3\n1/2/4"));
        QCOMPARE(Texts::ioChannel(Zir::ProviderType::KestraRelaySingle, 4), QStringLiteral("R4"));
        QCOMPARE(Texts::ioChannel(Zir::ProviderType::KestraRelayGroup, 12), QStringLiteral("G12"));
        // Provider types other than the single relay and the relay group fall back to the letter
        // C. Subtracting 2 from the group's value is just a way to get such a type.
        QCOMPARE(Texts::ioChannel(Zir::ProviderType::KestraRelayGroup - 2, 1), QStringLiteral("C1"));
    }

    void busLine_data()
    {
        QTest::addColumn<int>("manager");
        QTest::addColumn<bool>("light");
        QTest::addColumn<bool>("sensor");

        using M = Zir::ManagerType;
        QTest::newRow("dali") << int(M::Dali) << true << true;
        // Light and sensor labels differ for KNX and the relay controller: a light shows its bus
        // line there, a sensor leaves the text empty. Only plain DALI shows it for both.
        QTest::newRow("knx") << int(M::Knx) << true << false;
        QTest::newRow("relay controller") << int(M::KestraRelay) << true << false;
        QTest::newRow("controller dali") << int(M::KestraDali) << false << false;
        QTest::newRow("no manager") << -1 << false << false;
    }

    void busLine()
    {
        QFETCH(int, manager);
        QFETCH(bool, light);
        QFETCH(bool, sensor);
        const QString bus = QStringLiteral("line 2");
        QCOMPARE(Texts::lightBusLine(manager, bus), light ? bus : QString());
        QCOMPARE(Texts::sensorBusLine(manager, bus), sensor ? bus : QString());
    }

    void daliLevels_data()
    {
        QTest::addColumn<Gear>("gear");
        QTest::addColumn<QVariant>("raw");
        QTest::addColumn<QVariant>("other");  // the maximum of the min/max row
        QTest::addColumn<int>("curve");
        QTest::addColumn<QString>("physical");
        QTest::addColumn<QString>("maskable");
        QTest::addColumn<QString>("minMax");

        const int lin = Rozodu::DMCurve::Linear;
        const int log = Rozodu::DMCurve::Logarithmic;
        QTest::newRow("1 and 254 linear") << Gear::Normal << QVariant(1) << QVariant(254) << lin << "0.4" << "0.4"
                                          << "0.4/100";
        // The same raw pair as above with the other curve: level 1 changes from 0.4 to 0.1 while
        // 254 stays at 100, so the curve must reach both halves of the min/max text.
        QTest::newRow("1 and 254 logarithmic") << Gear::Normal << QVariant(1) << QVariant(254) << log << "0.1"
                                               << "0.1" << "0.1/100";
        // Only the power-on and system-failure levels know the mask.
        QTest::newRow("255 linear") << Gear::Normal << QVariant(255) << QVariant(255) << lin << "100.4" << "MASK"
                                    << "100.4/100.4";
        // One missing half makes the whole min/max text invalid, not just its side of the slash.
        // The next row checks the same for the maximum, where the single level of 1 is still
        // shown.
        QTest::newRow("minimum invalid") << Gear::Normal << kInvalid << QVariant(254) << lin << "engineryInvalid"
                                         << "engineryInvalid" << "engineryInvalid";
        QTest::newRow("maximum invalid") << Gear::Normal << QVariant(1) << kInvalid << lin << "0.4" << "0.4"
                                         << "engineryInvalid";
        // Levels are valid in this row and the next, so the dashes come from the gear alone.
        QTest::newRow("emergency gear") << Gear::Emergency << QVariant(1) << QVariant(254) << lin << "---" << "---"
                                        << "---";
        QTest::newRow("no gear") << Gear::None << QVariant(1) << QVariant(254) << lin << "---" << "---" << "---";
    }

    void daliLevels()
    {
        QFETCH(Gear, gear);
        QFETCH(QVariant, raw);
        QFETCH(QVariant, other);
        QFETCH(int, curve);
        QFETCH(QString, physical);
        QFETCH(QString, maskable);
        QFETCH(QString, minMax);
        const auto c = Rozodu::DMCurve::Enum(curve);
        QCOMPARE(Texts::daliLevel(gear, reading<int>(raw), c, false), physical);
        // The last argument says whether the row knows the mask: with true a raw 255 reads MASK,
        // with false it is converted and reads 100.4 on the linear curve.
        QCOMPARE(Texts::daliLevel(gear, reading<int>(raw), c, true), maskable);
        QCOMPARE(Texts::daliMinMax(gear, reading<int>(raw), reading<int>(other), c), minMax);
    }

    void daliGroups_data()
    {
        QTest::addColumn<Gear>("gear");
        QTest::addColumn<QVariant>("groups");
        QTest::addColumn<QString>("text");

        QTest::newRow("0, 5, 15") << Gear::Normal << QVariant(QStringList{"0", "!1", "5", "!6", "15"}) << "0;5;15";
        // Groups are joined in the order the gear lists them and are not sorted, so 9 comes before
        // 2.
        QTest::newRow("list order") << Gear::Normal << QVariant(QStringList{"9", "2"}) << "9;2";
        QTest::newRow("no limit") << Gear::Normal << QVariant(QStringList{"1", "2", "3", "4", "5", "6"}) << "1;2;3;4;5;6";
        QTest::newRow("one") << Gear::Normal << QVariant(QStringList{"!0", "!3", "7"}) << "7";
        QTest::newRow("none set") << Gear::Normal << QVariant(QStringList{"!1", "!2"}) << "none";
        QTest::newRow("empty list") << Gear::Normal << QVariant(QStringList{}) << "none";
        QTest::newRow("invalid") << Gear::Normal << kInvalid << "engineryInvalid";
        // Emergency gear shows its groups, unlike the other DALI rows.
        QTest::newRow("emergency gear") << Gear::Emergency << QVariant(QStringList{"4"}) << "4";
        QTest::newRow("no gear") << Gear::None << QVariant(QStringList{"4"}) << "---";
    }

    void daliGroups()
    {
        QFETCH(Gear, gear);
        QFETCH(QVariant, groups);
        QFETCH(QString, text);
        QCOMPARE(Texts::daliGroups(gear, groupFlags(groups)), text);
    }

    void fades_data()
    {
        QTest::addColumn<Gear>("gear");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("rate");

        // The value is the enumerator's number, and the key ends in the enumerator's own figure.
        // For times that figure is in tenths of a second: value 1 leads to key 7, which the EN
        // pack shows as 0.7.
        QTest::newRow("0") << Gear::Normal << QVariant(0) << "enumProviderDaliLightingFadeTime0"
                           << "enumProviderDaliLightingFadeRate28";
        QTest::newRow("1") << Gear::Normal << QVariant(1) << "enumProviderDaliLightingFadeTime7"
                           << "enumProviderDaliLightingFadeRate40";
        QTest::newRow("8") << Gear::Normal << QVariant(8) << "enumProviderDaliLightingFadeTime80"
                           << "enumProviderDaliLightingFadeRate447";
        QTest::newRow("14") << Gear::Normal << QVariant(14) << "enumProviderDaliLightingFadeTime640"
                            << "enumProviderDaliLightingFadeRate3580";
        // The rate table ends one row before the time table.
        QTest::newRow("15") << Gear::Normal << QVariant(15) << "enumProviderDaliLightingFadeTime905" << "unknown";
        // Values past either end of a table must give a plain word and not index outside it. A
        // missing value is a different case and reads engineryInvalid.
        QTest::newRow("20") << Gear::Normal << QVariant(20) << "unknown" << "unknown";
        QTest::newRow("-1") << Gear::Normal << QVariant(-1) << "unknown" << "unknown";
        QTest::newRow("invalid") << Gear::Normal << kInvalid << "engineryInvalid" << "engineryInvalid";
        QTest::newRow("emergency gear") << Gear::Emergency << QVariant(1) << "---" << "---";
        QTest::newRow("no gear") << Gear::None << QVariant(1) << "---" << "---";
    }

    void fades()
    {
        QFETCH(Gear, gear);
        QFETCH(QVariant, value);
        QFETCH(QString, time);
        QFETCH(QString, rate);
        QCOMPARE(Texts::daliFadeTime(gear, reading<int>(value)), time);
        QCOMPARE(Texts::daliFadeRate(gear, reading<int>(value)), rate);
    }

    // The key tables follow the enumerators' names, which carry the numbers of the keys.
    void fadeKeysFollowEnumerators()
    {
        // Checks every row of the two tables, where fades_data only samples some. Both loops read
        // the name and the value of the same enumerator, so they don't depend on the order in
        // which the enumerators are declared.
        const QMetaEnum times = QMetaEnum::fromType<Rozodu::FadeTime::Enum>();
        for (int i = 0; i < times.keyCount(); ++i) {
            // Dropping the first two characters of the enumerator's name leaves the number that
            // ends the key, so a renamed enumerator with a different prefix length would break the
            // comparison.
            const QString number = QString::fromLatin1(times.key(i)).mid(2);
            QCOMPARE(Texts::daliFadeTime(Gear::Normal, times.value(i)),
                     QStringLiteral("enumProviderDaliLightingFadeTime") + number);
        }
        const QMetaEnum rates = QMetaEnum::fromType<Rozodu::FadeRate::Enum>();
        for (int i = 0; i < rates.keyCount(); ++i) {
            const QString number = QString::fromLatin1(rates.key(i)).mid(2);
            QCOMPARE(Texts::daliFadeRate(Gear::Normal, rates.value(i)),
                     QStringLiteral("enumProviderDaliLightingFadeRate") + number);
        }
        // The counts keep the loops honest: over an empty enum they would pass without comparing
        // anything. A new enumerator also fails here, as a reminder that the fixed limits of 16
        // and 15 in withEnglishPack have to follow.
        QCOMPARE(times.keyCount(), 16);
        QCOMPARE(rates.keyCount(), 15);
    }

    void areaRows()
    {
        // Without a pack a pattern is its key: the arguments are checked with the pack below.
        QCOMPARE(Texts::areaTuningType(std::nullopt), QStringLiteral("invalid"));
        QCOMPARE(toString(Rozodu::OccupancyAction::Scene), QStringLiteral("zirEngineryLightingAreaOccupancyActionScene"));
        QCOMPARE(toString(Rozodu::OccupancyAction::LastLevel),
                 QStringLiteral("zirEngineryLightingAreaOccupancyActionLastLevel"));
        QCOMPARE(toString(Rozodu::VacancyAction::Off), QStringLiteral("zirEngineryLightingAreaVacancyActionOff"));
        QCOMPARE(toString(Rozodu::VacancyAction::MinLevel), QStringLiteral("zirEngineryLightingAreaVacancyActionMinLevel"));
        // Three spellings of invalid are in use and must not be mixed up: Invalid for an action
        // number without a text, invalid as the fixed word for missing area or sensor data, and
        // engineryInvalid as the language key of the light rows.
        QCOMPARE(toString(Rozodu::OccupancyAction::Enum(7)), QStringLiteral("Invalid"));
        QCOMPARE(toString(Rozodu::VacancyAction::Enum(-1)), QStringLiteral("Invalid"));
    }

    void sensorRows_data()
    {
        QTest::addColumn<QVariant>("groups");
        QTest::addColumn<QString>("text");

        // The sensor row shows at most three set groups and puts dots in place of the rest. Groups
        // are joined by commas here, while the gear row uses semicolons and has no limit.
        QTest::newRow("2, 7, 9, 12") << QVariant(QStringList{"2", "7", "9", "12"}) << "2,7,9...";
        // Cleared groups are skipped before the limit applies: four entries with two of them set
        // give 2,7 and no dots.
        QTest::newRow("2 and 7") << QVariant(QStringList{"!1", "2", "!3", "7"}) << "2,7";
        // Exactly three groups fit, so no dots follow. This guards the limit against being off by
        // one.
        QTest::newRow("three") << QVariant(QStringList{"1", "2", "3"}) << "1,2,3";
        QTest::newRow("one") << QVariant(QStringList{"15"}) << "15";
        QTest::newRow("none set") << QVariant(QStringList{"!4"}) << "none";
        QTest::newRow("invalid") << kInvalid << "invalid";
    }

    void sensorRows()
    {
        QFETCH(QVariant, groups);
        QFETCH(QString, text);
        QCOMPARE(Texts::sensorGroups(groupFlags(groups)), text);
    }

    void sensorValues()
    {
        QCOMPARE(Texts::sensorTargetGroup(255), QStringLiteral("none"));
        // Group 0 is a real target, so the check for none must compare with 255 and not treat zero
        // as empty.
        QCOMPARE(Texts::sensorTargetGroup(0), QStringLiteral("0"));
        QCOMPARE(Texts::sensorTargetGroup(std::nullopt), QStringLiteral("invalid"));
        // The hold time is stored in steps of ten seconds, so 18 reads 180. 255 has no special
        // meaning here, unlike for the target group, and reads 2550.
        QCOMPARE(Texts::sensorHoldTime(18), QStringLiteral("180"));
        QCOMPARE(Texts::sensorHoldTime(255), QStringLiteral("2550"));
        QCOMPARE(Texts::sensorHoldTime(std::nullopt), QStringLiteral("invalid"));
        QCOMPARE(Texts::sensorLuminosity(350), QStringLiteral("350"));
        QCOMPARE(Texts::sensorLuminosity(std::nullopt), QStringLiteral("invalid"));
        QCOMPARE(Texts::sensorPresence(true), QStringLiteral("on"));
        QCOMPARE(Texts::sensorPresence(false), QStringLiteral("off"));
        QCOMPARE(Texts::sensorPresence(std::nullopt), QStringLiteral("invalid"));
    }

    // The same rules with the EN pack loaded: every key they use is in it, and the patterns
    // take their arguments where the rows put them.
    void withEnglishPack()
    {
        // Type registration and resources come first, since the pack is loaded through the QML
        // engine right after. The engine is declared before the pack and so outlives the pack that
        // was given a pointer to it.
        Zir::registerZirQmlTypes();
        Engine::registerShellQmlTypes();
        Engine::initShellResources();
        QQmlEngine engine;
        MessageController pack(&engine);
        pack.setLanguage(QStringLiteral("en"), false);
        QVERIFY(pack.pack());
        // Must be a named object declared after the pack. A temporary would clear the current pack
        // at once, and declared earlier it would be destroyed after the pack and leave the pointer
        // dangling for a moment.
        const PackInUse inUse(&pack);
        const auto text = [&pack](const char* key) {
            const QString value = pack.langString(key);
            // QVERIFY2 returns without a value when it fails, which a lambda returning QString
            // can't do, so it sits in a void lambda of its own. A failure is recorded and the
            // outer lambda still returns the empty text. Without this check a missing key would be
            // empty on both sides of a QCOMPARE and pass.
            [&] { QVERIFY2(!value.isEmpty(), key); }();
            return value;
        };

        Texts::LightReading light;
        light.type = Zir::EngineryType::SwitchingLight;
        light.on = true;
        QCOMPARE(Texts::brightness(light), text("engineryLightIsOn"));
        light.on = false;
        QCOMPARE(Texts::brightness(light), text("engineryLightIsOff"));
        light.on.reset();
        QCOMPARE(Texts::brightness(light), text("engineryInvalid"));
        QCOMPARE(Texts::daliFadeTime(Gear::Normal, 1), QStringLiteral("0.7"));

        // Every entry of both fade tables resolves.
        for (int i = 0; i < 16; ++i) {
            QVERIFY(!Texts::daliFadeTime(Gear::Normal, i).isEmpty());
            // A key that is not resolved can come back as itself, as it does without a pack, and
            // would pass the check for empty text. Both tables' keys start with enum, which gives
            // it away.
            QVERIFY(!Texts::daliFadeTime(Gear::Normal, i).startsWith(QLatin1String("enum")));
        }
        for (int i = 0; i < 15; ++i) {
            QVERIFY(!Texts::daliFadeRate(Gear::Normal, i).isEmpty());
            QVERIFY(!Texts::daliFadeRate(Gear::Normal, i).startsWith(QLatin1String("enum")));
        }

        QCOMPARE(Texts::areaState(std::nullopt, 350), text("engineryLightingAreaStatePattern").arg("invalid", "350"));
        // The comparison above builds its expected text from the same pattern, so a pattern
        // without a place for the second argument would still match. Looking for the number itself
        // closes that gap.
        QVERIFY2(Texts::areaState(std::nullopt, 350).contains("350"), "the pattern drops the luminosity");
        QCOMPARE(Texts::areaState(true, std::nullopt), text("engineryLightingAreaStatePattern").arg("on", "invalid"));

        const QString actions = text("engineryLightingAreaPresenceActionsPattern");
        // Each action comes with both a level and a scene, and the action decides which one goes
        // in the parenthesis: Scene takes 4 and not 80, Level takes 12.5 and not 9. The next call
        // swaps the two so that both sides are checked both ways.
        QCOMPARE(Texts::areaPresenceActions(Rozodu::OccupancyAction::Scene, 80.0, 4, Rozodu::VacancyAction::Level, 12.5, 9),
                 actions.arg(text("zirEngineryLightingAreaOccupancyActionScene") + "(4)",
                             text("zirEngineryLightingAreaVacancyActionLevel") + "(12.5)"));
        QCOMPARE(Texts::areaPresenceActions(Rozodu::OccupancyAction::Level, 80.0, 4, Rozodu::VacancyAction::Scene, 12.5, 9),
                 actions.arg(text("zirEngineryLightingAreaOccupancyActionLevel") + "(80)",
                             text("zirEngineryLightingAreaVacancyActionScene") + "(9)"));
        // The actions without a value of their own, and one without a text: no parenthesis.
        QCOMPARE(Texts::areaPresenceActions(Rozodu::OccupancyAction::MaxLevel, 80.0, 4, 7, 12.5, 9),
                 actions.arg(text("zirEngineryLightingAreaOccupancyActionMaxLevel"), "Invalid"));
        // Here the unknown action is on the occupancy side. It reads Invalid without a parenthesis
        // and leaves the vacancy half intact.
        QCOMPARE(Texts::areaPresenceActions(7, 80.0, 4, Rozodu::VacancyAction::Off, 12.5, 9),
                 actions.arg("Invalid", text("zirEngineryLightingAreaVacancyActionOff")));
        QCOMPARE(toString(Rozodu::OccupancyAction::LastLevel), text("zirEngineryLightingAreaOccupancyActionLastLevel"));
        QCOMPARE(toString(Rozodu::VacancyAction::MinLevel), text("zirEngineryLightingAreaVacancyActionMinLevel"));

        const QString tuning = text("engineryLightingAreaTuningTypePattern");
        // A number outside 0 to 3 is put into the pattern as the Unknown text, whereas a missing
        // value skips the pattern and reads just invalid, as areaRows checks.
        QCOMPARE(Texts::areaTuningType(9), tuning.arg(text("enumEngineryLightingAreaTuningTypeUnknown")));
        QCOMPARE(Texts::areaTuningType(-1), tuning.arg(text("enumEngineryLightingAreaTuningTypeUnknown")));
        QCOMPARE(Texts::areaTuningType(0), tuning.arg(text("enumEngineryLightingAreaTuningTypeCombo")));
        QCOMPARE(Texts::areaTuningType(1), tuning.arg(text("enumEngineryLightingAreaTuningTypePresence")));
        QCOMPARE(Texts::areaTuningType(2), tuning.arg(text("enumEngineryLightingAreaTuningTypeLuminosity")));
        QCOMPARE(Texts::areaTuningType(3), tuning.arg(text("enumEngineryLightingAreaTuningTypeIdle")));
        QCOMPARE(Texts::areaTargetLuminosity(500), text("engineryLightingAreaTargetLuminosityPattern").arg(500));
        // 65535 is shown as the number it is, with no special text for the largest 16-bit value.
        QCOMPARE(Texts::areaHysteresis(65535), text("engineryLightingAreaHysteresisPattern").arg(65535));
        // The speed keeps six significant digits, Qt's default for a double, so 1.234567 is
        // rounded to 1.23457.
        QCOMPARE(Texts::areaTuningSpeed(1.234567), text("engineryLightingAreaTuningSpeedPattern").arg("1.23457"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included here,
// after the class definition. Without it the slots and meta object would be missing when linking.
BELVO_TEST_MAIN(tst_LightLabelTexts)
#include "tst_lightlabeltexts.moc"
