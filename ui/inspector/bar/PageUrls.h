#pragma once

#include "model/ZirEnums.h"

#include <QString>

namespace Vesk::Orvel::Logic::Entities {
class OVLEntities;
}

namespace Vesk::Orvel::Logic::Bars {

// The folder of the inspector's pages, "qrc:/…/Controls/".
extern const char kPagesFolder[];

// The page of a tree node by its type ("server", "manager", "provider", "project", "enginery",
// anything else) and id: the file the entity's kind and type choose under kPagesFolder;
// "UnknownEntity.qml" for a node that is no entity, and empty for an entity the registry lacks
// or a server type without a page.
QString pageUrl(const Entities::OVLEntities* registry, const QString& type, int id);

// The page of a server, manager or provider of that type; empty for a server type without one.
QString serverPageUrl(Zir::ServerType::Enum type);
QString managerPageUrl(Zir::ManagerType::Enum type);
QString providerPageUrl(Zir::ProviderType::Enum type);

} // namespace Vesk::Orvel::Logic::Bars
