#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QVector3D>
#include <QVector>

#include <vector>

#include "ui/scene/controls/CopyWatcher.h"
#include "ui/scene/picking/BVH.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/scene/surfaces/NavigationSurface.h"

namespace Vesk::Orvel::Zir {
class Model;
}

namespace Vesk::Orvel::Logic::Entities {
class IModel;
class OVLEntities;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class DadodControl;

namespace SG {
struct Model;
}

// One 3D model of the project as the scene holds it: its construction and navigation surfaces,
// the picking tree over its opaque constructions, one control per device drawn in it that has a
// control class (in draw-rank order: everything else, emergency units, lighting areas, handling,
// alarms), and where the current view places it and how visible it is.
//
// Built on a worker thread (the controls are its children there and ask for no repaint), then
// moved to the GUI thread and, once installed, parented to the scene item.
class DadodModel : public QObject, public CopyWatcher
{
    Q_OBJECT
public:
    DadodModel(const Zir::Model* record, const QSharedPointer<Logic::Entities::OVLEntities>& entities);
    ~DadodModel() override;

    Q_INVOKABLE int id() const { return m_id; }
    QVector3D position() const { return m_position; }
    void setPosition(const QVector3D& position) { m_position = position; }
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity) { m_opacity = opacity; }

    const std::vector<DadodControl*>& controls() const { return m_controls; }
    const QVector<DadodSurface>& constructions() const { return m_constructions; }
    const QVector<NavigationSurface>& navigations() const { return m_navigations; }
    QVector<NavigationSurface>& navigations() { return m_navigations; }
    const BVH& bvh() const { return m_bvh; }
    // The device's control in this model; null when it has none here.
    DadodControl* control(unsigned devId) const;

    // The location shows this model: wakes the controls it lists, active as it says, and enables
    // the navigation surfaces that lead to its neighbours and sub-locations.
    void attach(const Logic::Entities::IModel* entry);
    // Puts every control to sleep and disables every navigation surface.
    void detach();
    // A visible model lets each control copy its state into its render copy, which was built
    // from this model. Render thread, GUI thread blocked.
    void sync(SG::Model& snapshot);
    // A control of this model whose render copy lags; the next refresh copies it.
    void notePending(DadodControl* control) override { m_pending.push_back(control); }

    // The control's place in the draw order; lower first.
    static int drawRank(const DadodControl* control);

private:
    int m_id = 0;
    QVector3D m_position;
    float m_opacity = 0.0f;
    std::vector<DadodControl*> m_controls;
    QMap<unsigned, int> m_index;
    QVector<DadodSurface> m_constructions;
    QVector<NavigationSurface> m_navigations;
    BVH m_bvh;
    // Controls whose copies lag behind them, since the last refresh; a copy built anew takes
    // every control once instead.
    std::vector<DadodControl*> m_pending;
};

} // namespace Vesk::Orvel::Engine
