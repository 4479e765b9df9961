/*
 * JSON record with a single conversion string; KestraIOEngineryUnit uses it for both its reader
 * and its writer.
 */
#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class KestraIOConverter : public JsonItem, public JsonObject<KestraIOConverter>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_conversion() const { return m_conversion; }

private:
    QString m_conversion;
};

} // namespace Vesk::Orvel::Zir
