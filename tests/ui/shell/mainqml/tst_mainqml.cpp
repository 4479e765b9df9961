// The program's main window document in the real application object with the stand-in host: the
// introduction it opens at start, the conversions it installs, the back key, its layers, the
// message bar and the connection logo.
#include "entities/registry/RegistryProject.h"
#include "support/MessageCapture.h"
#include "ui/shell/support/CameraMove.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/VeskRun.h"
#include "ui/shell/support/WindowTypes.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QElapsedTimer>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace Zir = Vesk::Orvel::Zir;
using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;
using BelvoShellTest::ShellHost;
using Vesk::Orvel::Logic::Entities::Project;
using Vesk::Orvel::System::CoreOptions;

// "logic" as the message bar sees it: only the configuration login.
class LoginHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* zirCfg READ zirCfg CONSTANT)
public:
    using QObject::QObject;
    QObject* zirCfg() { return &login; }
    Vesk::Orvel::Logic::ZirConfigurator login;
};

namespace {

const QUrl kMain(QStringLiteral("qrc:/Classic/main.qml"));

// A colour as QML writes it into a text.
QString qmlColour(const QColor& c)
{
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

CoreOptions* options()
{
    return Vesk::Orvel::GetCoreOptions();
}

QJsonObject down(int id)
{
    return QJsonObject{{"locationID", id}, {"sameLevel", false}};
}

QJsonObject location(int id, const char* name)
{
    return QJsonObject{{"id", id}, {"name", name}, {"arrangements", QJsonArray{QJsonObject{{"title", "view"}}}}};
}

// 1 is the top, 2 is one floor below it.
QSharedDataPointer<Zir::Root> records()
{
    QJsonObject top = location(1, "Site");
    top.insert("models", QJsonArray{QJsonObject{{"id", 10}, {"transitions", QJsonArray{down(2)}}}});
    return RegistryTest::ProjectJson().location(top).location(location(2, "Floor")).root();
}

// One sample of the message bar while it animates.
struct Frame
{
    qint64 ms;
    qreal scale;
    qreal opacity;
    // Taken when the opacity moved: within a step the scale moves first, so both are current.
    bool onOpacity;
};

} // namespace

class tst_MainQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // While the introduction covers the window, which it does from the start.
    void introPages();
    void introArrows();
    void introShowOnStart();
    void introCloses();
    // The rest once it is gone.
    void conversions_data();
    void conversions();
    void gridFollowsWindow();
    void layers();
    void hiddenWhilePaused();
    void backKey_data();
    void backKey();
    void messageDroppedWithoutHelp();
    void messagePhases();
    void messageFromLogin();
    void logoStates_data();
    void logoStates();
    void logoRepeats();
    void logoClickAndPress();
    void logoHiddenWhileDisabled();
    void logoAuthStart();

private:
    QVariant eval(const QString& expression, QObject* scope = nullptr);
    QQuickItem* item(const QString& name) const { return findItem(m_root, name); }
    QQuickItem* intro() const { return item(QStringLiteral("IntroBar")); }
    QQuickItem* logo() const { return item(QStringLiteral("logo")); }
    void click(QQuickItem* target);

    ShellHost* m_host = ShellHost::instance();
    QQuickWindow* m_window = nullptr;
    E::RootUIControl* m_root = nullptr;
    std::unique_ptr<Project> m_project;
    QSharedDataPointer<Zir::Root> m_records;
    QSharedPointer<Zir::Linker> m_linker;
    LoginHolder m_logic;
    BelvoShellTest::DocumentRedirect m_redirect;
};

QVariant tst_MainQml::eval(const QString& expression, QObject* scope)
{
    QQmlExpression e(m_host->rootContext(), scope ? scope : m_root, expression);
    const QVariant value = e.evaluate();
    if (e.hasError())
        qWarning("%s", qPrintable(e.error().toString()));
    return value;
}

void tst_MainQml::click(QQuickItem* target)
{
    QVERIFY(target);
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, sceneRect(target).center().toPoint());
}

