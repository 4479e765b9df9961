/*
 * Pairs a tag with the value of one DTMF command; both are kept as text and are empty until fill
 * runs.
 */
#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class DtmfCommand : public JsonItem, public JsonObject<DtmfCommand>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_tag() const { return m_tag; }
    const QString& get_value() const { return m_value; }

private:
    QString m_tag;
    QString m_value;
};

} // namespace Vesk::Orvel::Zir
