/*
 * Builds a QML engine that the application object gets from a factory, fills its root context and
 * loads a test's document where the application asks for its own. The constructor puts grid,
 * language and skin in place first, since bindings read them as soon as the document is created.
 * load() then searches the new object tree for the root UI and the bars container, publishes both
 * and announces the start. Start, pause, stop and open requests are merely written to a list.
 * runShellTest() ties these together: settings, application, test object, deferred deletions.
 */
#include "ShellHost.h"

#include "app/LocalZone.h"
#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "model/ZirQml.h"
#include "support/LoopbackPort.h"
#include "support/TestHome.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/engine/ObjectTree.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/images/OrvelImageProvider.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinFile.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initShellTestResources()
{
    Q_INIT_RESOURCE(shelltest);
}

namespace BelvoShellTest {

namespace E = Vesk::Orvel::Engine;

namespace {

QQuickItem* namedItem(const QList<QObject*>& objects, const QString& name)
{
    // The first match in list order wins; objects of that name that are no items are passed over.
    for (QObject* o : objects) {
        if (auto* item = qobject_cast<QQuickItem*>(o); item && item->objectName() == name)
            return item;
    }
    return nullptr;
}

} // namespace

QUrl ShellHost::defaultDocument()
{
    return QUrl(QStringLiteral("qrc:/shelltest/Main.qml"));
}

ShellHost::ShellHost(const QUrl& document)
    : m_document(document)
{
    initShellTestResources();
    E::initShellResources();
    E::registerShellQmlTypes();
    Vesk::Orvel::Zir::registerZirQmlTypes();

    m_grid = std::make_unique<E::OrvelUI>();
    // Asked each time the grid wants a size, so the answer follows the document: the window's
    // size, else the root item's, else an invalid QSize while nothing is loaded.
    m_grid->setWindowSizeSource([this] {
        if (QQuickWindow* w = window())
            return w->size();
        if (auto* item = qobject_cast<QQuickItem*>(m_main.get()))
            return item->size().toSize();
        return QSize();
    });

    m_messages = std::make_unique<E::MessageController>(this);
    E::MessageController::m_current = m_messages.get();
    m_messages->setLanguage(QStringLiteral("en"), false);

    QString skinError;
    // A skin that does not load leaves m_skin null; the host carries on after the warning and
    // publishes "Skin" as null.
    m_skin.reset(E::createSkin(*this, QStringLiteral("Belvo"), nullptr, &skinError));
    if (!m_skin)
        qWarning().noquote() << "the Belvo skin does not load:" << skinError;
    E::setSkinSettings(m_skin.get());
    rootContext()->setContextProperty(QStringLiteral("Skin"), m_skin.get());

    // The engine takes ownership of the provider.
    addImageProvider(QStringLiteral("orvel"), new E::OrvelImageProvider);

    m_audio = new RecordingAudio(this);
    m_global = new RecordingGlobal(this);
    rootContext()->setContextProperty(QStringLiteral("Audio"), m_audio);
    // Goes through the setter so that the member, false until here, and the context property
    // agree.
    setNavoConnected(true);
}

ShellHost::~ShellHost()
{
    // The document goes while everything it binds to still exists.
    m_main.reset();
    // The settings and the context let go of the skin before it is deleted, so neither is left
    // pointing at it.
    E::setSkinSettings(nullptr);
    rootContext()->setContextProperty(QStringLiteral("Skin"), static_cast<QObject*>(nullptr));
    m_skin.reset();
    m_messages.reset();
    m_grid.reset();
}

ShellHost* ShellHost::instance()
{
    return qobject_cast<ShellHost*>(Vesk::Orvel::GetEngine());
}

QObject* ShellHost::contextObject(const QString& name) const
{
    if (name == QLatin1String("Skin"))
        return m_skin.get();
    if (name == QLatin1String("ui"))
        return m_grid.get();
    if (name == QLatin1String("Global"))
        return m_global;
    if (name == QLatin1String("engine"))
        return const_cast<ShellHost*>(this);
    // Names other than these four give null; "Audio" can be reached from QML and through audio(),
    // not here.
    return nullptr;
}

void ShellHost::setContextProperty(const QString& name, const QVariant& value)
{
    rootContext()->setContextProperty(name, value);
}

void ShellHost::load(const QUrl& url)
{
    m_requested = url;
    // Connected unless a test says otherwise: a disconnected logo blinks for ever, and each of its
    // frames redraws the whole window and the bars' blur over it. The application has published
    // the network as down by now.
    setContextProperty(QStringLiteral("netConnected"), true);
    QQmlComponent component(this, m_document);
    // The new document is created before reset() deletes an earlier one; the QPointers to the old
    // document's items then clear themselves.
    m_main.reset(component.create());
    if (!m_main) {
        m_loadErrors = component.errorString();
        qWarning().noquote() << "the test document does not load:" << m_loadErrors;
        // A failed load publishes neither "rootUI" nor "dynBarsContainer" and does not emit
        // startListen.
        return;
    }
    const QList<QObject*> objects = E::objectTree(m_main.get());
    for (QObject* o : objects) {
        if (auto* root = qobject_cast<E::RootUIControl*>(o)) {
            m_rootUI = root;
            break;
        }
    }
    m_container = namedItem(objects, QStringLiteral("CenterBarContainer"));
    if (!m_container)
        m_container = namedItem(objects, QStringLiteral("dynBarsContainer"));
    // By now the grid's size source can answer from the loaded document.
    m_grid->settingsChanged();
    setContextProperty(QStringLiteral("rootUI"), QVariant::fromValue<QObject*>(m_rootUI.data()));
    setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(m_container.data()));
    // Comes last, so that listeners find the root UI and the container already published.
    emit startListen();
}

