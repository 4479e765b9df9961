/*
 * Gives QML documents that import "Orvel" 1.0 light items to create: one paints a flat colour, and
 * calls made on it are counted or listed for the test to read. registerSceneStandIns() has to run
 * before such a document is created.
 */
#include "SceneStandIns.h"

#include <QQmlEngine>
#include <QSGSimpleRectNode>

namespace BelvoShellTest {

void SceneAnimator::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}

Dadod::Dadod(QQuickItem* parent)
    : QQuickItem(parent)
    , m_animator(new SceneAnimator(this))
{
    setFlag(ItemHasContents);
    connect(this, &Dadod::backgroundColorChanged, this, &QQuickItem::update);
}

QObject* Dadod::findControl(int devId)
{
    foundControls << devId;
    return nullptr;
}

bool Dadod::resetArrangement()
{
    ++resets;
    return false;
}

QSGNode* Dadod::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    // The scene graph hands back the node returned last time, null at first, so one node is made
    // and reused.
    auto* rect = static_cast<QSGSimpleRectNode*>(node);
    if (!rect)
        rect = new QSGSimpleRectNode;
    rect->setRect(boundingRect());
    rect->setColor(m_backgroundColor);
    return rect;
}

void registerSceneStandIns()
{
    // A function-local static runs the registrations once, however often this is called.
    static const bool once = [] {
        qmlRegisterAnonymousType<SceneAnimator>("Orvel", 1);
        qmlRegisterType<Dadod>("Orvel", 1, 0, "Dadod");
        qmlRegisterType<DadodInputAreaV2>("Orvel", 1, 0, "DadodInputAreaV2");
        qmlRegisterType<DadodLabelsArea>("Orvel", 1, 0, "LabelsArea");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace BelvoShellTest
