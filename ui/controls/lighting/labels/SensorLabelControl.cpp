/*
 * Fills a sensor's text balloon with the one row that the sensor filter setting selects. When the
 * label item appears, qmlItemChanged() references the provider, listens to the setting and calls
 * filterChanged(), which swaps the source connection and ends in updateContent(). Later changes of
 * the followed channel call the row's fill method directly. Apart from the name, each row is read
 * from the first provider by testing which interface it offers, and "---" is shown when none fits.
 * The tests in filterChanged() and in the fill methods must keep the same order, or a balloon
 * could follow one channel and show another.
 */
#include "ui/controls/lighting/labels/SensorLabelControl.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliBinder.h"
#include "ui/controls/lighting/BaseSensorControl.h"
#include "ui/controls/lighting/labels/LightLabelTexts.h"
#include "ui/controls/lighting/labels/LightingLabelSupport.h"
#include "ui/shell/root/DuvovodazState.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::EngineryShell;
using Logic::Entities::ProviderShell;
using LightingLabels::valueOf;
namespace Texts = LabelTexts;

namespace {

// The lighting bar's sensor pages.
constexpr int kLastSensorPage = 1;

} // namespace

// The full screen mode takes part in calcVisible(), so its change is passed on as stateChanged.
// For a control that is not a BaseSensorControl nothing is connected.
SensorLabelControl::SensorLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodTextLabelControl(area, control, Zir::DuvovodazType::Lighting)
{
    if (auto* sensor = qobject_cast<BaseSensorControl*>(control))
        connect(sensor, &BaseSensorControl::fullScreenModeChanged, this, &DadodLabelControl::stateChanged);
}

SensorLabelControl::~SensorLabelControl()
{
    disconnect(m_source);
    disconnect(m_filter);
}

// With an item present the provider is referenced, the setting connected and the row filled;
// without one the reference and the setting's connection are given up. The disconnect before the
// connect keeps a repeated call from doubling the connection.
void SensorLabelControl::qmlItemChanged()
{
    if (label()) {
        referenceProvider();
        disconnect(m_filter);
        m_filter = connect(GetCoreOptions(), &System::CoreOptions::lightSensFilterChanged, this,
                           &SensorLabelControl::filterChanged);
        filterChanged();
    } else {
        releaseProvider();
        disconnect(m_filter);
    }
}

// Layers 0 and 1 pass if the bar is in the MONOPOLY state or this sensor is full screen. Layer 2
// fails either way, as does a missing side-bar state.
bool SensorLabelControl::calcVisible()
{
    const DuvovodazState* state = LightingLabels::lightingState();
    if (!state)
        return false;
    const auto* sensor = qobject_cast<BaseSensorControl*>(dadodControl());
    const bool fullScreen = sensor && sensor->fullScreen();
    return (state->state() == DuvovodazState::MONOPOLY || fullScreen) && state->layer() <= kLastSensorPage;
}

void SensorLabelControl::filterChanged()
{
    // Removed before the new row is filled, since a leftover connection would let the old row's
    // channel overwrite the new text.
    disconnect(m_source);
    m_source = {};
    ProviderShell* provider = firstProvider();
    // A null channel gives an empty handle: the row is then filled once below and not followed.
    const auto follow = [this](QMutable* unit, void (SensorLabelControl::*fill)()) {
        return unit ? connect(unit, &QMutable::changed, this, fill) : QMetaObject::Connection();
    };
    switch (GetCoreOptions()->lightSensFilter()) {
    case LightSensFilter::Address:
        // Following needs the binder interface, while fillAddress() reads the JIOVLDaliDevice one.
        // A provider offering just the latter shows its address without being followed.
        if (auto* binder = dynamic_cast<Rozodu::JIOVLKestraDaliBinder*>(provider))
            m_source = follow(binder->bindingDevice(), &SensorLabelControl::fillAddress);
        break;
    case LightSensFilter::Groups:
        // A provider offering both interfaces counts as a combined sensor, here and in
        // fillGroups().
        if (auto* combined = dynamic_cast<Rozodu::JIOVLDaliCombiSens*>(provider))
            m_source = follow(combined->tarGroup(), &SensorLabelControl::fillGroups);
        else if (auto* desc = dynamic_cast<Rozodu::JIOVLDali2Desc*>(provider))
            m_source = follow(desc->groups(), &SensorLabelControl::fillGroups);
        break;
    case LightSensFilter::State:
        // Same order as in fillState(): combined luminosity, DALI-2 luminosity, then presence. The
        // first match decides both the channel followed and the value shown.
        if (auto* combined = dynamic_cast<Rozodu::JIOVLDaliCombiLight*>(provider))
            m_source = follow(combined->curLuminosity(), &SensorLabelControl::fillState);
        else if (auto* light = dynamic_cast<Rozodu::JIOVLDali2LightSensor*>(provider))
            m_source = follow(light->curLuminosity(), &SensorLabelControl::fillState);
        else if (auto* presence = dynamic_cast<Rozodu::JIOVLDali2PresenceSensor*>(provider))
            m_source = follow(presence->curPresence(), &SensorLabelControl::fillState);
        break;
    case LightSensFilter::HoldTime:
        if (auto* presence = dynamic_cast<Rozodu::JIOVLDali2PresenceSensor*>(provider))
            m_source = follow(presence->holdTime(), &SensorLabelControl::fillHoldTime);
        break;
    default:
        break;
    }
    updateContent();
}

