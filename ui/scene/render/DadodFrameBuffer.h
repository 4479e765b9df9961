#pragma once

#include <QtGlobal>

namespace Vesk::Orvel::Engine {

// The offscreen target the scene is drawn into: an RGBA8 texture the scene item shows, with a
// depth buffer, and with antialiasing a multisampled colour and depth pair resolved into the
// texture on release(). Render thread, context current.
//
// A sample count above what the driver takes is cut to the maximum the scene item stored in the
// session settings; a multisampled buffer the driver still refuses is built with one sample, so
// the scene keeps drawing.
class DadodFrameBuffer
{
public:
    // Antialiasing and samples from the client settings; built at 0 x 0, so incomplete until
    // the first updateStates() gives a size.
    DadodFrameBuffer();
    ~DadodFrameBuffer();
    DadodFrameBuffer(const DadodFrameBuffer&) = delete;
    DadodFrameBuffer& operator=(const DadodFrameBuffer&) = delete;

    void buildFBO();
    // Width and height are scaled by the root UI's scale and rounded; an unchanged state builds
    // nothing.
    void updateStates(bool useMsaa, unsigned samples, unsigned width, unsigned height);
    void bind();
    void release();
    // Every buffer but the texture.
    void clearBuffers();

    unsigned width() const { return m_width; }
    unsigned height() const { return m_height; }
    quint32 texture() const { return m_texture; }
    quint32 fbo() const { return m_fbo; }
    quint32 msaaFbo() const { return m_msaaFbo; }
    quint32 depth() const { return m_depth; }
    bool useMsaa() const { return m_useMsaa; }
    int samples() const { return m_samples; }
    // What the last build made: multisampled or not, and with how many samples.
    bool multisampled() const { return m_msaaBuilt; }
    int builtSamples() const { return m_builtSamples; }
    // How many times the buffers were built.
    int builds() const { return m_builds; }

private:
    // False when a framebuffer came out incomplete.
    bool build(bool msaa, int samples);

    unsigned m_width = 0;
    unsigned m_height = 0;
    quint32 m_texture = 0;
    quint32 m_fbo = 0;
    quint32 m_msaaFbo = 0;
    quint32 m_msaaColor = 0;
    quint32 m_depth = 0;
    bool m_useMsaa = false;
    int m_samples = 0;
    bool m_msaaBuilt = false;
    int m_builtSamples = 0;
    int m_builds = 0;
};

} // namespace Vesk::Orvel::Engine