void tst_MainQml::initTestCase()
{
    QVERIFY2(m_host->loadErrors().isEmpty(), qPrintable(m_host->loadErrors()));
    QCOMPARE(m_host->requestedDocument(), kMain);
    m_window = m_host->window();
    QVERIFY(m_window);
    QCOMPARE(m_window->objectName(), QStringLiteral("Interface"));
    m_root = m_host->rootUI();
    QVERIFY(m_root);
    // Every case starts as each cleanup leaves the run: the demo, neither network nor session up.
    m_host->setNavoConnected(false);
    m_host->setContextProperty(QStringLiteral("netConnected"), false);
    m_host->setContextProperty(QStringLiteral("isDemoSrc"), true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    m_records = records();
    m_linker = QSharedPointer<Zir::Linker>::create(m_records);
    m_project = std::make_unique<Project>(nullptr, true, m_records);
    m_project->updateUserLocations(1, m_records, m_linker);

    // The preferences bar is another part's; a stand-in records what it is asked.
    m_redirect.serve(QUrl(QStringLiteral("qrc:/Classic/Preferences/PreferencesModalBar.qml")),
                     QUrl(QStringLiteral("qrc:/mainqml/PreferencesModalBar.qml")));
    m_host->setUrlInterceptor(&m_redirect);
    m_host->setContextProperty(QStringLiteral("logic"), QVariant::fromValue<QObject*>(&m_logic));
}

void tst_MainQml::cleanup()
{
    auto* container = qobject_cast<QQuickItem*>(m_host->dynBarsContainer());
    QMetaObject::invokeMethod(container, "closeAllBars");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_host->setProject(nullptr);
    m_host->setNavoConnected(false);
    m_host->setContextProperty(QStringLiteral("netConnected"), false);
    m_host->setContextProperty(QStringLiteral("isDemoSrc"), true);
    options()->setUseHelp(true);
    options()->setStart3D(true);
}

void tst_MainQml::introPages()
{
    QQuickItem* bar = intro();
    QVERIFY(bar);
    QCOMPARE(bar->parentItem(), item(QStringLiteral("introContainer")));
    QCOMPARE(bar->property("source").value<QObject*>(), m_root);
    QCOMPARE(sceneRect(bar), QRectF(0, 0, m_window->width(), m_window->height()));

    QQuickItem* pages = findItem(bar, QStringLiteral("pages"));
    QCOMPARE(pages->property("count").toInt(), 11);
    QCOMPARE(pages->height(), m_window->height() / 2.0);
    QCOMPARE(pages->width(), pages->height() * 1.75);
    // At start only the first page and the one after it hold a picture.
    QVERIFY(findItem(bar, QStringLiteral("pageImage2")));
    QVERIFY(!findItem(bar, QStringLiteral("pageImage3")));
    for (int n = 1; n <= 11; ++n) {
        pages->setProperty("currentIndex", n - 1);
        QQuickItem* image = nullptr;
        QTRY_VERIFY((image = findItem(bar, QStringLiteral("pageImage%1").arg(n))));
        QCOMPARE(image->property("source").toUrl(), QUrl(QStringLiteral("qrc:/Classic/Images/Intro/IntroPage%1.svg").arg(n)));
        QTRY_COMPARE(image->property("status").toInt(), 1);   // Image.Ready: the page exists
        QCOMPARE(image->size(), pages->size());
    }
    pages->setProperty("currentIndex", 0);
    QCOMPARE(findItem(bar, QStringLiteral("title"))->property("text").toString(), QStringLiteral("Introduction"));
    QCOMPARE(findItem(bar, QStringLiteral("caption"))->property("text").toString(), QStringLiteral("Welcome"));
    QCOMPARE(findItem(bar, QStringLiteral("subject"))->property("text").toString(),
             QStringLiteral("Your whole building on one screen: every device is shown in its room."));
}

void tst_MainQml::introArrows()
{
    QQuickItem* bar = intro();
    QQuickItem* pages = findItem(bar, QStringLiteral("pages"));
    QQuickItem* left = findItem(bar, QStringLiteral("leftArrow"));
    QQuickItem* right = findItem(bar, QStringLiteral("rightArrow"));
    const QString gray = qmlColour(m_host->skin()->application().gray);
    const QString main = qmlColour(m_host->skin()->settingsMain());
    const QColor current = m_host->skin()->lighting().main;
    const QColor other = m_host->skin()->application().gray;
    const auto arrow = [](QQuickItem* a) { return findItem(a, QStringLiteral("image"))->property("source").toString(); };
    const auto dot = [bar](int n) { return findItem(bar, QStringLiteral("dot%1").arg(n))->property("color").value<QColor>(); };

    // Pages 1, 2 and 11; a click past either end stays.
    const struct
    {
        const char* step;
        int page;
    } steps[] = {{"", 0}, {"left", 0}, {"right", 1}, {"right*9", 10}, {"right", 10}, {"left", 9}, {"left*9", 0}};
    for (const auto& s : steps) {
        const QString step = QString::fromLatin1(s.step);
        const int times = step.contains(QLatin1Char('*')) ? step.section(QLatin1Char('*'), 1).toInt() : 1;
        for (int n = 0; !step.isEmpty() && n < times; ++n)
            click(step.startsWith(QLatin1String("left")) ? left : right);
        QTRY_COMPARE(pages->property("currentIndex").toInt(), s.page);
        QVERIFY2(arrow(left).endsWith("arrow_left.svg?application.common=" + (s.page == 0 ? gray : main)), qPrintable(arrow(left)));
        QVERIFY2(arrow(right).endsWith("arrow_right.svg?application.common=" + (s.page == 10 ? gray : main)), qPrintable(arrow(right)));
        for (int n = 1; n <= 11; ++n)
            QCOMPARE(dot(n), n == s.page + 1 ? current : other);
        QCOMPARE(findItem(bar, QStringLiteral("dot1"))->width(), m_host->grid()->c() / 2);
    }
    click(right);
    QTRY_COMPARE(findItem(bar, QStringLiteral("caption"))->property("text").toString(), QStringLiteral("Navigation"));
}

void tst_MainQml::introShowOnStart()
{
    QQuickItem* box = findItem(intro(), QStringLiteral("showOnStart"));
    QVERIFY(box);
    QCOMPARE(findItem(box, QStringLiteral("caption"))->property("text").toString(), QStringLiteral("Show at start"));
    QVERIFY(options()->showIntro());
    QVERIFY(box->property("checked").toBool());
    click(box);
    QVERIFY(!options()->showIntro());
    QVERIFY(!box->property("checked").toBool());
    click(box);
    QVERIFY(options()->showIntro());
}

void tst_MainQml::introCloses()
{
    QPointer<QQuickItem> bar = intro();
    // The introduction swallows what is meant for the window behind it.
    click(logo());
    QVERIFY(!item(QStringLiteral("PreferencesModalBar")));
    click(findItem(bar, QStringLiteral("closeButton")));
    QTRY_VERIFY(bar.isNull());
    QVERIFY(item(QStringLiteral("introContainer"))->childItems().isEmpty());
}

void tst_MainQml::conversions_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<double>("expected");
    QTest::newRow("kToC") << "Qt.kToC(293.15)" << 20.0;
    QTest::newRow("cToK") << "Qt.cToK(20)" << 293.15;
    QTest::newRow("rawToVal rounds") << "Qt.rawToVal(2550)" << 26.0;
    QTest::newRow("rawToVal down") << "Qt.rawToVal(2549)" << 25.0;
    QTest::newRow("valToRaw") << "Qt.valToRaw(20.5)" << 2050.0;
    QTest::newRow("kRawToC") << "Qt.kRawToC(29315)" << 20.0;
    QTest::newRow("cToKRaw") << "Qt.cToKRaw(20)" << 29315.0;
    QTest::newRow("clamp inside") << "Qt.clamp(5, 0, 10)" << 5.0;
    QTest::newRow("clamp below") << "Qt.clamp(-1, 0, 10)" << 0.0;
    QTest::newRow("clamp above") << "Qt.clamp(11, 0, 10)" << 10.0;
}

