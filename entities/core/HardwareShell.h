#pragma once

#include <QSharedPointer>

#include "entities/core/IHardware.h"

namespace Vesk::Orvel::Logic::Entities {

// The common base of the server, manager and provider entities. Only what the registries
// use is here; the hardware family completes it.
class HardwareShell : public IHardware
{
    Q_OBJECT
public:
    using IHardware::IHardware;
    ~HardwareShell() override;
};

// A hardware entity with its own copy of its project record (R: Zir::Server, Zir::Manager or
// Zir::Provider); the copy shares the record's attributes with the project.
template<class R>
class HrdShellTemplate : public HardwareShell
{
public:
    HrdShellTemplate(const R* record, Synchronizer::INavoManager* manager)
        : HardwareShell(record->get_id(), record->get_key(), record->get_name(), manager)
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
