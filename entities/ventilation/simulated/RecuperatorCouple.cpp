/*
 * Builds the demo recuperator out of a freezing alert and, by the record's type, at most one kind
 * object that carries fixed values. Each kind stores its values and then hands its table to
 * build(), which registers nothing yet. The twin drives registration: its reference count coming
 * to 1 attaches the kind and then the alert, and going to 0 takes both back in the same order.
 * Announcements follow that order too.
 */
#include "entities/ventilation/simulated/RecuperatorCouple.h"

#include "packets/units/simulated/LbkFUnitBase.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Hundredths of a percent, as the levels travel.
constexpr unsigned short kRotorLevel = 9100;
constexpr unsigned short kCoolantLevel = 8700;
constexpr unsigned short kBypassLevel = 8300;

template<class Kind>
std::unique_ptr<Kind> kindFor(Zir::EngineryType::Enum type, Zir::EngineryType::Enum own,
                              Synchronizer::INavoManager* manager, QObject* parent)
{
    // A rotor record fills only m_rotor, as the other two calls return null; for a plate record
    // all three do.
    return type == own ? std::make_unique<Kind>(manager, parent) : nullptr;
}

} // namespace

RecuperatorKindCouple::RecuperatorKindCouple(QObject* parent)
    : QObject(parent)
{
}

RecuperatorKindCouple::~RecuperatorKindCouple() = default;

void RecuperatorKindCouple::build(std::initializer_list<VentilationFrame::Row> rows)
{
    // The twin is the entity the units answer for; the kind object only groups them.
    auto* couple = qobject_cast<EngineryCouple*>(parent());
    Q_ASSERT(couple);
    if (!couple)
        return;
    // The kind passes its own host slot, so this frame does not displace the twin's, which holds
    // the alert.
    m_frame = std::make_unique<VentilationFrame>(*couple, m_host, rows);
    // The frame's constructor has just made the twin the parent of these units. Here they move
    // under the kind object, which is itself a child of the twin, so they still follow the twin
    // when it changes threads.
    for (const VentilationFrame::Row& row : m_frame->rows())
        row.unit->setParent(this);
}

ActiveRecuperatorKind::ActiveRecuperatorKind(QObject* parent, const VentilationLayout::ActiveRecuperator& row,
                                             unsigned short level)
    : RecuperatorKindCouple(parent)
{
    m_on.value = true;
    m_level.value = level;
    build({{&m_on, row.on, VentilationFrame::ReadOnly}, {&m_level, row.recuperationLevel, VentilationFrame::ReadOnly}});
}

// The manager is the twin's own, which the units take from the twin.
RotorRecuperatorCouple::RotorRecuperatorCouple(Synchronizer::INavoManager*, QObject* parent)
    : ActiveRecuperatorKind(parent, VentilationLayout::RotorRecuperator::part, kRotorLevel)
{
}

CoolantRecuperatorCouple::CoolantRecuperatorCouple(Synchronizer::INavoManager*, QObject* parent)
    : ActiveRecuperatorKind(parent, VentilationLayout::CoolantRecuperator::part, kCoolantLevel)
{
}

BypassRecuperatorCouple::BypassRecuperatorCouple(Synchronizer::INavoManager*, QObject* parent)
    : RecuperatorKindCouple(parent)
{
    m_level.value = kBypassLevel;
    build({{&m_level, VentilationLayout::BypassRecuperator::bypassLevel, VentilationFrame::ReadOnly}});
}

RecuperatorCouple::RecuperatorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                     Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
    , m_rotor(kindFor<RotorRecuperatorCouple>(type(), Zir::EngineryType::RotorRecuperator, manager, this))
    , m_coolant(kindFor<CoolantRecuperatorCouple>(type(), Zir::EngineryType::CoolantRecuperator, manager, this))
    , m_bypass(kindFor<BypassRecuperatorCouple>(type(), Zir::EngineryType::BypassRecuperator, manager, this))
    // No recuperator's type: the unit keeps class id 0.
    , m_frame(*this, {{&m_freezingThreat, VentilationLayout::Recuperator::freezingThreat(type()),
                       VentilationFrame::ReadOnly}})
{
    m_freezingThreat.value = false;
    referenceFromBirth();
}

RecuperatorCouple::~RecuperatorCouple()
{
    // The kind object goes first, taking its registrations back while the alert still stands.
    m_rotor.reset();
    m_coolant.reset();
    m_bypass.reset();
}

RecuperatorKindCouple* RecuperatorCouple::kind() const
{
    if (m_rotor)
        return m_rotor.get();
    if (m_coolant)
        return m_coolant.get();
    return m_bypass.get();
}

int RecuperatorCouple::addRef()
{
    // Calls the grandparent's count directly: VentilationCplTemplate::addRef() would itself
    // register the alert, ahead of the kind's units and again in the call below. Going from 1 to 2
    // registers nothing.
    const int count = EngineryCplTemplate::addRef();
    if (count == 1) {
        if (RecuperatorKindCouple* k = kind())
            k->attach();
        if (ventilationFrame())
            ventilationFrame()->listen(true);
    }
    return count;
}

int RecuperatorCouple::release()
{
    // Bypasses VentilationCplTemplate for the same reason; only the step from 1 to 0 takes the
    // units back.
    const int count = EngineryCplTemplate::release();
    if (count == 0) {
        if (RecuperatorKindCouple* k = kind())
            k->detach();
        if (ventilationFrame())
            ventilationFrame()->listen(false);
    }
    return count;
}

QVector<Rozodu::SynItem*> RecuperatorCouple::initialRozodu()
{
    QVector<Rozodu::SynItem*> items;
    // A rotor or coolant twin yields three items, on, level and alert; a bypass twin yields two,
    // and a plate twin the alert alone.
    if (RecuperatorKindCouple* k = kind())
        items = k->initialItems();
    items += VentilationCplTemplate::initialRozodu();
    return items;
}

} // namespace Vesk::Orvel::Logic::Entities
