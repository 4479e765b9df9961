/*
 * Fills a light's text balloon with one row, chosen for all lights by the light filter setting.
 * When the label item appears, qmlItemChanged() references the provider, listens to the setting
 * and calls filterChanged(). That drops the old source connections, connects the signal behind the
 * new row and ends in updateContent(). From then on the signal calls the row's fill method
 * directly. The fill methods take no arguments: they read the entity or its first provider afresh,
 * let LabelTexts form the words and hand them to show(). The two switches, one picking the source
 * and one the text, have to agree for each filter value.
 */
#include "ui/controls/lighting/labels/LightingLabelControl.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "entities/hardware/live/KestraIOChannelObject.h"
#include "model/attributes/KestraIOChannelAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLKnxControl.h"
#include "packets/interfaces/live/hardware/JIOVLUbroDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliBinder.h"
#include "ui/controls/lighting/BaseLightControl.h"
#include "ui/controls/lighting/labels/LightLabelTexts.h"
#include "ui/controls/lighting/labels/LightingLabelSupport.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/shell/root/DuvovodazState.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::DimmingLightObject;
using Logic::Entities::EmergencyUnitObject;
using Logic::Entities::EngineryShell;
using Logic::Entities::IEquipment;
using Logic::Entities::ProviderShell;
using Logic::Entities::RgbLightObject;
using Logic::Entities::RgbwLightObject;
using Logic::Entities::SwitchingLightObject;
using Logic::Entities::TunableWhiteLightObject;
using LightingLabels::valueOf;
namespace Texts = LabelTexts;

namespace {

// Pages 0 and 1 of the lighting bar are the sensors', 2 the areas'; lights from 3 up.
constexpr int kLastNonLightPage = 2;

// A null provider gives null here, as does one without the DALI lighting interface, so callers can
// pass firstProvider() unchecked.
Rozodu::JIOVLDaliLighting* daliGearOf(ProviderShell* provider)
{
    return dynamic_cast<Rozodu::JIOVLDaliLighting*>(provider);
}

// Gear with a non-null elInterface() counts as emergency gear and null as no gear. filterChanged()
// and the DALI fill methods share this test, so what is followed and what is shown rest on the
// same kind.
Texts::DaliGear gearKind(Rozodu::JIOVLDaliLighting* gear)
{
    if (!gear)
        return Texts::DaliGear::None;
    return gear->elInterface() ? Texts::DaliGear::Emergency : Texts::DaliGear::Normal;
}

// Without gear there is no curve channel to read, so null goes in along with Logarithmic. The
// choice has no effect on the text then, because the DALI rows show "---" for a light without
// gear.
Rozodu::DMCurve::Enum curveOf(Rozodu::JIOVLDaliLighting* gear)
{
    return LightingLabels::currentOf(gear ? gear->dimmingCurve() : nullptr, Rozodu::DMCurve::Logarithmic);
}

// Shared by the RGB and RGBW lights, whose colour types differ. The channels are set only while
// the stored colour is valid; otherwise the optional stays empty and the text side can tell
// missing data from black.
template<class Light>
void readColour(Texts::LightReading& reading, Light* light, bool white)
{
    reading.on = valueOf(light->on());
    reading.level = valueOf(light->level());
    reading.simple = light->isSimple();
    if (light->color()->stored().isValid()) {
        const auto& colour = light->color()->stored().value();
        QVector<int> channels{colour.r(), colour.g(), colour.b()};
        // The w() call is compiled only for the QRGBWhite colour type, so a colour type without
        // w() can use this template too. The decay strips the const reference, without which the
        // comparison would fail for both types. The result is three channels in the order red,
        // green, blue, or four with white last.
        if constexpr (std::is_same_v<std::decay_t<decltype(colour)>, QRGBWhite>) {
            if (white)
                channels << colour.w();
        }
        reading.channels = channels;
    }
}

// What the light rows read of the light, by its kind.
Texts::LightReading readLight(EngineryShell* entity)
{
    Texts::LightReading reading;
    // Without an entity the reading keeps its defaults: type SwitchingLight with every optional
    // empty.
    if (!entity)
        return reading;
    reading.type = entity->type();
    // The first matching cast wins. A light class deriving from another one tested here has to
    // come before its base, or it would be read as the base and lose its own channels.
    if (auto* light = qobject_cast<SwitchingLightObject*>(entity)) {
        reading.on = valueOf(light->on());
    } else if (auto* dimmer = qobject_cast<DimmingLightObject*>(entity)) {
        reading.on = valueOf(dimmer->on());
        reading.level = valueOf(dimmer->level());
    } else if (auto* white = qobject_cast<TunableWhiteLightObject*>(entity)) {
        reading.on = valueOf(white->on());
        reading.level = valueOf(white->level());
        reading.kelvin = valueOf(white->temperature());
    } else if (auto* rgb = qobject_cast<RgbLightObject*>(entity)) {
        readColour(reading, rgb, false);
    } else if (auto* rgbw = qobject_cast<RgbwLightObject*>(entity)) {
        readColour(reading, rgbw, true);
    } else if (auto* unit = qobject_cast<EmergencyUnitObject*>(entity)) {
        reading.on = valueOf(unit->on());
        reading.charge = valueOf(unit->chargeLevel());
        reading.mode = valueOf(unit->mode());
    } else {
        // A kind without the light's channels reads as having no data.
        reading.type = Zir::EngineryType::Enum(-1);
    }
    return reading;
}

} // namespace

