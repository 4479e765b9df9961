#pragma once

#include <QSharedPointer>
#include <QString>

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}

namespace Vesk::Orvel::Logic::Entities {

// An entity of the shell Base with its own copy of its project record R. The copy shares the
// record's attributes (and an enginery's recipe) with the project.
template<class Base, class R>
class RecordShell : public Base
{
public:
    RecordShell(const R* record, Synchronizer::INavoManager* manager)
        : Base(record->get_id(), record->get_key(), record->get_name(), manager)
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
