/*
 * Rebuilds the plan widgets when the root UI reports another project or arrangement: clear() takes
 * the old set down, then build() makes the new one from the arrangement's records. Widgets and
 * items are appended in pairs, so the same index in both lists means the same widget. Each record
 * is built in a lambda of its own, where a return skips that record and the loop goes on.
 */
#include "ui/shell/widgets/WidgetsArea.h"

#include "app/ErrorBoundary.h"
#include "entities/core/project/Arrangement.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "model/Widget.h"
#include "ui/shell/ShellLog.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/widgets/Widget.h"
#include "ui/shell/widgets/WidgetMakers.h"

namespace Vesk::Orvel::Engine {

WidgetsArea::WidgetsArea(QQuickItem* parent)
    : QQuickItem(parent)
    , m_root(getRootUI())
{
    // Nothing is connected in this case, so the area stays empty.
    if (!m_root) {
        qCWarning(lcShell, "WidgetsArea: no root UI control, so no plan widgets");
        return;
    }
    connect(m_root, &RootUIControl::projectChanged, this, &WidgetsArea::updateContent);
    connect(m_root, &RootUIControl::currentArrChanged, this, &WidgetsArea::updateContent);
}

WidgetsArea::~WidgetsArea()
{
    // The items were made for this area and would outlive it; a camera would go on playing.
    clear();
}

void WidgetsArea::setViewport(const QRectF& viewport)
{
    if (viewport == m_viewport)
        return;
    m_viewport = viewport;
    emit viewportChanged();
}

QVector<QQuickItem*> WidgetsArea::items() const
{
    QVector<QQuickItem*> all;
    all.reserve(m_items.size());
    for (const QPointer<QQuickItem>& item : m_items)
        all.append(item.data());
    return all;
}

void WidgetsArea::updateContent()
{
    runGuarded(QStringLiteral("plan widgets rebuild"), [this] {
        clear();
        build();
    });
}

void WidgetsArea::clear()
{
    // The members are emptied before anything is torn down, so code reached from a detach or a
    // deletion sees no half-cleared lists. The local copy holds the widgets until the items are
    // gone.
    const QVector<QSharedPointer<Widget>> widgets = std::exchange(m_widgets, {});
    const QVector<QPointer<QQuickItem>> items = std::exchange(m_items, {});
    for (const QSharedPointer<Widget>& widget : widgets)
        runGuarded(QStringLiteral("plan widget detach"), [&widget] { widget->detach(); });
    // An item that something else has deleted already reads null here, and deleting null does
    // nothing.
    for (const QPointer<QQuickItem>& item : items)
        delete item.data();
}

void WidgetsArea::build()
{
    Logic::Entities::Arrangement view;
    if (!m_root || !m_root->currentArrangement(view))
        return;
    const Logic::Entities::OVLEntities* registry = m_root->project()->entities();

    for (const Zir::Widget* record : view.widgets) {
        runGuarded(QStringLiteral("plan widget"), [&] {
            QSharedPointer<Widget> widget = makeWidget(record);
            if (!widget)
                return;
            const QSharedPointer<Logic::Entities::EngineryObject> device =
                registry ? registry->getEnginery(record->get_enginery_id()) : QSharedPointer<Logic::Entities::EngineryObject>();
            // The widget just made is dropped with its last shared pointer.
            if (!device)
                return;
            // The device is set before attach(), so an override of attach() can already use
            // engObj().
            widget->setEngObj(device.data());
            QQuickItem* item = widget->attach(this);
            m_widgets.append(widget);
            // A null item is kept too, or the two lists would fall out of step.
            m_items.append(item);
        });
    }
}

} // namespace Vesk::Orvel::Engine
