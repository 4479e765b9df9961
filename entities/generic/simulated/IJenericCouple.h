#pragma once

#include "entities/generic/GenericLayouts.h"
#include "packets/interfaces/simulated/generic/JILbkGeneric.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QVector>

class QObject;

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}

namespace Vesk::Orvel::Logic::Entities {

class IEntity;

// The generic aspect of a demo twin: a title and a surface that never change (a demo shows the
// titles and surfaces its descriptors define), and what every generic twin's construction and
// subscription share (GGenericCouple runs the steps in their order): its functions in
// registration order, title and surfaces first, each with its class id, answering through the
// session manager and a child of the twin. The units are children rather than members, so that
// the entity base takes their registrations back, under the session's lock, before any of them
// is destroyed.
class IJenericCouple : public Rozodu::JILbkGeneric
{
public:
    QString title() const override { return m_title->value; }
    QGenericSurface surfaces() const override { return m_surfaces->value; }
    ~IJenericCouple() override;
    virtual bool hideLabel() const = 0;

    // Every function unit of the twin in the order it registers them.
    const QVector<Rozodu::LbkFUnitBase*>& functions() const { return m_functions; }

protected:
    // The title (answering a get with its empty text) and the surface (answering nothing), both
    // refusing set and reset, each a child of owner (the twin) answering through writer.
    IJenericCouple(QObject& owner, Synchronizer::INavoManager* writer, const GenericLayout::Kind& kind);

    // A function of the kind's own with the unit's defaults, registered after those before it.
    template<class Unit>
    Unit* function(QObject& owner, Synchronizer::INavoManager* writer, Rozodu::ClassId::Enum cls)
    {
        auto* unit = new Unit;
        adopt(owner, writer, *unit, cls);
        return unit;
    }

    // The function only answers get and run: set and reset are refused.
    static void readOnly(Rozodu::LbkFUnitBase& unit);

    // Registers (on) or removes every function of the twin, in registration order.
    void subscribe(IEntity& twin, bool on) const;

private:
    void adopt(QObject& owner, Synchronizer::INavoManager* writer, Rozodu::LbkFUnitBase& unit,
               Rozodu::ClassId::Enum cls);

    Rozodu::LbkFUnit<QString>* m_title = nullptr;
    Rozodu::LbkFUnit<QGenericSurface>* m_surfaces = nullptr;
    QVector<Rozodu::LbkFUnitBase*> m_functions;
};

} // namespace Vesk::Orvel::Logic::Entities
