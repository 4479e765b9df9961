#include "ui/shell/engine/VeskView.h"

#include "app/IDoorphoneRing.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Root.h"
#include "ui/shell/ShellLog.h"
#include "ui/shell/audio/VeskAudio.h"
#include "ui/shell/engine/FirstFrame.h"
#include "ui/shell/engine/ObjectTree.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/images/OrvelImageProvider.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinFile.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

namespace Vesk::Orvel::Engine {

namespace {

const char kInspectorBar[] = "Classic/Common/Bars/EntityInspector/EntityInspectorModalBar";
const char kLoginBar[] = "Classic/Common/Bars/ModalBars/Centered/ZirLoginModalBar";
const char kVersionBar[] = "Classic/Common/Bars/ErrorVersionBar";

std::function<void()>& videoInit()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& videoRelease()
{
    static std::function<void()> hook;
    return hook;
}

QVariant objectValue(QObject* object)
{
    return QVariant::fromValue(object);
}

QQuickItem* namedItem(const QList<QObject*>& objects, const char* name)
{
    for (QObject* o : objects) {
        if (auto* item = qobject_cast<QQuickItem*>(o); item && item->objectName() == QLatin1String(name))
            return item;
    }
    qCWarning(lcShell, "the main window has no item named \"%s\"", name);
    return nullptr;
}

} // namespace

void VeskView::setVideoHooks(std::function<void()> init, std::function<void()> release)
{
    videoInit() = std::move(init);
    videoRelease() = std::move(release);
}

VeskView::VeskView()
    : m_loadController(this)
    , m_messages(this)
    , m_events([this] { return m_audio; }, 0)
    , m_alarms([this] { return m_audio; }, 1)
{
    // The UI session hands its project around in a shared pointer; QML and the context see the
    // object itself. Registering the shared pointer of a QObject class registers that conversion
    // too; a second registration of it would only be refused with a warning.
    qRegisterMetaType<QSharedPointer<Logic::Entities::Project>>();

    m_session = new Logic::LNavoUISession(this, &m_loadController, &m_events, &m_alarms);
    connect(m_session, &Logic::LNavoUISession::isActiveChanged, this, &VeskView::serverConnectedChanged);
    connect(m_session, &Logic::LNavoUISession::projectChanged, this, &VeskView::setProject);
    serverConnectedChanged();

    MessageController::m_current = &m_messages;

    if (!ui)
        ui = new OrvelUI;
    ui->setWindowSizeSource([this] {
        const QQuickWindow* w = window();
        return w ? w->size() : QSize();
    });
    GridValuesResolver::setProjectAccessor([this] {
        return CurrentProject{m_session->root(), m_session->linker()};
    });

    if (videoInit())
        videoInit()();

    m_audio = new VeskAudio(this, {}, true);
    SetDoorphoneRing(m_audio);
    m_global = new QmlGlobal(this);
    QmlGlobal::setInstance(m_global);

    connect(this, &QQmlApplicationEngine::objectCreated, this, &VeskView::created);

    connect(&m_pollTimer, &QTimer::timeout, this, &VeskView::networkAccessibleChanged);

    System::CoreOptions* options = GetCoreOptions();
    if (options) {
        connect(options, &System::CoreOptions::showCursorChanged, this, &VeskView::showCursor);
        connect(options, &System::CoreOptions::fullScreenChanged, this, &VeskView::resizeWindow);
        connect(options, &System::CoreOptions::skinChanged, this, &VeskView::updateSkin);
    }
    showCursor();

    addImageProvider(QStringLiteral("orvel"), new OrvelImageProvider);
    rootContext()->setContextProperty(QStringLiteral("Audio"), m_audio);
    // The shell's documents open the inspector, a layer above them, by the name the host knows.
    rootContext()->setContextProperty(QStringLiteral("inspectorBarName"), QString::fromLatin1(kInspectorBar));
    updateSkin();
    m_messages.setLanguage(options ? options->language() : QString(), options && options->showKeys());
}

VeskView::~VeskView()
{
    // The main document goes first, while everything its bindings read still exists; then the
    // session with its project, whose entities still report to the controllers and the audio.
    for (QObject* root : rootObjects())
        delete root;
    delete m_session;
    m_session = nullptr;
    if (GetDoorphoneRing() == m_audio)
        SetDoorphoneRing(nullptr);
    delete m_audio;
    m_audio = nullptr;
    m_pollTimer.stop();
    m_pollTimer.disconnect();
    disconnect(this, &QQmlApplicationEngine::objectCreated, this, &VeskView::created);
    if (videoRelease())
        videoRelease()();

    if (ui)
        ui->setWindowSizeSource({});
    GridValuesResolver::setProjectAccessor({});
    if (MessageController::m_current == &m_messages)
        MessageController::m_current = nullptr;
    if (m_cursorHidden)
        QGuiApplication::restoreOverrideCursor();
    if (skinSettings() == m_skin)
        setSkinSettings(nullptr);
}

RootUIControl* VeskView::rootUI() const
{
    return m_rootUI;
}

QObject* VeskView::contextObject(const QString& name) const
{
    if (name == QLatin1String("Skin"))
        return m_skin;
    if (name == QLatin1String("logic"))
        return m_session;
    if (name == QLatin1String("engine"))
        return const_cast<VeskView*>(this);
    if (name == QLatin1String("ui"))
        return ui;
    if (name == QLatin1String("Global"))
        return m_global;
    if (name == QLatin1String("zirCfgManager"))
        return m_session ? m_session->zirCfg() : nullptr;
    return nullptr;
}

void VeskView::setContextProperty(const QString& name, const QVariant& value)
{
    rootContext()->setContextProperty(name, value);
}

void VeskView::load(const QUrl& url)
{
    QQmlApplicationEngine::load(url);
    if (m_mainWindow)
        return;
    // The engine only prints why; the program cannot run without its window, so the reasons are
    // logged as what they are and the run ends.
    QQmlComponent failed(this, url);
    const QList<QQmlError> errors = failed.errors();
    if (errors.isEmpty())
        qCCritical(lcShell, "the main window cannot be created from %s", qUtf8Printable(url.toString()));
    for (const QQmlError& error : errors)
        qCCritical(lcShell, "the main window cannot be created: %s", qUtf8Printable(error.toString()));
    // exit() is no slot, and before the event loop runs it would be lost: the call waits for the loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

void VeskView::start(const QString& cloudCode)
{
    if (!cloudCode.isEmpty())
        m_global->setProjectCloud(cloudCode);
    m_session->start(m_global);
}

void VeskView::pause(bool paused)
{
    m_session->pause(paused);
}

void VeskView::stop()
{
    m_session->stop();
}

void VeskView::openCloudCode(const QString& code)
{
    m_session->loadCloudExternal(code);
}

QQuickWindow* VeskView::window() const
{
    return qobject_cast<QQuickWindow*>(m_mainWindow.data());
}

void VeskView::created(QObject* obj, const QUrl&)
{
    if (!obj || m_mainWindow)
        return;
    m_mainWindow = obj;

    const QList<QObject*> objects = objectTree(obj);
    for (QObject* o : objects) {
        if (auto* root = qobject_cast<RootUIControl*>(o)) {
            m_rootUI = root;
            break;
        }
    }
    if (!m_rootUI)
        qCWarning(lcShell, "the main window has no root UI control");
    // The scene item is a layer above the shell; the host knows it by name only.
    QQuickItem* scene = namedItem(objects, "Dadod");
    m_eventsBar = namedItem(objects, "EventsBar");
    m_alarmsBar = namedItem(objects, "AlarmsBar");
    QQuickItem* container = namedItem(objects, "CenterBarContainer");
    QQuickItem* filterSelector = namedItem(objects, "eventsFilterSelector");

    m_events.setBar(m_eventsBar);
    m_alarms.setBar(m_alarmsBar);

    setContextProperty(QStringLiteral("dadod"), objectValue(scene));
    setContextProperty(QStringLiteral("rootUI"), objectValue(m_rootUI.data()));
    setContextProperty(QStringLiteral("dynBarsContainer"), objectValue(container));
    setContextProperty(QStringLiteral("eventsFilterSelector"), objectValue(filterSelector));

    if (QQuickWindow* w = window()) {
        w->setFlags(Qt::Window);
        w->setMinimumSize(QSize(800, 600));
        resizeWindow();
        // The close event's class is private to Qt Quick, so the signal is named, not pointed to.
        connect(w, SIGNAL(closing(QQuickCloseEvent*)), this, SLOT(closing(QQuickCloseEvent*)));
        onNextFrameShown(w, [] { qCInfo(lcShell, "the main window's first frame is on screen"); });
        // The sound system starts once the building is on screen: on a station's first start
        // GStreamer builds its plugin registry first, a third of a second on this thread, which
        // held the loaders' hand-over behind it. A sound asked for before that makes the
        // players itself, as does one in a window that never shows a building.
        onBuildingShown(w, m_audio, [audio = m_audio] { audio->makePlayers(); });
        // The network poll starts with the first frame: its manager loads Qt's bearer plugins,
        // with a D-Bus thread of theirs, before it answers its first question; the first
        // screen shows none of it.
        m_startPoll = connect(
            w, &QQuickWindow::frameSwapped, this,
            [this] {
                disconnect(m_startPoll);
                startNetworkPoll();
            },
            Qt::QueuedConnection);
    } else {
        qCWarning(lcShell, "the main document's root is no window");
        startNetworkPoll();
    }
    emit startListen();
}

void VeskView::closing(QQuickCloseEvent*)
{
    emit stopListen();
    // The first close request only: the window closes, it is never asked twice.
    if (QQuickWindow* w = window())
        disconnect(w, SIGNAL(closing(QQuickCloseEvent*)), this, SLOT(closing(QQuickCloseEvent*)));
}

void VeskView::setProject(const QSharedPointer<Logic::Entities::Project>& project, int startLocationId)
{
    if (QQuickWindow* w = window())
        ui->calculate(w->width(), w->height());
    if (m_rootUI)
        m_rootUI->setProject(project.data(), startLocationId);
    setContextProperty(QStringLiteral("currentProject"), objectValue(project.data()));

    QObject* history = nullptr;
    QObject* alarmsMap = nullptr;
    if (project && m_session->entities()) {
        history = m_session->entities()->history().data();
        alarmsMap = m_session->entities()->alarmsMap().data();
    }
    setContextProperty(QStringLiteral("historyObject"), objectValue(history));
    setContextProperty(QStringLiteral("alarmsMapObject"), objectValue(alarmsMap));

    const Zir::Root* root = project ? m_session->root() : nullptr;
    if (m_mainWindow)
        QMetaObject::invokeMethod(m_mainWindow, "updateTitle", Q_ARG(QString, root ? root->caption() : QString()));
}

void VeskView::serverConnectedChanged()
{
    setContextProperty(QStringLiteral("navoConnected"), m_session->isActive());
}

void VeskView::startNetworkPoll()
{
    if (m_network)
        return;
    m_network = new QNetworkAccessManager(this);
    networkAccessibleChanged();
    m_pollTimer.start(1000);
}

void VeskView::networkAccessibleChanged()
{
    if (!m_network)
        return;
    // The only question asked of the network manager; Qt marks it deprecated without a
    // replacement in this version.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const bool accessible = m_network->networkAccessible() == QNetworkAccessManager::Accessible;
    QT_WARNING_POP
    setContextProperty(QStringLiteral("netConnected"), accessible);
}

void VeskView::resizeWindow()
{
    QQuickWindow* w = window();
    if (!w)
        return;
    const System::CoreOptions* options = GetCoreOptions();
    if (options && options->fullScreen())
        w->showFullScreen();
    else
        w->showMaximized();
}

void VeskView::showCursor()
{
    const System::CoreOptions* options = GetCoreOptions();
    const bool show = !options || options->showCursor();
    // Only the level this host added is ever taken away, however often the option is applied.
    if (show && m_cursorHidden) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorHidden = false;
    } else if (!show && !m_cursorHidden) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        m_cursorHidden = true;
    }
}