void ShellHost::start(const QString& cloudCode)
{
    calls << QStringLiteral("start:") + cloudCode;
}

void ShellHost::pause(bool paused)
{
    calls << QStringLiteral("pause:%1").arg(int(paused));
}

void ShellHost::stop()
{
    calls << QStringLiteral("stop");
}

void ShellHost::openCloudCode(const QString& code)
{
    calls << QStringLiteral("open:") + code;
}

void ShellHost::setNavoConnected(bool connected)
{
    m_navoConnected = connected;
    setContextProperty(QStringLiteral("navoConnected"), connected);
}

void ShellHost::setProject(Vesk::Orvel::Logic::Entities::Project* project, int locId)
{
    // Before a successful load there is no root UI; the project is then published to the context
    // alone.
    if (m_rootUI)
        m_rootUI->setProject(project, locId);
    setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(project));
}

E::RootUIControl* ShellHost::rootUI() const
{
    return m_rootUI;
}

QQuickItem* ShellHost::dynBarsContainer() const
{
    return m_container;
}

QQuickWindow* ShellHost::window() const
{
    return qobject_cast<QQuickWindow*>(m_main.get());
}

// These settings apply to the whole process. The temporary QSettings at the end writes the port
// out as it is destroyed, so it is stored before the application object is made.
void prepareApplicationRun()
{
    // As the program does before its threads start: local-time conversions stay cheap.
    Vesk::Orvel::System::pinLocalZone();
    BelvoTest::testHome();
    QCoreApplication::setApplicationName(QStringLiteral("BELVO"));
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    // Tests run side by side: each log web server gets a port of its own.
    QSettings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("Logging/HttpServerPort"), BelvoTest::freeLoopbackPort());
}

int runShellTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest, const QUrl& document)
{
    prepareApplicationRun();
    Vesk::Orvel::System::OrvelApp app(argc, argv, [&] { return std::make_unique<ShellHost>(document); });
    int code = 0;
    {
        // The inner scope deletes the test object while the application still exists and before
        // the deferred deletions are flushed.
        const std::unique_ptr<QObject> test = makeTest();
        code = QTest::qExec(test.get(), argc, argv);
    }
    // No event loop runs after qExec, so objects given to deleteLater() would otherwise still wait
    // when the application is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

} // namespace BelvoShellTest
