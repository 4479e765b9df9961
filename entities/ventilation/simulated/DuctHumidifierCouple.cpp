/*
 * Keeps one on/off value for the humidifier, off at the start, with no motor or handler behind it.
 */
#include "entities/ventilation/simulated/DuctHumidifierCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using DuctHumidifierRow = VentilationLayout::DuctHumidifier;

} // namespace

// Unlike the read-only rows of other twins, this row carries no ReadOnly mark, since on takes
// commands.
DuctHumidifierCouple::DuctHumidifierCouple(const Zir::Enginery* record,
                                           QVector<QSharedPointer<ProviderShell>>& providers,
                                           Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_frame(*this, {{&m_on, DuctHumidifierRow::kind.of(type(), DuctHumidifierRow::on)}})
{
    m_on.value = false;
    referenceFromBirth();
}

DuctHumidifierCouple::~DuctHumidifierCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
