#pragma once

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QValueShell.h"

#include <QSharedDataPointer>
#include <QString>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

// One function of one entity: the entity id and the function's class id (written as a number),
// an optional tag and the ids of the entity's ancestors, nearest first.
class Address : public JsonItem, public JsonObject<Address>
{
public:
    using Path = QVector<QSharedDataPointer<QValueShell<int>>>;

    Address() = default;
    Address(const Address& other) = default;
    ~Address() override;

    // Reads id, class, tag and path; withPath is the creator's choice and stays as it is.
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    bool withPath() const { return m_withPath; }
    void setWithPath(bool withPath) { m_withPath = withPath; }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    int cls() const { return m_cls; }
    void setCls(int cls) { m_cls = cls; }
    // A null tag means none; an empty one is a tag and is written.
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    const Path& path() const { return m_path; }
    void appendPath(int id);

private:
    bool m_withPath = false;
    int m_id = 0;
    int m_cls = 0;
    QString m_tag;
    Path m_path;
};

} // namespace Vesk::Orvel::Rozodu

BELVO_DECLARE_CLONABLE(Vesk::Orvel::Rozodu::Address)
