#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "packets/enums/BtnEventFilter.h"
#include "packets/dali/DaliRecordMacros.h"
#include "packets/enums/EventScheme.h"
#include "packets/enums/LSEventFilter.h"
#include "packets/enums/PSEventFilter.h"

namespace Vesk::Orvel::Rozodu {

// One input instance of a DALI-2 device. Lists hold it shared and detach it by clone(), which
// shares every box of the original.
class Dali2Instance : public JsonObject<Dali2Instance>, public JsonItem
{
public:
    // Instance kinds that carry an event filter.
    enum Kind : unsigned char { PushButton = 1, PresenceSensor = 3, LightSensor = 4 };

    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    unsigned char get_index() const { return m_index; }
    void set_index(unsigned char index) { m_index = index; }

    BELVO_DALI_OPT(unsigned char, type)
    BELVO_DALI_FIELD(DaliFields::Opt<unsigned char>, group0)
    BELVO_DALI_FIELD(DaliFields::Opt<unsigned char>, group1)
    BELVO_DALI_FIELD(DaliFields::Opt<unsigned char>, group2)
    BELVO_DALI_OPT(unsigned char, resolution)
    BELVO_DALI_OPT(bool, enabled)
    BELVO_DALI_OPT(EventScheme::Enum, eventScheme)
    BELVO_DALI_OPT(unsigned char, eventPriority)
    BELVO_DALI_OPT(unsigned char, instanceIndex)
    BELVO_DALI_OPT(unsigned char, instanceType)
    BELVO_DALI_FIELD(DaliFields::Bytes, featureTypes)
    BELVO_DALI_FIELD(DaliFields::Opt<QFlags<BtnEventFilter::Enum>>, btnEventFilter)
    BELVO_DALI_FIELD(DaliFields::Opt<QFlags<PSEventFilter::Enum>>, psEventFilter)
    BELVO_DALI_FIELD(DaliFields::Opt<QFlags<LSEventFilter::Enum>>, lsEventFilter)
    BELVO_DALI_OPT(unsigned char, deadTime)
    BELVO_DALI_OPT(unsigned char, holdTime)
    BELVO_DALI_OPT(unsigned char, reportTime)
    BELVO_DALI_OPT(unsigned char, hysteresis)
    BELVO_DALI_OPT(unsigned char, hysteresisMin)
    BELVO_DALI_OPT(unsigned char, shortTime)
    BELVO_DALI_OPT(unsigned char, shortTimeMin)
    BELVO_DALI_OPT(unsigned char, doubleTime)
    BELVO_DALI_OPT(unsigned char, doubleTimeMin)
    BELVO_DALI_OPT(unsigned char, repeatTime)
    BELVO_DALI_OPT(unsigned char, stuckTime)

private:
    unsigned char m_index = 0;
    // The kind when "type" is set to one that carries a filter, else 0.
    unsigned char filterKind() const;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::Dali2Instance)
