/*
 * Holds a panel's type and serial as strings, together with an optional SIP target.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"
#include "model/attributes/SipTarget.h"

namespace Vesk::Orvel::Zir {

class PanelAttributes : public XAttributes<PanelAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_type() const { return m_type; }
    const QString& get_serial() const { return m_serial; }
    const QSharedDataPointer<SipTarget>& get_sip() const { return m_sip; }
    bool has_sip() const { return m_sip.constData() != nullptr; }

private:
    QString m_type;
    QString m_serial;
    // Stays null when there is no target; callers check has_sip() before they follow the pointer
    // from get_sip().
    QSharedDataPointer<SipTarget> m_sip;
};

} // namespace Vesk::Orvel::Zir
