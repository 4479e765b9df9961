/*
 * Turns raw light, area, sensor and DALI readings into short display texts. Apart from the
 * language lookup the functions work on their arguments alone and keep no changing state, so the
 * callers decide when to read and refill. A missing reading arrives as an empty optional and
 * becomes an "invalid" text, while "---" means that the value does not apply to this kind of light
 * or gear. The order of the tests matters: first whether the value applies, then whether it is
 * there, then special raw values, and only then the formatting.
 */
#include "ui/controls/lighting/labels/LightLabelTexts.h"

#include <QMetaEnum>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "packets/enums/EmergencyMode.h"
#include "ui/shell/language/MessageController.h"

namespace Vesk::Orvel::Engine::Controls {

namespace {

QString labelLang(const char* key)
{
    // Without a controller the key itself becomes the text. A pattern key then has no places for
    // arguments, and arg() returns it unchanged.
    return MessageController::m_current ? MessageController::m_current->langString(key) : QString::fromLatin1(key);
}

// Fixed texts can be constants; the language text for an invalid light is fetched by a function on
// each call, so it comes from the controller that is current then.
const QString kLabelNoValue = QStringLiteral("---");
const QString kLabelNone = QStringLiteral("none");

// Invalid light values are a language text, the sensors' and areas' a fixed one.
QString labelLightInvalid() { return labelLang("engineryInvalid"); }
const QString kLabelInvalid = QStringLiteral("invalid");

// The highest fixed points of the two curves: level 254 is full power on both.
constexpr double kDaliFullLevel = 254.0;

QString labelPercent(int value) { return QStringLiteral("%1%").arg(value); }

QString labelOnOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

// The number with six significant digits, as the areas' levels and speeds are written.
QString labelGeneral(double value) { return QString::number(value, 'g', 6); }

// N is taken from the table, so the range check follows when keys are added. The gear is tested
// before the value: unless it is Normal, even a valid number shows as "---".
template<std::size_t N>
QString labelKeyOf(const char* const (&keys)[N], std::optional<int> value, LabelTexts::DaliGear gear)
{
    if (gear != LabelTexts::DaliGear::Normal)
        return kLabelNoValue;
    if (!value)
        return labelLightInvalid();
    if (*value < 0 || *value >= int(N))
        return QStringLiteral("unknown");
    return labelLang(keys[*value]);
}

// The language text of the key at i; "Invalid" outside the table.
template<std::size_t N>
QString labelKeyAt(const char* const (&keys)[N], int i)
{
    return i >= 0 && i < int(N) ? labelLang(keys[i]) : QStringLiteral("Invalid");
}

// Keeps the index stored in each entry, not its position, in the list's order: (0, on), (1, off),
// (5, on) gives 0, 5.
QVector<int> labelSetGroups(const QVector<Rozodu::IdxVal<bool>>& groups)
{
    QVector<int> set;
    for (const Rozodu::IdxVal<bool>& group : groups) {
        if (group.value)
            set.push_back(group.index);
    }
    return set;
}

} // namespace

QString powerValue(double level, Rozodu::DMCurve::Enum curve)
{
    if (std::isnan(level))
        return kLabelNone;
    // Taken out before the curve, whose logarithmic form never reaches zero: level 0 would come
    // out as about 0.097 and read "0.1", the same as level 1.
    if (level == 0.0)
        return QStringLiteral("0.0");
    // The logarithmic curve spans three decades, from 0.1 at level 1 to 100 at level 254; level
    // 170 gives about 10.1. On the linear curve level 127 gives 50.
    const double p = curve == Rozodu::DMCurve::Linear ? level * 100.0 / kDaliFullLevel
                                                      : std::pow(10.0, (level - 1.0) / 253.0 * 3.0 - 1.0);
    // One decimal, but none at exactly full power: "50.0" and "100".
    return QString::number(p, 'f', p == 100.0 ? 0 : 1);
}

QString toString(Rozodu::OccupancyAction::Enum action)
{
    // Looked up by the enum's number, so the order of the keys must be that of the enum values.
    static const char* const keys[] = {
        "zirEngineryLightingAreaOccupancyActionLastLevel",
        "zirEngineryLightingAreaOccupancyActionMaxLevel",
        "zirEngineryLightingAreaOccupancyActionLevel",
        "zirEngineryLightingAreaOccupancyActionScene",
    };
    return labelKeyAt(keys, int(action));
}

QString toString(Rozodu::VacancyAction::Enum action)
{
    // The order here is not that of the occupancy table: the level key comes second, not third, so
    // the two cannot share one.
    static const char* const keys[] = {
        "zirEngineryLightingAreaVacancyActionMinLevel",
        "zirEngineryLightingAreaVacancyActionLevel",
        "zirEngineryLightingAreaVacancyActionScene",
        "zirEngineryLightingAreaVacancyActionOff",
    };
    return labelKeyAt(keys, int(action));
}

namespace LabelTexts {

QString brightness(const LightReading& light)
{
    using Type = Zir::EngineryType;
    switch (light.type) {
    case Type::SwitchingLight:
        if (!light.on)
            return labelLightInvalid();
        return labelLang(*light.on ? "engineryLightIsOn" : "engineryLightIsOff");
    case Type::DimmingLight:
    case Type::TunableWhiteLight:
    case Type::RgbLight:
    case Type::RgbwLight: {
        if (!light.on)
            return labelLightInvalid();
        // Off is decided before the level is looked at, so an old or missing level does not show.
        if (!*light.on)
            return labelLang("engineryLightIsOff");
        const bool colour = light.type == Type::RgbLight || light.type == Type::RgbwLight;
        if (!colour || light.simple)
            return light.level ? labelPercent(*light.level) : labelLightInvalid();
        // A colour light that is not simple carries its brightness in its strongest channel.
        if (!light.channels || light.channels->isEmpty())
            return labelLightInvalid();
        // Channels run to 10000, so dividing by 100 gives whole percent and cuts the rest: a
        // strongest channel of 7599 reads "75%", and one below 100 reads "0%".
        const int strongest = *std::max_element(light.channels->cbegin(), light.channels->cend());
        return labelPercent(strongest / 100);
    }
    default:
        return kLabelNoValue;
    }
}

QString colourTemperature(const LightReading& light)
{
    if (light.type != Zir::EngineryType::TunableWhiteLight)
        return kLabelNoValue;
    if (!light.kelvin)
        return labelLightInvalid();
    // Integer division drops the last two digits: 2785 becomes 27, then 2700. It rounds down, so
    // 2799 also reads "2700K".
    return QStringLiteral("%1K").arg(*light.kelvin / 100 * 100);
}

QString emergency(const LightReading& light)
{
    if (light.type != Zir::EngineryType::EmergencyUnit)
        return kLabelNoValue;
    // Above 10000 hundredths of a percent the unit does not know its charge (65535).
    constexpr int kFullCharge = 10000;
    // Charge and mode are judged separately, so one can be invalid while the other still shows.
    QString charge;
    if (!light.charge)
        charge = labelLightInvalid();
    else if (*light.charge > kFullCharge)
        charge = QStringLiteral("Unknown");
    else
        charge = QString::number(*light.charge);
    QString mode;
    if (!light.mode) {
        mode = labelLightInvalid();
    } else {
        const QMetaEnum modes = QMetaEnum::fromType<Rozodu::EmergencyMode::Enum>();
        // valueToKey() returns null for a number the enum does not name; the mode is then empty
        // and the text ends after the colon.
        mode = QString::fromLatin1(modes.valueToKey(*light.mode));
    }
    return QStringLiteral("%1:%2").arg(charge, mode);
}

QString busBinder(Zir::BusBinding::Enum binding, int address)
{
    // Stays for a binding that no case names; the address is still appended, as in "U5".
    QChar letter(QLatin1Char('U'));
    switch (binding) {
    case Zir::BusBinding::Group:
        letter = QLatin1Char('G');
        break;
    case Zir::BusBinding::Broadcast:
        letter = QLatin1Char('B');
        break;
    case Zir::BusBinding::Device:
        letter = QLatin1Char('A');
        break;
    }
    return QStringLiteral("%1%2").arg(letter).arg(address);
}

QString knxAddress(const QString& control, const QString& state)
{
    // The break is kept even when an address is empty, so the state address stays on the second
    // line.
    return control + QLatin1Char('\n') + state;
}

QString ioChannel(int providerType, int channel)
{
    // Kept by every provider type other than the two below: channel 3 reads "C3", against "R3" for
    // the single relay and "G3" for the relay group.
    QChar letter(QLatin1Char('C'));
    if (providerType == Zir::ProviderType::KestraRelaySingle)
        letter = QLatin1Char('R');
    else if (providerType == Zir::ProviderType::KestraRelayGroup)
        letter = QLatin1Char('G');
    return QStringLiteral("%1%2").arg(letter).arg(channel);
}

QString lightBusLine(int managerType, const QString& bus)
{
    // A manager outside these cases gives an empty string, not "---".
    switch (managerType) {
    case Zir::ManagerType::Dali:
    case Zir::ManagerType::Knx:
    case Zir::ManagerType::KestraRelay:
        return bus;
    default:
        return QString();
    }
}

QString sensorBusLine(int managerType, const QString& bus)
{
    return managerType == Zir::ManagerType::Dali ? bus : QString();
}

QString daliLevel(DaliGear gear, std::optional<int> raw, Rozodu::DMCurve::Enum curve, bool maskable)
{
    // The "mask" value: the gear keeps its level instead of going to this one.
    constexpr int kMask = 255;
    if (gear != DaliGear::Normal)
        return kLabelNoValue;
    if (!raw)
        return labelLightInvalid();
    // Tested before the curve, which would turn 255 into a power above 100. It applies only where
    // the caller says the parameter can hold a mask; 254 passes on and reads "100".
    if (maskable && *raw == kMask)
        return QStringLiteral("MASK");
    return powerValue(*raw, curve);
}

QString daliMinMax(DaliGear gear, std::optional<int> min, std::optional<int> max, Rozodu::DMCurve::Enum curve)
{
    if (gear != DaliGear::Normal)
        return kLabelNoValue;
    // One missing limit makes the whole pair invalid. With both present, 1 and 254 on the
    // logarithmic curve read "0.1/100".
    if (!min || !max)
        return labelLightInvalid();
    return powerValue(*min, curve) + QLatin1Char('/') + powerValue(*max, curve);
}

QString daliGroups(DaliGear gear, const std::optional<QVector<Rozodu::IdxVal<bool>>>& groups)
{
    // Looser than the other DALI texts: only gear None hides the groups, not everything but
    // Normal.
    if (gear == DaliGear::None)
        return kLabelNoValue;
    if (!groups)
        return labelLightInvalid();
    const QVector<int> set = labelSetGroups(*groups);
    // The list was read but no group is set, which is why this is "none" and not invalid.
    if (set.isEmpty())
        return kLabelNone;
    QStringList numbers;
    for (int group : set)
        numbers << QString::number(group);
    return numbers.join(QLatin1Char(';'));
}

QString daliFadeTime(DaliGear gear, std::optional<int> value)
{
    // The raw value is the position: 0 picks the first key, 15 the last, and 16 reads "unknown".
    // Leaving a key out would shift every later one.
    static const char* const keys[] = {
        "enumProviderDaliLightingFadeTime0",   "enumProviderDaliLightingFadeTime7",
        "enumProviderDaliLightingFadeTime10",  "enumProviderDaliLightingFadeTime14",
        "enumProviderDaliLightingFadeTime20",  "enumProviderDaliLightingFadeTime28",
        "enumProviderDaliLightingFadeTime40",  "enumProviderDaliLightingFadeTime57",
        "enumProviderDaliLightingFadeTime80",  "enumProviderDaliLightingFadeTime113",
        "enumProviderDaliLightingFadeTime160", "enumProviderDaliLightingFadeTime226",
        "enumProviderDaliLightingFadeTime320", "enumProviderDaliLightingFadeTime453",
        "enumProviderDaliLightingFadeTime640", "enumProviderDaliLightingFadeTime905",
    };
    return labelKeyOf(keys, value, gear);
}

QString daliFadeRate(DaliGear gear, std::optional<int> value)
{
    static const char* const keys[] = {
        "enumProviderDaliLightingFadeRate28",   "enumProviderDaliLightingFadeRate40",
        "enumProviderDaliLightingFadeRate56",   "enumProviderDaliLightingFadeRate79",
        "enumProviderDaliLightingFadeRate112",  "enumProviderDaliLightingFadeRate158",
        "enumProviderDaliLightingFadeRate224",  "enumProviderDaliLightingFadeRate316",
        "enumProviderDaliLightingFadeRate447",  "enumProviderDaliLightingFadeRate633",
        "enumProviderDaliLightingFadeRate894",  "enumProviderDaliLightingFadeRate1270",
        "enumProviderDaliLightingFadeRate1790", "enumProviderDaliLightingFadeRate2530",
        "enumProviderDaliLightingFadeRate3580",
    };
    return labelKeyOf(keys, value, gear);
}

QString areaState(std::optional<bool> presence, std::optional<int> luminosity)
{
    const QString on = presence ? labelOnOff(*presence) : kLabelInvalid;
    const QString lux = luminosity ? QString::number(*luminosity) : kLabelInvalid;
    return labelLang("engineryLightingAreaStatePattern").arg(on, lux);
}

QString areaTuningType(std::optional<int> type)
{
    // A missing type returns the bare word without the pattern; a number outside the table keeps
    // the pattern and gets the unknown text.
    if (!type)
        return kLabelInvalid;
    static const char* const keys[] = {
        "enumEngineryLightingAreaTuningTypeCombo",
        "enumEngineryLightingAreaTuningTypePresence",
        "enumEngineryLightingAreaTuningTypeLuminosity",
        "enumEngineryLightingAreaTuningTypeIdle",
    };
    const bool known = *type >= 0 && *type < int(std::size(keys));
    return labelLang("engineryLightingAreaTuningTypePattern")
        .arg(labelLang(known ? keys[*type] : "enumEngineryLightingAreaTuningTypeUnknown"));
}

QString areaPresenceActions(int occupancyAction, double occupancyLevel, int occupancyScene, int vacancyAction,
                            double vacancyLevel, int vacancyScene)
{
    QString occupancy = toString(Rozodu::OccupancyAction::Enum(occupancyAction));
    // Only level and scene carry a detail: Level with 12.5 adds "(12.5)", Scene with 3 adds "(3)".
    // For the other actions both numbers are ignored.
    if (occupancyAction == Rozodu::OccupancyAction::Level)
        occupancy += QStringLiteral("(%1)").arg(labelGeneral(occupancyLevel));
    else if (occupancyAction == Rozodu::OccupancyAction::Scene)
        occupancy += QStringLiteral("(%1)").arg(occupancyScene);
    QString vacancy = toString(Rozodu::VacancyAction::Enum(vacancyAction));
    if (vacancyAction == Rozodu::VacancyAction::Level)
        vacancy += QStringLiteral("(%1)").arg(labelGeneral(vacancyLevel));
    else if (vacancyAction == Rozodu::VacancyAction::Scene)
        vacancy += QStringLiteral("(%1)").arg(vacancyScene);
    // Both texts go in through one arg() call, so a percent marker inside the first is not taken
    // as a place for the second.
    return labelLang("engineryLightingAreaPresenceActionsPattern").arg(occupancy, vacancy);
}

QString areaTargetLuminosity(int luminosity)
{
    return labelLang("engineryLightingAreaTargetLuminosityPattern").arg(luminosity);
}

QString areaHysteresis(int hysteresis)
{
    return labelLang("engineryLightingAreaHysteresisPattern").arg(hysteresis);
}

QString areaTuningSpeed(double speed)
{
    // Six significant digits without trailing zeros: 0.50 reads "0.5", while a speed of a million
    // turns to "1e+06".
    return labelLang("engineryLightingAreaTuningSpeedPattern").arg(labelGeneral(speed));
}

QString sensorTargetGroup(std::optional<int> group)
{
    // A combined sensor that controls no group reports 255.
    constexpr int kNoGroup = 255;
    if (!group)
        return kLabelInvalid;
    // Group 0 is an ordinary number and reads "0"; only the marker reads "none".
    return *group == kNoGroup ? kLabelNone : QString::number(*group);
}

QString sensorGroups(const std::optional<QVector<Rozodu::IdxVal<bool>>>& groups)
{
    // A balloon has room for three.
    constexpr int kShown = 3;
    if (!groups)
        return kLabelInvalid;
    const QVector<int> set = labelSetGroups(*groups);
    if (set.isEmpty())
        return kLabelNone;
    QStringList numbers;
    // Takes the first three set groups in the list's order: 1, 4, 6, 9 read "1,4,6...", while
    // exactly three get no dots.
    for (int i = 0; i < std::min(int(set.size()), kShown); ++i)
        numbers << QString::number(set[i]);
    QString text = numbers.join(QLatin1Char(','));
    if (set.size() > kShown)
        text += QStringLiteral("...");
    return text;
}

QString sensorLuminosity(std::optional<int> luminosity)
{
    return luminosity ? QString::number(*luminosity) : kLabelInvalid;
}

QString sensorPresence(std::optional<bool> presence)
{
    return presence ? labelOnOff(*presence) : kLabelInvalid;
}

QString sensorHoldTime(std::optional<int> raw)
{
    // The sensor counts its hold time in steps of ten seconds.
    constexpr int kStep = 10;
    // A raw 6 reads "60"; no unit is added.
    return raw ? QString::number(*raw * kStep) : kLabelInvalid;
}

} // namespace LabelTexts

} // namespace Vesk::Orvel::Engine::Controls
