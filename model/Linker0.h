#pragma once

#include <QHash>
#include <QSharedDataPointer>

#include "model/ModelLog.h"
#include "model/Root.h"

namespace Vesk::Orvel::Zir {

// The light index of a project: where each enginery and duvovodaz sits in its vector.
class Linker0
{
public:
    explicit Linker0(const QSharedDataPointer<Root>& root);
    virtual ~Linker0();

    // Position in the project's vector, -1 when no record has the id.
    int findEngineryIndex(int id) const { return m_engineries.value(id, -1); }
    int findDuvovodazIndex(int id) const { return m_subgineries.value(id, -1); }

    // The indexed root; the index shares it, so records it hands out stay valid.
    const QSharedDataPointer<Root>& root() const { return m_root; }

protected:
    QSharedDataPointer<Root> m_root;

private:
    QHash<int, int> m_engineries;
    QHash<int, int> m_subgineries;
};

// Id to position over one vector of records; the first of a duplicated id wins, with a warning.
template<class T>
QHash<int, int> indexById(const QVector<QSharedDataPointer<T>>& list, const char* kind)
{
    QHash<int, int> index;
    index.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        if (!list[i])
            continue;
        const int id = list[i]->get_id();
        if (index.contains(id)) {
            qCWarning(lcModel, "duplicate %s id %d", kind, id);
            continue;
        }
        index.insert(id, i);
    }
    return index;
}

} // namespace Vesk::Orvel::Zir
