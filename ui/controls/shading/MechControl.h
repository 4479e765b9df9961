#pragma once

#include <QPoint>
#include <QtGlobal>

#include "ui/controls/shading/ShadingLooks.h"
#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel::Logic {
class Skin;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine::Controls {

// What the first-generation shading controls share: the frame (F) and the roll (R) drawn and
// picked, an extra pick area (C), the picture by the device's closed state, and the lever a
// held finger opens on a device with live data. The lever is the control's popup while it is
// open, so that the scene hands the finger's moves to the control; the release only takes it
// away, for the device goes on doing what the lever last told it until it stops or is tapped.
//
// Built on the thread that builds its model; everything else on the GUI thread.
class MechControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT

public:
    explicit MechControl(Logic::Entities::EngineryObject* entity);
    ~MechControl() override;

    void registerSurfaces() override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnReleased() override;
    void repaint_Editor() override;

    // The picture at blink time t (ms).
    void repaintAt(qint64 t);
    // Both surfaces flashing at blink time t, whatever the device's state.
    void setInvalidColors(qint64 t);

    // The open lever; null between gestures.
    QQuickItem* lever() const { return popup(); }

protected:
    // The kind's lever document and colours, and whether the device reports closed.
    virtual const char* leverDocument() const = 0;
    virtual ShadingLooks::Kind kindColours(const Logic::Skin& skin) const = 0;
    virtual bool closed() const = 0;

private:
    void paint(const ShadingLooks::Picture& picture);
    void releaseLever();
};

// A shading control over one entity class: its entity typed as that class, which a tap stops
// (with or without live data) and whose closed flag shows the roll.
template<class Entity>
class MechControlTemplate : public MechControl
{
public:
    using EntityType = Entity;

    explicit MechControlTemplate(Entity* entity)
        : MechControl(entity)
        , m_object(entity)
    {
    }

    Entity* object() const { return m_object; }

    void OnClick(int) override { m_object->stop(); }

protected:
    bool closed() const override { return m_object->_isClosed(); }

private:
    Entity* m_object;
};

} // namespace Vesk::Orvel::Engine::Controls
