/*
 * Draws rounded rectangles and check boxes in one window, grabs the window and compares single
 * pixels with the colours expected there. The scene is built once in initTestCase and reached
 * through m_group, and the tests only read it. The data functions give an object name with offsets
 * or colours; the test functions find that item, turn its place in the scene into an image
 * position and sample the picture from shot().
 */
#include "ControlsFixture.h"
#include "support/Shots.h"

#include <QColor>
#include <QImage>

using namespace ControlsTest;

namespace {

// These repeat the colours written as text in the scene of initTestCase, so change both together.
// Any two differ by 255 in at least one channel, far beyond the tolerance of near().
const QColor kBackdrop(Qt::black);
const QColor kFill(0xff, 0x00, 0x00);
const QColor kBorder(0x00, 0x00, 0xff);
const QColor kMain(0x00, 0xff, 0x00);

// Each channel is compared on its own and alpha is left out. With a tolerance of 8, (248, 8, 0)
// passes as kFill and (246, 0, 0) does not, being 9 away from 255.
bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// The rounded rectangles and the check boxes drawn in a real window on a black backdrop; the
// pictures are saved in the test's build folder.
class tst_InputsGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void roundedRectangles_data();
    void roundedRectangles();
    void checkBoxes_data();
    void checkBoxes();

private:
    QImage shot(const QString& name);

    Controls m_controls;
    QQuickItem* m_group = nullptr;
};

void tst_InputsGl::initTestCase()
{
    prepareWindow(true);
    // A check that fails inside a helper returns from the helper alone, so the failure has to be
    // asked for here.
    if (QTest::currentTestFailed())
        return;
    m_group = m_controls.item(
        "Rectangle {\n"
        "    anchors.fill: parent; color: \"black\"\n"
        "    RoundedRectangle { objectName: \"plain\"; x: 100; y: 100; width: 400; height: 200; radius: 100; color: \"#ff0000\" }\n"
        "    RoundedRectangle { objectName: \"framed\"; x: 600; y: 100; width: 400; height: 200; radius: 50; borderWidth: 10;\n"
        "                       color: \"#ff0000\"; borderColor: \"#0000ff\" }\n"
        "    RoundedRectangle { objectName: \"mixed\"; x: 1100; y: 100; width: 400; height: 200; radius: 60; radiusTopLeft: 1;\n"
        "                       radiusBottomRight: 500; color: \"#ff0000\" }\n"
        "    OrvelCheckBox { objectName: \"unchecked\"; x: 100; y: 500; text: \"Off\"; mainColor: \"#00ff00\" }\n"
        "    OrvelCheckBox { objectName: \"checked\"; x: 400; y: 500; text: \"On\"; mainColor: \"#00ff00\"; checked: true }\n"
        "    OrvelCheckBox { objectName: \"partly\"; x: 700; y: 500; text: \"Some\"; mainColor: \"#00ff00\"; tristate: true;\n"
        "                    checkState: Qt.PartiallyChecked }\n"
        "}");
    QVERIFY(m_group);
}

void tst_InputsGl::cleanupTestCase()
{
    m_controls.clear();
}

// The picture is saved before the caller compares it, so a failing row leaves it behind. Callers
// use scene coordinates as pixel positions, which needs one image pixel per scene unit.
QImage tst_InputsGl::shot(const QString& name)
{
    QImage image = host()->window()->grabWindow();
    BelvoTest::saveShot(image, name + QStringLiteral(".png"));
    return image;
}

