/*
 * Holds an address and a list of DtmfCommand records, both exposed read-only.
 */
#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include "model/ZirJson.h"
#include "model/attributes/DtmfCommand.h"

namespace Vesk::Orvel::Zir {

class SipSource : public JsonItem, public JsonObject<SipSource>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_address() const { return m_address; }
    const QVector<QSharedDataPointer<DtmfCommand>>& get_dtmfCommands() const { return m_dtmfCommands; }

private:
    QString m_address;
    // The elements are shared pointers and can be null, so test one before dereferencing it.
    QVector<QSharedDataPointer<DtmfCommand>> m_dtmfCommands;
};

} // namespace Vesk::Orvel::Zir
