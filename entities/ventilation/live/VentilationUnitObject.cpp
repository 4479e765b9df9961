#include "entities/ventilation/live/VentilationUnitObject.h"

#include "entities/core/shells/EngineryShell.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;

// The unit's class ids for its own type only: a record of another type leaves every unit
// unregistered.
Rozodu::ClassId::Enum forUnit(const Zir::Enginery* record, Rozodu::ClassId::Enum cls)
{
    return record && record->get_type() == Zir::EngineryType::VentilationUnit ? cls : C::Unknown;
}

} // namespace

VentilationUnitObject::VentilationUnitObject(const Zir::Enginery* record, SubUnits& subUnits, Providers& providers,
                                             Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
    , m_subUnits(subUnits)
{
    const auto cls = [record](Rozodu::ClassId::Enum c) { return forUnit(record, c); };
    function(m_on, cls(C::VentilationUnit_On));
    function(m_targetTemperature, cls(C::VentilationUnit_TargetTemperature));
    function(m_operationMode, cls(C::VentilationUnit_OperationMode));
    function(m_thermalMode, cls(C::VentilationUnit_ThermalMode));
    function(m_fanSpeed, cls(C::VentilationUnit_FanSpeed));
    function(m_failure, cls(C::VentilationUnit_Failure));
    function(m_status, cls(C::VentilationUnit_Status));
    function(m_scheduled, cls(C::VentilationUnit_Scheduled));
    function(m_remote, cls(C::VentilationUnit_Remote));
    function(m_noInputVoltage, cls(C::VentilationUnit_NoInputVoltage));

    alert(m_failure, cls(C::VentilationUnit_Failure), QStringLiteral("barEventsFailure"));
    alert(m_noInputVoltage, cls(C::VentilationUnit_NoInputVoltage), QStringLiteral("barEventsNoInputVoltage"));

    validBy(m_on, cls(C::VentilationUnit_On));

    using namespace AirScheme;
    commanded(m_on, [this](const QVariant& v) { sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v); });
    commanded(m_targetTemperature,
              [this](const QVariant& v) { sendWord(*this, Rozodu::ClassId::Enum(m_targetTemperature.clsId()), v); });
    commanded(m_operationMode, [this](const QVariant& v) {
        sendEnum<Rozodu::OperationMode::Enum>(*this, Rozodu::ClassId::Enum(m_operationMode.clsId()), v);
    });
    commanded(m_fanSpeed, [this](const QVariant& v) {
        sendEnum<Rozodu::FanSpeed::Enum>(*this, Rozodu::ClassId::Enum(m_fanSpeed.clsId()), v);
    });
    commanded(m_failure, [this](const QVariant& v) { sendReset(*this, Rozodu::ClassId::Enum(m_failure.clsId()), v); });
    commanded(m_scheduled,
              [this](const QVariant& v) { sendFlag(*this, Rozodu::ClassId::Enum(m_scheduled.clsId()), v); });
    commanded(m_remote, [this](const QVariant& v) { sendFlag(*this, Rozodu::ClassId::Enum(m_remote.clsId()), v); });

    referenceFromBirth();
}

VentilationUnitObject::~VentilationUnitObject() = default;

void VentilationUnitObject::setController(IAlertController* controller)
{
    passController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities
