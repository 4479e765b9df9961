// The scene item's model build on the program's engine host: the two announcements of a project
// change, the fresh layers, the hand-over of the models to the GUI thread, a build that a newer
// project change overtakes, a model whose build fails, the build hook per model and the lookup
// of a device's control across models.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "support/MessageCapture.h"

#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/layers/DuvovodazControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/models/ModelBuildHook.h"
#include "ui/shell/root/RootUIControl.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 811;
// The test's own build hooks, registered beside the program's.
constexpr const char* kFirstHook = "test first";
constexpr const char* kSecondHook = "test second";

QJsonObject drawn(int devId)
{
    return enginerySurface(devId, 'S', {boxSubsurface({0, 0, 3}, {1, 1, 4})});
}

// Three models: 10 draws devices 1 and 2, 20 devices 2 and 3, 30 none; one location shows them.
void describe(SceneProject& p)
{
    p.enginery(1, "DimmingLight").enginery(2, "Fan").enginery(3, "Camera");
    const QJsonArray floor{construction("#ffffff", {boxSubsurface({0, 0, 0}, {10, 10, 1})})};
    p.model(model(10, floor, {}, {drawn(1), drawn(2)}, {label(1, {0, 0, 5})}));
    p.model(model(20, floor, {}, {drawn(2), drawn(3)}));
    p.model(model(30, floor));
    p.location(location(1, "Site", {view("front", {0, -100, 50}, {0, 0, 0}, {placed(10), placed(20), placed(30)})},
                        {locationModel(10, {}, {device(1), device(2)}), locationModel(20, {}, {device(2), device(3)})}));
}

QList<int> modelIds(const E::Dadod& scene)
{
    QList<int> ids;
    for (const auto& m : scene.models())
        ids << m->id();
    return ids;
}

// Until the queued installation and the camera's move to the root UI's location are through.
bool settled(const E::Dadod& scene, int models)
{
    return QTest::qWaitFor([&] { return int(scene.models().size()) == models && !scene.animated(); }, 10000);
}

} // namespace

