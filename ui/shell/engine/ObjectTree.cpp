/*
 * Collects a tree of QObjects breadth first, using one list as both the result and the queue of
 * objects still to visit.
 */
#include "ui/shell/engine/ObjectTree.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace Vesk::Orvel::Engine {

QList<QObject*> objectTree(QObject* root)
{
    QList<QObject*> all;
    QSet<QObject*> seen;
    const auto add = [&](QObject* o) {
        if (o && !seen.contains(o)) {
            seen.insert(o);
            all << o;
        }
    };
    add(root);
    // Walked by index because add() appends to the list meanwhile, which could invalidate
    // iterators. A null root leaves it empty.
    for (int i = 0; i < all.size(); ++i) {
        QObject* o = all[i];
        for (QObject* child : o->children())
            add(child);
        if (auto* item = qobject_cast<QQuickItem*>(o)) {
            for (QQuickItem* child : item->childItems())
                add(child);
        }
        if (auto* window = qobject_cast<QQuickWindow*>(o))
            add(window->contentItem());
    }
    return all;
}

} // namespace Vesk::Orvel::Engine
