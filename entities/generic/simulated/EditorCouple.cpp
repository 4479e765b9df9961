/*
 * Simulates an editor with a single loopback unit for the forms address, created before
 * finishConstruction(); the unit holds the value that forms() returns.
 */
#include "entities/generic/simulated/EditorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

EditorCouple::EditorCouple(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager)
    : GGenericCouple(record, providers, manager, GenericLayout::Editor::kind)
{
    m_forms = function<Rozodu::LbkFUnit<QJsonValue>>(*this, manager, GenericLayout::Editor::forms);
    finishConstruction();
}

EditorCouple::~EditorCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
