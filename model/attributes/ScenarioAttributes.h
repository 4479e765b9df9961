/*
 * Keeps a title and an icon number, both read through const getters; fill(), which takes a JSON
 * object, is the only mutator declared here.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class ScenarioAttributes : public XAttributes<ScenarioAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_title() const { return m_title; }
    quint32 get_icon() const { return m_icon; }

private:
    QString m_title;
    quint32 m_icon = 0;
};

} // namespace Vesk::Orvel::Zir
