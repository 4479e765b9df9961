#pragma once

#include <QMap>
#include <QPair>
#include <QSharedDataPointer>
#include <QSharedPointer>

#include "model/ZirEnums.h"
#include "model/auth/AccessRights.h"

namespace Vesk::Orvel::Zir {
class Linker;
class Root;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Auth {

class Root;

// The index of one permission tree: at every level the key (location id, duvovodaz type,
// enginery type, enginery id) leads to the position of its constraint in the parent's list and
// to the index of that constraint's children. The builders reach the constraints through these
// positions, so they must be given the same tree the index was built from.
class Linker
{
public:
    using EngineryIds = QMap<int, int>;
    using EngineryTypes = QMap<Zir::EngineryType::Enum, QPair<int, EngineryIds>>;
    using DuvovodazTypes = QMap<Zir::DuvovodazType::Enum, QPair<int, EngineryTypes>>;
    using Locations = QMap<int, QPair<int, DuvovodazTypes>>;

    explicit Linker(const QSharedDataPointer<Root>& tree);

    const Locations& index() const { return m_index; }

    // Location id to the rights of its location constraint, for the locations of the project.
    QMap<int, AccessRights::Enum> buildLocAccessRightsMap(const QSharedDataPointer<Root>& tree,
                                                          const QSharedDataPointer<Zir::Root>& project) const;
    // Enginery id to the largest right its type and id constraints give it under any of the
    // subgineries that list it.
    QMap<int, AccessRights::Enum> buildEngAccessRightsMap(const QSharedDataPointer<Root>& tree,
                                                          const QSharedDataPointer<Zir::Root>& project,
                                                          const QSharedPointer<Zir::Linker>& projectIndex) const;
    // (location id, duvovodaz or enginery id) to the rights of the most specific constraint.
    QMap<QPair<int, int>, AccessRights::Enum> buildEquAccessRightsMap(
        const QSharedDataPointer<Root>& tree, const QSharedDataPointer<Zir::Root>& project,
        const QSharedPointer<Zir::Linker>& projectIndex) const;

private:
    Locations m_index;
};

} // namespace Vesk::Orvel::Auth
