// The user selector as the window shows it: the token's age fades the grey of its right end.
#include "SignInFixture.h"

#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/support/Pixels.h"
#include "support/Shots.h"

#include <QtTest>

using namespace SignInTest;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using BelvoShellTest::over;

class tst_SignInGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void greyAtHalfLifetime();

private:
    SignInLogic m_logic;
    QPointer<QQuickItem> m_stage;
};

void tst_SignInGl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    Vesk::Orvel::Logic::LNavoUISession::registerTypes();
    host()->setContextProperty(QStringLiteral("logic"), QVariant::fromValue<QObject*>(&m_logic));
    QQuickWindow* window = host()->window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void tst_SignInGl::cleanupTestCase()
{
    delete m_stage.data();
    host()->setContextProperty(QStringLiteral("logic"), QVariant());
}

void tst_SignInGl::greyAtHalfLifetime()
{
    // A black stage under the selector, so that what the gradient lets through is known.
    QQuickWindow* window = host()->window();
    QQmlComponent stage(host(), QUrl(QStringLiteral("qrc:/signintest/Stage.qml")));
    m_stage = qobject_cast<QQuickItem*>(stage.create(host()->rootContext()));
    QVERIFY2(m_stage, qPrintable(stage.errorString()));
    m_stage->setParentItem(window->contentItem());
    QQuickItem* selector = host()->rootUI()->createItem(kUserSelector);
    QVERIFY(selector);
    selector->setParentItem(m_stage);
    selector->setPosition(QPointF(400, 300));

    constexpr qint64 kLifetime = 4000;
    m_logic.auth.setUserInfo(QJsonObject{{"displayName", "Ann Lee"}});
    // The age timer steps the grey by 0.04 every 20th of the lifetime; a step that comes late on a
    // loaded machine can jump over a narrow window around 0.4, so the first step past half the
    // lifetime is taken, and the picture is judged against the grey it was drawn with. That grey
    // can never be below what the token's age at the grab gives. A machine so loaded that the
    // token expired before the grab gives it a new token and starts again.
    const auto grey = [&] { return selector->property("rightGrey").toReal(); };
    qreal drawn = -1;
    QImage shot;
    QElapsedTimer age;
    for (int tokens = 0; tokens < 5 && drawn <= 0.1; ++tokens) {
        age.start();
        m_logic.auth.setToken(BelvoTest::parseObject(token(kLifetime)));
        QVERIFY(selector->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(grey() <= 0.42, kLifetime);
        drawn = -1;
        for (int tries = 0; tries < 5 && drawn != grey(); ++tries) {
            drawn = grey();
            shot = window->grabWindow();
        }
        QCOMPARE(grey(), drawn);
    }
    const qreal oldest = 0.8 * (1 - qreal(age.elapsed()) / kLifetime);
    QVERIFY2(drawn >= oldest - 0.01, qPrintable(QStringLiteral("%1 < %2").arg(drawn).arg(oldest)));
    QVERIFY2(drawn > 0.1, qPrintable(QString::number(drawn)));
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("signin_selector.png")));

    const QRectF box = sceneRect(selector);
    const qreal border = rootValue(QStringLiteral("ui.i / 2")).toReal();
    QVERIFY(border >= 1);
    // Just inside the border at the right end the gradient is nearly opaque grey; at the left
    // end it lets the black stage through.
    const int y = int(box.top() + border + 1);
    QVERIFY(box.width() > border * 10);
    const auto seen = [&](int x) {
        const QColor expected = over(QColor::fromRgbF(drawn, drawn, drawn, (x - box.left()) / box.width()), Qt::black);
        const QColor actual = shot.pixelColor(x, y);
        return near(actual, expected, 8) ? QString() : describe(actual, expected);
    };
    const int right = int(box.right() - border - 2);
    QVERIFY2(seen(right).isEmpty(), qPrintable(seen(right)));
    const int left = int(box.left() + border + 1);
    QVERIFY2(seen(left).isEmpty(), qPrintable(seen(left)));
    // The border is drawn in the selector's colour.
    const QColor edge = shot.pixelColor(int(box.left()) + 1, int(box.center().y()));
    const QColor main = rootValue(QStringLiteral("Skin.window.main")).value<QColor>();
    QVERIFY2(near(edge, main, 8), qPrintable(describe(edge, main)));
    delete selector;
}

BELVO_SHELL_TEST_MAIN_WITH(tst_SignInGl, QUrl(QStringLiteral("qrc:/signintest/SignInMain.qml")))

#include "tst_signingl.moc"
