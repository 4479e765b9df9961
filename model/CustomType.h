#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include "model/ZirNode.h"

namespace Vesk::Orvel::Zir {

// A named kind of equipment and the engineries it applies to.
class CustomType : public ZirNode, public JsonObject<CustomType>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_alias() const { return m_alias; }
    const QVector<QSharedDataPointer<QValueShell<int>>>& get_engineries() const { return m_engineries; }

private:
    QString m_alias;
    QVector<QSharedDataPointer<QValueShell<int>>> m_engineries;
};

} // namespace Vesk::Orvel::Zir
