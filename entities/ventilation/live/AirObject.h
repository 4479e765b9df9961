#pragma once

#include "entities/core/tiers/DuvovodazObject.h"
#include "model/attributes/Attributes.h"

#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class EngineryObject;

// The live ventilation subsystem of one location: its member equipment, the ventilation units
// that serve those members (fixed when it is built), and, over a broker with the Ferro protocol,
// its state topics subscribed while it is referenced.
class AirObject : public DuvovodazObjTemplate<Zir::Attributes>
{
    Q_OBJECT

public:
    using Units = QSet<QSharedPointer<EngineryObject>>;

    AirObject(const Zir::Duvovodaz* record, Members& members, const Units& ventilationUnits,
              Synchronizer::INavoManager* manager);
    ~AirObject() override;

    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override;

    // Each ventilation unit of the subsystem once; a new list at every call.
    Q_INVOKABLE QList<QObject*> ventilationUnits() const;

private:
    QVector<QSharedPointer<EngineryObject>> m_units;
};

} // namespace Vesk::Orvel::Logic::Entities
