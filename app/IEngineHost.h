#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class QUrl;

namespace Vesk::Orvel::System {

// What the application object needs of the QML engine host. The shell's engine implements it;
// until then the executable brings a placeholder. The host's object declares the signals
// startListen() (the main QML exists) and stopListen() (the main window is asked to close).
class IEngineHost
{
public:
    virtual ~IEngineHost();

    // The host as a QObject: the sender of startListen()/stopListen(), what GetEngine() returns.
    virtual QObject* object() = 0;

    // The objects the host makes and the application publishes: "Skin", "logic", "engine",
    // "ui", "Global", "zirCfgManager". Null for one the host does not have.
    virtual QObject* contextObject(const QString& name) const = 0;
    virtual void setContextProperty(const QString& name, const QVariant& value) = 0;

    // Loads the main document.
    virtual void load(const QUrl& url) = 0;

    // Starts the UI session, handing on a cloud code that arrived by deep link before (empty: none).
    virtual void start(const QString& cloudCode) = 0;
    virtual void pause(bool paused) = 0;
    virtual void stop() = 0;
    // A cloud code that arrived by deep link after the start.
    virtual void openCloudCode(const QString& code) = 0;
};

// Builds the host; called once by the application object, after the clock, the log server and
// the settings exist.
using EngineHostFactory = std::function<std::unique_ptr<IEngineHost>()>;

} // namespace Vesk::Orvel::System
