/*
 * Holds an address from 0 to 255 and a version text; fill() replaces both from one JSON object,
 * and save() returns them under the same keys.
 */
#pragma once

#include "app/json/JsonItem.h"

#include <QString>

namespace Vesk::Orvel::Rozodu {

// Identity of a device behind a Vintra gateway.
class VintraInfo : public JsonItem
{
public:
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    unsigned char get_address() const { return m_address; }
    void set_address(unsigned char address) { m_address = address; }
    const QString& get_version() const { return m_version; }
    void set_version(const QString& version) { m_version = version; }

private:
    unsigned char m_address = 0;
    QString m_version;
};

} // namespace Vesk::Orvel::Rozodu
