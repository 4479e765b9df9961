/*
 * Fills a sensor's balloon with its temperature or its bus address, as the climate filter says.
 * qmlItemChanged ties the label to its two sources, the sensor's channel and the filter setting,
 * and both lead to updateContent. That picks one of the two fill methods, which read the entity
 * afresh. The two connection handles are the state kept here.
 */
#include "ui/controls/climate/labels/ClimateLabelControl.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/hardware/live/ModbusGenericObject.h"
#include "model/attributes/ModbusGenericAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLKnxBase.h"
#include "ui/controls/climate/labels/ClimateLabelTexts.h"
#include "ui/controls/labels/LabelSupport.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::TmpSensorObject;

ClimateLabelControl::ClimateLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodTextLabelControl(area, control, Zir::DuvovodazType::Climate)
{
}

ClimateLabelControl::~ClimateLabelControl()
{
    disconnectAll();
}

void ClimateLabelControl::disconnectAll()
{
    // A handle that was never connected or is already disconnected does no harm here;
    // QObject::disconnect just returns false.
    disconnect(m_temperature);
    disconnect(m_filter);
}

void ClimateLabelControl::qmlItemChanged()
{
    // The old connections go first; otherwise each new item would add another pair and one change
    // would run updateContent several times. Without a label they stay off.
    disconnectAll();
    if (!label())
        return;
    // Every shown change, preliminary readings included.
    if (auto* sensor = qobject_cast<TmpSensorObject*>(entity()))
        m_temperature = connect(sensor->temperature(), &IStoredChannelProp::updated, this,
                                &ClimateLabelControl::updateContent);
    m_filter = connect(GetCoreOptions(), &System::CoreOptions::climateFilterChanged, this,
                       &ClimateLabelControl::updateContent);
    // The signals report later changes alone, so a new item needs this first fill.
    updateContent();
}

bool ClimateLabelControl::calcVisible()
{
    return Controls::Labels::fullPage(duvovodaz());
}

void ClimateLabelControl::updateContent()
{
    switch (GetCoreOptions()->climateFilter()) {
    case ClimateFilter::Temperature:
        fillTemperature();
        break;
    case ClimateFilter::Address:
        fillAddress();
        break;
    // Any other filter value leaves the text as it was.
    default:
        break;
    }
}

void ClimateLabelControl::fillTemperature()
{
    auto* sensor = qobject_cast<TmpSensorObject*>(entity());
    // An entity that is no temperature sensor gives an empty optional, which is shown as "-".
    setText(Controls::ClimateLabelTexts::temperature(sensor ? Controls::Labels::valueOf(sensor->temperature())
                                                            : std::optional<int>()));
    // Clears the bus line that fillAddress may have left when the filter changes.
    setOptional(QString());
}

void ClimateLabelControl::fillAddress()
{
    namespace Texts = Controls::ClimateLabelTexts;
    Logic::Entities::ProviderShell* provider = firstProvider();
    // Both casts give null for a null provider, so a sensor without one ends at the dashes.
    if (auto* knx = dynamic_cast<Rozodu::JIOVLKnxBase*>(provider)) {
        setText(Texts::knxAddress(knx->state()));
    } else if (auto* modbus = qobject_cast<Logic::Entities::ModbusGenericObject*>(provider)) {
        const auto* attributes = modbus->record()->attributesAs<Zir::ModbusGenericAttributes>();
        // A record without Modbus attributes is shown as device 0.
        setText(Texts::modbusAddress(attributes ? attributes->get_device() : 0));
    } else {
        setText(QStringLiteral("---"));
        return;
    }
    const int manager = Controls::Labels::managerTypeOf(provider);
    // The bus is named just for providers under a KNX or Modbus manager; for others the second
    // line is emptied.
    const bool busManager = manager == int(Zir::ManagerType::Knx) || manager == int(Zir::ManagerType::Modbus);
    setOptional(busManager ? Controls::Labels::richText(Controls::Labels::busOf(provider)) : QString());
}

} // namespace Vesk::Orvel::Engine
