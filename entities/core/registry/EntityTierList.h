#pragma once

#include <QDebug>
#include <QSharedPointer>

#include <map>
#include <vector>

#include "entities/core/EntitiesCoreLog.h"

namespace Vesk::Orvel::Logic::Entities {

// The entities of one tier of a registry: build order, and id -> position for lookups. The
// first entity of an id keeps the id; a later one is listed but not found by it.
template<class T>
class EntityTierList
{
public:
    const std::vector<QSharedPointer<T>>& list() const { return m_list; }

    void add(const QSharedPointer<T>& entity)
    {
        m_index.emplace(entity->devId(), m_list.size());
        m_list.push_back(entity);
    }

    // Null when no entity has the id.
    QSharedPointer<T> find(int id) const
    {
        const auto it = m_index.find(id);
        return it == m_index.end() ? QSharedPointer<T>() : m_list[it->second];
    }

    // As find(), with a debug line naming the tier when the id is missing.
    QSharedPointer<T> get(int id, const char* notFound) const
    {
        QSharedPointer<T> entity = find(id);
        if (!entity)
            qCDebug(lcEntitiesCore) << notFound << id;
        return entity;
    }

    // Leaves the entities to their shared pointers alone, so that the registry's QObject
    // destructor deletes none of them.
    void detach()
    {
        for (const QSharedPointer<T>& entity : m_list)
            entity->setParent(nullptr);
    }

    void clear()
    {
        m_index.clear();
        m_list.clear();
    }

private:
    std::vector<QSharedPointer<T>> m_list;
    std::map<int, size_t> m_index;
};

} // namespace Vesk::Orvel::Logic::Entities
