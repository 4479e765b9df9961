/*
 * Connects the 3D scene to window pixels, so that tests can press a model's surface or recognise
 * its colour in a screenshot. findScene supplies the scene, and onSurface picks a point in model
 * coordinates that toWindow projects. floorShown combines lowestConstruction, lit and toWindow to
 * compare expected colours with the picture.
 */
#include "ScenePoints.h"

#include <QImage>
#include <QMatrix4x4>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/support/Pixels.h"

namespace BelvoTest {

namespace E = Vesk::Orvel::Engine;

// Items a loader made have the loader's item as parent, not as QObject parent: the search
// follows the item tree.
E::Dadod* findScene(QQuickItem* item)
{
    if (auto* scene = qobject_cast<E::Dadod*>(item))
        return scene;
    for (QQuickItem* child : item->childItems()) {
        if (E::Dadod* scene = findScene(child))
            return scene;
    }
    return nullptr;
}

QColor lit(const QColor& colour, const QVector3D& normal)
{
    const QVector3D light = QVector3D(-0.5f, -0.7f, 1.0f).normalized();
    // The absolute value lights both sides alike. For a face pointing straight up, the factor is 1
    // / sqrt(1.74), about 0.76; a face edge-on to the light gets 0.2 instead of black.
    const float k = std::max(std::abs(QVector3D::dotProduct(normal.normalized(), light)), 0.2f);
    return QColor::fromRgbF(qreal(k) * colour.redF(), qreal(k) * colour.greenF(), qreal(k) * colour.blueF());
}

QPoint toWindow(const E::Dadod& scene, const E::DadodModel& model, const QVector3D& point)
{
    QMatrix4x4 place;
    place.translate(model.position());
    const QVector4D clip = scene.projMatrix() * scene.viewMatrix() * place * QVector4D(point, 1.0f);
    const QPointF ndc(double(clip.x() / clip.w()), double(clip.y() / clip.w()));
    // Clip coordinates run from -1 to 1 with y upwards, while item coordinates start at the top
    // left, hence the flipped y. In a scene 1280 wide, x = 0.5 lands at 960.
    const QPointF local(scene.width() * (ndc.x() + 1) / 2, scene.height() * (1 - ndc.y()) / 2);
    return scene.mapToScene(local).toPoint();
}

QVector3D onSurface(const E::DadodSurface& surface, int triangle)
{
    QVector3D sum;
    for (int k = 0; k < 3; ++k)
        sum += surface.vertices.at(int(surface.triangles.at(3 * triangle + k))).position.toVector3D();
    return sum / 3.0f;
}

const E::NavigationSurface* navigationTo(const E::DadodModel& model, int locId)
{
    for (const E::NavigationSurface& surface : model.navigations()) {
        if (surface.locId() == locId)
            return &surface;
    }
    return nullptr;
}

const E::DadodSurface* lowestConstruction(const E::DadodModel& model)
{
    const E::DadodSurface* floor = nullptr;
    for (const E::DadodSurface& surface : model.constructions()) {
        // Constructions without triangles are skipped, as they have nothing to draw. On equal
        // heights the first one stays.
        if (!surface.triangles.isEmpty() && (!floor || surface.calcCenter().z() < floor->calcCenter().z()))
            floor = &surface;
    }
    return floor;
}

bool floorShown(const QImage& shot, const E::Dadod& scene, const E::DadodModel& model)
{
    const E::DadodSurface* floor = lowestConstruction(model);
    if (!floor)
        return false;
    const QColor colour = lit(floor->fillColor, QVector3D(0, 0, 1));
    for (int t = 0; t < floor->triangles.size() / 3; ++t) {
        const auto corner = [&](int k) {
            return floor->vertices.at(int(floor->triangles.at(3 * t + k))).position.toVector3D();
        };
        // Only upward faces count, judged by the first corner's normal, because the expected
        // colour was computed for that direction.
        if (floor->vertices.at(int(floor->triangles.at(3 * t))).normal.z() < 0.99f)
            continue;
        // Steps of an eighth with i + j below 8 give 21 points strictly inside the triangle, away
        // from its edges.
        for (int i = 1; i < 8; ++i) {
            for (int j = 1; i + j < 8; ++j) {
                const QVector3D at = corner(0) + (corner(1) - corner(0)) * (float(i) / 8) + (corner(2) - corner(0)) * (float(j) / 8);
                const QPoint px = toWindow(scene, model, at);
                if (shot.rect().contains(px) && BelvoShellTest::near(shot.pixelColor(px), colour, 3))
                    return true;
            }
        }
    }
    return false;
}

bool settledAt(const Vesk::Orvel::Engine::Dadod& scene, int locId, int timeoutMs)
{
    // All three conditions must hold in the same poll.
    return QTest::qWaitFor(
        [&] { return scene.curLocId() == locId && !scene.animated() && scene.ctrlsOpacity() == 1.0f; }, timeoutMs);
}

} // namespace BelvoTest
