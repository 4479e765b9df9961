#pragma once

#include <QUuid>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

// A project record with an id.
class ZirNode : public JsonItem
{
public:
    void fill(const QJsonObject& object) override;

    int get_id() const { return m_id; }
    void set_id(int id) { m_id = id; }

protected:
    int m_id = 0;
};

// A project record with an id and a key.
class ZirKeyedNode : public ZirNode
{
public:
    void fill(const QJsonObject& object) override;

    const QUuid& get_key() const { return m_key; }
    void set_key(const QUuid& key) { m_key = key; }

protected:
    QUuid m_key;
};

} // namespace Vesk::Orvel::Zir
