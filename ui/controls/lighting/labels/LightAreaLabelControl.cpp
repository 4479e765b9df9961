/*
 * Keeps an area label's text in step with one filter setting shared by the labels. When the label
 * item appears, qmlItemChanged() subscribes to the setting and runs filterChanged(), which drops
 * the old subscriptions, follows the area values the new row is made of and fills the text through
 * updateContent(). After that a followed value calls its row's fill method directly. The switches
 * in filterChanged() and updateContent() have to agree: a value followed for one filter must
 * refill that same row.
 */
#include "ui/controls/lighting/labels/LightAreaLabelControl.h"

#include "app/settings/CoreOptions.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "ui/controls/lighting/labels/LightLabelTexts.h"
#include "ui/controls/lighting/labels/LightingLabelSupport.h"
#include "ui/shell/root/DuvovodazState.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::LightingAreaObject;
using LightingLabels::valueOf;
namespace Texts = LabelTexts;

namespace {

// The lighting bar's area page.
constexpr int kAreaPage = 2;

// Null when the control has no entity or its entity is not a lighting area; the fill methods then
// leave the text as it is.
LightingAreaObject* areaObjectOf(DadodLabelControl* control)
{
    return qobject_cast<LightingAreaObject*>(control->entity());
}

} // namespace

LightAreaLabelControl::LightAreaLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodTextLabelControl(area, control, Zir::DuvovodazType::Lighting)
{
    connect(GetCoreOptions(), &System::CoreOptions::interfaceV5Changed, this, &DadodLabelControl::stateChanged);
}

LightAreaLabelControl::~LightAreaLabelControl()
{
    // Unused entries are default connections, and disconnecting those does nothing, so the whole
    // array can be walked.
    for (QMetaObject::Connection& source : m_sources)
        disconnect(source);
    disconnect(m_filter);
}

void LightAreaLabelControl::qmlItemChanged()
{
    // Dropped first, because the item can change more than once and a second connection would run
    // filterChanged() twice per change.
    disconnect(m_filter);
    if (label()) {
        m_filter = connect(GetCoreOptions(), &System::CoreOptions::lightAreaFilterChanged, this,
                           &LightAreaLabelControl::filterChanged);
        // The setting may have changed while there was no label to follow it, so the row is
        // rebuilt at once.
        filterChanged();
    }
}

bool LightAreaLabelControl::calcVisible()
{
    const DuvovodazState* state = LightingLabels::lightingState();
    // Without a state object the label counts as hidden.
    return state && state->state() == DuvovodazState::MONOPOLY && state->layer() == kAreaPage;
}

void LightAreaLabelControl::filterChanged()
{
    // With no area, or with a filter the switches do not list, nothing may be filled in below;
    // clearing first keeps the former row's text from standing under the new filter.
    clear();
    for (QMetaObject::Connection& source : m_sources) {
        disconnect(source);
        // Reset so that a shorter row leaves no stale handles behind: after going from six sources
        // to one, entries 1 to 5 are empty.
        source = {};
    }
    LightingAreaObject* area = areaObjectOf(this);
    if (!area) {
        // The name row needs only an entity, not an area, so the content is still tried.
        updateContent();
        return;
    }
    size_t next = 0;
    // Takes the next slot of m_sources without a bounds check. The presence actions already use
    // all six, so a row with a seventh source needs a larger array first.
    const auto follow = [this, &next](QMutable* unit, void (LightAreaLabelControl::*fill)()) {
        m_sources[next++] = connect(unit, &QMutable::changed, this, fill);
    };
    switch (GetCoreOptions()->lightAreaFilter()) {
    case LightAreaFilter::State:
        follow(area->presence(), &LightAreaLabelControl::fillState);
        follow(area->luminosity(), &LightAreaLabelControl::fillState);
        break;
    case LightAreaFilter::TuningType:
        follow(area->tuningType(), &LightAreaLabelControl::fillTuningType);
        break;
    case LightAreaFilter::PresenceActions:
        follow(area->occupancyAction(), &LightAreaLabelControl::fillPresenceActions);
        follow(area->occupancyLevel(), &LightAreaLabelControl::fillPresenceActions);
        follow(area->occupancyScene(), &LightAreaLabelControl::fillPresenceActions);
        follow(area->vacancyAction(), &LightAreaLabelControl::fillPresenceActions);
        follow(area->vacancyLevel(), &LightAreaLabelControl::fillPresenceActions);
        follow(area->vacancyScene(), &LightAreaLabelControl::fillPresenceActions);
        break;
    case LightAreaFilter::TargetLuminocity:
        follow(area->tarLuminosity(), &LightAreaLabelControl::fillTargetLuminocity);
        break;
    case LightAreaFilter::Hysteresis:
        follow(area->hysteresis(), &LightAreaLabelControl::fillHysteresis);
        break;
    case LightAreaFilter::TuningSpeed:
        follow(area->tuningSpeed(), &LightAreaLabelControl::fillTuningSpeed);
        break;
    // The name filter ends up here too: it follows no value, and its text comes from
    // updateContent() alone.
    default:
        break;
    }
    // The connections report only later changes, so the present values are filled in here.
    updateContent();
}

