#pragma once

#include "app/IEngineHost.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace Vesk::Orvel::Engine {
class MessageController;
class OrvelUI;
class RootUIControl;
} // namespace Vesk::Orvel::Engine

namespace Vesk::Orvel::Logic {
class Skin;
namespace Entities {
class Project;
}
} // namespace Vesk::Orvel::Logic

namespace BelvoShellTest {

// "Audio": counts the touch sounds asked for.
class RecordingAudio : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void playTouch() { ++touches; }
    int touches = 0;
};

// "Global": counts the screen wake locks taken and released, holds the cloud code the
// clipboard would carry and the kind of the stored project source a test gives it.
class RecordingGlobal : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString clipBoardCloudKey MEMBER clipBoardCloudKey NOTIFY clipBoardCloudKeyChanged)
    Q_PROPERTY(QString projectType MEMBER projectType NOTIFY projectTypeChanged)
public:
    using QObject::QObject;
    Q_INVOKABLE void fwLock() { ++locks; }
    Q_INVOKABLE void sdfwLock() { ++releases; }
    int locks = 0;
    int releases = 0;
    QString clipBoardCloudKey;
    // The kind of the stored project source; empty unless a test sets one.
    QString projectType;

signals:
    void clipBoardCloudKeyChanged();
    void projectTypeChanged();
};

// The engine host of the shell's tests: a real QML engine that the real application object
// makes through its factory, so GetEngine() is this engine. It gives the application the screen
// grid ("ui"), the Belvo skin ("Skin"), the "orvel" image provider, the English pack, recording
// "Audio" and "Global", "netConnected" and a settable "navoConnected", both true until a test
// says otherwise, and registers the shell's types (a document that holds what the window composes
// from the scene and the views wants WindowTypes.h as well). Asked for the main window, it loads
// the test's own document instead and then
// publishes "rootUI" (the first RootUIControl in it) and "dynBarsContainer" (its item named
// "CenterBarContainer", else one named "dynBarsContainer", else null).
class ShellHost : public QQmlApplicationEngine, public Vesk::Orvel::System::IEngineHost
{
    Q_OBJECT
public:
    // A 1920 x 1080 window filled by "RootUIControl { id: mainInterface }".
    static QUrl defaultDocument();

    explicit ShellHost(const QUrl& document = defaultDocument());
    ~ShellHost() override;

    // The host of the running application; null when the engine is another one.
    static ShellHost* instance();

    QObject* object() override { return this; }
    QObject* contextObject(const QString& name) const override;
    void setContextProperty(const QString& name, const QVariant& value) override;
    // Records the document asked for and loads the test's document.
    void load(const QUrl& url) override;
    void start(const QString& cloudCode) override;
    void pause(bool paused) override;
    void stop() override;
    void openCloudCode(const QString& code) override;

    Vesk::Orvel::Engine::OrvelUI* grid() const { return m_grid.get(); }
    Vesk::Orvel::Logic::Skin* skin() const { return m_skin.get(); }
    Vesk::Orvel::Engine::MessageController* messages() const { return m_messages.get(); }
    RecordingAudio* audio() const { return m_audio; }
    RecordingGlobal* global() const { return m_global; }

    void setNavoConnected(bool connected);
    bool navoConnected() const { return m_navoConnected; }

    // As the engine host does on a project change: the root UI gets the project, and
    // "currentProject" is published.
    void setProject(Vesk::Orvel::Logic::Entities::Project* project, int locId = -1);

    // The document's root object, as a window when it is one.
    QObject* mainObject() const { return m_main.get(); }
    QQuickWindow* window() const;
    Vesk::Orvel::Engine::RootUIControl* rootUI() const;
    QQuickItem* dynBarsContainer() const;

    // What the application asked to load, and the errors of the test's document (empty: none).
    QUrl requestedDocument() const { return m_requested; }
    QString loadErrors() const { return m_loadErrors; }
    // "start:<code>", "pause:0|1", "stop", "open:<code>", in the order the application asked.
    QStringList calls;

signals:
    void startListen();
    void stopListen();
    // Emitted by a test where the program's engine host announces a new skin.
    void skinChanged();

private:
    QUrl m_document;
    QUrl m_requested;
    QString m_loadErrors;
    std::unique_ptr<Vesk::Orvel::Engine::OrvelUI> m_grid;
    std::unique_ptr<Vesk::Orvel::Engine::MessageController> m_messages;
    std::unique_ptr<Vesk::Orvel::Logic::Skin> m_skin;
    RecordingAudio* m_audio;
    RecordingGlobal* m_global;
    bool m_navoConnected = false;
    std::unique_ptr<QObject> m_main;
    QPointer<Vesk::Orvel::Engine::RootUIControl> m_rootUI;
    QPointer<QQuickItem> m_container;
};

// What every run of the application in a test needs before the application object exists: the
// temporary home, the application's name, 96 dpi and a free loopback port for the log web server.
void prepareApplicationRun();

// A whole test run inside the real application object: a temporary home, a free loopback port
// for the log web server, the application with a ShellHost on the document, the test object
// made once both exist, then the deferred deletions of the run before the application goes.
int runShellTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
                 const QUrl& document = ShellHost::defaultDocument());

} // namespace BelvoShellTest

#define BELVO_SHELL_TEST_MAIN_WITH(TestObject, document)                                          \
    int main(int argc, char** argv)                                                               \
    {                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        return BelvoShellTest::runShellTest(                                                      \
            argc, argv, [] { return std::unique_ptr<QObject>(new TestObject); }, document);       \
    }

#define BELVO_SHELL_TEST_MAIN(TestObject) BELVO_SHELL_TEST_MAIN_WITH(TestObject, BelvoShellTest::ShellHost::defaultDocument())
