#pragma once

// What the inspector's window tests read off the program's engine host: the shown inspector bar,
// the page its loader holds, the captions of the visible tabs; an expression run in the host's
// root context; and the run itself, on the first demo as a fresh home loads it.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QQuickItem;

namespace BelvoInspectorTest {

QQuickItem* inspectorBar();
QQuickItem* inspectorPage();
QStringList inspectorTabs();
// The value the page's Info tab shows beside that caption, "<none>" without such a row.
QString inspectorRow(const QString& caption);
// Empty, or the error the expression raised.
QString evaluate(const QString& expression);
// Waits until the window shows the demo with its session settled, then signs the commissioning
// login in, as the PIN would; a failure is the calling test's.
void awaitDemoSignedIn();

// The demo without the introduction pages over the window; generic classes stand in for any name
// the program's registration leaves open.
int runInspectorTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest);

} // namespace BelvoInspectorTest
