#pragma once

#include "model/Location.h"

#include <QMap>
#include <QObject>

#include <set>

namespace Vesk::Orvel::Logic::Entities {

// One 3D model of a location: the ways from it to neighbouring and nested locations and the
// devices placed on it, with whether a click on each opens it.
class IModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id FINAL CONSTANT)
public:
    IModel(QObject* location, const Zir::Location::Model& record);

    int id() const { return m_id; }
    const std::set<int>& neighbours() const { return m_neighbours; }
    const std::set<int>& subLocs() const { return m_subLocs; }
    const QMap<unsigned int, bool>& ctrlActiveMap() const { return m_ctrlActiveMap; }
    bool controlIsActive(unsigned int engineryId) const { return m_ctrlActiveMap.value(engineryId, false); }

private:
    int m_id = 0;
    std::set<int> m_neighbours;
    std::set<int> m_subLocs;
    QMap<unsigned int, bool> m_ctrlActiveMap;
};

} // namespace Vesk::Orvel::Logic::Entities
