#pragma once

#include <QSharedDataPointer>
#include <QVector>

#include "model/Entity.h"

namespace Vesk::Orvel::Zir {

// Engineries of one family in one location.
class Duvovodaz : public EquipmentTemplate<Duvovodaz, EntityType::Duvovodaz, DuvovodazType>
{
public:
    void fill(const QJsonObject& object) override;
    Attributes* makeAttributes() const override;

    int get_locationID() const { return m_locationID; }
    // Member enginery ids in archive order; an element that was not an id is an empty entry.
    const QVector<QSharedDataPointer<QValueShell<int>>>& get_engineries() const { return m_engineries; }

private:
    int m_locationID = 0;
    QVector<QSharedDataPointer<QValueShell<int>>> m_engineries;
};

} // namespace Vesk::Orvel::Zir
