/*
 * Builds the application in a fixed order, runs its event loop and takes it apart again. The
 * constructor makes the clock, log server and settings, then the engine host, publishes the root
 * context and only then loads the main document. The host's start and stop signals, deep links,
 * the Pause key and the platform's suspend state all arrive here and are passed on to the host.
 * Links that come before the start wait in one pending field, and two pause causes are merged into
 * a single state.
 */
#include "app/OrvelApp.h"

#include "app/LocalZone.h"

#include "app/AppTimer.h"
#include "app/log/AppLog.h"
#include "app/settings/CoreOptions.h"
#include "app/log/LogContainer.h"
#include "app/net/OrvelHttpServer.h"
#include "app/log/OrvelLog.h"
#include "app/settings/SessionSettings.h"
#include "app/settings/ViewOptions.h"

#include <QDesktopServices>
#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QSslSocket>
#include <QTextCodec>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

// The compiled-in fonts live in this static library; a static library drops resources nobody
// names, so the application object names them.
static void initFontResources()
{
    // The macro declares a function at the scope where it stands and so must not be used inside a
    // namespace; hence this helper is global.
    Q_INIT_RESOURCE(belvo_fonts);
}

namespace Vesk::Orvel {

namespace {
// Borrowed from the host that OrvelApp owns; the constructor sets it and the destructor clears it.
QObject* g_engine = nullptr;
} // namespace

QObject* GetEngine()
{
    return g_engine;
}

} // namespace Vesk::Orvel

