/*
 * Lays a balloon out around one content item so that it stands above the label's origin. Replacing
 * the content, or a change in its width or height, leads to updateContent(), which measures the
 * margins in fractions of the grid cell.
 */
#include "ui/scene/labels/DadodLabel.h"

#include "ui/shell/grid/OrvelUI.h"

namespace Vesk::Orvel::Engine {

namespace {

// The screen grid's cell; the balloon's margins are fractions of it.
qreal cell()
{
    return ui ? qreal(ui->c()) : 0.0;
}

} // namespace

DadodLabel::DadodLabel(QQuickItem* parent)
    : QQuickItem(parent)
{
    setTransformOrigin(QQuickItem::BottomLeft);
}

DadodLabel::~DadodLabel() = default;

void DadodLabel::setContentItem(QQuickItem* item)
{
    if (item == m_content)
        return;
    // Dropped first, or size changes of the previous item would go on triggering layouts here.
    if (m_content)
        disconnect(m_content, nullptr, this, nullptr);
    m_content = item;
    if (item) {
        item->setParent(this);
        item->setParentItem(this);
        connect(item, &QQuickItem::widthChanged, this, &DadodLabel::updateContent);
        connect(item, &QQuickItem::heightChanged, this, &DadodLabel::updateContent);
    }
    updateContent();
    emit contentItemChanged();
}

void DadodLabel::setFillColor(const QColor& colour)
{
    if (colour == m_fillColor)
        return;
    m_fillColor = colour;
    emit fillColorChanged();
}

void DadodLabel::setContourColor(const QColor& colour)
{
    if (colour == m_contourColor)
        return;
    m_contourColor = colour;
    emit contourColorChanged();
}

void DadodLabel::updateContent()
{
    const qreal c = cell();
    const qreal contentWidth = m_content ? m_content->width() : 0.0;
    const qreal contentHeight = m_content ? m_content->height() : 0.0;
    // With a cell of 16 and content of 100 by 40, the label is 108 wide and the content sits at x
    // 4, y -46, its bottom edge 6 above the origin.
    setWidth(contentWidth + 0.5 * c);
    if (m_content) {
        m_content->setX(0.25 * c);
        m_content->setY(-contentHeight - 0.25 * c - 0.125 * c);
    }
    update();
}

} // namespace Vesk::Orvel::Engine
