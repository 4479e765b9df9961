/*
 * Carries a project from its model records to installed scene models, and attaches or detaches a
 * location on them. setProject() clears the old state, builds the new list on worker threads and
 * parks it in m_waiting; a queued installBuilt() then passes it to setModels(), which parents the
 * models and tells the layers and the item. The build number m_build ties each queued call to its
 * own list. Models are released before the entity registry they were built with, and that order
 * has to be kept.
 */
#include "ui/scene/DadodPrivate.h"

#include <QThread>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>

#include "app/OrvelApp.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/IModel.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Root.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/layers/DuvovodazControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/SGDadodFrame2D.h"
#include "ui/scene/render/SGDadodNode.h"
#include "ui/scene/render/SGModel.h"
#include "ui/scene/surfaces/SceneLog.h"
#include "ui/shell/engine/VeskView.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::Project;

namespace {

// From the start of a build to the installation of its models.
QElapsedTimer g_metric;

using ModelRecords = QVector<QSharedDataPointer<Zir::Model>>;

// The 3D model records of the project the UI session holds; none without the program's own
// engine host or without a loaded project.
ModelRecords modelRecords()
{
    const auto* host = qobject_cast<VeskView*>(GetEngine());
    const Logic::LNavoUISession* session = host ? host->logic() : nullptr;
    const Zir::Root* root = session ? session->root() : nullptr;
    return root ? root->models() : ModelRecords();
}

// The models of the records, in record order, built by `threads` workers that take one record at
// a time. A model whose build failed, or that no worker took, is left out with a warning.
DadodModels buildModels(const ModelRecords& records, const QSharedPointer<Logic::Entities::OVLEntities>& entities,
                        QThread* home, int threads)
{
    const int n = records.size();
    // Both lists get their full size up front, so each worker writes just the slots of the records
    // it took and no lock is needed.
    std::vector<std::shared_ptr<DadodModel>> built(static_cast<size_t>(n));
    std::vector<std::string> failures(static_cast<size_t>(n));
    std::atomic<int> next{0};
    const auto work = [&] {
        // The atomic increment gives each index to one worker. A slow model therefore holds up one
        // thread while the others go on with the remaining records.
        for (int i = next++; i < n; i = next++) {
            try {
                auto model = std::make_shared<DadodModel>(records.at(i).constData(), entities);
                // A QObject can only be pushed to another thread from the one it lives in, so the
                // worker must do this itself before it ends.
                model->moveToThread(home);
                built[size_t(i)] = std::move(model);
            } catch (const std::exception& e) {
                failures[size_t(i)] = e.what();
            } catch (...) {
                failures[size_t(i)] = "unknown exception";
            }
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads));
    for (int k = 0; k < threads; ++k) {
        // A thread that can't be started costs speed, not models: the workers that did start take
        // all the records. If none starts, every slot stays empty and is reported below.
        try {
            workers.emplace_back(work);
        } catch (const std::system_error& e) {
            qCWarning(lcScene, "Models build: no worker thread %d: %s", k, e.what());
        }
    }
    // The workers use this function's locals by reference, so all must have ended before the slots
    // are read or the function returns.
    for (std::thread& worker : workers)
        worker.join();

    DadodModels list;
    list.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        if (built[size_t(i)]) {
            list.push_back(std::move(built[size_t(i)]));
            continue;
        }
        const int id = records.at(i).constData() ? records.at(i).constData()->get_id() : -1;
        const std::string why = failures[size_t(i)].empty() ? std::string("no build thread") : failures[size_t(i)];
        qCWarning(lcScene, "Model %d not built: %s", id, why.c_str());
    }
    return list;
}

} // namespace

DadodPrivate::DadodPrivate(Dadod* q)
    : q(q)
{
    blinkClock.start();
}

DadodPrivate::~DadodPrivate()
{
    // Waiting and shown models each go before their registry, as their controls point into it.
    dropWaiting();
    models.clear();
    m_entities.reset();
    duvovodazControls.clear();
}

DadodPrivate* DadodPrivate::get(const Dadod* item)
{
    return item ? item->d : nullptr;
}

int DadodPrivate::buildThreads(int models)
{
    // Never more threads than models, and at least one when there are any: with 8 cores, 3 models
    // use 3 threads, 20 use 8 and none use 0.
    return std::max(0, std::min(models, std::max(1, QThread::idealThreadCount())));
}

