#include "ui/scene/models/ModelBuildHook.h"

#include <QMutex>
#include <QMutexLocker>

namespace Vesk::Orvel::Engine {

namespace {

struct Hook
{
    QMutex lock;
    std::function<void(DadodModel&)> call;
};

Hook& hook()
{
    static Hook h;
    return h;
}

} // namespace

void setModelBuildHook(std::function<void(DadodModel&)> call)
{
    QMutexLocker locker(&hook().lock);
    hook().call = std::move(call);
}

void runModelBuildHook(DadodModel& model)
{
    std::function<void(DadodModel&)> call;
    {
        QMutexLocker locker(&hook().lock);
        call = hook().call;
    }
    if (call)
        call(model);
}

} // namespace Vesk::Orvel::Engine
