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

// What the second-generation shading controls share: the frame (F) and the roll (R) drawn and
// picked with an extra pick area (C), the roll as opaque as the device is closed, the lever a held
// finger opens on a device with live data, and the shading bar a still hold of two seconds opens
// in its place. A lever the user has moved keeps the hold to itself: the bar opens only over an
// untouched one. The lever goes at the release, or with the control should that go first.
//
// Built on the thread that builds its model; everything else on the GUI thread.
class ShadingControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Shading/ShadingModalBar";

    explicit ShadingControl(Logic::Entities::EngineryObject* entity);
    ~ShadingControl() override;

    void OnPressed(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnReleased() override;
    void OnLongClick(int signature, const QPoint& point) override;
    void repaint_Editor() override;

    // The picture at blink time t (ms).
    void repaintAt(qint64 t);
    // Both surfaces flashing at blink time t, whatever the device's state.
    void setInvalidColors(qint64 t);

    // The open lever; null between gestures.
    QQuickItem* lever() const { return popup(); }

protected:
    // The kind's lever document and colours, and how opaque its roll is by the device's report.
    virtual const char* leverDocument() const = 0;
    virtual ShadingLooks::Kind kindColours(const Logic::Skin& skin) const = 0;
    virtual float rollAlpha() const = 0;
    // The surfaces every kind draws and picks; the kinds' own registerSurfaces() is this.
    void registerShadeSurfaces();
};

// A second-generation shading control over one entity class: its entity typed as that class,
// which a tap stops (with or without live data).
template<class Entity>
class ShadingControlTemplate : public ShadingControl
{
public:
    using EntityType = Entity;

    explicit ShadingControlTemplate(Entity* entity)
        : ShadingControl(entity)
        , m_object(entity)
    {
    }

    Entity* object() const { return m_object; }

    void OnClick(int) override { m_object->stop(); }
    void registerSurfaces() override { registerShadeSurfaces(); }

protected:
    // A veil's by its level; a blind adds its slats.
    float rollAlpha() const override { return ShadingLooks::levelAlpha(m_object->positionLevel()->value()); }

private:
    Entity* m_object;
};

} // namespace Vesk::Orvel::Engine::Controls
