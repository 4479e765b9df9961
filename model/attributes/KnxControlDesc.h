/*
 * Holds the control string for the KNX attribute classes that inherit it alongside KnxStateDesc.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class KnxControlDesc
{
public:
    void fillDesc(const QJsonObject& object);

    const QString& get_control() const { return m_control; }

protected:
    QString m_control;
};

} // namespace Vesk::Orvel::Zir
