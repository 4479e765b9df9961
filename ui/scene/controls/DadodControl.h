#pragma once

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QVector3D>

#include <memory>
#include <vector>

#include "ui/scene/controls/CopyWatcher.h"
#include "ui/scene/controls/WorkState.h"
#include "ui/scene/surfaces/DadodSurface.h"

class QDebug;
class QQuickItem;

namespace Vesk::Orvel::Zir {
class EnginerySurface;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryShell;
}

namespace Vesk::Orvel::Engine {

class Dadod;
class DadodModel;
class SceneOwner;
class DuvovodazState;
struct DadodGraph;

namespace SG {
struct Control;
}

// Where a device's label hangs in its model, whether the project gives it one, and whether the
// building hides it from the current eye.
struct LabelAnchor
{
    QVector3D position;
    bool present = false;
    bool visible = false;
};

// The base of every device's control on the scene: the device, its surfaces in one model and
// which are drawn and clickable, a word of state flags, three opacities (its own, its subsystem
// layer's and the highlight fade's, multiplied), a drawing offset and rotation, the billboard and
// the label anchor, and its state towards the DALI configurator. The device families derive their
// controls from it and choose their surfaces in registerSurfaces().
//
// Built and initialised on the thread that builds its model, which has no parent then, so nothing
// asks the scene to repaint; everything else on the GUI thread, except sync(), which the render
// thread calls while the GUI thread is blocked.
class DadodControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active FINAL)
    // Announced, so not constant: bindings must follow a configuration session.
    Q_PROPERTY(Vesk::Orvel::Engine::WorkState::Enum workState READ workState NOTIFY workStateChanged)

public:
    enum Flag : quint32 {
        Active = 0x01,
        Presented = 0x02,
        Pressed = 0x04,
        Changed = 0x08,
        Visible = 0x10,
        SyncSurfaces = 0x20,
        Animated = 0x40,
        Clocked = 0x80,
    };

    explicit DadodControl(Logic::Entities::EngineryShell* entity);
    ~DadodControl() override;

    // Drops the flags, takes one surface per record in record order, then lets the control
    // choose its drawn and clickable ones.
    void init(const std::vector<const Zir::EnginerySurface*>& records);

    // The scene item that holds this control's model; null while the model is being built.
    Dadod* dadod() const;
    Q_INVOKABLE Vesk::Orvel::Engine::DadodModel* model() const;
    Q_INVOKABLE int devId() const;
    Logic::Entities::EngineryShell* entity() const { return m_entity; }
    // The device's duvovodaz type.
    int group() const;
    // While awake, the validity the device last announced, so that a repaint need not reach into
    // the device for it; asleep, the device's own.
    bool valid() const { return m_validKnown ? m_valid : entityValid(); }
    // The root UI's side-bar state of the control's group; null outside the 16 types.
    DuvovodazState* currentDuvovodazState() const;

    const std::vector<DadodSurface>& surfaces() const { return m_surfaces; }
    std::vector<DadodSurface>& surfaces() { return m_surfaces; }
    // The first surface with that signature; null when there is none.
    DadodSurface* surface(char signature);
    const DadodSurface* surface(char signature) const;
    const std::vector<int>& renderSurfaceInds() const { return m_renderInds; }
    const std::vector<int>& clickSurfaceInds() const { return m_clickInds; }
    // Every surface of that signature, in surface order, again on a second call.
    void addRenderSurface(char signature);
    void addClickSurface(char signature);
    void clearRenderSurfaces();
    void clearClickSurfaces();

    quint32 flags() const { return m_flags; }
    bool active() const { return m_flags & Active; }
    bool presented() const { return m_flags & Presented; }
    bool pressed() const { return m_flags & Pressed; }
    bool changed() const { return m_flags & Changed; }
    bool visible() const { return m_flags & Visible; }
    bool syncSurfaces() const { return m_flags & SyncSurfaces; }
    bool animated() const { return m_flags & Animated; }
    // The last repaint left a colour moving with the blink clock (ColourWave): the render thread
    // moves it on at each frame, so the control is not repainted for its blinking.
    bool clocked() const { return m_flags & Clocked; }
    // Each marks the control changed, also when the bit stays as it was.
    void setActive(bool on);
    void setPresented(bool on);
    void setPressed(bool on);
    void setVisible(bool on);
    void setAnimated(bool on);
    // True marks the control changed; false, which only sync() writes, just clears the bit.
    void setSyncSurfaces(bool on);
    // The scene item's repaint step clears the mark once the control repainted; what that
    // repaint painted is still to reach the render copy.
    void clearChanged()
    {
        m_flags &= ~quint32(Changed);
        markCopyPending();
    }
    // Whether the render copy lags behind the control: set by every change the copy carries,
    // cleared by sync().
    bool copyPending() const { return m_copyPending; }

    QVector3D offset() const { return m_offset; }
    void setOffset(float x, float y, float z);
    // Own × subsystem layer × highlight fade.
    float opacity() const { return m_opacity * m_subjOpacity * m_shadingOpacity; }
    float ownOpacity() const { return m_opacity; }
    float subjOpacity() const { return m_subjOpacity; }
    float shadingOpacity() const { return m_shadingOpacity; }
    // Each marks the control changed only when the value changes; a NaN always does.
    void setOpacity(float value);
    void setSubjOpacity(float value);
    void setShadingOpacity(float value);
    int billBoardId() const { return m_billBoardId; }
    void setBillBoardId(int id) { m_billBoardId = id; }
    QColor billBoardColor() const { return m_billBoardColor; }
    void setBillBoardColor(const QColor& colour)
    {
        m_billBoardColor = colour;
        markCopyPending();
    }
    const LabelAnchor& label() const { return m_label; }
    // Written by the model from the project's label records, and by the scene's occlusion test.
    void setLabelAnchor(const QVector3D& position);
    void setLabelVisible(bool visible) { m_label.visible = visible; }
    QQuickItem* popup() const { return m_popup; }
    void setPopup(QQuickItem* item) { m_popup = item; }
    std::shared_ptr<DadodGraph> graph() const { return m_graph; }
    void setGraph(std::shared_ptr<DadodGraph> graph)
    {
        m_graph = std::move(graph);
        markCopyPending();
    }
    int controlType() const { return m_controlType; }
    QVector3D rotationCenter() const { return m_rotationCenter; }
    float rotationAngle() const { return m_rotationAngle; }
    void setRotation(const QVector3D& center, float angle);
    // The extent of the triangles' corners, per axis.
    QVector3D calcSize() const;

    WorkState::Enum workState() const { return m_workState; }
    void setWorkState(WorkState::Enum state);
    // From the DALI configurator: not configuring gives Normal; configuring, OwnManager when the
    // device's first provider sits on that manager, else OtherManager.
    void setSetWorkState(bool configuring, int managerId);

    // Copies opacity, flags, colours and transforms into the render copy made from this control,
    // and the drawn list when it changed; a copy already refreshed is left as it is until the
    // control changes or repaints again. Render thread, GUI thread blocked.
    void sync(SG::Control& snapshot);

    // Whether the scene's repaint step repaints the control: it changed or its drawn list did,
    // or it is animated or invalid and what it paints does not move with the clock by itself.
    // A control that moves otherwise than its colours' waves leaves them still.
    bool wantsRepaint() const
    {
        return changed() || syncSurfaces() || ((animated() || !valid()) && !clocked());
    }
    // The scene's repaint step: the waves stilled, the repaint for the user's rights on the
    // device, then whether what it painted moves with the clock.
    void repaintStep();

    // Recomputes the subject opacity from the control's subsystem layer and marks the control
    // changed, also when the value stayed.
    virtual void subgChanged();
    virtual void OnClick(int signature);
    virtual void OnLongClick(int signature, const QPoint& point);
    virtual void OnMoved(const QPoint& point);
    virtual void OnPressed(int signature, const QPoint& point);
    virtual void OnReleased();
    // Follows the device's rights, validity and state, and shows the control. An override calls
    // the base first.
    virtual void Awake();
    // Stops following the device and drops every flag without asking for a repaint. An override
    // disconnects its own sources first, then calls the base.
    virtual void Sleep();
    virtual void registerSurfaces() = 0;
    // One per relative access right of the user; below Reviewer the base hides the control.
    virtual void repaint_None();
    virtual void repaint_LimitedDetails();
    virtual void repaint_Reviewer();
    virtual void repaint_Editor();

