#include "ui/controls/lighting/labels/LightingLabelSupport.h"

#include "entities/core/shells/ManagerShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "model/attributes/DefaultMqttMgrAttributes.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine::Controls::LightingLabels {

using Logic::Entities::ManagerShell;
using Logic::Entities::ProviderShell;

DuvovodazState* lightingState()
{
    const RootUIControl* root = getRootUI();
    if (!root)
        return nullptr;
    const size_t index = size_t(Zir::DuvovodazType::Lighting);
    return index < root->subgStates().size() ? root->subgStates()[index] : nullptr;
}

QString richText(const QString& plain)
{
    return DadodTextLabelControl::escaped(plain).replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

namespace {

const ManagerShell* managerOf(const ProviderShell* provider)
{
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
    const auto* mqtt = manager ? manager->record()->attributesAs<Zir::DefaultMqttMgrAttributes>() : nullptr;
    return mqtt ? mqtt->get_bus() : QString();
}

} // namespace Vesk::Orvel::Engine::Controls::LightingLabels
