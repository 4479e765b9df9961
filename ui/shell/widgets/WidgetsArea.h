#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Engine {

class RootUIControl;
class Widget;

// QML "WidgetsArea" (object name "widgetsArea" in the bars container): the plan widgets of the
// root UI's current arrangement laid over the scene. Every change of project, location or
// arrangement rebuilds them: all widgets let their items go first, then the items are deleted,
// then the new widgets are made through the maker table, given their devices and attached.
//
// The area owns the widgets and their items. The session tells the root of a project that goes
// before it releases the project's registry, so the widgets let go while their devices still
// exist. GUI thread only.
class WidgetsArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QRectF viewport READ viewport WRITE setViewport NOTIFY viewportChanged)

public:
    explicit WidgetsArea(QQuickItem* parent = nullptr);
    ~WidgetsArea() override;

    QRectF viewport() const { return m_viewport; }
    // Stored and announced only when it differs beyond rounding.
    void setViewport(const QRectF& viewport);

    // What the current arrangement shows: a widget per record that has a maker and a device,
    // and its item (null where the document could not be created), in record order.
    const QVector<QSharedPointer<Widget>>& widgets() const { return m_widgets; }
    QVector<QQuickItem*> items() const;

signals:
    void viewportChanged();

private slots:
    void updateContent();

private:
    void clear();
    void build();

    QVector<QSharedPointer<Widget>> m_widgets;
    QVector<QPointer<QQuickItem>> m_items;
    QRectF m_viewport;
    QPointer<RootUIControl> m_root;
};

} // namespace Vesk::Orvel::Engine
