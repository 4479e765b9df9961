#pragma once

#include "app/IEngineHost.h"

#include <QQmlApplicationEngine>

class QQuickCloseEvent;

namespace Vesk::Orvel::System {

// Stands where the shell's engine host goes: loads the main document into a plain QML engine,
// announces the start once the main window exists and the stop when it is asked to close.
// It has no UI session, so start, pause, stop and cloud codes are only logged.
class PlaceholderHost : public QQmlApplicationEngine, public IEngineHost
{
    Q_OBJECT
public:
    PlaceholderHost();
    ~PlaceholderHost() override;

    QObject* object() override { return this; }
    QObject* contextObject(const QString& name) const override;
    void setContextProperty(const QString& name, const QVariant& value) override;
    void load(const QUrl& url) override;
    void start(const QString& cloudCode) override;
    void pause(bool paused) override;
    void stop() override;
    void openCloudCode(const QString& code) override;

signals:
    void startListen();
    void stopListen();

private slots:
    void closing(QQuickCloseEvent* event);
};

} // namespace Vesk::Orvel::System
