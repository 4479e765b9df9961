/*
 * Turns a model record into surfaces and device controls, then keeps the controls in step with the
 * shown location and the render copy. The constructor groups surfaces by device, makes the
 * controls, sorts them for drawing and only then indexes them by device id. That position is
 * shared with the render copy: sync() pairs control k with copy k, so the order of m_controls must
 * stay fixed after construction. attach() and detach() switch controls and navigation surfaces on
 * and off.
 */
#include "ui/scene/models/DadodModel.h"

#include <algorithm>
#include <map>

#include "entities/core/project/IModel.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Model.h"
#include "ui/scene/controls/ControlFactory.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/ModelBuildHook.h"
#include "ui/scene/render/SGModel.h"

namespace Vesk::Orvel::Engine {

// Defined beside the model, which the control's header only names.
DadodModel* DadodControl::model() const
{
    return qobject_cast<DadodModel*>(parent());
}

DadodModel::DadodModel(const Zir::Model* record, const QSharedPointer<Logic::Entities::OVLEntities>& entities)
{
    // A null record leaves an empty model with id 0, and the build hooks do not run.
    if (!record)
        return;
    m_id = record->get_id();

    m_constructions.reserve(record->get_constructions().size());
    for (const auto& surface : record->get_constructions())
        m_constructions.append(DadodSurface(surface.constData()));
    m_navigations.reserve(record->get_navigations().size());
    for (const auto& surface : record->get_navigations())
        m_navigations.append(NavigationSurface(surface));
    m_bvh.build(m_constructions);

    // An ordered map, so controls are created in ascending device id, which the stable sort below
    // relies on.
    std::map<int, std::vector<const Zir::EnginerySurface*>> byDevice;
    for (const auto& surface : record->get_engineries())
        byDevice[surface->get_DeviceId()].push_back(surface.constData());
    // Of two label records for one device the later one counts.
    QMap<int, QVector3D> anchors;
    for (const auto& label : record->get_labels())
        anchors.insert(label->get_DeviceId(), QVector3D(float(label->get_x()), float(label->get_y()), float(label->get_z())));

    for (const auto& [devId, surfaces] : byDevice) {
        const QSharedPointer<Logic::Entities::EngineryObject> entity = entities ? entities->getEnginery(devId) : nullptr;
        if (!entity)
            continue;
        DadodControl* control = createControl(entity.data());
        if (!control)
            continue;
        // Parented before init(), so model(), which casts the parent, already finds this model
        // there.
        control->setParent(this);
        control->init(surfaces);
        m_controls.push_back(control);
        const auto anchor = anchors.constFind(devId);
        if (anchor != anchors.cend())
            control->setLabelAnchor(*anchor);
    }

    // Stable, so controls of one rank stay in ascending device id.
    std::stable_sort(m_controls.begin(), m_controls.end(),
                     [](const DadodControl* a, const DadodControl* b) { return drawRank(a) < drawRank(b); });
    // Indexed after the sort, as the values are final positions: an alarm device 4 and devices 7
    // and 9 of rank 0 give 7 at 0, 9 at 1 and 4 at 2.
    for (int k = 0; k < int(m_controls.size()); ++k)
        m_index.insert(unsigned(m_controls[size_t(k)]->devId()), k);

    runModelBuildHooks(*this);
}

DadodModel::~DadodModel() = default;

int DadodModel::drawRank(const DadodControl* control)
{
    switch (control->group()) {
    case Zir::DuvovodazType::Alarm:
        return 100;
    case Zir::DuvovodazType::Handling:
        return 30;
    case Zir::DuvovodazType::Lighting: {
        const auto* entity = control->entity();
        // Without an entity the type is -1, which matches neither case below and ends at rank 0.
        const int type = entity ? int(entity->type()) : -1;
        if (type == Zir::EngineryType::LightingArea)
            return 20;
        if (type == Zir::EngineryType::EmergencyUnit)
            return 10;
        return 0;
    }
    default:
        return 0;
    }
}

DadodControl* DadodModel::control(unsigned devId) const
{
    const auto it = m_index.constFind(devId);
    return it == m_index.cend() ? nullptr : m_controls[size_t(*it)];
}

void DadodModel::attach(const Logic::Entities::IModel* entry)
{
    if (!entry)
        return;
    const QMap<unsigned, bool>& shown = entry->ctrlActiveMap();
    // Controls missing from the map are left as they were; without a detach() in between, those
    // woken for an earlier entry stay awake.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (DadodControl* c = control(it.key())) {
            c->setPresented(true);
            c->setActive(it.value());
            c->Awake();
        }
    }
    for (NavigationSurface& surface : m_navigations) {
        // A location that is both neighbour and sub-location counts as a neighbour; a surface
        // leading to neither is disabled.
        const bool neighbour = entry->neighbours().count(surface.locId()) > 0;
        const bool below = !neighbour && entry->subLocs().count(surface.locId()) > 0;
        surface.enable(neighbour || below);
        surface.setNeightbour(neighbour);
    }
}

void DadodModel::detach()
{
    for (DadodControl* c : m_controls)
        c->Sleep();
    for (NavigationSurface& surface : m_navigations) {
        surface.enable(false);
        surface.setNeightbour(false);
    }
}

void DadodModel::sync(SG::Model& snapshot)
{
    // Returns before m_pending is cleared, so changes noted while the model is hidden are copied
    // once it shows.
    if (!(m_opacity > 0.0f))
        return;
    // When most controls lag (every one animated), a walk in order beats finding each.
    if (!snapshot.controlsCopied || m_pending.size() * 4 > m_controls.size()) {
        // Besides the first copy, this walk is taken when more than a quarter lag: of 10 controls,
        // 3 pending give 12 > 10 and all are walked, while 2 give 8 and are looked up singly.
        const size_t n = std::min(m_controls.size(), snapshot.controls.size());
        for (size_t k = 0; k < n; ++k)
            m_controls[k]->sync(snapshot.controls[k]);
        snapshot.controlsCopied = true;
    } else {
        for (DadodControl* control : m_pending) {
            const auto it = m_index.constFind(unsigned(control->devId()));
            if (it != m_index.cend() && size_t(*it) < snapshot.controls.size())
                control->sync(snapshot.controls[size_t(*it)]);
        }
    }
    m_pending.clear();
}

} // namespace Vesk::Orvel::Engine
