#include "ComposedRun.h"

#include "app/OrvelApp.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Root.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/sources/QmlGlobal.h"
#include "support/Shots.h"

#include <QQuickWindow>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

namespace {

const QString kStored = QStringLiteral("://Project4");

} // namespace

// The program as its executable composes it, started on a settings file that names a built-in
// project other than the first: the engine host's source object reads it and the window shows
// that project.
class tst_StoredSource : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheStoredProject();
};

void tst_StoredSource::startsOnTheStoredProject()
{
    auto* view = qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
    QVERIFY(view);
    QVERIFY(E::QmlGlobal::instance());
    QCOMPARE(E::QmlGlobal::instance()->loadProjectData(), (QJsonObject{{"type", "embedded"}, {"path", kStored}}));
    QTRY_COMPARE_WITH_TIMEOUT(view->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QCOMPARE(view->logic()->projectInfo().value("path").toString(), kStored);
    // The fourth built-in project's id, not the first one's.
    QCOMPARE(view->logic()->getProjectId(), 1004);
    auto* window = qobject_cast<QQuickWindow*>(view->mainWindow());
    QVERIFY(window);
    QVERIFY(view->logic()->root());
    const QString caption = view->logic()->root()->caption();
    QVERIFY(!caption.isEmpty());
    QCOMPARE(window->title(), caption + QStringLiteral(" - BELVO"));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(BelvoTest::saveShot(window->grabWindow(), QStringLiteral("storedsource.png")));
}

int main(int argc, char** argv)
{
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_StoredSource>(); },
                                  [](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("embedded"));
                                      settings.setValue(QStringLiteral("EmbeddedProject"), kStored);
                                  });
}

#include "tst_storedsource.moc"
