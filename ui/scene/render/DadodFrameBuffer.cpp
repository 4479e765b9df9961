/*
 * Keeps the scene's offscreen target built, bound and resolved. A changed state in updateStates()
 * goes through buildFBO() to build(), which drops the old buffers and makes new ones around one
 * texture, whose name lasts as long as the object. A frame is drawn between bind() and release();
 * after a multisampled build the drawing goes to m_msaaFbo and reaches the texture only by the
 * blit in release(). What was asked for (m_useMsaa, m_samples) is kept apart from what was built
 * (m_msaaBuilt, m_builtSamples), and binding goes by the latter. es3 must already point at the
 * current context's functions.
 */
#include "ui/scene/render/DadodFrameBuffer.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QtDebug>

#include <cmath>

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/surfaces/SceneLog.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine {

namespace {

// Asked anew at each use, because on some platforms the default framebuffer is not 0 and depends
// on the surface being drawn to.
GLuint defaultFbo()
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->defaultFramebufferObject() : 0;
}

// The status of the bound framebuffer, reported when it is not complete.
bool checkStatus()
{
    const GLenum status = es3->glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    qCDebug(lcScene).noquote() << "Fbo_MSAA FramebufferStatus:" << QString::number(status);
    return false;
}

// Zeroes the caller's name, so clearing twice is harmless and bind() cannot pick up a deleted one.
void deleteFramebuffer(quint32& name)
{
    if (name)
        es3->glDeleteFramebuffers(1, &name);
    name = 0;
}

void deleteRenderbuffer(quint32& name)
{
    if (name)
        es3->glDeleteRenderbuffers(1, &name);
    name = 0;
}

} // namespace

DadodFrameBuffer::DadodFrameBuffer()
{
    if (const System::CoreOptions* options = GetCoreOptions()) {
        m_useMsaa = options->useAntialiasing();
        m_samples = int(options->antialiasingSamples());
    }
    es3->glGenTextures(1, &m_texture);
    es3->glBindTexture(GL_TEXTURE_2D, m_texture);
    // Without this the default minifying filter would want mipmaps, and a texture with level 0
    // alone could not be sampled.
    es3->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    es3->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    es3->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    es3->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    es3->glBindTexture(GL_TEXTURE_2D, 0);
    // The size is still 0 x 0 here, so this build reports an incomplete status.
    buildFBO();
}

DadodFrameBuffer::~DadodFrameBuffer()
{
    clearBuffers();
    if (m_texture)
        es3->glDeleteTextures(1, &m_texture);
}

void DadodFrameBuffer::buildFBO()
{
    // Counts calls, not attempts: the fallback build below adds nothing.
    ++m_builds;
    int samples = m_samples;
    if (m_useMsaa) {
        const System::SessionSettings* session = GetSessionSettings();
        const int most = session ? session->antialiasingMaxSamples() : 0;
        // With 16 samples asked and a maximum of 8, 8 are built, while m_samples stays 16 so that
        // updateStates() still finds its request unchanged. A maximum of 0 means no known limit
        // and cuts nothing.
        if (most > 0 && samples > most)
            samples = most;
    }
    // An empty size is incomplete whatever the sample count, so a second try is made only for a
    // real size.
    if (build(m_useMsaa, samples) || !m_useMsaa || m_width == 0 || m_height == 0)
        return;
    qCDebug(lcScene, "Fbo_MSAA: %d samples refused, building one", samples);
    // m_useMsaa stays true, so the same request does not start another build at the next
    // updateStates().
    build(false, 0);
}

bool DadodFrameBuffer::build(bool msaa, int samples)
{
    clearBuffers();
    m_msaaBuilt = msaa;
    m_builtSamples = msaa ? samples : 1;
    const GLsizei w = GLsizei(m_width);
    const GLsizei h = GLsizei(m_height);
    es3->glBindTexture(GL_TEXTURE_2D, m_texture);
    // Gives the same texture name new storage of the new size; its contents are undefined until
    // something is drawn.
    es3->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    es3->glBindTexture(GL_TEXTURE_2D, 0);
    es3->glGenFramebuffers(1, &m_fbo);
    es3->glGenRenderbuffers(1, &m_depth);

    bool complete = true;
    if (msaa) {
        es3->glGenRenderbuffers(1, &m_msaaColor);
        es3->glGenFramebuffers(1, &m_msaaFbo);
        es3->glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
        es3->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        es3->glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        // Depth needs the same sample count as colour, or the framebuffer is incomplete.
        es3->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        es3->glBindRenderbuffer(GL_RENDERBUFFER, 0);
        es3->glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        es3->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        // m_fbo gets no depth here, being only the target of the resolve. checkStatus() stands
        // first in the expression so that it also runs, and reports, after an earlier failure.
        complete = checkStatus() && complete;
        es3->glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFbo);
        es3->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
        es3->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        complete = checkStatus() && complete;
    } else {
        es3->glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        es3->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        es3->glBindRenderbuffer(GL_RENDERBUFFER, 0);
        es3->glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        es3->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        es3->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        complete = checkStatus();
    }
    // Both branches leave one of the framebuffers made here bound.
    es3->glBindFramebuffer(GL_FRAMEBUFFER, defaultFbo());
    return complete;
}

void DadodFrameBuffer::updateStates(bool useMsaa, unsigned samples, unsigned width, unsigned height)
{
    const RootUIControl* root = getRootUI();
    const double scale = root ? root->scale() : 1.0;
    // Halves round up: a width of 101 at scale 1.5 is 151.5 and becomes 152.
    const unsigned w = unsigned(std::lround(double(width) * scale));
    const unsigned h = unsigned(std::lround(double(height) * scale));
    // Compares scaled sizes, so a change of the root UI's scale alone also rebuilds.
    if (useMsaa == m_useMsaa && int(samples) == m_samples && w == m_width && h == m_height)
        return;
    m_useMsaa = useMsaa;
    m_samples = int(samples);
    m_width = w;
    m_height = h;
    buildFBO();
}

void DadodFrameBuffer::bind()
{
    const quint32 name = m_msaaBuilt ? m_msaaFbo : m_fbo;
    es3->glBindFramebuffer(GL_FRAMEBUFFER, name ? name : defaultFbo());
}

void DadodFrameBuffer::release()
{
    const GLuint screen = defaultFbo();
    if (m_msaaBuilt) {
        es3->glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFbo);
        es3->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
        // Resolving samples needs equal source and target rectangles. Only colour is copied; the
        // depth samples stay behind.
        es3->glBlitFramebuffer(0, 0, GLint(m_width), GLint(m_height), 0, 0, GLint(m_width), GLint(m_height),
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
        es3->glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
        es3->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    }
    es3->glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

void DadodFrameBuffer::clearBuffers()
{
    deleteFramebuffer(m_fbo);
    deleteFramebuffer(m_msaaFbo);
    deleteRenderbuffer(m_msaaColor);
    deleteRenderbuffer(m_depth);
}

} // namespace Vesk::Orvel::Engine
