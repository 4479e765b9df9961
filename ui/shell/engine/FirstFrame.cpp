#include "ui/shell/engine/FirstFrame.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>
#include <vector>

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

namespace {

struct BuildingWait
{
    QPointer<QQuickWindow> window;
    QPointer<QObject> context;
    std::function<void()> told;
};

// GUI thread only.
std::vector<BuildingWait>& buildingWaits()
{
    static std::vector<BuildingWait> waits;
    return waits;
}

} // namespace

void tellBuildingShown(QQuickWindow* window)
{
    if (!window)
        return;
    // The waits are read on the window's own (GUI) thread; a window gone by then hears nothing.
    QMetaObject::invokeMethod(
        window,
        [window] {
            std::vector<BuildingWait> due;
            auto& waits = buildingWaits();
            for (auto it = waits.begin(); it != waits.end();) {
                if (!it->window || !it->context) {
                    it = waits.erase(it);
                } else if (it->window == window) {
                    due.push_back(std::move(*it));
                    it = waits.erase(it);
                } else {
                    ++it;
                }
            }
            for (const BuildingWait& wait : due)
                if (wait.context)
                    wait.told();
        },
        Qt::QueuedConnection);
}

void onBuildingShown(QQuickWindow* window, QObject* context, std::function<void()> told)
{
    if (!window || !context || !told)
        return;
    buildingWaits().push_back({window, context, std::move(told)});
}

} // namespace Vesk::Orvel::Engine
