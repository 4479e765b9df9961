#pragma once

#include <QElapsedTimer>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSharedPointer>
#include <QVector4D>

#include <memory>
#include <vector>

#include "entities/core/project/Arrangement.h"
#include "entities/core/project/Project.h"

namespace Vesk::Orvel::Logic::Entities {
class OVLEntities;
}

namespace Vesk::Orvel::Engine {

class Dadod;
class DadodModel;
class DuvovodazControl;
class SGDadodFrame2D;
class SGDadodFrame3D;
class SGDadodNode;

using DadodModels = std::vector<std::shared_ptr<DadodModel>>;
using DuvovodazControls = std::vector<std::shared_ptr<DuvovodazControl>>;

// The scene item's state: the project shown, its built models, the 16 subsystem layers, the
// attached location and the current view.
//
// A project's models are built while the GUI thread waits, on a bounded set of worker threads
// that take the models one by one, and handed to the GUI thread by a queued call after
// setProject() returned. That call installs them only for the build it was queued by: a later
// setProject() drops the waiting list there and then, while the registry its controls point into
// still exists. The shown project's registry is held for as long as its models are.
class DadodPrivate : public QObject
{
    Q_OBJECT
public:
    explicit DadodPrivate(Dadod* q);
    ~DadodPrivate() override;

    // The item's private part, for the scene's own code and its tests.
    static DadodPrivate* get(const Dadod* item);

    // Tears the shown project down and, for a project, builds its models before it returns.
    void setProject(Logic::Entities::Project* p);
    void attachLoc(int locId);
    void detachLoc();
    // The first installed model of that id; null when there is none.
    DadodModel* model(int id) const;
    // Gives the frame one render copy per model, in model order, and clears the item's
    // modelsDirty. Render thread, GUI thread blocked.
    void syncModels(SGDadodFrame3D* frame);
    // The renderer of the paint node the scene graph holds now; null before the first update
    // and after the scene graph dropped it. For reading on the thread that renders, between
    // frames.
    SGDadodFrame2D* frame() const;

    // How many worker threads a build of that many models uses.
    static int buildThreads(int models);

    Dadod* const q;
    QPointer<Logic::Entities::Project> project;
    DadodModels models;
    DuvovodazControls duvovodazControls;
    Logic::Entities::Arrangement arrangement;
    int curLocId = -1;
    float ctrlsOpacity = 1.0f;
    QElapsedTimer blinkClock;
    QElapsedTimer fpsTimer;
    // Where the current paint node keeps itself: the node may outlive the item, so the two
    // share the place.
    std::shared_ptr<SGDadodNode*> nodeSlot = std::make_shared<SGDadodNode*>(nullptr);
    bool repaintRequested = true;
    // Inside the repaint step: a control marked changed there is taken with the next frame.
    bool polishing = false;
    QRectF virtualView;
    QVector4D innerBounds;
    // The shown project's building has been drawn once and the log told; each project is told once.
    bool buildingTold = false;

public slots:
    // Installs built models: parented to the scene item, the layers told, the item told.
    void setModels(Vesk::Orvel::Engine::DadodModels list);

private:
    void installBuilt(quint64 build);
    void dropWaiting();

    QSharedPointer<Logic::Entities::OVLEntities> m_entities;
    quint64 m_build = 0;
    DadodModels m_waiting;
    QSharedPointer<Logic::Entities::OVLEntities> m_waitingEntities;
};

} // namespace Vesk::Orvel::Engine

Q_DECLARE_METATYPE(Vesk::Orvel::Engine::DadodModels)
