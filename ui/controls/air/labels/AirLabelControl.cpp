/*
 * Decides, for the device behind a ventilation unit's member, which channels its balloon listens
 * to, how its header looks and which rows it shows. A new label item makes qmlItemChanged drop the
 * old binding and call bind, which tests the device against one entity class after another,
 * connects the matching channels and stores a closure in m_fill. From then on a channel's change
 * runs updateContent and so that closure, which reads the current values, has AirLabelTexts turn
 * them into rows and hands these to the base list. Header and closure are settled only in bind, so
 * another device needs a new bind.
 */
#include "ui/controls/air/labels/AirLabelControl.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/ventilation/live/AirFilterObject.h"
#include "entities/ventilation/live/AirPressureSensorObject.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/CapillaryThermostatObject.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "entities/ventilation/live/DuctHumidifierObject.h"
#include "entities/ventilation/live/DuctHumiditySensorObject.h"
#include "entities/ventilation/live/ElectricAirHeaterObject.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "entities/ventilation/live/ThermoSensorObject.h"
#include "entities/ventilation/live/WaterAirCoolerObject.h"
#include "entities/ventilation/live/WaterAirHeaterObject.h"
#include "entities/ventilation/live/WaterPumpObject.h"
#include "entities/ventilation/live/WaterValveObject.h"
#include "packets/interfaces/live/ventilation/JIOVLActiveRecuperator.h"
#include "packets/interfaces/live/ventilation/JIOVLBypassRecuperator.h"
#include "ui/controls/air/BaseAirControl.h"
#include "ui/controls/air/labels/AirLabelTexts.h"
#include "ui/controls/labels/LabelSupport.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine {

namespace E = Logic::Entities;
namespace Texts = Controls::AirLabelTexts;
using Controls::BaseAirControl;
using Controls::Labels::currentOf;
using Controls::Labels::lang;
using Controls::Labels::valueOf;

namespace {

using Colour = QColor Logic::AirDuvovodazColors::*;

// A direction's or subtype's caption and colour; nothing for a value outside 0 and 1.
struct Header
{
    // Text key passed to lang; while it is null, bind leaves the header untouched.
    const char* caption = nullptr;
    // Points to a member of the skin's air colours, so a header can be chosen before a skin is at
    // hand. It must be set whenever caption is, since bind applies it without a further test.
    Colour colour = nullptr;
};

// Index 0 gives the first header and 1 the second; 2 or -1 gives an empty one, with which bind
// sets no header but still provides the rows.
Header byIndex(int index, Header first, Header second)
{
    return index == 0 ? first : index == 1 ? second : Header();
}

} // namespace

AirLabelControl::AirLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodListLabelControl(area, control, Zir::DuvovodazType::Air)
{
    // calcVisible depends on the full-screen mode, so its change is passed on to stateChanged. A
    // control of another class gets no connection, and its balloon stays hidden because
    // calcVisible answers false.
    if (BaseAirControl* air = getAirControl())
        connect(air, &BaseAirControl::fullScreenChanged, this, &DadodLabelControl::stateChanged);
}

AirLabelControl::~AirLabelControl()
{
    // QObject's destructor would drop these connections too, but only after m_fill is destroyed.
    // Cutting them here leaves no moment in which a channel's change could reach a dead closure.
    disconnectAll();
}

// Null when the balloon hangs on a control that is no BaseAirControl, so callers have to test it.
BaseAirControl* AirLabelControl::getAirControl() const
{
    return qobject_cast<BaseAirControl*>(dadodControl());
}

void AirLabelControl::disconnectAll()
{
    Controls::Labels::cut(m_slots);
    // Without a closure updateContent does nothing, so a call that still arrives cannot fill in
    // rows for a device that is no longer bound.
    m_fill = nullptr;
}

bool AirLabelControl::calcVisible()
{
    const BaseAirControl* air = getAirControl();
    return air && air->fullScreenMode();
}

void AirLabelControl::setHeader(const QString& projectName, const QString& typeCaption, const QColor& colour)
{
    setHeaderColor(colour);
    if (projectName.isEmpty()) {
        setCaption(typeCaption);
    } else {
        setCaption(projectName);
        setName(typeCaption);
    }
}

