#pragma once

#include <QPoint>

#include "ui/controls/lighting/BaseSensorControl.h"
#include "ui/scene/render/RenderGlobals.h"

namespace Vesk::Orvel::Engine::Controls {

// A sensor control over one kind's traits row: `Kind::Entity`, the sensor class the maker hands
// it, typed as that class; `Kind::keys`, the kind's skin keys and flash phase. Everything else
// the sensor kinds do alike. A kind's header declares its instance `extern template`, and the
// kind's source, which sees the entity class whole, defines it: the members below need it.
template<class Kind>
class BaseSensorControlTemplate : public BaseSensorControl
{
public:
    using EntityType = typename Kind::Entity;

    explicit BaseSensorControlTemplate(EntityType* entity);

    EntityType* object() const;

    void registerSurfaces() override;
    void Awake() override;
    void Sleep() override;
    void OnPressed(int signature, const QPoint& point) override;
    void repaint_Editor() override;

    // The colours at the blink clock's time t, in milliseconds; the repaint passes the scene's.
    void repaintAt(qint64 t);

private:
    IStoredChannelProp* on() const;
};

template<class Kind>
BaseSensorControlTemplate<Kind>::BaseSensorControlTemplate(EntityType* entity)
    : BaseSensorControl(entity)
{
}

template<class Kind>
typename Kind::Entity* BaseSensorControlTemplate<Kind>::object() const
{
    return static_cast<EntityType*>(BaseSensorControl::object());
}

template<class Kind>
IStoredChannelProp* BaseSensorControlTemplate<Kind>::on() const
{
    return object() ? object()->on() : nullptr;
}

template<class Kind>
void BaseSensorControlTemplate<Kind>::registerSurfaces()
{
    registerSensorSurfaces();
}

template<class Kind>
void BaseSensorControlTemplate<Kind>::Awake()
{
    wakeSensor(on());
}

template<class Kind>
void BaseSensorControlTemplate<Kind>::Sleep()
{
    sleepSensor();
}

template<class Kind>
void BaseSensorControlTemplate<Kind>::OnPressed(int, const QPoint&)
{
    pressSensor();
}

template<class Kind>
void BaseSensorControlTemplate<Kind>::repaint_Editor()
{
    repaintAt(blinkTimer);
}

template<class Kind>
void BaseSensorControlTemplate<Kind>::repaintAt(qint64 t)
{
    paintKind(Kind::keys, isEnabled(on()), t);
}

} // namespace Vesk::Orvel::Engine::Controls
