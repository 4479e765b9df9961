#pragma once

#include <QList>
#include <QString>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace Vesk::Orvel::Engine {
class VeskView;
}

// What a test run inside the program's own engine host (VeskRun.h) looks up again and again: the
// host, its main window, the bars container and the bar it shows, items by name, and a click on
// an item where the operator would click it.
namespace BelvoShellTest::Run {

Vesk::Orvel::Engine::VeskView* host();
QQuickWindow* mainWindow();

// The bars container the main window published; null before it has loaded.
QObject* container();
// The bar the container shows now, and the same only when it has that object name.
QQuickItem* shownBar();
QQuickItem* shownBar(const QString& name);

// The first item of that name under parent (null parent: none), and under the main window.
QQuickItem* child(QQuickItem* parent, const QString& name);
QQuickItem* item(const QString& name);
// The visible items of that name under parent.
QList<QQuickItem*> shownNamed(QQuickItem* parent, const QString& name);

// Whether the item's QML type (its class name) begins with type.
bool isA(const QQuickItem* item, const char* type);
// The newest visible item of that QML type in the main window.
QQuickItem* shown(const char* type);

// A left click at the middle of the item; fails the test when there is nothing shown to click.
void click(QQuickItem* target);

} // namespace BelvoShellTest::Run
