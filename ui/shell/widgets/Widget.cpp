/*
 * Copies a record's placement, makes the QML item in attach() and computes where it goes in
 * calcPosition(). Shifts and sizes are kept in grid cells and converted through the global ui at
 * each placing, so calcPosition() can be repeated after the grid or the parent has changed.
 * Without an item, before attach() or after detach(), it does nothing.
 */
#include "ui/shell/widgets/Widget.h"

#include "entities/core/base/IEquipment.h"
#include "model/Widget.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"

#include <QQuickItem>
#include <QVariantMap>

namespace Vesk::Orvel::Engine {

namespace {

// A negative count in a record places like none at all, never as a wrapped huge one.
quint32 cells(int count)
{
    return count > 0 ? quint32(count) : 0u;
}

} // namespace

Widget::Widget(const Zir::Widget* record)
{
    // Without a record the defaults stand: upper left corner, no shift and no size of its own.
    if (!record)
        return;
    m_anchor = record->get_anchor();
    m_shiftX = cells(record->get_shift_x());
    m_shiftY = cells(record->get_shift_y());
    m_width = cells(record->get_width());
    m_height = cells(record->get_height());
    m_title = record->get_title();
}

Widget::~Widget() = default;

QQuickItem* Widget::qml() const
{
    return m_qml;
}

Logic::Entities::IEquipment* Widget::engObj() const
{
    return m_engObj;
}

void Widget::setEngObj(Logic::Entities::IEquipment* engObj)
{
    m_engObj = engObj;
}

QQuickItem* Widget::attach(QQuickItem* parent)
{
    RootUIControl* root = getRootUI();
    if (!root)
        return nullptr;
    const QVariantMap initial{{QStringLiteral("parent"), QVariant::fromValue(parent)}};
    m_qml = root->createItem(m_url.toString(), initial);
    QQuickItem* item = m_qml;
    if (!item)
        return nullptr;
    // The offsets go first: the document anchors itself when its corner changes and reads them then.
    item->setProperty("xOffset", m_shiftX);
    item->setProperty("yOffset", m_shiftY);
    item->setProperty("corner", int(m_anchor));
    item->setProperty("group", m_group);
    // Connected by name because the signal belongs to the QML document and has no C++ member to
    // point to. The slot is virtual, so a derived widget's override receives the click.
    connect(item, SIGNAL(clicked()), this, SLOT(clicked()));
    calcPosition();
    return item;
}

void Widget::detach()
{
    // An item deleted earlier reads null and needs no disconnecting. One that still exists must
    // stop sending clicks to a widget that has let it go.
    if (QQuickItem* item = m_qml)
        disconnect(item, SIGNAL(clicked()), this, SLOT(clicked()));
    m_qml = nullptr;
}

void Widget::clicked()
{
}

void Widget::calcPosition()
{
    QQuickItem* item = m_qml;
    if (!item || !ui)
        return;
    // A size of 0 leaves the item as its document made it. Sizes are set first because right and
    // bottom below subtract the item's final width and height.
    if (m_width != 0)
        item->setWidth(ui->size(float(m_width)));
    if (m_height != 0)
        item->setHeight(ui->size(float(m_height)));

    const QQuickItem* parent = item->parentItem();
    const qreal parentWidth = parent ? parent->width() : 0;
    const qreal parentHeight = parent ? parent->height() : 0;
    const qreal left = ui->size(float(m_shiftX));
    // Measured from the far edge: a parent 800 wide, a shift of 20 and an item 100 wide give x =
    // 680.
    const qreal right = parentWidth - ui->size(float(m_shiftX)) - item->width();
    const qreal top = ui->size(float(m_shiftY));
    const qreal bottom = parentHeight - ui->size(float(m_shiftY)) - item->height();
    QPointF position;
    switch (m_anchor) {
    case Zir::CornerAnchor::LeftUp:
        position = {left, top};
        break;
    case Zir::CornerAnchor::LeftDown:
        position = {left, bottom};
        break;
    // Mirrors LeftUp, so that it agrees with the document's own anchoring to the top right.
    case Zir::CornerAnchor::RightUp:
        position = {right, top};
        break;
    case Zir::CornerAnchor::RightDown:
        position = {right, bottom};
        break;
    }
    item->setPosition(position);
}

} // namespace Vesk::Orvel::Engine