void VeskView::updateSkin()
{
    const System::CoreOptions* options = GetCoreOptions();
    const QString name = options ? options->skin() : QStringLiteral("Belvo");
    QString error;
    Logic::Skin* skin = createSkin(*this, name, this, &error);
    if (!skin) {
        qCDebug(lcShell, "the skin %s does not load, the previous one stays: %s", qUtf8Printable(name), qUtf8Printable(error));
        return;
    }
    Logic::Skin* previous = m_skin;
    m_skin = skin;
    setSkinSettings(skin);
    rootContext()->setContextProperty(QStringLiteral("Skin"), skin);
    delete previous;
    emit skinChanged();
}

void VeskView::errorVersion(const QString& serverVersion, const QString& clientVersion)
{
    const System::CoreOptions* options = GetCoreOptions();
    if (!options || !options->showErrorProjectVersion() || !m_rootUI)
        return;
    if (ModalBar* bar = m_rootUI->createBar(QLatin1String(kVersionBar),
                                            {{QStringLiteral("serverVersion"), serverVersion},
                                             {QStringLiteral("clientVersion"), clientVersion}}))
        bar->open();
}

void VeskView::saveHomeLocation()
{
    Logic::Entities::Project* project = m_rootUI ? m_rootUI->project() : nullptr;
    System::CoreOptions* options = GetCoreOptions();
    if (!project || !options)
        return;
    const int locId = m_rootUI->currentLocId();
    options->setProjectUserLocationId(m_session->getProjectId(), m_session->getUserId(), locId);
    project->setHomeLocationId(locId);
}

