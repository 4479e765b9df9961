#include "ui/scene/render/SGDadodNode.h"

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
}

SGDadodNode::~SGDadodNode()
{
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
}

void SGDadodNode::setRect(const QRectF& rect)
{
    QSGSimpleTextureNode::setRect(rect);
    const System::CoreOptions* options = GetCoreOptions();
    const qreal ratio = ui ? qreal(ui->dpr()) : 1.0;
    m_frame->frameBuffer.updateStates(options && options->useAntialiasing(), options ? options->antialiasingSamples() : 0,
                                      unsigned(rect.width() * ratio), unsigned(rect.height() * ratio));
}

} // namespace Vesk::Orvel::Engine
