#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QVector>

namespace Vesk::Orvel::Engine {

// One node of a TreeControl: a row with a caption and, below it, a container item holding the
// child nodes. The node owns its subtree through the container. The control lays nodes out
// itself, so QML only reads the node's state.
class TreeItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY collapsedChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool isLeaf READ isLeaf NOTIFY isLeafChanged)

public:
    explicit TreeItem(QQuickItem* parent = nullptr);

    bool collapsed() const { return m_collapsed; }
    QString caption() const { return m_caption; }
    bool selected() const { return m_selected; }
    bool isLeaf() const { return m_isLeaf; }

    void setCaption(const QString& caption);
    void setSelected(bool selected);
    void setIsLeaf(bool isLeaf);
    // Collapsing takes the whole subtree down with it; expanding opens this node only.
    void setCollapsed(bool collapsed);

    QJsonObject data() const { return m_data; }
    void setData(const QJsonObject& data) { m_data = data; }

    // The item the child nodes sit in (the QML property "items"); null before completion.
    QQuickItem* container() const { return m_container; }
    QVector<TreeItem*> childNodes() const;
    // The node whose container holds this one; null for a top-level node.
    TreeItem* parentNode() const;

    void addItem(TreeItem* child);
    void rebuild();
    int totalHeight() const;
    // The node hit at a point in this node's coordinates; a hit on the row of a node with
    // children toggles it.
    TreeItem* select(double x, double y);
    TreeItem* findByData(const QString& type, int id);

    // The indentation of one level: the grid's gap where the node lives.
    qreal indent() const;

signals:
    void collapsedChanged();
    void captionChanged();
    void selectedChanged();
    void isLeafChanged();

protected:
    void componentComplete() override;

private:
    QString m_caption = QStringLiteral("caption");
    QJsonObject m_data;
    bool m_collapsed = true;
    bool m_selected = false;
    bool m_isLeaf = true;
    QPointer<QQuickItem> m_container;
};

// The grid gap ("ui.i") as the QML context of `object` sees it, else the engine host's grid.
qreal gridGap(const QObject* object);

} // namespace Vesk::Orvel::Engine
