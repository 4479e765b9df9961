// The camera and chart plan widgets in the program's own engine host and main window, over a
// file project: a camera that names the RTSP stand-in on 127.0.0.1, a fan standing in a camera
// record's place, a temperature sensor; the first arrangement shows their widgets, the second
// none, so that moving to it detaches them.
#include "entities/session/SessionDoubles.h"
#include "support/LoopbackPort.h"
#include "support/RtspStandIn.h"
#include "support/TestHome.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "history/chart/ChartAssistant.h"
#include "ui/controls/video/StreamState.h"
#include "ui/controls/video/VideoPlayer.h"
#include "ui/controls/widgets/ChartWidget.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/widgets/Widget.h"
#include "ui/shell/widgets/WidgetsArea.h"
#include "ui/views/charts/ChartView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace F = Vesk::Orvel::Engine::FFmpeg;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::findItem;
using State = F::StreamState::Enum;
using Vesk::Orvel::System::CoreOptions;

namespace {

// These ids tie the JSON records of fixtureSource() to the lookups in the tests. kSite is the id
// of the one location in the project, and setProject() gets the same number to show it.
constexpr int kSite = 1;
constexpr int kCamera = 201;
constexpr int kSensor = 202;
constexpr int kFan = 203;
// Neither this camera nor the next one has a widget in an arrangement. wrapper() takes both
// straight from the registry and hands them to a video item that it makes itself.
constexpr int kClosedCamera = 204;
constexpr int kQmlCamera = 205;

std::unique_ptr<BelvoTest::RtspStandIn> g_camera;

E::RootUIControl* root()
{
    return E::getRootUI();
}

QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(BelvoShellTest::veskView()->mainWindow());
}

// Type and device are written as given, with no check that they match. That is how the fan's id
// ends up under a "Camera" widget. The title is what widgetOf() later searches for, so it has to
// differ between widgets.
QJsonObject widget(const char* type, int device, const QString& title, const char* anchor, int x, int y)
{
    return QJsonObject{{"type", type}, {"enginery_id", device}, {"title", title}, {"anchor", anchor},
                       {"shift_x", x}, {"shift_y", y},          {"width", 0},     {"height", 0}};
}

// Each record gets a fresh unique key. Empty attributes are left out altogether, so the sensor and
// the fan carry no "attributes" member, while the cameras carry their address and player.
QJsonObject enginery(int id, const char* type, const QString& name, const QJsonObject& attributes = {})
{
    QJsonObject record{{"id", id},
                       {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"name", name},
                       {"type", QLatin1String(type)}};
    if (!attributes.isEmpty())
        record.insert(QStringLiteral("attributes"), attributes);
    return record;
}

// Writes the project archive into the test home and returns the source description that
// restartInternal() opens. The order of the two arrangements matters: showView(0) means the one
// with widgets and showView(1) the empty one.
QJsonObject fixtureSource()
{
    const QJsonArray views{
        QJsonObject{{"title", "widgets"}, {"models", QJsonArray()},
                    {"widget", QJsonArray{widget("Camera", kCamera, "Gate", "LeftUp", 1, 1),
                                          widget("Camera", kFan, "Not a camera", "LeftDown", 1, 1),
                                          widget("TemperatureSensor", kSensor, "Room temperature", "RightUp", 1, 1)}}},
        QJsonObject{{"title", "empty"}, {"models", QJsonArray()}, {"widget", QJsonArray()}}};
    const QJsonArray locations{QJsonObject{{"id", kSite},
                                           {"name", "Site"},
                                           {"arrangements", views},
                                           {"models", QJsonArray{QJsonObject{{"id", 10}, {"transitions", QJsonArray()}}}}}};
    // The closed camera names a loopback port that was free when asked for, so connecting to it
    // fails and the player reports an error. The "QmlVideo" camera gets such a port too, since its
    // test reads only the properties of the player and expects no picture.
    const QJsonArray engineries{
        enginery(kCamera, "Camera", "Gate camera", QJsonObject{{"url", g_camera->url()}, {"player", "FFmpeg"}}),
        enginery(kSensor, "TemperatureSensor", "Room sensor"), enginery(kFan, "Fan", "Fan"),
        enginery(kClosedCamera, "Camera", "Closed camera",
                 QJsonObject{{"url", QStringLiteral("rtsp://127.0.0.1:%1/none").arg(BelvoTest::freeLoopbackPort())},
                             {"player", "FFmpeg"}}),
        enginery(kQmlCamera, "Camera", "Multimedia camera",
                 QJsonObject{{"url", QStringLiteral("rtsp://127.0.0.1:%1/qml").arg(BelvoTest::freeLoopbackPort())},
                             {"player", "QmlVideo"}})};
    const QString path = BelvoTest::testHome().path() + QStringLiteral("/gadgets.cvp");
    QFile file(path);
    const QByteArray archive = UiSessionTest::projectArchive(QJsonObject{{"id", 641}, {"name", "gadgets"}}, locations,
                                                            {}, {{"engineries", engineries}});
    // A short write counts as a failure as well. The run ends here because every test needs this
    // project, and a truncated archive would show up later as an obscure start error.
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        qFatal("cannot write the archive %s", qUtf8Printable(path));
    // The local QFile flushes and closes the archive when the function returns, which is before
    // the caller can pass the path on to the session.
    return QJsonObject{{"type", "file"}, {"path", path}};
}

