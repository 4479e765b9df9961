/*
 * Holds the state string shared by the KNX attribute classes that inherit it.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class KnxStateDesc
{
public:
    void fillDesc(const QJsonObject& object);

    const QString& get_state() const { return m_state; }

protected:
    QString m_state;
};

} // namespace Vesk::Orvel::Zir
