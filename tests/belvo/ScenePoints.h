#pragma once

#include <QColor>
#include <QPoint>
#include <QVector3D>

class QImage;
class QQuickItem;

namespace Vesk::Orvel::Engine {
class Dadod;
class DadodModel;
class DadodSurface;
class NavigationSurface;
} // namespace Vesk::Orvel::Engine

namespace BelvoTest {

// The scene item among the item's descendants; null when there is none.
Vesk::Orvel::Engine::Dadod* findScene(QQuickItem* item);

// A colour as the scene's light shows a face of that normal: both sides lit, never below a fifth.
QColor lit(const QColor& colour, const QVector3D& normal);

// Where a point of a model lands in the window, through the scene's camera.
QPoint toWindow(const Vesk::Orvel::Engine::Dadod& scene, const Vesk::Orvel::Engine::DadodModel& model,
                const QVector3D& point);

// The centre of a triangle of the surface, which lies on the surface whatever its outline.
QVector3D onSurface(const Vesk::Orvel::Engine::DadodSurface& surface, int triangle = 0);

// The model's navigation surface towards that location; null when it has none.
const Vesk::Orvel::Engine::NavigationSurface* navigationTo(const Vesk::Orvel::Engine::DadodModel& model, int locId);

// Whether the scene comes to rest at that location, its controls fully shown, within the time.
bool settledAt(const Vesk::Orvel::Engine::Dadod& scene, int locId, int timeoutMs);

// The model's lowest construction, its floor; null when it has none.
const Vesk::Orvel::Engine::DadodSurface* lowestConstruction(const Vesk::Orvel::Engine::DadodModel& model);

// Whether the picture shows the model's floor, the top faces of its lowest construction in its
// record's colour lit from above, at one of the points spread over those faces: devices, a
// translucent front or a bar may cover parts of it, and whatever stands between the camera and the
// floor covers all of it.
bool floorShown(const QImage& shot, const Vesk::Orvel::Engine::Dadod& scene, const Vesk::Orvel::Engine::DadodModel& model);

} // namespace BelvoTest
