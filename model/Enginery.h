#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/Entity.h"
#include "model/Recipe.h"

namespace Vesk::Orvel::Zir {

class Enginery : public EquipmentTemplate<Enginery, EntityType::Enginery, EngineryType>
{
public:
    void fill(const QJsonObject& object) override;
    Attributes* makeAttributes() const override;
    // For the generic types a non-empty icon title names the enginery.
    QString entityName() const override;

    // The family the enginery belongs to; flag: devices are driven through packet-model items.
    DuvovodazType::Enum duvovodazType(bool flag) const;

    const QString& get_label() const { return m_label; }
    const QSharedDataPointer<Recipe>& get_recipe() const { return m_recipe; }
    void set_recipe(Recipe* recipe) { m_recipe = recipe; }

private:
    QString m_label;
    QSharedDataPointer<Recipe> m_recipe;
};

} // namespace Vesk::Orvel::Zir
