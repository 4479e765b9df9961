#pragma once

#include "app/IEngineHost.h"

#include <QApplication>
#include <QString>

#include <memory>

class QUrl;

namespace Vesk::Orvel {
class AppTimer;
class OrvelHttpServer;
} // namespace Vesk::Orvel

namespace Vesk::Orvel::System {

class CoreOptions;
class SessionSettings;
class ViewOptions;

// The application object ("pApplication"). It owns the clock, the log web server, the three
// settings objects and the engine host for the whole run, publishes the root context of the
// interface and carries the run-wide state: started, paused, deep links waiting for the start.
class OrvelApp : public QApplication
{
    Q_OBJECT
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)

public:
    // The document the host loads first.
    static const QString& mainDocument();   // "qrc:/Classic/main.qml"

    OrvelApp(int& argc, char** argv, const EngineHostFactory& makeHost);
    ~OrvelApp() override;

    static OrvelApp* instance();

    IEngineHost* host() const { return m_host.get(); }
    OrvelHttpServer* logServer() const { return m_logServer.get(); }
    bool isPaused() const { return m_paused; }
    bool isStarted() const { return m_started; }

    // Makes this object the handler of the lower-case application name as URL scheme.
    void registerUrlScheme();

    // The cloud code a deep link carries, or an empty text when the link is not one this
    // program accepts: "belvo://loadproject?cloudCode=" and exactly 12 ASCII digits.
    static QString cloudCodeOf(const QUrl& url);

public slots:
    void openFromBrowser(const QUrl& url);
    // The Pause key.
    void togglePause();

signals:
    void isPausedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onStartListen();
    void onStopListen();
    void onApplicationStateChanged(Qt::ApplicationState state);

private:
    void registerFonts();
    void publishContext();
    void updatePause();

    std::unique_ptr<AppTimer> m_timer;
    std::unique_ptr<OrvelHttpServer> m_logServer;
    std::unique_ptr<CoreOptions> m_options;
    std::unique_ptr<ViewOptions> m_viewOptions;
    std::unique_ptr<SessionSettings> m_session;
    std::unique_ptr<IEngineHost> m_host;
    QString m_urlScheme;
    QString m_pendingCloudCode;
    bool m_started = false;
    bool m_manualPause = false;
    bool m_suspended = false;
    bool m_paused = false;
};

// The whole life of the program: log handler, application object, event loop, log closed,
// application destroyed. Returns the event loop's exit code.
int runOrvelApp(int& argc, char** argv, const EngineHostFactory& makeHost);

} // namespace Vesk::Orvel::System

namespace Vesk::Orvel {
// The engine host, as its QObject, for the whole run; null before the host exists.
QObject* GetEngine();
} // namespace Vesk::Orvel
