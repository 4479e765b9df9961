/*
 * Loads the main QML document, signals when its window exists and when that window is first asked
 * to close, and merely logs the session calls. load() ties the window to closing(), which makes
 * stopListen follow startListen. If no window results, neither is emitted and the application is
 * told to exit with code 1.
 */
#include "belvo/PlaceholderHost.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQuickWindow>

namespace Vesk::Orvel::System {

PlaceholderHost::PlaceholderHost() = default;

PlaceholderHost::~PlaceholderHost() = default;

QObject* PlaceholderHost::contextObject(const QString& name) const
{
    if (name == QLatin1String("engine"))
        return const_cast<PlaceholderHost*>(this);
    return nullptr;
}

void PlaceholderHost::setContextProperty(const QString& name, const QVariant& value)
{
    rootContext()->setContextProperty(name, value);
}

void PlaceholderHost::load(const QUrl& url)
{
    QQmlApplicationEngine::load(url);
    // The first root object has to be a window; any other kind of root counts as a failed load.
    QQuickWindow* window = rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(rootObjects().first());
    if (!window) {
        qCritical("the main window cannot be created from %s", qUtf8Printable(url.toString()));
        // Queued because exit() has no effect before the event loop runs; this way the request
        // waits for it.
        QMetaObject::invokeMethod(QCoreApplication::instance(), "exit", Qt::QueuedConnection, Q_ARG(int, 1));
        return;
    }
    // Connected before startListen, so a close request made by one of its receivers is still
    // noticed.
    connect(window, SIGNAL(closing(QQuickCloseEvent*)), this, SLOT(closing(QQuickCloseEvent*)));
    emit startListen();
}

void PlaceholderHost::closing(QQuickCloseEvent*)
{
    // The first close request only: the window closes, it is not asked twice.
    disconnect(sender(), SIGNAL(closing(QQuickCloseEvent*)), this, SLOT(closing(QQuickCloseEvent*)));
    emit stopListen();
}

void PlaceholderHost::start(const QString& cloudCode)
{
    qInfo("engine host placeholder: no UI session to start%s",
          cloudCode.isEmpty() ? "" : ", a cloud project link is left unopened");
}

void PlaceholderHost::pause(bool paused)
{
    qInfo("engine host placeholder: %s", paused ? "paused" : "resumed");
}

void PlaceholderHost::stop()
{
    qInfo("engine host placeholder: stopped");
}

void PlaceholderHost::openCloudCode(const QString&)
{
    qInfo("engine host placeholder: a cloud project link is left unopened");
}

} // namespace Vesk::Orvel::System
