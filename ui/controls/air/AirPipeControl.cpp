/*
 * Paints a pipe in fixed colours and decides by two independent means whether it can be seen. The
 * layer's state and opacity, taken from the scene in subgChanged, set the subject opacity; the
 * unit selected in the session sets the visibility during a repaint. Awake ties selection changes
 * to a repaint, and Sleep cuts that tie.
 */
#include "ui/controls/air/AirPipeControl.h"

#include "app/settings/SessionSettings.h"
#include "entities/ventilation/live/AirPipeObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/climate/ClimateLooks.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/SceneOwner.h"

namespace Vesk::Orvel::Engine::Controls {

AirPipeControl::AirPipeControl(Logic::Entities::AirPipeObject* entity)
    : BaseAirControlTemplate(entity)
{
}

AirPipeControl::~AirPipeControl() = default;

void AirPipeControl::Awake()
{
    BaseAirControl::Awake();
    // A second Awake without a Sleep would otherwise leave two connections, with only the newer
    // one kept for disconnecting.
    disconnect(m_selection);
    if (System::SessionSettings* session = GetSessionSettings())
        m_selection = connect(session, &System::SessionSettings::selectedVentUnitChanged, this, &DadodControl::setChanged);
}

void AirPipeControl::Sleep()
{
    disconnect(m_selection);
    BaseAirControl::Sleep();
}

float AirPipeControl::subjectOpacity(float state, float layerOpacity)
{
    // The climate devices' rule: seen only towards the full view.
    return ClimateLooks::subjectOpacity(state) * layerOpacity;
}

void AirPipeControl::subgChanged()
{
    float state = 0.0f;
    float layerOpacity = 0.0f;
    const SceneOwner* scene = SceneOwner::of(dadod());
    // Without a scene or a layer look the zero factor hides the pipe, whatever the state was left
    // at.
    if (!scene || !scene->layerLook(int(Zir::DuvovodazType::Air), state, layerOpacity))
        layerOpacity = 0.0f;
    setSubjOpacity(subjectOpacity(state, layerOpacity));
}

AirLooks::Look AirPipeControl::stillLook(const AirLooks::Keys& k) const
{
    switch (object()->type()) {
    case Zir::EngineryType::InflowAirPipe:
        return {k.inFlow, QColor(0x2A, 0x52, 0xB0)};
    case Zir::EngineryType::OutflowAirPipe:
        return {k.outFlow, QColor(0x84, 0x00, 0x5E)};
    default:
        return {k.invisible, QColor(), false};
    }
}

void AirPipeControl::repaintAt(qint64)
{
    // No validity or alarm: a pipe has no data.
    if (DadodSurface* symbol = surface('S')) {
        const AirLooks::Look look = stillLook(keys());
        symbol->fillColor = look.fill;
        if (look.setsContour)
            symbol->edgeColor = look.contour;
    }
    const System::SessionSettings* session = GetSessionSettings();
    const int selected = session ? session->selectedVentUnit() : -1;
    // With -1 no unit is picked and the pipe shows; with unit 7 picked, only a pipe owned by 7
    // stays.
    const bool shown = selected == -1 || selected == object()->devOwnerId();
    // Every write asks for a repaint; this one is asked for by a repaint.
    if (shown != visible())
        setVisible(shown);
}

void AirPipeControl::OnClick(int)
{
    const Dadod* scene = dadod();
    if (!scene)
        return;
    // The cast gives null when no control is found or it is of another class, and the tap then
    // does nothing.
    if (auto* unit = qobject_cast<VentilationUnitControl*>(scene->findControl(object()->devOwnerId())))
        unit->openBarInLocation();
}

} // namespace Vesk::Orvel::Engine::Controls
