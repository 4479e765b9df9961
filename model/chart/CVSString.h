#pragma once

#include <QJsonValue>
#include <QString>

#include "app/json/JsonGeneric.h"
#include "model/chart/ChartRecords.h"

namespace Vesk::Orvel::Zir {

// The data of a raw answer in cvs encoding: comma-separated values, carried as the Base64
// text of their zlib stream.
class CVSString : public JsonGeneric, public XChartRecords<CVSString>
{
public:
    CVSString() = default;
    explicit CVSString(const QString& text) : text(text) {}
    ~CVSString() override;
    // A text that does not decode leaves the previous text in place.
    void fill(const QJsonValue& value) override;
    QJsonValue save() const override;

    QString text;
};

} // namespace Vesk::Orvel::Zir
