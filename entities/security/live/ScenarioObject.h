#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "model/attributes/ScenarioAttributes.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/units/live/OVLFUnit.h"

#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// A switchable scene of the installation with its title and icon, shown on the status bar. It
// shows whether the scene is on and switches it through that channel; the display changes only
// when the installation answers. It is subscribed from birth to its last release.
class ScenarioObject : public EngineryObjTemplate<Zir::ScenarioAttributes, bool>, public Rozodu::JIOVLOn
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(unsigned int iconId READ iconId CONSTANT)

public:
    ScenarioObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~ScenarioObject() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }

    // The title and icon of the record; empty and 0 without attributes.
    QString text() const;
    unsigned int iconId() const;
    bool getState() const { return m_on.stored().value(); }
    // On when the shown state is off (also while nothing is known yet), else off.
    Q_INVOKABLE void switchState();

private:
    void command(const QVariant& input);

    Rozodu::OVLFUnit<bool, 1> m_on;
};

} // namespace Vesk::Orvel::Logic::Entities
