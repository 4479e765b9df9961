/*
 * Pairs a video source kind with an optional integer id.
 */
#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>

#include "model/AttributeEnums.h"
#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class Video : public JsonItem, public JsonObject<Video>
{
public:
    void fill(const QJsonObject& object) override;

    VideoSource::Enum get_source() const { return m_source; }
    const QSharedDataPointer<QValueShell<int>>& get_id() const { return m_id; }
    // A null pointer means no id, which keeps an id of 0 usable as a real value.
    bool has_id() const { return m_id.constData() != nullptr; }

private:
    VideoSource::Enum m_source = VideoSource::Enum(0);
    QSharedDataPointer<QValueShell<int>> m_id;
};

} // namespace Vesk::Orvel::Zir
