/*
 * Checks the log handler, the container of error records and the silencing of categories. Cases
 * that abort, fill many files, log from several threads or close the log run in a child process:
 * the test starts its own executable with "child" and a mode, main hands over to childMain, and
 * the parent then reads the child's standard output and the log files left in its temporary home.
 * The other cases call the functions and classes directly in the test process.
 */
#include "app/log/AppLog.h"
#include "app/log/LogContainer.h"
#include "app/log/OrvelLog.h"
#include "support/MessageCapture.h"
#include "support/Silence.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>

using namespace Vesk::Orvel;

// Two categories of the test's own, one inside the other's group.
Q_LOGGING_CATEGORY(lcTestOne, "belvo.test.one")
Q_LOGGING_CATEGORY(lcTesting, "belvo.testing")

namespace {

// The child runs in the home the parent gives it, so the parent can read its files after an abort.
int childMain(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    installLogHandler();
    QCoreApplication app(argc, argv);
    const QByteArray mode = argv[2];
    if (mode == "levels") {
        qDebug("x");
        qInfo("x");
        qWarning("x");
        qCritical("x");
        // qFatal aborts the process, so this mode ends here and the parent sees a crash exit
        // instead of code 0.
        qFatal("x");
    } else if (mode == "category") {
        // A layer's category, in both forms: the lines are those of the default category.
        qCDebug(lcApp, "x");
        qCInfo(lcApp) << "x";
        qCWarning(lcApp, "x");
        qCCritical(lcApp).noquote() << "x";
        // The critical line above must be the newest record. Its context reads "category
        // file:line", so the part before the first space is the category, which goes back to the
        // parent as one more logged line.
        const QJsonObject record = LogContainer::global()->errors().last().toObject();
        qInfo("%s", qPrintable(record.value(QStringLiteral("context")).toString().section(QLatin1Char(' '), 0, 0)));
    } else if (mode == "rotate") {
        const QByteArray pad(90, 'p');
        const qint64 total = 17 * 1024 * 1024;
        qint64 written = 0;
        // A line takes 109 bytes in the file: "(II) " is 5, "line " with the number and a space
        // 13, the padding 90 and the newline 1. Counted as 110, the loop writes 162053 lines,
        // about 16.8 MiB, which is more than sixteen files of 1 MiB can hold.
        for (int i = 0; written < total; ++i) {
            qInfo("line %07d %s", i, pad.constData());
            written += 110;
        }
        qInfo("last line");
    } else if (mode == "threads") {
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // The number is captured by value, because the loop changes t while the threads are
            // already running.
            threads << QThread::create([t] {
                for (int i = 0; i < 10000; ++i)
                    qInfo("thread %d line %05d end", t, i);
            });
            threads.last()->start();
        }
        // Waiting here lets each thread finish its 10000 lines before the child returns and the
        // parent starts counting.
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
    } else if (mode == "close") {
        qInfo("before close");
        closeLog();
        qInfo("after close");
    }
    return 0;
}

// One child process and what it left behind. The output, exit code and status mean something only
// after run() has returned, and the temporary home is deleted with this object, so log files must
// be read while it lives.
struct ChildRun
{
    QTemporaryDir home;
    QByteArray out;
    int exitCode = 0;
    QProcess::ExitStatus status = QProcess::NormalExit;

