#include "support/TestMain.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/engine/OrvelWindow.h"
#include "ui/shell/grid/OrvelUI.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QJSValue>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTouchDevice>

#include <memory>

using namespace Vesk::Orvel;
using Vesk::Orvel::Engine::OrvelWindow;

namespace {

// Short enough that a test row can wait for the user to count as idle again.
constexpr qint64 kActivitySpanMs = 250;

// A focused item that counts the keys it is given.
const QByteArray kKeysDocument = R"(
import QtQuick 2.15
import Orvel 1.0
OrvelWindow {
    id: win
    width: 320; height: 240
    property int presses: 0
    property int escapes: 0
    property int releases: 0
    Item {
        objectName: "receiver"
        anchors.fill: parent
        focus: true
        Keys.onPressed: ++win.presses
        Keys.onEscapePressed: ++win.escapes
        Keys.onReleased: ++win.releases
    }
}
)";

enum class Input {
    MousePress,
    MouseRelease,
    MouseDoubleClick,
    MouseMove,
    KeyPress,
    KeyRelease,
    Wheel,
    TouchBegin,
    TouchUpdate,
    TouchEnd,
    Resize,
    Expose,
    FocusIn
};

} // namespace

Q_DECLARE_METATYPE(Input)

// The main window shown on the test display, with real client and session settings in the
// temporary home.
class tst_OrvelWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void title_data();
    void title();
    void gridFollowsTheWindow();
    // First of the tests that show a window: see its opening check.
    void margins_data();
    void margins();
    void blackBackground();
    void keys_data();
    void keys();
    void fullScreenTwice();
    void userActivity_data();
    void userActivity();
    void withoutSettings();

private:
    OrvelWindow* keysWindow();
    OrvelWindow* plainWindow();
    void deliver(OrvelWindow* window, Input input);
    void prepare(OrvelWindow* window, Input input);
    void finish(OrvelWindow* window, Input input);
    void touch(OrvelWindow* window, QEvent::Type type, Qt::TouchPointState state);

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<System::SessionSettings> m_session;
    std::unique_ptr<QQmlEngine> m_engine;
    // Made on first use and kept: every new window after the last one closed sets up the
    // scene graph again, which takes most of a second here.
    std::unique_ptr<OrvelWindow> m_keysWindow;
    std::unique_ptr<OrvelWindow> m_plainWindow;
    QTouchDevice* m_touch = nullptr;
    int m_moves = 0;
};

