/*
 * Checks what a centred modal bar and its variants look like and how they open, close and go away,
 * using live bars in one shared host window. Apart from the check of default values, the tests
 * create their bars through one helper that also registers them, then act by method call or
 * simulated click and read QML properties and signal spies. Opening and closing finish
 * asynchronously, so end states are read after waiting for the matching signal. Qt Test runs the
 * cleanup after every data row, while the window, its frame layer and the wake-lock counters live
 * on between tests.
 */
#include "ModalFixture.h"
#include "support/MessageCapture.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/WindowTypes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;

// The centred bar and its variants in the test main window at 1920 x 1080, where the grid has
// c = 54, i = 6 and starts 3 px in from each edge.
class tst_CenterModalBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void defaults_data();
    void defaults();
    void geometry_data();
    void geometry();
    void captionText();
    void backButtonCallsDoClose();
    void contentFadesInAndOut();
    void invalidObjectCloses_data();
    void invalidObjectCloses();
    void switchTargetOpensAfterClose();
    void screenWakeLock_data();
    void screenWakeLock();
    void selfDestructiveBarGoesWhenClosed();
    void confirmBarCheckBox();

private:
    ModalBar* make(const QString& name, const QVariantMap& options = {});
    QObject* qmlObject(const QByteArray& qml);
    static void click(QQuickItem* item);

    // Guarded pointers, because a bar may delete itself before cleanup; its entry then reads as
    // null.
    QList<QPointer<ModalBar>> m_bars;
    // Owns the helper objects handed to bars; they have to outlive the bars that refer to them.
    std::vector<std::unique_ptr<QObject>> m_objects;
};

// The expected rectangles and sizes further down are worked out from this window size and these
// two grid values, so a mismatch is reported here first instead of as many wrong positions.
void tst_CenterModalBar::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QVERIFY(host()->dynBarsContainer());
    QQuickWindow* window = host()->window();
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(1920, 1080));
    fitUnshownWindow(window);
    QCOMPARE(host()->grid()->c(), 54.0f);
    QCOMPARE(host()->grid()->i(), 6.0f);
}

// Bars go first: one may still hold an object from m_objects in its "object" property.
void tst_CenterModalBar::cleanup()
{
    releaseBars(m_bars);
    m_objects.clear();
}

// Registers the bar before the caller has checked it, so a test that stops at a failed check still
// has its bar released.
ModalBar* tst_CenterModalBar::make(const QString& name, const QVariantMap& options)
{
    ModalBar* bar = createBar(name, options);
    m_bars << bar;
    return bar;
}

// Takes the QML body without its import line. The returned pointer stays owned by m_objects and is
// valid until cleanup; it is null when the QML fails to create an object, which the caller has to
// check.
QObject* tst_CenterModalBar::qmlObject(const QByteArray& qml)
{
    QQmlComponent component(host());
    component.setData("import QtQuick 2.15\n" + qml, QUrl(QStringLiteral("qrc:/modaltest/Object%1.qml").arg(m_objects.size())));
    m_objects.emplace_back(component.create());
    return m_objects.back().get();
}

// Mouse events take window coordinates, hence the item's scene rectangle and not its own x and y.
// The item must already be in a window.
void tst_CenterModalBar::click(QQuickItem* item)
{
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, sceneRect(item).center().toPoint());
}

// The "property" column is a path: a dot steps into an object held by the item, so
// "content.opacity" reads opacity from the object in content.
void tst_CenterModalBar::defaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");   // invalid: null

    QTest::newRow("bar hidden until open") << kCenterBar << "visible" << QVariant(false);
    QTest::newRow("bar blur radius") << kCenterBar << "blurRadius" << QVariant(32);
    QTest::newRow("bar wake lock") << kCenterBar << "screenWakeLock" << QVariant(false);
    QTest::newRow("bar object") << kCenterBar << "object" << QVariant();
    QTest::newRow("bar control") << kCenterBar << "control" << QVariant();
    QTest::newRow("bar switch target") << kCenterBar << "switchTarget" << QVariant();
    QTest::newRow("bar background hidden") << kCenterBar << "background.visible" << QVariant(false);
    QTest::newRow("bar content name") << kCenterBar << "content.objectName" << QVariant("content");
    QTest::newRow("bar content transparent") << kCenterBar << "content.opacity" << QVariant(0.0);
    QTest::newRow("bar background area") << kCenterBar << "bgMA.enabled" << QVariant(true);
    QTest::newRow("self-destructive blur") << kSelfDestructiveBar << "blurRadius" << QVariant(32);
    QTest::newRow("confirm unchecked") << kConfirmBar << "checkBoxChecked" << QVariant(false);
    QTest::newRow("confirm user data") << kConfirmBar << "userData" << QVariant();
    QTest::newRow("legend group") << "Classic/Duvovodaz/EngineryLegend" << "engGroup" << QVariant();
    QTest::newRow("legend destroy on close") << "Classic/Duvovodaz/EngineryLegend" << "destroyOnClose" << QVariant(false);
}

