#include "entities/ventilation/simulated/VentilationUnitCouple.h"

#include "entities/core/shells/EngineryShell.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// 283.15 K in hundredths of a kelvin: a unit switched off in a cool plant room.
constexpr unsigned short kStartTemperature = 28315;

} // namespace

VentilationUnitCouple::VentilationUnitCouple(const Zir::Enginery* record, QVector<QSharedPointer<EngineryShell>>& members,
                                             QVector<QSharedPointer<ProviderShell>>& providers,
                                             Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_members(members)
{
    m_targetTemperature.value = kStartTemperature;
    referenceFromBirth();
}

VentilationUnitCouple::~VentilationUnitCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