// Bars are looked for from the window's content item and not from a widget, because a click opens
// them in the window, outside the widget's own item.
QQuickItem* findBar(const char* name)
{
    return findItem(mainWindow()->contentItem(), QLatin1String(name));
}

} // namespace

class tst_PlanGadgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wrapper();
    void cameraWidget();
    void cameraViewer();
    void notACamera();
    void chartWidget();
    void chartBarOnDetach();
    void chartClickWithoutInternalKey();

private:
    void showView(int arrangement);
    QQuickItem* itemOf(const QString& title) const;
    E::Widget* widgetOf(const QString& title) const;

    // A guarded pointer, since the area belongs to the window's item tree and not to the test.
    // initTestCase() fills it before widgetOf() needs it.
    QPointer<E::WidgetsArea> m_area;
};

// The order is fixed: the window has to be exposed first, then the project has to become active,
// and only then can the root show the location whose arrangements the tests walk through.
void tst_PlanGadgets::initTestCase()
{
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    L::LNavoUISession* session = BelvoShellTest::veskView()->logic();
    QCOMPARE(session->restartInternal(fixtureSource(), false), 1);
    // The restart goes on in the event loop after the call returns. Both conditions are awaited,
    // so the checks of the registry below do not run while the session is still dispatching.
    QTRY_VERIFY_WITH_TIMEOUT(session->projectStatus() == L::ProjectStatus::Active && !session->isDispatching(), 30000);
    QVERIFY(root()->project());
    QVERIFY(root()->project()->entities()->getEnginery(kCamera));
    QVERIFY(root()->project()->entities()->getEnginery(kSensor));
    m_area = qobject_cast<E::WidgetsArea*>(findItem(mainWindow()->contentItem(), QStringLiteral("widgetsArea")));
    QVERIFY(m_area);
    // The same project is set again, now with the location, which gives the root the arrangements
    // that showView() steps through.
    root()->setProject(root()->project(), kSite);
}

void tst_PlanGadgets::cleanupTestCase()
{
    root()->setProject(nullptr);
    g_camera.reset();
}

// There is only a step to the next arrangement, so the wanted one is reached by stepping until it
// is current. When it is current already nothing happens, and the widgets are not attached anew.
void tst_PlanGadgets::showView(int arrangement)
{
    while (root()->currentArr() != arrangement) {
        const int before = root()->currentArr();
        root()->nextArrangement();
        // A step that changes nothing would make the loop endless, so it fails the test here. The
        // macro returns from this helper alone; the calling test goes on and meets its own checks.
        QVERIFY(root()->currentArr() != before);
    }
}

// Returns the first widget with this title, or null. The pointer belongs to the area and should
// not be used after a switch to another arrangement, which detaches the widget.
E::Widget* tst_PlanGadgets::widgetOf(const QString& title) const
{
    for (const auto& w : m_area->widgets())
        if (w->title() == title)
            return w.data();
    return nullptr;
}

// Null both for an unknown title and for a widget without an item, so one QVERIFY in the caller
// covers the two cases.
QQuickItem* tst_PlanGadgets::itemOf(const QString& title) const
{
    E::Widget* w = widgetOf(title);
    return w ? w->qml() : nullptr;
}