namespace {

// The values a document's array property holds, as numbers.
QList<double> numbers(const QObject* object, const char* name)
{
    QVariant value = object->property(name);
    if (value.userType() == qMetaTypeId<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    QList<double> out;
    for (const QVariant& v : value.toList())
        out << v.toDouble();
    return out;
}

bool showAndWait(QQuickWindow* window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

} // namespace

void tst_OrvelWindow::initTestCase()
{
    m_options = std::make_unique<System::CoreOptions>();
    m_session = std::make_unique<System::SessionSettings>(kActivitySpanMs);
    QCOMPARE(GetCoreOptions(), m_options.get());
    QCOMPARE(GetSessionSettings(), m_session.get());

    Engine::registerShellQmlTypes();
    m_engine = std::make_unique<QQmlEngine>();
    m_touch = QTest::createTouchDevice();
}

void tst_OrvelWindow::cleanupTestCase()
{
    m_plainWindow.reset();
    m_keysWindow.reset();
    m_engine.reset();
    m_session.reset();
    m_options.reset();
}

// The window made from QML, shown and active, its counting item in focus and its counters at 0;
// null on failure.
OrvelWindow* tst_OrvelWindow::keysWindow()
{
    if (!m_keysWindow) {
        QQmlComponent component(m_engine.get());
        component.setData(kKeysDocument, QUrl());
        m_keysWindow.reset(qobject_cast<OrvelWindow*>(component.create()));
        if (!m_keysWindow) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
    }
    OrvelWindow* window = m_keysWindow.get();
    if (!showAndWait(window))
        return nullptr;
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    auto* receiver = window->findChild<QQuickItem*>(QStringLiteral("receiver"));
    if (!receiver || !QTest::qWaitFor([receiver] { return receiver->hasActiveFocus(); }))
        return nullptr;
    for (const char* counter : {"presses", "escapes", "releases"})
        window->setProperty(counter, 0);
    return window;
}

// An empty window, shown; null on failure.
OrvelWindow* tst_OrvelWindow::plainWindow()
{
    if (!m_plainWindow) {
        m_plainWindow = std::make_unique<OrvelWindow>();
        m_plainWindow->resize(320, 240);
    }
    return showAndWait(m_plainWindow.get()) ? m_plainWindow.get() : nullptr;
}

void tst_OrvelWindow::title_data()
{
    QTest::addColumn<QStringList>("names");   // given to updateTitle in turn
    QTest::addColumn<QString>("expected");

    QTest::newRow("as constructed") << QStringList() << "BELVO";
    QTest::newRow("empty name") << QStringList{QString()} << "BELVO";
    QTest::newRow("project name") << QStringList{"Hall"} << "Hall - BELVO";
    QTest::newRow("name with its own dash") << QStringList{"North - Floor 2"} << "North - Floor 2 - BELVO";
    QTest::newRow("project closed") << QStringList{"Hall", QString()} << "BELVO";
    QTest::newRow("another project") << QStringList{"Hall", "Annex"} << "Annex - BELVO";
}

void tst_OrvelWindow::title()
{
    QFETCH(QStringList, names);
    QFETCH(QString, expected);

    OrvelWindow window;
    for (const QString& name : names)
        window.updateTitle(name);
    QCOMPARE(window.title(), expected);
}

// The grid of the window's document is fitted to the window before the document's bindings first
// read it, so that its first layout is on the window's cells and not laid out again; then it
// follows the window's size. A window of a document without a grid, or of none, fits nothing.
void tst_OrvelWindow::gridFollowsTheWindow()
{
    Engine::OrvelUI grid;
    QQmlContext context(m_engine->rootContext());
    context.setContextProperty(QStringLiteral("ui"), &grid);
    QSignalSpy changed(&grid, &Engine::OrvelUI::changed);
    QQmlComponent component(m_engine.get());
    component.setData(R"(
import QtQuick 2.15
import Orvel 1.0
OrvelWindow {
    width: 1000; height: 700
    // Every value the binding was evaluated with, in turn.
    property var cells: []
    readonly property real cell: { cells.push(ui.c); return ui.c }
    Item {
        objectName: "row"
        width: ui.size(2)
        height: ui.c
    }
}
)", QUrl());
    std::unique_ptr<QObject> made(component.create(&context));
    auto* window = qobject_cast<OrvelWindow*>(made.get());
    QVERIFY2(window, qPrintable(component.errorString()));
    // 1000 x 700: c = 35, i = 3.89.
    const QList<double> first = numbers(window, "cells");
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first(), 35.0);
    auto* row = window->findChild<QQuickItem*>(QStringLiteral("row"));
    QVERIFY(row);
    QCOMPARE(row->height(), 35.0);
    const int whileMade = changed.count();

    // The grid's own look at the window changes nothing: its host's source answers with the
    // same size.
    grid.setWindowSizeSource([window] { return window->size(); });
    grid.settingsChanged();
    QCOMPARE(changed.count(), whileMade);

    window->resize(800, 800);
    QCOMPARE(grid.c(), 40.0f);
    const QList<double> cells = numbers(window, "cells");
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells.last(), double(grid.c()));
    QCOMPARE(row->height(), double(grid.c()));
    window->resize(800, 800);
    QCOMPARE(changed.count(), whileMade + 1);
    grid.setWindowSizeSource({});
    made.reset();

    // Made from C++, the window has no document; made without a grid, it has none to fit.
    OrvelWindow bare;
    bare.resize(640, 480);
    QQmlComponent gridless(m_engine.get());
    gridless.setData("import Orvel 1.0\nOrvelWindow { width: 640; height: 480 }\n", QUrl());
    std::unique_ptr<QObject> other(gridless.create());
    QVERIFY2(other, qPrintable(gridless.errorString()));
    QCOMPARE(changed.count(), whileMade + 1);
    QCOMPARE(grid.c(), 40.0f);
}

void tst_OrvelWindow::margins_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("notify");

    QTest::newRow("left") << QByteArray("leftMargin") << QByteArray("leftMarginChanged()");
    QTest::newRow("right") << QByteArray("rightMargin") << QByteArray("rightMarginChanged()");
}

