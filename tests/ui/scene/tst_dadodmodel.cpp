// Scene models built from small projects through the scene's own build: which devices get a
// control, in which order, with which surfaces and label anchors, and what attaching a location
// wakes.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneProject.h"

#include "support/MessageCapture.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "support/TestMain.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/models/ModelBuildHook.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
using namespace BelvoSceneTest;

namespace {

QJsonArray floor()
{
    return QJsonArray{construction("#ffffff", {boxSubsurface({0, 0, 0}, {10, 10, 1})})};
}

QJsonObject drawn(int devId, char signature = 'S')
{
    return enginerySurface(devId, signature, {boxSubsurface({0, 0, 3}, {1, 1, 4})});
}

QList<int> devIds(const E::DadodModel& m)
{
    QList<int> ids;
    for (const E::DadodControl* c : m.controls())
        ids << c->devId();
    return ids;
}

RecordingControl* recording(const E::DadodModel& m, unsigned devId)
{
    return qobject_cast<RecordingControl*>(m.control(devId));
}

} // namespace

class tst_DadodModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<Vesk::Orvel::System::CoreOptions>();
        setRecordingMakers(0, 70);
    }

    void cleanupTestCase()
    {
        clearMakers(0, 70);
    }

    void oneControlPerDevice()
    {
        SceneProject p;
        p.enginery(1, "DimmingLight").enginery(2, "LightingArea");
        p.model(model(5, {construction("#ffffff", {boxSubsurface({0, 0, 0}, {10, 10, 1})})}, {},
                      {enginerySurface(2, 'S', {quadSubsurface({0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2})}),
                       enginerySurface(1, 'S', {boxSubsurface({0, 0, 3}, {1, 1, 4})}),
                       enginerySurface(1, 'C', {boxSubsurface({0, 0, 3}, {2, 2, 4})})},
                      {label(1, {1, 2, 3}), label(1, {4, 5, 6})}));
        p.build();
        const E::DadodModels models = p.sceneModels();
        QCOMPARE(int(models.size()), 1);
        const E::DadodModel& m = *models.front();
        QCOMPARE(m.id(), 5);
        QCOMPARE(int(m.controls().size()), 2);
        E::DadodControl* light = m.control(1);
        QVERIFY(light);
        QCOMPARE(int(light->surfaces().size()), 2);
        QCOMPARE(light->label().position, QVector3D(4, 5, 6));
        QVERIFY(light->label().present);
        // The area comes after the light.
        QCOMPARE(m.controls().back()->devId(), 2);
    }

    // A device the registry does not hold and one whose type the factory makes no control for are
    // left out of the model; their surfaces are drawn by no control.
    void skippedDevices()
    {
        clearMakers(20, 20);
        SceneProject p;
        // 3 Stove: a type without a scene control; 4 Fan: its maker is taken away; 42 nowhere.
        p.enginery(1, "DimmingLight").enginery(3, "Stove").enginery(4, "Fan");
        p.model(model(5, floor(), {}, {drawn(42), drawn(3), drawn(1), drawn(4)}, {label(42, {1, 1, 1})}));
        p.build();
        BelvoTest::MessageCapture capture;
        const E::DadodModels models = p.sceneModels();
        setRecordingMakers(20, 20);
        QCOMPARE(capture.count(QtDebugMsg, QStringLiteral("Enginery not found: 42")), 1);
        const E::DadodModel& m = *models.front();
        QCOMPARE(devIds(m), QList<int>{1});
        QVERIFY(!m.control(42));
        QVERIFY(!m.control(3));
        QVERIFY(!m.control(4));
        QCOMPARE(m.control(1)->parent(), &m);
    }

    // The surfaces of a control keep record order; a label of a device that this model does not
    // draw makes no control; a control without a label record has no anchor.
    void surfacesAndLabels()
    {
        SceneProject p;
        p.enginery(1, "DimmingLight").enginery(2, "DimmingLight").enginery(7, "DimmingLight");
        p.model(model(5, floor(), {},
                      {drawn(1, 'C'), drawn(2, 'S'), drawn(1, 'S'), drawn(1, 'X')},
                      {label(7, {9, 9, 9}), label(1, {1, 0, 0}), label(1, {2, 0, 0}), label(1, {3, 0, 0})}));
        p.build();
        const E::DadodModels models = p.sceneModels();
        const E::DadodModel& m = *models.front();
        QCOMPARE(devIds(m), (QList<int>{1, 2}));
        const E::DadodControl* one = m.control(1);
        QCOMPARE(int(one->surfaces().size()), 3);
        QCOMPARE(one->surfaces()[0].signature, qint32('C'));
        QCOMPARE(one->surfaces()[1].signature, qint32('S'));
        QCOMPARE(one->surfaces()[2].signature, qint32('X'));
        QCOMPARE(one->label().position, QVector3D(3, 0, 0));
        QVERIFY(one->label().present);
        QVERIFY(!one->label().visible);
        QVERIFY(!m.control(2)->label().present);
        QVERIFY(!m.control(7));
    }

    // A device drawn in two models gets a control of its own in each.
    void deviceInTwoModels()
    {
        SceneProject p;
        p.enginery(1, "DimmingLight").enginery(2, "Fan");
        p.model(model(5, floor(), {}, {drawn(1)})).model(model(6, floor(), {}, {drawn(2), drawn(1)}));
        p.build();
        const E::DadodModels models = p.sceneModels();
        QCOMPARE(int(models.size()), 2);
        E::DadodControl* first = models[0]->control(1);
        E::DadodControl* second = models[1]->control(1);
        QVERIFY(first && second);
        QVERIFY(first != second);
        QCOMPARE(first->parent(), models[0].get());
        QCOMPARE(second->parent(), models[1].get());
        QCOMPARE(first->entity(), second->entity());
    }

    // Lights first, then emergency units, lighting areas, handling and alarm controls; the index
    // follows the sorted list.
    void drawRanks()
    {
        SceneProject p;
        // Device ids in the reverse of the draw order, so that the order is the sort's.
        p.enginery(1, "FireSensor").enginery(2, "Camera").enginery(3, "LightingArea").enginery(4, "EmergencyUnit");
        p.enginery(5, "DimmingLight").enginery(6, "Fan");
        p.model(model(5, floor(), {}, {drawn(1), drawn(2), drawn(3), drawn(4), drawn(5), drawn(6)}));
        p.build();
        const E::DadodModels models = p.sceneModels();
        const E::DadodModel& m = *models.front();
        QCOMPARE(devIds(m), (QList<int>{5, 6, 4, 3, 2, 1}));
        QList<int> ranks;
        for (const E::DadodControl* c : m.controls())
            ranks << E::DadodModel::drawRank(c);
        QCOMPARE(ranks, (QList<int>{0, 0, 10, 20, 30, 100}));
        for (int k = 0; k < int(m.controls().size()); ++k)
            QCOMPARE(m.control(unsigned(m.controls()[size_t(k)]->devId())), m.controls()[size_t(k)]);
    }

    // Every registered hook runs once per model, after its controls are sorted and indexed, in the
    // order of first registration; registering again under a name replaces that name's hook
    // only, an empty one removes only that name's.
    void buildHooks()
    {
        SceneProject p;
        p.enginery(1, "LightingArea").enginery(2, "DimmingLight");
        p.model(model(5, floor(), {}, {drawn(1), drawn(2)})).model(model(6, floor())).model(model(7, floor(), {}, {drawn(2)}));
        p.build();
        QMutex lock;
        QStringList seen;
        const auto record = [&](const char* hook) {
            return [&seen, &lock, hook](E::DadodModel& m) {
                QMutexLocker locker(&lock);
                const E::DadodControl* area = m.control(1);
                seen << QStringLiteral("%1 %2:%3:%4")
                            .arg(QLatin1String(hook))
                            .arg(m.id())
                            .arg(devIds(m).size())
                            .arg(area && m.controls().back() == area);
            };
        };
        E::setModelBuildHook(QStringLiteral("first"), record("a"));
        E::setModelBuildHook(QStringLiteral("second"), record("b"));
        p.sceneModels();
        QCOMPARE(seen, (QStringList{"a 5:2:1", "b 5:2:1", "a 6:0:0", "b 6:0:0", "a 7:1:0", "b 7:1:0"}));

        seen.clear();
        E::setModelBuildHook(QStringLiteral("first"), record("c"));
        p.sceneModels();
        QCOMPARE(seen, (QStringList{"c 5:2:1", "b 5:2:1", "c 6:0:0", "b 6:0:0", "c 7:1:0", "b 7:1:0"}));

        seen.clear();
        E::setModelBuildHook(QStringLiteral("first"), {});
        p.sceneModels();
        QCOMPARE(seen, (QStringList{"b 5:2:1", "b 6:0:0", "b 7:1:0"}));

        seen.clear();
        E::setModelBuildHook(QStringLiteral("second"), {});
        E::setModelBuildHook(QStringLiteral("never registered"), {});
        p.sceneModels();
        QCOMPARE(seen, QStringList());
    }

    // Attaching wakes only the controls the location lists, active as it lists them, and enables
    // the navigation surfaces towards its neighbours and sub-locations; detaching puts every
    // control to sleep and disables every navigation surface.
    void attachAndDetach()
    {
        SceneProject p;
        p.enginery(1, "DimmingLight").enginery(2, "Fan").enginery(3, "Camera");
        const QJsonArray pad{quadSubsurface({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0})};
        p.model(model(10, floor(), {navigation(2, pad), navigation(3, pad), navigation(4, pad)},
                      {drawn(1), drawn(2), drawn(3)}));
        const QJsonArray front{view("front", {0, -100, 50}, {0, 0, 0}, {placed(10)})};
        p.location(location(1, "Site", front,
                            {locationModel(10, {transition(2, false), transition(3, true)}, {device(1, true), device(2, false)})}));
        p.location(location(2, "Wing", front, {locationModel(10, {})}));
        p.location(location(3, "Yard", front, {locationModel(10, {})}));
        p.location(location(4, "Shed", front, {locationModel(10, {})}));
        p.build();
        const E::DadodModels models = p.sceneModels();
        E::DadodModel& m = *models.front();
        const Vesk::Orvel::Logic::Entities::IModel* entry = p.project()->location(1)->model(10);
        QVERIFY(entry);

        m.attach(entry);
        QVERIFY(m.control(1)->presented());
        QVERIFY(m.control(1)->active());
        QVERIFY(m.control(2)->presented());
        QVERIFY(!m.control(2)->active());
        QVERIFY(!m.control(3)->presented());
        QCOMPARE(recording(m, 1)->calls.filter("awake").size(), 1);
        QCOMPARE(recording(m, 2)->calls.filter("awake").size(), 1);
        QVERIFY(recording(m, 3)->calls.filter("awake").isEmpty());
        QCOMPARE(m.navigations().size(), 3);
        const E::NavigationSurface& toWing = m.navigations()[0];
        const E::NavigationSurface& toYard = m.navigations()[1];
        const E::NavigationSurface& toShed = m.navigations()[2];
        QCOMPARE(toWing.locId(), 2);
        QVERIFY(toWing.enabled);
        QVERIFY(!toWing.neightbour());
        QVERIFY(toYard.enabled);
        QVERIFY(toYard.neightbour());
        QVERIFY(!toShed.enabled);
        QVERIFY(!toShed.neightbour());

        m.detach();
        for (unsigned id : {1u, 2u, 3u}) {
            QCOMPARE(m.control(id)->flags(), 0u);
            QCOMPARE(recording(m, id)->calls.filter("sleep").size(), 1);
        }
        for (const E::NavigationSurface& surface : m.navigations()) {
            QVERIFY(!surface.enabled);
            QVERIFY(!surface.neightbour());
        }
    }

private:
    std::unique_ptr<Vesk::Orvel::System::CoreOptions> m_options;
};

BELVO_TEST_MAIN(tst_DadodModel)
#include "tst_dadodmodel.moc"
