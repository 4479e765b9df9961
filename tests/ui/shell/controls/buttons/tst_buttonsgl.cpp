#include "ControlFixture.h"

using namespace ControlTest;

namespace {

const QColor kBackdrop(0x20, 0x20, 0x20);

QString describe(const QColor& actual, const QColor& expected)
{
    return QStringLiteral("%1, expected %2").arg(actual.name(QColor::HexArgb), expected.name(QColor::HexArgb));
}

// The colour of a pixel on the middle of an item's left edge, inside its frame.
QPoint leftFrame(const QQuickItem* item, int inset)
{
    const QRectF rect = sceneRect(item);
    return QPoint(int(rect.left()) + inset, int(rect.center().y()));
}

} // namespace

// The PIN pad after a wrong PIN beside the buttons, drawn in a real window; the pictures are
// saved in the test's build folder.
class tst_ButtonsGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void padAndButtons();

private:
    ControlMaker m_maker;
};

void tst_ButtonsGl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void tst_ButtonsGl::padAndButtons()
{
    QString errors;
    QQuickItem* scene = m_maker.make(
        "Rectangle {\n"
        "  width: 1920; height: 1080; color: '#202020'\n"
        "  PasswordPinPad { objectName: 'pad'; x: 100; y: 100; pwd: '1234'; wrongPass: true }\n"
        "  Row { x: 700; y: 100; spacing: 30\n"
        "    Button { objectName: 'button'; innerText: '7' }\n"
        "    Button { objectName: 'activeButton'; active: true; img.source: 'image://orvel/Classic/Images/ico_ok.svg?iconSystem1=white' }\n"
        "    Button_cl { objectName: 'clButton'; innerText: 'A' }\n"
        "    Button_s1 { objectName: 's1Button'; innerText: 'B' }\n"
        "    Button { objectName: 'disabledButton'; innerText: 'C'; enabled: false }\n"
        "  }\n"
        "  Row { x: 700; y: 300; spacing: 30\n"
        "    OrvelButton { objectName: 'orvelButton'; Text { text: 'Go'; color: 'white'; font.pixelSize: 30 } }\n"
        "    ButtonWithIcon { objectName: 'iconButton'; icon.source: 'image://orvel/Classic/Images/ico_ok.svg?iconSystem1=white' }\n"
        "    SubjButton { objectName: 'subjButton'; subjColor: '#ffd700'; icon: 'image://orvel/Classic/Images/ico_add.svg' }\n"
        "    OnOffButton { objectName: 'toggle'; value: true }\n"
        "  }\n"
        "}\n",
        &errors);
    QVERIFY2(scene, qPrintable(errors));
    QQuickItem* pad = findItem(scene, QStringLiteral("pad"));
    QVERIFY(pad);
    QCOMPARE(pad->size(), QSizeF(8 * kC + 7 * kI, 11 * kC + 10 * kI));

    QImage shot;
    QTRY_VERIFY((shot = window()->grabWindow()).pixelColor(sceneRect(pad).topLeft().toPoint() - QPoint(5, 5)) == kBackdrop);
    QVERIFY(shot.save(QStringLiteral("buttons_pad_wrong.png")));

    // The wrong PIN's frame is plain red.
    const QPoint frame = leftFrame(findItem(pad, QStringLiteral("header")), 0);
    QCOMPARE(shot.pixelColor(frame), QColor(0xFF, 0, 0));
    // The four stars are drawn inside the header, and nothing but backdrop outside the keys.
    const QRectF header = sceneRect(findItem(pad, QStringLiteral("header")));
    int lit = 0;
    for (int x = int(header.left()) + 10; x < int(header.right()) - 10; ++x)
        lit += shot.pixelColor(x, int(header.center().y())) != kBackdrop;
    QVERIFY2(lit > 8, qPrintable(QString::number(lit)));

    const QColor grayBorder = host()->skin()->property("buttonGrayBorderNormal").value<QColor>();
    const QColor highlight = host()->skin()->property("ch").value<QColor>();
    const QColor blackBorder = host()->skin()->property("buttonBlackBorderNormal").value<QColor>();
    const struct { const char* name; QColor colour; } frames[] = {
        {"button", grayBorder}, {"activeButton", highlight}, {"clButton", blackBorder},
    };
    for (const auto& f : frames) {
        const QColor actual = shot.pixelColor(leftFrame(findItem(scene, QString::fromLatin1(f.name)), 1));
        QVERIFY2(actual == f.colour, qPrintable(QStringLiteral("%1: ").arg(f.name) + describe(actual, f.colour)));
    }
    // The disabled button shows its frame at 0.3 over the backdrop.
    const QColor dimmed = shot.pixelColor(leftFrame(findItem(scene, QStringLiteral("disabledButton")), 1));
    QVERIFY2(qAbs(dimmed.red() - int(0.3 * grayBorder.red() + 0.7 * kBackdrop.red())) <= 3, qPrintable(dimmed.name()));

    // The switch's thumb, on: the good-state colour at its centre.
    QQuickItem* thumb = findItem(findItem(scene, QStringLiteral("toggle")), QStringLiteral("thumb"));
    QVERIFY(thumb);
    QCOMPARE(shot.pixelColor(centre(thumb)), host()->skin()->property("goodState").value<QColor>());
    QVERIFY(shot.copy(sceneRect(findItem(scene, QStringLiteral("button"))).toRect().adjusted(-10, -10, 1200, 400))
                .save(QStringLiteral("buttons_family.png")));
}

BELVO_SHELL_TEST_MAIN(tst_ButtonsGl)
#include "tst_buttonsgl.moc"