void tst_OrvelWindow::margins()
{
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, notify);

    // Windows drawn on the GUI thread share one render context, which tells only the windows
    // that exist when it starts; it starts again once the last window is gone.
    QVERIFY2(QGuiApplication::topLevelWindows().isEmpty(), "a window of an earlier test is still open");
    OrvelWindow window;
    window.resize(200, 150);
    const QMetaObject* meta = window.metaObject();
    const QMetaProperty prop = meta->property(meta->indexOfProperty(property.constData()));
    QVERIFY(prop.isValid());
    QVERIFY(!prop.isWritable());
    QCOMPARE(prop.notifySignal().methodSignature(), notify);
    QSignalSpy changed(&window, QByteArray("2" + notify).constData());
    QVERIFY(changed.isValid());
    QCOMPARE(prop.read(&window).toInt(), 0);

    QVERIFY(showAndWait(&window));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(prop.read(&window).toInt(), 0);

    // Later frames, also of a new size, do not read the margins again.
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.resize(240, 150);
    QTRY_VERIFY(swapped.count() > 0);
    window.grabWindow();
    QCOMPARE(changed.count(), 1);
}

void tst_OrvelWindow::blackBackground()
{
    OrvelWindow* window = plainWindow();
    QVERIFY(window);
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::black));
}

void tst_OrvelWindow::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("back");          // backPressed on the press
    QTest::addColumn<int>("itemPresses");   // seen by the focused item, modifier keys included
    QTest::addColumn<bool>("spaceHeld");    // while pressed
    QTest::addColumn<bool>("switchesFullScreen");
    QTest::addColumn<int>("save");          // saveArrangement on the release

    // QTest presses a modifier key before the key itself, and the item sees that press.
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << 1 << 0 << false << false << 0;
    QTest::newRow("shift+escape") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << 1 << 1 << false << false << 0;
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << 0 << 1 << true << false << 0;
    QTest::newRow("f11") << int(Qt::Key_F11) << 0 << 0 << 1 << false << true << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << 0 << 1 << false << false << 0;
    QTest::newRow("ctrl+c") << int(Qt::Key_C) << int(Qt::ControlModifier) << 0 << 2 << false << false << 1;
    QTest::newRow("c") << int(Qt::Key_C) << 0 << 0 << 1 << false << false << 0;
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier) << 0 << 2 << false << false << 0;
}

void tst_OrvelWindow::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, back);
    QFETCH(int, itemPresses);
    QFETCH(bool, spaceHeld);
    QFETCH(bool, switchesFullScreen);
    QFETCH(int, save);

    OrvelWindow* window = keysWindow();
    QVERIFY(window);
    QSignalSpy backSpy(window, &OrvelWindow::backPressed);
    QSignalSpy saveSpy(window, &OrvelWindow::saveArrangement);
    const bool fullScreen = m_options->fullScreen();
    const auto k = Qt::Key(key);
    const auto mods = Qt::KeyboardModifiers(modifiers);

    QTest::keyPress(window, k, mods);
    QCOMPARE(backSpy.count(), back);
    QCOMPARE(window->property("presses").toInt(), itemPresses);
    QCOMPARE(window->property("escapes").toInt(), 0);
    QCOMPARE(m_session->spacePressed(), spaceHeld);
    QCOMPARE(m_options->fullScreen(), switchesFullScreen ? !fullScreen : fullScreen);
    QCOMPARE(saveSpy.count(), 0);

    QTest::keyRelease(window, k, mods);
    QCOMPARE(saveSpy.count(), save);
    QCOMPARE(m_session->spacePressed(), false);
    QCOMPARE(window->property("releases").toInt(), 0);
    QCOMPARE(backSpy.count(), back);
    QCOMPARE(m_options->fullScreen(), switchesFullScreen ? !fullScreen : fullScreen);
}

void tst_OrvelWindow::fullScreenTwice()
{
    OrvelWindow* window = keysWindow();
    QVERIFY(window);
    const bool before = m_options->fullScreen();
    QSignalSpy changed(m_options.get(), &System::CoreOptions::fullScreenChanged);
    QTest::keyClick(window, Qt::Key_F11);
    QCOMPARE(m_options->fullScreen(), !before);
    QTest::keyClick(window, Qt::Key_F11);
    QCOMPARE(m_options->fullScreen(), before);
    QCOMPARE(changed.count(), 2);
}

void tst_OrvelWindow::touch(OrvelWindow* window, QEvent::Type type, Qt::TouchPointState state)
{
    QTouchEvent::TouchPoint point(0);
    point.setState(state);
    point.setPos(QPointF(50, 50));
    point.setScreenPos(window->mapToGlobal(QPoint(50, 50)));
    QTouchEvent event(type, m_touch, Qt::NoModifier, state, {point});
    QCoreApplication::sendEvent(window, &event);
}

// What has to happen before the input of a row can be given at all.
void tst_OrvelWindow::prepare(OrvelWindow* window, Input input)
{
    switch (input) {
    case Input::MouseRelease:
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(40, 40));
        break;
    case Input::KeyRelease:
        QTest::keyPress(window, Qt::Key_A);
        break;
    case Input::TouchUpdate:
    case Input::TouchEnd:
        touch(window, QEvent::TouchBegin, Qt::TouchPointPressed);
        break;
    default:
        break;
    }
}