void AirLabelControl::qmlItemChanged()
{
    // Cutting first keeps a repeated call from connecting the same channels twice, and it drops
    // the links to the former device even when there is no label to bind to.
    disconnectAll();
    // bind has to run before updateContent, because it stores the closure that updateContent
    // calls. Without a label item nothing is connected.
    if (label() && bind())
        updateContent();
}

void AirLabelControl::updateContent()
{
    if (m_fill)
        m_fill();
}

// Takes the first class that fits. qobject_cast also accepts subclasses, so a new kind that
// derives from one listed here has to be tested before it. Each branch has to follow every channel
// its row function reads: one left out would still be shown, but would go stale until some other
// channel changed.
bool AirLabelControl::bind()
{
    E::EngineryShell* device = entity();
    if (!device)
        return false;
    // slot is an index into m_slots, which has room for 0 to 6. The duct fan uses all seven, so a
    // kind with an eighth channel needs a larger array. Two channels must not share a slot within
    // one binding, as the first connection would be overwritten and could no longer be cut. A null
    // channel is skipped.
    const auto follow = [this](int slot, QMutable* unit) {
        if (unit)
            m_slots[size_t(slot)] = connect(unit, &QMutable::changed, this, &AirLabelControl::updateContent);
    };
    // Every fill finds its entity again: the balloon may outlive nothing but its scene control.
    const auto filler = [this](auto* typed, auto rows) {
        using Entity = std::remove_pointer_t<decltype(typed)>;
        // typed serves only for its class. The closure keeps this and the row function, not the
        // device pointer.
        return [this, rows] {
            auto* entity = qobject_cast<Entity*>(this->entity());
            // If the entity is gone or is of another class by now, the old rows stay, since clear
            // has not run yet.
            if (!entity)
                return;
            // The list is rebuilt whole because a channel that turns invalid takes its row away
            // and moves up those after it.
            clear();
            for (const Texts::Row& row : rows(*entity))
                addProperty(row.caption, row.value, row.state);
            updateQml();
        };
    };
    Header header;
    if (auto* fan = qobject_cast<E::DuctFanObject*>(device)) {
        follow(0, fan->on());
        follow(1, fan->noPressureDrop());
        follow(2, fan->overheat());
        follow(3, fan->runningTime());
        follow(4, fan->converterFrequency());
        follow(5, fan->converterAmperage());
        follow(6, fan->velocityLevel());
        // The direction is read once, here; a later change of it would not show in the header
        // before the next bind.
        header = byIndex(fan->direction(), {"engineryDuctFanInFlowCaption", &Logic::AirDuvovodazColors::inFlow},
                         {"engineryDuctFanOutFlowCaption", &Logic::AirDuvovodazColors::outFlow});
        m_fill = filler(fan, [](E::DuctFanObject& f) {
            // Slot numbers only keep connections apart; the order of the rows is set in ductFan.
            // Its three flags share one type, so swapped arguments would still compile and put
            // values under the wrong captions.
            return Texts::ductFan(valueOf(f.on()), valueOf(f.overheat()), valueOf(f.noPressureDrop()),
                                  valueOf(f.runningTime()), valueOf(f.converterFrequency()),
                                  valueOf(f.converterAmperage()), valueOf(f.velocityLevel()));
        });
    } else if (auto* humidity = qobject_cast<E::DuctHumiditySensorObject*>(device)) {
        follow(0, humidity->humidity());
        follow(1, humidity->failure());
        header = {"engineryDuctHumiditySensorCaption", &Logic::AirDuvovodazColors::ductHumiditySensorFill};
        m_fill = filler(humidity, [](E::DuctHumiditySensorObject& s) {
            return Texts::ductHumiditySensor(valueOf(s.humidity()), valueOf(s.failure()));
        });
    } else if (auto* humidifier = qobject_cast<E::DuctHumidifierObject*>(device)) {
        follow(0, humidifier->on());
        header = {"engineryDuctHumidifierCaption", &Logic::AirDuvovodazColors::ductHumidifierFill};
        m_fill = filler(humidifier, [](E::DuctHumidifierObject& h) { return Texts::ductHumidifier(valueOf(h.on())); });
    } else if (auto* pressure = qobject_cast<E::AirPressureSensorObject*>(device)) {
        follow(0, pressure->pressureDrop());
        follow(1, pressure->failure());
        header = {"engineryAirPressureSensorCaption", &Logic::AirDuvovodazColors::airPressureSensorFill};
        m_fill = filler(pressure, [](E::AirPressureSensorObject& s) {
            return Texts::airPressureSensor(valueOf(s.pressureDrop()), valueOf(s.failure()));
        });
    } else if (auto* thermostat = qobject_cast<E::CapillaryThermostatObject*>(device)) {
        follow(0, thermostat->triggeried());
        header = {"engineryCapillaryThermostatCaption", &Logic::AirDuvovodazColors::capillaryThermostatFill};
        m_fill = filler(thermostat, [](E::CapillaryThermostatObject& t) {
            return Texts::capillaryThermostat(valueOf(t.triggeried()));
        });
    } else if (auto* valve = qobject_cast<E::AirValveObject*>(device)) {
        follow(0, valve->positionLevel());
        follow(1, valve->motion());
        header = byIndex(valve->direction(), {"engineryAirValveInflowCaption", &Logic::AirDuvovodazColors::inFlow},
                         {"engineryAirValveOutflowCaption", &Logic::AirDuvovodazColors::outFlow});
        m_fill = filler(valve, [](E::AirValveObject& v) {
            // The level goes in twice: as a checked value for the state text and the percent row,
            // and as the stored number for the good mark.
            return Texts::airValve(valueOf(v.motion()), valueOf(v.positionLevel()), currentOf(v.positionLevel(), 0));
        });
    } else if (auto* filter = qobject_cast<E::AirFilterObject*>(device)) {
        follow(0, filter->dirty());
        header = byIndex(filter->direction(), {"engineryAirFilterInflowCaption", &Logic::AirDuvovodazColors::inFlow},
                         {"engineryAirFilterOutflowCaption", &Logic::AirDuvovodazColors::outFlow});
        m_fill = filler(filter, [](E::AirFilterObject& f) { return Texts::airFilter(valueOf(f.dirty())); });
    } else if (auto* heater = qobject_cast<E::WaterAirHeaterObject*>(device)) {
        follow(0, heater->status());
        follow(1, heater->freezingThreat());
        header = {"engineryAirHeaterCaption", &Logic::AirDuvovodazColors::inFlow};
        m_fill = filler(heater, [](E::WaterAirHeaterObject& h) {
            return Texts::waterAirHeater(valueOf(h.status()), valueOf(h.freezingThreat()));
        });
    } else if (auto* cooler = qobject_cast<E::WaterAirCoolerObject*>(device)) {
        follow(0, cooler->status());
        follow(1, cooler->freezingThreat());
        header = {"engineryAirCoolerCaption", &Logic::AirDuvovodazColors::inFlow};
        m_fill = filler(cooler, [](E::WaterAirCoolerObject& c) {
            return Texts::waterAirCooler(valueOf(c.status()), valueOf(c.freezingThreat()));
        });
    } else if (auto* pump = qobject_cast<E::WaterPumpObject*>(device)) {
        follow(0, pump->on());
        follow(1, pump->runningTime());
        follow(2, pump->overheat());
        // Both subtypes share the inflow colour, here and for the water valve below, so only the
        // caption tells a heater's part from a cooler's.
        header = byIndex(pump->subtype(), {"engineryWaterPumpHeaterCaption", &Logic::AirDuvovodazColors::inFlow},
                         {"engineryWaterPumpCoolerCaption", &Logic::AirDuvovodazColors::inFlow});
        m_fill = filler(pump, [](E::WaterPumpObject& p) {
            return Texts::waterPump(valueOf(p.on()), valueOf(p.overheat()), valueOf(p.runningTime()));
        });
    } else if (auto* waterValve = qobject_cast<E::WaterValveObject*>(device)) {
        follow(0, waterValve->positionLevel());
        header = byIndex(waterValve->subtype(),
                         {"engineryWaterValveHeaterCaption", &Logic::AirDuvovodazColors::inFlow},
                         {"engineryWaterValveCoolerCaption", &Logic::AirDuvovodazColors::inFlow});
        m_fill = filler(waterValve, [](E::WaterValveObject& v) { return Texts::waterValve(valueOf(v.positionLevel())); });
    } else if (auto* electric = qobject_cast<E::ElectricAirHeaterObject*>(device)) {
        follow(0, electric->on());
        follow(1, electric->powerLevel());
        follow(2, electric->overheat());
        header = {"engineryElectricAirHeaterCaption", &Logic::AirDuvovodazColors::inFlow};
        m_fill = filler(electric, [](E::ElectricAirHeaterObject& h) {
            return Texts::electricAirHeater(valueOf(h.on()), valueOf(h.overheat()), valueOf(h.powerLevel()));
        });
    } else if (auto* thermo = qobject_cast<E::ThermoSensorObject*>(device)) {
        follow(0, thermo->temperature());
        follow(1, thermo->failure());
        header = {"engineryThermoSensorCaption", &Logic::AirDuvovodazColors::inFlow};
        m_fill = filler(thermo, [](E::ThermoSensorObject& s) {
            return Texts::thermoSensor(valueOf(s.temperature()), valueOf(s.failure()));
        });
    } else if (auto* recuperator = qobject_cast<E::RecuperatorObject*>(device)) {
        using T = Zir::EngineryType;
        // This copy only chooses the header; the closure asks the entity for its type again on
        // each rebuild.
        const int type = recuperator->type();
        // The two branches exclude each other, so both may use slot 1, and a bypass device leaves
        // slot 0 empty. A recuperator with neither interface is followed for its freezing threat
        // alone.
        if (Rozodu::JIOVLActiveRecuperator* active = recuperator->arInterface()) {
            follow(0, active->on());
            follow(1, active->recuperationLevel());
        } else if (Rozodu::JIOVLBypassRecuperator* bypass = recuperator->brInterface()) {
            follow(1, bypass->bypassLevel());
        }
        follow(2, recuperator->freezingThreat());
        const Colour fill = &Logic::AirDuvovodazColors::airRecuperatorFill;
        // A type outside these four gets no header, yet it is still bound and can show its
        // freezing threat row.
        header = type == T::PlateRecuperator      ? Header{"engineryPlateRecuperatorCaption", fill}
                 : type == T::RotorRecuperator    ? Header{"engineryRotorRecuperatorCaption", fill}
                 : type == T::CoolantRecuperator  ? Header{"engineryCoolantRecuperatorCaption", fill}
                 : type == T::BypassRecuperator   ? Header{"engineryBypassRecuperatorCaption", fill}
                                                  : Header();
        m_fill = filler(recuperator, [](E::RecuperatorObject& r) {
            // The interfaces are fetched anew on each rebuild, so the closure holds no pointer
            // into the entity. A part the device lacks is passed as nullopt, which gives no row.
            Rozodu::JIOVLActiveRecuperator* active = r.arInterface();
            Rozodu::JIOVLBypassRecuperator* bypass = r.brInterface();
            return Texts::recuperator(r.type(), active ? valueOf(active->on()) : std::nullopt,
                                      active ? valueOf(active->recuperationLevel()) : std::nullopt,
                                      bypass ? valueOf(bypass->bypassLevel()) : std::nullopt,
                                      valueOf(r.freezingThreat()));
        });
    } else {
        // Nothing is connected and m_fill is still null at this point, so such a device gets
        // neither header nor rows.
        return false;
    }
    if (header.caption) {
        const Logic::Skin* skin = skinSettings();
        // Without a skin the header is still set, with an invalid QColor as its colour.
        setHeader(device->projectName(), lang(header.caption), skin ? skin->air().*header.colour : QColor());
    }
    // True even when no header was chosen, so that qmlItemChanged goes on to fill the rows.
    return true;
}

} // namespace Vesk::Orvel::Engine
