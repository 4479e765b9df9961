#pragma once

#include "app/channels/IStoredChannelProp.h"
#include "packets/classid/ClassId.h"
#include "packets/interfaces/live/ventilation/JIOVLActiveRecuperator.h"
#include "packets/interfaces/live/ventilation/JIOVLBypassRecuperator.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

// The parts of the active recuperators: the further functions of a rotor, a coolant or a bypass
// recuperator, carried by a small object the recuperator makes for its type and owns. A part is
// no entity: no id, no reference count, no validity, no alerts. Its units are registered through
// the recuperator it belongs to (its QObject parent), so they are keyed by the recuperator's
// device id; the recuperator attaches the part on its first reference and detaches it on its
// last release (and before it deletes a part still attached). Every channel is read-only.

// A recuperator that is switched on and off by the plant and recovers a share of the heat, in
// hundredths of a percent (10000 is 100 %; values above are kept as they come).
class ActiveRecuperatorPart : public QObject, public Rozodu::JIOVLActiveRecuperator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLActiveRecuperator)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* recuperationLevel READ recuperationLevel CONSTANT FINAL)

public:
    ~ActiveRecuperatorPart() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned short, 1>* recuperationLevel() override { return &m_recuperationLevel; }

    // Registers on, then recuperationLevel, with the recuperator; detach() takes them back in
    // the same order. Nothing without a recuperator as parent.
    void attach();
    void detach();

protected:
    ActiveRecuperatorPart(Synchronizer::INavoManager* manager, QObject* parent, Rozodu::ClassId::Enum onClass,
                          Rozodu::ClassId::Enum levelClass);

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned short, 1> m_recuperationLevel;
    Synchronizer::INavoManager* m_manager;
};

// The part of a rotor recuperator (RotorRecuperator_On, RotorRecuperator_RecuperationLevel).
class RotorRecuperatorObject : public ActiveRecuperatorPart
{
    Q_OBJECT

public:
    RotorRecuperatorObject(Synchronizer::INavoManager* manager, QObject* parent);
    ~RotorRecuperatorObject() override;
};

// The part of a coolant recuperator (CoolantRecuperator_On, CoolantRecuperator_RecuperationLevel).
class CoolantRecuperatorObject : public ActiveRecuperatorPart
{
    Q_OBJECT

public:
    CoolantRecuperatorObject(Synchronizer::INavoManager* manager, QObject* parent);
    ~CoolantRecuperatorObject() override;
};

// The part of a bypass recuperator: how much of the air goes round the exchanger, in hundredths
// of a percent.
class BypassRecuperatorObject : public QObject, public Rozodu::JIOVLBypassRecuperator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLBypassRecuperator)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* bypassLevel READ bypassLevel CONSTANT FINAL)

public:
    BypassRecuperatorObject(Synchronizer::INavoManager* manager, QObject* parent);
    ~BypassRecuperatorObject() override;

    Rozodu::OVLFUnit<unsigned short, 1>* bypassLevel() override { return &m_bypassLevel; }

    void attach();
    void detach();

private:
    Rozodu::OVLFUnit<unsigned short, 1> m_bypassLevel;
    Synchronizer::INavoManager* m_manager;
};

} // namespace Vesk::Orvel::Logic::Entities
