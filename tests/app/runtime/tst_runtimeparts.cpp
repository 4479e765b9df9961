#include "app/ChartProxies.h"
#include "app/json/JsonError.h"
#include "app/QLoader.h"
#include "app/settings/SessionSettings.h"
#include "app/UISessionBase.h"
#include "app/settings/ViewOptions.h"
#include "support/HeldThread.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <stdexcept>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::System;

namespace {

class Job : public QLoader
{
public:
    int throwKind = 0;
    bool followUpThrows = false;
    std::atomic<bool> ran{false};
    std::atomic<bool> followedUp{false};
    QThread* ranOn = nullptr;
    QThread* followedUpOn = nullptr;
    // On one clock started with the job: when invoke() ended and when followUp() began.
    QElapsedTimer clock;
    qint64 ranUntilNs = -1;
    qint64 followedUpAtNs = -1;

    explicit Job(QEventLoop* loop)
        : QLoader(loop)
    {
        clock.start();
    }

protected:
    void invoke() override
    {
        ran = true;
        ranOn = QThread::currentThread();
        ranUntilNs = clock.nsecsElapsed();
        if (throwKind == 1)
            throw std::runtime_error("runtime failure");
        if (throwKind == 2)
            throw JsonError(QStringLiteral("json failure"));
        if (throwKind == 3)
            throw 7;
    }

    void followUp() override
    {
        followedUpAtNs = clock.nsecsElapsed();
        followedUpOn = QThread::currentThread();
        followedUp = true;
        if (followUpThrows)
            throw std::runtime_error("follow-up failure");
    }
};

class Parent : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void updateHistory(QJsonObject const& d, QDateTime const&, QUuid const&) { calls << "jh" + QString::number(d.size()); }
    void updateCurrent(QPair<qreal, bool> const& v, QDateTime const&, bool) { calls << "jc" + QString::number(v.first); }
    void updateHistory(QJsonValue v, QDateTime, QUuid) { calls << "ch" + QString::number(v.toInt()); }
    void updateHistory(QJsonArray a, QDateTime, QUuid) { calls << "rh" + QString::number(a.size()); }
    void updateCurrent(QJsonObject o, QDateTime, bool) { calls << "rc" + QString::number(o.size()); }
};

class Bare : public QObject
{
    Q_OBJECT
};

enum PlainState { Idle, Init, Ready };   // unscoped, as the protocol session's

class StateSource : public QObject
{
    Q_OBJECT
signals:
    void stateChanged(PlainState state);
    void readyChanged(bool ready);
};

class Session : public UISessionBase
{
public:
    QList<bool> ready;
    bool isActive() const override { return false; }

protected:
    void onReady(bool r) override { ready << r; }
};

} // namespace

class tst_RuntimeParts : public QObject
{
    Q_OBJECT

private slots:
    void webToken();
    void userActive();
    void presetsAndRooms();
    void viewOptionsFile();
    void loaderRunsOnThread();
    void loaderAbortedBeforeTimer();
    void loaderDelayRunsWhileCallerHeld();
    void loaderExceptions_data();
    void loaderExceptions();
    void loaderFollowUp_data();
    void loaderFollowUp();
    void proxies();
    void uiSessionBase();
};