void SensorLabelControl::updateContent()
{
    // Among the rows only the address writes the optional line. Without emptying it here, the bus
    // would stay below a hold time or a name after the filter changed.
    setOptional(QString());
    switch (GetCoreOptions()->lightSensFilter()) {
    case LightSensFilter::Address:
        fillAddress();
        break;
    case LightSensFilter::Name:
        if (const EngineryShell* device = entity())
            show(device->name());
        break;
    case LightSensFilter::Groups:
        fillGroups();
        break;
    case LightSensFilter::State:
        fillState();
        break;
    case LightSensFilter::HoldTime:
        fillHoldTime();
        break;
    default:
        // No fill method runs for an unlisted filter, so the previous row's text has to be removed
        // explicitly.
        clear();
        break;
    }
}

void SensorLabelControl::show(const QString& plain)
{
    setText(LightingLabels::richText(plain));
}

// A null provider fails the cast and gets "---" like any provider that is not a DALI device, so no
// separate check is needed.
void SensorLabelControl::fillAddress()
{
    ProviderShell* provider = firstProvider();
    auto* dali = dynamic_cast<Rozodu::JIOVLDaliDevice*>(provider);
    if (!dali) {
        show(QStringLiteral("---"));
        return;
    }
    const Rozodu::BusBinder binder = dali->binder();
    show(Texts::busBinder(binder.binding(), binder.address()));
    setOptional(LightingLabels::richText(
        Texts::sensorBusLine(LightingLabels::managerTypeOf(provider), LightingLabels::busOf(provider))));
}

void SensorLabelControl::fillGroups()
{
    ProviderShell* provider = firstProvider();
    // The two kinds differ in their data: a combined sensor has a single target group number, a
    // DALI-2 one a list of group flags.
    if (auto* combined = dynamic_cast<Rozodu::JIOVLDaliCombiSens*>(provider))
        show(Texts::sensorTargetGroup(valueOf(combined->tarGroup())));
    else if (auto* desc = dynamic_cast<Rozodu::JIOVLDali2Desc*>(provider))
        show(Texts::sensorGroups(valueOf(desc->groups())));
    else
        show(QStringLiteral("---"));
}

// Shows one value even if the provider offers several of these interfaces; luminosity is tested
// before presence.
void SensorLabelControl::fillState()
{
    ProviderShell* provider = firstProvider();
    if (auto* combined = dynamic_cast<Rozodu::JIOVLDaliCombiLight*>(provider))
        show(Texts::sensorLuminosity(valueOf(combined->curLuminosity())));
    else if (auto* light = dynamic_cast<Rozodu::JIOVLDali2LightSensor*>(provider))
        show(Texts::sensorLuminosity(valueOf(light->curLuminosity())));
    else if (auto* presence = dynamic_cast<Rozodu::JIOVLDali2PresenceSensor*>(provider))
        show(Texts::sensorPresence(valueOf(presence->curPresence())));
    else
        show(QStringLiteral("---"));
}

// Only presence sensors have a hold time, so a light sensor shows "---" in this row.
void SensorLabelControl::fillHoldTime()
{
    if (auto* presence = dynamic_cast<Rozodu::JIOVLDali2PresenceSensor*>(firstProvider()))
        show(Texts::sensorHoldTime(valueOf(presence->holdTime())));
    else
        show(QStringLiteral("---"));
}

} // namespace Vesk::Orvel::Engine::Controls
