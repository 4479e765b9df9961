/*
 * Finds the factory row for a record type's key within one tier, falling back to that tier's
 * Unknown row, and hands out the fixed list of companion classes, which none of the tier tables
 * names.
 */
#include "entities/core/registry/FactoryTables.h"

#include <QByteArray>

#include <iterator>

namespace Vesk::Orvel::Logic::Entities::FactoryTables {

const FactoryRow& row(EntityTier tier, int key)
{
    const Rows all = rows(tier);
    for (const FactoryRow& r : all) {
        if (r.key == key)
            return r;
    }
    // A key without a row ends up here, so the caller gets the tier's Unknown row, whose outcome
    // is Log on both sides.
    for (const FactoryRow& r : all) {
        if (qstrcmp(r.keyName, "Unknown") == 0)
            return r;
    }
    // Every table has its Unknown row; the tables test holds that.
    Q_UNREACHABLE();
}

namespace {

const CompanionClass companionRows[] = {
    {FactorySide::Live, "HistoryObject", ArgKind::Entity},
    {FactorySide::Live, "AlarmsMapObject", ArgKind::Entity},
    {FactorySide::Live, "SopraMediator", ArgKind::SopraMediator},
    {FactorySide::Live, "DaliMediator", ArgKind::DaliMediator},
    {FactorySide::Simulated, "HistoryCouple", ArgKind::Entity},
    {FactorySide::Simulated, "JointDali2Header", ArgKind::Dali2Header},
};

} // namespace

const CompanionClass* companions(int* count)
{
    *count = int(std::size(companionRows));
    return companionRows;
}

} // namespace Vesk::Orvel::Logic::Entities::FactoryTables
