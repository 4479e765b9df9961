/*
 * Checks that the geometry stored in the six built-in demo archives is fit for drawing, picking
 * and moving between locations. Each test loads its own archive through readDemo and keeps the
 * returned root for the whole test, since the model and location pointers taken from it point into
 * that root. Records are decoded by wrapping them in DadodSurface or NavigationSurface, and the
 * checks read the decoded vertices and indices. Where a view or a click must be free or blocked, a
 * BVH built from the model's constructions is asked whether a ray hits them. The data functions
 * supply the archive paths, which are resource paths, so initTestCase has to run first.
 */
#include <QFile>
#include <QMap>
#include <QRectF>
#include <QSet>

#include <algorithm>

#include "model/Enginery.h"
#include "model/Location.h"
#include "model/Model.h"
#include "model/Root.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/DemoResources.h"
#include "ui/scene/picking/BVH.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/scene/surfaces/NavigationSurface.h"
#include "ui/shell/grid/EngineGeometry.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Engine;
using namespace Vesk::Orvel::Synchronizer;

namespace {

// Gives a null pointer both when the path can't be opened and when the archive fails to load, so
// callers test the result with QVERIFY before using it.
QSharedDataPointer<Zir::Root> readDemo(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The loader keeps a reference to the archive's bytes.
    const QByteArray archive = file.readAll();
    // Declared after the archive bytes and therefore destroyed before them, which keeps the
    // loader's reference valid for its whole life.
    CvpDataLoader loader(nullptr, archive, FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other,
                         false);
    // The root is taken only after a successful load. It is returned by shared pointer and so
    // outlives the loader, which ends with this function.
    return loader.loadCvp() ? loader.takeRoot() : QSharedDataPointer<Zir::Root>();
}

// Returns a pointer into the given root, not a copy: it must not be used after the caller lets
// that root go. The first model with the id wins, and an unknown id gives null.
const Zir::Model* modelById(const Zir::Root& root, int id)
{
    for (const auto& model : root.models())
        if (model->get_id() == id)
            return model.constData();
    return nullptr;
}

// Every index of a surface names one of its vertices.
bool indicesInRange(const DadodSurface& surface)
{
    // Both lists point into the same vertex array, so with no vertices a single index in either is
    // already out of range.
    for (const QVector<quint32>* list : {&surface.triangles, &surface.contour})
        for (quint32 index : *list)
            if (index >= quint32(surface.vertices.size()))
                return false;
    // Triangles take three indices each and contour entries come in pairs: 7 triangle indices
    // fail, as 7 % 3 is 1. Two empty lists pass, so tests that need triangles ask for them
    // separately.
    return surface.triangles.size() % 3 == 0 && surface.contour.size() % 2 == 0;
}

// Decodes the construction records anew at each call and returns the surfaces in record order.
QVector<DadodSurface> constructionsOf(const Zir::Model& model)
{
    QVector<DadodSurface> surfaces;
    for (const auto& record : model.get_constructions())
        surfaces << DadodSurface(record.constData());
    return surfaces;
}

} // namespace