void tst_InputsGl::roundedRectangles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");   // from the item's top left
    QTest::addColumn<QColor>("expected");

    // Radius 100 on a 200 px high item: the short sides are half circles.
    QTest::newRow("plain centre") << "plain" << QPoint(200, 100) << kFill;
    // (10, 10) is about 127 px from the arc's centre at (100, 100), outside the radius of 100.
    QTest::newRow("plain corner cut") << "plain" << QPoint(10, 10) << kBackdrop;
    QTest::newRow("plain top edge") << "plain" << QPoint(200, 2) << kFill;
    QTest::newRow("plain round end") << "plain" << QPoint(2, 100) << kFill;
    // The border lies inside the item.
    QTest::newRow("framed border") << "framed" << QPoint(5, 100) << kBorder;
    QTest::newRow("framed fill") << "framed" << QPoint(15, 100) << kFill;
    QTest::newRow("framed corner cut") << "framed" << QPoint(3, 3) << kBackdrop;
    QTest::newRow("framed top border") << "framed" << QPoint(200, 5) << kBorder;
    // Own radii: a sharp top left, a bottom right held to half the height.
    QTest::newRow("mixed sharp corner") << "mixed" << QPoint(2, 2) << kFill;
    // The bottom left keeps the common radius of 60: (8, 192) is about 74 px from (60, 140), so it
    // is cut.
    QTest::newRow("mixed shared radius") << "mixed" << QPoint(8, 192) << kBackdrop;
    QTest::newRow("mixed held radius") << "mixed" << QPoint(385, 185) << kBackdrop;
    // The held radius of 100 has its centre at (300, 100), 42 px away, so this point is filled. A
    // radius of 500 would centre at (-100, -300), 608 px away, and cut it.
    QTest::newRow("mixed inside held radius") << "mixed" << QPoint(330, 130) << kFill;
}

void tst_InputsGl::roundedRectangles()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    QQuickItem* item = findItem(m_group, name);
    QVERIFY(item);
    // The offsets of the rows are worked out for 400 x 200; another size would sample the wrong
    // places.
    QCOMPARE(sceneRect(item).size(), QSizeF(400, 200));
    const QImage image = shot(QStringLiteral("inputs_rounded"));
    const QColor actual = image.pixelColor(sceneRect(item).topLeft().toPoint() + at);
    QVERIFY2(near(actual, expected), qPrintable(actual.name()));
}

void tst_InputsGl::checkBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QColor>("insideFrame");
    QTest::addColumn<QColor>("centre");

    QTest::newRow("unchecked") << "unchecked" << kMain << kBackdrop << kBackdrop;
    // An invalid colour leaves the centre unchecked. Its channels read as 0, so near() would take
    // it for black.
    QTest::newRow("checked") << "checked" << kMain << kMain << QColor();
    QTest::newRow("partly checked") << "partly" << kMain << kBackdrop << kMain;
}

void tst_InputsGl::checkBoxes()
{
    QFETCH(QString, name);
    QFETCH(QColor, frame);
    QFETCH(QColor, insideFrame);
    QFETCH(QColor, centre);
    QQuickItem* box = findItem(m_group, name);
    QVERIFY(box);
    const QRectF indicator = sceneRect(findItem(box, QStringLiteral("indicator")));
    QCOMPARE(indicator.size(), QSizeF(40.5, 40.5));
    const QImage image = shot(QStringLiteral("inputs_checkboxes"));
    // Half the height keeps the samples away from the corners. From the left, +1 falls in the 3 px
    // border and +4 in the gap before the inset, which a checked box fills.
    const int y = int(indicator.center().y());
    // Border 3 px, inset 6 px.
    const QColor border = image.pixelColor(int(indicator.left()) + 1, y);
    QVERIFY2(near(border, frame), qPrintable(border.name()));
    const QColor inside = image.pixelColor(int(indicator.left()) + 4, y);
    QVERIFY2(near(inside, insideFrame), qPrintable(inside.name()));
    // The tick covers the middle of a checked box; the look of the tick is its own.
    if (centre.isValid()) {
        const QColor middle = image.pixelColor(indicator.center().toPoint());
        QVERIFY2(near(middle, centre), qPrintable(middle.name()));
    }
}

BELVO_SHELL_TEST_MAIN(tst_InputsGl)

#include "tst_inputsgl.moc"
