#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/modal/ModalBar.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

using Vesk::Orvel::Engine::ModalBar;

namespace {

// Each animation property holds an object whose "running" records what the bar looked like when
// it was started, and in which order things happened.
const char kRecordingBar[] = R"(
import QtQuick 2.15
import Orvel 1.0
ModalBar {
    id: bar
    property var log: []
    onBeforeClose: log.push("beforeClose")
    property QtObject openAnimation: QtObject {
        property bool running: false
        onRunningChanged: bar.log.push("open running=" + running + " visible=" + bar.visible + " focus=" + bar.focus)
    }
    property QtObject closeAnimation: QtObject {
        property bool running: false
        onRunningChanged: bar.log.push("close running=" + running)
    }
}
)";

// Real animations that end with the bar's own signals, as concrete bars write them.
const char kAnimatedBar[] = R"(
import QtQuick 2.15
import Orvel 1.0
ModalBar {
    id: bar
    property Animation openAnimation: SequentialAnimation {
        PauseAnimation { duration: 20 }
        ScriptAction { script: bar.opened() }
    }
    property Animation closeAnimation: SequentialAnimation {
        PauseAnimation { duration: 20 }
        ScriptAction { script: bar.closed() }
    }
}
)";

const char kBareBar[] = R"(
import QtQuick 2.15
import Orvel 1.0
ModalBar {}
)";

} // namespace

class tst_ModalBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openAndClose_data();
    void openAndClose();
    void animationsEndWithSignals();
    void destroyBarTellsOnceBeforeDeletion();

private:
    std::unique_ptr<ModalBar> create(const QByteArray& qml);

    std::unique_ptr<QQmlEngine> m_engine;
};

void tst_ModalBar::initTestCase()
{
    Vesk::Orvel::Engine::registerShellQmlTypes();
    m_engine = std::make_unique<QQmlEngine>();
}

std::unique_ptr<ModalBar> tst_ModalBar::create(const QByteArray& qml)
{
    // A local URL (a remote one loads imports asynchronously), one per document: the engine caches
    // compiled documents by URL.
    static int documents = 0;
    QQmlComponent component(m_engine.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/tst_modalbar/Bar%1.qml").arg(++documents)));
    std::unique_ptr<ModalBar> bar(qobject_cast<ModalBar*>(component.create()));
    if (!bar)
        qWarning() << component.errorString();
    return bar;
}

void tst_ModalBar::openAndClose_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("with animations")
        << QByteArray(kRecordingBar)
        << QStringList{"open running=true visible=true focus=true", "beforeClose", "close running=true"};
    // Without the two properties nothing is started, and nothing is reported.
    QTest::newRow("without animations") << QByteArray(kBareBar) << QStringList{};
}

void tst_ModalBar::openAndClose()
{
    QFETCH(QByteArray, qml);
    QFETCH(QStringList, log);
    BelvoTest::MessageCapture messages;
    auto bar = create(qml);
    QVERIFY(bar);
    QSignalSpy beforeClose(bar.get(), &ModalBar::beforeClose);
    // Hidden until its owner opens it.
    QVERIFY(!bar->isVisible());

    bar->open();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->hasFocus());
    bar->close();
    QCOMPARE(beforeClose.count(), 1);
    // The bar stays where it is; what follows is up to the animation.
    QVERIFY(bar->isVisible());

    if (!log.isEmpty())
        QCOMPARE(bar->property("log").toStringList(), log);
    QCOMPARE(messages.texts(QtWarningMsg), QStringList{});
    QCOMPARE(messages.texts(QtCriticalMsg), QStringList{});
}

void tst_ModalBar::animationsEndWithSignals()
{
    auto bar = create(kAnimatedBar);
    QVERIFY(bar);
    QSignalSpy opened(bar.get(), &ModalBar::opened);
    QSignalSpy closed(bar.get(), &ModalBar::closed);
    bar->open();
    QCOMPARE(opened.count(), 0);   // only when the animation ends
    QVERIFY(opened.wait(30000));
    bar->close();
    QCOMPARE(closed.count(), 0);
    QVERIFY(closed.wait(30000));
    QCOMPARE(opened.count(), 1);
}

void tst_ModalBar::destroyBarTellsOnceBeforeDeletion()
{
    auto owned = create(kBareBar);
    QVERIFY(owned);
    QPointer<ModalBar> bar = owned.release();
    int told = 0;
    bool aliveWhenTold = false;
    connect(bar.data(), &ModalBar::destroyed, this, [&] {
        ++told;
        aliveWhenTold = qobject_cast<ModalBar*>(bar.data()) != nullptr;
    });
    int objectDestroyed = 0;
    connect(bar.data(), &QObject::destroyed, this, [&] { ++objectDestroyed; });

    bar->destroyBar();
    bar->destroyBar();
    QCOMPARE(told, 1);
    QVERIFY(aliveWhenTold);
    QVERIFY(bar);   // deletion is only scheduled
    QTRY_VERIFY(bar.isNull());
    QCOMPARE(told, 1);
    QCOMPARE(objectDestroyed, 1);
}

BELVO_TEST_MAIN(tst_ModalBar)
#include "tst_modalbar.moc"
