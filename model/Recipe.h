/*
 * Holds a recipe type and its list of shared ingredients, filled from JSON or changed in place
 * through the setter and the writable list.
 */
#pragma once

#include <QSharedDataPointer>
#include <QVector>

#include "model/Ingredient.h"
#include "model/ZirEnums.h"
#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

// The providers an enginery is built from.
class Recipe : public JsonItem, public JsonObject<Recipe>
{
public:
    void fill(const QJsonObject& object) override;

    RecipeType::Enum get_type() const { return m_type; }
    void set_type(RecipeType::Enum type) { m_type = type; }
    const QVector<QSharedDataPointer<Ingredient>>& get_ingredients() const { return m_ingredients; }
    // Writing through this list detaches it first when another copy of the recipe shares its
    // storage.
    QVector<QSharedDataPointer<Ingredient>>& ingredients() { return m_ingredients; }

private:
    RecipeType::Enum m_type = RecipeType::Simple;
    QVector<QSharedDataPointer<Ingredient>> m_ingredients;
};

} // namespace Vesk::Orvel::Zir
