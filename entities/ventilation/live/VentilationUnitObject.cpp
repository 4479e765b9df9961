/*
 * Sets up the ten functions of an air-handling unit, seven of which take commands. A command runs
 * from the unit's setter to the AirScheme helper that fits its value (flag, word, enumerator or
 * reset), along with the unit's class id. The on state alone decides validity, and two of the
 * functions raise alerts.
 */
#include "entities/ventilation/live/VentilationUnitObject.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using VentilationUnitRow = VentilationLayout::VentilationUnit;

} // namespace

// The member list is copied into the device, so later changes to the caller's vector do not show
// here, though the shells themselves are shared.
VentilationUnitObject::VentilationUnitObject(const Zir::Enginery* record, SubUnits& subUnits, Providers& providers,
                                             Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
    , m_subUnits(subUnits)
{
    // The unit's class ids for its own type only: a record of another type leaves every unit
    // unregistered.
    const auto cls = [this](ClassId own) { return VentilationUnitRow::kind.of(type(), own); };
    // The order of these calls is the order of registration and of taking back. For an Unknown
    // class id function() still makes the unit a child but lists no reader.
    function(m_on, cls(VentilationUnitRow::on));
    function(m_targetTemperature, cls(VentilationUnitRow::targetTemperature));
    function(m_operationMode, cls(VentilationUnitRow::operationMode));
    function(m_thermalMode, cls(VentilationUnitRow::thermalMode));
    function(m_fanSpeed, cls(VentilationUnitRow::fanSpeed));
    function(m_failure, cls(VentilationUnitRow::failure));
    function(m_status, cls(VentilationUnitRow::status));
    function(m_scheduled, cls(VentilationUnitRow::scheduled));
    function(m_remote, cls(VentilationUnitRow::remote));
    function(m_noInputVoltage, cls(VentilationUnitRow::noInputVoltage));

    alert(m_failure, cls(VentilationUnitRow::failure), QStringLiteral("barEventsFailure"));
    alert(m_noInputVoltage, cls(VentilationUnitRow::noInputVoltage), QStringLiteral("barEventsNoInputVoltage"));

    // Unlike alert(), validBy() does not skip Unknown: a record of another type still gets an
    // entry, which starts out invalid.
    validBy(m_on, cls(VentilationUnitRow::on));

    using namespace AirScheme;
    // Each setter reads the class id when the command comes, not now. Thermal mode, status and
    // missing input voltage get no setter, being only reported.
    commanded(m_on, [this](const QVariant& v) { sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v); });
    commanded(m_targetTemperature,
              [this](const QVariant& v) { sendWord(*this, Rozodu::ClassId::Enum(m_targetTemperature.clsId()), v); });
    commanded(m_operationMode, [this](const QVariant& v) {
        sendEnum<Rozodu::OperationMode::Enum>(*this, Rozodu::ClassId::Enum(m_operationMode.clsId()), v);
    });
    commanded(m_fanSpeed, [this](const QVariant& v) {
        sendEnum<Rozodu::FanSpeed::Enum>(*this, Rozodu::ClassId::Enum(m_fanSpeed.clsId()), v);
    });
    // A write to the failure goes out as a reset, not as a flag like the other boolean units.
    commanded(m_failure, [this](const QVariant& v) { sendReset(*this, Rozodu::ClassId::Enum(m_failure.clsId()), v); });
    commanded(m_scheduled,
              [this](const QVariant& v) { sendFlag(*this, Rozodu::ClassId::Enum(m_scheduled.clsId()), v); });
    commanded(m_remote, [this](const QVariant& v) { sendFlag(*this, Rozodu::ClassId::Enum(m_remote.clsId()), v); });

    // Values can arrive once the units are registered, so alerts, validity and setters must be in
    // place by now.
    referenceFromBirth();
}

VentilationUnitObject::~VentilationUnitObject() = default;

void VentilationUnitObject::setController(IAlertController* controller)
{
    passController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities
