#pragma once

#include "entities/core/base/IHardware.h"

#include <QSharedPointer>
#include <QString>

namespace Vesk::Orvel::Zir {
class Attributes;
}

namespace Vesk::Orvel::Logic::Entities {

// The common base of the server, manager and provider entities.
class HardwareShell : public IHardware
{
    Q_OBJECT
public:
    using IHardware::IHardware;
    ~HardwareShell() override;

    // "<Ferro|Rozodu>/State/<project><tail>/<id>" and "/#" without tails, else one topic per
    // tail. The tail names the ancestors from the server down (the server left out with the
    // Ferro topics) by their families, then the entity's own family.
    QStringList buildTopics(int projectId, const QStringList& tails) const override;
    // The class-id family of the entity: the root of its functions' class ids and the last
    // level of its topics.
    virtual Rozodu::ClassId::Enum self() const = 0;
};

// A hardware entity with its own copy of its project record (R: Zir::Server, Zir::Manager or
// Zir::Provider). The copy starts out sharing the record's attributes with the project; the
// typed templates below detach them.
template<class R>
class HrdShellTemplate : public HardwareShell
{
public:
    HrdShellTemplate(const R* record, Synchronizer::INavoManager* manager)
        : HardwareShell(record->get_id(), record->get_key(), record->get_name(), manager)
        , m_record(QSharedPointer<R>::create(*record))
    {
    }

    int entityType() const override { return int(R::kind); }
    QString entityName() const override { return m_record->entityName(); }

    const R* record() const { return m_record.data(); }

protected:
    // The attributes of the copy, cloned first when the project's record still shares them,
    // so that what the entity writes there never reaches the project; null without any.
    Zir::Attributes* detachAttributes() { return m_record->get_attributes(); }

private:
    QSharedPointer<R> m_record;
};

// The attributes pointer of the object and couple templates: the entity's own, detached
// attributes as the class A, null when the record has none or has another class.
template<class A>
class OwnAttributes
{
public:
    using Attributes = A;

    explicit OwnAttributes(Zir::Attributes* attributes) : m_attributes(dynamic_cast<A*>(attributes)) {}

    A* attributes() { return m_attributes; }
    const A* attributes() const { return m_attributes; }

private:
    A* m_attributes;
};

} // namespace Vesk::Orvel::Logic::Entities
