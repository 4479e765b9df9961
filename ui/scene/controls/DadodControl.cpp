/*
 * Holds the GUI thread's state of one device in the scene and passes it to the render copy. init()
 * builds the surfaces, Awake() ties the control to its entity's signals and Sleep() cuts it off
 * again. Most setters end in setChanged(), which marks the copy as pending, tells the listeners
 * and asks the scene for a repaint; repaintStep() then picks colours by access rights, and sync()
 * writes the result into the SG::Control. The render and click lists hold indices into the
 * surfaces, so the surfaces have to exist before the lists are filled.
 */
#include "ui/scene/controls/DadodControl.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

#include "entities/core/shells/EngineryShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "model/Model.h"
#include "ui/scene/controls/ValueChange.h"
#include "ui/scene/controls/SceneOwner.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/scene/render/SGControl.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine {

DadodControl::DadodControl(Logic::Entities::EngineryShell* entity)
    : m_entity(entity)
{
}

DadodControl::~DadodControl() = default;

void DadodControl::init(const std::vector<const Zir::EnginerySurface*>& records)
{
    m_flags = 0;
    // A new control starts out pending, so markCopyPending() stays silent until the first sync()
    // clears the mark.
    m_copyPending = true;
    m_watcher = dynamic_cast<CopyWatcher*>(parent());
    m_surfaces.clear();
    m_surfaces.reserve(records.size());
    for (const Zir::EnginerySurface* record : records)
        m_surfaces.emplace_back(record);
    // Comes last, when the surfaces that addRenderSurface() and addClickSurface() search are in
    // place.
    registerSurfaces();
}

SceneOwner* DadodControl::scene() const
{
    const QObject* owner = parent();
    // The parent is the model that holds the control; the scene is looked up from the model's own
    // parent. Null without a parent.
    return owner ? SceneOwner::of(owner->parent()) : nullptr;
}

int DadodControl::devId() const
{
    return m_entity ? m_entity->devId() : -1;
}

int DadodControl::group() const
{
    return m_entity ? m_entity->group() : int(Zir::DuvovodazType::Unknown);
}

bool DadodControl::entityValid() const
{
    return m_entity && m_entity->valid();
}

void DadodControl::followValidity()
{
    m_valid = entityValid();
    setChanged();
}

void DadodControl::followRights()
{
    m_rights = m_entity ? int(m_entity->relAccessRights()) : -1;
    setChanged();
}

int DadodControl::rights() const
{
    // Between Awake() and Sleep() the stored value answers, kept current by followRights();
    // outside that span the entity is asked. Without an entity the result is -1, for which
    // repaintStep() paints nothing new.
    if (m_validKnown)
        return m_rights;
    return m_entity ? int(m_entity->relAccessRights()) : -1;
}

DuvovodazState* DadodControl::currentDuvovodazState() const
{
    const RootUIControl* root = getRootUI();
    const int type = group();
    // The group serves as an index into the root UI's states, so a group outside that list gives
    // null.
    if (!root || type < 0 || type >= int(root->subgStates().size()))
        return nullptr;
    return root->subgStates()[size_t(type)];
}

DadodSurface* DadodControl::surface(char signature)
{
    // Returns the first match only, while addRenderSurface() and addClickSurface() take each
    // surface with the signature.
    for (DadodSurface& s : m_surfaces) {
        if (s.signature == signature)
            return &s;
    }
    return nullptr;
}

const DadodSurface* DadodControl::surface(char signature) const
{
    return const_cast<DadodControl*>(this)->surface(signature);
}

void DadodControl::addRenderSurface(char signature)
{
    // With signatures A, B, A, a call for A appends 0 and 2. Earlier entries stay, so a second
    // call for A would list both again; clearRenderSurfaces() starts afresh.
    for (size_t k = 0; k < m_surfaces.size(); ++k) {
        if (m_surfaces[k].signature == signature)
            m_renderInds.push_back(int(k));
    }
    setSyncSurfaces(true);
}

void DadodControl::addClickSurface(char signature)
{
    for (size_t k = 0; k < m_surfaces.size(); ++k) {
        if (m_surfaces[k].signature == signature)
            m_clickInds.push_back(int(k));
    }
}

