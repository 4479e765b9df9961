/*
 * Decides whether a light counts as bound to a short address or a group, builds the pair that
 * flips a group membership, and turns the manager list and the scan store into the JSON of the
 * manager bar. The functions keep no state and work on their arguments alone. Both group functions
 * search through lastPair, so the membership that is shown and the one that a toggle inverts come
 * from the same pair.
 */
#include "entities/core/dali/ZirBinding.h"

#include "packets/dali/BusBinder.h"
#include "packets/dali/ScanResult.h"

#include <QJsonObject>

#include <algorithm>

namespace Vesk::Orvel::Logic::ZirBinding {

namespace {

// The value of the last pair for `index`; the scene asks this for every light on each redraw,
// so no map is built for it.
const Rozodu::IdxVal<bool>* lastPair(const QVector<Rozodu::IdxVal<bool>>& groups, unsigned char index)
{
    // Searching from the back lets the latest pair win: {3, true} followed by {3, false} yields
    // the false one. The result points into the caller's vector, so it must not outlive it.
    for (auto it = groups.crbegin(); it != groups.crend(); ++it)
        if (it->index == index)
            return &*it;
    return nullptr;
}

QString iconFile(Zir::ManagerType::Enum type)
{
    switch (type) {
    case Zir::ManagerType::Dali:
        return QStringLiteral("ManagerDali.svg");
    case Zir::ManagerType::Vintra:
        return QStringLiteral("ManagerVintra.svg");
    case Zir::ManagerType::KestraDali:
        return QStringLiteral("ManagerKestraDali.svg");
    default:
        return QString();
    }
}

} // namespace

bool channelBound(const Rozodu::BusBinder& binder, int address)
{
    // An equal number under another kind of binding does not match.
    return binder.binding() == Zir::BusBinding::Device && int(binder.address()) == address;
}

bool groupBound(const QVector<Rozodu::IdxVal<bool>>& groups, int group)
{
    // Only the low byte is compared, so 261 is looked up as group 5.
    const Rozodu::IdxVal<bool>* pair = lastPair(groups, static_cast<unsigned char>(group & 0xFF));
    return pair && pair->value;
}

std::optional<Rozodu::IdxVal<bool>> groupToggle(const QVector<Rozodu::IdxVal<bool>>& groups, int group)
{
    const auto index = static_cast<unsigned char>(group & 0xFF);
    const Rozodu::IdxVal<bool>* pair = lastPair(groups, index);
    if (!pair)
        return std::nullopt;
    return Rozodu::IdxVal<bool>{index, !pair->value};
}

bool isDaliFamily(Zir::ManagerType::Enum type)
{
    return type == Zir::ManagerType::Dali || type == Zir::ManagerType::Vintra
        || type == Zir::ManagerType::KestraDali;
}

QJsonObject scanData(const Rozodu::Scan* scan, int managerId)
{
    if (!scan)
        return QJsonObject();
    const auto it = scan->map.constFind(managerId);
    // A key can be present with a null pointer behind it, so both cases end here before the
    // dereference.
    if (it == scan->map.constEnd() || !it->constData())
        return QJsonObject();
    return it->constData()->get_raw();
}

QJsonArray managerInfoList(const QVector<ManagerEntry>& managers, const Rozodu::Scan* scan)
{
    QVector<int> kept;
    for (int i = 0; i < managers.size(); ++i)
        if (isDaliFamily(managers.at(i).type))
            kept << i;
    // Positions are sorted instead of entries, so "idx" still refers to the unfiltered list. With
    // equal names at positions 1 and 4, 4 comes first; as positions differ, no two elements tie.
    std::sort(kept.begin(), kept.end(), [&managers](int a, int b) {
        const int order = QString::compare(managers.at(a).name, managers.at(b).name, Qt::CaseSensitive);
        return order != 0 ? order < 0 : a > b;
    });
    QJsonArray list;
    for (int idx : kept) {
        const ManagerEntry& m = managers.at(idx);
        list.append(QJsonObject{
            {QStringLiteral("id"), m.id},
            {QStringLiteral("name"), m.name},
            {QStringLiteral("type"), int(m.type)},
            {QStringLiteral("idx"), idx},
            {QStringLiteral("icon"), QStringLiteral("image://orvel/Classic/Images/Zir/%1?iconSystem1=application.system1")
                                         .arg(iconFile(m.type))},
            {QStringLiteral("scanData"), scanData(scan, m.id)}});
    }
    return list;
}

} // namespace Vesk::Orvel::Logic::ZirBinding
