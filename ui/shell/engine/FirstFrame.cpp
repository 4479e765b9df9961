#include "ui/shell/engine/FirstFrame.h"

#include <QQuickWindow>

#include <memory>

namespace Vesk::Orvel::Engine {

void onNextFrameShown(QQuickWindow* window, std::function<void()> told)
{
    if (!window || !told)
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [connection, told = std::move(told)] {
            // A second swap may already be queued behind the first on another loop: told once.
            if (!QObject::disconnect(*connection))
                return;
            told();
        },
        Qt::DirectConnection);
}

} // namespace Vesk::Orvel::Engine