void DadodControl::clearRenderSurfaces()
{
    m_renderInds.clear();
    setSyncSurfaces(true);
}

void DadodControl::clearClickSurfaces()
{
    m_clickInds.clear();
    setSyncSurfaces(true);
}

void DadodControl::setFlag(Flag flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= ~quint32(flag);
    setChanged();
}

void DadodControl::setActive(bool on)
{
    setFlag(Active, on);
}

void DadodControl::setPresented(bool on)
{
    setFlag(Presented, on);
}

void DadodControl::setPressed(bool on)
{
    setFlag(Pressed, on);
}

void DadodControl::setVisible(bool on)
{
    setFlag(Visible, on);
}

void DadodControl::setAnimated(bool on)
{
    setFlag(Animated, on);
}

void DadodControl::setSyncSurfaces(bool on)
{
    // Switching on is a change like others and goes through setChanged(). Switching off happens
    // inside sync(), where setChanged() would mark the copy pending again and ask for another
    // repaint after each one.
    if (on) {
        setFlag(SyncSurfaces, true);
        return;
    }
    m_flags &= ~quint32(SyncSurfaces);
}

void DadodControl::markCopyPending()
{
    // The watcher hears of a control once between two syncs: three setters in a row give one
    // notePending().
    if (m_copyPending)
        return;
    m_copyPending = true;
    // The model is the parent from before init() on; asked again only while there is none.
    if (!m_watcher)
        m_watcher = dynamic_cast<CopyWatcher*>(parent());
    if (m_watcher)
        m_watcher->notePending(this);
}

void DadodControl::setChanged()
{
    m_flags |= Changed;
    // The copy is marked before the signal goes out, so a slot that reacts to stateChanged()
    // already finds the change queued for the next sync().
    markCopyPending();
    emit stateChanged();
    if (SceneOwner* host = scene())
        host->repaint();
}

void DadodControl::setOffset(float x, float y, float z)
{
    const QVector3D value(x, y, z);
    // An unchanged value ends here, so an animation that repeats its last value causes no repaint.
    if (!valueDiffers(value, m_offset))
        return;
    m_offset = value;
    setChanged();
}

void DadodControl::setOpacity(float value)
{
    if (!valueDiffers(value, m_opacity))
        return;
    m_opacity = value;
    setChanged();
}

void DadodControl::setSubjOpacity(float value)
{
    if (!valueDiffers(value, m_subjOpacity))
        return;
    m_subjOpacity = value;
    setChanged();
}

void DadodControl::setShadingOpacity(float value)
{
    if (!valueDiffers(value, m_shadingOpacity))
        return;
    m_shadingOpacity = value;
    setChanged();
}

void DadodControl::setLabelAnchor(const QVector3D& position)
{
    // Set the anchor before the render copy is built: SG::Control takes the position in its
    // constructor, and sync() does not carry it.
    m_label.position = position;
    m_label.present = true;
    m_label.visible = false;
    markCopyPending();
}

void DadodControl::setRotation(const QVector3D& center, float angle)
{
    // Only queues the copy; neither stateChanged() nor a repaint follows, so the rotation shows
    // with the next sync.
    m_rotationCenter = center;
    m_rotationAngle = angle;
    markCopyPending();
}

QVector3D DadodControl::calcSize() const
{
    // The box starts at the first surface's first vertex; when that surface has none, at the
    // first vertex any triangle names, so an empty leading surface never reads past its list.
    const Vertex* start = nullptr;
    if (!m_surfaces.empty() && !m_surfaces.front().vertices.isEmpty())
        start = &m_surfaces.front().vertices.front();
    for (size_t k = 0; !start && k < m_surfaces.size(); ++k) {
        const DadodSurface& s = m_surfaces[k];
        for (quint32 index : s.triangles) {
            if (index < quint32(s.vertices.size())) {
                start = &s.vertices.at(int(index));
                break;
            }
        }
    }
    if (!start)
        return QVector3D();
    // Both corners start at a real vertex rather than at zero, which would stretch the box of a
    // model away from the origin. With x running from 4 to 6 the width is 2, not 6.
    QVector3D low = start->position.toVector3D();
    QVector3D high = low;
    for (const DadodSurface& s : m_surfaces) {
        for (quint32 index : s.triangles) {
            if (index >= quint32(s.vertices.size()))
                continue;
            const QVector4D& p = s.vertices.at(int(index)).position;
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], p[axis]);
                high[axis] = std::max(high[axis], p[axis]);
            }
        }
    }
    return high - low;
}

