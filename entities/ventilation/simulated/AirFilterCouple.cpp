/*
 * Publishes a single read-only flag under the class id that the filter's direction selects.
 */
#include "entities/ventilation/simulated/AirFilterCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using AirFilterRow = VentilationLayout::AirFilter;

} // namespace

// m_frame is declared after m_dirty, so the unit exists when its address is taken, and direction()
// needs only the base.
AirFilterCouple::AirFilterCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_frame(*this, {{&m_dirty, AirFilterRow::dirty.of(direction()), VentilationFrame::ReadOnly}})
{
    m_dirty.value = false;
    referenceFromBirth();
}

AirFilterCouple::~AirFilterCouple() = default;

int AirFilterCouple::direction() const
{
    return AirFilterRow::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
