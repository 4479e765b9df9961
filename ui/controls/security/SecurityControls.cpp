/*
 * Registers what the shell and the scene need to show security devices: the QML resources, two
 * side bar addresses and one control maker per device type. Each maker names a control class
 * together with the entity class its constructor takes. That pairing matters, because the intruder
 * control later casts its entity back without a check.
 */
#include "ui/controls/security/SecurityControls.h"

#include "entities/security/live/DoorObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"
#include "entities/security/live/TurnstileObject.h"
#include "ui/controls/ControlMakerOf.h"
#include "ui/controls/security/DoorControl.h"
#include "ui/controls/security/FireSensorControl.h"
#include "ui/controls/security/IntruderSensorControl.h"
#include "ui/controls/security/LeakageSensorControl.h"
#include "ui/controls/security/TurnstileControl.h"
#include "ui/shell/groups/SideBarSources.h"

// Q_INIT_RESOURCE names a function in the global namespace.
static void initSecurityControlsQrc()
{
    // Qt needs this call when resources sit in a static library, where the linker may drop their
    // initialiser.
    Q_INIT_RESOURCE(securitycontrols);
}

namespace Vesk::Orvel::Engine::Controls {

void registerSecurityControls()
{
    // Comes before the qrc addresses are handed out, so they can resolve as soon as a bar loads
    // one.
    initSecurityControlsQrc();
    setSideBarSource(Zir::DuvovodazType::Alarm, QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Alarm/AlarmSideBar.qml")));
    setSideBarSource(Zir::DuvovodazType::Access,
                     QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Access/AccessSideBar.qml")));
    // No registry builds doors or turnstiles today; their rows are ready for one that does.
    setControlMaker(Zir::EngineryType::Door, makerOf<DoorControl, Logic::Entities::DoorObject>());
    setControlMaker(Zir::EngineryType::Turnstile, makerOf<TurnstileControl, Logic::Entities::TurnstileObject>());
    // The three sensors share a base class but have separate makers, since each paints
    // differently.
    setControlMaker(Zir::EngineryType::FireSensor, makerOf<FireSensorControl, Logic::Entities::FireSensorObject>());
    setControlMaker(Zir::EngineryType::IntruderSensor,
                    makerOf<IntruderSensorControl, Logic::Entities::IntruderSensorObject>());
    setControlMaker(Zir::EngineryType::LeakageSensor,
                    makerOf<LeakageSensorControl, Logic::Entities::LeakageSensorObject>());
}

} // namespace Vesk::Orvel::Engine::Controls
