#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/lighting/simulated/ISensorCouple.h"
#include "model/attributes/Attributes.h"
#include "packets/classid/ClassId.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

// What the light and presence sensor twins share: an on state switched by their own on unit,
// by the legacy variables 0 and 1 or by their lighting subsystem, and reported at once; their
// other units only store and echo. They start off and never change by themselves.
class GSensorCouple : public EngineryCplTemplate<Zir::Attributes, void>,
                      public ISensorCouple,
                      public Rozodu::JILbkOn
{
    Q_OBJECT
public:
    // onClass and onState: the on function and its legacy state, from the sensor's layout row.
    GSensorCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                  QSharedPointer<HistoryCouple> history, Rozodu::ClassId::Enum onClass, int onState);
    ~GSensorCouple() override;

    int addRef() override;
    int release() override;
    // Only the index counts: 0 is on and 1 off whatever the value says.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    // force is not consulted; an unchanged state sends nothing.
    void setActive(bool on, bool force, const QUuid& key) override;

    bool on() const override { return m_onUnit.value; }

protected:
    // Gives the units their classes and writer in item mode, then takes the first reference:
    // the last step of the derived constructor. The others answer by themselves.
    void finish(const QVector<QPair<Rozodu::LbkFUnitBase*, Rozodu::ClassId::Enum>>& others);
    Rozodu::ClassId::Enum onClass() const { return m_onClass; }
    int onState() const { return m_onState; }

    Rozodu::LbkFUnit<bool> m_onUnit;

private:
    void __on(const QUuid& key);
    void subscribe(bool on);

    QSharedPointer<HistoryCouple> m_history;
    Rozodu::ClassId::Enum m_onClass;
    int m_onState;
    QVector<Rozodu::LbkFUnitBase*> m_units;
};

} // namespace Vesk::Orvel::Logic::Entities
