#pragma once

#include <QColor>
#include <QMatrix4x4>
#include <QSGTexture>
#include <QVector3D>

#include <memory>
#include <vector>

#include "entities/core/project/Arrangement.h"
#include "ui/scene/render/MatrixStack.h"
#include "ui/scene/render/DadodFrameBuffer.h"
#include "ui/scene/render/DadodProgram.h"
#include "ui/scene/render/InterfaceProgram.h"
#include "ui/scene/surfaces/Vertex.h"

namespace Vesk::Orvel::Engine {

namespace SG {
struct Model;
struct Surface;
struct Control;
class BillBoard3D;
} // namespace SG

// Draws the building into its frame buffer and offers the buffer's texture to the scene graph.
// Per model: the opaque constructions, the navigation surfaces, the device controls of the first
// pass, the outline graphs (with the option interfaceV5), the controls of the second pass, the
// billboards and the translucent constructions; then a vignette over the frame. Everything it
// draws comes from the snapshots and values the scene item hands over while the GUI thread is
// blocked, the skin's colours and the option interfaceV5 among them; drawing reads nothing else,
// for it runs after the GUI thread goes on. Render thread, context current.
class SGDadodFrame3D : public QSGTexture
{
    Q_OBJECT
public:
    SGDadodFrame3D();
    ~SGDadodFrame3D() override;

    int textureId() const override;
    QSize textureSize() const override;
    bool hasAlphaChannel() const override { return false; }
    bool hasMipmaps() const override { return false; }
    void bind() override;
    // Takes the background and construction edge colours from the skin: GUI thread blocked.
    virtual void updateSkin();

    void InitLight();
    // One frame; the frame buffer must be bound.
    virtual void draw();
    // Opaque black, when the scene has no project.
    void clear();

    // Installs a new snapshot list, then lets the old one go.
    void setModels(std::vector<std::unique_ptr<SG::Model>> list);
    std::vector<std::unique_ptr<SG::Model>>& snapshots() { return models; }

    void drawCmd(const es3DrawCmd& cmd);
    void drawCmdInstanced(const es3DrawCmd& cmd, int n);
    void drawModel(SG::Model& m);
    void drawConstructions(const SG::Model& m, const std::vector<int>& list, bool depthPrepass);
    void drawSurface(const SG::Surface* s);
    void drawControl(SG::Control& c);
    // The model's controls of that draw pass, in batches where they may be (SG::ControlBatches);
    // leaves the model's vertex array bound.
    void drawControls(SG::Model& m, int pass);
    void drawGraphControls(SG::Model& m);
    void drawBilloards(SG::Model& m);

    // Turns billboards about the vertical towards the eye. With the eye straight above the
    // centre there is no horizontal direction, and the last rotation stays.
    void updateBillboardRotation();

    QColor constructionEdgeColor;
    MatrixStack stack;
    bool wireframe = false;
    float constructionLineWidth = 1.0f;
    std::vector<std::unique_ptr<SG::BillBoard3D>> billboards;
    QColor backgroundColor;
    QColor vigettingColor;
    std::vector<std::unique_ptr<SG::Model>> models;
    Logic::Entities::Arrangement arrangement;
    float ctrlsOpacity = 1.0f;
    // The blink clock (ms) the frame's moving colours are taken at.
    qint64 blinkTime = 0;
    // The option interfaceV5 as it stood at the hand-over: the outline graphs are drawn with it.
    bool interfaceV5 = false;
    QColor lightDiffuse;
    QVector3D lightDir;
    QMatrix4x4 billboardRotation;
    QVector3D vigettingRange;
    DadodProgram program;
    InterfaceProgram interfaceProgram;
    DadodFrameBuffer frameBuffer;
    QMatrix4x4 view;
    QMatrix4x4 proj;
    // What the last frame cost the render thread apart from the GPU: the scene's draw calls
    // (the vignette's included), and the time its snapshots took to refresh before it.
    int drawCalls = 0;
    qint64 copyNs = 0;

public slots:
    void setWireframe(bool bVal) { wireframe = bVal; }
};

} // namespace Vesk::Orvel::Engine