// A change of the control's full screen mode is passed on as stateChanged, since calcVisible()
// depends on that mode. A control that is not a BaseLightControl gets no such connection, and
// calcVisible() treats it as not full screen.
LightingLabelControl::LightingLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodTextLabelControl(area, control, Zir::DuvovodazType::Lighting)
{
    if (auto* light = qobject_cast<BaseLightControl*>(control))
        connect(light, &BaseLightControl::fullScreenModeChanged, this, &DadodLabelControl::stateChanged);
}

// Disconnecting an empty connection handle merely returns false, so this also holds for a balloon
// that never had an item or whose row has no source.
LightingLabelControl::~LightingLabelControl()
{
    disconnect(m_source);
    disconnect(m_second);
    disconnect(m_filter);
}

// Runs both when the label item appears and when it goes away; label() tells which.
void LightingLabelControl::qmlItemChanged()
{
    if (label()) {
        // The DALI provider subscribes while the balloon shows its values.
        referenceProvider();
        // Dropping the old connection first keeps a repeated call with an item present from
        // connecting the setting twice, which would run filterChanged() twice for each change.
        disconnect(m_filter);
        m_filter = connect(GetCoreOptions(), &System::CoreOptions::lightFilterChanged, this,
                           &LightingLabelControl::filterChanged);
        // Called directly because the signal reports later changes only; the current filter still
        // needs its source and text.
        filterChanged();
    } else {
        releaseProvider();
        disconnect(m_filter);
    }
}

// Needs both a bar or light in full view and a light page. Layer 3 in the MONOPOLY state shows the
// balloon, while layer 2 hides it even if the light's control is full screen.
bool LightingLabelControl::calcVisible()
{
    const DuvovodazState* state = LightingLabels::lightingState();
    if (!state)
        return false;
    const auto* light = qobject_cast<BaseLightControl*>(dadodControl());
    const bool fullScreen = light && light->fullScreen();
    return (state->state() == DuvovodazState::MONOPOLY || fullScreen) && state->layer() > kLastNonLightPage;
}

