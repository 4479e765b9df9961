#include "entities/ventilation/simulated/DuctFanCouple.h"

#include "history/demo/EngLbkResource.h"
#include "packets/holders/AtomData.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using DuctFanRow = VentilationLayout::DuctFan;

// Reports caused by the motor, and the confirmation of a switching command.
constexpr qint64 kMotorReportMs = 15;
constexpr qint64 kOnStateMs = 40;
// The alert is up while the level is at or below this.
constexpr int kPressureDropLimit = 6999;

const LoopbackEngine::Bounds kVelocityMotor{1000, 0, 10000, 360, true};
constexpr int kFullSpeed = 10000;

} // namespace

DuctFanCouple::DuctFanCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                             Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_frame(*this,
              {
                  {&m_on, DuctFanRow::on.of(direction())},
                  {&m_runningTime, DuctFanRow::runningTime.of(direction()), VentilationFrame::ReadOnly},
                  {&m_frequency, DuctFanRow::converterFrequency.of(direction()), VentilationFrame::ReadOnly},
                  {&m_amperage, DuctFanRow::converterAmperage.of(direction()), VentilationFrame::ReadOnly},
                  {&m_velocity, DuctFanRow::velocityLevel.of(direction()), VentilationFrame::ReadOnly},
                  {&m_overheat, DuctFanRow::overheat.of(direction()), VentilationFrame::ReadOnly},
                  {&m_noPressureDrop, DuctFanRow::noPressureDrop.of(direction()), VentilationFrame::ReadOnly},
              },
              {&m_chart, DuctFanRow::chart.of(direction())})
{
    buildMotor(kFullSpeed);
    m_on.value = true;
    m_velocity.value = kFullSpeed;
    m_frequency.value = 5004;
    m_amperage.value = 523;
    answeredByTwin(m_on);

    connect(&m_on, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { onSwitched(key); });
    m_resource = new OnOffLbkResource(this, chartedEntries(int(m_frame.chart().cls), int(m_on.clsId())), true, true);
    connect(&m_chart, &Rozodu::LbkDataSetFUnit::feedback, this, &DuctFanCouple::__chart);
    referenceFromBirth();
}

DuctFanCouple::~DuctFanCouple()
{
    delete m_motion;
    m_motion = nullptr;
    delete m_resource;
    m_resource = nullptr;
}

int DuctFanCouple::direction() const
{
    return DuctFanRow::kinds.kindOf(type());
}

void DuctFanCouple::__chart(const QUuid& key, const QJsonObject& request)
{
    if (m_resource)
        m_resource->sendWrite(key, request);
}

void DuctFanCouple::buildMotor(int level)
{
    m_motion = new LoopbackEngine(this, kVelocityMotor, level);
    connect(m_motion, &LoopbackEngine::valueChanged, this, &DuctFanCouple::onVelocityLevelChanged);
}

void DuctFanCouple::onSwitched(const QUuid& key)
{
    // A set the unit could not read left the on value as it was; that value is applied again.
    const LoopbackEngine::State wanted = m_on.value ? LoopbackEngine::Up : LoopbackEngine::Down;
    const int end = m_on.value ? kVelocityMotor.max : kVelocityMotor.min;
    if (m_motion && m_motion->state() == -wanted && m_motion->value() == end) {
        // Switched back before the run's first step: the motor still stands at the end asked
        // for and would take no new run from there, so the old run is dropped with its motor
        // and the fan stays where it is, as it was told.
        delete m_motion;
        buildMotor(end);
    }
    moveTo(key, wanted);
    replySyn(Rozodu::ClassId::Enum(m_on.clsId()), key, kOnStateMs, Rozodu::createAtom(m_on.value), false);
}

void DuctFanCouple::onVelocityLevelChanged(QUuid key, int previous, int level)
{
    m_velocity.value = static_cast<unsigned short>(level);
    replySyn(Rozodu::ClassId::Enum(m_velocity.clsId()), key, kMotorReportMs, Rozodu::createAtom(m_velocity.value),
             false);
    const bool dropLost = level <= kPressureDropLimit && previous > kPressureDropLimit;
    const bool dropBack = level > kPressureDropLimit && previous <= kPressureDropLimit;
    if (!dropLost && !dropBack)
        return;
    m_noPressureDrop.value = dropLost;
    replySyn(Rozodu::ClassId::Enum(m_noPressureDrop.clsId()), key, kMotorReportMs,
             Rozodu::createAtom(m_noPressureDrop.value), false);
}

} // namespace Vesk::Orvel::Logic::Entities
