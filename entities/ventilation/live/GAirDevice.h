#pragma once

#include "app/channels/IStoredChannel.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/core/alerts/RozoduAlert.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/ventilation/live/AirScheme.h"
#include "packets/items/JIItemReader.h"

#include <QObject>
#include <QVector>

#include <utility>

namespace Vesk::Orvel::Logic {
class IAlertController;
} // namespace Vesk::Orvel::Logic

namespace Vesk::Orvel::Logic::Entities {

// The base of every live device of the air path. A device lists its function units (and any
// other reader, such as its chart storage) in the order it registers them; the first reference
// registers them all with the session, the last release takes them back in the same order. The
// family speaks items only, in every mode: no legacy variable is registered, none is taken, and
// nothing here depends on the project source or its options.
//
// Its validity is that of one unit alone: one entry keyed by that unit's class id, following
// every final or preliminary value of the unit and every end of its change window. A device
// without functions holds the single entry -1, valid from the start.
//
// A device's constructor, in this order: its units through function() (with the class ids of its
// kind's row in VentilationLayouts.h), its alerts through alert(), the validity through
// validBy() (or validFromStart()), the setters through commanded(), then referenceFromBirth()
// as its very last step.
template<class A>
class GAirDevice : public EngineryObjTemplate<A, void>
{
public:
    using Base = EngineryObjTemplate<A, void>;
    using Providers = typename Base::Providers;
    using ClassId = Rozodu::ClassId::Enum;

    GAirDevice(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : Base(record, providers, manager)
    {
    }

    int addRef() override
    {
        const int count = Base::addRef();
        if (count == 1) {
            for (const Reader& r : qAsConst(m_readers))
                this->listen(int(r.cls), r.reader);
        }
        return count;
    }

    int release() override
    {
        const int count = Base::release();
        if (count == 0) {
            for (const Reader& r : qAsConst(m_readers))
                this->shutdown(int(r.cls));
        }
        return count;
    }

protected:
    // A function unit of the device: a child of the device, given its class id and read from the
    // first reference on. A class id of Unknown (a type the class does not serve) leaves the unit
    // at class 0 and unregistered.
    void function(IStoredChannel& unit, Rozodu::JIItemReader& unitReader, ClassId cls)
    {
        unit.setParent(this);
        reader(unitReader, cls);
    }
    template<class Unit>
    void function(Unit& unit, ClassId cls)
    {
        function(unit, unit, cls);
    }

    // A reader that is no function unit (a chart storage), registered in its place in the order.
    void reader(Rozodu::JIItemReader& input, ClassId cls)
    {
        if (cls == Rozodu::ClassId::Unknown)
            return;
        input.setClsId(cls);
        m_readers.append({cls, &input});
    }

    // The device's one validity entry: the unit's class id, invalid until the unit holds a
    // valid value. The signal's own flag is not used; the stored value decides.
    void validBy(IStoredChannel& unit, ClassId cls)
    {
        this->addValidity(int(cls), false);
        QObject::connect(
            &unit, &IStoredChannel::permanent, &unit,
            [this, cls, &unit](bool, const QDateTime&) { this->setValid(int(cls), unit.storedValue()->isValid()); },
            Qt::DirectConnection);
    }
    // A device without functions: valid from the start and for good.
    void validFromStart() { this->addValidity(-1, true); }

    // The setter of a unit that takes commands.
    static void commanded(IStoredChannelProp& unit, IStoredChannelProp::Setter setter)
    {
        unit.assignSetter(std::move(setter));
    }

    // The alert of a function: shown while the unit holds a valid true, under the enumerator
    // name of its class id, with the language key text. None for a class id of Unknown.
    RozoduAlert* alert(const IStoredChannel& unit, ClassId cls, const QString& text)
    {
        if (cls == Rozodu::ClassId::Unknown)
            return nullptr;
        auto* raised = new RozoduAlert(&unit, AirScheme::className(cls), text, true, true, this);
        m_alerts.append(raised);
        return raised;
    }
    // setController of a device with alerts: every alert reports to the controller.
    void passController(IAlertController* controller)
    {
        for (RozoduAlert* a : qAsConst(m_alerts))
            a->setController(controller);
    }

private:
    struct Reader
    {
        ClassId cls;
        Rozodu::JIItemReader* reader;
    };
    QVector<Reader> m_readers;
    // Children of the device: they die with it.
    QVector<RozoduAlert*> m_alerts;
};

} // namespace Vesk::Orvel::Logic::Entities
