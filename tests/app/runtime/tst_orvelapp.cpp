#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "app/log/LogContainer.h"
#include "app/OrvelApp.h"
#include "app/settings/SessionSettings.h"
#include "app/settings/ViewOptions.h"
#include "app/net/OrvelHttpServer.h"
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/TestHome.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QRawFont>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::System;

namespace {

// The names the interface reads from the root context, in the order they are published.
const QStringList kRootNames = {
    "Skin", "logic", "pApplication", "logContainer", "netConnected", "dynBarsContainer",
    "eventsFilterSelector", "dadod", "rootUI", "isDemoSrc", "isMQTTSrc", "isSopraSrc", "engine",
    "orvelVersion", "ui", "currentProject", "Global", "ClientSettings", "viewSettings",
    "sessionSettings", "zirCfgManager", "alarmsBar", "isDebug"};

// A host with a real QML engine that records what the application object asks of it.
class StandInHost : public QQmlApplicationEngine, public IEngineHost
{
    Q_OBJECT
public:
    explicit StandInHost(bool startOnLoad)
        : m_startOnLoad(startOnLoad)
    {
        for (const char* name : {"Skin", "logic", "ui", "Global", "zirCfgManager"}) {
            auto* o = new QObject(this);
            o->setObjectName(QString::fromLatin1(name));
            m_objects.insert(QString::fromLatin1(name), o);
        }
        m_objects.insert(QStringLiteral("engine"), this);
    }

    QObject* object() override { return this; }
    QObject* contextObject(const QString& name) const override { return m_objects.value(name); }
    void setContextProperty(const QString& name, const QVariant& value) override
    {
        published << name;
        rootContext()->setContextProperty(name, value);
    }
    void load(const QUrl& url) override
    {
        loaded = url;
        for (const QString& name : kRootNames)
            atLoad.insert(name, rootContext()->contextProperty(name));
        if (m_startOnLoad)
            emit startListen();
    }
    void start(const QString& cloudCode) override
    {
        calls << QStringLiteral("start:") + cloudCode;
        if (m_startOnLoad)
            QCoreApplication::quit();
    }
    void pause(bool paused) override { calls << QStringLiteral("pause:%1").arg(int(paused)); }
    void stop() override { calls << QStringLiteral("stop"); }
    void openCloudCode(const QString& code) override { calls << QStringLiteral("open:") + code; }

    QStringList published;
    QMap<QString, QVariant> atLoad;
    QUrl loaded;
    QStringList calls;

signals:
    void startListen();
    void stopListen();

private:
    bool m_startOnLoad;
    QMap<QString, QObject*> m_objects;
};

// What existed when the application object asked for its host.
struct AtHostCreation
{
    bool clock = false;
    bool coreOptions = false;
    bool sessionSettings = false;
    quint16 logPort = 0;
    bool logServerListening = false;
    QString version;
    QString fontFamily;
};

// The whole program life with the stand-in host: it quits as soon as it is started, and a
// line is logged after the log was closed.
int childMain(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    const int code = runOrvelApp(argc, argv, [] { return std::make_unique<StandInHost>(true); });
    qInfo("after the event loop");
    return code;
}

QVariant objectVariant(QObject* o)
{
    return QVariant::fromValue(o);
}

} // namespace

class tst_OrvelApp : public QObject
{
    Q_OBJECT
public:
    tst_OrvelApp(OrvelApp* app, StandInHost* host, const AtHostCreation& seen)
        : m_app(app), m_host(host), m_seen(seen)
    {
    }

private slots:
    void hostCreation();
    void applicationFont();
    void initialProperties_data();
    void initialProperties();
    void deepLinkBeforeStart();
    void deepLinkAfterStart();
    void refusedLinks_data();
    void refusedLinks();
    void pause_data();
    void pause();
    void stopListenInsideEmit();
    void wholeRun();

private:
    void step(const QString& action);

    OrvelApp* m_app;
    StandInHost* m_host;
    AtHostCreation m_seen;
    QWindow m_window;
};

void tst_OrvelApp::hostCreation()
{
    QVERIFY(m_seen.clock);
    QVERIFY(m_seen.coreOptions);
    QVERIFY(m_seen.sessionSettings);
    QVERIFY(m_seen.logServerListening);
    QCOMPARE(m_app->logServer()->port(), m_seen.logPort);
    QCOMPARE(m_seen.version, QStringLiteral(BELVO_EXPECTED_VERSION));
    QCOMPARE(m_seen.fontFamily, QStringLiteral("Golos-UI"));
    QCOMPARE(GetEngine(), static_cast<QObject*>(m_host));
    QCOMPARE(OrvelApp::instance(), m_app);
    QCOMPARE(m_host->loaded, QUrl(QStringLiteral("qrc:/Classic/main.qml")));
}

