#pragma once

#include "app/channels/IStoredChannel.h"
#include "entities/generic/GenericLayouts.h"
#include "packets/holders/GenericSurface.h"
#include "packets/interfaces/live/generic/JIOVLGeneric.h"

#include <QPair>
#include <QVector>

#include <functional>
#include <vector>

class QObject;

namespace Vesk::Orvel::Zir {
class GenericDesc;
}

namespace Vesk::Orvel::Rozodu {
class JIItemReader;
}

namespace Vesk::Orvel::Logic::Entities {

class IEntity;

// The generic aspect of a live generic device: its title and surfaces functions and what the
// project's descriptor says of its label and its surfaces. It also holds what every generic
// device's construction and subscription share, so that a kind only names its own functions
// (GGenericObject runs the steps in their order):
// - the device's functions in registration order, title and surfaces first, each a child of the
//   device once it has its class id;
// - the values the project gives some of them (the title, a link, a location), shown while the
//   function has received nothing: at birth, and again whenever a general reset empties it.
// The units are children of the device rather than members, so that the entity base takes their
// registrations back, under the session's lock, before any of them is destroyed.
class IGenericObject : public Rozodu::JIOVLGeneric
{
public:
    using TitleUnit = Rozodu::OVLFUnit<QString, 1>;
    using SurfacesUnit = Rozodu::OVLKeyedValFUnit<QGenericSurface, char, Rozodu::GenericSurface, 1>;

    TitleUnit* title() override { return m_title; }
    SurfacesUnit* surfaces() override { return m_surfaces; }
    ~IGenericObject() override;
    virtual bool hideLabel() const = 0;
    virtual std::vector<Rozodu::GenericSurface> zirSurfaces() const = 0;

    // The descriptor's "hideLabel", false without one.
    bool _hideLabel(const Zir::GenericDesc* desc) const;
    // One record per descriptor surface, in descriptor order, built anew at every call.
    std::vector<Rozodu::GenericSurface> _zirSurfaces(const Zir::GenericDesc* desc) const;

    // Every function unit of the device in the order it registers them.
    const QVector<Rozodu::JIItemReader*>& functions() const { return m_functions; }

protected:
    // Builds the title and surfaces units of the kind, each a child of owner (the device).
    IGenericObject(QObject& owner, const GenericLayout::Kind& kind);

    // A function of the kind's own, registered after those before it.
    template<class Unit>
    Unit* function(QObject& owner, Rozodu::ClassId::Enum cls)
    {
        auto* unit = new Unit;
        adopt(owner, *unit, *unit, cls);
        return unit;
    }

    // The surfaces channel takes items only for the descriptor's signatures.
    void acceptSurfaces(const Zir::GenericDesc& desc);

    // A value the project gives a function: the channel shows it while its stored value is
    // empty. The first one given is the title's; each is watched, then shown, in that order.
    template<typename T>
    void showFromProject(IStoredChannel& channel, const T& value)
    {
        m_projectValues.append({&channel, [&channel, value] { channel.resetValue<T>(value); }});
    }
    // Connects every fallback, then shows every project value; the last construction step but
    // the first reference.
    void showProjectValues();

    // Registers (on) or removes every function of the device, in registration order.
    void subscribe(IEntity& device, bool on) const;

private:
    void adopt(QObject& owner, QObject& unit, Rozodu::JIItemReader& reader, Rozodu::ClassId::Enum cls);

    TitleUnit* m_title = nullptr;
    SurfacesUnit* m_surfaces = nullptr;
    QVector<Rozodu::JIItemReader*> m_functions;
    QVector<QPair<IStoredChannel*, std::function<void()>>> m_projectValues;
};

} // namespace Vesk::Orvel::Logic::Entities