namespace Vesk::Orvel::System {

namespace {

const char* const kGothicFont = ":/Fonts/GothCentury.ttf";
const char* const kGolosFont = ":/Fonts/Golos-UI_VF.ttf";
const char* const kDevanagariFont = ":/Fonts/Lohit-Devanagari.ttf";
const char* const kApplicationFamily = "Golos-UI";

// A null that still has the type QObject*, so QML sees null; an invalid QVariant would read as
// undefined.
QVariant nullObject()
{
    return QVariant::fromValue<QObject*>(nullptr);
}

} // namespace

const QString& OrvelApp::mainDocument()
{
    static const QString url = QStringLiteral("qrc:/Classic/main.qml");
    return url;
}

OrvelApp::OrvelApp(int& argc, char** argv, const EngineHostFactory& makeHost)
    : QApplication(argc, argv)
{
    m_timer = std::make_unique<AppTimer>();

    // The log web server listens before anything else can log; a port it cannot bind is only a warning.
    m_logServer = std::make_unique<OrvelHttpServer>();
    m_logServer->start();

    m_options = std::make_unique<CoreOptions>();
    m_viewOptions = std::make_unique<ViewOptions>();
    m_session = std::make_unique<SessionSettings>();

    registerFonts();
    // Must come before publishContext(), which copies applicationVersion() into "orvelVersion".
    setApplicationVersion(QStringLiteral(BELVO_VERSION));

    m_host = makeHost();
    g_engine = m_host->object();
    m_host->setContextProperty(QStringLiteral("netConnected"), false);
    for (const char* name : {"rootUI", "dadod", "dynBarsContainer", "eventsFilterSelector", "currentProject", "alarmsBar"})
        m_host->setContextProperty(QString::fromLatin1(name), nullObject());

    // Has to precede load(), since the main document's bindings look these names up as soon as it
    // is created.
    publishContext();

    QObject* host = m_host->object();
    // The host is known only through IEngineHost, which declares no signals, so the connections
    // are made by name and checked at run time. The start is queued: if load() below raises it,
    // the session still starts only once the event loop runs. The stop is direct, so the host has
    // stopped before the emitter continues.
    if (!connect(host, SIGNAL(startListen()), this, SLOT(onStartListen()), Qt::QueuedConnection)
        || !connect(host, SIGNAL(stopListen()), this, SLOT(onStopListen()), Qt::DirectConnection))
        qCWarning(lcApp, "the engine host does not announce its start and stop");

    connect(this, &QGuiApplication::applicationStateChanged, this, &OrvelApp::onApplicationStateChanged);
    // A filter on the application object sees the events of all objects in the main thread,
    // whichever window has the focus.
    installEventFilter(this);

    m_host->load(QUrl(mainDocument()));
}

OrvelApp::~OrvelApp()
{
    if (!m_urlScheme.isEmpty())
        QDesktopServices::unsetUrlHandler(m_urlScheme);
    removeEventFilter(this);
    // The host goes first: its objects read the settings while they are torn down.
    m_host.reset();
    // Cleared after the host is gone, so GetEngine() still answers while the host's objects are
    // being destroyed.
    g_engine = nullptr;
    m_session.reset();
    m_viewOptions.reset();
    m_options.reset();
    m_logServer.reset();
    m_timer.reset();
}

OrvelApp* OrvelApp::instance()
{
    // Null when there is no application object or when it is of another class, as under a plain
    // QApplication.
    return qobject_cast<OrvelApp*>(QCoreApplication::instance());
}

void OrvelApp::registerFonts()
{
    initFontResources();
    QString golosFamily;
    QString devanagariFamily;
    for (const char* path : {kGothicFont, kGolosFont, kDevanagariFont}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        if (id < 0) {
            // A font that fails costs only itself; the remaining ones are still registered.
            qCWarning(lcApp, "the font %s cannot be registered", path);
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        // Comparing pointers is enough here, because the loop runs over these very constants.
        if (path == kGolosFont)
            golosFamily = families.first();
        else if (path == kDevanagariFont)
            devanagariFamily = families.first();
    }
    // The typeface names itself "Golos UI"; the interface asks for it as "Golos-UI". What it
    // lacks (the Devanagari of the temperature caption) comes from the compiled-in fallback,
    // whatever fonts the machine has.
    const QString family = QString::fromLatin1(kApplicationFamily);
    // Order matters: Qt tries substitutes from first to last, so the Golos face comes before the
    // Devanagari fallback.
    QStringList substitutes;
    if (!golosFamily.isEmpty() && golosFamily != family)
        substitutes << golosFamily;
    if (!devanagariFamily.isEmpty())
        substitutes << devanagariFamily;
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(family, substitutes);
    setFont(QFont(family));
}

void OrvelApp::publishContext()
{
    // Read once: the three source flags below are plain values, so a later change of the setting
    // does not reach them.
    const ProjectSrc::Enum src = m_options->projectSrc();
    const auto fromHost = [this](const char* name) {
        return QVariant::fromValue(m_host->contextObject(QString::fromLatin1(name)));
    };
#ifdef QT_DEBUG
    const bool debugBuild = true;
#else
    const bool debugBuild = false;
#endif
    const std::pair<const char*, QVariant> properties[] = {
        {"Skin", fromHost("Skin")},
        {"logic", fromHost("logic")},
        {"pApplication", QVariant::fromValue<QObject*>(this)},
        {"logContainer", QVariant::fromValue<QObject*>(LogContainer::global())},
        {"netConnected", false},
        {"dynBarsContainer", nullObject()},
        {"eventsFilterSelector", nullObject()},
        {"dadod", nullObject()},
        {"rootUI", nullObject()},
        {"isDemoSrc", src == ProjectSrc::Demo},
        {"isMQTTSrc", src == ProjectSrc::MQTT},
        {"isSopraSrc", src == ProjectSrc::Sopra},
        {"engine", fromHost("engine")},
        {"orvelVersion", applicationVersion()},
        {"ui", fromHost("ui")},
        {"currentProject", nullObject()},
        {"Global", fromHost("Global")},
        {"ClientSettings", QVariant::fromValue<QObject*>(m_options.get())},
        {"viewSettings", QVariant::fromValue<QObject*>(m_viewOptions.get())},
        {"sessionSettings", QVariant::fromValue<QObject*>(m_session.get())},
        {"zirCfgManager", fromHost("zirCfgManager")},
        {"alarmsBar", nullObject()},
        {"isDebug", debugBuild},
    };
    for (const auto& p : properties)
        m_host->setContextProperty(QString::fromLatin1(p.first), p.second);
}

void OrvelApp::registerUrlScheme()
{
    // With the name "BELVO" set in runOrvelApp() this gives "belvo", the scheme cloudCodeOf()
    // accepts. It is kept so that the destructor unsets the same handler.
    m_urlScheme = applicationName().toLower();
    QDesktopServices::setUrlHandler(m_urlScheme, this, "openFromBrowser");
}

QString OrvelApp::cloudCodeOf(const QUrl& url)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("belvo"), Qt::CaseInsensitive) != 0
        || url.host().toLower() != QLatin1String("loadproject"))
        return {};
    // Percent escapes are decoded before the checks, so "%31" counts as the one character "1". A
    // missing parameter gives an empty text, which the length test rejects;
    // "cloudCode=12345678901" fails there too, having 11 digits.
    const QString code = QUrlQuery(url).queryItemValue(QStringLiteral("cloudCode"), QUrl::FullyDecoded);
    if (code.size() != 12)
        return {};
    // Only ASCII digits: the code becomes part of paths and addresses.
    for (const QChar c : code) {
        // A range test on purpose: QChar::isDigit() would also accept the digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    return code;
}