void tst_OrvelApp::applicationFont()
{
    QCOMPARE(QApplication::font().family(), QStringLiteral("Golos-UI"));
    // The requested name resolves to the compiled-in typeface, not to a fallback.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Golos UI"));
    QVERIFY(QFile::exists(QStringLiteral(":/Fonts/Golos-UI_VF.ttf")));
    const int gothic = QFontDatabase::addApplicationFont(QStringLiteral(":/Fonts/GothCentury.ttf"));
    QVERIFY(gothic >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(gothic), QStringList{QStringLiteral("URW Gothic")});
    // What the typeface lacks, the Devanagari sign of the charts' temperature caption, comes from
    // the compiled-in fallback, which has it, shipped beside its licence.
    // (Qt keeps substitutes in lower case.)
    QCOMPARE(QFont::substitutes(QStringLiteral("Golos-UI")),
             (QStringList{QStringLiteral("golos ui"), QStringLiteral("lohit devanagari")}));
    const QRawFont golos(QStringLiteral(":/Fonts/Golos-UI_VF.ttf"), 16);
    const QRawFont devanagari(QStringLiteral(":/Fonts/Lohit-Devanagari.ttf"), 16);
    QVERIFY(golos.isValid() && devanagari.isValid());
    QVERIFY(!golos.supportsCharacter(QChar(0x0970)));
    QVERIFY(devanagari.supportsCharacter(QChar(0x0970)));
    QFile licence(QStringLiteral(":/Fonts/Lohit-Devanagari.copyright"));
    QVERIFY(licence.open(QIODevice::ReadOnly));
    QVERIFY(licence.readAll().contains("OFL-1.1"));
}

void tst_OrvelApp::initialProperties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    auto* viewOptions = qvariant_cast<QObject*>(m_host->atLoad.value(QStringLiteral("viewSettings")));
#ifdef QT_DEBUG
    const bool debugBuild = true;
#else
    const bool debugBuild = false;
#endif
    const QVariant null = objectVariant(nullptr);
    const auto hostObject = [this](const char* name) { return objectVariant(m_host->contextObject(name)); };
    const QList<QPair<QString, QVariant>> rows = {
        {"Skin", hostObject("Skin")},
        {"logic", hostObject("logic")},
        {"pApplication", objectVariant(m_app)},
        {"logContainer", objectVariant(LogContainer::global())},
        {"netConnected", false},
        {"dynBarsContainer", null},
        {"eventsFilterSelector", null},
        {"dadod", null},
        {"rootUI", null},
        {"isDemoSrc", true},
        {"isMQTTSrc", false},
        {"isSopraSrc", false},
        {"engine", objectVariant(m_host)},
        {"orvelVersion", QStringLiteral(BELVO_EXPECTED_VERSION)},
        {"ui", hostObject("ui")},
        {"currentProject", null},
        {"Global", hostObject("Global")},
        {"ClientSettings", objectVariant(GetCoreOptions())},
        {"viewSettings", objectVariant(qobject_cast<ViewOptions*>(viewOptions))},
        {"sessionSettings", objectVariant(GetSessionSettings())},
        {"zirCfgManager", hostObject("zirCfgManager")},
        {"alarmsBar", null},
        {"isDebug", debugBuild},
    };
    QCOMPARE(rows.size(), 23);
    for (const auto& row : rows)
        QTest::newRow(qPrintable(row.first)) << row.first << row.second;
}

void tst_OrvelApp::initialProperties()
{
    QFETCH(QString, name);
    QFETCH(QVariant, expected);

    QVERIFY2(m_host->atLoad.contains(name), qPrintable(name));
    const QVariant actual = m_host->atLoad.value(name);
    if (expected.userType() == QMetaType::QObjectStar) {
        QCOMPARE(actual.userType(), int(QMetaType::QObjectStar));
        QCOMPARE(qvariant_cast<QObject*>(actual), qvariant_cast<QObject*>(expected));
        if (name == QLatin1String("viewSettings"))
            QVERIFY(qvariant_cast<QObject*>(actual));
    } else {
        QCOMPARE(actual, expected);
    }

    // Right after the host exists come "netConnected" and the six empty objects, then the whole
    // list in its order, all before the main document loads.
    const QStringList first{"netConnected", "rootUI", "dadod", "dynBarsContainer", "eventsFilterSelector",
                            "currentProject", "alarmsBar"};
    QCOMPARE(m_host->published.mid(0, first.size()), first);
    QCOMPARE(m_host->published.mid(first.size()), kRootNames);
}