void tst_CenterModalBar::defaults()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // Installed before the item is created, so that warnings from loading its QML count in the
    // last check too.
    BelvoTest::MessageCapture messages;
    QQuickItem* item = host()->rootUI()->createItem(name);
    QVERIFY(item);
    std::unique_ptr<QQuickItem> owned(item);
    QObject* holder = item;
    const QStringList path = property.split(QLatin1Char('.'));
    // Walks every part but the last: "visible" skips the loop, "content.opacity" takes one step.
    // No row has more than one dot, so a step that finds no object is caught by the check after
    // the loop before anything is read from it.
    for (int n = 0; n + 1 < path.size(); ++n)
        holder = holder->property(path[n].toLatin1()).value<QObject*>();
    QVERIFY(holder);
    const QVariant value = holder->property(path.last().toLatin1());
    // An unset QML property can reach C++ as an empty variant, as a nullptr value or as a typed
    // null object pointer, so each of these forms is accepted.
    if (expected.isValid())
        QCOMPARE(value, expected);
    else
        QVERIFY2(value.isNull() || value.userType() == QMetaType::Nullptr || value.value<QObject*>() == nullptr,
                 qPrintable(value.toString()));
    QCOMPARE(messages.texts(QtWarningMsg), QStringList{});
}

void tst_CenterModalBar::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("frameShown");
    QTest::addColumn<QRectF>("rect");
    // Back button: 2c + i square, yStart from the top and xStart from the right.
    QTest::newRow("back button") << "closeButton" << true << QRectF(1920 - 3 - 114, 3, 114, 114);
    // Caption: centred on the button, up to c before it; it starts c/2 past the frame's home
    // button (xStart + c/3 + 1.5c + i = 108 from the left), or c off the left edge while the
    // frame is hidden.
    QTest::newRow("caption") << "caption" << true << QRectF(135, 3, 1803 - 54 - 135, 114);
    // The right end stays at 1803 - 54 = 1749 in both caption rows. Only the start moves, from 135
    // to 54, so the width grows from 1614 to 1695.
    QTest::newRow("caption, frame hidden") << "caption" << false << QRectF(54, 3, 1803 - 54 - 54, 114);
    // Content: below the caption, 3c/4 from the left, right and bottom.
    QTest::newRow("content") << "content" << true << QRectF(40.5, 117, 1920 - 81, 1080 - 117 - 40.5);
}

void tst_CenterModalBar::geometry()
{
    QFETCH(QString, name);
    QFETCH(bool, frameShown);
    QFETCH(QRectF, rect);
    QQuickItem* frame = findItem(host()->dynBarsContainer(), QStringLiteral("staticLayer"));
    QVERIFY(frame);
    // Set before the bar is made, since the caption's left edge depends on whether the frame
    // shows.
    frame->setOpacity(frameShown ? 1.0 : 0.0);
    ModalBar* bar = make(kCenterBar);
    QVERIFY(bar);
    QCOMPARE(sceneRect(bar), QRectF(0, 0, 1920, 1080));
    QQuickItem* item = findItem(bar, name);
    QVERIFY(item);
    // Retried, because the layout may settle only after the event loop has run. The bar is not
    // opened in this test: its geometry has to be right while it is still hidden.
    QTRY_COMPARE(sceneRect(item), rect);
    // The frame belongs to the host and outlives this row, so later tests need it opaque again.
    frame->setOpacity(1.0);
}

