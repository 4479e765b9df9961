#pragma once

#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QSize>

class QOpenGLBuffer;
class QByteArray;

namespace Vesk::Orvel::Engine::FFmpeg {

// One OpenGL texture that a player's pictures are uploaded into, drawn without filtering and
// clamped at its edges. Made, used and deleted on the render thread.
class TextureFrame : public QSGTexture
{
    Q_OBJECT
public:
    TextureFrame();
    ~TextureFrame() override;

    int textureId() const override { return int(m_id); }
    QSize textureSize() const override { return m_size; }
    void setTextureSize(const QSize& size) { m_size = size; }
    bool hasAlphaChannel() const override { return false; }
    bool hasMipmaps() const override { return false; }
    void bind() override;

private:
    unsigned m_id = 0;
    QSize m_size{1, 1};
};

// The scene node of a player: its texture frame, and the pixel-unpack buffer every picture goes
// through on its way into that texture. Render thread.
class TextureNode : public QSGSimpleTextureNode
{
public:
    TextureNode();
    ~TextureNode() override;

    TextureFrame* frame() const { return m_frame; }
    // Copies one RGBA picture of `size` into the buffer (mapped with invalidation when it has
    // the size already) and from there into the texture. False when the bytes do not make a
    // picture of that size or the buffer cannot be bound.
    bool upload(const QByteArray& rgba, const QSize& size);

private:
    TextureFrame* m_frame;
    QOpenGLBuffer* m_pixels = nullptr;
};

} // namespace Vesk::Orvel::Engine::FFmpeg
