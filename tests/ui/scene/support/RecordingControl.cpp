/*
 * Puts a control that logs its calls in place of the program's own, so that a test can compare
 * what the scene asked for with a list of strings. The maker functions write makeRecording, or an
 * empty maker, into the scene's table by device type, and controls the scene makes through that
 * table are then recording ones. Most overrides append one line to the shared call list, and those
 * with a base behaviour to keep also call the base. setRights works on any scene control, through
 * its entity's manager.
 */
#include "RecordingControl.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/auth/AccessRights.h"
#include "sync/session/INavoManager.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/controls/ControlTable.h"

namespace BelvoSceneTest {

namespace E = Vesk::Orvel::Engine;
namespace Zir = Vesk::Orvel::Zir;

namespace {

QString pointText(const QPoint& point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

E::DadodControl* makeRecording(Vesk::Orvel::Logic::Entities::EngineryObject* entity)
{
    return new RecordingControl(entity);
}

void setMaker(int type, E::ControlMaker maker)
{
    // The type indexes the table directly, so callers must pass only types that have a row there.
    const auto& row = E::controlTable()[size_t(type)];
    if (!row.hasControl())
        return;
    // A row with two generations gets the same maker for both, so the choice of generation does
    // not matter to the test.
    if (row.twoGenerations())
        E::setControlMaker(Zir::EngineryType::Enum(type), maker, maker);
    else
        E::setControlMaker(Zir::EngineryType::Enum(type), maker);
}

} // namespace

RecordingControl::RecordingControl(Vesk::Orvel::Logic::Entities::EngineryObject* entity)
    : E::DadodControl(entity)
{
}

void RecordingControl::registerSurfaces()
{
    calls << QStringLiteral("register");
    // 'S' is both drawn and clickable, while 'C' takes clicks without being drawn.
    addRenderSurface('S');
    addClickSurface('S');
    addClickSurface('C');
}

void RecordingControl::OnClick(int signature)
{
    calls << QStringLiteral("click %1").arg(signature);
}

void RecordingControl::OnLongClick(int signature, const QPoint& point)
{
    calls << QStringLiteral("long %1 %2").arg(signature).arg(pointText(point));
}

void RecordingControl::OnMoved(const QPoint& point)
{
    calls << QStringLiteral("moved %1").arg(pointText(point));
}

void RecordingControl::OnPressed(int signature, const QPoint& point)
{
    calls << QStringLiteral("pressed %1 %2").arg(signature).arg(pointText(point));
}

void RecordingControl::OnReleased()
{
    calls << QStringLiteral("released");
}

void RecordingControl::Awake()
{
    E::DadodControl::Awake();
    // Logged after the base has run, while Sleep logs before it: lines that the base causes
    // through other overrides fall between "awake" and "sleep" on neither side, but before "awake"
    // and after "sleep".
    calls << QStringLiteral("awake");
}

void RecordingControl::Sleep()
{
    calls << QStringLiteral("sleep");
    E::DadodControl::Sleep();
}

void RecordingControl::paintWave()
{
    // A wave at rest leaves the surface's own edge wave untouched, and the check for surfaces
    // keeps front() off an empty list.
    if (wave.moving() && !surfaces().empty())
        surfaces().front().edgeWave = wave;
}

void RecordingControl::repaint_None()
{
    calls << QStringLiteral("none");
    // The wave is put on the surface before the base repaints, so that this same repaint already
    // finds it there.
    paintWave();
    E::DadodControl::repaint_None();
}

void RecordingControl::repaint_LimitedDetails()
{
    calls << QStringLiteral("limited");
    paintWave();
    E::DadodControl::repaint_LimitedDetails();
}

void RecordingControl::repaint_Reviewer()
{
    calls << QStringLiteral("reviewer");
    paintWave();
    E::DadodControl::repaint_Reviewer();
}

void RecordingControl::repaint_Editor()
{
    calls << QStringLiteral("editor");
    paintWave();
    E::DadodControl::repaint_Editor();
}

void setRecordingMakers(std::initializer_list<Zir::EngineryType::Enum> types)
{
    for (Zir::EngineryType::Enum type : types)
        setMaker(type, makeRecording);
}

void setRecordingMakers(int first, int last)
{
    for (int type = first; type <= last; ++type)
        setMaker(type, makeRecording);
}

void clearMakers(int first, int last)
{
    // An empty maker goes through the same path as a recording one, so both generations are
    // cleared where a row has two. A range with first above last changes nothing.
    for (int type = first; type <= last; ++type)
        setMaker(type, E::ControlMaker());
}

void setRights(E::DadodControl* control, int rights)
{
    Vesk::Orvel::Logic::Entities::EngineryShell* entity = control->entity();
    Vesk::Orvel::Synchronizer::INavoManager* manager = entity->navoManager();
    // Any negative value releases the map, not just -1.
    if (rights < 0) {
        manager->releaseAR();
    } else {
        // The map holds a single entry, keyed by location 1 and this control's device id.
        Vesk::Orvel::Synchronizer::INavoManager::PairRights map{
            {qMakePair(1, control->devId()), static_cast<Vesk::Orvel::Auth::AccessRights::Enum>(rights)}};
        manager->initAR(std::move(map));
    }
    // Comes after the manager's change in both branches; done earlier, the entity could take up
    // the old rights again.
    entity->invalidateAccessRights(1);
}

} // namespace BelvoSceneTest
