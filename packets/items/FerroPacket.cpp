/*
 * Maps a packet with a single value to and from a flat JSON object, in which each flag is a
 * boolean field of its own. Reading changes only the fields it finds, and writing leaves out an
 * empty key, an empty session, unset flags and a missing sender. The entity and class ids take no
 * part in either direction.
 */
#include "packets/items/FerroPacket.h"

#include "app/json/JsonReaders.h"
#include "model/Sender.h"
#include "packets/holders/ValueJson.h"

namespace Vesk::Orvel::Rozodu {

namespace {

struct FlagKey
{
    const char* key;
    ActionMode::Enum flag;
};

// Drives both fill() and save(), so a new flag needs only a new entry here to be read and written.
const FlagKey flagKeys[] = {
    {"invalid", ActionMode::invalid},
    {"preliminary", ActionMode::preliminary},
    {"inconsistent", ActionMode::inconsistent},
};

} // namespace

FerroPacket::FerroPacket(const QDateTime& timestamp)
    : m_timestamp(timestamp)
{
}

FerroPacket::FerroPacket(int entityId, int classId)
    : m_entityId(entityId)
    , m_classId(classId)
{
}

// Defaulted here because the header only forward-declares Sender, and QSharedDataPointer needs the
// complete type to copy or delete it.
FerroPacket::FerroPacket(const FerroPacket& other) = default;
FerroPacket::~FerroPacket() = default;

const Auth::Sender* FerroPacket::get_sender() const
{
    return m_sender.constData();
}

void FerroPacket::set_sender(Auth::Sender* sender)
{
    m_sender = sender;
}

void FerroPacket::fill(const QJsonObject& object)
{
    setJsonField(object, &m_key, "key", false);
    setJsonField(object, &m_session, "session", false);
    // Only true adds a flag; false and a wrong type (logged by the reader) add nothing.
    for (const FlagKey& f : flagKeys) {
        const auto it = object.constFind(QLatin1String(f.key));
        if (it != object.constEnd() && getValue<bool>(it.value()))
            m_flags |= f.flag;
    }
    setJsonField(object, &m_timestamp, "timestamp", false);
    // "params" is not read: a message without "value" carries no value.
    const auto value = object.constFind(QLatin1String("value"));
    // An explicit null is stored as the value, whereas a missing field keeps the old one.
    if (value != object.constEnd())
        m_value = value.value();
    const auto sender = object.constFind(QLatin1String("sender"));
    if (sender != object.constEnd() && !sender.value().isNull()) {
        auto* s = new Auth::Sender;
        s->fill(getValue<QJsonObject>(sender.value()));
        set_sender(s);
    }
}

QJsonObject FerroPacket::save() const
{
    QJsonObject out;
    if (!m_key.isEmpty())
        out.insert(QStringLiteral("key"), m_key);
    if (!m_session.isEmpty())
        out.insert(QStringLiteral("session"), m_session);
    for (const FlagKey& f : flagKeys) {
        // For preliminary and inconsistent together (2 | 4 = 6) this writes two fields set to true
        // and no "invalid" field.
        if (m_flags.testFlag(f.flag))
            out.insert(QLatin1String(f.key), true);
    }
    out.insert(QStringLiteral("timestamp"), jsonValueOf(m_timestamp));
    // A packet whose value was never set writes an explicit null here.
    out.insert(QStringLiteral("value"), m_value);
    if (const Auth::Sender* sender = m_sender.constData())
        out.insert(QStringLiteral("sender"), sender->save());
    return out;
}

} // namespace Vesk::Orvel::Rozodu
