/*
 * Fills the project page once, at completion, from the header of the loaded project.
 */
#include "ui/inspector/pages/ProjectCtrl.h"

#include "app/json/JsonEnum.h"
#include "model/Root.h"
#include "ui/inspector/base/InspectorSession.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void ProjectCtrl::componentComplete()
{
    EntityCtrl::componentComplete();
    // Without a loaded project the page stays without these rows, but the signal below still goes
    // out.
    if (const Zir::Root* root = inspectorRoot()) {
        const Zir::Header& header = root->header();
        const Zir::Firmware& firmware = header.get_firmware();
        addRawInfo("Id", header.get_project().get_id());
        addRawInfo("Version", header.get_version());
        addRawInfo("Name", header.get_project().get_name());
        addRawInfo("Title", header.get_project().get_title());
        addRawInfo("Builder", firmware.get_builder());
        addRawInfo("Build", firmware.get_build());
        // Shown in UTC with milliseconds: 12:00 at +03:00 reads 09:00:00.000Z. An invalid date
        // gives an empty text.
        addRawInfo("Date", firmware.get_date().isValid() ? firmware.get_date().toUTC().toString(Qt::ISODateWithMs) : QString());
        addRawInfo("Type", enumToStr<Zir::FirmwareType>(firmware.get_type()));
    }
    emit infoChanged();
}

} // namespace Vesk::Orvel::Logic::HardwareControls