void tst_MainQml::conversions()
{
    QFETCH(QString, call);
    QFETCH(double, expected);
    // Any QML file sees them, not only the main window's.
    QQmlComponent other(m_host);
    other.setData("import QtQuick 2.15\nQtObject { property real value: " + call.toUtf8() + " }", QUrl());
    std::unique_ptr<QObject> object(other.create());
    QVERIFY2(object, qPrintable(other.errorString()));
    const double value = object->property("value").toDouble();
    // 20 °C in hundredths of kelvin comes out as 29314.999999999996 in double precision.
    QVERIFY2(qAbs(value - expected) < 1e-9 * qMax(1.0, qAbs(expected)), qPrintable(QString::number(value, 'g', 17)));
}

void tst_MainQml::gridFollowsWindow()
{
    const QSize before = m_window->size();
    const float c = m_host->grid()->c();
    m_window->resize(before.width() / 2, before.height() / 2);
    QTRY_VERIFY(m_host->grid()->c() < c);
    m_window->resize(before);
    QTRY_COMPARE(m_host->grid()->c(), c);
}

void tst_MainQml::layers()
{
    QStringList order;
    for (QQuickItem* child : m_root->childItems())
        order << child->objectName();
    QCOMPARE(order, (QStringList{"CenterBarContainer", "NotificationArea", "demoText", "LockArea", "introContainer"}));

    QQuickItem* container = item(QStringLiteral("CenterBarContainer"));
    QCOMPARE(sceneRect(container), QRectF(0, 0, m_window->width(), m_window->height()));
    QCOMPARE(container->property("anchors").value<QObject*>()->property("leftMargin").toReal(),
             m_window->property("leftMargin").toReal());
    QCOMPARE(container->property("anchors").value<QObject*>()->property("rightMargin").toReal(),
             m_window->property("rightMargin").toReal());

    // The alerts sit above the frame's status bar and reach the scene through the area.
    QQuickItem* alerts = item(QStringLiteral("NotificationArea"));
    QCOMPARE(alerts->x() + alerts->width() / 2, m_window->width() / 2.0);
    QVERIFY(qAbs(alerts->y() + alerts->height() - (container->height() - (2 * m_host->grid()->c() + m_host->grid()->i()))) < 0.01);
    QCOMPARE(alerts->property("dadod3D").value<QObject*>(), item(QStringLiteral("Dadod")));
    for (const char* bar : {"EventsBar", "AlarmsBar"})
        QVERIFY2(item(QLatin1String(bar)), bar);

    QQuickItem* message = item(QStringLiteral("demoText"));
    QCOMPARE(message->x() + message->width() / 2, m_window->width() / 2.0);
    QCOMPARE(message->y() + message->height(), m_window->height() * 0.75);

    QQuickItem* lock = item(QStringLiteral("LockArea"));
    QVERIFY(!lock->isVisible());
    QCOMPARE(sceneRect(lock), QRectF(0, 0, m_window->width(), m_window->height()));

    // The logo sits in the frame's slot at the bottom right, a square as high as the slot.
    QQuickItem* slot = item(QStringLiteral("logoSlot"));
    QCOMPARE(logo()->parentItem(), slot);
    QCOMPARE(logo()->height(), slot->height());
    QCOMPARE(logo()->width(), logo()->height());
    QVERIFY(qAbs(sceneRect(slot).right() - (m_window->width() - m_host->grid()->xStart() - m_host->grid()->c() / 3)) < 0.01);
}

