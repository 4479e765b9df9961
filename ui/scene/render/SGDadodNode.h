#pragma once

#include <QRectF>
#include <QSGSimpleTextureNode>

#include <memory>

namespace Vesk::Orvel::Engine {

class SGDadodFrame2D;

// The scene item's paint node: a rectangle showing its renderer's frame buffer, which it owns.
// Render thread.
class SGDadodNode : public QSGSimpleTextureNode
{
public:
    // The node keeps itself in the slot for as long as it lives.
    explicit SGDadodNode(std::shared_ptr<SGDadodNode*> slot = {});
    ~SGDadodNode() override;

    // Also sizes the frame buffer: the rectangle at the screen grid's pixel ratio, with the
    // client settings' antialiasing.
    void setRect(const QRectF& rect);
    SGDadodFrame2D* frame() const { return m_frame; }

private:
    SGDadodFrame2D* m_frame;
    std::shared_ptr<SGDadodNode*> m_slot;
};

} // namespace Vesk::Orvel::Engine
