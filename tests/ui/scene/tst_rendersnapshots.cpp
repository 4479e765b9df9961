// The render side's own records, in a GL context of the test's on the program's engine host: a
// model's snapshot with its buffers read back from the GPU, the copies of surfaces and controls,
// the billboards' instance lists, the frame buffer's states, releases and incomplete builds, a
// sample count above what the driver takes, and the paint node.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "support/MessageCapture.h"
#include "ui/shell/support/Pixels.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/BillBoard3D.h"
#include "ui/scene/render/DadodFrameBuffer.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/render/SGDadodFrame2D.h"
#include "ui/scene/render/SGDadodNode.h"
#include "ui/scene/render/SGModel.h"
#include "ui/shell/root/RootUIControl.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
using namespace BelvoSceneTest;
using E::es3;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::GetSessionSettings;

namespace {

// The fixture's model and the one with many surfaces.
constexpr int kFixture = 5;
constexpr int kCrowded = 6;
constexpr unsigned kLight = 1;
constexpr unsigned kArea = 2;

QJsonObject quadAt(float x, float y, float z)
{
    return quadSubsurface({x, y, z}, {x + 1, y, z}, {x + 1, y + 1, z}, {x, y + 1, z});
}

// Two constructions (an opaque quad, a box at alpha 254), a navigation quad, a light drawn by a
// quad and a box and without a label, and a lighting area drawn by a quad with a label. Every
// surface lies elsewhere, so a vertex in the wrong place shows.
QJsonObject fixtureModel()
{
    return model(kFixture,
                 {construction("#ffff0000", {quadAt(0, 0, 0)}), construction("#fe00ff00", {boxSubsurface({2, 0, 0}, {3, 1, 1})})},
                 {navigation(1, {quadAt(0, 5, 0)})},
                 {enginerySurface(int(kLight), 'S', {quadAt(0, 0, 3)}),
                  enginerySurface(int(kLight), 'C', {boxSubsurface({0, 2, 3}, {1, 3, 4})}),
                  enginerySurface(int(kArea), 'S', {quadAt(4, 4, 2)})},
                 {label(int(kArea), {1, 2, 3})});
}

// Far more surfaces and controls than any list starts with.
QJsonObject crowdedModel(SceneProject& p)
{
    QJsonArray constructions, navigations, engineries;
    for (int k = 0; k < 40; ++k)
        constructions.append(construction(k % 2 ? "#80ffffff" : "#ffffffff", {quadAt(float(k), 0, 0)}));
    for (int k = 0; k < 12; ++k)
        navigations.append(navigation(1, {quadAt(float(k), 2, 0)}));
    for (int d = 100; d < 124; ++d) {
        p.enginery(d, "DimmingLight");
        for (char signature : {'S', 'C', 'X'})
            engineries.append(enginerySurface(d, signature, {quadAt(float(d), 4, 1)}));
    }
    return model(kCrowded, constructions, navigations, engineries);
}

template<class T>
std::vector<T> readBuffer(GLenum target, GLuint name)
{
    QOpenGLExtraFunctions* gl = QOpenGLContext::currentContext()->extraFunctions();
    gl->glBindBuffer(target, name);
    GLint bytes = 0;
    gl->glGetBufferParameteriv(target, GL_BUFFER_SIZE, &bytes);
    std::vector<T> out(bytes > 0 ? size_t(bytes) / sizeof(T) : 0);
    if (!out.empty()) {
        const void* mapped = gl->glMapBufferRange(target, 0, GLsizeiptr(out.size() * sizeof(T)), GL_MAP_READ_BIT);
        if (mapped)
            std::memcpy(out.data(), mapped, out.size() * sizeof(T));
        else
            out.clear();
        gl->glUnmapBuffer(target);
    }
    gl->glBindBuffer(target, 0);
    return out;
}

std::shared_ptr<E::DadodGraph> graphOf(const QVector<QVector3D>& corners, std::vector<quint16> lines, std::vector<quint16> points)
{
    auto graph = std::make_shared<E::DadodGraph>();
    for (const QVector3D& p : corners)
        graph->vertices.emplace_back(p, QVector3D(0, 0, 1));
    graph->lines = std::move(lines);
    graph->points = std::move(points);
    return graph;
}

QVector<quint32> command(const E::es3DrawCmd& cmd)
{
    return {cmd.mode, cmd.first, cmd.count};
}

// The range of the read-back index buffer a command names holds the source's indices moved by
// base, and the read-back vertices from base on are the source's.
void checkRange(const char* what, const E::es3DrawCmd& cmd, const QVector<quint32>& expected, const QVector<quint32>& source,
                quint32 base, const QVector<E::Vertex>& sourceVertices, const std::vector<unsigned>& indices,
                const std::vector<E::Vertex>& vertices)
{
    QVERIFY2(command(cmd) == expected, what);
    QVERIFY2(cmd.first + cmd.count <= indices.size(), what);
    for (int k = 0; k < source.size(); ++k)
        QVERIFY2(indices[cmd.first + quint32(k)] == source[k] + base, qPrintable(QStringLiteral("%1, index %2").arg(what).arg(k)));
    QVERIFY2(base + quint32(sourceVertices.size()) <= vertices.size(), what);
    for (int k = 0; k < sourceVertices.size(); ++k)
        QVERIFY2(vertices[base + quint32(k)] == sourceVertices[k], qPrintable(QStringLiteral("%1, vertex %2").arg(what).arg(k)));
}

// A surface's two commands: the fill (mode 4) at first, the contour (mode 1) right after it.
void checkSurface(const char* what, const E::SG::Surface& copy, const E::DadodSurface& source, quint32 first, quint32 base,
                  const std::vector<unsigned>& indices, const std::vector<E::Vertex>& vertices)
{
    const quint32 fill = quint32(source.triangles.size());
    const quint32 contour = quint32(source.contour.size());
    checkRange(what, copy.fillCmd, {4, first, fill}, source.triangles, base, source.vertices, indices, vertices);
    checkRange(what, copy.contourCmd, {1, first + fill, contour}, source.contour, base, source.vertices, indices, vertices);
}

// The status of a framebuffer whose attachments have no pixels: the rule of the GL itself.
QString incompleteLine()
{
    return QStringLiteral("Fbo_MSAA FramebufferStatus: %1").arg(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT);
}

void clearGlErrors()
{
    while (es3->glGetError() != GL_NO_ERROR) {
    }
}

GLint integer(GLenum name)
{
    GLint value = -1;
    es3->glGetIntegerv(name, &value);
    return value;
}

GLenum statusOf(quint32 framebuffer)
{
    es3->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLenum status = es3->glCheckFramebufferStatus(GL_FRAMEBUFFER);
    es3->glBindFramebuffer(GL_FRAMEBUFFER, QOpenGLContext::currentContext()->defaultFramebufferObject());
    return status;
}

// The colour texture's pixels, read through the framebuffer it is attached to.
QVector<QColor> pixels(const E::DadodFrameBuffer& fb)
{
    std::vector<uchar> rgba(size_t(fb.width() * fb.height() * 4));
    es3->glBindFramebuffer(GL_FRAMEBUFFER, fb.fbo());
    es3->glPixelStorei(GL_PACK_ALIGNMENT, 1);
    es3->glReadPixels(0, 0, GLsizei(fb.width()), GLsizei(fb.height()), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    es3->glBindFramebuffer(GL_FRAMEBUFFER, QOpenGLContext::currentContext()->defaultFramebufferObject());
    QVector<QColor> out;
    for (size_t k = 0; k + 3 < rgba.size(); k += 4)
        out.append(QColor(rgba[k], rgba[k + 1], rgba[k + 2], rgba[k + 3]));
    return out;
}

// The first pixel that is not near the colour, or "" when they all are.
QString notNear(const QVector<QColor>& picture, const QColor& expected)
{
    for (int k = 0; k < picture.size(); ++k) {
        if (!BelvoShellTest::near(picture[k], expected, 1))
            return QStringLiteral("pixel %1: %2").arg(k).arg(BelvoShellTest::describe(picture[k], expected));
    }
    return {};
}

// A frame buffer built from the client settings at 0 x 0: one incomplete framebuffer without
// antialiasing, the resolve target and the multisampled one with it.
std::unique_ptr<E::DadodFrameBuffer> frameBufferFromOptions()
{
    const int lines = GetCoreOptions()->useAntialiasing() ? 2 : 1;
    for (int k = 0; k < lines; ++k)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(incompleteLine()));
    return std::make_unique<E::DadodFrameBuffer>();
}

} // namespace

