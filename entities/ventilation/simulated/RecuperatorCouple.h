#pragma once

#include "entities/ventilation/simulated/VentilationTwin.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/climate/JILbkWaterHeatExchanger.h"
#include "packets/interfaces/simulated/ventilation/JILbkActiveRecuperator.h"
#include "packets/interfaces/simulated/ventilation/JILbkBypassRecuperator.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <QObject>

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

// The functions a recuperator kind adds to the freezing alert, held by a kind object that is a
// child of its recuperator twin and registered under that twin's id. Every value is fixed at
// construction and only shown: set and reset are refused on all of them.
class RecuperatorKindCouple : public QObject
{
    Q_OBJECT
public:
    ~RecuperatorKindCouple() override;

    // Registers, or takes back, the kind's units under the twin's id, in table order; called
    // only by the twin as its reference count comes to 1 or goes to 0.
    void attach()
    {
        if (m_frame)
            m_frame->listen(true);
    }
    void detach()
    {
        if (m_frame)
            m_frame->listen(false);
    }
    QVector<Rozodu::SynItem*> initialItems() const
    {
        return m_frame ? m_frame->initialItems() : QVector<Rozodu::SynItem*>();
    }

protected:
    explicit RecuperatorKindCouple(QObject* parent);
    // The table over the units of the derived kind; the units then belong to this object.
    void build(std::initializer_list<VentilationFrame::Row> rows);
    // Called first by every kind's destructor: its readers go while its units still stand.
    void dropFrame() { m_frame.reset(); }

private:
    VentilationFrameHost m_host;
    std::unique_ptr<VentilationFrame> m_frame;
};

// The running wheel of a rotor recuperator and its recuperation level; the coolant kind alike.
class ActiveRecuperatorKind : public RecuperatorKindCouple, public Rozodu::JILbkActiveRecuperator
{
    Q_OBJECT
public:
    ~ActiveRecuperatorKind() override { dropFrame(); }
    bool on() const override { return m_on.value; }
    unsigned short recuperationLevel() const override { return m_level.value; }

protected:
    ActiveRecuperatorKind(QObject* parent, const VentilationLayout::ActiveRecuperator& row, unsigned short level);

private:
    Rozodu::LbkFUnit<bool> m_on;
    Rozodu::LbkFUnit<unsigned short> m_level;
};

class RotorRecuperatorCouple : public ActiveRecuperatorKind
{
    Q_OBJECT
public:
    RotorRecuperatorCouple(Synchronizer::INavoManager* manager, QObject* parent);
};

class CoolantRecuperatorCouple : public ActiveRecuperatorKind
{
    Q_OBJECT
public:
    CoolantRecuperatorCouple(Synchronizer::INavoManager* manager, QObject* parent);
};

class BypassRecuperatorCouple : public RecuperatorKindCouple, public Rozodu::JILbkBypassRecuperator
{
    Q_OBJECT
public:
    BypassRecuperatorCouple(Synchronizer::INavoManager* manager, QObject* parent);
    ~BypassRecuperatorCouple() override { dropFrame(); }

    unsigned short bypassLevel() const override { return m_level.value; }

private:
    Rozodu::LbkFUnit<unsigned short> m_level;
};

// The recuperator of demo mode, of any kind: the freezing alert, never raised, and for the
// rotor, coolant and bypass kinds the kind object with their fixed values. Registration
// follows the reference count: the kind object's units first, then the alert.
class RecuperatorCouple : public VentilationCplTemplate<Zir::Attributes>, public Rozodu::JILbkWaterHeatExchanger
{
    Q_OBJECT
public:
    RecuperatorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                      Synchronizer::INavoManager* manager);
    ~RecuperatorCouple() override;

    int addRef() override;
    int release() override;
    QVector<Rozodu::SynItem*> initialRozodu() override;

    bool freezingThreat() const override { return m_freezingThreat.value; }

    // At most one is set, by the record's type; a plate recuperator has none.
    RotorRecuperatorCouple* rotor() const { return m_rotor.get(); }
    CoolantRecuperatorCouple* coolant() const { return m_coolant.get(); }
    BypassRecuperatorCouple* bypass() const { return m_bypass.get(); }

private:
    RecuperatorKindCouple* kind() const;

    Rozodu::LbkFUnit<bool> m_freezingThreat;
    std::unique_ptr<RotorRecuperatorCouple> m_rotor;
    std::unique_ptr<CoolantRecuperatorCouple> m_coolant;
    std::unique_ptr<BypassRecuperatorCouple> m_bypass;
    VentilationFrame m_frame;
};

} // namespace Vesk::Orvel::Logic::Entities