void tst_OrvelWindow::deliver(OrvelWindow* window, Input input)
{
    const QPoint at(40, 40);
    switch (input) {
    case Input::MousePress:
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        break;
    case Input::MouseRelease:
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        break;
    case Input::MouseDoubleClick: {
        QMouseEvent event(QEvent::MouseButtonDblClick, at, at, window->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
        break;
    }
    case Input::MouseMove:
        // The platform drops a move to where the pointer already is.
        QTest::mouseMove(window, QPoint(60 + ++m_moves % 20, 60));
        break;
    case Input::KeyPress:
        QTest::keyPress(window, Qt::Key_A);
        break;
    case Input::KeyRelease:
        QTest::keyRelease(window, Qt::Key_A);
        break;
    case Input::Wheel: {
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &event);
        break;
    }
    case Input::TouchBegin:
        touch(window, QEvent::TouchBegin, Qt::TouchPointPressed);
        break;
    case Input::TouchUpdate:
        touch(window, QEvent::TouchUpdate, Qt::TouchPointMoved);
        break;
    case Input::TouchEnd:
        touch(window, QEvent::TouchEnd, Qt::TouchPointReleased);
        break;
    case Input::Resize: {
        const int width = window->width() == 320 ? 330 : 320;
        window->resize(width, 240);
        QTRY_COMPARE(window->width(), width);
        break;
    }
    case Input::Expose: {
        QExposeEvent event(QRegion(0, 0, window->width(), window->height()));
        QCoreApplication::sendEvent(window, &event);
        break;
    }
    case Input::FocusIn: {
        QFocusEvent event(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(window, &event);
        break;
    }
    }
}

// Leaves no button, key or touch point down for the next row.
void tst_OrvelWindow::finish(OrvelWindow* window, Input input)
{
    switch (input) {
    case Input::MousePress:
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(40, 40));
        break;
    case Input::KeyPress:
        QTest::keyRelease(window, Qt::Key_A);
        break;
    case Input::TouchBegin:
    case Input::TouchUpdate:
        touch(window, QEvent::TouchEnd, Qt::TouchPointReleased);
        break;
    default:
        break;
    }
}

void tst_OrvelWindow::userActivity_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("active");

    QTest::newRow("mouse press") << Input::MousePress << true;
    QTest::newRow("mouse release") << Input::MouseRelease << true;
    QTest::newRow("double click") << Input::MouseDoubleClick << true;
    QTest::newRow("mouse move") << Input::MouseMove << true;
    QTest::newRow("key press") << Input::KeyPress << true;
    QTest::newRow("wheel") << Input::Wheel << true;
    QTest::newRow("touch begin") << Input::TouchBegin << true;
    QTest::newRow("touch update") << Input::TouchUpdate << true;
    QTest::newRow("touch end") << Input::TouchEnd << true;
    QTest::newRow("key release") << Input::KeyRelease << false;
    QTest::newRow("resize") << Input::Resize << false;
    QTest::newRow("expose") << Input::Expose << false;
    QTest::newRow("focus in") << Input::FocusIn << false;
}

void tst_OrvelWindow::userActivity()
{
    QFETCH(Input, input);
    QFETCH(bool, active);

    OrvelWindow* window = plainWindow();
    QVERIFY(window);
    prepare(window, input);
    QTRY_VERIFY_WITH_TIMEOUT(!m_session->userActive(), 5000);
    deliver(window, input);
    QCOMPARE(m_session->userActive(), active);
    finish(window, input);
}

void tst_OrvelWindow::withoutSettings()
{
    const bool fullScreen = m_options->fullScreen();
    m_session.reset();
    m_options.reset();
    QVERIFY(!GetSessionSettings());
    QVERIFY(!GetCoreOptions());

    OrvelWindow* window = plainWindow();
    QVERIFY(window);
    QSignalSpy back(window, &OrvelWindow::backPressed);
    QSignalSpy save(window, &OrvelWindow::saveArrangement);
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_F11);
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(back.count(), 1);
    QCOMPARE(save.count(), 1);

    m_options = std::make_unique<System::CoreOptions>();
    m_session = std::make_unique<System::SessionSettings>(kActivitySpanMs);
    QCOMPARE(m_options->fullScreen(), fullScreen);
}

BELVO_TEST_MAIN(tst_OrvelWindow)

#include "tst_orvelwindow.moc"
