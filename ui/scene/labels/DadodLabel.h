#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>

namespace Vesk::Orvel::Engine {

// QML "DadodLabel": one balloon over the scene. Its origin is the anchor point on the screen and
// the balloon with its content lies above it (negative y); the transform origin is the bottom
// left corner, so scaling keeps the tip on the anchor. The label has no height of its own.
class DadodLabel : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
    Q_PROPERTY(QColor contourColor READ contourColor WRITE setContourColor NOTIFY contourColorChanged)

public:
    explicit DadodLabel(QQuickItem* parent = nullptr);
    ~DadodLabel() override;

    QQuickItem* contentItem() const { return m_content; }
    // The label becomes the item's parent object and parent item and follows its size; the
    // previous item is left where it is.
    void setContentItem(QQuickItem* item);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& colour);
    QColor contourColor() const { return m_contourColor; }
    void setContourColor(const QColor& colour);

public Q_SLOTS:
    // Lays the balloon out around the content item's size.
    void updateContent();

Q_SIGNALS:
    void contentItemChanged();
    void fillColorChanged();
    void contourColorChanged();

private:
    QPointer<QQuickItem> m_content;
    QColor m_fillColor;
    QColor m_contourColor;
};

} // namespace Vesk::Orvel::Engine