void tst_MainQml::hiddenWhilePaused()
{
    auto* app = Vesk::Orvel::System::OrvelApp::instance();
    QQuickItem* container = item(QStringLiteral("CenterBarContainer"));
    QVERIFY(container->isVisible());
    app->togglePause();
    QVERIFY(app->isPaused());
    QVERIFY(!container->isVisible());
    app->togglePause();
    QVERIFY(container->isVisible());
}

void tst_MainQml::backKey_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<int>("from");        // the current location at the press
    QTest::addColumn<bool>("bar");        // a bar is open
    QTest::addColumn<bool>("start3D");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("moved");      // the camera has left the location's view
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("barOpen");    // after the press

    QTest::newRow("bar closes, nothing else") << true << 2 << true << true << false << false << 2 << false;
    QTest::newRow("one location up") << true << 2 << false << true << false << false << 1 << false;
    QTest::newRow("not above the top") << true << 1 << false << true << false << false << 1 << false;
    QTest::newRow("not without the 3D start") << true << 2 << false << false << false << false << 2 << false;
    QTest::newRow("no project") << false << -1 << false << true << false << false << -1 << false;
    QTest::newRow("locked with a bar") << true << 2 << true << true << true << false << 2 << true;
    QTest::newRow("locked without a bar") << true << 2 << false << true << true << false << 2 << false;
    QTest::newRow("camera returns, nothing else") << true << 2 << false << true << false << true << 2 << false;
    QTest::newRow("bar closes before the camera") << true << 2 << true << true << false << true << 2 << false;
}

