/*
 * Fills the text balloons of generic devices and decides when they may show. When a balloon gets
 * its item, the shared base drops the channel followed before, asks the kind through follow() for
 * a new one and calls updateContent(); later changes of that channel call updateContent() again.
 * Each kind refills from scratch, with its title or name first and, for buttons, regulators and
 * selectors, the current state as the optional line. The free functions at the top take the label
 * or control as an argument, so balloons outside this class family can use them too.
 */
#include "ui/controls/generic/labels/GenericLabelControls.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/IGenericObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "ui/controls/generic/GenericsControl.h"
#include "ui/controls/generic/labels/GenericLabelTexts.h"
#include "ui/controls/labels/LabelSupport.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine {

namespace Texts = Controls::GenericLabelTexts;
using Controls::GenericsControl;
using Controls::Labels::richText;
using Controls::Labels::valueOf;

// Takes the control as an argument because label constructors call it for their base's arguments,
// before the label itself can be asked. Without a control or a device the group is Unknown.
Zir::DuvovodazType::Enum genericLabelGroup(const DadodControl* control)
{
    const Logic::Entities::EngineryShell* device = control ? control->entity() : nullptr;
    return device ? Zir::DuvovodazType::Enum(device->group()) : Zir::DuvovodazType::Unknown;
}

void followGenericFullScreen(DadodLabelControl* label, DadodControl* control)
{
    // No handle is kept: Qt drops the connection when either object is destroyed. A control that
    // is not a generic one is left unconnected.
    if (auto* generic = qobject_cast<GenericsControl*>(control))
        QObject::connect(generic, &GenericsControl::fullScreenModeChanged, label, &DadodLabelControl::stateChanged);
}

bool genericLabelVisible(const DadodLabelControl& label)
{
    const auto* control = qobject_cast<const GenericsControl*>(label.dadodControl());
    if (!control)
        return false;
    const auto* generic = dynamic_cast<const Logic::Entities::IGenericObject*>(label.entity());
    // Checked ahead of the bar and the full-screen mode, so a hidden label stays hidden in both.
    if (generic && generic->hideLabel())
        return false;
    const DuvovodazState* state = Controls::Labels::stateOf(label.duvovodaz());
    if (state && state->state() == DuvovodazState::MONOPOLY)
        return true;
    return control->fullScreenMode();
}

GenericTextLabelControl::GenericTextLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodTextLabelControl(area, control, genericLabelGroup(control))
{
    followGenericFullScreen(this, control);
}

GenericTextLabelControl::~GenericTextLabelControl()
{
    // Ends the calls into this label before the base destructors run. Disconnecting a connection
    // that was never made does no harm in Qt, so no check is needed.
    disconnect(m_channel);
}

void GenericTextLabelControl::qmlItemChanged()
{
    // The old connection goes first; otherwise a second item would leave two of them, and one
    // change would refill the balloon twice. Without an item nothing is followed or filled.
    disconnect(m_channel);
    m_channel = {};
    if (!label())
        return;
    // Called from here and not from the constructor, where a virtual call would not yet reach the
    // kind's own follow().
    m_channel = follow();
    // The channel signals only later changes, so the present value is filled in at once.
    updateContent();
}

bool GenericTextLabelControl::calcVisible()
{
    return genericLabelVisible(*this);
}

QColor GenericTextLabelControl::subsystemColour() const
{
    const Logic::Skin* skin = skinSettings();
    return skin ? skin->getColorByDuvovodaz(int(duvovodaz())) : QColor();
}

QString GenericTextLabelControl::title() const
{
    auto* generic = dynamic_cast<Logic::Entities::IGenericObject*>(entity());
    // A missing title channel reads as an empty title, which lets the callers test for emptiness
    // alone.
    return generic && generic->title() ? generic->title()->stored().value() : QString();
}

