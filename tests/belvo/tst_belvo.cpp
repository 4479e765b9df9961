#include "support/LoopbackPort.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The program as a user starts it, on the test's X display, in a home of its own.
class tst_Belvo : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheDemoProject();
};

void tst_Belvo::startsOnTheDemoProject()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (its CTest entry starts one)");

    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The program is ended from outside, so its leaks are not checked; the slow unwinding the
    // leak reports need would make the QML engine crawl.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    // The log web server on a port of the test's own; everything else at its default.
    const quint16 logPort = BelvoTest::freeLoopbackPort();
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QSettings(home.path() + QStringLiteral("/config/belvo.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("Logging/HttpServerPort"), logPort);

    QProcess belvo;
    belvo.setProcessEnvironment(env);
    belvo.start(QStringLiteral(BELVO_EXECUTABLE), QStringList());
    QVERIFY(belvo.waitForStarted());
    QByteArray out;
    // The main window exists, the UI session starts and loads the built-in demo project.
    const QByteArray started = " UISession start\n";
    const QByteArray loaded = "(II) project load finished\n";
    QTRY_VERIFY_WITH_TIMEOUT((out += belvo.readAllStandardOutput()).contains(loaded), 120000);
    QVERIFY2(out.contains(started), out.constData());

    // The log: standard output and the file in this run's session directory hold the same lines.
    QVERIFY2(out.contains("(II) TLS library: built with "), out.constData());
    QStringList files;
    QDirIterator it(home.path() + QStringLiteral("/data/BELVO"), {QStringLiteral("message_*.log")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    QCOMPARE(files.size(), 1);
    QVERIFY(QFileInfo(files.first()).dir().dirName().startsWith(QLatin1Char('{')));
    const QByteArray logged = readFile(files.first());
    QVERIFY(logged.startsWith("BELVO "));
    QVERIFY(logged.contains(started));
    QVERIFY(logged.contains("(II) TLS library: built with "));

    // The log page is served while the program runs.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/rawLog").arg(logPort))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/html; charset=utf-8"));
    QVERIFY(!reply->readAll().isEmpty());
    delete reply;

    // The window is on the display under the project's title.
    QProcess windows;
    windows.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    QVERIFY(windows.waitForFinished(10000));
    const QByteArray tree = windows.readAllStandardOutput();
    QVERIFY2(tree.contains("\"Demo office - BELVO\": (\"belvo\" \"BELVO\")"), tree.constData());

    belvo.terminate();
    if (!belvo.waitForFinished(10000)) {
        belvo.kill();
        belvo.waitForFinished(10000);
    }
}

BELVO_TEST_MAIN(tst_Belvo)
#include "tst_belvo.moc"
