#pragma once

#include "entities/core/tiers/DuvovodazCouple.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/security/JILbkSecurityManager.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QMultiHash>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

// The security subsystem of demo mode. Its arm and disarm commands switch every intruder sensor
// twin of the subsystem, one after the other, and it reports its guard as the sensors show it:
// armed, disarmed, or mixed (inconsistent) while some are armed, also when a single sensor is
// switched by its own command. A command whose target holds already is dropped unanswered. The
// fire and leakage twins of the subsystem take no part. It records nothing in the demo history.
class AlarmCouple : public DuvovodazCplTemplate<Zir::Attributes>, public Rozodu::JILbkSecurityManager
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkSecurityManager)

public:
    AlarmCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                Synchronizer::INavoManager* manager);
    ~AlarmCouple() override;

    int addRef() override;
    int release() override;
    // The legacy arm and disarm commands; their values are not read.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Alarm; }

    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    // The guard last asked for (at first: every sensor armed).
    bool guard() const override { return m_guardUnit.value; }
    bool allArmed() const { return m_allArmed; }
    bool allDisarmed() const { return m_allDisarmed; }
    const Couples& intruderSensors() const { return m_intruderSensors; }

protected Q_SLOTS:
    void onItemStateChanged(const QObject* member, const QByteArray& detail) override;

private:
    // Arms or disarms every intruder sensor, unless that holds already.
    void __guard(const QUuid& key, bool on);
    // Folds the sensors' guards into the two flags; with notify, reports a change caused by a
    // command (legacy: any change) as the protocol says.
    void invalidateISensorLayer(bool notify, const QByteArray& detail);
    // Brings sensor i's entry and the count of armed sensors up to date with what it shows.
    void refreshSensor(int i);

    Rozodu::LbkFUnit<bool> m_guardUnit;
    bool m_allArmed = false;
    bool m_allDisarmed = true;
    Couples m_intruderSensors;
    // Parallel to m_intruderSensors: whether each is armed, as last looked at, and how many are,
    // so that one sensor's change costs no pass over all of them (arming n sensors would
    // otherwise cost about n squared looks).
    QVector<bool> m_armed;
    int m_armedCount = 0;
    // Where each sensor stands in m_intruderSensors (a sensor listed twice stands twice).
    QMultiHash<const QObject*, int> m_sensorIndex;
};

} // namespace Vesk::Orvel::Logic::Entities
