#pragma once

#include "model/ZirEnums.h"
#include "model/ZirNode.h"

namespace Vesk::Orvel::Zir {

// One provider of a recipe; its id is the provider id, type and index tell it apart.
class Ingredient : public ZirNode, public JsonObject<Ingredient>
{
public:
    void fill(const QJsonObject& object) override;

    IngredientType::Enum get_type() const { return m_type; }
    void set_type(IngredientType::Enum type) { m_type = type; }
    int get_index() const { return m_index; }
    void set_index(int index) { m_index = index; }

private:
    IngredientType::Enum m_type = IngredientType::Solid;
    int m_index = 0;
};

} // namespace Vesk::Orvel::Zir
