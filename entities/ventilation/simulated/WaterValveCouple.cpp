#include "entities/ventilation/simulated/WaterValveCouple.h"

#include "app/ErrorBoundary.h"
#include "history/demo/EngLbkResource.h"
#include "packets/holders/AtomData.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Rozodu::ClassId;

// A full travel is 100 steps, 21.6 s.
const LoopbackEngine::Bounds kValveTravel{100, 0, 10000, 216, true};
// Each step is reported this far ahead.
constexpr qint64 kValveReportMs = 15;

using WaterValveRow = VentilationLayout::WaterValve;

} // namespace

WaterValveCouple::WaterValveCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                   Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_frame(*this, {{&m_position, WaterValveRow::positionLevel.of(subtype())}},
              VentilationFrame::ChartRow{&m_chart, WaterValveRow::chart.of(subtype())})
{
    m_motion = new LoopbackEngine(this, kValveTravel, 0);
    m_position.value = 0;
    answeredByTwin(m_position);

    // Whatever the action: the handler routes the motor to the value the unit holds, which is
    // the position reached or a target the motor already runs to unless a set just changed it.
    connect(&m_position, &Rozodu::LbkFUnitBase::feedback, this,
            [this](Rozodu::Action::Enum, const QUuid& key) { __position(key); });
    connect(m_motion, &LoopbackEngine::valueChanged, this, &WaterValveCouple::onMotionValueChanged);

    m_resource = new WaterValveLbkResource(this, chartedEntries(int(m_frame.chart().cls), int(m_position.clsId())),
                                           true, true);
    connect(&m_chart, &Rozodu::LbkDataSetFUnit::feedback, this,
            [this](const QUuid& key, const QJsonObject& request) { __chart(key, request); });
    referenceFromBirth();
}

WaterValveCouple::~WaterValveCouple()
{
    delete m_motion;
    m_motion = nullptr;
    delete m_resource;
    m_resource = nullptr;
}

int WaterValveCouple::subtype() const
{
    return WaterValveRow::kinds.kindOf(type());
}

void WaterValveCouple::__position(const QUuid& key)
{
    if (!m_motion)
        return;
    m_motion->routeTo(key, int(m_position.value));
    Q_EMIT stateChanged(this, key.toByteArray());
}

void WaterValveCouple::__chart(const QUuid& key, const QJsonObject& request)
{
    if (m_resource)
        m_resource->sendWrite(key, request);
}

void WaterValveCouple::onMotionValueChanged(const QUuid& key, int, int to)
{
    runGuarded(QStringLiteral("water valve motor step"), [&] {
        m_position.value = static_cast<unsigned short>(to);
        replySyn(ClassId::Enum(m_position.clsId()), key, kValveReportMs, Rozodu::createAtom(m_position.value), false);
    });
}

} // namespace Vesk::Orvel::Logic::Entities