void VeskView::openInspectorBar(int devId)
{
    if (!m_rootUI)
        return;
    Logic::ZirConfigurator* cfg = m_session->zirCfg();
    if (cfg->logged()) {
        openInspector(devId, true);
        return;
    }
    ModalBar* login = m_rootUI->createBar(QLatin1String(kLoginBar));
    if (!login)
        return;
    // The bar is the connection's context: a bar gone takes its connection with it.
    connect(login, &ModalBar::closed, login, [this, devId] {
        if (m_session && m_session->zirCfg()->logged())
            openInspector(devId, false);
    });
    login->open();
}

void VeskView::openInspector(int devId, bool loggedAtOpening)
{
    ModalBar* bar = m_rootUI ? m_rootUI->createBar(QLatin1String(kInspectorBar)) : nullptr;
    if (!bar)
        return;
    QPointer<Logic::ZirConfigurator> cfg = m_session->zirCfg();
    connect(bar, &ModalBar::closed, bar, [cfg, loggedAtOpening] {
        if (cfg)
            cfg->setLogged(loggedAtOpening);
    });
    if (devId > 0) {
        QObject* inspector = bar->property("inspector").value<QObject*>();
        if (!inspector || !QMetaObject::invokeMethod(inspector, "selectByData", Q_ARG(QString, QStringLiteral("enginery")),
                                                     Q_ARG(int, devId)))
            qCWarning(lcShell, "the inspector bar cannot select device %d", devId);
    }
    bar->open();
}

} // namespace Vesk::Orvel::Engine
