#include "ui/shell/support/Pixels.h"
#include "ControlFixture.h"
#include "support/Shots.h"

using namespace ControlTest;

using BelvoShellTest::near;
using BelvoShellTest::describe;

namespace {

const QColor kBackdrop(0x20, 0x20, 0x20);

// top drawn with the given opacity over bottom.
QColor over(const QColor& top, const QColor& bottom, qreal alpha)
{
    return QColor::fromRgbF(alpha * top.redF() + (1 - alpha) * bottom.redF(),
                            alpha * top.greenF() + (1 - alpha) * bottom.greenF(),
                            alpha * top.blueF() + (1 - alpha) * bottom.blueF());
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
        "    Button { objectName: 'activeButton'; active: true; img.source: 'image://orvel/Classic/Images/ico_ok.svg?iconSystem1=#FFFFFF' }\n"
        "    Button_cl { objectName: 'clButton'; innerText: 'A' }\n"
        "    Button_s1 { objectName: 's1Button'; innerText: 'B' }\n"
        "    Button { objectName: 'disabledButton'; innerText: 'C'; enabled: false }\n"
        "  }\n"
        "  Row { x: 700; y: 300; spacing: 30\n"
        "    OrvelButton { objectName: 'orvelButton'; Text { text: 'Go'; color: 'white'; font.pixelSize: 30 } }\n"
        "    ButtonWithIcon { objectName: 'iconButton'; icon.source: 'image://orvel/Classic/Images/ico_ok.svg?iconSystem1=#FFFFFF' }\n"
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
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("buttons_pad_wrong.png")));

    // The wrong PIN's frame is plain red.
    const QPoint frame = leftFrame(findItem(pad, QStringLiteral("header")), 0);
    QCOMPARE(shot.pixelColor(frame), QColor(0xFF, 0, 0));
    // The four stars are drawn inside the header, and nothing but backdrop outside the keys.
    const QRectF header = sceneRect(findItem(pad, QStringLiteral("header")));
    int lit = 0;
    for (int x = int(header.left()) + 10; x < int(header.right()) - 10; ++x)
        lit += shot.pixelColor(x, int(header.center().y())) != kBackdrop;
    QVERIFY2(lit > 8, qPrintable(QString::number(lit)));

    // A frame pixel: the border's colour over the half-opaque background over the backdrop
    // (the skin's normal borders are fully transparent, so there the background shows).
    const auto skinColour = [](const char* name) { return host()->skin()->property(name).value<QColor>(); };
    const QColor cv = skinColour("cv");
    const QColor ch = skinColour("ch");
    const struct { const char* name; QColor background; QColor border; qreal opacity; } frames[] = {
        {"button", cv, skinColour("buttonGrayBorderNormal"), 1.0},
        {"activeButton", cv, ch, 1.0},
        {"clButton", Qt::transparent, skinColour("buttonBlackBorderNormal"), 1.0},
        {"s1Button", QColor(0x80, 0x80, 0x80), skinColour("buttonGrayBorderNormal"), 1.0},
        {"disabledButton", cv, skinColour("buttonGrayBorderNormal"), 0.3},
    };
    for (const auto& f : frames) {
        const QColor base = over(f.background, kBackdrop, 0.5 * f.background.alphaF());
        const QColor drawn = over(over(f.border, base, f.border.alphaF()), kBackdrop, f.opacity);
        const QColor actual = shot.pixelColor(leftFrame(findItem(scene, QString::fromLatin1(f.name)), 1));
        QVERIFY2(near(actual, drawn, 3), qPrintable(QStringLiteral("%1: ").arg(f.name) + describe(actual, drawn)));
    }

    // The switch's thumb, on: the good-state colour at its centre.
    QQuickItem* thumb = findItem(findItem(scene, QStringLiteral("toggle")), QStringLiteral("thumb"));
    QVERIFY(thumb);
    QCOMPARE(shot.pixelColor(centre(thumb)), host()->skin()->property("goodState").value<QColor>());
    QVERIFY(BelvoTest::saveShot(
        shot.copy(sceneRect(findItem(scene, QStringLiteral("button"))).toRect().adjusted(-10, -10, 1200, 400)),
        QStringLiteral("buttons_family.png")));
}

BELVO_SHELL_TEST_MAIN(tst_ButtonsGl)
#include "tst_buttonsgl.moc"
