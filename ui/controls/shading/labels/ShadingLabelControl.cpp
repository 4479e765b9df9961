/*
 * The label's text is rebuilt whole from the entity's current values each time, and nothing is
 * cached between updates. qmlItemChanged cuts the old connections, makes new ones for the parts
 * the entity has and draws once; from then on the filter setting and the value channels all lead
 * to updateContent. That picks the state or the address view, and ShadingLabelTexts turns the
 * values into strings. Which parts an entity has is found by casting it to the motion and rotation
 * interfaces, so one class serves every combination.
 */
#include "ui/controls/shading/labels/ShadingLabelControl.h"

#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/hardware/live/AnimeoRemoteObject.h"
#include "model/attributes/AnimeoRemoteAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLKnxMotor.h"
#include "packets/interfaces/live/shading/JIOVLMotionEngine.h"
#include "packets/interfaces/live/shading/JIOVLRotationEngine.h"
#include "ui/controls/labels/LabelSupport.h"
#include "ui/controls/shading/labels/ShadingLabelTexts.h"

namespace Vesk::Orvel::Engine {

namespace Texts = Controls::ShadingLabelTexts;
using Controls::Labels::valueOf;

ShadingLabelControl::ShadingLabelControl(DadodLabelsArea* area, DadodControl* control)
    : DadodTextLabelControl(area, control, Zir::DuvovodazType::Shading)
{
}

ShadingLabelControl::~ShadingLabelControl()
{
    disconnectAll();
}

void ShadingLabelControl::disconnectAll()
{
    // Also runs before anything was connected: disconnecting an empty connection handle does
    // nothing.
    disconnect(m_filter);
    Controls::Labels::cut(m_channels);
}

void ShadingLabelControl::qmlItemChanged()
{
    // Comes before the label test, so that a control that lost its item stops listening, and so
    // that a second item does not double the connections and run each update twice.
    disconnectAll();
    if (!label())
        return;
    m_filter = connect(GetCoreOptions(), &System::CoreOptions::shadingFilterChanged, this,
                       &ShadingLabelControl::updateContent);
    Logic::Entities::EngineryShell* device = entity();
    // The two casts are independent: an entity may pass both, one or neither, and a channel it
    // lacks simply stays unconnected.
    if (auto* motion = dynamic_cast<Rozodu::JIOVLMotionEngine*>(device)) {
        m_channels[0] = connect(motion->positionLevel(), &QMutable::changed, this, &ShadingLabelControl::updateContent);
        m_channels[2] = connect(motion->motion(), &QMutable::changed, this, &ShadingLabelControl::updateContent);
    }
    if (auto* rotation = dynamic_cast<Rozodu::JIOVLRotationEngine*>(device))
        m_channels[1] = connect(rotation->positionAngle(), &QMutable::changed, this, &ShadingLabelControl::updateContent);
    // The connections report later changes only, so the values already there are drawn here.
    updateContent();
}

bool ShadingLabelControl::calcVisible()
{
    return Controls::Labels::fullPage(duvovodaz());
}

void ShadingLabelControl::updateContent()
{
    // The setting is read afresh at each update, so a changed filter needs no new connections. A
    // filter other than these two leaves the text as it stands.
    switch (GetCoreOptions()->shadingFilter()) {
    case ShadingFilter::State:
        fillState();
        break;
    case ShadingFilter::Address:
        fillAddress();
        break;
    default:
        break;
    }
}

void ShadingLabelControl::fillState()
{
    // The optional text belongs to the address view; without this the bus would stay on the label
    // after a switch back to the state.
    setOptional(QString());
    Logic::Entities::EngineryShell* device = entity();
    // Unset means the entity has no such part, which differs from a part whose value is not valid:
    // a blind at 40 percent with no valid angle reads "40%:invalid", a shade without slats just
    // "40%".
    std::optional<QString> position;
    std::optional<QString> angle;
    if (auto* motion = dynamic_cast<Rozodu::JIOVLMotionEngine*>(device)) {
        position = Texts::position(valueOf(motion->motion()), valueOf(motion->positionLevel()));
    }
    if (auto* rotation = dynamic_cast<Rozodu::JIOVLRotationEngine*>(device))
        angle = Texts::angle(valueOf(rotation->positionAngle()));
    setText(Texts::state(position, angle));
}

void ShadingLabelControl::fillAddress()
{
    // The address is that of the provider behind the entity, not of the entity. With no provider
    // both casts fail and the label shows "---".
    Logic::Entities::ProviderShell* provider = firstProvider();
    if (auto* knx = dynamic_cast<Rozodu::JIOVLKnxMotor*>(provider)) {
        setText(Texts::knxMotorAddress(knx->control(), knx->state(), knx->stop()));
        // The motor interface alone does not settle the bus: it is named only when the provider's
        // manager is a KNX one, and cleared otherwise.
        const bool knxManager = Controls::Labels::managerTypeOf(provider) == int(Zir::ManagerType::Knx);
        setOptional(knxManager ? Controls::Labels::richText(Controls::Labels::busOf(provider)) : QString());
    } else if (auto* remote = qobject_cast<Logic::Entities::AnimeoRemoteObject*>(provider)) {
        const auto* attributes = remote->record()->attributesAs<Zir::AnimeoRemoteAttributes>();
        setText(Controls::Labels::richText(attributes ? attributes->get_oid() : QString()));
    } else {
        setText(QStringLiteral("---"));
    }
}

} // namespace Vesk::Orvel::Engine
