#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "history/demo/EngLbkResource.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/security/JILbkSensorAlerts.h"
#include "packets/units/simulated/LbkDataSetFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QJsonObject>
#include <QSharedPointer>
#include <QUuid>

namespace Vesk::Orvel::Logic::Entities {

class ProviderShell;

// The functions of one kind of measuring twin: its failure flag, its chart, and the value its
// resource publishes (which has no unit of its own).
struct MeasuringClasses
{
    Rozodu::ClassId::Enum failure = Rozodu::ClassId::Unknown;
    Rozodu::ClassId::Enum chart = Rozodu::ClassId::Unknown;
    Rozodu::ClassId::Enum value = Rozodu::ClassId::Unknown;
};

// A measuring sensor of the air path in demo mode. Its resource invents the reading: from the
// session start it walks one step a second, turning at the kind's bounds, and every value is
// appended to the demo series and published with the null key. The chart function answers from
// that series; the failure flag answers get and never rises, so the reading goes on regardless.
// The most-derived constructor ends with referenceFromBirth().
template<class Resource>
class MeasuringCplTemplate : public VentilationCplTemplate<Zir::Attributes>, public Rozodu::JILbkSensorAlerts
{
public:
    static constexpr int kWalkMs = 1000;

    MeasuringCplTemplate(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager, MeasuringClasses (*classesOf)(Zir::EngineryType::Enum))
        : VentilationCplTemplate<Zir::Attributes>(record, providers, manager)
        , m_classes(classesOf(type()))
        , m_frame(*this, {{&m_failure, m_classes.failure, VentilationFrame::ReadOnly}}, {&m_chart, m_classes.chart})
    {
        m_failure.value = false;
        // No legacy variable: the resource runs the value itself.
        m_resource = new Resource(this, chartedEntries(int(m_classes.chart), int(m_classes.value)), true, true);
        QObject::connect(&m_chart, &Rozodu::LbkDataSetFUnit::feedback, this,
                         [this](const QUuid& key, const QJsonObject& request) { __chart(key, request); });
    }

    ~MeasuringCplTemplate() override
    {
        // First, while the twin is whole: the walk stops with its timer, and the reply gate
        // closes, so no chart answer still being built reaches the twin.
        delete m_resource;
        m_resource = nullptr;
    }

    void startAutofilling() override
    {
        if (m_resource)
            m_resource->startAutofilling(kWalkMs);
    }

    void __chart(const QUuid& key, const QJsonObject& request)
    {
        if (m_resource)
            m_resource->sendWrite(key, request);
    }

    bool failure() const override { return m_failure.value; }

    Resource* resource() const { return m_resource; }

private:
    const MeasuringClasses m_classes;
    Rozodu::LbkFUnit<bool> m_failure;
    Rozodu::LbkDataSetFUnit m_chart;
    Resource* m_resource = nullptr;
    VentilationFrame m_frame;
};

} // namespace Vesk::Orvel::Logic::Entities
