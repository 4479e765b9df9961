#include "ui/scene/Dadod.h"

#include "app/OrvelApp.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QSGSimpleRectNode>

namespace Vesk::Orvel::Engine {

void DadodAnimator::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}

Dadod::Dadod(QQuickItem* parent)
    : QQuickItem(parent)
    , m_animator(new DadodAnimator(this))
{
    setFlag(ItemHasContents);
    connect(this, &Dadod::backgroundColorChanged, this, &QQuickItem::update);
}

void Dadod::componentComplete()
{
    QQuickItem::componentComplete();
    // The engine host announces each new skin; a host without skins (a test engine) has no such
    // signal, and the scene keeps the skin it found.
    if (QObject* host = GetEngine(); host && host->metaObject()->indexOfSignal("skinChanged()") >= 0)
        connect(host, SIGNAL(skinChanged()), this, SLOT(updateSkin()));
    updateSkin();
}

void Dadod::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // The virtual view is the whole item while the camera cannot move.
    if (m_virtualView != boundingRect()) {
        m_virtualView = boundingRect();
        emit virtualViewChanged();
    }
}

void Dadod::updateSkin()
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    const auto set = [this](QColor& member, const QColor& value, void (Dadod::*changed)()) {
        if (member == value)
            return;
        member = value;
        emit(this->*changed)();
    };
    set(m_backgroundColor, skin->application().background, &Dadod::backgroundColorChanged);
    set(m_vigettingColor, skin->application().vignette, &Dadod::vigettingColorChanged);
    update();
}

QObject* Dadod::findControl(int devId)
{
    m_foundControls << devId;
    return nullptr;
}

bool Dadod::resetArrangement()
{
    ++m_resets;
    return false;
}

QSGNode* Dadod::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    auto* rect = static_cast<QSGSimpleRectNode*>(node);
    if (!rect)
        rect = new QSGSimpleRectNode;
    rect->setRect(boundingRect());
    rect->setColor(m_backgroundColor);
    return rect;
}

} // namespace Vesk::Orvel::Engine
