#pragma once

// Projects of the security family's access, water and media devices, built by the real live
// registry over the program's own registrations, the registry test's generic classes under every
// name no family adds.

#include "entities/core/registry/OVLEntities.h"
#include "entities/registry/RegistryProject.h"

#include <QSharedPointer>
#include <QString>

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}
namespace Vesk::Orvel::Logic {
class IAlertController;
}
namespace Vesk::Orvel::Logic::Entities {
class EntityFactory;
}

namespace MediaTest {

namespace O = Vesk::Orvel;

constexpr int kLocation = 4;
constexpr int kWater = 108;
constexpr int kHandling = 109;
constexpr int kAccess = 110;
constexpr int kMultiroom = 111;

// Location 4: meters 76 (cold), 77 (hot) and 78 (waste) in the water subsystem; cameras 81
// "Cam 2" and 82 "Cam 10", door phone 83 with the video of 81, panel 84 whose "sip" carries the
// password, and scenario 85 "Evening" in the handling subsystem; access and multiroom subsystems
// without members.
RegistryTest::ProjectJson mediaProject(const QString& panelPassword = QStringLiteral("pw-0102-secret"));

// The live factory with the program's registrations.
const O::Logic::Entities::EntityFactory& projectFactory();

// Built on the given session manager: the recording one, or a real session; with the events bar's
// controller when one is given.
QSharedPointer<O::Logic::Entities::OVLEntities> buildProject(const RegistryTest::ProjectJson& project,
                                                             O::Synchronizer::INavoManager* manager,
                                                             O::Logic::IAlertController* events = nullptr);

} // namespace MediaTest
