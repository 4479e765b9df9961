/*
 * Carries the optional terms of a journal query: a time range, a direction, paging, a latest-only
 * flag and a key. Values are kept in shared boxes behind QSharedDataPointer, and the setters and
 * getters pass raw pointers to those boxes. fill sets members from JSON through the same setters
 * that callers use, and save writes them out.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QSharedDataPointer>
#include <QUuid>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QValueShell.h"
#include "model/journal/OrderedFieldDirection.h"

namespace Vesk::Orvel::Zir {

// A request for a slice of the journal. Every member is optional and written only when set;
// each setter takes over a new box, and null clears the member.
class JournalRequest : public JsonItem, public JsonObject<JournalRequest>
{
public:
    ~JournalRequest() override;
    void fill(const QJsonObject& object) override;
    QJsonObject save() const override;

    // constData reads the box without detaching it. The request keeps ownership, and the result is
    // null when no start time is set.
    const QValueShell<QDateTime>* get_startTime() const { return m_startTime.constData(); }
    // Assigning the raw pointer raises its reference count and releases the old box, which is
    // deleted if nobody else shares it; a pointer taken earlier from get_startTime may then
    // dangle.
    void set_startTime(QValueShell<QDateTime>* v) { m_startTime = v; }
    const QValueShell<QDateTime>* get_endTime() const { return m_endTime.constData(); }
    void set_endTime(QValueShell<QDateTime>* v) { m_endTime = v; }
    const QValueShell<OrderedFieldDirection::Enum>* get_timeDirection() const { return m_timeDirection.constData(); }
    void set_timeDirection(QValueShell<OrderedFieldDirection::Enum>* v) { m_timeDirection = v; }
    const QValueShell<unsigned int>* get_limit() const { return m_limit.constData(); }
    void set_limit(QValueShell<unsigned int>* v) { m_limit = v; }
    const QValueShell<unsigned int>* get_offset() const { return m_offset.constData(); }
    void set_offset(QValueShell<unsigned int>* v) { m_offset = v; }
    // Only the latest records.
    const QValueShell<bool>* get_last() const { return m_last.constData(); }
    void set_last(QValueShell<bool>* v) { m_last = v; }
    // Comes back in the answer.
    const QValueShell<QUuid>* get_key() const { return m_key.constData(); }
    void set_key(QValueShell<QUuid>* v) { m_key = v; }

private:
    // A null pointer means that the member was not given, which differs from a box that holds 0 or
    // false.
    QSharedDataPointer<QValueShell<QDateTime>> m_startTime;
    QSharedDataPointer<QValueShell<QDateTime>> m_endTime;
    QSharedDataPointer<QValueShell<OrderedFieldDirection::Enum>> m_timeDirection;
    QSharedDataPointer<QValueShell<unsigned int>> m_limit;
    QSharedDataPointer<QValueShell<unsigned int>> m_offset;
    QSharedDataPointer<QValueShell<bool>> m_last;
    QSharedDataPointer<QValueShell<QUuid>> m_key;
};

} // namespace Vesk::Orvel::Zir
