// Office 101 of the demo entered as soon as its own model is built, while the project's last
// model is still being built, in the program as its executable composes it: the camera comes to
// rest on the office's first view with only the office's model shown and its floor in the window,
// as it does when the office is entered after every model is built.
#include "ComposedRun.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/models/ModelBuildHook.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"
#include "support/Shots.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQuickWindow>
#include <QWaitCondition>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

namespace {

// Office 101 is location 3 and model 3; model 4, office 102's, is the project's last record.
constexpr int kOffice = 3;
constexpr int kOfficeModel = 3;
constexpr int kLastModel = 4;
constexpr int kWait = 20000;
const QString kHook = QStringLiteral("early office entry");

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// What the build threads and the entry they ask for note, under its lock.
struct EarlyEntry
{
    QMutex lock;
    QWaitCondition asked;
    bool entryAsked = false;
    bool lastBuiltBeforeEntry = false;
    bool lastBuilt = false;
    // On the GUI thread, as the entry is handled.
    int modelsAtEntry = -1;
    int locationAtEntry = 0;
};

EarlyEntry& early()
{
    static EarlyEntry e;
    return e;
}

// The office's model, once built, asks the GUI thread to enter the office, as a tap on its button
// in the navigation bar does; the last model's build holds until it has asked.
void holdTheLastModel(E::DadodModel& model)
{
    EarlyEntry& e = early();
    QMutexLocker locker(&e.lock);
    if (model.id() == kOfficeModel) {
        e.lastBuiltBeforeEntry = e.lastBuilt;
        e.entryAsked = true;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                const E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
                {
                    QMutexLocker guiLocker(&early().lock);
                    early().modelsAtEntry = scene ? int(scene->models().size()) : -1;
                    early().locationAtEntry = scene ? scene->curLocId() : 0;
                }
                host()->rootUI()->setCurrentLocId(kOffice);
            },
            Qt::QueuedConnection);
        e.asked.wakeAll();
    } else if (model.id() == kLastModel) {
        const QDeadlineTimer deadline(kWait);
        while (!e.entryAsked && e.asked.wait(&e.lock, deadline)) {
        }
        e.lastBuilt = true;
    }
}

// Where the scene's camera and models differ from the view; empty when they do not.
QString differsFromView(const E::Dadod& scene, const L::Entities::Arrangement& view)
{
    QStringList faults;
    if (scene.arrangement().aspect != view.aspect)
        faults << QStringLiteral("the scene's aspect is not the view's");
    QMatrix4x4 look;
    look.lookAt(view.aspect.eye, view.aspect.center, QVector3D(0, 0, 1));
    if (!qFuzzyCompare(scene.viewMatrix(), look))
        faults << QStringLiteral("the camera does not look along the view");
    for (const auto& m : scene.models()) {
        const L::Entities::ModelInfo placed = view.models.value(m->id());
        if (!qFuzzyCompare(1.0f + m->opacity(), 1.0f + placed.visibility) || (m->position() - placed.position).length() > 1e-3f)
            faults << QStringLiteral("model %1 at opacity %2, the view's %3").arg(m->id()).arg(double(m->opacity())).arg(double(placed.visibility));
    }
    return faults.join(QStringLiteral("; "));
}

} // namespace

class tst_EarlyEntryRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enteredBeforeTheLastModel();
    void asWhenEnteredAfterTheBuild();
    void cleanupTestCase();

private:
    struct Camera
    {
        QMatrix4x4 view;
        QVector<float> opacities;
    };
    Camera camera() const;

    QPointer<E::Dadod> m_scene;
    Camera m_early;
};

void tst_EarlyEntryRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    m_scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(m_scene);
}

tst_EarlyEntryRun::Camera tst_EarlyEntryRun::camera() const
{
    Camera c{m_scene->viewMatrix(), {}};
    for (const auto& m : m_scene->models())
        c.opacities << m->opacity();
    return c;
}

void tst_EarlyEntryRun::enteredBeforeTheLastModel()
{
    QVERIFY(BelvoTest::settledAt(*m_scene, kOffice, kWait));
    m_early = camera();
    {
        QMutexLocker locker(&early().lock);
        QVERIFY(early().entryAsked);
        QVERIFY(!early().lastBuiltBeforeEntry);
        // Handled before the scene had its models or a location: the camera was still on its way
        // to the building, the first location.
        QCOMPARE(early().modelsAtEntry, 0);
        QCOMPARE(early().locationAtEntry, -1);
    }
    QCOMPARE(int(m_scene->models().size()), 4);
    QCOMPARE(m_scene->models().back()->id(), kLastModel);

    const L::Entities::ILocation* office = m_scene->project()->location(kOffice);
    QVERIFY(office);
    const L::Entities::Arrangement view = office->arrangements().front();
    // Under the fault the building's shell, which the overtaken move to the building had shown,
    // stayed at full opacity around the office, its roof between the camera and the room.
    const QString faults = differsFromView(*m_scene, view);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    const E::DadodModel* room101 = m_scene->models()[size_t(kOfficeModel - 1)].get();
    QCOMPARE(room101->id(), kOfficeModel);
    QTRY_VERIFY_WITH_TIMEOUT(BelvoTest::floorShown(window()->grabWindow(), *m_scene, *room101), kWait);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("earlyentry_office101.png")));
}

void tst_EarlyEntryRun::asWhenEnteredAfterTheBuild()
{
    E::RootUIControl* root = host()->rootUI();
    root->setCurrentLocId(1);
    QVERIFY(BelvoTest::settledAt(*m_scene, 1, kWait));
    root->setCurrentLocId(kOffice);
    QVERIFY(BelvoTest::settledAt(*m_scene, kOffice, kWait));
    const Camera late = camera();
    QVERIFY(qFuzzyCompare(late.view, m_early.view));
    QCOMPARE(late.opacities, m_early.opacities);
    const E::DadodModel* room101 = m_scene->models()[size_t(kOfficeModel - 1)].get();
    QTRY_VERIFY_WITH_TIMEOUT(BelvoTest::floorShown(window()->grabWindow(), *m_scene, *room101), kWait);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("earlyentry_office101_after.png")));
}

void tst_EarlyEntryRun::cleanupTestCase()
{
    E::setModelBuildHook(kHook, {});
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_EarlyEntryRun>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      // Moves of 1 ms: the fault is in where a move ends, not in its time.
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  },
                                  // Before the program starts, so that it holds the first build.
                                  [] { E::setModelBuildHook(kHook, &holdTheLastModel); });
}

#include "tst_earlyentryrun.moc"
