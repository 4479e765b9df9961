#pragma once

#include "entities/core/EquipmentShell.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic::Entities {

// An equipment with a copy of its project record (R: Zir::Enginery or Zir::Duvovodaz). The
// copy shares the record's attributes and recipe with the project.
template<class R>
class EquShellTemplate : public EquipmentShell
{
public:
    EquShellTemplate(const R* record, Synchronizer::INavoManager* manager)
        : EquipmentShell(record->get_id(), record->get_key(), record->get_name(), manager)
        , m_record(QSharedPointer<const R>::create(*record))
    {
    }

    int entityType() const override { return int(R::kind); }
    QString entityName() const override { return m_record->entityName(); }

    const R* record() const { return m_record.data(); }

private:
    QSharedPointer<const R> m_record;
};

} // namespace Vesk::Orvel::Logic::Entities