void DadodControl::setWorkState(WorkState::Enum state)
{
    if (state == m_workState)
        return;
    m_workState = state;
    emit workStateChanged();
}

void DadodControl::setSetWorkState(bool configuring, int managerId)
{
    if (!configuring) {
        setWorkState(WorkState::Normal);
    } else {
        // Only the first provider decides: a device whose second provider has the given manager
        // still counts as OtherManager.
        const bool own = m_entity && !m_entity->providers().isEmpty() && m_entity->providers().first()
                         && m_entity->providers().first()->managerId() == managerId;
        setWorkState(own ? WorkState::OwnManager : WorkState::OtherManager);
    }
    setChanged();
}

void DadodControl::sync(SG::Control& snapshot)
{
    // A fresh copy (the model's copy was built anew) takes everything once.
    if (!m_copyPending && snapshot.copied)
        return;
    // Cleared before the copying, so that a later change notifies the watcher again.
    m_copyPending = false;
    snapshot.copied = true;
    const float op = opacity();
    snapshot.opacity = op;
    snapshot.render = presented() && visible();
    snapshot.billBoardColor = withAlphaTimes(m_billBoardColor, op);
    snapshot.offset = m_offset;
    snapshot.rotationCenter = m_rotationCenter;
    snapshot.rotationAngle = m_rotationAngle;
    if (m_graph) {
        snapshot.graphColor = withAlphaTimes(m_graph->color, op);
        snapshot.graphWave = m_graph->colorWave;
    }
    // The index list is copied only after it has changed; colours and placement below and above
    // are copied at each pending sync.
    if (syncSurfaces()) {
        snapshot.renderInds.assign(m_renderInds.begin(), m_renderInds.end());
        setSyncSurfaces(false);
    }
    for (int n : m_renderInds) {
        // The copy got its surfaces when it was built, so an index must fit both lists before it
        // is used.
        if (n < 0 || size_t(n) >= m_surfaces.size() || size_t(n) >= snapshot.surfaces.size())
            continue;
        SG::Surface& copy = snapshot.surfaces[size_t(n)];
        m_surfaces[size_t(n)].sync(copy);
        // The opacity is multiplied into the copy's colours alone; the control's own colours stay
        // as painted and do not fade further with each sync.
        copy.fillColor = withAlphaTimes(copy.fillColor, op);
        copy.edgeColor = withAlphaTimes(copy.edgeColor, op);
        copy.waveOpacity = op;
    }
}

void DadodControl::repaintStep()
{
    // Most controls never blink: their waves stay still and need no clearing, which for a
    // control of several surfaces would touch every one of them at every repaint.
    if (m_wavesLeft) {
        for (DadodSurface& s : m_surfaces) {
            s.fillWave = ColourWave();
            s.edgeWave = ColourWave();
        }
        if (m_graph)
            m_graph->colorWave = ColourWave();
    }
    // Runs after the waves are cleared, so a painter that wants blinking has to set its wave again
    // at each step; one that does not set it ends the blinking.
    switch (rights()) {
    case 0:
        repaint_None();
        break;
    case 1:
        repaint_LimitedDetails();
        break;
    case 2:
        repaint_Reviewer();
        break;
    case 3:
        repaint_Editor();
        break;
    default:
        break;
    }
    bool moving = m_graph && m_graph->colorWave.moving();
    // Wider than moving: a wave that is not Still but does not move needs no clock, yet must be
    // cleared at the next step.
    bool left = m_graph && m_graph->colorWave.kind != ColourWave::Still;
    for (const DadodSurface& s : m_surfaces) {
        moving = moving || s.moving();
        left = left || s.fillWave.kind != ColourWave::Still || s.edgeWave.kind != ColourWave::Still;
    }
    m_wavesLeft = left;
    // Written straight into the flags, because setFlag() would request a repaint from within the
    // repaint step and so keep the scene repainting.
    if (moving)
        m_flags |= Clocked;
    else
        m_flags &= ~quint32(Clocked);
}

