#pragma once

#include <QRectF>
#include <QSGSimpleTextureNode>

#include <memory>

class QQuickWindow;

namespace Vesk::Orvel::Engine {

class SGDadodFrame2D;

// The scene item's paint node: a rectangle showing its renderer's frame buffer, which it owns.
// The scene item hands the frame its snapshots and values in the paint-node update, while the
// GUI thread waits, and asks for the frame to be drawn; the node draws it when the scene graph
// prepares its nodes for rendering, after the GUI thread has gone on, before anything shows the
// buffer. Render thread.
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
    // The frame is drawn, or cleared (no project), at the next rendering of the window's scene
    // graph, which then gets its own OpenGL state back.
    void scheduleDraw(QQuickWindow* window);
    void scheduleClear(QQuickWindow* window);
    void preprocess() override;

private:
    enum class Pending { Nothing, Draw, Clear };

    SGDadodFrame2D* m_frame;
    QQuickWindow* m_window = nullptr;
    Pending m_pending = Pending::Nothing;
    std::shared_ptr<SGDadodNode*> m_slot;
};

} // namespace Vesk::Orvel::Engine