class tst_DadodBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setRecordingMakers(0, 70);
        describe(m_records);
        m_records.build();
        QVERIFY(showInSession(m_records, kProjectId));
        QVERIFY(rootUI());
        QCOMPARE(rootUI()->project(), session()->project().data());
    }

    void cleanupTestCase() { clearMakers(0, 70); }

    // The test's hooks go; the program's (the lighting areas') stay.
    void cleanup()
    {
        for (const char* name : {kFirstHook, kSecondHook})
            E::setModelBuildHook(QLatin1String(name), {});
    }

    // modelsChanged comes empty during setProject and again once the models are installed by the
    // queued call; the models and their controls then live on the GUI thread, parented to the
    // scene. Every project change, to none too, makes 16 new layers in type order.
    void setProjectAnnouncesTwice()
    {
        const std::unique_ptr<E::Dadod> scene = createScene();
        QVERIFY(scene);
        L::Entities::Project* project = session()->project().data();
        QList<int> seen;
        connect(scene.get(), &E::Dadod::modelsChanged, this, [&] { seen << int(scene->models().size()); });
        QSignalSpy projectSpy(scene.get(), &E::Dadod::projectChanged);
        BelvoTest::MessageCapture capture;

        scene->setProject(project);
        QCOMPARE(capture.texts(QtDebugMsg).filter(QRegularExpression("^dadod load time \\d+$")).size(), 1);
        QCOMPARE(seen, QList<int>{0});
        QCOMPARE(projectSpy.count(), 1);
        QCOMPARE(scene->project(), project);
        QVERIFY(scene->models().empty());
        QTRY_COMPARE(seen, (QList<int>{0, 3}));
        QCOMPARE(modelIds(*scene), (QList<int>{10, 20, 30}));
        QCOMPARE(capture.texts(QtDebugMsg).filter(QRegularExpression("^Models build \\d+$")).size(), 1);
        QThread* gui = QCoreApplication::instance()->thread();
        for (const auto& m : scene->models()) {
            QCOMPARE(m->thread(), gui);
            QCOMPARE(m->parent(), scene.get());
            for (const E::DadodControl* c : m->controls()) {
                QCOMPARE(c->thread(), gui);
                QCOMPARE(c->parent(), m.get());
                QCOMPARE(c->dadod(), scene.get());
            }
        }
        QCOMPARE(int(scene->duvovodazControls().size()), 16);
        const E::DuvovodazControls before = scene->duvovodazControls();

        // The same project again changes nothing.
        scene->setProject(project);
        QCOMPARE(projectSpy.count(), 1);
        QCOMPARE(seen.size(), 2);

        QVERIFY(settled(*scene, 3));
        QCOMPARE(scene->curLocId(), 1);
        scene->setProject(nullptr);
        QCOMPARE(seen, (QList<int>{0, 3, 0}));
        QCOMPARE(projectSpy.count(), 2);
        QCOMPARE(scene->curLocId(), -1);
        QCOMPARE(scene->arrangement().models.size(), 0);
        const E::DuvovodazControls& after = scene->duvovodazControls();
        QCOMPARE(int(after.size()), 16);
        for (int type = 0; type < 16; ++type) {
            QCOMPARE(int(after[size_t(type)]->duvovodaz()), type);
            QVERIFY(after[size_t(type)] != before[size_t(type)]);
        }
        QTest::qWait(20);
        QCOMPARE(seen.size(), 3);
        QCOMPARE(capture.texts(QtDebugMsg).filter(QRegularExpression("^dadod unload time \\d+$")).size(), 1);
        QCOMPARE(capture.texts(QtDebugMsg).filter(QRegularExpression("^Models build ")).size(), 1);
    }

    // A device drawn in two models: the lookup by device alone finds the earlier model's control.
    void findControl()
    {
        const std::unique_ptr<E::Dadod> scene = createScene();
        scene->setProject(session()->project().data());
        QVERIFY(settled(*scene, 3));
        const E::DadodModel& first = *scene->models()[0];
        const E::DadodModel& second = *scene->models()[1];
        QVERIFY(first.control(2) && second.control(2));
        QCOMPARE(scene->findControl(2), first.control(2));
        QCOMPARE(scene->findControl(20, 2), second.control(2));
        QCOMPARE(scene->findControl(3), second.control(3));
        QCOMPARE(scene->findControl(10, 3), nullptr);
        QCOMPARE(scene->findControl(99, 2), nullptr);
        QCOMPARE(scene->findControl(42), nullptr);
    }

    // Each registered hook runs once per model, on a build thread, never on the GUI thread: two
    // of the test's beside the program's own.
    void hooksOncePerModel()
    {
        QMutex lock;
        QMap<QString, int> calls;
        bool onGui = false;
        QThread* gui = QCoreApplication::instance()->thread();
        const auto count = [&](const char* hook) {
            return [&, hook](E::DadodModel& m) {
                QMutexLocker locker(&lock);
                ++calls[QStringLiteral("%1 %2").arg(QLatin1String(hook)).arg(m.id())];
                onGui = onGui || QThread::currentThread() == gui;
            };
        };
        E::setModelBuildHook(QLatin1String(kFirstHook), count("a"));
        E::setModelBuildHook(QLatin1String(kSecondHook), count("b"));
        const std::unique_ptr<E::Dadod> scene = createScene();
        scene->setProject(session()->project().data());
        QVERIFY(settled(*scene, 3));
        QMutexLocker locker(&lock);
        QCOMPARE(calls, (QMap<QString, int>{{"a 10", 1}, {"a 20", 1}, {"a 30", 1}, {"b 10", 1}, {"b 20", 1}, {"b 30", 1}}));
        QVERIFY(!onGui);
    }

    // A model whose build throws is left out with a warning naming it; the others are installed
    // in record order.
    void failedModel()
    {
        E::setModelBuildHook(QLatin1String(kFirstHook), [](E::DadodModel& m) {
            if (m.id() == 20)
                throw std::runtime_error("mesh unreadable");
        });
        const std::unique_ptr<E::Dadod> scene = createScene();
        QTest::ignoreMessage(QtWarningMsg, "Model 20 not built: mesh unreadable");
        scene->setProject(session()->project().data());
        QVERIFY(settled(*scene, 2));
        QCOMPARE(modelIds(*scene), (QList<int>{10, 30}));
        QVERIFY(scene->findControl(1));
        QVERIFY(!scene->findControl(3));
    }

    // A build that a newer project change overtakes in the same event-loop turn is never
    // installed: its registry is gone by the time its queued call runs.
    void staleBuild_data()
    {
        QTest::addColumn<bool>("toAnother");
        QTest::newRow("then none") << false;
        QTest::newRow("then another project") << true;
    }

    void staleBuild()
    {
        QFETCH(bool, toAnother);
        auto first = std::make_unique<SceneProject>();
        describe(*first);
        first->build();
        SceneProject second;
        describe(second);
        second.build();
        // Goes before the second project.
        const std::unique_ptr<E::Dadod> scene = createScene();
        QSignalSpy spy(scene.get(), &E::Dadod::modelsChanged);

        scene->setProject(first->project());
        scene->setProject(toAnother ? second.project() : nullptr);
        // The first registry goes before the queued calls run.
        first.reset();
        QTest::qWait(50);
        if (!toAnother) {
            QCOMPARE(spy.count(), 2);
            QVERIFY(scene->models().empty());
            return;
        }
        QVERIFY(settled(*scene, 3));
        QCOMPARE(spy.count(), 3);
        for (const auto& m : scene->models()) {
            for (const E::DadodControl* c : m->controls()) {
                // Under the fault these entities are the freed registry's.
                QCOMPARE(int(c->entity()->type()), int(second.registry()->getEnginery(c->devId())->type()));
                QCOMPARE(c->entity(), second.registry()->getEnginery(c->devId()).data());
            }
        }
    }

private:
    SceneProject m_records;
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_DadodBuild>(); });
}

#include "tst_dadodbuild.moc"