void tst_MainQml::backKey()
{
    QFETCH(bool, project);
    QFETCH(int, from);
    QFETCH(bool, bar);
    QFETCH(bool, start3D);
    QFETCH(bool, locked);
    QFETCH(bool, moved);
    QFETCH(int, to);
    QFETCH(bool, barOpen);

    QObject* scene = item(QStringLiteral("Dadod"));
    QVERIFY(scene);
    if (project) {
        m_host->setProject(m_project.get(), from);
        QCOMPARE(m_root->currentLocId(), from);
        // The camera flies to the location first; the key is pressed once it has arrived.
        QVERIFY(BelvoShellTest::waitCameraStill(scene));
    }
    if (moved) {
        QVERIFY(BelvoShellTest::startCameraMove(scene));
        QVERIFY(BelvoShellTest::waitCameraStill(scene));
    }
    options()->setStart3D(start3D);
    QPointer<E::ModalBar> opened;
    if (bar) {
        opened = m_root->createBar(QStringLiteral("Classic/Common/Bars/ModalBars/Centered/SelfDestructiveModalBar"));
        QVERIFY(opened);
        QSignalSpy shown(opened.data(), &E::ModalBar::opened);
        opened->open();
        QVERIFY(shown.wait(5000));
    }
    QQuickItem* lock = item(QStringLiteral("LockArea"));
    lock->setVisible(locked);

    QTest::keyClick(m_window, Qt::Key_Escape);
    // Only a press that reaches a moved camera flies it back, from where it stands.
    const bool returning = moved && !bar && !locked;
    if (moved)
        QCOMPARE(scene->property("animated").toBool(), returning);
    if (bar && !barOpen)
        QTRY_VERIFY(opened.isNull() || !opened->isVisible());
    else
        QTest::qWait(400);   // a bar that closes fades within this time
    QVERIFY(BelvoShellTest::waitCameraStill(scene));
    QCOMPARE(bar && !opened.isNull() && opened->isVisible(), barOpen);
    QCOMPARE(m_root->currentLocId(), to);
    // A camera still off its view would go back now; one that went back stays.
    if (moved) {
        bool reset = false;
        QVERIFY(QMetaObject::invokeMethod(scene, "resetArrangement", Q_RETURN_ARG(bool, reset)));
        QCOMPARE(reset, !returning);
        QVERIFY(BelvoShellTest::waitCameraStill(scene));
    }
    lock->setVisible(false);
}

