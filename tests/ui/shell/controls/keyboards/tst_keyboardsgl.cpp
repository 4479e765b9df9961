#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/WindowTypes.h"
#include "KeyboardFixture.h"
#include "ui/shell/skin/Skin.h"
#include "support/Shots.h"

#include <QSignalSpy>
#include <QtTest>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;
using namespace KeyboardTest;

using BelvoShellTest::near;

namespace {

// How many pixels of the shot inside the item have the colour.
int pixelsOf(const QImage& shot, QQuickItem* item, const QColor& colour)
{
    const QRect area = sceneRect(item).toAlignedRect() & shot.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(shot.pixelColor(x, y), colour, 8) ? 1 : 0;
    }
    return count;
}

} // namespace

// Each keyboard drawn in a real window: its keys in the pad's colour, the cloud code's current
// character on the highlight. The pictures are saved in the test's build folder.
class tst_KeyboardsGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawn_data();
    void drawn();
};

void tst_KeyboardsGl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QQuickWindow* window = host()->window();
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void tst_KeyboardsGl::drawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("drawnKeys");
    QTest::addColumn<QStringList>("blankKeys");   // hidden or dimmed: nothing of the pad's colour

    QTest::newRow("port") << kPort << "keyboard_port.png" << QStringList{"key8", "keyOk", "keyDelLeft"}
                          << QStringList{"keyDot"};
    QTest::newRow("ip") << kIp << "keyboard_ip.png" << QStringList{"key8", "keyDot", "keyOk"} << QStringList{};
    QTest::newRow("cloud") << kCloud << "keyboard_cloud.png" << QStringList{"key8", "keyCopy", "loadButton"}
                           << QStringList{"keyPaste"};
}

void tst_KeyboardsGl::drawn()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QStringList, drawnKeys);
    QFETCH(QStringList, blankKeys);
    QPointer<ModalBar> bar = createBar(name);
    QVERIFY(bar);
    QSignalSpy opened(bar.data(), &ModalBar::opened);
    bar->open();
    QVERIFY(opened.wait(5000));
    const QImage shot = host()->window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, picture));

    const QColor keyColour = host()->skin()->property("settingsMain").value<QColor>();
    for (const QString& key : drawnKeys) {
        QQuickItem* item = findItem(bar, key);
        QVERIFY2(item, qPrintable(key));
        // The dot is a few pixels only.
        QVERIFY2(pixelsOf(shot, item, keyColour) > 3, qPrintable(key));
    }
    for (const QString& key : blankKeys)
        QVERIFY2(pixelsOf(shot, findItem(bar, key), keyColour) == 0, qPrintable(key));

    if (name == kCloud) {
        // The current character, the first, lies on the highlight; the next one does not.
        const QColor highlight = host()->skin()->property("buttonBlackBorderHighLight").value<QColor>();
        const QRectF first = sceneRect(findItem(bar, QStringLiteral("cloudChar0")));
        const QRectF second = sceneRect(findItem(bar, QStringLiteral("cloudChar1")));
        const QPoint aboveGlyph(int(first.center().x()), int(first.top()) + 10);
        QVERIFY(near(shot.pixelColor(aboveGlyph), highlight, 3));
        QVERIFY(!near(shot.pixelColor(aboveGlyph + QPoint(int(second.left() - first.left()), 0)), highlight, 3));
    }

    bar->destroyBar();
    QTRY_VERIFY(bar.isNull());
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_KeyboardsGl, ModalTest::document())
#include "tst_keyboardsgl.moc"
