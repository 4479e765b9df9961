/*
 * Answers for one device: its group, its recipe ingredients and its two access rights. Each right
 * is fetched from the session manager, compared with the stored one and announced only when it
 * differs. Without a manager the stored rights stay as they are.
 */
#include "entities/core/shells/EngineryShell.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

EngineryShell::EngineryShell(const Zir::Enginery* record, const Providers& providers,
                             Synchronizer::INavoManager* manager)
    : EquShellTemplate<Zir::Enginery>(record, manager)
    , m_providers(providers)
{
}

EngineryShell::~EngineryShell() = default;

int EngineryShell::group() const
{
    const System::CoreOptions* options = GetCoreOptions();
    // Each source has its own option: Demo reads useJSONPacketsInDemo, MQTT reads useFerroProto.
    // Any other source, or missing options, leaves the flag false.
    bool itemsFlag = false;
    if (options) {
        if (options->projectSrc() == ProjectSrc::Demo)
            itemsFlag = options->useJSONPacketsInDemo();
        else if (options->projectSrc() == ProjectSrc::MQTT)
            itemsFlag = options->useFerroProto();
    }
    return int(record()->duvovodazType(itemsFlag));
}

bool EngineryShell::hasRecipe() const
{
    return bool(record()->get_recipe());
}

int EngineryShell::ingredientId(Zir::IngredientType::Enum type, int index) const
{
    const auto& recipe = record()->get_recipe();
    if (!recipe)
        return -1;
    // Both type and index must match and null ingredients are skipped; with duplicates the first
    // in recipe order wins.
    for (const auto& ingredient : recipe->get_ingredients())
        if (ingredient && ingredient->get_type() == type && ingredient->get_index() == index)
            return ingredient->get_id();
    return -1;
}

void EngineryShell::invalidateAccessRights(bool withId)
{
    if (!navoManager())
        return;
    const Auth::AccessRights::Enum rights = navoManager()->getAccessRights(withId ? devId() : -1);
    if (rights == m_absRights)
        return;
    m_absRights = rights;
    emit absAccessRightsChanged();
}

void EngineryShell::invalidateAccessRights(int locationId)
{
    if (!navoManager())
        return;
    // Goes through getAccessRights(), which asks for the pair of location and device id and stores
    // nothing itself.
    const Auth::AccessRights::Enum rights = getAccessRights(locationId);
    if (rights == m_relRights)
        return;
    m_relRights = rights;
    emit relAccessRightsChanged();
}

Auth::AccessRights::Enum EngineryShell::getAccessRights(int locationId) const
{
    if (!navoManager())
        return Auth::AccessRights::None;
    return navoManager()->getAccessRights(qMakePair(locationId, devId()));
}

} // namespace Vesk::Orvel::Logic::Entities
