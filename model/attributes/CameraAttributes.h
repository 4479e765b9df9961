/*
 * Holds the address, codec and player of a camera, all three of which fill reads as required
 * fields.
 */
#pragma once

#include <QSharedDataPointer>
#include <QUrl>

#include "model/AttributeEnums.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Zir {

class CameraAttributes : public XAttributes<CameraAttributes>
{
public:
    void fill(const QJsonObject& object) override;

    const QUrl& get_url() const { return m_url; }
    CodecType::Enum get_codec() const { return m_codec; }
    PlayerType::Enum get_player() const { return m_player; }

private:
    QUrl m_url;
    // Starts at enum value 0, so before fill has run a getter already returns a value.
    CodecType::Enum m_codec = CodecType::Enum(0);
    PlayerType::Enum m_player = PlayerType::Enum(0);
};

} // namespace Vesk::Orvel::Zir
