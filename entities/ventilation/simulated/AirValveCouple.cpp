/*
 * Simulates a damper whose motor, not the command, sets the position. A command's feedback reaches
 * __motion(), which routes the motor; the motor signals back into onMotionStateChanged() and
 * onMotionValueChanged(), which report under the key they are handed. Chart requests go separately
 * through __chart() to the resource.
 */
#include "entities/ventilation/simulated/AirValveCouple.h"

#include "app/ErrorBoundary.h"
#include "history/demo/EngLbkResource.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Rozodu::ClassId;

// A full travel is 100 steps, 21.6 s.
const LoopbackEngine::Bounds kFlapTravel{100, 0, 10000, 216, true};
// What the motor causes is reported this far ahead, also what follows at once from a command.
constexpr qint64 kFlapReportMs = 15;

using AirValveRow = VentilationLayout::AirValve;

} // namespace

AirValveCouple::AirValveCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                               Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_frame(*this,
              {{&m_motionUnit, AirValveRow::motion.of(direction())},
               {&m_position, AirValveRow::positionLevel.of(direction()), VentilationFrame::ReadOnly}},
              VentilationFrame::ChartRow{&m_chart, AirValveRow::chart.of(direction())})
{
    // The motor starts at 0, and the position below must start at the same number, since it is
    // next written only when the motor steps.
    m_motion = new LoopbackEngine(this, kFlapTravel, 0);
    m_position.value = 0;
    answeredByTwin(m_motionUnit);

    // Whatever the action: the handler applies the stored command again, which never moves a
    // valve that already runs that way or stands at that end.
    connect(&m_motionUnit, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __motion(key); });
    connect(m_motion, &LoopbackEngine::stateChanged, this, &AirValveCouple::onMotionStateChanged);
    connect(m_motion, &LoopbackEngine::valueChanged, this, &AirValveCouple::onMotionValueChanged);

    // The chart class is paired with the position class, so m_frame has to be built and m_position
    // bound before this line.
    m_resource = new AirValveLbkResource(this, chartedEntries(int(m_frame.chart().cls), int(m_position.clsId())),
                                         true, true);
    connect(&m_chart, &Rozodu::LbkDataSetFUnit::feedback, this,
            [this](const QUuid& key, const QJsonObject& request) { __chart(key, request); });
    referenceFromBirth();
}

AirValveCouple::~AirValveCouple()
{
    delete m_motion;
    m_motion = nullptr;
    delete m_resource;
    m_resource = nullptr;
}

int AirValveCouple::direction() const
{
    return AirValveRow::kinds.kindOf(type());
}

QVector<Rozodu::SynItem*> AirValveCouple::initialRozodu()
{
    return {Rozodu::Detail::newItem(Rozodu::Action::state, makeAddress(ClassId::Enum(m_motionUnit.clsId()), false),
                                    Rozodu::createEnum(Rozodu::MotionFlapState::Stopped, QString())),
            Rozodu::prepareAtomSt(m_position.value, makeAddress(ClassId::Enum(m_position.clsId()), false))};
}

// Works from the command held by the unit, not from the action that came in. Any other command
// leaves the motor alone, yet stateChanged is still emitted with the key.
void AirValveCouple::__motion(const QUuid& key)
{
    if (!m_motion)
        return;
    switch (m_motionUnit.value) {
    case Rozodu::MotionFlapCommand::Open:
        // Open runs Down because 0 is the open end: from 5000 it takes 50 steps of 216 ms, 10.8 s.
        m_motion->routeTo(key, LoopbackEngine::Down);
        break;
    case Rozodu::MotionFlapCommand::Close:
        m_motion->routeTo(key, LoopbackEngine::Up);
        break;
    default:
        break;
    }
    Q_EMIT stateChanged(this, key.toByteArray());
}

void AirValveCouple::__chart(const QUuid& key, const QJsonObject& request)
{
    if (m_resource)
        m_resource->sendWrite(key, request);
}

void AirValveCouple::onMotionStateChanged(const QUuid& key, LoopbackEngine::State, LoopbackEngine::State to, int)
{
    runGuarded(QStringLiteral("air valve motor state"), [&] {
        Rozodu::MotionFlapState::Enum state;
        switch (to) {
        case LoopbackEngine::Rest:
            state = Rozodu::MotionFlapState::Stopped;
            break;
        case LoopbackEngine::Up:
            state = Rozodu::MotionFlapState::Closing;
            break;
        case LoopbackEngine::Down:
            state = Rozodu::MotionFlapState::Opening;
            break;
        default:
            // Leaves only the lambda, so a state without a counterpart is not reported.
            return;
        }
        replySyn(ClassId::Enum(m_motionUnit.clsId()), key, kFlapReportMs, Rozodu::createEnum(state, QString()), false);
    });
}

// Closing from 0 arrives here as 100, 200 and so on up to 10000, which fits the unsigned short.
void AirValveCouple::onMotionValueChanged(const QUuid& key, int, int to)
{
    runGuarded(QStringLiteral("air valve motor step"), [&] {
        // Stored before the reply, which is built from the unit, so positionLevel() and the report
        // agree.
        m_position.value = static_cast<unsigned short>(to);
        replySyn(ClassId::Enum(m_position.clsId()), key, kFlapReportMs, Rozodu::createAtom(m_position.value), false);
    });
}

} // namespace Vesk::Orvel::Logic::Entities
