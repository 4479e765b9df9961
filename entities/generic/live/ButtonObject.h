#pragma once

#include "entities/generic/live/ButtonParams.h"
#include "entities/generic/live/GGenericObject.h"
#include "model/attributes/ButtonAttributes.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"

class QVariant;

namespace Vesk::Orvel::Logic::Entities {

// A user-defined two-state device: the building reports whether it is on, the user switches it,
// and the project says what each state shows. A write to `on` goes out as one set item and is
// shown only once the device answers.
class ButtonObject : public GGenericObject<Zir::ButtonAttributes>, public Rozodu::JIOVLOn
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ onChannel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::ButtonParams onParams READ onParams CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::Logic::Entities::ButtonParams offParams READ offParams CONSTANT FINAL)

public:
    ButtonObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~ButtonObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return m_on; }

    // Computed at every call from the project's "on" and "off".
    ButtonParams onParams() const;
    ButtonParams offParams() const;

private:
    IStoredChannelProp* onChannel() const { return m_on; }
    void command(const QVariant& input);

    Rozodu::OVLFUnit<bool, 1>* m_on = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
