/*
 * Turns a journal request into JSON and back, one key for each optional member. fill passes the
 * keys one by one to the matching setters through setJsonField, and save walks the same keys in
 * the same order, so a request with nothing set is saved as an empty object.
 */
#include "model/journal/JournalRequest.h"

#include "app/json/JsonReaders.h"
#include "model/RecordWriting.h"
#include "model/journal/IJournalRequester.h"

namespace Vesk::Orvel::Zir {

using RecordWriting::insertBox;

// The interface's destructor is defined in this source, so implementers of IJournalRequester have
// to link with it.
IJournalRequester::~IJournalRequester() = default;

JournalRequest::~JournalRequest() = default;

void JournalRequest::fill(const QJsonObject& object)
{
    setJsonField(object, &JournalRequest::set_startTime, "startTime", this, false);
    setJsonField(object, &JournalRequest::set_endTime, "endTime", this, false);
    setJsonField(object, &JournalRequest::set_timeDirection, "timeDirection", this, false);
    setJsonField(object, &JournalRequest::set_limit, "limit", this, false);
    setJsonField(object, &JournalRequest::set_offset, "offset", this, false);
    setJsonField(object, &JournalRequest::set_last, "last", this, false);
    setJsonField(object, &JournalRequest::set_key, "key", this, false);
}

QJsonObject JournalRequest::save() const
{
    QJsonObject o;
    insertBox(o, "startTime", m_startTime.constData());
    insertBox(o, "endTime", m_endTime.constData());
    // The direction is written as text through enumToStr, so its box is tested here before value()
    // is dereferenced; a null box leaves the key out.
    if (m_timeDirection)
        o.insert(QLatin1String("timeDirection"), enumToStr(m_timeDirection->value()));
    insertBox(o, "limit", m_limit.constData());
    insertBox(o, "offset", m_offset.constData());
    insertBox(o, "last", m_last.constData());
    insertBox(o, "key", m_key.constData());
    return o;
}

} // namespace Vesk::Orvel::Zir
