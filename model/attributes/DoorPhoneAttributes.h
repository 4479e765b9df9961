/*
 * Holds the SIP source of a door phone, which fill reads as required, and its video, which is
 * optional.
 */
#pragma once

#include <QSharedDataPointer>

#include "model/attributes/Attributes.h"
#include "model/attributes/SipSource.h"
#include "model/attributes/Video.h"

namespace Vesk::Orvel::Zir {

class DoorPhoneAttributes : public XAttributes<DoorPhoneAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QSharedDataPointer<SipSource>& get_sip() const { return m_sip; }
    // Still worth testing although sip is required, because the pointer is null until a record has
    // been set.
    bool has_sip() const { return m_sip.constData() != nullptr; }
    const QSharedDataPointer<Video>& get_video() const { return m_video; }
    bool has_video() const { return m_video.constData() != nullptr; }

private:
    QSharedDataPointer<SipSource> m_sip;
    QSharedDataPointer<Video> m_video;
};

} // namespace Vesk::Orvel::Zir