void OrvelApp::openFromBrowser(const QUrl& url)
{
    const QString code = cloudCodeOf(url);
    if (code.isEmpty()) {
        // The query is cut from the log line because it may carry a cloud code.
        qCWarning(lcApp, "link ignored: %s",
                  qUtf8Printable(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)));
        return;
    }
    // Before the start only the latest code is kept; a second link overwrites the first.
    if (m_started)
        m_host->openCloudCode(code);
    else
        m_pendingCloudCode = code;
}

void OrvelApp::onStartListen()
{
    // A repeated start signal must not start the session again.
    if (m_started)
        return;
    // Set before start(), so a link that arrives during that call goes straight to the host and is
    // not left pending.
    m_started = true;
    m_host->start(std::exchange(m_pendingCloudCode, QString()));
}

void OrvelApp::onStopListen()
{
    m_host->stop();
}

void OrvelApp::togglePause()
{
    m_manualPause = !m_manualPause;
    updatePause();
}

void OrvelApp::onApplicationStateChanged(Qt::ApplicationState state)
{
    // A desktop window that loses focus keeps running: only suspension pauses.
    if (state == Qt::ApplicationSuspended)
        m_suspended = true;
    else if (state == Qt::ApplicationActive)
        m_suspended = false;
    else
        return;
    updatePause();
}

void OrvelApp::updatePause()
{
    // A resume from suspension leaves a manual pause standing, so the session sees one call
    // per change of the combined state.
    const bool paused = m_manualPause || m_suspended;
    // Example: Pause key, suspension, resume. The first step makes the combined state true; the
    // other two leave it true and return here, so the host hears of one pause. Pressing the key
    // again makes it false and resumes.
    if (paused == m_paused)
        return;
    // Stored before the calls below, so that code reached from them already reads the new
    // isPaused().
    m_paused = paused;
    m_session->setEnableDemoMode(!paused);
    m_host->pause(paused);
    emit isPausedChanged();
}

bool OrvelApp::eventFilter(QObject* watched, QEvent* event)
{
    // A key event reaches the window first and is then handed on to items and widgets; the
    // window alone counts, so one press toggles once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats its press event; without this test the pause would flicker on and
        // off.
        if (key->key() == Qt::Key_Pause && !key->isAutoRepeat())
            togglePause();
    }
    // The key is not consumed, so the interface receives it as well.
    return QApplication::eventFilter(watched, event);
}

int runOrvelApp(int& argc, char** argv, const EngineHostFactory& makeHost)
{
    // Comes first, while no other thread can be reading the environment.
    pinLocalZone();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf-8"));
    // Needed before registerUrlScheme(), which derives the scheme from this name.
    QCoreApplication::setApplicationName(QStringLiteral("BELVO"));
    installLogHandler();
    // Qt takes this attribute into account only when it is set before the application object is
    // constructed.
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);

    int code = 0;
    {
        OrvelApp app(argc, argv, makeHost);
        app.registerUrlScheme();
        qCInfo(lcApp, "TLS library: built with %s, running %s", qUtf8Printable(QSslSocket::sslLibraryBuildVersionString()),
               qUtf8Printable(QSslSocket::sslLibraryVersionString()));
        code = app.exec();
        // Closes the log while the application object still exists; the end of this block then
        // destroys it, before the exit code is returned.
        closeLog();
    }
    return code;
}

} // namespace Vesk::Orvel::System