void tst_MainQml::messageDroppedWithoutHelp()
{
    QQuickItem* message = item(QStringLiteral("demoText"));
    // Help goes off first: a notice an earlier case set off late (a slow machine delivers it
    // after the bar went quiet) runs out, and none can start after it.
    options()->setUseHelp(false);
    // A notice set off before runs on to its end, and its first frame is as faint as none: on a
    // loaded machine the wait below once began on it and then saw it fade in.
    QObject* phases = nullptr;
    for (QObject* child : message->children()) {
        if (QByteArray(child->metaObject()->className()).contains("SequentialAnimation"))
            phases = child;
    }
    QVERIFY(phases);
    QTRY_VERIFY(!phases->property("running").toBool());
    QTRY_VERIFY(!message->isVisible());
    // A notice still fading out on a loaded machine is not the dropped one showing.
    QTRY_COMPARE(message->opacity(), 0.0);
    const QString before = message->property("text").toString();
    emit m_root->showMessage(QStringLiteral("dropped"), Qt::red);
    QTest::qWait(100);
    QCOMPARE(message->property("text").toString(), before);
    QCOMPARE(message->opacity(), 0.0);
    QVERIFY(!message->isVisible());
}

void tst_MainQml::messagePhases()
{
    QQuickItem* message = item(QStringLiteral("demoText"));
    QTRY_VERIFY(!message->isVisible());
    QCOMPARE(message->property("font").value<QFont>().pointSizeF(), qreal(m_host->grid()->fsm()));
    QCOMPARE(message->property("font").value<QFont>().pixelSize(), -1);
    QCOMPARE(message->property("textFormat").toInt(), int(Qt::PlainText));

    QList<Frame> frames;
    QElapsedTimer clock;
    connect(message, &QQuickItem::scaleChanged, this,
            [&] { frames.append({clock.elapsed(), message->scale(), message->opacity(), false}); });
    connect(message, &QQuickItem::opacityChanged, this,
            [&] { frames.append({clock.elapsed(), message->scale(), message->opacity(), true}); });
    clock.start();
    emit m_root->showMessage(QStringLiteral("<b>Hello</b>"), QColor(Qt::green));
    QCOMPARE(message->property("text").toString(), QStringLiteral("<b>Hello</b>"));
    QCOMPARE(message->property("color").value<QColor>(), QColor(Qt::green));
    QTRY_VERIFY_WITH_TIMEOUT(!frames.isEmpty() && frames.last().opacity == 0.0 && frames.last().scale == 2.0, 10000);
    disconnect(message, nullptr, this, nullptr);
    QVERIFY(!message->isVisible());

    // Each phase ties opacity to scale: growing in, holding, blowing away.
    qint64 holdStart = -1;
    qint64 blowStart = -1;
    for (const Frame& f : frames) {
        QVERIFY(f.scale >= 0.25 && f.scale <= 2.0);
        if (f.scale < 0.75) {
            if (f.onOpacity)
                QVERIFY2(qAbs(f.opacity - (f.scale - 0.25) * 2) < 0.05, qPrintable(QString("%1 %2").arg(f.scale).arg(f.opacity)));
        } else if (f.scale <= 1.0) {
            // A frame at either end of the hold may still carry the opacity of the next step.
            if (f.scale > 0.75 && f.scale < 1.0)
                QVERIFY2(f.opacity > 0.99, qPrintable(QString("%1 %2").arg(f.scale).arg(f.opacity)));
            if (holdStart < 0)
                holdStart = f.ms;
        } else {
            if (blowStart < 0)
                blowStart = f.ms;
            if (f.onOpacity)
                QVERIFY2(qAbs(f.opacity - (2.0 - f.scale)) < 0.05, qPrintable(QString("%1 %2").arg(f.scale).arg(f.opacity)));
        }
    }
    // A frame that stalls (the first one of a new text size builds its glyphs) makes the
    // animation jump ahead, never end a phase early: each phase ends no sooner than its time.
    // An animation started while Qt's shared animation timer already runs (the scene's camera
    // and fades use it too) counts from that timer's last tick, which a loaded machine may have
    // given up to a few frames before the message was asked for.
    const QByteArray phases = QStringLiteral("%1 %2 %3 ms").arg(holdStart).arg(blowStart).arg(frames.last().ms).toLatin1();
    QVERIFY2(holdStart >= 150 && blowStart >= 1650 && frames.last().ms >= 1850, phases.constData());
    QVERIFY2(frames.last().ms < 6000, phases.constData());
}