public slots:
    // Marks the control for a repaint and asks the scene for one.
    void setChanged();

signals:
    void stateChanged();
    void workStateChanged();

protected:
    void setControlType(int type) { m_controlType = type; }

private:
    void setFlag(Flag flag, bool on);
    // The render copy lags: the parent, when it watches copies, hears of it once.
    void markCopyPending();
    void paintTransparent();
    SceneOwner* scene() const;
    bool entityValid() const;
    void followValidity();
    void followRights();
    // The device's rights in the location, as the repaint step switches on them: cached while
    // awake like the validity; -1 without a device.
    int rights() const;

    QVector3D m_offset;
    float m_opacity = 1.0f;
    float m_subjOpacity = 1.0f;
    float m_shadingOpacity = 1.0f;
    LabelAnchor m_label;
    std::vector<int> m_renderInds;
    std::vector<int> m_clickInds;
    quint32 m_flags = 0;
    int m_billBoardId = -1;
    QColor m_billBoardColor;
    WorkState::Enum m_workState = WorkState::Normal;
    Logic::Entities::EngineryShell* m_entity = nullptr;
    QQuickItem* m_popup = nullptr;
    std::vector<DadodSurface> m_surfaces;
    std::shared_ptr<DadodGraph> m_graph;
    int m_controlType = 0;
    QVector3D m_rotationCenter;
    float m_rotationAngle = 0.0f;
    QMetaObject::Connection m_awake[3];
    // Kept apart from the flag word, which Sleep() and init() reset as a whole.
    bool m_copyPending = true;
    // Set in Awake() from the device and kept by its validChanged, which every change after the
    // device's construction announces; cleared in Sleep().
    bool m_validKnown = false;
    bool m_valid = false;
    // Likewise kept by relAccessRightsChanged while awake.
    int m_rights = -1;
    // Whether the last repaint left a surface or the graph with a wave that is not still, which
    // the next one must clear; true until a first repaint has looked.
    bool m_wavesLeft = true;
    CopyWatcher* m_watcher = nullptr;
};

QDebug operator<<(QDebug debug, const DadodControl& control);

} // namespace Vesk::Orvel::Engine
