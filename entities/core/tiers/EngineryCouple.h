#pragma once

#include "entities/core/shells/EngineryShell.h"
#include "entities/core/base/TypedAttributes.h"
#include "sync/variables/Variable.h"

#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Rozodu {
class SynItem;
}

namespace Vesk::Orvel::Logic::Entities {

// Base of every simulated device: built by the simulated registry inside the gateway, it
// answers the commands of demo mode and announces its initial values.
class EngineryCouple : public EngineryShell
{
    Q_OBJECT
public:
    using EngineryShell::EngineryShell;
    ~EngineryCouple() override;

    virtual bool isActive() const = 0;
    // flag: meaning given by each family; key: the command that caused the change.
    virtual void setActive(bool on, bool flag, const QUuid& key) = 0;
    // Starts the demo chart series of a simulated sensor; nothing by default.
    virtual void startAutofilling();
    // The state items and legacy variables of the device's initial values (the gateway
    // takes both over).
    virtual QVector<Rozodu::SynItem*> initialRozodu() = 0;
    virtual QVector<Synchronizer::Variable> initialVariables() = 0;
};

// A simulated device with attributes of class A; V is the value type the scene shows for it.
template<class A, class V>
class EngineryCplTemplate : public EngineryCouple, public TypedAttributes<A>
{
public:
    using ValueType = V;

    EngineryCplTemplate(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : EngineryCouple(record, providers, manager), TypedAttributes<A>(this->record())
    {
    }

    bool isActive() const override { return m_active; }

protected:
    void storeActive(bool on) { m_active = on; }

private:
    bool m_active = false;
};

} // namespace Vesk::Orvel::Logic::Entities