void tst_CenterModalBar::captionText()
{
    ModalBar* bar = make(kCenterBar);
    QVERIFY(bar);
    QObject* caption = bar->property("caption").value<QObject*>();
    QVERIFY(caption);
    QCOMPARE(caption->property("font").value<QFont>().pixelSize(), 54);
    QCOMPARE(caption->property("elide").toInt(), int(Qt::ElideRight));
    QCOMPARE(caption->property("clip").toBool(), true);
    QCOMPARE(caption->property("color").value<QColor>(),
             host()->skin()->commonBar().centerModalBarText);
    // At most 1695 px for 200 letters leaves about 8 px for each, far too little for a W at 54 px,
    // so the text must be elided.
    caption->setProperty("text", QString(200, QLatin1Char('W')));
    QVERIFY(caption->property("truncated").toBool());
}

// Clicks without waiting for the opening to end, so the button has to work during the fade as
// well. One click must give exactly one close request and one beforeClose.
void tst_CenterModalBar::backButtonCallsDoClose()
{
    ModalBar* bar = make(kRecordingBar);
    QVERIFY(bar);
    QSignalSpy beforeClose(bar, &ModalBar::beforeClose);
    bar->open();
    click(findItem(bar, QStringLiteral("closeButton")));
    QCOMPARE(bar->property("closeRequests").toInt(), 1);
    QCOMPARE(beforeClose.count(), 1);
}

void tst_CenterModalBar::contentFadesInAndOut()
{
    ModalBar* bar = make(kCenterBar);
    QVERIFY(bar);
    QQuickItem* content = findItem(bar, QStringLiteral("content"));
    QQuickItem* caption = findItem(bar, QStringLiteral("caption"));
    QSignalSpy opened(bar, &ModalBar::opened);
    QSignalSpy closed(bar, &ModalBar::closed);

    bar->open();
    QVERIFY(bar->isVisible());
    // Read before the event loop runs again: the content must start below full opacity and not
    // jump to it.
    QVERIFY(content->opacity() < 1);
    // The 30 seconds are only an upper limit for slow machines; the wait returns as soon as the
    // signal comes.
    QVERIFY(opened.wait(30000));
    QCOMPARE(content->opacity(), 1.0);
    QCOMPARE(caption->opacity(), 1.0);

    bar->close();
    // close() only starts the fade; the bar must stay visible until closed is emitted, or the fade
    // could not be seen.
    QVERIFY(bar->isVisible());
    QVERIFY(closed.wait(30000));
    QCOMPARE(content->opacity(), 0.0);
    QVERIFY(!bar->isVisible());
}

// Only a change of "valid" from true to false closes the bar. The second row starts at false and
// is set to true, which must not close it; the third has no such property, and its invalid variant
// means nothing is written.
void tst_CenterModalBar::invalidObjectCloses_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QVariant>("valid");
    QTest::addColumn<int>("closes");
    QTest::newRow("valid turns false") << QByteArray("QtObject { property bool valid: true }") << QVariant(false) << 1;
    QTest::newRow("valid stays true") << QByteArray("QtObject { property bool valid: false }") << QVariant(true) << 0;
    QTest::newRow("no valid property") << QByteArray("QtObject { property int other: 0 }") << QVariant() << 0;
}

void tst_CenterModalBar::invalidObjectCloses()
{
    QFETCH(QByteArray, object);
    QFETCH(QVariant, valid);
    QFETCH(int, closes);
    BelvoTest::MessageCapture messages;
    QObject* shown = qmlObject(object);
    QVERIFY(shown);
    ModalBar* bar = make(kCenterBar, {{QStringLiteral("object"), QVariant::fromValue(shown)}});
    QVERIFY(bar);
    QCOMPARE(bar->property("object").value<QObject*>(), shown);
    bar->open();
    // Created after open(), so only a close caused by the property change below is counted.
    QSignalSpy beforeClose(bar, &ModalBar::beforeClose);
    if (valid.isValid())
        shown->setProperty("valid", valid);
    QCOMPARE(beforeClose.count(), closes);
    QCOMPARE(messages.texts(QtWarningMsg), QStringList{});
}

void tst_CenterModalBar::switchTargetOpensAfterClose()
{
    ModalBar* first = make(kCenterBar);
    ModalBar* next = make(kCenterBar);
    QVERIFY(first && next);
    first->setProperty("switchTarget", QVariant::fromValue<QObject*>(next));
    QSignalSpy opened(first, &ModalBar::opened);
    QSignalSpy closed(first, &ModalBar::closed);
    first->open();
    QVERIFY(opened.wait(30000));
    first->close();
    // The target must not appear while the first bar is still fading out; it opens once that bar
    // has closed.
    QVERIFY(!next->isVisible());
    QVERIFY(closed.wait(30000));
    QVERIFY(next->isVisible());
}

