#pragma once

#include <QJsonArray>
#include <QString>
#include <QVector>

#include <optional>

#include "model/ZirEnums.h"
#include "packets/holders/IdxVal.h"

namespace Vesk::Orvel::Rozodu {
class BusBinder;
class Scan;
} // namespace Vesk::Orvel::Rozodu

// The matching rules of DALI commissioning, apart from the entities they are asked about.
namespace Vesk::Orvel::Logic::ZirBinding {

// Bound by short address: the provider is bound to the single device `address`.
bool channelBound(const Rozodu::BusBinder& binder, int address);

// Bound by group: the provider reports membership of the low byte of `group`. A later pair for
// the same group overrides an earlier one.
bool groupBound(const QVector<Rozodu::IdxVal<bool>>& groups, int group);

// The pair that flips the provider's membership of the low byte of `group`; nothing when the
// provider has not reported that group.
std::optional<Rozodu::IdxVal<bool>> groupToggle(const QVector<Rozodu::IdxVal<bool>>& groups, int group);

// One manager of the live registry, in registry order.
struct ManagerEntry
{
    int id = -1;
    QString name;
    Zir::ManagerType::Enum type = Zir::ManagerType::Enum(-1);
};

bool isDaliFamily(Zir::ManagerType::Enum type);

// The DALI-family managers among `managers` for the manager bar, ordered by name; equal
// names list the later-registered first. "idx" is the position in `managers`.
QJsonArray managerInfoList(const QVector<ManagerEntry>& managers, const Rozodu::Scan* scan);

// The "scanData" object of the manager's latest scan as received; empty when none.
QJsonObject scanData(const Rozodu::Scan* scan, int managerId);

} // namespace Vesk::Orvel::Logic::ZirBinding