void tst_RuntimeParts::webToken()
{
    SessionSettings s;
    QCOMPARE(GetSessionSettings(), &s);
    QSignalSpy spy(&s, &SessionSettings::webTokenChanged);
    Synchronizer::ITopicReader* reader = &s;
    reader->ProcessItem(QStringLiteral("Application/Dashboard/WebTokenX"), "a", 0);
    reader->ProcessItem(QStringLiteral("application/dashboard/webtoken"), "a", 0);
    QCOMPARE(spy.count(), 0);
    reader->ProcessItem(QStringLiteral("Application/Dashboard/WebToken"), "tok", 0);
    reader->ProcessItem(QStringLiteral("Application/Dashboard/WebToken"), "tok", 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(s.webToken(), QStringLiteral("tok"));
}

void tst_RuntimeParts::userActive()
{
    SessionSettings s(200);
    QVERIFY(s.userActive());
    QTRY_VERIFY_WITH_TIMEOUT(!s.userActive(), 2000);
    s.setUserActive();
    QVERIFY(s.userActive());
    QTest::qWait(250);
    QVERIFY(!s.userActive());
    s.setEnableDemoMode(false);
    QVERIFY(s.userActive());
}

void tst_RuntimeParts::presetsAndRooms()
{
    SessionSettings s;
    QSignalSpy room(&s, &SessionSettings::meetingRoomSelectedChanged);
    QCOMPARE(s.meetingRoomSelected(), -1);
    s.setMeetingRoomSelected(2);
    s.setMeetingRoomSelected(2);
    QCOMPARE(room.count(), 1);
    QSignalSpy preset(&s, &SessionSettings::rgbwPresetChanged);
    const QJsonObject p{{QStringLiteral("r"), 1}};
    s.setRgbwPreset(p);
    s.setRgbwPreset(p);
    QCOMPARE(preset.count(), 1);
    QCOMPARE(s.rgbwPreset(), p);
    QSignalSpy space(&s, &SessionSettings::spacePressedChanged);
    s.setSpacePressed(true);
    s.setSpacePressed(true);
    QCOMPARE(space.count(), 1);
    s.setAntialiasingMaxSamples(8);
    QCOMPARE(s.antialiasingMaxSamples(), 8);
    QCOMPARE(s.metaObject()->property(s.metaObject()->indexOfProperty("antialiasingMaxSamples")).hasNotifySignal(), false);
}

void tst_RuntimeParts::viewOptionsFile()
{
    ViewOptions v;
    for (int i = 0; i < 20; ++i) {
        v.settings().setValue(QStringLiteral("k"), i);
        v.sync();
    }
    const QFile::Permissions p = QFile(ViewOptions::settingsPath()).permissions();
    QVERIFY(p & QFile::ReadOwner);
    QVERIFY(!(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
}

void tst_RuntimeParts::loaderRunsOnThread()
{
    QEventLoop loop;
    Job job(&loop);
    QElapsedTimer t;
    t.start();
    QCOMPARE(job.exec(100), false);
    QVERIFY(t.elapsed() >= 95);
    QVERIFY(job.ran);
    QVERIFY(job.ranOn != QThread::currentThread());
    QVERIFY(!job.failed());
}

void tst_RuntimeParts::loaderAbortedBeforeTimer()
{
    QEventLoop loop;
    Job job(&loop);
    QTimer::singleShot(10, &loop, [&loop] { loop.exit(-1); });
    QCOMPARE(job.exec(200), true);
    QTest::qWait(450);
    QVERIFY(!job.ran);
}

// The start delay is the job's own: a caller's thread held past it (as a window's first frame
// holds the GUI thread) finds the job done when it is free, not just starting.
void tst_RuntimeParts::loaderDelayRunsWhileCallerHeld()
{
    QEventLoop loop;
    Job job(&loop);
    bool ranWhileHeld = false;
    BelvoTest::holdThreadUntil(&loop, [&job] { return bool(job.ran); }, 30000, ranWhileHeld);
    QElapsedTimer t;
    t.start();
    QCOMPARE(job.exec(200), false);
    QVERIFY(ranWhileHeld);
    QVERIFY(t.elapsed() >= 195);
    QVERIFY(!job.failed());
}

void tst_RuntimeParts::loaderExceptions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("runtime_error") << 1 << QStringLiteral("runtime failure");
    QTest::newRow("JsonError") << 2 << QStringLiteral("json failure");
    QTest::newRow("int") << 3 << QString();
}

void tst_RuntimeParts::loaderExceptions()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QEventLoop loop;
    Job job(&loop);
    job.throwKind = kind;
    BelvoTest::MessageCapture cap;
    QCOMPARE(job.exec(0), false);
    QVERIFY(job.failed());
    QCOMPARE(cap.texts(QtDebugMsg).size(), 1);
    if (!text.isEmpty())
        QCOMPARE(cap.texts(QtDebugMsg).first(), text);
}

// The follow-up's delay is the job's own as well: it starts on the worker as the job ends, so a
// caller's thread held through both delays finds the follow-up run when it is free. Only a
// job that succeeded is followed up, and a wait broken in the follow-up's delay cancels it.
void tst_RuntimeParts::loaderFollowUp_data()
{
    QTest::addColumn<int>("throwKind");
    QTest::addColumn<bool>("followUpThrows");
    QTest::addColumn<int>("followUpDelayMs");
    QTest::addColumn<bool>("holdCaller");
    QTest::addColumn<bool>("breakAfterJob");
    QTest::addColumn<bool>("followedUp");
    QTest::addColumn<bool>("failed");
    QTest::newRow("caller held through both delays") << 0 << false << 100 << true << false << true << false;
    QTest::newRow("job failed") << 1 << false << 100 << false << false << false << true;
    QTest::newRow("follow-up failed") << 0 << true << 0 << false << false << true << false;
    // A delay that outlasts the test: only the break can end it.
    QTest::newRow("wait broken in the follow-up's delay") << 0 << false << 60000 << false << true << false << false;
}

void tst_RuntimeParts::loaderFollowUp()
{
    QFETCH(int, throwKind);
    QFETCH(bool, followUpThrows);
    QFETCH(int, followUpDelayMs);
    QFETCH(bool, holdCaller);
    QFETCH(bool, breakAfterJob);
    QFETCH(bool, followedUp);
    QFETCH(bool, failed);

    QEventLoop loop;
    Job job(&loop);
    job.throwKind = throwKind;
    job.followUpThrows = followUpThrows;
    bool followedUpWhileHeld = false;
    if (holdCaller)
        BelvoTest::holdThreadUntil(&loop, [&job] { return bool(job.followedUp); }, 10000, followedUpWhileHeld);
    QTimer breaker;
    if (breakAfterJob) {
        QObject::connect(&breaker, &QTimer::timeout, &loop, [&] {
            if (job.ran)
                loop.exit(-1);
        });
        breaker.start(5);
    }
    BelvoTest::MessageCapture cap;
    QCOMPARE(job.exec(50, followUpDelayMs), breakAfterJob);
    QVERIFY(job.ran);
    // The worker has ended: a follow-up that did not run by now never will.
    QCOMPARE(bool(job.followedUp), followedUp);
    QCOMPARE(job.failed(), failed);
    QCOMPARE(cap.texts(QtDebugMsg).size(), (failed || followUpThrows) ? 1 : 0);
    if (followUpThrows)
        QCOMPARE(cap.texts(QtDebugMsg).value(0), QStringLiteral("follow-up failure"));
    if (followedUp) {
        QVERIFY(job.followedUpOn == job.ranOn);
        QVERIFY(job.followedUpOn != QThread::currentThread());
        // Never sooner than the delay after the job (less a millisecond of the clocks' rounding).
        QVERIFY(job.followedUpAtNs - job.ranUntilNs >= (qint64(followUpDelayMs) - 1) * 1000000);
    }
    if (holdCaller)
        QVERIFY(followedUpWhileHeld);
}

void tst_RuntimeParts::proxies()
{
    Parent parent;
    auto* chart = new JsonChartProxy(&parent);
    auto* csv = new CSVChartProxy(&parent);
    auto* journal = new JsonJournalProxy(&parent);
    const QDateTime now = QDateTime::currentDateTime();
    emit chart->updateHistory(QJsonObject{{QStringLiteral("a"), 1}}, now, QUuid());
    emit chart->updateCurrent(qMakePair(qreal(4), true), now, true);
    emit csv->updateHistory(QJsonValue(9), now, QUuid());
    emit journal->updateHistory(QJsonArray{1, 2}, now, QUuid());
    emit journal->updateCurrent(QJsonObject{}, now, false);
    QCOMPARE(parent.calls, QStringList({"jh1", "jc4", "ch9", "rh2", "rc0"}));
    delete journal;
    Bare bare;
    BelvoTest::MessageCapture cap;
    new CSVChartProxy(&bare);
    QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
}

void tst_RuntimeParts::uiSessionBase()
{
    StateSource source;
    Session session;
    connect(&source, &StateSource::stateChanged, &session, &UISessionBase::sessionStateChanged);
    connect(&source, &StateSource::readyChanged, &session, &UISessionBase::sessionIsReadyChanged);
    QSignalSpy active(&session, &UISessionBase::isActiveChanged);
    emit source.stateChanged(Init);
    emit source.stateChanged(Idle);
    emit source.stateChanged(Ready);
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(0).at(0).toBool(), true);
    QCOMPARE(active.at(1).at(0).toBool(), false);
    emit source.readyChanged(true);
    QCOMPARE(session.ready, QList<bool>({true}));
}

BELVO_TEST_MAIN(tst_RuntimeParts)
#include "tst_runtimeparts.moc"