void LightingLabelControl::filterChanged()
{
    clear();
    // The old source has to go before the new row is filled. If the filter changed from Brightness
    // to Name and the old connection stayed, the next stateChanged would write the brightness over
    // the name.
    disconnect(m_source);
    disconnect(m_second);
    // Several filters assign no source below, so the handles are emptied here rather than left
    // naming connections that are gone.
    m_source = {};
    m_second = {};

    EngineryShell* device = entity();
    ProviderShell* provider = firstProvider();
    Rozodu::JIOVLDaliLighting* gear = daliGearOf(provider);
    // The DALI rows other than the groups follow only gear that is not emergency gear.
    Rozodu::JIOVLDaliLighting* levels = gearKind(gear) == Texts::DaliGear::Normal ? gear : nullptr;
    // Connects a channel's changed signal to the given fill method. A null channel yields an empty
    // handle, so the row is still filled once but not followed.
    const auto follow = [this](QMutable* unit, void (LightingLabelControl::*fill)()) {
        return unit ? connect(unit, &QMutable::changed, this, fill) : QMetaObject::Connection();
    };

    // Only the source is chosen here. Name has no case and falls to the default, so its text is
    // read when updateContent() runs and not on a signal of its own.
    switch (GetCoreOptions()->lightFilter()) {
    // The brightness, colour temperature and emergency rows read the light's own values, so they
    // follow the entity and not its provider.
    case LightFilter::Brightness:
        if (device)
            m_source = connect(device, &IEquipment::stateChanged, this, &LightingLabelControl::fillBrightness);
        break;
    case LightFilter::ColorTMP:
        if (device)
            m_source = connect(device, &IEquipment::stateChanged, this, &LightingLabelControl::fillColorTmp);
        break;
    case LightFilter::Emergency:
        if (device)
            m_source = connect(device, &IEquipment::stateChanged, this, &LightingLabelControl::fillEmergency);
        break;
    case LightFilter::Address:
        // Only a provider with this binder interface has its address followed. The other kinds
        // that fillAddress() can show are read once for each updateContent().
        if (auto* binder = dynamic_cast<Rozodu::JIOVLKestraDaliBinder*>(provider))
            m_source = follow(binder->bindingDevice(), &LightingLabelControl::fillAddress);
        break;
    case LightFilter::DaliPhysicalMinLevel:
        if (levels)
            m_source = follow(levels->phMinLevelRaw(), &LightingLabelControl::fillDaliPhysicalMinLevel);
        break;
    case LightFilter::DaliPowerOnLevel:
        if (levels)
            m_source = follow(levels->powerOnLevelRaw(), &LightingLabelControl::fillDaliPowerOnLevel);
        break;
    case LightFilter::DaliSystemFailureLevel:
        if (levels)
            m_source = follow(levels->sysFailLevelRaw(), &LightingLabelControl::fillDaliSystemFailureLevel);
        break;
    case LightFilter::DaliFadeTime:
        if (levels)
            m_source = follow(levels->fadeTime(), &LightingLabelControl::fillFadeTime);
        break;
    case LightFilter::DaliFadeRate:
        if (levels)
            m_source = follow(levels->fadeRate(), &LightingLabelControl::fillFadeRate);
        break;
    // Both channels lead to the same fill method, which rewrites the whole row, so a change of
    // either the minimum or the maximum is enough to refresh it.
    case LightFilter::DaliMinMaxLevels:
        if (levels) {
            m_source = follow(levels->minLevelRaw(), &LightingLabelControl::fillDaliMinMax);
            m_second = follow(levels->maxLevelRaw(), &LightingLabelControl::fillDaliMinMax);
        }
        break;
    case LightFilter::DaliGroups:
        // Tests gear and not levels, because emergency gear has a groups row as well.
        if (gear)
            m_source = follow(gear->groups(), &LightingLabelControl::fillDaliGroups);
        break;
    default:
        break;
    }
    updateContent();
}

void LightingLabelControl::updateContent()
{
    // Some rows may write nothing, such as Name without an entity, an empty brightness text or an
    // unlisted filter. Clearing first keeps the previous row's text from standing in for them.
    clear();
    switch (GetCoreOptions()->lightFilter()) {
    case LightFilter::Brightness:
        fillBrightness();
        break;
    case LightFilter::Name:
        if (const EngineryShell* device = entity())
            show(device->name());
        break;
    case LightFilter::Address:
        fillAddress();
        break;
    case LightFilter::DaliPhysicalMinLevel:
        fillDaliPhysicalMinLevel();
        break;
    case LightFilter::DaliMinMaxLevels:
        fillDaliMinMax();
        break;
    case LightFilter::DaliPowerOnLevel:
        fillDaliPowerOnLevel();
        break;
    case LightFilter::DaliSystemFailureLevel:
        fillDaliSystemFailureLevel();
        break;
    case LightFilter::DaliGroups:
        fillDaliGroups();
        break;
    case LightFilter::DaliFadeTime:
        fillFadeTime();
        break;
    case LightFilter::DaliFadeRate:
        fillFadeRate();
        break;
    case LightFilter::ColorTMP:
        fillColorTmp();
        break;
    case LightFilter::Emergency:
        fillEmergency();
        break;
    default:
        break;
    }
}

// Writes the main line alone; the optional second line is set separately, by fillAddress().
void LightingLabelControl::show(const QString& plain)
{
    setText(LightingLabels::richText(plain));
}

void LightingLabelControl::fillBrightness()
{
    const QString text = Texts::brightness(readLight(entity()));
    // An empty text is skipped. When stateChanged calls this method directly nothing was cleared
    // before, so the balloon keeps its last text; through updateContent() it stays cleared.
    if (!text.isEmpty())
        show(text);
}

void LightingLabelControl::fillColorTmp()
{
    show(Texts::colourTemperature(readLight(entity())));
}

