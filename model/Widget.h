/*
 * Holds one plan widget as read from JSON: its title, the enginery it refers to, its types and its
 * placement. There are no setters, so a value comes either from fill or from the initializers
 * below.
 */
#pragma once

#include <QString>

#include "model/AttributeEnums.h"
#include "model/ZirEnums.h"
#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

// A plan widget of an arrangement, placed by corner anchor and grid cells.
class Widget : public JsonItem, public JsonObject<Widget>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_title() const { return m_title; }
    int get_enginery_id() const { return m_enginery_id; }
    EngineryType::Enum get_type() const { return m_type; }
    DuvovodazType::Enum get_duvovodaz_type() const { return m_duvovodaz_type; }
    CornerAnchor::Enum get_anchor() const { return m_anchor; }
    int get_shift_x() const { return m_shift_x; }
    int get_shift_y() const { return m_shift_y; }
    int get_width() const { return m_width; }
    int get_height() const { return m_height; }

private:
    QString m_title;
    int m_enginery_id = 0;
    EngineryType::Enum m_type = EngineryType::Unknown;
    // Unknown is 16 here but -1 in EngineryType, so neither default is 0, which would mean
    // Lighting or SwitchingLight.
    DuvovodazType::Enum m_duvovodaz_type = DuvovodazType::Unknown;
    CornerAnchor::Enum m_anchor = CornerAnchor::LeftUp;
    int m_shift_x = 0;
    int m_shift_y = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace Vesk::Orvel::Zir
