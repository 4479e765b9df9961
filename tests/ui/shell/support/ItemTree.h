#pragma once

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQuickTest/quicktest.h>

// Lookups in a scene by its child items: items made by a Repeater, or kept by a bar in an alias,
// have a parent item but are no QObject children of the root, so findChild() misses them.
namespace BelvoShellTest {

// The root and every item under it, breadth first.
inline QList<QQuickItem*> allItems(QQuickItem* root)
{
    QList<QQuickItem*> all;
    if (root)
        all << root;
    for (int i = 0; i < all.size(); ++i)
        all += all[i]->childItems();
    return all;
}

// The first item of that name under root, the root included.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* item : allItems(root)) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// Whether the window has laid out the item and every item above it: one made or moved just now
// (a Repeater's new delegate, a positioner's child) stands where it belongs only once it has.
inline bool laidOut(const QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (QQuickTest::qIsPolishScheduled(item))
            return false;
    }
    return true;
}

inline QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace BelvoShellTest
