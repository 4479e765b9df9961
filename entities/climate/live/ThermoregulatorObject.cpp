/*
 * Sets up a thermoregulator from its project attributes: the constructor finds out which functions
 * the device has, then ties each channel to the device's validity, to a command and to a
 * subscription. Values then arrive through the shared base's function table, and writes leave
 * through the climate commands. The getters below feed both the constructor's decisions and the
 * properties, and they give zero or an empty set when the data is missing.
 */
#include "entities/climate/live/ThermoregulatorObject.h"

#include "entities/climate/ClimateLayouts.h"
#include "entities/climate/live/ClimateCommands.h"
#include "model/attributes/ThermoTarget.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// A legacy bit index as the flag of E.
template<typename E>
E legacyFlag(const Synchronizer::Value& value)
{
    // The device reports a position rather than a flag value, so it is converted before the
    // channel stores it.
    return ClimateCommands::flagOfIndex<E>(DeviceCommands::readInt(value));
}

} // namespace

ThermoregulatorObject::ThermoregulatorObject(const Zir::Enginery* record, const Providers& providers,
                                             Synchronizer::INavoManager* manager)
    : GClimateDevice(record, providers, manager)
{
    using Row = ClimateLayout::Thermoregulator;
    // These five answers steer both the validity entries and the subscriptions below, so the two
    // cannot disagree about a function.
    const bool target = hasTarget();
    const bool withPresets = presets() != 0;
    const bool withModes = modes() != 0;
    const bool withFans = fanSpeeds() != 0;
    const bool withLouvers = louverModes() != 0;

    tracked(m_on, Row::on.state, false);
    // A missing function is never subscribed, so no subscribed value could turn its entry valid.
    // It therefore starts as true: without a target, !target is true and the entry does not hold
    // the device back, while with one it stays false until a valid value arrives.
    tracked(m_targetTemp, Row::target.state, !target);
    tracked(m_preset, Row::preset.state, !withPresets);
    tracked(m_mode, Row::mode.state, !withModes);
    tracked(m_fsMode, Row::fanSpeed.state, !withFans);
    tracked(m_lvMode, Row::louver.state, !withLouvers);

    // All six channels get a setter, whatever the project offers; only validity and subscription
    // depend on its data.
    commanded(m_on, [this](const QVariant& input) {
        ClimateCommands::commandSwitch(*this, absAccessRights(), input, Row::on);
    });
    commanded(m_targetTemp, [this](const QVariant& input) {
        ClimateCommands::commandTarget(*this, absAccessRights(), input, Row::target);
    });
    commanded(m_preset, [this](const QVariant& input) {
        ClimateCommands::commandPreset(*this, absAccessRights(), input, Row::preset);
    });
    commanded(m_mode, [this](const QVariant& input) {
        ClimateCommands::commandMode(*this, absAccessRights(), input, Row::mode);
    });
    commanded(m_fsMode, [this](const QVariant& input) {
        ClimateCommands::commandFanSpeed(*this, absAccessRights(), input, Row::fanSpeed);
    });
    commanded(m_lvMode, [this](const QVariant& input) {
        ClimateCommands::commandLouver(*this, absAccessRights(), input, Row::louver);
    });

    // The switch has no condition, so it is subscribed even on a device without attributes.
    function(m_on, Row::on.cls, Row::on.state, DeviceCommands::readBool);
    function(m_targetTemp, Row::target.cls, Row::target.state, DeviceCommands::readWord, target);
    function(m_preset, Row::preset.cls, Row::preset.state, legacyFlag<Zir::Preset::Enum>, withPresets);
    function(m_mode, Row::mode.cls, Row::mode.state, legacyFlag<Zir::Mode::Enum>, withModes);
    function(m_fsMode, Row::fanSpeed.cls, Row::fanSpeed.state, legacyFlag<Zir::FanSpeedMode::Enum>, withFans);
    function(m_lvMode, Row::louver.cls, Row::louver.state, legacyFlag<Zir::LouverMode::Enum>, withLouvers);
    // Must follow the last function() call: the subscription walks the table once, and a function
    // added later would not be listened to.
    referenceFromBirth();
}

ThermoregulatorObject::~ThermoregulatorObject() = default;

const Zir::ThermoTarget* ThermoregulatorObject::targetParams() const
{
    // The pointer is borrowed from the attributes, so callers must not delete it.
    return attributes() ? attributes()->get_target().constData() : nullptr;
}

double ThermoregulatorObject::minTmp() const
{
    // A result of 0 can mean that there is no target, so check hasTarget() before using it as a
    // limit.
    return hasTarget() ? targetParams()->get_min() : 0.0;
}

double ThermoregulatorObject::maxTmp() const
{
    return hasTarget() ? targetParams()->get_max() : 0.0;
}

double ThermoregulatorObject::step() const
{
    return hasTarget() ? targetParams()->get_step() : 0.0;
}

Zir::Preset::Flags ThermoregulatorObject::presets() const
{
    // An empty set also makes the constructor treat the function as missing; the other three sets
    // work alike.
    return attributes() ? attributes()->get_presets() : Zir::Preset::Flags();
}

Zir::Mode::Flags ThermoregulatorObject::modes() const
{
    return attributes() ? attributes()->get_modes() : Zir::Mode::Flags();
}

Zir::FanSpeedMode::Flags ThermoregulatorObject::fanSpeeds() const
{
    return attributes() ? attributes()->get_fanSpeedModes() : Zir::FanSpeedMode::Flags();
}

Zir::LouverMode::Flags ThermoregulatorObject::louverModes() const
{
    return attributes() ? attributes()->get_louverModes() : Zir::LouverMode::Flags();
}

} // namespace Vesk::Orvel::Logic::Entities
