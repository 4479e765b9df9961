#pragma once

#include <QJsonObject>
#include <QVector>

#include <optional>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "model/ZirEnums.h"

namespace Vesk::Orvel::Engine {

// One control group of a shading subsystem: the members that share a group number, the one
// among them that commands the whole group, and the rest in member order. The record is only
// ever written for QML, never read back.
class ComposeControlGroup : public JsonItem, public JsonObject<ComposeControlGroup>
{
public:
    ComposeControlGroup() = default;
    ComposeControlGroup(Zir::EngineryType::Enum type, std::optional<unsigned> index);
    ~ComposeControlGroup() override;

    // "index" (only when set), "general" (only when set), "singles" (only when not empty).
    QJsonObject save() const override;

    Zir::EngineryType::Enum type() const { return m_type; }
    const std::optional<unsigned>& index() const { return m_index; }
    const std::optional<int>& general() const { return m_general; }
    const QVector<int>& singles() const { return m_singles; }

    void setGeneral(int id) { m_general = id; }
    void appendSingle(int id) { m_singles.append(id); }

private:
    Zir::EngineryType::Enum m_type = Zir::EngineryType::Unknown;
    std::optional<unsigned> m_index;
    std::optional<int> m_general;
    QVector<int> m_singles;
};

} // namespace Vesk::Orvel::Engine

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Engine::ComposeControlGroup)
