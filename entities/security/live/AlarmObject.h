#pragma once

#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/security/JIOVLSecurityManager.h"

#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

// The security subsystem of one location: the one guard that arms or disarms all its intruder
// sensors at once, as the building reports it (armed, disarmed, or inconsistent while the
// sensors disagree). The security bar reads and writes the guard; the sensors' own guards are
// theirs alone. It holds no reference of its own: it listens only while its location attaches it.
class AlarmObject : public DuvovodazObjTemplate<Zir::Attributes>, public Rozodu::JIOVLSecurityManager
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLSecurityManager)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelPropInc* guard READ guard CONSTANT FINAL)

public:
    AlarmObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    // The entity bases take back whatever is still registered, topics included, so a subsystem
    // destroyed while attached leaves nothing behind for a later delivery to find.
    ~AlarmObject() override;

    int addRef() override;
    int release() override;
    // The armed and disarmed reports; any other index is ignored without a signal.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Alarm; }

    Rozodu::OVLFUnit<bool, 2>* guard() override { return &m_guard; }
    Q_INVOKABLE bool hasIntruderSensors() const { return !m_intruderSensors.isEmpty(); }

    const QVector<QSharedPointer<EngineryObject>>& intruderSensors() const { return m_intruderSensors; }
    bool allArmed() const { return m_allArmed; }
    bool allDisarmed() const { return m_allDisarmed; }

private:
    void subscribe(bool on);

    Rozodu::OVLFUnit<bool, 2> m_guard;
    // The last armed and disarmed reports of the legacy protocol.
    bool m_allArmed = false;
    bool m_allDisarmed = false;
    QVector<QSharedPointer<EngineryObject>> m_intruderSensors;
};

} // namespace Vesk::Orvel::Logic::Entities