void tst_OrvelApp::deepLinkBeforeStart()
{
    QVERIFY(m_host->calls.isEmpty());
    QVERIFY(!m_app->isStarted());
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("belvo://LoadProject?cloudCode=612093706151"))));
    QVERIFY(m_host->calls.isEmpty());

    // Queued: nothing happens inside the emitting call, and a second announcement changes nothing.
    emit m_host->startListen();
    emit m_host->startListen();
    QVERIFY(m_host->calls.isEmpty());
    QTRY_COMPARE(m_host->calls, QStringList{QStringLiteral("start:612093706151")});
    QCoreApplication::processEvents();
    QCOMPARE(m_host->calls, QStringList{QStringLiteral("start:612093706151")});
    QVERIFY(m_app->isStarted());
    m_host->calls.clear();
}

void tst_OrvelApp::deepLinkAfterStart()
{
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("belvo://loadproject?cloudCode=000000000417"))));
    QCOMPARE(m_host->calls, QStringList{QStringLiteral("open:000000000417")});
    m_host->calls.clear();
}

void tst_OrvelApp::refusedLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");

    QTest::newRow("11 digits") << "belvo://loadProject?cloudCode=61209370615" << "belvo://loadproject";
    QTest::newRow("13 digits") << "belvo://loadProject?cloudCode=6120937061511" << "belvo://loadproject";
    QTest::newRow("letters") << "belvo://loadProject?cloudCode=61209370615a" << "belvo://loadproject";
    QTest::newRow("arabic-indic digits")
        << QString::fromUtf8("belvo://loadProject?cloudCode=\u0666\u0661\u0662\u0660\u0669\u0663\u0667\u0660\u0666"
                             "\u0661\u0665\u0661")
        << "belvo://loadproject";
    QTest::newRow("another host") << "belvo://openProject?cloudCode=612093706151" << "belvo://openproject";
    QTest::newRow("no query") << "belvo://loadProject" << "belvo://loadproject";
    QTest::newRow("other key") << "belvo://loadProject?code=612093706151" << "belvo://loadproject";
    QTest::newRow("user info") << "belvo://operator:hunter2@loadProject?cloudCode=12ab" << "belvo://loadproject";
    QTest::newRow("mqtt") << "mqtt://operator:hunter2@127.0.0.1:1883?cloudCode=612093706151"
                          << "mqtt://127.0.0.1:1883";
}

void tst_OrvelApp::refusedLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, shown);

    BelvoTest::MessageCapture cap;
    m_app->openFromBrowser(QUrl(link));
    QVERIFY(m_host->calls.isEmpty());
    const QStringList warnings = cap.texts(QtWarningMsg);
    QCOMPARE(cap.texts().size(), 1);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().endsWith(shown), qPrintable(warnings.first()));
    for (const char* secret : {"operator", "hunter2", "cloudCode", "6120937", "?"})
        QVERIFY2(!warnings.first().contains(QLatin1String(secret)), qPrintable(warnings.first()));
}

void tst_OrvelApp::step(const QString& action)
{
    if (action == QLatin1String("key"))
        QTest::keyClick(&m_window, Qt::Key_Pause);
    else if (action == QLatin1String("suspend"))
        emit m_app->applicationStateChanged(Qt::ApplicationSuspended);
    else if (action == QLatin1String("active"))
        emit m_app->applicationStateChanged(Qt::ApplicationActive);
    else if (action == QLatin1String("inactive"))
        emit m_app->applicationStateChanged(Qt::ApplicationInactive);
    else if (action == QLatin1String("hidden"))
        emit m_app->applicationStateChanged(Qt::ApplicationHidden);
    else
        QFAIL(qPrintable(action));
}

