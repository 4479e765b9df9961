/*
 * Ties a frame renderer to a rectangle in the scene graph. Scheduling only records what is wanted,
 * and a later request replaces an earlier one. preprocess() carries it out once, so without a new
 * request the buffer keeps its last picture.
 */
#include "ui/scene/render/SGDadodNode.h"

#include <QQuickWindow>

#include "app/settings/CoreOptions.h"
#include "ui/scene/render/SGDadodFrame2D.h"
#include "ui/shell/grid/OrvelUI.h"

namespace Vesk::Orvel::Engine {

SGDadodNode::SGDadodNode(std::shared_ptr<SGDadodNode*> slot)
    : m_frame(new SGDadodFrame2D)
    , m_slot(std::move(slot))
{
    if (m_slot)
        *m_slot = this;
    setRect(QRectF(0, 0, 100, 100));
    // The frame buffer's first row is the picture's bottom.
    setTextureCoordinatesTransform(MirrorVertically);
    setTexture(m_frame);
    setOwnsTexture(true);
    setFlag(UsePreprocess);
}

SGDadodNode::~SGDadodNode()
{
    // A newer node may have taken the slot already, and its entry must survive.
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
}

void SGDadodNode::setRect(const QRectF& rect)
{
    QSGSimpleTextureNode::setRect(rect);
    const System::CoreOptions* options = GetCoreOptions();
    const qreal ratio = ui ? qreal(ui->dpr()) : 1.0;
    // Sizes are cut to whole pixels: a width of 33.5 at a ratio of 1.5 is 50.25 and gives 50.
    m_frame->frameBuffer.updateStates(options && options->useAntialiasing(), options ? options->antialiasingSamples() : 0,
                                      unsigned(rect.width() * ratio), unsigned(rect.height() * ratio));
}

void SGDadodNode::scheduleDraw(QQuickWindow* window)
{
    m_window = window;
    m_pending = Pending::Draw;
}

void SGDadodNode::scheduleClear(QQuickWindow* window)
{
    m_window = window;
    m_pending = Pending::Clear;
}

void SGDadodNode::preprocess()
{
    // The scene graph calls this only because the constructor set UsePreprocess.
    if (m_pending == Pending::Nothing)
        return;
    if (m_pending == Pending::Draw)
        m_frame->draw();
    else
        m_frame->clear();
    m_pending = Pending::Nothing;
    // The scene graph draws the rest of the window after this, with its own state.
    if (m_window)
        m_window->resetOpenGLState();
}

} // namespace Vesk::Orvel::Engine