void tst_MainQml::messageFromLogin()
{
    QQuickItem* message = item(QStringLiteral("demoText"));
    m_logic.login.setLogged(true);
    QCOMPARE(message->property("text").toString(), QStringLiteral("Configuration Mode"));
    QCOMPARE(message->property("color").value<QColor>(), QColor(Qt::white));
    m_logic.login.setLogged(false);
    QCOMPARE(message->property("text").toString(), QStringLiteral("User Mode"));
}

void tst_MainQml::logoStates_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("navo");
    QTest::addColumn<bool>("net");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("image");     // the file the image shows
    QTest::addColumn<QString>("message");   // said on each tick, "" for nothing

    QTest::newRow("all up") << true << true << true << false << "Logos/Logo.svg" << "";
    QTest::newRow("no project, no server needed") << false << false << true << false << "Logos/Logo.svg" << "";
    QTest::newRow("server down") << true << false << true << false << "NoConnectedServer.svg" << "Server unreachable";
    QTest::newRow("network down") << true << true << false << false << "NoConnectedWifi.svg" << "No network";
    QTest::newRow("both down: the network first") << true << false << false << false << "NoConnectedWifi.svg" << "No network";
    QTest::newRow("demo needs no network") << false << false << false << true << "Logos/Logo.svg" << "";
    QTest::newRow("demo, server down") << true << false << false << true << "NoConnectedServer.svg" << "Server unreachable";
}

void tst_MainQml::logoStates()
{
    QFETCH(bool, project);
    QFETCH(bool, navo);
    QFETCH(bool, net);
    QFETCH(bool, demo);
    QFETCH(QString, image);
    QFETCH(QString, message);

    m_host->setProject(project ? m_project.get() : nullptr);
    m_host->setNavoConnected(navo);
    m_host->setContextProperty(QStringLiteral("netConnected"), net);
    m_host->setContextProperty(QStringLiteral("isDemoSrc"), demo);

    const QString source = findItem(logo(), QStringLiteral("image"))->property("source").toString();
    const QString warning = qmlColour(m_host->skin()->buttonBlackBorderHighLight());
    QVERIFY2(source.startsWith("image://orvel/Classic/Images/" + image), qPrintable(source));
    QCOMPARE(source.endsWith("?iconSystem1=" + warning), message != "");

    if (message.isEmpty()) {
        QTest::qWait(300);
        QCOMPARE(logo()->opacity(), 1.0);
    } else {
        QTRY_VERIFY(logo()->opacity() < 0.9);
    }

    // One tick of the reminder, as the timer gives it.
    QObject* reminder = logo()->findChild<QObject*>(QStringLiteral("reminder"));
    QVERIFY(reminder);
    QCOMPARE(reminder->property("interval").toInt(), 3000);
    QVERIFY(reminder->property("repeat").toBool() && reminder->property("running").toBool());
    QSignalSpy said(m_root, &E::RootUIControl::showMessage);
    QMetaObject::invokeMethod(reminder, "triggered");
    QCOMPARE(said.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(said.first().at(0).toString(), message);
        QCOMPARE(said.first().at(1).value<QColor>(), m_host->skin()->buttonBlackBorderHighLight());
    }

    // Back to good: the blinking stops at full opacity.
    m_host->setProject(nullptr);
    m_host->setContextProperty(QStringLiteral("isDemoSrc"), true);
    QCOMPARE(logo()->opacity(), 1.0);
}

