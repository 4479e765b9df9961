/*
 * Reads a regulator's slider settings from the project, replacing each absent one with a marker.
 */
#include "entities/generic/live/RegulatorParams.h"

#include "model/attributes/RegulatorAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Keeps a given 0 distinct from no value, which becomes NaN. NaN equals nothing, itself included,
// so readers must test it with an isnan check.
double boundOf(const QSharedDataPointer<QValueShell<double>>& value, double none)
{
    return value ? value->value() : none;
}

} // namespace

RegulatorParams::RegulatorParams(const Zir::RegulatorAttributes& record)
    : m_min(boundOf(record.get_min(), kNone))
    , m_max(boundOf(record.get_max(), kNone))
    , m_step(boundOf(record.get_step(), kNone))
    , m_base(boundOf(record.get_base(), kNone))
    , m_precision(record.has_precision() ? short(record.get_precision()->value()) : short(-1))
{
}

} // namespace Vesk::Orvel::Logic::Entities
