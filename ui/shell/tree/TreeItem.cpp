/*
 * Keeps one node's state and lays out, hit-tests and searches the subtree below it by recursion
 * over childNodes(). The children are read from the container's child items at each call, so there
 * is no second list to keep in step. The container is picked up in componentComplete(); before
 * that childNodes() is empty. Changing the collapsed state shows or hides the container but sets
 * no position or height; those come from rebuild().
 */
#include "ui/shell/tree/TreeItem.h"

#include "ui/shell/grid/OrvelUI.h"

#include <QQmlContext>
#include <QVariant>

#include <cmath>

namespace Vesk::Orvel::Engine {

qreal gridGap(const QObject* object)
{
    // An object made outside QML has no context, and a context may have no OrvelUI under this
    // name; both fall through to the global grid, and without that the gap is 0.
    if (QQmlContext* context = qmlContext(object)) {
        if (auto* grid = qobject_cast<OrvelUI*>(context->contextProperty(QStringLiteral("ui")).value<QObject*>()))
            return grid->i();
    }
    return ui ? ui->i() : 0;
}

TreeItem::TreeItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

void TreeItem::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged();
}

void TreeItem::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit selectedChanged();
}

void TreeItem::setIsLeaf(bool isLeaf)
{
    if (m_isLeaf == isLeaf)
        return;
    m_isLeaf = isLeaf;
    emit isLeafChanged();
}

void TreeItem::setCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    emit collapsedChanged();
    if (m_container)
        m_container->setVisible(!collapsed);
    if (collapsed) {
        for (TreeItem* child : childNodes())
            child->setCollapsed(true);
    }
}

QVector<TreeItem*> TreeItem::childNodes() const
{
    QVector<TreeItem*> nodes;
    if (!m_container)
        return nodes;
    for (QQuickItem* item : m_container->childItems()) {
        if (auto* node = qobject_cast<TreeItem*>(item))
            nodes << node;
    }
    return nodes;
}

TreeItem* TreeItem::parentNode() const
{
    // Two steps up, since a child's parent item is the container and the container's parent is the
    // node. This needs the container to be a direct child item of its node.
    QQuickItem* holder = parentItem();
    return holder ? qobject_cast<TreeItem*>(holder->parentItem()) : nullptr;
}

qreal TreeItem::indent() const
{
    return gridGap(this);
}

void TreeItem::componentComplete()
{
    QQuickItem::componentComplete();
    m_container = property("items").value<QQuickItem*>();
    if (m_container) {
        m_container->setX(indent());
        // A state set before completion had no container to act on, so it is applied here.
        m_container->setVisible(!m_collapsed);
    }
}

void TreeItem::addItem(TreeItem* child)
{
    if (!child || child == this)
        return;
    QQuickItem* holder = m_container ? m_container.data() : this;
    // The parent item puts the child where childNodes() finds it; the QObject parent makes the
    // holder delete it.
    child->setParentItem(holder);
    child->setParent(holder);
    setIsLeaf(false);
}

int TreeItem::totalHeight() const
{
    // childrenRect() is not const only because it is computed on first use.
    return int(const_cast<TreeItem*>(this)->childrenRect().height() + indent());
}

void TreeItem::rebuild()
{
    setVisible(true);
    if (!m_container)
        return;
    m_container->setWidth(width() - indent());
    if (m_collapsed) {
        // The container counts in childrenRect(), which totalHeight() measures, so a collapsed
        // node has to give its height up.
        m_container->setHeight(0);
        return;
    }
    qreal y = 0;
    for (TreeItem* child : childNodes()) {
        child->setWidth(m_container->width());
        // The child is laid out before it is measured, because totalHeight() depends on the
        // container height set in there. Children 30 and 50 high land at y 0 and 30, and the
        // container becomes 80 high.
        child->rebuild();
        child->setY(y);
        y += child->totalHeight();
    }
    m_container->setHeight(y);
}

TreeItem* TreeItem::select(double x, double y)
{
    TreeItem* hit = nullptr;
    const QVector<TreeItem*> children = childNodes();
    if (x < width() && y < height()) {
        if (!children.isEmpty())
            setCollapsed(!m_collapsed);
        hit = this;
    }
    // Hidden children keep their places while collapsed; a point below the row must not reach
    // them, so only an open container is searched.
    if (m_container && !m_collapsed) {
        // With the container at (10, 30) and a child at (0, 40), the point (25, 75) becomes (15,
        // 45) here and (15, 5) in the child.
        const QPointF inContainer = QPointF(x, y) - m_container->position();
        for (TreeItem* child : children) {
            const QPointF inChild = inContainer - child->position();
            if (child->childrenRect().contains(inChild))
                return child->select(inChild.x(), inChild.y());
        }
    }
    return hit;
}

TreeItem* TreeItem::findByData(const QString& type, int id)
{
    if (m_data.value(QStringLiteral("type")).toVariant().toString() == type
        && m_data.value(QStringLiteral("id")).toVariant().toInt() == id)
        return this;
    for (TreeItem* child : childNodes()) {
        if (TreeItem* found = child->findByData(type, id)) {
            // Each ancestor opens as the recursion returns, so the path to the match is unfolded
            // while the match keeps its own state.
            setCollapsed(false);
            return found;
        }
    }
    return nullptr;
}

} // namespace Vesk::Orvel::Engine
