/*
 * Checks the state machine of a service device and the in-memory tape buffer, using Qt Test. The
 * service half drives a probe subclass through start, stop, close and failure, and compares the
 * recorded signals and hook calls with an exact expected order. The tape half writes, reads and
 * peeks on a buffer and runs the event loop by hand, because readyRead and bytesWritten arrive
 * there and not inside the write. Each test builds its own service or tape, so no test depends on
 * another.
 */
#include "sync/clients/QAbstractService.h"
#include "sync/gateway/QTapeBuffer.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QSignalSpy>

namespace {

// A service whose pending steps record that they ran; the start outcome is set by the test.
class ProbeService : public QAbstractService
{
public:
    using QAbstractService::QAbstractService;
    using QAbstractService::raiseInternalErrorAndClose;

    // Returned by onStartPending, so it must be set before start() is called; false takes the
    // canceled path.
    bool startResult = true;
    // One entry per hook call with the state number seen inside the hook, such as "start:n:2" and
    // then "stop:3".
    QStringList steps;

protected:
    bool onStartPending(const QString& name) override
    {
        steps << QStringLiteral("start:%1:%2").arg(name).arg(int(state()));
        return startResult;
    }
    void onStopPending() override { steps << QStringLiteral("stop:%1").arg(int(state())); }
    qint64 readData(char*, qint64) override { return 0; }
    // Claims the whole length as written without storing anything; the service tests look at
    // states and signals, not at data.
    qint64 writeData(const char*, qint64 len) override { return len; }
};

// Every signal of the service as one text per emission, in the order a listener sees them.
class EventLog : public QObject
{
public:
    explicit EventLog(QAbstractService* service)
    {
        // Sender and log live in one thread, so the lambdas run inside the emit and the list can
        // be compared without running the event loop. The log is also the context object, so its
        // connections end when it is destroyed.
        connect(service, &QAbstractService::running, this, [this] { events << "running"; });
        connect(service, &QAbstractService::canceled, this, [this] { events << "canceled"; });
        connect(service, &QAbstractService::stopped, this, [this] { events << "stopped"; });
        connect(service, &QAbstractService::error, this,
                [this](QAbstractService::ServiceError e) { events << QStringLiteral("error(%1)").arg(int(e)); });
        connect(service, &QAbstractService::stateChanged, this, [this](QAbstractService::ServiceState s) {
            events << QStringLiteral("state(%1)").arg(int(s));
        });
    }
    QStringList events;
};

// Compared as whole strings with errorString(), so a change of wording in the service has to be
// repeated here.
const QString wrongStart = QStringLiteral("Trying to start when running or pending is in progress");
const QString wrongStop = QStringLiteral("Trying to stop when stopped or pending is in progress");

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Registration lets the enums travel through queued connections and signal spies; the
        // direct lambdas in EventLog would work without it.
        qRegisterMetaType<QAbstractService::ServiceError>();
        qRegisterMetaType<QAbstractService::ServiceState>();
    }

    void lifeCycleEventOrders_data()
    {
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<QString>("how");   // how the running service is ended
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("finalState");
        QTest::addColumn<int>("lastError");
        QTest::addColumn<QString>("errorText");

        // States go 0, 2, 1 on start and 1, 3, 0 on stop. Each stateChanged comes before the named
        // signal, so a listener to running or stopped already finds the final state.
        QTest::newRow("start, stop") << true << "stop"
                                     << QStringList{"state(2)", "state(1)", "running", "state(3)", "state(0)", "stopped"}
                                     << 0 << -1 << QString();
        QTest::newRow("start, close") << true << "close"
                                      << QStringList{"state(2)", "state(1)", "running", "state(3)", "state(0)", "stopped"}
                                      << 0 << -1 << QString();
        // The error is announced while the service is still running, before state 3; after that
        // the sequence is that of an ordinary stop.
        QTest::newRow("start, protocol failure")
            << true << "internal"
            << QStringList{"state(2)", "state(1)", "running", "error(1)", "state(3)", "state(0)", "stopped"} << 0 << 1
            << "Internal protocol error";
        // A refused start goes from 2 straight back to 0 and ends in canceled, with neither
        // running nor stopped. The error comes before the state change.
        QTest::newRow("failed start") << false << ""
                                      << QStringList{"state(2)", "error(0)", "state(0)", "canceled"} << 0 << 0
                                      << "Loading content error";
        // The second start only reports error 2; the state stays 1 and the service keeps running.
        QTest::newRow("start twice") << true << "start"
                                     << QStringList{"state(2)", "state(1)", "running", "error(2)"} << 1 << 2
                                     << wrongStart;
    }

    void lifeCycleEventOrders()
    {
        QFETCH(bool, startSucceeds);
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        QFETCH(int, finalState);
        QFETCH(int, lastError);
        QFETCH(QString, errorText);

        ProbeService service;
        service.startResult = startSucceeds;
        EventLog log(&service);
        QCOMPARE(int(service.state()), 0);
        // -1 is the value before any error has occurred, and the rows that end without an error
        // expect it again at the end.
        QCOMPARE(int(service.serviceError()), -1);

        service.start(QStringLiteral("n"), QIODevice::ReadWrite);
        // The pending step runs inside the pending state and gets the name.
        QCOMPARE(service.steps.value(0), QStringLiteral("start:n:2"));
        if (how == "stop")
            service.stop();
        else if (how == "close")
            service.close();
        else if (how == "internal")
            service.raiseInternalErrorAndClose();
        else if (how == "start")
            service.start(QStringLiteral("again"), QIODevice::ReadWrite);

        QCOMPARE(log.events, expected);
        QCOMPARE(int(service.state()), finalState);
        QCOMPARE(int(service.serviceError()), lastError);
        // For a row with an empty text the string is compared with itself, so the message is
        // checked only in rows that name one.
        QCOMPARE(service.errorString(), errorText.isEmpty() ? service.errorString() : errorText);
        // value(1) yields an empty string when the stop hook never ran, so the comparison fails
        // cleanly instead of indexing out of range.
        if (how == "stop" || how == "close" || how == "internal")
            QCOMPARE(service.steps.value(1), QStringLiteral("stop:3"));
        // A wrong-state start runs no pending step.
        if (how == "start")
            QCOMPARE(service.steps.size(), 1);
    }

    void failedStartLeavesDeviceOpen()
    {
        ProbeService service;
        service.startResult = false;
        service.start(QString(), QIODevice::ReadOnly);
        // A failed start resets the state but not the device: it is still open in state 0, and
        // closing it is left to the caller.
        QVERIFY(service.isOpen());
        QCOMPARE(int(service.state()), 0);
    }

    // Unlike close(), stop() in state 0 is an error. It is refused before any state change, so the
    // log holds the error alone and the hook is not called.
    void stopWhenStoppedIsRefused()
    {
        ProbeService service;
        EventLog log(&service);
        service.stop();
        QCOMPARE(log.events, QStringList{"error(2)"});
        QCOMPARE(service.errorString(), wrongStop);
        QVERIFY(service.steps.isEmpty());
    }

    void closeOnStoppedOnlyCloses()
    {
        ProbeService service;
        service.open(QIODevice::ReadWrite);
        // Attached after open(), so the log covers only what close() emits.
        EventLog log(&service);
        service.close();
        QVERIFY(!service.isOpen());
        QVERIFY(log.events.isEmpty());
        QVERIFY(service.steps.isEmpty());
    }

    // ---- tape ----

    void writesBeforeTheLoopAreAnnouncedOnce()
    {
        QTapeBuffer tape;
        QVERIFY(tape.open(QIODevice::ReadWrite));
        // The spies must be connected before the first write, since a tape without listeners
        // announces nothing.
        QSignalSpy written(&tape, &QIODevice::bytesWritten);
        QSignalSpy ready(&tape, &QIODevice::readyRead);
        QCOMPARE(tape.write("ab", 2), 2);
        QCOMPARE(tape.write("cde", 3), 3);
        QCOMPARE(tape.write("fghi", 4), 4);
        // Never inside the write.
        QCOMPARE(ready.count(), 0);
        QCoreApplication::processEvents();
        // The three writes share one announcement carrying their sum, 2 + 3 + 4 = 9.
        QCOMPARE(written.count(), 1);
        QCOMPARE(written.at(0).at(0).toLongLong(), 9);
        QCOMPARE(ready.count(), 1);
        // The next write is a new announcement with its own count.
        tape.write("j", 1);
        QCoreApplication::processEvents();
        QCOMPARE(written.count(), 2);
        QCOMPARE(written.at(1).at(0).toLongLong(), 1);
        QCOMPARE(tape.data(), QByteArray("abcdefghij"));
    }

    void noListenerNoAnnouncement()
    {
        QTapeBuffer tape;
        tape.open(QIODevice::ReadWrite);
        int calls = 0;
        {
            // A listener that came and went leaves the tape silent again.
            QObject receiver;
            connect(&tape, &QIODevice::readyRead, &receiver, [&calls] { ++calls; });
        }
        tape.write("abc", 3);
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
        // The spy counts as a listener, so the tape announces again; the one signal belongs to
        // "d", as the events for "abc" were already processed.
        QSignalSpy ready(&tape, &QIODevice::readyRead);
        tape.write("d", 1);
        QCoreApplication::processEvents();
        QCOMPARE(ready.count(), 1);
        // Disconnecting everything resets the count.
        tape.disconnect();
        tape.write("e", 1);
        QCoreApplication::processEvents();
        QCOMPARE(ready.count(), 1);
    }

    void readerWritingDuringReadyReadIsAnnouncedAgain()
    {
        QTapeBuffer tape;
        tape.open(QIODevice::ReadWrite);
        int calls = 0;
        // The first call writes again from inside the handler, which has to produce a second
        // announcement. The counter stops the chain there; without it every call would cause
        // another.
        connect(&tape, &QIODevice::readyRead, &tape, [&] {
            tape.readAll();
            if (++calls == 1)
                tape.write("x", 1);
        });
        tape.write("a", 1);
        QTRY_COMPARE(calls, 2);
    }

    void readConsumesPeekKeeps()
    {
        QTapeBuffer tape;
        tape.open(QIODevice::ReadWrite);
        tape.write("wxyz", 4);
        // Asking for more than is there returns what exists, here 4 of 10 bytes, and leaves the
        // tape unchanged.
        QCOMPARE(tape.peek(10), QByteArray("wxyz"));
        char two[2];
        QCOMPARE(tape.peek(two, 2), qint64(2));
        QCOMPARE(QByteArray(two, 2), QByteArray("wx"));
        QCOMPARE(tape.bytesAvailable(), qint64(4));
        QCOMPARE(tape.data(), QByteArray("wxyz"));
        char ten[10];
        QCOMPARE(tape.read(ten, 10), qint64(4));
        QCOMPARE(QByteArray(ten, 4), QByteArray("wxyz"));
        QCOMPARE(tape.bytesAvailable(), qint64(0));
        QVERIFY(tape.data().isEmpty());
        QVERIFY(tape.peek(3).isEmpty());
        // Reading an empty open tape gives 0, not -1.
        QCOMPARE(tape.read(ten, 10), qint64(0));
        // Writes always append, whatever was read before.
        tape.write("12345", 5);
        QCOMPARE(tape.read(2), QByteArray("12"));
        tape.write("6", 1);
        QCOMPARE(tape.data(), QByteArray("3456"));
    }

    void largeTapeReadInSmallPieces()
    {
        // The session reads a big packet field by field; the tape stays exact throughout.
        QTapeBuffer tape;
        tape.open(QIODevice::ReadWrite);
        QByteArray all;
        // The pattern repeats every 251 bytes, which is no multiple of the 4-byte reads, so a lost
        // or repeated piece shows up in the final comparison.
        for (int i = 0; i < 200000; ++i)
            all.append(char(i % 251));
        tape.write(all);
        QByteArray back;
        while (tape.bytesAvailable() > 0) {
            back += tape.read(4);
            // Reached exactly once, because 150000 is a multiple of 4; with a piece size that does
            // not divide it, this check would silently be skipped.
            if (back.size() == 150000)
                QCOMPARE(tape.data(), all.mid(150000));
        }
        QCOMPARE(back, all);
    }

    void openModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("openMode");   // as the device reports it
        QTest::addColumn<QByteArray>("left");

        const int unbuffered = int(QIODevice::Unbuffered);
        // 11 is read 1, write 2 and truncate 8. The reported mode gains append 4, as for the other
        // writable rows, and the old contents are gone.
        QTest::newRow("read, write, truncate (11)") << 11 << true << (11 | 4 | unbuffered) << QByteArray();
        QTest::newRow("read only") << int(QIODevice::ReadOnly) << true << (1 | unbuffered) << QByteArray("old");
        QTest::newRow("append alone") << int(QIODevice::Append) << true << (2 | 4 | unbuffered) << QByteArray("old");
        // Append or truncate alone implies write access, so 8 is reported as 2 + 4 + 8 plus the
        // unbuffered flag.
        QTest::newRow("truncate alone") << int(QIODevice::Truncate) << true << (2 | 4 | 8 | unbuffered) << QByteArray();
        // Text grants neither reading nor writing, so open fails, the mode stays 0 and the
        // contents survive.
        QTest::newRow("no access") << int(QIODevice::Text) << false << 0 << QByteArray("old");
    }

    void openModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, opens);
        QFETCH(int, openMode);
        QFETCH(QByteArray, left);

        // Must exist before open(), or the warning of the failing row would not be captured.
        BelvoTest::MessageCapture cap;
        QTapeBuffer tape;
        tape.setData("old");
        QCOMPARE(tape.open(QIODevice::OpenMode(mode)), opens);
        QCOMPARE(int(tape.openMode()), openMode);
        QCOMPARE(tape.data(), left);
        QCOMPARE(cap.count(QtWarningMsg, "QTapeBuffer::open: Buffer access not specified"), opens ? 0 : 1);
        if (opens && (mode & QIODevice::WriteOnly || mode & QIODevice::Append || mode & QIODevice::Truncate)) {
            tape.write("+", 1);
            // The write lands at the end, giving "old+" rather than overwriting the first byte.
            QCOMPARE(tape.data(), left + "+");
        }
    }

    void canReadLine()
    {
        QTapeBuffer tape;
        tape.setData(QByteArray("ab\ncd"));
        // A closed tape reports no line, although a newline is already in its data.
        QVERIFY(!tape.canReadLine());
        tape.open(QIODevice::ReadOnly);
        QVERIFY(tape.canReadLine());
        QCOMPARE(tape.readLine(), QByteArray("ab\n"));
        QVERIFY(!tape.canReadLine());
        // Closing keeps the contents.
        tape.close();
        QCOMPARE(tape.data(), QByteArray("cd"));
    }

    void suppliedBufferAndOpenTapeWarnings()
    {
        BelvoTest::MessageCapture cap;
        QByteArray outside("xy");
        // The tape works directly on the caller's array without copying it, so the array must
        // outlive the tape; here it is declared first.
        QTapeBuffer tape(&outside);
        QCOMPARE(&tape.buffer(), &outside);
        tape.open(QIODevice::ReadWrite);
        tape.write("z", 1);
        QCOMPARE(outside, QByteArray("xyz"));
        QCOMPARE(tape.read(1), QByteArray("x"));
        // The owner's array is the tape itself, exact after every read.
        QCOMPARE(outside, QByteArray("yz"));

        QByteArray other("other");
        // Both calls are refused while the tape is open: each leaves a warning and changes neither
        // the buffer nor its contents. The two warnings carry different class prefixes.
        tape.setBuffer(&other);
        tape.setData("new");
        QCOMPARE(&tape.buffer(), &outside);
        QCOMPARE(outside, QByteArray("yz"));
        QCOMPARE(cap.count(QtWarningMsg, "QTapeBuffer::setBuffer: Buffer is open"), 1);
        QCOMPARE(cap.count(QtWarningMsg, "QBuffer::setData: Buffer is open"), 1);

        tape.close();
        // Null detaches the outside array and the tape falls back to an empty one of its own, so
        // "own" does not reach the outside array.
        tape.setBuffer(nullptr);
        QVERIFY(tape.data().isEmpty());
        tape.setData("own");
        QCOMPARE(tape.data(), QByteArray("own"));
        QCOMPARE(outside, QByteArray("yz"));
    }

    void announcementDiesWithTheTape()
    {
        auto* tape = new QTapeBuffer;
        tape->open(QIODevice::ReadWrite);
        int calls = 0;
        QObject receiver;
        connect(tape, &QIODevice::readyRead, &receiver, [&calls] { ++calls; });
        tape->write("a", 1);
        // The write's announcement is still pending here. The receiver outlives the tape, so a
        // count of 0 shows that the announcement went with the tape.
        delete tape;
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class definition.
BELVO_TEST_MAIN(TestService)
#include "tst_service.moc"