void tst_OrvelApp::pause_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<bool>("paused");

    QTest::newRow("pause key") << "key" << "pause:1" << true;
    QTest::newRow("pause key again") << "key key" << "pause:1 pause:0" << false;
    QTest::newRow("suspended") << "suspend" << "pause:1" << true;
    QTest::newRow("suspended, then active") << "suspend active" << "pause:1 pause:0" << false;
    QTest::newRow("active") << "active" << "" << false;
    QTest::newRow("inactive") << "inactive" << "" << false;
    QTest::newRow("inactive while suspended") << "suspend inactive" << "pause:1" << true;
    QTest::newRow("hidden") << "hidden" << "" << false;
    QTest::newRow("manual pause survives a resume") << "key suspend active" << "pause:1" << true;
    QTest::newRow("manual pause while suspended") << "suspend key active" << "pause:1" << true;
    QTest::newRow("key ends the manual pause after a resume") << "key suspend active key" << "pause:1 pause:0" << false;
    QTest::newRow("suspended twice") << "suspend suspend active" << "pause:1 pause:0" << false;
}

void tst_OrvelApp::pause()
{
    QFETCH(QString, actions);
    QFETCH(QString, calls);
    QFETCH(bool, paused);

    QVERIFY(!m_app->isPaused());
    QVERIFY(GetSessionSettings()->enableDemoMode());
    m_host->calls.clear();
    QSignalSpy notified(m_app, &OrvelApp::isPausedChanged);

    for (const QString& action : actions.split(QLatin1Char(' ')))
        step(action);

    QCOMPARE(m_host->calls.join(QLatin1Char(' ')), calls);
    QCOMPARE(m_app->property("isPaused").toBool(), paused);
    QCOMPARE(notified.count(), m_host->calls.size());
    QCOMPARE(GetSessionSettings()->enableDemoMode(), !paused);

    // Back to running for the next row.
    emit m_app->applicationStateChanged(Qt::ApplicationActive);
    if (m_app->isPaused())
        m_app->togglePause();
    QVERIFY(!m_app->isPaused());
    QVERIFY(GetSessionSettings()->enableDemoMode());
    m_host->calls.clear();
}

void tst_OrvelApp::stopListenInsideEmit()
{
    emit m_host->stopListen();
    QCOMPARE(m_host->calls, QStringList{QStringLiteral("stop")});
    m_host->calls.clear();
}

void tst_OrvelApp::wholeRun()
{
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    child.setProcessEnvironment(env);
    QDir().mkpath(home.path() + QStringLiteral("/config"));
    QSettings(home.path() + QStringLiteral("/config/belvo.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("Logging/HttpServerPort"), BelvoTest::freeLoopbackPort());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child")});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const QByteArray out = child.readAllStandardOutput();
    QVERIFY2(out.contains("(II) TLS library: built with "), out.constData());
    QVERIFY(out.endsWith("(II) after the event loop\n"));

    QStringList files;
    QDirIterator it(home.path(), {QStringLiteral("message_*.log")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    QCOMPARE(files.size(), 1);
    QVERIFY2(files.first().contains(QStringLiteral("/BELVO/{")), qPrintable(files.first()));
    QFile f(files.first());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray logged = f.readAll();
    QVERIFY(logged.startsWith("BELVO " BELVO_EXPECTED_VERSION " log, session {"));
    // After the two header lines the file holds what standard output got, up to the close.
    const int headerEnd = logged.indexOf('\n', logged.indexOf('\n') + 1) + 1;
    QVERIFY(headerEnd > 0);
    const QByteArray body = logged.mid(headerEnd);
    QVERIFY(body.contains("(II) TLS library: built with "));
    QCOMPARE(out, body + "(II) after the event loop\n");
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "child") == 0)
        return childMain(argc, argv);

    BelvoTest::testHome();
    QCoreApplication::setApplicationName(QStringLiteral("BELVO"));
    AtHostCreation seen;
    seen.logPort = BelvoTest::freeLoopbackPort();
    QSettings(CoreOptions::settingsPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("Logging/HttpServerPort"), seen.logPort);
    StandInHost* host = nullptr;
    OrvelApp app(argc, argv, [&] {
        seen.clock = AppTimer::m_current != nullptr;
        seen.coreOptions = GetCoreOptions() != nullptr;
        seen.sessionSettings = GetSessionSettings() != nullptr;
        seen.version = QCoreApplication::applicationVersion();
        seen.fontFamily = QApplication::font().family();
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, seen.logPort);
        seen.logServerListening = probe.waitForConnected(5000);
        probe.abort();
        auto made = std::make_unique<StandInHost>(false);
        host = made.get();
        return made;
    });
    app.registerUrlScheme();
    tst_OrvelApp tc(&app, host, seen);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_orvelapp.moc"
