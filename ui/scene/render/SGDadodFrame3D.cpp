/*
 * Renders a list of model snapshots into a frame buffer whose texture the scene graph can show. A
 * frame clears the buffer, turns the billboards towards the current view, draws the models in list
 * order and lays a shadow over the result. The steps within a model share the program's uniforms,
 * the matrix stack and the OpenGL state, and draw index ranges of whichever vertex array is bound.
 * Their order therefore matters, and a step that changes the depth mask or the model matrix puts
 * it back for the next one.
 */
#include "ui/scene/render/SGDadodFrame3D.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <cmath>

#include "app/settings/CoreOptions.h"
#include "ui/scene/render/BillBoard3D.h"
#include "ui/scene/render/ControlBatches.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/render/SGModel.h"
#include "ui/scene/surfaces/BuiltinSurfaces.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#ifndef GL_PROGRAM_POINT_SIZE
// Headers for OpenGL ES lack these two desktop names, so they are defined here where missing.
#define GL_PROGRAM_POINT_SIZE 0x8642
#endif
#ifndef GL_POINT_SPRITE
#define GL_POINT_SPRITE 0x8861
#endif

namespace Vesk::Orvel::Engine {

namespace {

// Point sprites and the program's point size are switches of desktop OpenGL only: OpenGL ES has
// them always on, and a core profile knows no sprite switch.
bool desktopGl()
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    return context && !context->isOpenGLES();
}

bool spriteSwitch()
{
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    // Without a current context desktopGl() is false, and the short circuit keeps the null pointer
    // from being used.
    return desktopGl() && context->format().profile() != QSurfaceFormat::CoreProfile;
}

QColor withAlphaF(QColor colour, qreal alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

// Needs the OpenGL context current. The program is initialised before InitLight(), which binds it
// to set uniforms. The billboards follow the order of ss, so a control's billBoardId is an index
// into that list.
SGDadodFrame3D::SGDadodFrame3D()
{
    if (desktopGl())
        es3->glEnable(GL_PROGRAM_POINT_SIZE);
    const OrvelUI* grid = ui;
    // A third of a grid unit in device pixels: i() of 3 at a pixel ratio of 2 gives a width of 2.
    // It is worked out once, here, and is 1 without a grid.
    constructionLineWidth = grid ? grid->i() / 3.0f * float(grid->dpr()) : 1.0f;
    billboards.reserve(size_t(ss.size()));
    for (const DadodSurface& mesh : ss)
        billboards.push_back(std::make_unique<SG::BillBoard3D>(mesh));
    program.Init();
    InitLight();
}

// Defined here, where the types behind the forward declarations are complete, as the unique_ptr
// members need for deletion.
SGDadodFrame3D::~SGDadodFrame3D() = default;

int SGDadodFrame3D::textureId() const
{
    return int(frameBuffer.texture());
}

QSize SGDadodFrame3D::textureSize() const
{
    return QSize(int(frameBuffer.width()), int(frameBuffer.height()));
}

void SGDadodFrame3D::bind()
{
    es3->glBindTexture(GL_TEXTURE_2D, frameBuffer.texture());
}

void SGDadodFrame3D::updateSkin()
{
    // Without a skin the colours from the last update stay.
    if (const Logic::Skin* skin = skinSettings()) {
        backgroundColor = skin->application().background;
        constructionEdgeColor = skin->constractionEdge();
    }
}

void SGDadodFrame3D::InitLight()
{
    lightDiffuse = QColor(255, 255, 255, 255);
    // Normalised to unit length, about (-0.38, -0.53, 0.76).
    lightDir = QVector3D(-0.5f, -0.7f, 1.0f).normalized();
    program.bind();
    program.SetLightDir(lightDir);
    program.SetLightDiffuse(lightDiffuse);
    program.release();
}

void SGDadodFrame3D::setModels(std::vector<std::unique_ptr<SG::Model>> list)
{
    // After the swap the old snapshots sit in the parameter and die when the call ends. Their
    // vertex arrays delete their OpenGL names only under the context that made them, so it should
    // be current here.
    std::swap(models, list);
}

void SGDadodFrame3D::clear()
{
    // Binds and releases the frame buffer itself, whereas draw() relies on the caller for that.
    frameBuffer.bind();
    es3->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    es3->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frameBuffer.release();
}

void SGDadodFrame3D::updateBillboardRotation()
{
    const QVector3D& eye = arrangement.aspect.eye;
    const QVector3D& centre = arrangement.aspect.center;
    const float dx = centre.x() - eye.x();
    const float dy = centre.y() - eye.y();
    const float length = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is turned away along with zero.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    // The arctangent lies between -90 and 90 degrees, so the angle runs from 0 to 180. With dx =
    // dy = 1 it is 45 + 90 = 135. With dx = 0 the quotient is infinite and the angle becomes 0 or
    // 180. Opposite view directions give the same quotient and so share an angle.
    const float angle = float(std::atan(double(dy / length) / double(dx / length)) * 57.29578) + 90.0f;
    if (!std::isfinite(angle))
        return;
    billboardRotation.setToIdentity();
    billboardRotation.rotate(angle, 0.0f, 0.0f, 1.0f);
}

void SGDadodFrame3D::draw()
{
    drawCalls = 0;
    es3->glViewport(0, 0, GLsizei(frameBuffer.width()), GLsizei(frameBuffer.height()));
    es3->glClearColor(float(backgroundColor.redF()), float(backgroundColor.greenF()), float(backgroundColor.blueF()),
                      float(backgroundColor.alphaF()));
    es3->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    updateBillboardRotation();
    es3->glEnable(GL_DEPTH_TEST);
    es3->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& m : models) {
        // The mask is part of the context's state, so each model starts with depth writes on
        // whatever ran before it.
        es3->glDepthMask(GL_TRUE);
        if (m->opacity > 0.0f)
            drawModel(*m);
    }
    // The shadow covers the whole picture, so it must not be tested against the scene's depth.
    es3->glDisable(GL_DEPTH_TEST);
    interfaceProgram.DrawShadow(vigettingColor, vigettingRange);
    ++drawCalls;
}

void SGDadodFrame3D::drawCmd(const es3DrawCmd& cmd)
{
    ++drawCalls;
    // With an index buffer bound, the pointer argument is a byte offset into it. Indices are 32
    // bits wide, so a range starting at index 6 begins at byte 24.
    es3->glDrawElements(GLenum(cmd.mode), GLsizei(cmd.count), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(size_t(cmd.first) * 4));
}

void SGDadodFrame3D::drawCmdInstanced(const es3DrawCmd& cmd, int n)
{
    ++drawCalls;
    es3->glDrawElementsInstanced(GLenum(cmd.mode), GLsizei(cmd.count), GL_UNSIGNED_INT,
                                 reinterpret_cast<const void*>(size_t(cmd.first) * 4), n);
}

void SGDadodFrame3D::drawModel(SG::Model& m)
{
    const float o = m.opacity;
    stack.push();
    stack.translate(m.position);
    program.bind();
    program.SetProj(proj);
    program.SetView(view);
    program.setModel(stack.current());
    program.setGlobalOpacity(o);
    m.array->bind();

    // Blending is needed for a faded model and for wireframe, whose fill is almost transparent.
    if (wireframe || o < 1.0f)
        es3->glEnable(GL_BLEND);
    else
        es3->glDisable(GL_BLEND);
    drawConstructions(m, m.opaque, o < 1.0f);

    es3->glEnable(GL_BLEND);
    for (const SG::Surface& s : m.navigations) {
        // Judged by the surface's plain fill colour, not the one at the blink time: with an alpha
        // of 0 there, neither its fill nor its contour is drawn.
        if (s.fillColor.alpha() > 0)
            drawSurface(&s);
    }

    // Controls fade on top of the model: an opacity of 0.5 with ctrlsOpacity 0.5 draws them at
    // 0.25. The graphs and billboards are drawn under the same value.
    program.setGlobalOpacity(o * ctrlsOpacity);
    drawControls(m, 0);
    m.array->release();
    if (interfaceV5)
        drawGraphControls(m);

    // The graphs have a vertex array of their own, and releasing it leaves none bound.
    m.array->bind();
    drawControls(m, 1);
    es3->glEnable(GL_BLEND);
    drawBilloards(m);

    m.array->bind();
    program.setGlobalOpacity(o);
    program.setModel(stack.current());
    // These come last because they write depth: anything drawn behind them afterwards would fail
    // the depth test instead of showing through. The prepass leaves only their nearest faces to be
    // blended.
    drawConstructions(m, m.translucent, true);
    m.array->release();

    program.release();
    stack.pop();
    es3->glDisable(GL_BLEND);
}

// Draws the listed constructions in up to three rounds: depth alone, fills, then contours. With
// the depth laid down first, a see-through model shows its nearest faces and not those behind
// them.
void SGDadodFrame3D::drawConstructions(const SG::Model& m, const std::vector<int>& list, bool depthPrepass)
{
    es3->glEnable(GL_CULL_FACE);
    es3->glDepthMask(GL_TRUE);
    if (depthPrepass) {
        es3->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        program.setDepthMode();
        for (int k : list)
            drawCmd(m.constructions[size_t(k)].fillCmd);
        es3->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // The fill has the same depth as its own prepass, so equal values must pass.
    es3->glDepthFunc(GL_LEQUAL);
    program.setFillMode();
    program.useLight(true);
    // In wireframe the faces all but vanish and still write depth, so hidden edges stay hidden.
    const QColor wire(0, 0, 0, 1);
    for (int k : list) {
        const SG::Surface& s = m.constructions[size_t(k)];
        const QColor& colour = wireframe ? wire : s.fillColor;
        if (colour.alpha() > 0) {
            program.SetSurfaceColor(colour);
            drawCmd(s.fillCmd);
        }
    }
    es3->glLineWidth(constructionLineWidth);
    program.useLight(false);
    // The model's opacity replaces the alpha of the skin's colour.
    const QColor edge = withAlphaF(constructionEdgeColor, qreal(m.opacity));
    for (int k : list) {
        const SG::Surface& s = m.constructions[size_t(k)];
        if (s.contourCmd.count == 0)
            continue;
        program.SetSurfaceColor(edge);
        drawCmd(s.contourCmd);
    }
    es3->glDisable(GL_CULL_FACE);
}

void SGDadodFrame3D::drawSurface(const SG::Surface* s)
{
    const QColor fill = s->fillAt(blinkTime);
    if (fill.alpha() != 0) {
        program.SetSurfaceColor(fill);
        program.useLight(s->useLight);
        // The contour below inherits this mask. If the fill is skipped, the contour is drawn with
        // depth writes on.
        es3->glDepthMask(s->writeToDepth ? GL_TRUE : GL_FALSE);
        program.setFillMode();
        drawCmd(s->fillCmd);
    }
    const QColor edge = s->edgeAt(blinkTime);
    if (s->contourCmd.count != 0 && edge.alpha() != 0) {
        program.SetSurfaceColor(edge);
        program.useLight(false);
        es3->glLineWidth(s->lineWidth * s->edgeThickness);
        program.setFillMode();
        drawCmd(s->contourCmd);
    }
    es3->glDepthMask(GL_TRUE);
}

void SGDadodFrame3D::drawControls(SG::Model& m, int pass)
{
    if (!m.batches)
        m.batches = std::make_unique<SG::ControlBatches>(m);
    SG::ControlBatches& batches = *m.batches;
    // Refreshed in pass 0 only. Pass 1 uses the same state, so it has to follow pass 0 within a
    // frame.
    if (pass == 0)
        batches.update(m, blinkTime);
    bool batching = false;
    for (const SG::ControlBatches::Run& run : batches.runs(pass)) {
        if (run.single >= 0) {
            // A control drawn singly needs the model's own array and the program out of batch
            // mode, so an open batch is closed first. Neighbouring batched runs share one binding.
            if (batching) {
                batches.release();
                program.drawBatch(false);
                batching = false;
            }
            m.array->bind();
            drawControl(m.controls[size_t(run.single)]);
            continue;
        }
        if (!batching) {
            batches.bind();
            program.drawBatch(true);
            batching = true;
        }
        // As drawSurface() draws each of them: the triangles, then the contours with light off
        // and, where no triangles showed, depth writes on.
        if (run.fill) {
            program.setBatchColours(batches.colours(run.block, false), SG::ControlBatches::kSlots);
            program.useLight(run.useLight);
            es3->glDepthMask(run.writeToDepth ? GL_TRUE : GL_FALSE);
            program.setFillMode();
            drawCmd(run.fillCmd);
        }
        if (run.contour) {
            program.setBatchColours(batches.colours(run.block, true), SG::ControlBatches::kSlots);
            program.useLight(false);
            es3->glLineWidth(run.lineWidth);
            program.setFillMode();
            drawCmd(run.contourCmd);
        }
        es3->glDepthMask(GL_TRUE);
    }
    if (batching) {
        batches.release();
        program.drawBatch(false);
    }
    m.array->bind();
}

void SGDadodFrame3D::drawControl(SG::Control& c)
{
    const bool moved = c.offset.x() != 0.0f || c.offset.y() != 0.0f || c.offset.z() != 0.0f || c.rotationAngle != 0.0f;
    if (moved) {
        stack.push();
        // Rotation takes precedence: a control with both an angle and an offset is only rotated.
        // Its centre is moved to the origin, turned and moved back, so a point at the centre stays
        // where it is.
        if (c.rotationAngle != 0.0f) {
            stack.translate(c.rotationCenter);
            stack.rotateX(c.rotationAngle);
            stack.translate(-c.rotationCenter);
        } else {
            stack.translate(c.offset);
        }
        program.setModel(stack.current());
    }
    for (qint32 n : c.renderInds) {
        // Indices outside the surface list are skipped.
        if (n >= 0 && size_t(n) < c.surfaces.size())
            drawSurface(&c.surfaces[size_t(n)]);
    }
    if (moved) {
        stack.pop();
        program.setModel(stack.current());
    }
}

void SGDadodFrame3D::drawGraphControls(SG::Model& m)
{
    if (!m.graphArray)
        return;
    m.graphArray->bind();
    // Graphs are still tested against depth but write none, so they hide nothing drawn later.
    es3->glDepthMask(GL_FALSE);
    es3->glLineWidth(3.0f);
    program.useLight(false);
    program.setFillMode();
    for (const SG::Control& c : m.controls) {
        if (c.toRender() && c.graphLines.count > 0) {
            program.SetSurfaceColor(c.graphAt(blinkTime));
            drawCmd(c.graphLines);
        }
    }
    const bool sprites = spriteSwitch();
    if (sprites)
        es3->glEnable(GL_POINT_SPRITE);
    // This mode stays set on return. The steps that follow choose their own mode before drawing.
    program.setSpriteMode(9.0f);
    for (const SG::Control& c : m.controls) {
        if (c.toRender() && c.graphPoints.count > 0) {
            program.SetSurfaceColor(c.graphAt(blinkTime));
            drawCmd(c.graphPoints);
        }
    }
    if (sprites)
        es3->glDisable(GL_POINT_SPRITE);
    es3->glDepthMask(GL_TRUE);
    m.graphArray->release();
}

void SGDadodFrame3D::drawBilloards(SG::Model& m)
{
    for (const auto& billboard : billboards)
        billboard->reset();
    for (const SG::Control& c : m.controls) {
        // There are three built-in meshes, so ids 0 to 2 can be drawn while -1 or 3 is passed
        // over.
        if (!c.toRender() || c.billBoardId < 0 || size_t(c.billBoardId) >= billboards.size() || c.billBoardColor.alpha() <= 0
            || !c.label)
            continue;
        QMatrix4x4 matrix = stack.current();
        matrix.translate(*c.label);
        // The rotation acts first, about the mesh's own origin, and the label's position after it.
        // The other way round, the label would swing about the model's vertical axis.
        matrix = matrix * billboardRotation;
        billboards[size_t(c.billBoardId)]->addInstanceData(matrix, c.billBoardColor);
    }
    for (const auto& billboard : billboards)
        billboard->save();
    program.setFillMode();
    program.drawBillboards(true);
    program.useLight(true);
    for (const auto& billboard : billboards) {
        if (billboard->count() == 0)
            continue;
        billboard->bind();
        // One call draws all instances of a mesh: forty controls sharing an id cost one draw call.
        drawCmdInstanced(billboard->fillCmd(), int(billboard->count()));
        billboard->release();
    }
    program.drawBillboards(false);
}

} // namespace Vesk::Orvel::Engine