    void run(const char* mode, bool keepOutput = true)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        p.setProcessEnvironment(env);
        // The long runs send their output to the null device, since their tests look at the files
        // alone; "out" then stays empty.
        if (!keepOutput)
            p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), QString::fromLatin1(mode)});
        p.waitForFinished(240000);
        out = p.readAllStandardOutput();
        exitCode = p.exitCode();
        status = p.exitStatus();
    }

    QStringList logFiles() const
    {
        QStringList files;
        // Hidden entries are included because Qt's test mode may keep its data below a directory
        // whose name starts with a dot, which the search would otherwise not enter.
        QDirIterator it(home.path(), {QStringLiteral("message_*.log")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // The order is that of text, so message_10.log comes before message_2.log. A position in
        // this list is not a file number.
        files.sort();
        return files;
    }
};

// A file that can't be opened gives an empty array, which then fails the caller's check of the
// text.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class tst_Log : public QObject
{
    Q_OBJECT

private slots:
    void markersAndFatal();
    void categoryLines();
    void rotation();
    void threads();
    void closedLogGoesToStdout();
    void sessionLocation();
    void container();
    void silenceByCategory();
};

void tst_Log::markersAndFatal()
{
    ChildRun c;
    c.run("levels");
    QCOMPARE(c.status, QProcess::CrashExit);
    const QByteArray lines = "(DD) x\n(II) x\n(WW) x\n(CC) x\n(FF) x\n";
    QCOMPARE(c.out, lines);
    const QStringList files = c.logFiles();
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().endsWith(QLatin1String("/message_0.log")));
    const QByteArray text = readAll(files.first());
    QVERIFY(text.startsWith("BELVO "));
    // The end of the header and the five lines are compared as one piece, so nothing may be
    // written between them or after the fatal line.
    QVERIFY(text.endsWith("Markers: (DD) debug, (II) information, (WW) warning, (CC) critical, (FF) fatal.\n" + lines));
    // The directory is named by the session id in braces.
    const QString dirName = QFileInfo(files.first()).dir().dirName();
    QVERIFY(!QUuid(dirName).isNull());
    // Checked apart from the UUID itself, because QUuid also parses text without braces.
    QVERIFY(dirName.startsWith(QLatin1Char('{')));
    QVERIFY(text.contains(dirName.toUtf8()));
}

void tst_Log::categoryLines()
{
    ChildRun c;
    c.run("category");
    QCOMPARE(c.exitCode, 0);
    // The category shows in the critical record only, as its context.
    const QByteArray lines = "(DD) x\n(II) x\n(WW) x\n(CC) x\n(II) belvo.app\n";
    QCOMPARE(c.out, lines);
    const QStringList files = c.logFiles();
    QCOMPARE(files.size(), 1);
    QVERIFY(readAll(files.first()).endsWith(lines));
}

void tst_Log::rotation()
{
    ChildRun c;
    c.run("rotate", false);
    QCOMPARE(c.exitCode, 0);
    const QStringList files = c.logFiles();
    QCOMPARE(files.size(), kLogFileCount);
    int withLast = 0;
    for (const QString& f : files) {
        const QByteArray text = readAll(f);
        QVERIFY2(text.size() <= kLogFileMaxBytes, qPrintable(f));
        QVERIFY(text.startsWith("BELVO "));
        const QList<QByteArray> lines = text.split('\n');
        // An empty last part means the text ends in a newline, so the file was not left with half
        // a line.
        QCOMPARE(lines.last(), QByteArray());
        // The first two lines are the header and the last part is the empty one after the final
        // newline. Each line between must be whole: 108 characters, the 109 bytes without the
        // newline.
        for (int i = 2; i < lines.size() - 1; ++i) {
            const QByteArray& l = lines.at(i);
            QVERIFY2((l.startsWith("(II) line ") && l.size() == 108) || l == "(II) last line", l.constData());
        }
        if (text.endsWith("(II) last line\n"))
            ++withLast;
        else
            QVERIFY(!text.contains("last line"));
    }
    QCOMPARE(withLast, 1);
    // 17 MiB over 16 files of 1 MiB: the writer wrapped and the newest file is the one after the oldest.
    const QString newest = [&] {
        for (const QString& f : files)
            if (readAll(f).endsWith("(II) last line\n"))
                return f;
        return QString();
    }();
    QVERIFY(newest.endsWith(QLatin1String("message_0.log")) || newest.endsWith(QLatin1String("message_1.log")));
}

void tst_Log::threads()
{
    ChildRun c;
    c.run("threads", false);
    QCOMPARE(c.exitCode, 0);
    QSet<QByteArray> seen;
    for (const QString& f : c.logFiles()) {
        const QList<QByteArray> lines = readAll(f).split('\n');
        // Skips the two header lines and the empty last part. A whole line has 28 characters, 5 of
        // marker and 23 of text; two threads writing into each other would break the length or the
        // ending.
        for (int i = 2; i < lines.size() - 1; ++i) {
            const QByteArray& l = lines.at(i);
            QVERIFY2(l.startsWith("(II) thread ") && l.endsWith(" end") && l.size() == 28, l.constData());
            seen.insert(l);
        }
    }
    // Four threads with 10000 different lines each. The set drops duplicates, so a lost line can't
    // be hidden by one written twice.
    QCOMPARE(seen.size(), 40000);
}