void LightingLabelControl::fillEmergency()
{
    show(Texts::emergency(readLight(entity())));
}

// Picks the address form by the first interface the provider matches, in the order DALI, KNX,
// Ubro, I/O channel. A provider matching none of them gets "---", like a light without a provider.
void LightingLabelControl::fillAddress()
{
    ProviderShell* provider = firstProvider();
    if (!provider) {
        show(QStringLiteral("---"));
        return;
    }
    // Worked out once, ahead of the branches, for the three address kinds that carry a second
    // line. The devEui branch leaves it unused.
    const QString busLine = Texts::lightBusLine(LightingLabels::managerTypeOf(provider), LightingLabels::busOf(provider));
    if (auto* dali = dynamic_cast<Rozodu::JIOVLDaliDevice*>(provider)) {
        const Rozodu::BusBinder binder = dali->binder();
        show(Texts::busBinder(binder.binding(), binder.address()));
        setOptional(LightingLabels::richText(busLine));
    } else if (auto* knx = dynamic_cast<Rozodu::JIOVLKnxControl*>(provider)) {
        show(Texts::knxAddress(knx->control(), knx->state()));
        setOptional(LightingLabels::richText(busLine));
    } else if (auto* ubro = dynamic_cast<Rozodu::JIOVLUbroDevice*>(provider)) {
        show(ubro->devEui());
    } else if (auto* io = qobject_cast<Logic::Entities::KestraIOChannelObject*>(provider)) {
        // The attributes may be null; channel 0 is shown then, while the letter still comes from
        // the provider's record type.
        const Zir::KestraIOChannelAttributes* channel = io->attributes();
        show(Texts::ioChannel(provider->record()->get_type(), channel ? channel->get_channel() : 0));
        setOptional(LightingLabels::richText(busLine));
    } else {
        show(QStringLiteral("---"));
    }
}

void LightingLabelControl::fillDaliPhysicalMinLevel()
{
    // The gear is looked up again on every call, since the changed signal brings no provider
    // along. Without gear the raw value is an empty optional and no channel is touched.
    Rozodu::JIOVLDaliLighting* gear = daliGearOf(firstProvider());
    show(Texts::daliLevel(gearKind(gear), gear ? valueOf(gear->phMinLevelRaw()) : std::nullopt, curveOf(gear), false));
}

void LightingLabelControl::fillDaliPowerOnLevel()
{
    Rozodu::JIOVLDaliLighting* gear = daliGearOf(firstProvider());
    // Differs from the physical minimum in its last argument: true lets a raw 255 read "MASK"
    // instead of being converted to a percentage.
    show(Texts::daliLevel(gearKind(gear), gear ? valueOf(gear->powerOnLevelRaw()) : std::nullopt, curveOf(gear), true));
}

void LightingLabelControl::fillDaliSystemFailureLevel()
{
    Rozodu::JIOVLDaliLighting* gear = daliGearOf(firstProvider());
    show(Texts::daliLevel(gearKind(gear), gear ? valueOf(gear->sysFailLevelRaw()) : std::nullopt, curveOf(gear), true));
}

// Reads both limits whichever of them changed, so the row is always built from the two current
// values.
void LightingLabelControl::fillDaliMinMax()
{
    Rozodu::JIOVLDaliLighting* gear = daliGearOf(firstProvider());
    show(Texts::daliMinMax(gearKind(gear), gear ? valueOf(gear->minLevelRaw()) : std::nullopt,
                           gear ? valueOf(gear->maxLevelRaw()) : std::nullopt, curveOf(gear)));
}

// Emergency gear passes through with its groups here, unlike in the level and fade rows, which
// show "---" for it.
void LightingLabelControl::fillDaliGroups()
{
    Rozodu::JIOVLDaliLighting* gear = daliGearOf(firstProvider());
    show(Texts::daliGroups(gearKind(gear), gear ? valueOf(gear->groups()) : std::nullopt));
}

void LightingLabelControl::fillFadeTime()
{
    Rozodu::JIOVLDaliLighting* gear = daliGearOf(firstProvider());
    show(Texts::daliFadeTime(gearKind(gear), gear ? valueOf(gear->fadeTime()) : std::nullopt));
}

void LightingLabelControl::fillFadeRate()
{
    Rozodu::JIOVLDaliLighting* gear = daliGearOf(firstProvider());
    show(Texts::daliFadeRate(gearKind(gear), gear ? valueOf(gear->fadeRate()) : std::nullopt));
}

} // namespace Vesk::Orvel::Engine::Controls
