/*
 * Fills the balloon of a whole ventilation unit and decides when it may be seen. A new label item
 * makes qmlItemChanged cut the old connections, write the header and connect the unit's channels;
 * after that a change in one of them rebuilds the rows through updateContent, with texts from
 * AirLabelTexts. Visibility is worked out separately in calcVisible.
 */
#include "ui/controls/air/labels/VentilationUnitLabelControl.h"

#include "app/settings/SessionSettings.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/air/labels/AirLabelTexts.h"
#include "ui/controls/labels/LabelSupport.h"
#include "ui/shell/root/DuvovodazState.h"

namespace Vesk::Orvel::Engine {

using Controls::VentilationUnitControl;
using Controls::Labels::lang;
using Controls::Labels::valueOf;
using Logic::Entities::VentilationUnitObject;

namespace {

// Fixed, whatever the skin.
const QColor kHeader(155, 117, 255);

} // namespace

VentilationUnitLabelControl::VentilationUnitLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodListLabelControl(area, control, Zir::DuvovodazType::Air)
{
    // Full-screen mode and selection both feed calcVisible. Each unit's balloon listens to the
    // selection, because choosing one unit hides the others.
    if (auto* unit = qobject_cast<VentilationUnitControl*>(control))
        connect(unit, &VentilationUnitControl::fullScreenModeChanged, this, &DadodLabelControl::stateChanged);
    if (System::SessionSettings* session = GetSessionSettings())
        connect(session, &System::SessionSettings::selectedVentUnitChanged, this, &DadodLabelControl::stateChanged);
}

VentilationUnitLabelControl::~VentilationUnitLabelControl()
{
    disconnectAll();
}

void VentilationUnitLabelControl::disconnectAll()
{
    Controls::Labels::cut(m_channels);
}

bool VentilationUnitLabelControl::calcVisible()
{
    const DuvovodazState* state = Controls::Labels::stateOf(Zir::DuvovodazType::Air);
    const auto* unit = qobject_cast<VentilationUnitControl*>(dadodControl());
    const System::SessionSettings* session = GetSessionSettings();
    // The null tests stand first so that evaluation stops before state is dereferenced; a missing
    // bar state, control or session hides the balloon.
    if (!state || !unit || !session || state->state() != DuvovodazState::MONOPOLY || !state->visible())
        return false;
    const int selected = session->selectedVentUnit();
    // -1 means that no unit is selected and lets each one through. With 3 selected, unit 3 is
    // shown and unit 5 is not.
    return (selected == -1 || selected == unit->devId()) && !unit->fullScreenMode();
}

void VentilationUnitLabelControl::qmlItemChanged()
{
    // Runs before the early return, so a lost label or unit leaves no connection behind.
    disconnectAll();
    auto* unit = qobject_cast<VentilationUnitObject*>(entity());
    if (!label() || !unit)
        return;
    const QString caption = lang("engineryVentilationUnitCaption");
    if (unit->projectName().isEmpty()) {
        setCaption(caption);
    } else {
        setCaption(unit->projectName());
        setName(caption);
    }
    setHeaderColor(kHeader);
    m_channels[0] = connect(unit->on(), &QMutable::changed, this, &VentilationUnitLabelControl::updateContent);
    m_channels[1] = connect(unit->failure(), &QMutable::changed, this, &VentilationUnitLabelControl::updateContent);
    m_channels[2] = connect(unit->noInputVoltage(), &QMutable::changed, this, &VentilationUnitLabelControl::updateContent);
    // The signals only report later changes, so the first rows have to be filled in here.
    updateContent();
}

void VentilationUnitLabelControl::updateContent()
{
    clear();
    if (auto* unit = qobject_cast<VentilationUnitObject*>(entity())) {
        for (const Controls::AirLabelTexts::Row& row :
             Controls::AirLabelTexts::ventilationUnit(valueOf(unit->on()), valueOf(unit->failure()),
                                                       valueOf(unit->noInputVoltage())))
            addProperty(row.caption, row.value, row.state);
    }
    // Stands outside the test on purpose of the empty case: when the unit is gone, the cleared
    // list still goes out and no stale rows remain.
    updateQml();
}

} // namespace Vesk::Orvel::Engine
