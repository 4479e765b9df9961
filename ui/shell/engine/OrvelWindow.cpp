#include "ui/shell/engine/OrvelWindow.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "ui/shell/grid/OrvelUI.h"

#include <QKeyEvent>
#include <QQmlContext>
#include <QScreen>
#include <QtGui/qpa/qplatformwindow.h>

namespace Vesk::Orvel::Engine {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

void setSpaceHeld(bool held)
{
    if (System::SessionSettings* session = GetSessionSettings())
        session->setSpacePressed(held);
}

} // namespace

OrvelWindow::OrvelWindow(QWindow* parent)
    : QQuickWindow(parent)
{
    updateTitle(QString());
    setColor(Qt::black);
    // A threaded render loop emits this on its own thread; the connection queues it here, so the
    // margin signals that QML binds to come on the GUI thread.
    connect(this, &QQuickWindow::sceneGraphInitialized, this, &OrvelWindow::initUpdateMargins);
    // Connected before the document is read: a QML handler of the window's own would only see
    // changes after its creation, when everything is laid out on the fallback grid already.
    connect(this, &QWindow::widthChanged, this, &OrvelWindow::fitGrid);
    connect(this, &QWindow::heightChanged, this, &OrvelWindow::fitGrid);
}

void OrvelWindow::fitGrid()
{
    // The document's grid: the engine host's in the program, a test host's own in its tests.
    const QQmlContext* context = qmlContext(this);
    const QVariant published = context ? context->contextProperty(QStringLiteral("ui")) : QVariant();
    if (auto* grid = qobject_cast<OrvelUI*>(published.value<QObject*>()))
        grid->calculate(width(), height());
}

void OrvelWindow::updateTitle(const QString& projectName)
{
    const QString brand = QStringLiteral("BELVO");
    setTitle(projectName.isEmpty() ? brand : projectName + QStringLiteral(" - ") + brand);
}

void OrvelWindow::initUpdateMargins()
{
    // The scene graph of a window may be set up again (after it was released); the margins only
    // need to start following the screen once.
    disconnect(this, &QQuickWindow::sceneGraphInitialized, this, &OrvelWindow::initUpdateMargins);
    if (QScreen* s = screen())
        connect(s, &QScreen::orientationChanged, this, &OrvelWindow::updateMargins);
    updateMargins();
}

void OrvelWindow::updateMargins()
{
    const QPlatformWindow* platform = handle();
    const QMargins safe = platform ? platform->safeAreaMargins() : QMargins();
    m_leftMargin = safe.left();
    m_rightMargin = safe.right();
    // Both, changed or not: the interface lays itself out again on either.
    emit leftMarginChanged();
    emit rightMarginChanged();
}

bool OrvelWindow::event(QEvent* event)
{
    if (isUserInput(event->type())) {
        if (System::SessionSettings* session = GetSessionSettings())
            session->setUserActive();
    }
    return QQuickWindow::event(event);
}

void OrvelWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Back belongs to the window alone: no item may also act on it.
        emit backPressed();
        return;
    case Qt::Key_Space:
        setSpaceHeld(true);
        break;
    case Qt::Key_F11:
        if (System::CoreOptions* options = GetCoreOptions())
            options->setFullScreen(!options->fullScreen());
        break;
    default:
        break;
    }
    QQuickWindow::keyPressEvent(event);
}

void OrvelWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        setSpaceHeld(false);
    if (event->matches(QKeySequence::Copy))
        emit saveArrangement();
}

} // namespace Vesk::Orvel::Engine
