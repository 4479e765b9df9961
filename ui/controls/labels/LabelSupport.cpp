/*
 * Gives label controls their shared lookups: a side bar's state, language texts, rich-text
 * conversion and facts about the manager above a provider. Each lookup tolerates a missing link in
 * its chain and answers with null, false, the key, -1 or an empty string.
 */
#include "ui/controls/labels/LabelSupport.h"

#include "entities/core/shells/ManagerShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "model/attributes/MqttBusDesc.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine::Controls::Labels {

using Logic::Entities::ManagerShell;
using Logic::Entities::ProviderShell;

DuvovodazState* stateOf(Zir::DuvovodazType::Enum type)
{
    const RootUIControl* root = getRootUI();
    // The enum value doubles as the index into the state list, so with five states a type of value
    // 5 yields null.
    const int index = int(type);
    if (!root || index < 0 || index >= int(root->subgStates().size()))
        return nullptr;
    return root->subgStates()[size_t(index)];
}

bool fullPage(Zir::DuvovodazType::Enum type)
{
    const DuvovodazState* state = stateOf(type);
    return state && state->state() == DuvovodazState::MONOPOLY;
}

QString lang(const char* key)
{
    return MessageController::m_current ? MessageController::m_current->langString(key) : QString::fromLatin1(key);
}

QString richText(const QString& plain)
{
    // Escaping has to come first; done afterwards, it would turn the inserted <br> into visible
    // text.
    return DadodTextLabelControl::escaped(plain).replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

namespace {

const ManagerShell* managerOf(const ProviderShell* provider)
{
    // The cast yields null for a parent that is not a manager as well as for no parent.
    return provider ? qobject_cast<const ManagerShell*>(provider->zirParent().data()) : nullptr;
}

} // namespace

int managerTypeOf(const ProviderShell* provider)
{
    const ManagerShell* manager = managerOf(provider);
    return manager ? int(manager->record()->get_type()) : -1;
}

QString busOf(const ProviderShell* provider)
{
    const ManagerShell* manager = managerOf(provider);
    // The KNX, DALI and Modbus managers' attributes each carry the bus line beside their own.
    const auto* bus = manager ? manager->record()->attributesAs<Zir::MqttBusDesc>() : nullptr;
    return bus ? bus->get_bus() : QString();
}

} // namespace Vesk::Orvel::Engine::Controls::Labels
