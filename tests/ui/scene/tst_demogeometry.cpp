#include <QFile>
#include <QSet>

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

QSharedDataPointer<Zir::Root> readDemo(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The loader keeps a reference to the archive's bytes.
    const QByteArray archive = file.readAll();
    CvpDataLoader loader(nullptr, archive, FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other,
                         false);
    return loader.loadCvp() ? loader.takeRoot() : QSharedDataPointer<Zir::Root>();
}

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
    for (const QVector<quint32>* list : {&surface.triangles, &surface.contour})
        for (quint32 index : *list)
            if (index >= quint32(surface.vertices.size()))
                return false;
    return surface.triangles.size() % 3 == 0 && surface.contour.size() % 2 == 0;
}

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
    void initTestCase() { initDemoResources(); }

    void surfaces_data()
    {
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
        BelvoTest::MessageCapture cap;
        int constructions = 0;
        for (const auto& model : root->models()) {
            for (const DadodSurface& surface : constructionsOf(*model)) {
                QVERIFY(indicesInRange(surface));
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
        QCOMPARE(cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg), QStringList());
        QVERIFY(constructions > 0);
        for (const auto& location : root->locations())
            for (const auto& arrangement : location->get_arrangements()) {
                const float distance = arrangement->get_position().distanceToPoint(arrangement->get_center());
                QVERIFY2(distance > 10 && distance < 90000,
                         qPrintable(location->get_name() + QStringLiteral(": ") + arrangement->get_title()));
            }
    }

    // The office: every model holds what its locations show, each device a surface and a label.
    void officeModels()
    {
        const auto root = readDemo(QStringLiteral(":/Project1"));
        QVERIFY(root);
        struct Expect
        {
            int model;
            QSet<int> navigations;
        };
        // The building leads to the floor, the floor to both rooms, each room to the other.
        for (const Expect& expect : {Expect{1, {2}}, Expect{2, {3, 4}}, Expect{3, {4}}, Expect{4, {3}}}) {
            const Zir::Model* model = modelById(*root, expect.model);
            QVERIFY(model);
            QSet<int> leads;
            for (const auto& record : model->get_navigations()) {
                const NavigationSurface surface(record);
                QVERIFY(!surface.triangles.isEmpty());
                leads.insert(surface.locId());
            }
            QCOMPARE(leads, expect.navigations);
            QVERIFY(!constructionsOf(*model).isEmpty());
        }

        int translucent = 0, contours = 0, multipart = 0, clickOnly = 0;
        for (const auto& model : root->models())
            for (const auto& record : model->get_constructions()) {
                const DadodSurface surface(record.constData());
                translucent += surface.fillColor.alpha() < 255 ? 1 : 0;
                contours += surface.hasContour() ? 1 : 0;
                multipart += record->get_subsurfaces().size() > 1 ? 1 : 0;
            }
        QCOMPARE(translucent, 2);
        QVERIFY(contours > 0);
        QVERIFY(multipart > 0);

        // Each device a location shows has an 'S' surface and a label anchor in that model.
        for (const auto& location : root->locations())
            for (const auto& placement : location->get_models()) {
                const Zir::Model* model = modelById(*root, placement->get_id());
                QVERIFY(model);
                QSet<int> drawn, labelled;
                for (const auto& record : model->get_engineries()) {
                    const DadodSurface surface(record.constData());
                    QVERIFY(!surface.triangles.isEmpty());
                    if (surface.signature == 'S')
                        drawn.insert(record->get_DeviceId());
                    clickOnly += surface.signature == 'C' ? 1 : 0;
                }
                for (const auto& label : model->get_labels())
                    labelled.insert(label->get_DeviceId());
                for (const auto& control : placement->get_controls()) {
                    QVERIFY2(drawn.contains(control->get_engineryID()), qPrintable(location->get_name()));
                    QVERIFY2(labelled.contains(control->get_engineryID()), qPrintable(location->get_name()));
                }
            }
        QVERIFY(clickOnly > 0);
    }

    void labelsSeenFromTheRoomViews_data()
    {
        QTest::addColumn<int>("location");
        QTest::newRow("Office 101") << 3;
        QTest::newRow("Office 102") << 4;
    }

    // From each room's first view every label anchor is in sight over the walls, while the same
    // anchor seen level from beyond the back wall is hidden by it.
    void labelsSeenFromTheRoomViews()
    {
        QFETCH(int, location);
        const auto root = readDemo(QStringLiteral(":/Project1"));
        QVERIFY(root);
        QSet<int> devices;
        for (const auto& enginery : root->engineries())
            devices.insert(enginery->get_id());

        const Zir::Location* room = nullptr;
        for (const auto& candidate : root->locations())
            if (candidate->get_id() == location)
                room = candidate.constData();
        QVERIFY(room && !room->get_arrangements().isEmpty());
        const Zir::Arrangement& view = *room->get_arrangements().first();
        QCOMPARE(view.get_models().size(), 1);
        const Zir::Model* model = modelById(*root, view.get_models().first()->get_id());
        QVERIFY(model);
        const QVector3D eye = view.get_position() - view.get_models().first()->get_position();

        BVH bvh;
        bvh.build(constructionsOf(*model));
        QVERIFY(bvh.root());
        const float beyond = bvh.root()->box.max().y() + 100;
        int checked = 0;
        for (const auto& label : model->get_labels()) {
            // A label of a device the archive lacks is left to the scene, which shows none.
            if (!devices.contains(label->get_DeviceId()))
                continue;
            const QVector3D anchor(float(label->get_x()), float(label->get_y()), float(label->get_z()));
            QVERIFY2(!bvh.intersect(SelectionRay(eye, anchor)), qPrintable(QString::number(label->get_DeviceId())));
            QVERIFY2(bvh.intersect(SelectionRay(QVector3D(anchor.x(), beyond, anchor.z()), anchor)),
                     qPrintable(QString::number(label->get_DeviceId())));
            ++checked;
        }
        QVERIFY(checked >= 8);
    }
};

BELVO_TEST_MAIN(tst_DemoGeometry)
#include "tst_demogeometry.moc"