// The geometry of the built-in demo projects as the packed archives hold it.
class tst_DemoGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the resources are set up before
    // readDemo opens a path.
    void initTestCase() { initDemoResources(); }

    void surfaces_data()
    {
        // The column name has to match the variable name in QFETCH, here and in each test that
        // reuses these rows.
        QTest::addColumn<QString>("path");
        for (int k = 1; k <= 6; ++k)
            QTest::newRow(qPrintable(QStringLiteral("Project%1").arg(k))) << QStringLiteral(":/Project%1").arg(k);
    }

    // Every surface decodes cleanly, every navigation surface can be shown and every eye keeps
    // the camera's near and far planes from its centre.
    void surfaces()
    {
        QFETCH(QString, path);
        const auto root = readDemo(path);
        QVERIFY(root);
        QVERIFY(!root->models().isEmpty());
        // Created after the archive is loaded, so it covers the decoding below but not messages
        // logged during loading.
        BelvoTest::MessageCapture cap;
        int constructions = 0;
        for (const auto& model : root->models()) {
            for (const DadodSurface& surface : constructionsOf(*model)) {
                QVERIFY(indicesInRange(surface));
                // Counts only constructions with triangles. One without them is accepted here, as
                // long as the project has at least one that can be filled.
                constructions += surface.triangles.isEmpty() ? 0 : 1;
            }
            for (const auto& record : model->get_engineries())
                QVERIFY(indicesInRange(DadodSurface(record.constData())));
            for (const auto& record : model->get_navigations()) {
                const NavigationSurface surface(record);
                QVERIFY(indicesInRange(surface));
                QVERIFY2(surface.flat(), qPrintable(QStringLiteral("model %1 to %2").arg(model->get_id()).arg(surface.locId())));
            }
        }
        // Comparing the joined texts with an empty list makes a failure show a message instead of
        // a bare count.
        QCOMPARE(cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg), QStringList());
        QVERIFY(constructions > 0);
        for (const auto& location : root->locations())
            for (const auto& arrangement : location->get_arrangements()) {
                // Both limits are exclusive, so an eye exactly 10 from its centre fails, as does
                // one that coincides with it at distance 0.
                const float distance = arrangement->get_position().distanceToPoint(arrangement->get_center());
                QVERIFY2(distance > 10 && distance < 90000,
                         qPrintable(location->get_name() + QStringLiteral(": ") + arrangement->get_title()));
            }
    }

    void models_data() { surfaces_data(); }

    // Every model a location shows leads where that location's transitions lead, each by a
    // surface lying over the model it enters (a neighbour's: within its own model) with nothing
    // of its model above it, so the roof of each building and each floor's rooms can be taken;
    // each device the location places has an 'S' box with its label anchor over it.
    void models()
    {
        QFETCH(QString, path);
        const auto root = readDemo(path);
        QVERIFY(root);
        QMap<int, const Zir::Location*> locations;
        for (const auto& location : root->locations())
            locations.insert(location->get_id(), location.constData());

        // The plan of what a location's first view shows, where a surface leading there lies.
        const auto planOf = [&](const QVector<int>& models) {
            // The limits start inverted so that the first vertex replaces all four: for x = 2,
            // min(1e9, 2) and max(-1e9, 2) both give 2.
            double left = 1e9, right = -1e9, front = 1e9, back = -1e9;
            for (int id : models)
                if (const Zir::Model* model = modelById(*root, id))
                    for (const DadodSurface& surface : constructionsOf(*model))
                        for (const auto& vertex : surface.vertices) {
                            left = std::min(left, double(vertex.position.x()));
                            right = std::max(right, double(vertex.position.x()));
                            front = std::min(front, double(vertex.position.y()));
                            back = std::max(back, double(vertex.position.y()));
                        }
            // Half a unit of margin on each side lets surfaces on or just past the edge count as
            // inside: a model spanning 0 to 20 accepts -0.5 to 20.5.
            return QRectF(QPointF(left, front), QPointF(right, back)).adjusted(-0.5, -0.5, 0.5, 0.5);
        };
        const auto viewModels = [](const Zir::Location& location) {
            QVector<int> ids;
            // first() may not be called on an empty list, hence the check.
            if (!location.get_arrangements().isEmpty())
                for (const auto& placement : location.get_arrangements().first()->get_models())
                    ids << placement->get_id();
            return ids;
        };

        // Counted over all locations and tested at the end, so that the test can't pass by having
        // nothing to visit.
        int placements = 0, devices = 0;
        for (const auto& location : root->locations())
            for (const auto& placement : location->get_models()) {
                const QString where = location->get_name();
                const Zir::Model* model = modelById(*root, placement->get_id());
                QVERIFY2(model, qPrintable(where));
                const QVector<DadodSurface> constructions = constructionsOf(*model);
                QVERIFY2(!constructions.isEmpty(), qPrintable(where));
                for (const auto& surface : constructions)
                    QVERIFY2(!surface.triangles.isEmpty(), qPrintable(where));
                BVH bvh;
                // Only constructions go in, so device boxes and other navigation surfaces can't
                // block the rays cast below.
                bvh.build(constructions);
                ++placements;

                QMap<int, bool> transitions;
                // Maps each target location to its sameLevel flag. A second transition to the same
                // location would replace the flag of the first.
                for (const auto& transition : placement->get_transitions()) {
                    QVERIFY2(locations.contains(transition->get_locationID()), qPrintable(where));
                    transitions.insert(transition->get_locationID(), transition->get_sameLevel());
                }
                // A set, because several surfaces may lead to the same location.
                QSet<int> leads;
                for (const auto& record : model->get_navigations()) {
                    const NavigationSurface surface(record);
                    const QString to = where + QStringLiteral(" to %1").arg(surface.locId());
                    QVERIFY2(!surface.triangles.isEmpty(), qPrintable(to));
                    QVERIFY2(transitions.contains(surface.locId()), qPrintable(to));
                    leads.insert(surface.locId());
                    // A same-level surface is measured against this model's own plan, others
                    // against what the target's first view shows. The dereference relies on two
                    // checks above: the surface's location is among the transitions, and each
                    // transition's location is in the map.
                    const QRectF over = transitions.value(surface.locId())
                        ? planOf({model->get_id()})
                        : planOf(viewModels(*locations.value(surface.locId())));
                    // Stepping by three needs an index count divisible by three, which surfaces()
                    // checks for these same records.
                    for (int k = 0; k < surface.triangles.size(); k += 3) {
                        QVector3D centre;
                        for (int corner = 0; corner < 3; ++corner) {
                            const int index = int(surface.triangles.at(k + corner));
                            const QVector3D p = surface.vertices.at(index).position.toVector3D();
                            // A rectangle is convex, so three corners inside it put the whole
                            // triangle inside.
                            QVERIFY2(over.contains(QPointF(double(p.x()), double(p.y()))), qPrintable(to));
                            centre += p / 3;
                        }
                        // The ray comes straight down and ends 0.5 above the triangle's centre:
                        // for a centre at z = 3 it runs from 100003.5 to 3.5. Stopping short keeps
                        // the construction that the surface lies on from counting as something
                        // above it.
                        const QVector3D above = centre + QVector3D(0, 0, 0.5f);
                        QVERIFY2(!bvh.intersect(SelectionRay(above + QVector3D(0, 0, 100000), above)), qPrintable(to));
                    }
                }
                // The loop has shown that each surface has a transition; this equality adds the
                // reverse, that no transition is left without a surface to click.
                QCOMPARE(leads, QSet<int>(transitions.keyBegin(), transitions.keyEnd()));

                QMap<int, QVector3D> anchors;
                for (const auto& label : model->get_labels())
                    anchors.insert(label->get_DeviceId(),
                                   QVector3D(float(label->get_x()), float(label->get_y()), float(label->get_z())));
                QMap<int, QVector<QVector3D>> boxes;
                for (const auto& record : model->get_engineries()) {
                    const DadodSurface surface(record.constData());
                    QVERIFY2(!surface.triangles.isEmpty(), qPrintable(where));
                    // Vertices of all 'S' surfaces of a device are pooled, so its limits span them
                    // together. The entry is created with the first vertex, so a device found in
                    // the map has at least one.
                    if (surface.signature == 'S')
                        for (const auto& vertex : surface.vertices)
                            boxes[record->get_DeviceId()] << vertex.position.toVector3D();
                }
                // The placement's controls decide what is checked; boxes and labels of devices it
                // doesn't list are ignored.
                for (const auto& control : placement->get_controls()) {
                    const int device = control->get_engineryID();
                    const QString what = where + QStringLiteral(": device %1").arg(device);
                    QVERIFY2(boxes.contains(device), qPrintable(what));
                    QVERIFY2(anchors.contains(device), qPrintable(what));
                    const QVector3D anchor = anchors.value(device);
                    float left = 1e9f, right = -1e9f, front = 1e9f, back = -1e9f, top = -1e9f;
                    for (const QVector3D& p : boxes.value(device)) {
                        left = std::min(left, p.x());
                        right = std::max(right, p.x());
                        front = std::min(front, p.y());
                        back = std::max(back, p.y());
                        top = std::max(top, p.z());
                    }
                    // The comparisons are strict. With a box from 2 to 4 in x, 1 to 3 in y and a
                    // top at 2, an anchor at (3, 2, 2.5) passes, while x = 4 or z = 2 fails.
                    QVERIFY2(anchor.x() > left && anchor.x() < right && anchor.y() > front && anchor.y() < back
                                 && anchor.z() > top,
                             qPrintable(what));
                    ++devices;
                }
            }
        // The first location is the building seen from outside, which leads further in.
        const Zir::Location* building = root->locations().first().constData();
        // Depends on the order of the locations in the archive: the outside view has to come
        // first.
        QVERIFY(!building->get_models().isEmpty() && !building->get_models().first()->get_transitions().isEmpty());
        QVERIFY(placements >= 4);
        QVERIFY(devices > 0);
    }

    // The office's surfaces use each kind the scene draws: glass, outlines, several parts and a
    // click-only device surface.
    void officeSurfaceKinds()
    {
        const auto root = readDemo(QStringLiteral(":/Project1"));
        QVERIFY(root);
        // Totals over all models of the project; no single model has to show every kind.
        int translucent = 0, contours = 0, multipart = 0, clickOnly = 0;
        for (const auto& model : root->models()) {
            for (const auto& record : model->get_constructions()) {
                const DadodSurface surface(record.constData());
                translucent += surface.fillColor.alpha() < 255 ? 1 : 0;
                contours += surface.hasContour() ? 1 : 0;
                // Read from the record, where the parts are still listed separately.
                multipart += record->get_subsurfaces().size() > 1 ? 1 : 0;
            }
            for (const auto& record : model->get_engineries())
                clickOnly += DadodSurface(record.constData()).signature == 'C' ? 1 : 0;
        }
        // An exact count, so adding or removing a translucent construction in this project means
        // changing the number here.
        QCOMPARE(translucent, 2);
        QVERIFY(contours > 0);
        QVERIFY(multipart > 0);
        QVERIFY(clickOnly > 0);
    }

    void labelsSeenFromTheRoomViews_data()
    {
        QTest::addColumn<QString>("path");
        // This is the id that get_id() returns, not a position in the list of locations. The row
        // names are labels for the test output and are not compared with the archive.
        QTest::addColumn<int>("location");
        QTest::newRow("Office 101") << QStringLiteral(":/Project1") << 3;
        QTest::newRow("Office 102") << QStringLiteral(":/Project1") << 4;
        QTest::newRow("Classroom 1") << QStringLiteral(":/Project2") << 4;
        QTest::newRow("Classroom 2") << QStringLiteral(":/Project2") << 5;
        QTest::newRow("Corridor") << QStringLiteral(":/Project2") << 6;
        QTest::newRow("Library") << QStringLiteral(":/Project2") << 7;
        QTest::newRow("Assembly hall") << QStringLiteral(":/Project3") << 3;
        QTest::newRow("Quality lab") << QStringLiteral(":/Project3") << 4;
        QTest::newRow("Loading bay") << QStringLiteral(":/Project3") << 5;
        QTest::newRow("Storage aisles") << QStringLiteral(":/Project4") << 3;
        QTest::newRow("Cold store") << QStringLiteral(":/Project4") << 4;
        QTest::newRow("Dispatch office") << QStringLiteral(":/Project4") << 5;
        // The park's path and playground are open to the sky, their lamps on posts above the
        // hedges: only the fountain's basin hides its lights.
        QTest::newRow("Fountain") << QStringLiteral(":/Project5") << 4;
        QTest::newRow("Facade") << QStringLiteral(":/Project6") << 4;
        QTest::newRow("Crown") << QStringLiteral(":/Project6") << 5;
        QTest::newRow("Entrance hall") << QStringLiteral(":/Project6") << 6;
    }

    // From each room's first view every label anchor is in sight over the walls, while the same
    // anchor seen level from beyond the back wall is hidden by it.
    void labelsSeenFromTheRoomViews()
    {
        QFETCH(QString, path);
        QFETCH(int, location);
        const auto root = readDemo(path);
        QVERIFY(root);
        QSet<int> devices;
        for (const auto& enginery : root->engineries())
            devices.insert(enginery->get_id());

        const Zir::Location* room = nullptr;
        for (const auto& candidate : root->locations())
            if (candidate->get_id() == location)
                room = candidate.constData();
        // The null check has to come first, as the second half dereferences the room.
        QVERIFY(room && !room->get_arrangements().isEmpty());
        const Zir::Arrangement& view = *room->get_arrangements().first();
        // One model only, because the eye is shifted by that model's position and the labels and
        // walls tested are that model's.
        QCOMPARE(view.get_models().size(), 1);
        const Zir::Model* model = modelById(*root, view.get_models().first()->get_id());
        QVERIFY(model);
        // Labels and constructions are in the model's own coordinates, so the eye is moved into
        // them: a view at (10, -40, 50) of a model placed at (10, 0, 0) gives (0, -40, 50).
        const QVector3D eye = view.get_position() - view.get_models().first()->get_position();

        BVH bvh;
        bvh.build(constructionsOf(*model));
        // The next line reads the root's box, so an empty tree has to stop the test here.
        QVERIFY(bvh.root());
        // A y past everything in the model: with a greatest y of 12 the level rays start at 112.
        const float beyond = bvh.root()->box.max().y() + 100;
        int checked = 0;
        for (const auto& label : model->get_labels()) {
            // A label of a device the archive lacks is left to the scene, which shows none.
            if (!devices.contains(label->get_DeviceId()))
                continue;
            const QVector3D anchor(float(label->get_x()), float(label->get_y()), float(label->get_z()));
            QVERIFY2(!bvh.intersect(SelectionRay(eye, anchor)), qPrintable(QString::number(label->get_DeviceId())));
            // This ray keeps the anchor's x and z and moves only along y. Its hit also shows that
            // there are walls to block a view, so the clear view tested before it is not merely
            // due to missing geometry.
            QVERIFY2(bvh.intersect(SelectionRay(QVector3D(anchor.x(), beyond, anchor.z()), anchor)),
                     qPrintable(QString::number(label->get_DeviceId())));
            ++checked;
        }
        // Compares counts, so a controlled device without a label, or a labelled one without a
        // control, makes the test fail.
        QCOMPARE(checked, room->get_models().first()->get_controls().size());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included below, after
// the definition it needs.
BELVO_TEST_MAIN(tst_DemoGeometry)
#include "tst_demogeometry.moc"