void DadodControl::subgChanged()
{
    // A group without a layer (none of the 16 types, or no scene yet) stands at full opacity.
    float value = 1.0f;
    const SceneOwner* host = scene();
    float state = 0.0f, opacity = 0.0f;
    if (host && host->layerLook(group(), state, opacity)) {
        static constexpr float kByState[] = {0.0f, 1.0f, 1.0f};   // collapsed, expanded, monopoly
        // Blends between neighbouring states. State 0.25 with layer opacity 0.8 gives i = 0, f =
        // 0.25, j = 1 and a value of 0.25 * 0.8 = 0.2. At state 2 the fraction is 0, so j stays at
        // 2, inside the table.
        const float s = std::clamp(state, 0.0f, 2.0f);
        const int i = int(s);
        const float f = s - float(i);
        const int j = std::min(f > 0.0f ? i + 1 : i, 2);
        value = (kByState[i] + (kByState[j] - kByState[i]) * f) * opacity;
    }
    setSubjOpacity(value);
    // setSubjOpacity() is silent when the value is the same; this call repaints even then.
    setChanged();
}

void DadodControl::OnClick(int)
{
}

void DadodControl::OnLongClick(int, const QPoint&)
{
}

void DadodControl::OnMoved(const QPoint&)
{
}

void DadodControl::OnPressed(int, const QPoint&)
{
}

void DadodControl::OnReleased()
{
}

void DadodControl::Awake()
{
    // Old connections go first, so a second Awake() does not make each signal arrive twice.
    for (QMetaObject::Connection& c : m_awake)
        disconnect(c);
    if (m_entity) {
        using Logic::Entities::EngineryShell;
        using Logic::Entities::IEquipment;
        m_awake[0] = connect(m_entity, &EngineryShell::relAccessRightsChanged, this, &DadodControl::followRights);
        m_awake[1] = connect(m_entity, &IEquipment::validChanged, this, &DadodControl::followValidity);
        m_awake[2] = connect(m_entity, &IEquipment::stateChanged, this, &DadodControl::setChanged);
    }
    // The scene asks every shown control for its validity and rights at each repaint step; a
    // device's state sits far from its control in memory, and the answers change only with the
    // signals.
    m_valid = entityValid();
    m_rights = m_entity ? int(m_entity->relAccessRights()) : -1;
    m_validKnown = true;
    // Comes after validity and rights are stored, since it triggers setChanged() and its listeners
    // may ask for them.
    setVisible(true);
}

void DadodControl::Sleep()
{
    for (QMetaObject::Connection& c : m_awake)
        disconnect(c);
    m_validKnown = false;
    // Clears Visible along with the other flags, so the next sync() turns rendering of the copy
    // off; the mark below is what lets that sync happen.
    m_flags = 0;
    markCopyPending();
    emit stateChanged();
}

void DadodControl::paintTransparent()
{
    for (int n : m_renderInds) {
        DadodSurface& s = m_surfaces.at(size_t(n));
        s.fillColor = Qt::transparent;
        s.edgeColor = Qt::transparent;
    }
    m_billBoardColor = Qt::transparent;
    if (m_graph)
        m_graph->color = Qt::transparent;
}

void DadodControl::repaint_None()
{
    paintTransparent();
}

void DadodControl::repaint_LimitedDetails()
{
    paintTransparent();
}

void DadodControl::repaint_Reviewer()
{
    // Rights 2 take the same look as rights 3.
    repaint_Editor();
}

void DadodControl::repaint_Editor()
{
    for (int n : m_renderInds) {
        DadodSurface& s = m_surfaces.at(size_t(n));
        s.fillColor = Qt::red;
        s.edgeColor = Qt::red;
    }
    if (m_graph)
        m_graph->color = Qt::darkBlue;
}

QDebug operator<<(QDebug debug, const DadodControl& control)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << control.devId() << ' ' << control.surfaces();
    return debug;
}

} // namespace Vesk::Orvel::Engine