void DadodPrivate::dropWaiting()
{
    m_waiting.clear();
    m_waitingEntities.reset();
}

void DadodPrivate::setProject(Project* p)
{
    // A list still waiting for its queued call belongs to the project being left.
    dropWaiting();
    // Outdates an installation already queued: a call carrying build 4 finds 5 here and returns
    // without touching the new project's list.
    ++m_build;
    models.clear();
    m_entities.reset();
    duvovodazControls.clear();
    for (int type = 0; type < int(Zir::DuvovodazType::Unknown); ++type)
        duvovodazControls.push_back(std::make_shared<DuvovodazControl>(q, Zir::DuvovodazType::Enum(type)));
    curLocId = -1;
    arrangement = Logic::Entities::Arrangement();
    project = p;
    // Sent while the list is empty, so listeners let go of the old models before the build starts;
    // setModels() sends it again once the new ones are in.
    emit q->modelsChanged();
    if (!p)
        return;

    g_metric.start();
    const ModelRecords records = modelRecords();
    const QSharedPointer<Logic::Entities::OVLEntities> entities = p->getEntities();
    m_waiting = buildModels(records, entities, q->thread(), buildThreads(records.size()));
    m_waitingEntities = entities;
    const quint64 build = m_build;
    // With this object as context, Qt drops the queued call if the object is destroyed first.
    QMetaObject::invokeMethod(this, [this, build] { installBuilt(build); }, Qt::QueuedConnection);
}

void DadodPrivate::installBuilt(quint64 build)
{
    if (build != m_build)
        return;
    DadodModels list = std::move(m_waiting);
    // The registry moves over before the models are installed, so it is already held when
    // modelsChanged goes out.
    m_entities = std::move(m_waitingEntities);
    dropWaiting();
    setModels(std::move(list));
}

void DadodPrivate::setModels(DadodModels list)
{
    // Qt requires parent and child to live in the same thread, which is why the workers moved the
    // models to the item's thread.
    for (const auto& model : list)
        model->setParent(q);
    models = std::move(list);
    // The layers are updated after the new list is in place and before the signal, so listeners
    // meet layers that have already been told.
    for (const auto& layer : duvovodazControls)
        layer->updatenginery();
    emit q->modelsChanged();
    // Only a build that setProject() started has a time to tell.
    if (g_metric.isValid()) {
        qCDebug(lcScene).nospace() << "Models build " << g_metric.elapsed();
        g_metric.invalidate();
    }
}

void DadodPrivate::attachLoc(int locId)
{
    if (!project)
        return;
    Logic::Entities::ILocation* location = project->location(locId);
    // The id is kept even if the project doesn't know it; detachLoc() then finds no location for
    // it and detaches just the models.
    curLocId = locId;
    if (!location)
        return;
    // A location without views keeps the camera's.
    const std::vector<Logic::Entities::Arrangement> views = location->arrangements();
    if (!views.empty())
        arrangement = views.front();
    location->attach();
    for (const auto& model : models) {
        // Only models that have an entry in this location are attached; the rest are left as they
        // are.
        if (const Logic::Entities::IModel* entry = location->model(model->id()))
            model->attach(entry);
    }
}

DadodModel* DadodPrivate::model(int id) const
{
    for (const auto& entry : models) {
        if (entry->id() == id)
            return entry.get();
    }
    return nullptr;
}

void DadodPrivate::detachLoc()
{
    if (project) {
        if (Logic::Entities::ILocation* location = project->location(curLocId))
            location->detach();
    }
    // Runs over all models, including those the location had no entry for, and also when the
    // project is already gone.
    for (const auto& model : models)
        model->detach();
}

SGDadodFrame2D* DadodPrivate::frame() const
{
    // Two levels: the shared slot always exists, while the node pointer inside it may be null.
    return *nodeSlot ? (*nodeSlot)->frame() : nullptr;
}

void DadodPrivate::syncModels(SGDadodFrame3D* frame)
{
    std::vector<std::unique_ptr<SG::Model>> list;
    list.reserve(models.size());
    for (const auto& model : models)
        list.push_back(std::make_unique<SG::Model>(model));
    frame->setModels(std::move(list));
    q->modelsDirty = false;
}

} // namespace Vesk::Orvel::Engine
