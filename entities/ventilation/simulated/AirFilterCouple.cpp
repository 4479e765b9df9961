#include "entities/ventilation/simulated/AirFilterCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

int directionOf(Zir::EngineryType::Enum type)
{
    return kindOf(type, Zir::EngineryType::InflowAirFilter, Zir::EngineryType::OutflowAirFilter);
}

} // namespace

AirFilterCouple::AirFilterCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_frame(*this, {{&m_dirty,
                       byKind(directionOf(type()), Rozodu::ClassId::InflowAirFilter_Dirty,
                              Rozodu::ClassId::OutflowAirFilter_Dirty),
                       VentilationFrame::ReadOnly}})
{
    m_dirty.value = false;
    referenceFromBirth();
}

AirFilterCouple::~AirFilterCouple() = default;

int AirFilterCouple::direction() const
{
    return directionOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