void tst_Log::closedLogGoesToStdout()
{
    ChildRun c;
    c.run("close");
    QCOMPARE(c.out, QByteArray("(II) before close\n(II) after close\n"));
    // With no file found, value(0) is an empty path, the text is empty and the next check fails.
    const QByteArray text = readAll(c.logFiles().value(0));
    QVERIFY(text.endsWith("(II) before close\n"));
}

void tst_Log::sessionLocation()
{
    const QDir dir = getSessionLocation();
    QCOMPARE(dir.path(), QStandardPaths::writableLocation(QStandardPaths::DataLocation) + QLatin1Char('/')
                             + sessionId().toString(QUuid::WithBraces));
    // This process has not installed the log handler, and asking for the location must not create
    // the directory.
    QVERIFY(!dir.exists());
}

void tst_Log::container()
{
    LogContainer box;
    QSignalSpy changed(&box, &LogContainer::changedChanged);
    QMessageLogContext ctx("file.cpp", 12, "fn", "default");
    box.append(QtWarningMsg, ctx, QStringLiteral("ignored"));
    box.append(QtInfoMsg, ctx, QStringLiteral("ignored"));
    QCOMPARE(box.size(), 0);
    box.append(QtCriticalMsg, ctx, QStringLiteral("bad"));
    QVERIFY(box.changed());
    QCOMPARE(changed.count(), 1);
    const QJsonArray errors = box.errors();
    // Reading the records through errors() has cleared the changed flag that append() set.
    QVERIFY(!box.changed());
    QCOMPARE(errors.size(), 1);
    const QJsonObject r = errors.first().toObject();
    QCOMPARE(r.keys(), QStringList({"context", "dt", "message", "type"}));
    QCOMPARE(r.value("type").toString(), QStringLiteral("critical"));
    QCOMPARE(r.value("context").toString(), QStringLiteral("default file.cpp:12"));
    QCOMPARE(r.value("message").toString(), QStringLiteral("bad"));
    QVERIFY(QDateTime::fromString(r.value("dt").toString(), Qt::ISODateWithMs).isValid());

    // With "bad" there are now 1006 records offered. The oldest are dropped first: "bad" and "0"
    // to "4" go, so "5" is the first one left and 1000 remain.
    for (int i = 0; i < 1005; ++i)
        box.append(QtFatalMsg, ctx, QString::number(i));
    QCOMPARE(box.size(), LogContainer::kMaxRecords);
    const QJsonArray capped = box.errors();
    QCOMPARE(capped.first().toObject().value("message").toString(), QStringLiteral("5"));
    QCOMPARE(capped.last().toObject().value("type").toString(), QStringLiteral("fatal"));

    const QString saved = box.save();
    QVERIFY(!saved.isEmpty());
    QVERIFY(QFileInfo(saved).fileName().startsWith(QLatin1String("LogErrors(")));
    QVERIFY(!saved.contains(QLatin1Char(':')));
    QCOMPARE(QJsonDocument::fromJson(readAll(saved)).array(), capped);
    const QString mailed = box.sendMail();
    QVERIFY(QFile::exists(mailed));
}

void tst_Log::silenceByCategory()
{
    BelvoTest::MessageCapture cap(false);
    const auto log = [] {
        qCDebug(lcApp, "app");
        qCWarning(lcTestOne, "one");
        qCCritical(lcTesting, "testing");
        qWarning("default");
    };
    {
        const BelvoTest::Silence quiet{"belvo.app"};
        log();
        {
            // The pattern needs the dot after "test", so it covers belvo.test.one but not
            // belvo.testing. The outer rule stays in force beside it, and the end of this block
            // takes back the inner one alone.
            const BelvoTest::Silence inner{"belvo.test.*"};
            log();
        }
        log();
    }
    log();
    QCOMPARE(cap.texts(), QStringList({"one", "testing", "default",     // the app silenced
                                       "testing", "default",            // and the test's group
                                       "one", "testing", "default",     // the group back
                                       "app", "one", "testing", "default"}));
    QVERIFY(lcApp().isDebugEnabled());
}

int main(int argc, char** argv)
{
    // This comes before any application object is made, because childMain creates its own and a
    // process can have just one.
    if (argc > 2 && std::strcmp(argv[1], "child") == 0)
        return childMain(argc, argv);
    BelvoTest::testHome();
    QApplication app(argc, argv);
    tst_Log tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_log.moc"