// The video wrapper by the camera it is given: none, the program's player (its state as the
// language's text, none while running), Qt Multimedia's for a "QmlVideo" camera.
void tst_PlanGadgets::wrapper()
{
    QQmlComponent component(BelvoShellTest::veskView(), QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Handling/OrvelVideo.qml")));
    // Creation is split in two so that the item already has its parent in the window when
    // completeCreate() runs the completion handlers. The unique_ptr destroys the item at the end
    // of the test.
    std::unique_ptr<QObject> made(component.beginCreate(BelvoShellTest::veskView()->rootContext()));
    QVERIFY2(made, qPrintable(component.errorString()));
    auto* wrapper = qobject_cast<QQuickItem*>(made.get());
    wrapper->setParentItem(mainWindow()->contentItem());
    component.completeCreate();
    wrapper->setSize(QSizeF(320, 240));
    // Status and player are read again at each call, because changing the camera replaces the
    // player and a pointer kept from before would be stale.
    auto status = [&] { return findItem(wrapper, QStringLiteral("status"))->property("text").toString(); };
    auto player = [&] { return wrapper->property("player").value<QObject*>(); };
    L::Entities::OVLEntities* entities = root()->project()->entities();

    // No camera, no player.
    QVERIFY(QMetaObject::invokeMethod(wrapper, "play"));
    QCOMPARE(player(), nullptr);
    QCOMPARE(status(), QString());

    // Nothing listens at the closed camera's address.
    wrapper->setProperty("camera", QVariant::fromValue<QObject*>(entities->getEnginery(kClosedCamera).data()));
    QVERIFY(QMetaObject::invokeMethod(wrapper, "play"));
    // Guarded, because giving the wrapper another camera deletes this player; the check after the
    // change waits for the pointer to become null.
    QPointer<F::VideoPlayer> closed = qobject_cast<F::VideoPlayer*>(player());
    QVERIFY(closed);
    // The camera object offers its address as the property "path", although the project record
    // calls it "url".
    QCOMPARE(closed->url(), entities->getEnginery(kClosedCamera).data()->property("path").toString());
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Init error"), 10000);

    // Another camera replaces the player; the stand-in's plays, no text while it runs.
    wrapper->setProperty("camera", QVariant::fromValue<QObject*>(entities->getEnginery(kCamera).data()));
    // Polled because the old player may be deleted from the event loop and not within the property
    // change itself.
    QTRY_VERIFY(!closed);
    QVERIFY(QMetaObject::invokeMethod(wrapper, "play"));
    auto* live = qobject_cast<F::VideoPlayer*>(player());
    QVERIFY(live);
    QTRY_COMPARE_WITH_TIMEOUT(live->streamState(), State::Running, 15000);
    QCOMPARE(status(), QString());
    // An empty text was also seen with no camera at all, so stopping the player shows that the
    // status really follows its state: empty while running, "Stopped" afterwards.
    live->stop();
    QTRY_COMPARE(status(), QStringLiteral("Stopped"));

    // A "QmlVideo" camera gets Qt Multimedia's player, muted and looping, on the camera's path.
    wrapper->setProperty("camera", QVariant::fromValue<QObject*>(entities->getEnginery(kQmlCamera).data()));
    QVERIFY(QMetaObject::invokeMethod(wrapper, "play"));
    QObject* video = player();
    QVERIFY(video);
    // The cast shows that this is not the program's own player. The rest is read through property
    // names, which spares the test a dependency on the Qt Multimedia class; -1 loops means without
    // end there.
    QVERIFY(!qobject_cast<F::VideoPlayer*>(video));
    QCOMPARE(video->property("muted").toBool(), true);
    QCOMPARE(video->property("loops").toInt(), -1);
    QCOMPARE(video->property("source").toUrl().toString(), entities->getEnginery(kQmlCamera).data()->property("path").toString());
    QVERIFY(QMetaObject::invokeMethod(wrapper, "stop"));
}

void tst_PlanGadgets::cameraWidget()
{
    showView(0);
    QQuickItem* item = itemOf(QStringLiteral("Gate"));
    QVERIFY(item);
    QCOMPARE(item->property("camera").value<QObject*>(), root()->project()->entities()->getEnginery(kCamera));
    // The name comes from the widget's title "Gate" and not from the record, which is called "Gate
    // camera". The viewer bar does it the other way round.
    QCOMPARE(item->property("camName").toString(), QStringLiteral("Gate"));

    // Attached: playing over the stand-in.
    auto* player = item->findChild<F::VideoPlayer*>();
    QVERIFY(player);
    QCOMPARE(player->url(), g_camera->url());
    QTRY_COMPARE_WITH_TIMEOUT(player->streamState(), State::Running, 15000);
    // A running state alone would not prove that pictures get through, so at least one upload is
    // awaited as well.
    QTRY_VERIFY_WITH_TIMEOUT(player->uploads() > 0, 10000);
    QCOMPARE(findItem(item, QStringLiteral("status"))->property("text").toString(), QString());

    // Detached: stopped first, then the area deletes the item.
    const int teardowns = g_camera->count(QStringLiteral("TEARDOWN"));
    showView(1);
    QTRY_VERIFY_WITH_TIMEOUT(g_camera->count(QStringLiteral("TEARDOWN")) > teardowns, 5000);

    // Attached again: playing again.
    const int plays = g_camera->count(QStringLiteral("PLAY"));
    // The item of the first visit is gone by now, so a new PLAY request at the server is the
    // evidence that the new widget started by itself.
    showView(0);
    QTRY_VERIFY_WITH_TIMEOUT(g_camera->count(QStringLiteral("PLAY")) > plays, 15000);
}

void tst_PlanGadgets::cameraViewer()
{
    showView(0);
    QQuickItem* item = itemOf(QStringLiteral("Gate"));
    QVERIFY(item);
    // Taken before the click: the widget's own stream may already be connected, so only a growing
    // number shows that the viewer opened a connection of its own.
    const int connections = g_camera->connections();
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    QPointer<QQuickItem> bar = findBar("cameraViewerBar");
    QVERIFY(bar);
    QCOMPARE(bar->property("current").toInt(), 0);
    QCOMPARE(bar->property("cameras").toList().size(), 1);
    // The caption is the name in the camera's record, unlike the widget, which shows its title.
    QCOMPARE(qvariant_cast<QObject*>(bar->property("caption"))->property("text").toString(), QStringLiteral("Gate camera"));

    // One page, playing the same stream with its sound on.
    QQuickItem* video = findItem(bar, QStringLiteral("cameraVideo_0"));
    QVERIFY(video);
    QCOMPARE(video->property("muted").toBool(), false);
    auto* player = video->findChild<F::VideoPlayer*>();
    QVERIFY(player);
    QCOMPARE(player->url(), g_camera->url());
    QTRY_COMPARE_WITH_TIMEOUT(player->streamState(), State::Running, 15000);
    QVERIFY(g_camera->connections() > connections);

    // Closing stops it.
    const int teardowns = g_camera->count(QStringLiteral("TEARDOWN"));
    QVERIFY(QMetaObject::invokeMethod(bar, "close"));
    // The bar is deleted some time after the call to close it, so the guarded pointer is polled
    // until it is null.
    QTRY_VERIFY_WITH_TIMEOUT(!bar, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(g_camera->count(QStringLiteral("TEARDOWN")) > teardowns, 5000);
}

void tst_PlanGadgets::notACamera()
{
    showView(0);
    QQuickItem* item = itemOf(QStringLiteral("Not a camera"));
    QVERIFY(item);
    // The id names a fan, so the item gets no camera object. Its name then falls back to "Camera"
    // instead of taking the widget's title, and no player is made.
    QCOMPARE(item->property("camera").value<QObject*>(), nullptr);
    QCOMPARE(item->property("camName").toString(), QStringLiteral("Camera"));
    QVERIFY(!item->findChild<F::VideoPlayer*>());

    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    QPointer<QQuickItem> bar = findBar("cameraViewerBar");
    QVERIFY(bar);
    // The bar still lists one entry for the record and takes its caption from the fan's name, so a
    // click opens a bar even without a camera.
    QCOMPARE(bar->property("cameras").toList().size(), 1);
    QCOMPARE(qvariant_cast<QObject*>(bar->property("caption"))->property("text").toString(), QStringLiteral("Fan"));
    QVERIFY(QMetaObject::invokeMethod(bar, "close"));
    QTRY_VERIFY_WITH_TIMEOUT(!bar, 5000);
}

void tst_PlanGadgets::chartWidget()
{
    showView(0);
    QQuickItem* item = itemOf(QStringLiteral("Room temperature"));
    QVERIFY(item);
    auto* gadget = qobject_cast<L::Gadjets::ChartWidget*>(widgetOf(QStringLiteral("Room temperature")));
    QVERIFY(gadget);
    QCOMPARE(item->property("title").toString(), QStringLiteral("Room temperature"));
    auto* chart = item->findChild<E::Charts::ChartView*>();
    QVERIFY(chart);
    QCOMPARE(chart->assistants().size(), 1);
    // The chart's assistant is a child of the widget object and not of the chart item, which ties
    // its lifetime to the widget.
    QCOMPARE(chart->assistants().at(0)->parent(), gadget);

    // A click with the internal key on: the bar shows the same sensor, the widget keeps its graph.
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    QPointer<QQuickItem> bar = findBar("temperatureGraphBar");
    QVERIFY(bar);
    // The widget remembers the bar that its click opened. This pointer is what lets a detach close
    // the bar, and it has to be cleared once the bar goes by itself.
    QCOMPARE(gadget->openBar(), bar.data());
    QCOMPARE(qvariant_cast<QObject*>(bar->property("caption"))->property("text").toString(), QStringLiteral("Temperature"));
    auto* barChart = bar->findChild<E::Charts::ChartView*>();
    QVERIFY(barChart);
    // The bar's graph arrives later than the bar, hence the wait. The widget's own chart is
    // checked afterwards to show that it kept its assistant.
    QTRY_COMPARE_WITH_TIMEOUT(barChart->assistants().size(), 1, 5000);
    QCOMPARE(barChart->property("graphType").toInt(), 1);
    QCOMPARE(chart->assistants().size(), 1);

    // Closed by itself: forgotten, and the widget still shows the sensor, though the bar's
    // chart let their shared source go.
    QVERIFY(QMetaObject::invokeMethod(bar, "close"));
    QTRY_VERIFY_WITH_TIMEOUT(!bar, 5000);
    QCOMPARE(gadget->openBar(), nullptr);
    QTRY_COMPARE(chart->assistants().size(), 1);
    QVERIFY(!chart->assistants().at(0)->retired());
}

// Nothing here closes the bar directly: switching the arrangement detaches the widget, and the
// widget has to take its bar along.
void tst_PlanGadgets::chartBarOnDetach()
{
    showView(0);
    QQuickItem* item = itemOf(QStringLiteral("Room temperature"));
    QVERIFY(item);
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    QPointer<QQuickItem> bar = findBar("temperatureGraphBar");
    QVERIFY(bar);
    // The bar a click opened goes with the widget's detach.
    showView(1);
    QTRY_VERIFY_WITH_TIMEOUT(!bar, 5000);
}

void tst_PlanGadgets::chartClickWithoutInternalKey()
{
    showView(0);
    QQuickItem* item = itemOf(QStringLiteral("Room temperature"));
    QVERIFY(item);
    auto* chart = item->findChild<E::Charts::ChartView*>();
    QVERIFY(chart);
    QCOMPARE(chart->assistants().size(), 1);
    CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    options->setUseInternalChartKey(false);
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    // The option belongs to the whole program, so it is put back before the checks that follow.
    // One of them failing would return from the test and leave the key off for later ones.
    options->setUseInternalChartKey(true);
    // The widget's own graph goes first.
    QCOMPARE(chart->assistants().size(), 0);
    QPointer<QQuickItem> bar = findBar("temperatureGraphBar");
    QVERIFY(bar);
    QVERIFY(QMetaObject::invokeMethod(bar, "close"));
    QTRY_VERIFY_WITH_TIMEOUT(!bar, 5000);
}

int main(int argc, char** argv)
{
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = BelvoShellTest::quietStart;
    QTEST_SET_MAIN_SOURCE_PATH
    const int code = BelvoShellTest::runVeskTest(
        argc, argv,
        [] {
            // Made before the test object, so the camera's address is known by the time
            // initTestCase() builds the project.
            g_camera = std::make_unique<BelvoTest::RtspStandIn>();
            return std::make_unique<tst_PlanGadgets>();
        },
        setup);
    return code;
}

#include "tst_plangadgets.moc"