QMetaObject::Connection ButtonLabelControl::follow()
{
    auto* button = qobject_cast<Logic::Entities::ButtonObject*>(entity());
    // An empty connection stands for nothing to follow and can be stored and disconnected like a
    // real one.
    return button && button->on() ? connect(button->on(), &QMutable::changed, this, &ButtonLabelControl::updateContent)
                                  : QMetaObject::Connection();
}

void ButtonLabelControl::updateContent()
{
    // Cleared first because the title and the state line are each set only when there is something
    // to show.
    clear();
    const QString caption = title();
    if (!caption.isEmpty()) {
        setText(richText(caption));
        setColor(subsystemColour());
    }
    auto* button = qobject_cast<Logic::Entities::ButtonObject*>(entity());
    const std::optional<bool> on = button ? valueOf(button->on()) : std::nullopt;
    if (!on)
        return;
    const Logic::Entities::ButtonParams onParams = button->onParams();
    const Logic::Entities::ButtonParams offParams = button->offParams();
    // The caption and the colour come from the parameters of the same state; buttonState() falls
    // back to a general text when that state has no title.
    setOptional(richText(Texts::buttonState(*on, onParams.title(), offParams.title())));
    // As given, an invalid colour of absent parameters included.
    setOptionalColor(*on ? onParams.color() : offParams.color());
}

// Shows the device's name and not its title channel. With no follow() of its own, it is not
// refilled by a channel.
void DashboardLabelControl::updateContent()
{
    clear();
    if (const Logic::Entities::EngineryShell* device = entity())
        setText(richText(device->name()));
    setColor(subsystemColour());
}

void PortalLabelControl::updateContent()
{
    clear();
    setText(richText(title()));
    setColor(subsystemColour());
}

QMetaObject::Connection RegulatorLabelControl::follow()
{
    auto* regulator = qobject_cast<Logic::Entities::RegulatorObject*>(entity());
    return regulator && regulator->level()
               ? connect(regulator->level(), &QMutable::changed, this, &RegulatorLabelControl::updateContent)
               : QMetaObject::Connection();
}

void RegulatorLabelControl::updateContent()
{
    clear();
    const QString caption = title();
    if (!caption.isEmpty()) {
        setText(richText(caption));
        setColor(subsystemColour());
    }
    auto* regulator = qobject_cast<Logic::Entities::RegulatorObject*>(entity());
    // The level line does not depend on the title: an untitled regulator still shows its level,
    // and one without a level shows its title alone.
    if (const std::optional<double> level = regulator ? valueOf(regulator->level()) : std::nullopt) {
        setOptional(Texts::regulatorLevel(*level));
        setOptionalColor(subsystemColour());
    }
}

QMetaObject::Connection SelectorLabelControl::follow()
{
    auto* selector = qobject_cast<Logic::Entities::SelectorObject*>(entity());
    return selector && selector->mode()
               ? connect(selector->mode(), &QMutable::changed, this, &SelectorLabelControl::updateContent)
               : QMetaObject::Connection();
}

void SelectorLabelControl::updateContent()
{
    clear();
    const Logic::Entities::EngineryShell* device = entity();
    // This line is not left empty: an untitled selector with id 17 shows "id:17", and without a
    // device the id is 0.
    setText(richText(Texts::selectorTitle(title(), device ? device->devId() : 0)));
    setColor(subsystemColour());
    auto* selector = qobject_cast<Logic::Entities::SelectorObject*>(entity());
    const std::optional<QString> mode = selector ? valueOf(selector->mode()) : std::nullopt;
    if (!mode)
        return;
    // The subsystem's colour is passed along as the fallback for a mode that has none of its own.
    const Texts::ModeLine line = Texts::selectorMode(selector->modesParams(), *mode, subsystemColour());
    // No description of the mode: the line stays empty in the colour it had.
    if (!line.found)
        return;
    setOptional(richText(line.text));
    setOptionalColor(line.colour);
}

} // namespace Vesk::Orvel::Engine
