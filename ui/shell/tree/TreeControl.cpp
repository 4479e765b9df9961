/*
 * Shows a tree of TreeItem rows, made from a QML component and filled by hand or from JSON. The
 * component comes first: without a ready one createItem() returns null and no row appears. The top
 * nodes are not stored but looked up among the child items, and rebuildTree() stacks them and sets
 * the control's height, so it has to run after changes to the nodes. Selection passes through
 * setCurrent(), which keeps m_current and the rows' selected marks in step and announces the
 * change.
 */
#include "ui/shell/tree/TreeControl.h"

#include "app/OrvelApp.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>

namespace Vesk::Orvel::Engine {

const char TreeControl::kDefaultItemUrl[] = "qrc:/Classic/Common/Tree/TItem.qml";

namespace {

// Gives "0:True,1:False]" for two flags. The opening bracket is the caller's, so an empty array
// still closes properly, as in "Groups []".
QString flagList(const QJsonArray& array)
{
    QString text;
    const int last = array.size() - 1;
    for (int i = 0; i <= last; ++i) {
        // An element that is no object, or lacks a member, reads as index 0 and False.
        const QJsonObject pair = array.at(i).toObject();
        text += QString::number(pair.value(QStringLiteral("index")).toInt()) + QLatin1Char(':')
            + (pair.value(QStringLiteral("value")).toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        if (i != 0 && i % 8 == 0)
            text += QLatin1Char('\n');
        else if (i != last)
            text += QLatin1Char(',');
    }
    return text + QLatin1Char(']');
}

// The caption of a node made from a JSON array under `key`, and whether its elements become
// child nodes; the scan's flag lists and type lists are shown on one node.
struct JsonArrayCaption
{
    QString caption;
    bool childNodes = false;
};

JsonArrayCaption jsonArrayCaption(const QString& key, const QJsonArray& array)
{
    // The key alone decides, at whatever depth the array sits. These arrays become one caption
    // with childNodes false, so addJsonNode() does not descend into them.
    if (key == QLatin1String("groups"))
        return {QStringLiteral("Groups [") + flagList(array), false};
    if (key == QLatin1String("sceneLevels") || key == QLatin1String("sceneLevelsRaw"))
        return {key + QStringLiteral(" [") + flagList(array), false};
    if (key == QLatin1String("types")) {
        QStringList types;
        for (const QJsonValue& type : array)
            types << QString::number(type.toInt());
        return {QStringLiteral("types [") + types.join(QLatin1Char(',')) + QLatin1Char(']'), false};
    }
    return {key, true};
}

// The caption of a node for a JSON value that is neither object nor array.
QString jsonValueCaption(const QString& key, const QJsonValue& value)
{
    QString text;
    switch (value.type()) {
    case QJsonValue::Null:
        text = QStringLiteral("Null");
        break;
    case QJsonValue::Bool:
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        break;
    case QJsonValue::Double:
        // Six significant digits: 0.5 stays "0.5", while 1234567 is shown as "1.23457e+06".
        text = QString::number(value.toDouble(), 'g', 6);
        break;
    case QJsonValue::String:
        text = value.toString();
        break;
    default:
        text = QStringLiteral("Undefined");
        break;
    }
    // Both texts go into one arg() call, so a "%2" inside a key is not taken for a placeholder.
    return QStringLiteral("%1:%2").arg(key, text);
}

} // namespace

TreeControl::TreeControl(QQuickItem* parent)
    : QQuickItem(parent)
{
    makeComponent(qobject_cast<QQmlEngine*>(GetEngine()));
}

TreeControl::~TreeControl()
{
    // The component was made without a parent, so nothing else deletes it. The engine is only
    // borrowed.
    delete m_component;
}

void TreeControl::makeComponent(QQmlEngine* engine)
{
    // The first engine to arrive wins; later calls change nothing, which lets the constructor,
    // componentComplete() and setItemUrl() all call this.
    if (!engine || m_component)
        return;
    m_component = new QQmlComponent(engine, QUrl(QLatin1String(kDefaultItemUrl)));
}

void TreeControl::componentComplete()
{
    // The base class needs this call to finish its own setup. The fallback waits until here
    // because qmlEngine() finds no engine in the constructor, before QML has given the object a
    // context.
    QQuickItem::componentComplete();
    // Outside the application's engine (a test's or a tool's) the control's own engine serves.
    makeComponent(qmlEngine(this));
}

QUrl TreeControl::itemUrl() const
{
    return m_component ? m_component->url() : QUrl();
}

void TreeControl::setItemUrl(const QUrl& url)
{
    // QML can assign the property before componentComplete() runs, so the component may have to be
    // made here first.
    if (!m_component)
        makeComponent(qmlEngine(this));
    if (!m_component || m_component->url() == url)
        return;
    // Only nodes created from now on use the new file; existing rows stay as they are.
    m_component->loadUrl(url);
    emit itemUrlChanged();
}

// Returns a node without a parent, which the caller must attach or delete, or null when the
// component is not ready or its root object is no TreeItem.
TreeItem* TreeControl::createItem(const QString& caption)
{
    if (!m_component || !m_component->isReady())
        return nullptr;
    QQmlEngine* engine = m_component->engine();
    QObject* object = m_component->create(engine->rootContext());
    auto* node = qobject_cast<TreeItem*>(object);
    if (!node) {
        delete object;
        return nullptr;
    }
    // Nodes belong to the tree, never to QML's collector.
    QQmlEngine::setObjectOwnership(node, QQmlEngine::CppOwnership);
    node->setCaption(caption);
    return node;
}

QVector<TreeItem*> TreeControl::topNodes() const
{
    // Other child items may sit among the nodes, so they are filtered by type. The order of
    // childItems() becomes the order from top to bottom.
    QVector<TreeItem*> nodes;
    for (QQuickItem* item : childItems()) {
        if (auto* node = qobject_cast<TreeItem*>(item))
            nodes << node;
    }
    return nodes;
}

// Adds the node below the top nodes already there; it does not replace them.
void TreeControl::setRoot(TreeItem* node)
{
    if (!node)
        return;
    // The parent item makes the row visible, and the QObject parent makes the tree delete it; one
    // does not imply the other.
    node->setParentItem(this);
    node->setParent(this);
    rebuildTree();
}

void TreeControl::selectItem(TreeItem* node)
{
    if (node == m_current)
        return;
    setCurrent(node);
}

// Null clears the selection and is announced too, so receivers of itemSelected must expect it.
void TreeControl::setCurrent(TreeItem* node)
{
    if (m_current)
        m_current->setSelected(false);
    m_current = node;
    if (node)
        node->setSelected(true);
    emit itemSelected(node);
}

void TreeControl::rebuildTree()
{
    const qreal w = width();
    qreal total = 0;
    TreeItem* previous = nullptr;
    for (TreeItem* node : topNodes()) {
        node->setWidth(w);
        // The previous node has been rebuilt by the time its height is read. Total heights of 20
        // and 60 put the nodes at 0 and 20 and make the control 80 high.
        node->setY(previous ? previous->y() + previous->totalHeight() : 0);
        node->rebuild();
        total += node->totalHeight();
        previous = node;
    }
    setHeight(total);
}

void TreeControl::collapse()
{
    for (TreeItem* node : topNodes())
        node->setCollapsed(true);
}

void TreeControl::collapseToSelected()
{
    collapse();
    if (!m_current)
        return;
    // Opens the ancestors so that the selected row can be seen, but not the row itself; a selected
    // top node therefore stays collapsed.
    for (TreeItem* above = m_current->parentNode(); above; above = above->parentNode())
        above->setCollapsed(false);
    rebuildTree();
}

TreeItem* TreeControl::select(double x, double y)
{
    for (TreeItem* node : topNodes()) {
        // The point is made relative to the node: y 50 in a node starting at 20 becomes 30. The
        // bounds are exclusive, so a point exactly on the border between two nodes hits neither.
        const double dx = x - node->x();
        const double dy = y - node->y();
        if (dx > 0 && dx < node->width() && dy > 0 && dy < node->totalHeight())
            return node->select(dx, dy);
    }
    return nullptr;
}

TreeItem* TreeControl::clicked(double x, double y)
{
    TreeItem* node = select(x, y);
    // Laying out before selecting means that receivers of itemSelected see final positions. A
    // click beside all nodes selects null and so clears the selection.
    rebuildTree();
    selectItem(node);
    return node;
}

void TreeControl::selectByData(const QString& type, int id)
{
    // The first match in top-node order wins; without a match the selection stays as it was.
    for (TreeItem* top : topNodes()) {
        if (TreeItem* found = top->findByData(type, id)) {
            top->setCollapsed(false);
            rebuildTree();
            selectItem(found);
            return;
        }
    }
}

void TreeControl::buildFromJson(const QJsonObject& object)
{
    // Nodes are added to those already present, and the layout is done once at the end instead of
    // per node.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        addJsonNode(it.key(), it.value(), nullptr);
    rebuildTree();
}

// Works recursively: {"a":[5,{"b":true}]} gives a node "a" with the children "[0]:5" and "[1]",
// the latter holding "b:True". If a node cannot be created, everything below it is left out as
// well.
void TreeControl::addJsonNode(const QString& key, const QJsonValue& value, TreeItem* parent)
{
    // The caption is worked out first, so each row lays out its text once.
    JsonArrayCaption shown{key, false};
    if (value.isArray())
        shown = jsonArrayCaption(key, value.toArray());
    else if (!value.isObject())
        shown.caption = jsonValueCaption(key, value);
    TreeItem* node = createItem(shown.caption);
    if (!node)
        return;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            addJsonNode(it.key(), it.value(), node);
    } else if (shown.childNodes) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            addJsonNode(QStringLiteral("[%1]").arg(i), array.at(i), node);
    }
    // The node joins its parent only after its own children are in place. A null parent marks a
    // top node, which is attached as in setRoot() but without a layout of its own.
    if (parent) {
        parent->addItem(node);
    } else {
        node->setParentItem(this);
        node->setParent(this);
    }
}

} // namespace Vesk::Orvel::Engine
