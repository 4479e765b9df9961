#pragma once

#include "ui/shell/tree/TreeItem.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

class QQmlComponent;
class QQmlEngine;

namespace Vesk::Orvel::Engine {

// A collapsible tree of captions whose nodes are TreeItems made from a QML component. The
// control lays the nodes out itself, one row under the other, handles clicks and finds a node by
// the data it carries. Top-level nodes are its child items and it owns them.
class TreeControl : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl itemUrl READ itemUrl WRITE setItemUrl NOTIFY itemUrlChanged)
    Q_PROPERTY(Vesk::Orvel::Engine::TreeItem* current READ current WRITE selectItem NOTIFY itemSelected)

public:
    static const char kDefaultItemUrl[];

    explicit TreeControl(QQuickItem* parent = nullptr);
    ~TreeControl() override;

    QUrl itemUrl() const;
    void setItemUrl(const QUrl& url);

    TreeItem* current() const { return m_current; }
    QVector<TreeItem*> topNodes() const;

    void setRoot(TreeItem* node);
    // Does nothing for the node that is already current.
    void selectItem(TreeItem* node);
    // Announces the node even when it is the current one already.
    void setCurrent(TreeItem* node);
    void rebuildTree();
    void collapse();
    void collapseToSelected();
    TreeItem* select(double x, double y);

public slots:
    Vesk::Orvel::Engine::TreeItem* createItem(const QString& caption);
    Vesk::Orvel::Engine::TreeItem* clicked(double x, double y);
    void selectByData(const QString& type, int id);
    void buildFromJson(const QJsonObject& object);

signals:
    void itemUrlChanged();
    void itemSelected(Vesk::Orvel::Engine::TreeItem* pItem);

protected:
    void componentComplete() override;

private:
    void makeComponent(QQmlEngine* engine);
    void addJsonNode(const QString& key, const QJsonValue& value, TreeItem* parent);

    QPointer<QQmlComponent> m_component;
    QPointer<TreeItem> m_current;
};

} // namespace Vesk::Orvel::Engine