void tst_MainQml::logoRepeats()
{
    m_host->setProject(m_project.get());
    m_host->setNavoConnected(true);
    m_host->setContextProperty(QStringLiteral("isDemoSrc"), false);
    QSignalSpy said(m_root, &E::RootUIControl::showMessage);
    QElapsedTimer clock;
    clock.start();
    QVector<qint64> at;
    QObject context;
    connect(m_root, &E::RootUIControl::showMessage, &context, [&] { at.append(clock.elapsed()); });
    QTRY_COMPARE_WITH_TIMEOUT(said.count(), 2, 8000);
    // The reminder runs all the time, so its phase is unknown: the gap between two reminders is
    // what repeats. A QML timer rides the animation clock and may fire a frame or so early.
    QCOMPARE(at.size(), 2);
    QVERIFY2(at.at(1) - at.at(0) >= 3000 * 95 / 100,
             qPrintable(QStringLiteral("reminders at %1 and %2 ms").arg(at.at(0)).arg(at.at(1))));
    QCOMPARE(said.last().at(0).toString(), QStringLiteral("No network"));
    // The message bar shows what the logo says.
    QCOMPARE(item(QStringLiteral("demoText"))->property("text").toString(), QStringLiteral("No network"));
}

void tst_MainQml::logoClickAndPress()
{
    click(logo());
    QQuickItem* prefs = nullptr;
    QTRY_VERIFY((prefs = item(QStringLiteral("PreferencesModalBar"))));
    QTRY_VERIFY(prefs->isVisible());
    QTRY_COMPARE(prefs->property("log").toString(), QStringLiteral("opened"));
    QMetaObject::invokeMethod(item(QStringLiteral("CenterBarContainer")), "closeAllBars");
    QTRY_VERIFY(!item(QStringLiteral("PreferencesModalBar")));

    const bool dev = options()->devMode();
    const QPoint centre = sceneRect(logo()).center().toPoint();
    QElapsedTimer held;
    held.start();
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::qWait(2000);
    // Not yet a long press; on a busy machine the wait can overrun the 4 s, and then the check
    // says nothing.
    if (held.elapsed() < 3800)
        QCOMPARE(options()->devMode(), dev);
    QTRY_COMPARE_WITH_TIMEOUT(options()->devMode(), !dev, 3000);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::qWait(100);
    // A long press is no click.
    QVERIFY(!item(QStringLiteral("PreferencesModalBar")));
    options()->setDevMode(dev);
}

void tst_MainQml::logoHiddenWhileDisabled()
{
    QCOMPARE(logo()->opacity(), 1.0);
    QMetaObject::invokeMethod(item(QStringLiteral("Dadod")), "showStatic", Q_ARG(QVariant, false));
    QTRY_VERIFY(!logo()->isEnabled());
    QCOMPARE(logo()->opacity(), 0.0);
    QMetaObject::invokeMethod(item(QStringLiteral("Dadod")), "showStatic", Q_ARG(QVariant, true));
    QTRY_VERIFY(logo()->isEnabled());
    QCOMPARE(logo()->opacity(), 1.0);
}

void tst_MainQml::logoAuthStart()
{
    // A stored sign-in source: a logo made now starts on the sign-in page of the preferences.
    m_host->global()->projectType = QStringLiteral("auth");
    QQmlComponent component(m_host, QUrl(QStringLiteral("qrc:/Classic/VeskLogoView.qml")));
    std::unique_ptr<QObject> second(component.create(qmlContext(m_root)));
    QVERIFY2(second, qPrintable(component.errorString()));
    QQuickItem* prefs = nullptr;
    QTRY_VERIFY((prefs = item(QStringLiteral("PreferencesModalBar"))));
    QTRY_COMPARE(prefs->property("log").toString(), QStringLiteral("opened;select:ProjectTab;loadAuthOnStart"));
    m_host->global()->projectType.clear();
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_MainQml, QUrl(QStringLiteral("qrc:/Classic/main.qml")))

#include "tst_mainqml.moc"
