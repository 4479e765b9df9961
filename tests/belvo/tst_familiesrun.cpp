// The climate, safety, shading and door families' scene controls in the program as its executable
// composes it on the first built-in project: taps, holds and drags through the real input area,
// the twins' answers, the bars they open. Two parts, one program start each: the default item
// packets, and the demo's first-generation blinds with text packets off.
#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/scene/Dadod.h"
#include "ui/shell/engine/VeskView.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QtTest>

#include <cstring>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

namespace {

constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// The slots of the part that runs with text packets off in the demo: the first-generation blinds.
const char* const kLegacySlots[] = {"blindDragOpensAndTapStops", "mechanicsBarStopsItsGroup"};

bool legacyPart(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* slot : kLegacySlots) {
            if (std::strcmp(argv[i], slot) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

class tst_FamiliesRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // -- part "items": climate --
    void climateFanSwitchesThroughItsTwin();
    void climateSensorOpensTheGraphBar();

    // -- part "items": alarm --
    void intruderOpensThePad();
    void smokeDetectorPulsesWhenTriggered();

    // -- part "legacy": first-generation shading --
    void blindDragOpensAndTapStops();
    void mechanicsBarStopsItsGroup();
};

void tst_FamiliesRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

// ---- climate ----

void tst_FamiliesRun::climateFanSwitchesThroughItsTwin()
{
    QSKIP("climate: not built yet");
}

void tst_FamiliesRun::climateSensorOpensTheGraphBar()
{
    QSKIP("climate: not built yet");
}

// ---- alarm ----

void tst_FamiliesRun::intruderOpensThePad()
{
    QSKIP("alarm: not built yet");
}

void tst_FamiliesRun::smokeDetectorPulsesWhenTriggered()
{
    QSKIP("alarm: not built yet");
}

// ---- first-generation shading ----

void tst_FamiliesRun::blindDragOpensAndTapStops()
{
    QSKIP("shading: not built yet");
}

void tst_FamiliesRun::mechanicsBarStopsItsGroup()
{
    QSKIP("shading: not built yet");
}

int main(int argc, char** argv)
{
    const bool legacy = legacyPart(argc, argv);
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_FamiliesRun>(); },
                                  [legacy](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                      if (legacy)
                                          settings.setValue(QStringLiteral("useJSONPacketsInDemo"), false);
                                  });
}

#include "tst_familiesrun.moc"
