/*
 * Keeps access rights in two optional maps, one keyed by an id and one by a pair, and answers
 * lookups from them. releaseAR drops both maps, after which lookups give Editor again.
 */
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Synchronizer {

namespace {

template<typename Map>
Auth::AccessRights::Enum rightsIn(const std::unique_ptr<Map>& map, const typename Map::key_type& key)
{
    if (!map)
        return Auth::AccessRights::Editor;
    // An installed but empty map therefore gives None for each key, unlike a missing map.
    return map->value(key, Auth::AccessRights::None);
}

template<typename Map>
void install(std::unique_ptr<Map>& holder, Map& map)
{
    if (!holder)
        holder = std::make_unique<Map>();
    holder->swap(map);
}

} // namespace

INavoManager::INavoManager() = default;

INavoManager::~INavoManager() = default;

Auth::AccessRights::Enum INavoManager::getAccessRights(int id) const
{
    return rightsIn(m_absRights, id);
}

Auth::AccessRights::Enum INavoManager::getAccessRights(const QPair<int, int>& key) const
{
    return rightsIn(m_pairRights, key);
}

void INavoManager::initAR(AbsRights&& map)
{
    install(m_absRights, map);
}

void INavoManager::initAR(PairRights&& map)
{
    install(m_pairRights, map);
}

void INavoManager::releaseAR()
{
    m_absRights.reset();
    m_pairRights.reset();
}

} // namespace Vesk::Orvel::Synchronizer
