/*
 * Moves RGBA pictures from memory into an OpenGL texture that the scene graph draws.
 * TextureNode::upload() fills a pixel-unpack buffer and has the texture read from it; the node
 * owns both. The code here works on the current OpenGL context, and the texture size reported to
 * the scene graph is set by the caller, not by upload().
 */
#include "ui/controls/video/TextureFrame.h"

#include <QByteArray>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <cstring>

namespace Vesk::Orvel::Engine::FFmpeg {

namespace {

QOpenGLFunctions* gl()
{
    return QOpenGLContext::currentContext()->functions();
}

} // namespace

TextureFrame::TextureFrame()
{
    QOpenGLFunctions* f = gl();
    f->glGenTextures(1, &m_id);
    f->glBindTexture(GL_TEXTURE_2D, m_id);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete.
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    f->glBindTexture(GL_TEXTURE_2D, 0);
    setFiltering(QSGTexture::Nearest);
    setMipmapFiltering(QSGTexture::None);
}

TextureFrame::~TextureFrame()
{
    // With no current context there is nothing to call the deletion on, so it is skipped.
    if (m_id && QOpenGLContext::currentContext())
        gl()->glDeleteTextures(1, &m_id);
}

void TextureFrame::bind()
{
    gl()->glBindTexture(GL_TEXTURE_2D, m_id);
}

TextureNode::TextureNode() : m_frame(new TextureFrame)
{
    setTexture(m_frame);
    setOwnsTexture(true);
    setFiltering(QSGTexture::Nearest);
    setRect(0, 0, 1, 1);
}

TextureNode::~TextureNode()
{
    delete m_pixels;
}

bool TextureNode::upload(const QByteArray& rgba, const QSize& size)
{
    // The product is taken in 64 bits, so large sizes do not overflow: 640 x 480 must come with
    // exactly 1228800 bytes.
    if (size.isEmpty() || qint64(rgba.size()) != qint64(size.width()) * size.height() * 4)
        return false;
    if (!m_pixels) {
        m_pixels = new QOpenGLBuffer(QOpenGLBuffer::PixelUnpackBuffer);
        m_pixels->setUsagePattern(QOpenGLBuffer::StreamDraw);
        m_pixels->create();
    }
    if (!m_pixels->bind())
        return false;
    if (m_pixels->size() == rgba.size()) {
        // Invalidating tells the driver that the old contents are not needed, so it need not wait
        // for a transfer still reading them. If mapping fails, write() copies the same bytes.
        void* target = m_pixels->mapRange(0, rgba.size(), QOpenGLBuffer::RangeWrite | QOpenGLBuffer::RangeInvalidate);
        if (target) {
            std::memcpy(target, rgba.constData(), size_t(rgba.size()));
            m_pixels->unmap();
        } else {
            m_pixels->write(0, rgba.constData(), rgba.size());
        }
    } else {
        m_pixels->allocate(rgba.constData(), rgba.size());
    }
    QOpenGLFunctions* f = gl();
    m_frame->bind();
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With an unpack buffer bound, the null pointer means offset 0 in that buffer, so m_pixels
    // must stay bound up to here.
    f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    f->glBindTexture(GL_TEXTURE_2D, 0);
    // Left bound, the buffer would become the source of later texture uploads in this context.
    m_pixels->release();
    return true;
}

} // namespace Vesk::Orvel::Engine::FFmpeg
