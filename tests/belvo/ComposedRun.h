#pragma once

#include <QObject>
#include <QSettings>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace BelvoTest {

// The bars container the engine's main document published ("dynBarsContainer"); null before it
// has loaded.
QObject* barsContainer(const QQmlEngine& engine);
// The bar that container shows, one fading out among them; null when none does. While one shows
// it takes every press and the scene's input area takes nothing.
QQuickItem* shownBar(const QQmlEngine& engine);

// A test run inside the program as its executable composes it: a temporary home whose settings
// file gets a free log-server port and whatever `settings` writes, the composition, then
// `afterComposition` (where a test puts its own makers over the program's), the real
// application object with its engine host, then the test made and run; the run's deferred
// deletions before the application goes.
int runComposed(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
                const std::function<void(QSettings&)>& settings = {},
                const std::function<void()>& afterComposition = {});

} // namespace BelvoTest
