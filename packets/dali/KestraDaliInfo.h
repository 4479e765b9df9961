#pragma once

#include "app/json/JsonItem.h"
#include "packets/dali/DaliRecordMacros.h"

#include <QString>

namespace Vesk::Orvel::Rozodu {

// Identity of a device behind a DALI gateway: product and serial codes, versions and the
// short address once it is known.
class KestraDaliInfo : public JsonItem
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    BELVO_DALI_FIELD(QString, gtin)
    BELVO_DALI_FIELD(QString, gtinOem)
    BELVO_DALI_FIELD(QString, serial)
    BELVO_DALI_FIELD(QString, serialOem)
    BELVO_DALI_FIELD(QString, firmwareVersion)
    BELVO_DALI_FIELD(QString, hardwareVersion)
    BELVO_DALI_OPT(unsigned char, address)
};

} // namespace Vesk::Orvel::Rozodu
