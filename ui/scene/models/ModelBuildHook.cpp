/*
 * Keeps one process-wide list of named callbacks behind a mutex. Registration edits the list under
 * the lock, while a build copies the callables out under that lock and invokes the copies. A hook
 * may therefore change the registrations itself without deadlocking, and the change counts from
 * the next run.
 */
#include "ui/scene/models/ModelBuildHook.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <utility>
#include <vector>

namespace Vesk::Orvel::Engine {

namespace {

using Hook = std::function<void(DadodModel&)>;

struct Hooks
{
    QMutex lock;
    std::vector<std::pair<QString, Hook>> calls;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

} // namespace

void setModelBuildHook(const QString& owner, Hook call)
{
    Hooks& h = hooks();
    QMutexLocker locker(&h.lock);
    const auto it = std::find_if(h.calls.begin(), h.calls.end(), [&owner](const auto& entry) { return entry.first == owner; });
    if (!call) {
        if (it != h.calls.end())
            h.calls.erase(it);
    } else if (it != h.calls.end()) {
        // Replaced in place, so the name keeps its turn; removing and registering again moves it
        // to the end.
        it->second = std::move(call);
    } else {
        h.calls.emplace_back(owner, std::move(call));
    }
}

void runModelBuildHooks(DadodModel& model)
{
    // Called outside the lock: several models build at once, each on its own thread.
    std::vector<Hook> calls;
    {
        QMutexLocker locker(&hooks().lock);
        calls.reserve(hooks().calls.size());
        for (const auto& entry : hooks().calls)
            calls.push_back(entry.second);
    }
    for (const Hook& call : calls)
        call(model);
}

} // namespace Vesk::Orvel::Engine