class tst_RenderSnapshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(rootUI());
        setRecordingMakers(0, 70);
        m_records.enginery(int(kLight), "DimmingLight").enginery(int(kArea), "LightingArea");
        m_records.model(fixtureModel()).model(crowdedModel(m_records));
        m_records.build();
        m_models = m_records.sceneModels();
        QCOMPARE(int(m_models.size()), 2);

        m_surface.setFormat(QSurfaceFormat::defaultFormat());
        m_surface.create();
        m_context.setFormat(QSurfaceFormat::defaultFormat());
        QVERIFY(m_context.create());
        QVERIFY(m_context.makeCurrent(&m_surface));
        QVERIFY(E::useCurrentContextFunctions());
        m_maxSamples = integer(GL_MAX_SAMPLES);
        QVERIFY(m_maxSamples >= 1);
        qInfo("GL %s, GL_MAX_SAMPLES %d", reinterpret_cast<const char*>(es3->glGetString(GL_VERSION)), m_maxSamples);

        const auto* options = GetCoreOptions();
        m_useAntialiasing = options->useAntialiasing();
        m_samples = options->antialiasingSamples();
        m_sessionMax = GetSessionSettings()->antialiasingMaxSamples();
    }

    // The window's frames may have taken the current context.
    void init()
    {
        QVERIFY(m_context.makeCurrent(&m_surface));
        QVERIFY(E::useCurrentContextFunctions());
        clearGlErrors();
        GetCoreOptions()->setUseAntialiasing(false);
        GetSessionSettings()->setAntialiasingMaxSamples(m_maxSamples);
    }

    void cleanup()
    {
        GetCoreOptions()->setUseAntialiasing(m_useAntialiasing);
        GetCoreOptions()->setAntialiasingSamples(m_samples);
        GetSessionSettings()->setAntialiasingMaxSamples(m_sessionMax);
        rootUI()->setScale(1.0);
        for (E::DadodControl* c : fixture().controls()) {
            c->setGraph({});
            c->setBillBoardId(-1);
        }
    }

    void cleanupTestCase()
    {
        m_models.clear();
        clearMakers(0, 70);
        m_context.doneCurrent();
        es3 = nullptr;
    }

    // Every surface's commands and indices as read back from the model's buffers: constructions,
    // then the navigation surface, then the controls in draw order (the light before the area),
    // each control's surfaces one after the other.
    void modelBuffers()
    {
        const E::DadodModel& m = fixture();
        QCOMPARE(int(m.controls().size()), 2);
        E::DadodControl* light = m.control(kLight);
        E::DadodControl* area = m.control(kArea);
        QCOMPARE(m.controls()[0], light);
        QCOMPARE(m.controls()[1], area);
        // Whatever the controls hold, only the one with a label anchor keeps it.
        light->setBillBoardId(1);
        area->setBillBoardId(1);

        const E::SG::Model snapshot(m_models[0]);
        const std::vector<unsigned> indices = readBuffer<unsigned>(GL_ELEMENT_ARRAY_BUFFER, snapshot.array->indexBuffer());
        const std::vector<E::Vertex> vertices = readBuffer<E::Vertex>(GL_ARRAY_BUFFER, snapshot.array->vertexBuffer());
        // Quads: 4 vertices, 6 + 8 indices; boxes: 8 vertices, 36 + 24 indices.
        QCOMPARE(int(indices.size()), 4 * 14 + 2 * 60);
        QCOMPARE(int(vertices.size()), 4 * 4 + 2 * 8);

        QCOMPARE(int(snapshot.constructions.size()), 2);
        checkSurface("quad construction", snapshot.constructions[0], m.constructions()[0], 0, 0, indices, vertices);
        checkSurface("box construction", snapshot.constructions[1], m.constructions()[1], 14, 4, indices, vertices);
        QCOMPARE(int(snapshot.navigations.size()), 1);
        checkSurface("navigation", snapshot.navigations[0], m.navigations()[0], 74, 12, indices, vertices);
        QCOMPARE(int(snapshot.controls.size()), 2);
        const E::SG::Control& lightCopy = snapshot.controls[0];
        const E::SG::Control& areaCopy = snapshot.controls[1];
        QCOMPARE(int(lightCopy.surfaces.size()), 2);
        checkSurface("light's quad", lightCopy.surfaces[0], light->surfaces()[0], 88, 16, indices, vertices);
        checkSurface("light's box", lightCopy.surfaces[1], light->surfaces()[1], 102, 20, indices, vertices);
        QCOMPARE(int(areaCopy.surfaces.size()), 1);
        checkSurface("area's quad", areaCopy.surfaces[0], area->surfaces()[0], 162, 28, indices, vertices);
        if (QTest::currentTestFailed())
            return;
        // The first vertex of the navigation quad, by hand.
        QCOMPARE(vertices[12].position, QVector4D(0, 5, 0, 1));

        QCOMPARE(snapshot.constructions[0].fillColor, QColor(255, 0, 0, 255));
        QCOMPARE(snapshot.constructions[1].fillColor, QColor(0, 255, 0, 254));
        QCOMPARE(snapshot.opaque, std::vector<int>{0});
        QCOMPARE(snapshot.translucent, std::vector<int>{1});
        QVERIFY(snapshot.constructions[0].writeToDepth);
        QVERIFY(!lightCopy.surfaces[0].writeToDepth);

        QCOMPARE(lightCopy.billBoardId, -1);
        QVERIFY(!lightCopy.label.has_value());
        QCOMPARE(areaCopy.billBoardId, 1);
        QVERIFY(areaCopy.label.has_value());
        QCOMPARE(*areaCopy.label, QVector3D(1, 2, 3));
        // The recording control draws its 'S' surfaces.
        QCOMPARE(lightCopy.renderInds, std::vector<qint32>{0});
        QVERIFY(!lightCopy.toRender());
        QCOMPARE(es3->glGetError(), GLenum(GL_NO_ERROR));
    }

    // The outline graphs go into their own buffers in control order, each rebased on the graph
    // vertices written before it; a control without one has zero commands.
    void graphBuffers_data()
    {
        QTest::addColumn<bool>("lightGraph");
        QTest::addColumn<QVector<quint32>>("lightCmds");
        QTest::addColumn<QVector<quint32>>("areaCmds");
        QTest::addColumn<QVector<quint32>>("indices");
        // The light's graph: 2 vertices, the segment 0-1 and the point 1; the area's: 3 vertices,
        // segments 0-1 and 1-2, points 0 and 2. Commands as lines (mode, first, count), then points.
        QTest::newRow("area only") << false << QVector<quint32>{0, 0, 0, 0, 0, 0} << QVector<quint32>{1, 0, 4, 0, 4, 2}
                                   << QVector<quint32>{0, 1, 1, 2, 0, 2};
        QTest::newRow("light first") << true << QVector<quint32>{1, 0, 2, 0, 2, 1} << QVector<quint32>{1, 3, 4, 0, 7, 2}
                                     << QVector<quint32>{0, 1, 1, 2, 3, 3, 4, 2, 4};
    }

    void graphBuffers()
    {
        QFETCH(bool, lightGraph);
        QFETCH(QVector<quint32>, lightCmds);
        QFETCH(QVector<quint32>, areaCmds);
        QFETCH(QVector<quint32>, indices);
        const E::DadodModel& m = fixture();
        const auto lightShape = graphOf({{0, 0, 9}, {1, 0, 9}}, {0, 1}, {1});
        const auto areaShape = graphOf({{4, 4, 9}, {5, 4, 9}, {5, 5, 9}}, {0, 1, 1, 2}, {0, 2});
        if (lightGraph)
            m.control(kLight)->setGraph(lightShape);
        m.control(kArea)->setGraph(areaShape);

        const E::SG::Model snapshot(m_models[0]);
        const E::SG::Control& light = snapshot.controls[0];
        const E::SG::Control& area = snapshot.controls[1];
        QCOMPARE(command(light.graphLines) + command(light.graphPoints), lightCmds);
        QCOMPARE(command(area.graphLines) + command(area.graphPoints), areaCmds);
        const std::vector<unsigned> read = readBuffer<unsigned>(GL_ELEMENT_ARRAY_BUFFER, snapshot.graphArray->indexBuffer());
        QCOMPARE(QVector<quint32>(read.begin(), read.end()), indices);
        std::vector<E::Vertex> expected = lightGraph ? lightShape->vertices : std::vector<E::Vertex>{};
        expected.insert(expected.end(), areaShape->vertices.begin(), areaShape->vertices.end());
        QVERIFY(readBuffer<E::Vertex>(GL_ARRAY_BUFFER, snapshot.graphArray->vertexBuffer()) == expected);
        // The graphs stay out of the main buffers.
        QCOMPARE(int(readBuffer<E::Vertex>(GL_ARRAY_BUFFER, snapshot.array->vertexBuffer()).size()), 4 * 4 + 2 * 8);
        QCOMPARE(es3->glGetError(), GLenum(GL_NO_ERROR));
    }

    // A copy of a copy is a default record and a critical message; building snapshots of many
    // surfaces and controls never copies one.
    void surfaceCopies()
    {
        E::DadodSurface source;
        source.fillColor = QColor(10, 20, 30, 40);
        source.edgeColor = QColor(50, 60, 70, 80);
        source.writeToDepth = false;
        source.enabled = true;
        source.useLight = false;
        source.lineWidth = 7.0f;
        source.edgeThickness = 2.5f;
        E::SG::Surface first(source);
        QCOMPARE(first.fillColor, source.fillColor);
        QCOMPARE(first.edgeColor, source.edgeColor);
        QVERIFY(!first.writeToDepth);
        QVERIFY(first.enabled);
        QVERIFY(!first.useLight);
        QCOMPARE(first.lineWidth, 7.0f);
        QCOMPARE(first.edgeThickness, 2.5f);
        first.fillCmd.set(4, 10, 20);
        first.contourCmd.set(1, 30, 40);

        QTest::ignoreMessage(QtCriticalMsg, "SG::Surface copy constructor");
        const E::SG::Surface copy(first);
        QCOMPARE(copy.fillColor, QColor());
        QCOMPARE(copy.edgeColor, QColor());
        QVERIFY(copy.writeToDepth);
        QVERIFY(!copy.enabled);
        QVERIFY(copy.useLight);
        QCOMPARE(copy.lineWidth, 3.0f);
        QCOMPARE(copy.edgeThickness, 1.0f);
        QCOMPARE(command(copy.fillCmd), (QVector<quint32>{0, 0, 0}));
        QCOMPARE(command(copy.contourCmd), (QVector<quint32>{0, 0, 0}));

        const E::DadodModel& crowded = *m_models[1];
        QCOMPARE(crowded.id(), kCrowded);
        QCOMPARE(int(crowded.controls().size()), 24);
        BelvoTest::MessageCapture capture;
        {
            const E::SG::Model snapshot(m_models[1]);
            QCOMPARE(int(snapshot.constructions.size()), 40);
            QCOMPARE(int(snapshot.navigations.size()), 12);
            QCOMPARE(int(snapshot.controls.size()), 24);
            QCOMPARE(int(snapshot.controls.back().surfaces.size()), 3);
            QCOMPARE(int(snapshot.opaque.size()), 20);
        }
        QCOMPARE(capture.count(QtCriticalMsg, QStringLiteral("SG::Surface copy constructor")), 0);
    }

    // After a copy's first refresh, a model's refresh visits only the controls that changed or
    // repainted since: a colour written behind a control's back waits for either; a copy built
    // anew takes every control once.
    void refreshOnlyLagging()
    {
        E::DadodModel& m = *m_models[0];
        const float opacity = m.opacity();
        m.setOpacity(1.0f);
        E::DadodControl* light = m.control(kLight);
        E::DadodControl* area = m.control(kArea);
        QVERIFY(light && area && !light->renderSurfaceInds().empty() && !area->renderSurfaceInds().empty());
        const auto paint = [](E::DadodControl* c, const QColor& colour) {
            for (int n : c->renderSurfaceInds())
                c->surfaces()[size_t(n)].fillColor = colour;
        };
        const auto shown = [](const E::SG::Model& snapshot, int k, E::DadodControl* c) {
            return snapshot.controls[size_t(k)].surfaces[size_t(c->renderSurfaceInds().front())].fillColor;
        };
        const QColor first(10, 20, 30), second(40, 50, 60);
        paint(light, first);
        paint(area, first);
        E::SG::Model snapshot(m_models[0]);
        m.sync(snapshot);
        QCOMPARE(shown(snapshot, 0, light).rgb(), first.rgb());
        QCOMPARE(shown(snapshot, 1, area).rgb(), first.rgb());

        paint(light, second);
        paint(area, second);
        light->setChanged();
        m.sync(snapshot);
        QCOMPARE(shown(snapshot, 0, light).rgb(), second.rgb());
        QCOMPARE(shown(snapshot, 1, area).rgb(), first.rgb());
        area->clearChanged();
        m.sync(snapshot);
        QCOMPARE(shown(snapshot, 1, area).rgb(), second.rgb());

        paint(area, first);
        E::SG::Model rebuilt(m_models[0]);
        m.sync(rebuilt);
        QCOMPARE(shown(rebuilt, 0, light).rgb(), second.rgb());
        QCOMPARE(shown(rebuilt, 1, area).rgb(), first.rgb());
        m.setOpacity(opacity);
    }

    // Instances overwrite the stored entries in place, so the lists keep their storage from
    // frame to frame however many instances follow, up to the most there were.
    void billboardStorage_data()
    {
        QTest::addColumn<int>("again");
        QTest::newRow("fewer") << 2;
        QTest::newRow("as many") << 3;
    }

    void billboardStorage()
    {
        QFETCH(int, again);
        const float corners[] = {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1};
        const unsigned short triangle[] = {0, 1, 2};
        const E::DadodSurface mesh(corners, triangle, 18, 3);
        E::SG::BillBoard3D board(mesh);
        QCOMPARE(command(board.fillCmd()), (QVector<quint32>{4, 0, 3}));
        QCOMPARE(board.count(), 0u);

        const auto matrixAt = [](int k) {
            QMatrix4x4 matrix;
            matrix.translate(float(k), 2.0f * float(k), 0);
            return matrix;
        };
        for (int k = 0; k < 3; ++k)
            board.addInstanceData(matrixAt(k), QColor(255, 128, 0, 64 * k));
        board.save();
        QCOMPARE(board.count(), 3u);
        QCOMPARE(board.colours()[1], QVector4D(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
        const QMatrix4x4* matrices = board.matrices().data();
        const QVector4D* colours = board.colours().data();
        const size_t matrixRoom = board.matrices().capacity();
        const size_t colourRoom = board.colours().capacity();

        board.reset();
        QCOMPARE(board.count(), 0u);
        QCOMPARE(int(board.matrices().size()), 3);
        for (int k = 0; k < again; ++k)
            board.addInstanceData(matrixAt(10 + k), QColor(0, 0, 255));
        board.save();
        QCOMPARE(board.count(), quint32(again));
        QCOMPARE(board.matrices().data(), matrices);
        QCOMPARE(board.colours().data(), colours);
        QCOMPARE(board.matrices().capacity(), matrixRoom);
        QCOMPARE(board.colours().capacity(), colourRoom);
        QCOMPARE(int(board.matrices().size()), 3);
        QCOMPARE(board.matrices()[size_t(again - 1)], matrixAt(10 + again - 1));
        QCOMPARE(board.colours()[0], QVector4D(0, 0, 1, 1));
        QCOMPARE(es3->glGetError(), GLenum(GL_NO_ERROR));
    }

    // updateStates builds anew only when the flag, the sample count or the size at the root
    // UI's scale changed; 151.5 rounds up.
    void frameBufferStates_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QVector<int>>("first");
        QTest::addColumn<QVector<int>>("second");
        QTest::addColumn<bool>("rebuilt");
        QTest::addColumn<QSize>("size");
        // (antialiasing, samples, width, height)
        QTest::newRow("same state") << 1.0 << QVector<int>{0, 1, 64, 48} << QVector<int>{0, 1, 64, 48} << false << QSize(64, 48);
        QTest::newRow("samples alone") << 1.0 << QVector<int>{0, 1, 64, 48} << QVector<int>{0, 2, 64, 48} << true << QSize(64, 48);
        QTest::newRow("flag alone") << 1.0 << QVector<int>{0, 1, 64, 48} << QVector<int>{1, 1, 64, 48} << true << QSize(64, 48);
        QTest::newRow("width alone") << 1.0 << QVector<int>{0, 1, 64, 48} << QVector<int>{0, 1, 65, 48} << true << QSize(65, 48);
        QTest::newRow("scale 1.5, same") << 1.5 << QVector<int>{0, 1, 101, 100} << QVector<int>{0, 1, 101, 100} << false
                                         << QSize(152, 150);
    }

    void frameBufferStates()
    {
        QFETCH(double, scale);
        QFETCH(QVector<int>, first);
        QFETCH(QVector<int>, second);
        QFETCH(bool, rebuilt);
        QFETCH(QSize, size);
        const auto fb = frameBufferFromOptions();
        QCOMPARE(fb->builds(), 1);
        rootUI()->setScale(scale);
        fb->updateStates(first[0], unsigned(first[1]), unsigned(first[2]), unsigned(first[3]));
        QCOMPARE(fb->builds(), 2);
        fb->updateStates(second[0], unsigned(second[1]), unsigned(second[2]), unsigned(second[3]));
        rootUI()->setScale(1.0);
        QCOMPARE(fb->builds(), rebuilt ? 3 : 2);
        QCOMPARE(QSize(int(fb->width()), int(fb->height())), size);
        QCOMPARE(fb->samples(), second[1]);
        QCOMPARE(fb->multisampled(), bool(second[0]));
        GLint w = 0, h = 0;
        es3->glBindTexture(GL_TEXTURE_2D, fb->texture());
        es3->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        es3->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        es3->glBindTexture(GL_TEXTURE_2D, 0);
        QCOMPARE(QSize(w, h), size);
        QCOMPARE(statusOf(fb->fbo()), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }

    // Without multisampling release() copies nothing: it binds the default framebuffer for
    // reading and drawing, and what was drawn stays in the texture.
    void releaseWithoutMultisampling()
    {
        const auto fb = frameBufferFromOptions();
        fb->updateStates(false, 1, 16, 16);
        QVERIFY(!fb->multisampled());
        QCOMPARE(fb->msaaFbo(), 0u);
        const GLint screen = GLint(m_context.defaultFramebufferObject());
        // What a stray blit from the default framebuffer would bring along.
        es3->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
        es3->glClearColor(0, 1, 0, 1);
        es3->glClear(GL_COLOR_BUFFER_BIT);

        fb->bind();
        QCOMPARE(integer(GL_DRAW_FRAMEBUFFER_BINDING), GLint(fb->fbo()));
        es3->glViewport(0, 0, 16, 16);
        es3->glClearColor(1, 0, 0, 1);
        es3->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        fb->release();
        QCOMPARE(integer(GL_DRAW_FRAMEBUFFER_BINDING), screen);
        QCOMPARE(integer(GL_READ_FRAMEBUFFER_BINDING), screen);
        const QString stray = notNear(pixels(*fb), QColor(255, 0, 0));
        QVERIFY2(stray.isEmpty(), qPrintable(stray));
        QCOMPARE(es3->glGetError(), GLenum(GL_NO_ERROR));
    }

    // The constructor's 0 x 0 build is reported once per incomplete framebuffer, and gives no
    // single-sampled fallback; the first size makes them complete.
    void incompleteBuildReported_data()
    {
        QTest::addColumn<bool>("antialiasing");
        QTest::newRow("single-sampled") << false;
        QTest::newRow("multisampled") << true;
    }

    void incompleteBuildReported()
    {
        QFETCH(bool, antialiasing);
        GetCoreOptions()->setUseAntialiasing(antialiasing);
        GetCoreOptions()->setAntialiasingSamples(unsigned(m_maxSamples));
        BelvoTest::MessageCapture capture;
        const auto fb = frameBufferFromOptions();
        QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral("Fbo_MSAA")).size(), antialiasing ? 2 : 1);
        QCOMPARE(fb->multisampled(), antialiasing);
        QCOMPARE(fb->width(), 0u);
        QVERIFY(statusOf(fb->fbo()) != GL_FRAMEBUFFER_COMPLETE);

        fb->updateStates(antialiasing, unsigned(m_maxSamples), 8, 8);
        QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral("Fbo_MSAA")).size(), antialiasing ? 2 : 1);
        QCOMPARE(statusOf(fb->fbo()), GLenum(GL_FRAMEBUFFER_COMPLETE));
        if (antialiasing)
            QCOMPARE(statusOf(fb->msaaFbo()), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }

    // The paint node starts at 100 x 100 with the picture turned upright, shows its renderer's
    // frame buffer and owns it; it leaves its slot empty when it goes.
    void paintNode()
    {
        auto slot = std::make_shared<E::SGDadodNode*>(nullptr);
        QTest::ignoreMessage(QtDebugMsg, qPrintable(incompleteLine()));
        auto* node = new E::SGDadodNode(slot);
        QCOMPARE(*slot, node);
        QCOMPARE(node->rect(), QRectF(0, 0, 100, 100));
        QCOMPARE(node->textureCoordinatesTransform(), QSGSimpleTextureNode::MirrorVertically);
        QVERIFY(node->frame());
        QCOMPARE(node->texture(), static_cast<QSGTexture*>(node->frame()));
        QVERIFY(node->ownsTexture());
        const E::DadodFrameBuffer& fb = node->frame()->frameBuffer;
        QCOMPARE(QSize(int(fb.width()), int(fb.height())), QSize(100, 100));
        QCOMPARE(node->frame()->textureId(), int(fb.texture()));
        delete node;
        QVERIFY(!*slot);
    }

    // A sample count above the driver's maximum is cut to the maximum the scene stored, so the
    // multisampled pair is complete, raises no GL error and resolves into the texture.
    void samplesBeyondTheGpu_data()
    {
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("plus");
        QTest::newRow("at the maximum") << 1 << 0;
        QTest::newRow("one above") << 1 << 1;
        QTest::newRow("four times") << 4 << 0;
    }

    void samplesBeyondTheGpu()
    {
        QFETCH(int, times);
        QFETCH(int, plus);
        GetCoreOptions()->setUseAntialiasing(true);
        GetCoreOptions()->setAntialiasingSamples(unsigned(m_maxSamples * times + plus));
        for (int k = 0; k < 2; ++k)
            QTest::ignoreMessage(QtDebugMsg, qPrintable(incompleteLine()));
        // Through the paint node, which sizes its frame buffer with the client settings.
        const std::unique_ptr<E::SGDadodNode> node(new E::SGDadodNode);
        const E::DadodFrameBuffer& fb = node->frame()->frameBuffer;
        QCOMPARE(es3->glGetError(), GLenum(GL_NO_ERROR));
        QCOMPARE(fb.samples(), m_maxSamples * times + plus);
        QVERIFY(fb.multisampled());
        QCOMPARE(fb.builtSamples(), m_maxSamples);
        QCOMPARE(statusOf(fb.fbo()), GLenum(GL_FRAMEBUFFER_COMPLETE));
        QCOMPARE(statusOf(fb.msaaFbo()), GLenum(GL_FRAMEBUFFER_COMPLETE));

        E::DadodFrameBuffer& target = node->frame()->frameBuffer;
        target.bind();
        QCOMPARE(integer(GL_DRAW_FRAMEBUFFER_BINDING), GLint(fb.msaaFbo()));
        es3->glViewport(0, 0, GLsizei(fb.width()), GLsizei(fb.height()));
        const QColor colour(51, 153, 102);
        es3->glClearColor(float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1);
        es3->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        target.release();
        QCOMPARE(integer(GL_DRAW_FRAMEBUFFER_BINDING), GLint(m_context.defaultFramebufferObject()));
        const QString wrong = notNear(pixels(fb), colour);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(es3->glGetError(), GLenum(GL_NO_ERROR));
    }

private:
    const E::DadodModel& fixture() const { return *m_models[0]; }

    SceneProject m_records;
    E::DadodModels m_models;
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    int m_maxSamples = 0;
    bool m_useAntialiasing = false;
    unsigned m_samples = 0;
    int m_sessionMax = 0;
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_RenderSnapshots>(); });
}

#include "tst_rendersnapshots.moc"