void LightAreaLabelControl::updateContent()
{
    switch (GetCoreOptions()->lightAreaFilter()) {
    case LightAreaFilter::State:
        fillState();
        break;
    case LightAreaFilter::Name:
        if (const auto* device = entity())
            show(device->name());
        break;
    case LightAreaFilter::TuningType:
        fillTuningType();
        break;
    case LightAreaFilter::PresenceActions:
        fillPresenceActions();
        break;
    case LightAreaFilter::TargetLuminocity:
        fillTargetLuminocity();
        break;
    case LightAreaFilter::Hysteresis:
        fillHysteresis();
        break;
    case LightAreaFilter::TuningSpeed:
        fillTuningSpeed();
        break;
    default:
        break;
    }
}

void LightAreaLabelControl::show(const QString& plain)
{
    setText(LightingLabels::richText(plain));
}

void LightAreaLabelControl::fillState()
{
    // areaState() takes optionals, so either half of the text can read "invalid" on its own.
    if (LightingAreaObject* area = areaObjectOf(this))
        show(Texts::areaState(valueOf(area->presence()), valueOf(area->luminosity())));
}

void LightAreaLabelControl::fillTuningType()
{
    if (LightingAreaObject* area = areaObjectOf(this))
        show(Texts::areaTuningType(valueOf(area->tuningType())));
}

void LightAreaLabelControl::fillPresenceActions()
{
    LightingAreaObject* area = areaObjectOf(this);
    if (!area)
        return;
    using LightingLabels::currentOf;
    // All six values are read again whichever of them changed, since they form one string. The
    // zeros are fallbacks: areaPresenceActions() takes plain numbers, so a missing value cannot be
    // passed on as such.
    show(Texts::areaPresenceActions(currentOf(area->occupancyAction(), 0), currentOf(area->occupancyLevel(), 0.0),
                                    currentOf(area->occupancyScene(), 0), currentOf(area->vacancyAction(), 0),
                                    currentOf(area->vacancyLevel(), 0.0), currentOf(area->vacancyScene(), 0)));
}

void LightAreaLabelControl::fillTargetLuminocity()
{
    if (LightingAreaObject* area = areaObjectOf(this))
        show(Texts::areaTargetLuminosity(LightingLabels::currentOf(area->tarLuminosity(), 0)));
}

void LightAreaLabelControl::fillHysteresis()
{
    if (LightingAreaObject* area = areaObjectOf(this))
        show(Texts::areaHysteresis(LightingLabels::currentOf(area->hysteresis(), 0)));
}

void LightAreaLabelControl::fillTuningSpeed()
{
    if (LightingAreaObject* area = areaObjectOf(this))
        show(Texts::areaTuningSpeed(LightingLabels::currentOf(area->tuningSpeed(), 0.0)));
}

} // namespace Vesk::Orvel::Engine::Controls
