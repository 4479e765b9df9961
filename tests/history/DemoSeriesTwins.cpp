/*
 * Fills device and subsystem records from JSON and puts thin twins over them. A twin takes a raw
 * pointer to its record, while the maker functions return the record to the caller in a
 * unique_ptr. Each twin deletes the demo resource a test has hung on it.
 */
#include "history/DemoSeriesTwins.h"

#include "history/demo/EngLbkResource.h"

#include <QJsonObject>
#include <QUuid>

namespace DemoSeriesTest {

std::unique_ptr<Z::Enginery> enginery(int id, const QString& type)
{
    // Each call draws a new key, so two records made with the same id still differ in it. Id 3
    // gets the name "dev3".
    auto record = std::make_unique<Z::Enginery>();
    record->fill(QJsonObject{{"id", id},
                             {"key", QUuid::createUuid().toString()},
                             {"name", QStringLiteral("dev%1").arg(id)},
                             {"type", type}});
    return record;
}

std::unique_ptr<Z::Duvovodaz> duvovodaz(int id, int location, const QString& type)
{
    auto record = std::make_unique<Z::Duvovodaz>();
    record->fill(QJsonObject{{"id", id},
                             {"key", QUuid::createUuid().toString()},
                             {"name", QStringLiteral("sub%1").arg(id)},
                             {"type", type},
                             {"locationID", location}});
    return record;
}

MemberTwin::MemberTwin(const Z::Enginery* record, S::INavoManager* manager, unsigned int power)
    : EngineryCouple(record, {}, manager)
    , m_power(power)
{
}

MemberTwin::~MemberTwin()
{
    // Runs before the base destructors; if no resource was ever set the pointer is null and the
    // delete does nothing.
    delete resource;
}

SubsystemTwin::SubsystemTwin(const Z::Duvovodaz* record, Members& members, S::INavoManager* manager)
    : DuvovodazCouple(record, members, manager)
{
}

SubsystemTwin::~SubsystemTwin()
{
    delete resource;
}

Vesk::Orvel::Rozodu::ClassId::Enum SubsystemTwin::self() const
{
    // A type other than Lighting, whatever it is, reports Climate.
    return type() == Z::DuvovodazType::Lighting ? Vesk::Orvel::Rozodu::ClassId::Lighting
                                                : Vesk::Orvel::Rozodu::ClassId::Climate;
}

} // namespace DemoSeriesTest
