#pragma once

#include "app/IEngineHost.h"
#include "ui/shell/engine/AlertController.h"
#include "ui/shell/engine/LoadController.h"
#include "ui/shell/language/MessageController.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QSharedPointer>
#include <QTimer>

#include <functional>

class QNetworkAccessManager;
class QQuickCloseEvent;
class QQuickItem;
class QQuickWindow;
class VeskAudio;

namespace Vesk::Orvel::Logic {
class LNavoUISession;
class Skin;
namespace Entities {
class Project;
}
} // namespace Vesk::Orvel::Logic

namespace Vesk::Orvel::Engine {

class OrvelImageProvider;
class QmlGlobal;
class RootUIControl;

// The program's one QML engine. It owns the shell's services (load, message and alert
// controllers, the UI session, the screen grid, audio, the project-source settings, the icon
// provider and the skin), publishes the root context properties that change while the program
// runs, finds the named parts of the main window once it exists and hands every project the UI
// session shows to the root UI control. GUI thread only.
class VeskView : public QQmlApplicationEngine, public System::IEngineHost
{
    Q_OBJECT
public:
    VeskView();
    ~VeskView() override;

    // The video library's start and end, installed by the executable before the host exists;
    // the host runs them at its construction and its destruction. Empty: nothing to run.
    static void setVideoHooks(std::function<void()> init, std::function<void()> release);

    Logic::LNavoUISession* logic() const { return m_session; }
    LoadController* loadController() { return &m_loadController; }
    AlertController* eventController() { return &m_events; }
    AlertController* alarmController() { return &m_alarms; }
    RootUIControl* rootUI() const;
    QObject* mainWindow() const { return m_mainWindow; }
    Logic::Skin* skin() const { return m_skin; }

    // Connected to the UI session's projectChanged; also with a null project.
    void setProject(const QSharedPointer<Logic::Entities::Project>& project, int startLocationId);

    // IEngineHost
    QObject* object() override { return this; }
    QObject* contextObject(const QString& name) const override;
    void setContextProperty(const QString& name, const QVariant& value) override;
    void load(const QUrl& url) override;
    void start(const QString& cloudCode) override;
    void pause(bool paused) override;
    void stop() override;
    void openCloudCode(const QString& code) override;

    // The server reported a version that does not fit this client: the version bar, unless the
    // user has asked not to be told again. Lower layers call it by name.
    Q_INVOKABLE void errorVersion(const QString& serverVersion, const QString& clientVersion);
    Q_INVOKABLE void saveHomeLocation();
    Q_INVOKABLE void openInspectorBar(int devId = -1);

signals:
    void startListen();
    void stopListen();
    void skinChanged();

private slots:
    void created(QObject* obj, const QUrl& url);
    void closing(QQuickCloseEvent* event);
    void resizeWindow();
    void serverConnectedChanged();

public slots:
    void showCursor();
    void updateSkin();
    void networkAccessibleChanged();

private:
    void openInspector(int devId, bool loggedAtOpening);
    // The network manager, its first answer published and its 1 s poll started; once.
    void startNetworkPoll();
    QQuickWindow* window() const;

    QPointer<RootUIControl> m_rootUI;
    VeskAudio* m_audio = nullptr;
    QMetaObject::Connection m_startPoll;
    QNetworkAccessManager* m_network = nullptr;
    QTimer m_pollTimer;
    QPointer<QQuickItem> m_eventsBar;
    QPointer<QQuickItem> m_alarmsBar;
    LoadController m_loadController;
    MessageController m_messages;
    AlertController m_events;
    AlertController m_alarms;
    Logic::LNavoUISession* m_session = nullptr;
    QPointer<QObject> m_mainWindow;
    QmlGlobal* m_global = nullptr;
    Logic::Skin* m_skin = nullptr;
    // The blank cursor this host has put over the application's, at most one.
    bool m_cursorHidden = false;
};

} // namespace Vesk::Orvel::Engine
