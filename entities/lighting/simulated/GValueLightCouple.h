#pragma once

#include "entities/lighting/simulated/GLightingCouple.h"
#include "entities/lighting/simulated/TwinSupport.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ItemBuilders.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A light whose on state follows one byte-sized value, the scene value (the dimmable light's
// level, the dynamic light's scenario): switching on takes maxValue(), off takes 0, and a
// value of 0 is off. The twin keeps the two units; this base answers for them.
template<class A>
class GValueLightCouple : public GLightingCouple<A, unsigned int>
{
public:
    using Base = GLightingCouple<A, unsigned int>;
    using Providers = typename Base::Providers;
    // The class ids and legacy state indices of the on state and the value, from the light's
    // layout row.
    GValueLightCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                      Rozodu::ClassId::Enum onClass, Rozodu::ClassId::Enum valueClass, int onState, int valueState)
        : Base(record, providers, manager)
        , m_onClass(onClass)
        , m_valueClass(valueClass)
        , m_onState(onState)
        , m_valueState(valueState)
    {
    }

    // Every caller passes force set.
    void setActive(bool active, bool, const QUuid& key) override
    {
        const bool items = Twin::speaksItems();
        if (active) {
            storeValue(this->maxValue(), items);
            if (this->isActive()) {
                reportValue(key);
                return;
            }
            storeOn(true, items);
            response(0, key);
            return;
        }
        if (!this->isActive())
            return;
        storeOn(false, items);
        storeValue(0, items);
        response(0, key);
    }

    // 0: on, then the value; bit 0: on when it follows from the value, then the value.
    void response(unsigned int mask, const QUuid& key) override
    {
        if (mask == 0) {
            reportOn(key);
            reportValue(key);
            return;
        }
        if ((mask & 1u) == 0)
            return;
        const bool on = this->m_value != 0;
        if (on != this->isActive()) {
            storeOn(on, Twin::speaksItems());
            reportOn(key);
        }
        reportValue(key);
    }

    // The twin's own state, not the units': a scene value leaves the value unit behind, and a
    // resumed session must be told what the light really shows.
    QVector<Rozodu::SynItem*> initialRozodu() override
    {
        if (!Twin::speaksItems())
            return {};
        return {Rozodu::prepareAtomSt(this->isActive(), this->makeAddress(m_onClass, false)),
                Rozodu::prepareAtomSt(static_cast<unsigned char>(this->m_value), this->makeAddress(m_valueClass, false))};
    }

    QVector<Synchronizer::Variable> initialVariables() override
    {
        if (Twin::speaksItems())
            return {};
        return {Twin::boolVariable(this->devId(), m_onState, this->isActive()),
                Twin::intVariable(this->devId(), m_valueState, int(this->m_value))};
    }

protected:
    // A new value, already within the twin's range; nothing when it is the current one.
    void updateValue(unsigned int value, const QUuid& key)
    {
        if (value == this->m_value)
            return;
        storeValue(value, Twin::speaksItems());
        response(1, key);
    }

    void storeOn(bool on, bool items)
    {
        this->storeActive(on);
        if (items)
            m_onUnit.value = on;
    }

    void storeValue(unsigned int value, bool items)
    {
        this->m_value = value;
        if (items)
            m_valueUnit.value = static_cast<unsigned char>(value);
    }

    void reportOn(const QUuid& key)
    {
        if (Twin::speaksItems())
            this->replySyn(m_onClass, key, 40, Rozodu::createAtom(this->isActive()), false);
        else
            this->sendBool(m_onState, this->isActive());
    }

    void reportValue(const QUuid& key)
    {
        if (Twin::speaksItems())
            this->replySyn(m_valueClass, key, 40, Rozodu::createAtom(static_cast<unsigned char>(this->m_value)),
                           false);
        else
            this->sendInt(m_valueState, int(this->m_value));
    }

    Rozodu::LbkFUnit<bool> m_onUnit;
    Rozodu::LbkFUnit<unsigned char> m_valueUnit;

private:
    Rozodu::ClassId::Enum m_onClass;
    Rozodu::ClassId::Enum m_valueClass;
    int m_onState;
    int m_valueState;
};

} // namespace Vesk::Orvel::Logic::Entities