void tst_CenterModalBar::screenWakeLock_data()
{
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QList<int>>("counts");   // locks, releases after: open, close, open again
    // The pairs are running totals: {1, 0} after opening, {1, 1} after closing, {2, 1} after
    // opening again. A reopened bar therefore takes a fresh lock.
    QTest::newRow("on") << true << QList<int>{1, 0, 1, 1, 2, 1};
    QTest::newRow("off") << false << QList<int>{0, 0, 0, 0, 0, 0};
}

void tst_CenterModalBar::screenWakeLock()
{
    QFETCH(bool, lock);
    QFETCH(QList<int>, counts);
    auto* global = host()->global();
    // The counters are shared with bars from earlier tests, so only the difference from these
    // starting values is compared.
    const int locks = global->locks;
    const int releases = global->releases;
    ModalBar* bar = make(kCenterBar, {{QStringLiteral("screenWakeLock"), lock}});
    QVERIFY(bar);
    QSignalSpy closed(bar, &ModalBar::closed);

    bar->open();
    QCOMPARE(QList<int>({global->locks - locks, global->releases - releases}), counts.mid(0, 2));
    bar->close();
    // The release is looked at only after closed, whereas the lock is expected as soon as open()
    // returns.
    QVERIFY(closed.wait(30000));
    QCOMPARE(QList<int>({global->locks - locks, global->releases - releases}), counts.mid(2, 2));
    bar->open();
    QCOMPARE(QList<int>({global->locks - locks, global->releases - releases}), counts.mid(4, 2));
}

void tst_CenterModalBar::selfDestructiveBarGoesWhenClosed()
{
    QPointer<ModalBar> bar = make(kSelfDestructiveBar);
    QVERIFY(bar);
    QSignalSpy closed(bar.data(), &ModalBar::closed);
    // This is the bar's own signal, not QObject::destroyed: it is emitted while the bar still
    // exists, and the deletion follows from the event loop. That is why the pointer is checked
    // with a retry at the end.
    QSignalSpy destroyed(bar.data(), &ModalBar::destroyed);
    bar->open();
    bar->close();
    QCOMPARE(destroyed.count(), 0);
    QVERIFY(closed.wait(30000));
    QCOMPARE(destroyed.count(), 1);
    QTRY_VERIFY(bar.isNull());
}

void tst_CenterModalBar::confirmBarCheckBox()
{
    ModalBar* bar = make(kConfirmBar, {{QStringLiteral("message"), QStringLiteral("Load it?")}});
    QVERIFY(bar);
    QCOMPARE(bar->property("checkBoxLabel").toString(),
             host()->messages()->langString("applicationErrorProjectFileVersionConfirm"));
    // Without this, a missing translation could pass the comparison above as two equal empty
    // strings.
    QVERIFY(!bar->property("checkBoxLabel").toString().isEmpty());
    QCOMPARE(bar->property("message").toString(), QStringLiteral("Load it?"));
    bar->open();

    QQuickItem* message = findItem(bar, QStringLiteral("message"));
    QQuickItem* checkBox = findItem(bar, QStringLiteral("checkBox"));
    QQuickItem* ok = findItem(bar, QStringLiteral("okButton"));
    QVERIFY(message && checkBox && ok);
    // 13 columns and the 12 gaps between them: 702 + 72 = 774, the same width as the check box row
    // below.
    QCOMPARE(message->width(), 13 * 54.0 + 12 * 6.0);
    QCOMPARE(checkBox->size(), QSizeF(774, 81));
    QCOMPARE(ok->size(), QSizeF(6 * 54 + 5 * 6, 114));

    // The string form looks the signal up by name at run time, so it also finds one declared in
    // QML. Toggling the check box twice must leave the count at 0; only the OK button confirms.
    QSignalSpy confirm(bar, SIGNAL(confirm()));
    click(checkBox);
    QCOMPARE(bar->property("checkBoxChecked").toBool(), true);
    click(checkBox);
    QCOMPARE(bar->property("checkBoxChecked").toBool(), false);
    QCOMPARE(confirm.count(), 0);
    click(ok);
    QCOMPARE(confirm.count(), 1);
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_CenterModalBar, ModalTest::document())
#include "tst_centermodalbar.moc"
