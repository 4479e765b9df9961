/*
 * Reads a server's discovery record from JSON, writes it back and merges it into a list of known
 * servers. fill() goes down from the record through its parts to their list entries; save() takes
 * the same path and leaves out absent parts and empty lists. appendNewEntry() joins one endpoint
 * with the saved record and the verdict of checkProjectIsFine(), then files the result by the
 * record's hardware.
 */
#include "app/values/SopraInfo.h"

#include "app/json/JsonEnum.h"
#include "app/json/JsonReaders.h"

#include <QSet>

#include <type_traits>

namespace Vesk::Orvel {

namespace {

// A part is read when its key is there and not null; anything but an object is a wrong type
// and leaves the part with its defaults.
template<typename Part>
void fillPart(const QJsonObject& object, const char* key, QSharedDataPointer<Part>& part)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        // Drops a part left by an earlier fill(), so a refilled record does not keep old data.
        part = nullptr;
        return;
    }
    // A new part rather than the present one: fields that keepOrRead() skips then start from their
    // defaults, not from the previous answer, and copies sharing the old part stay as they are.
    part = new Part();
    part->fill(getValue<QJsonObject>(value));
}

// A missing key gives an empty list. Each array element yields one entry in the same order, so an
// index into the list is also the index in the JSON array.
template<typename Entry>
QVector<Entry> fillEntries(const QJsonObject& object, const char* key)
{
    QVector<Entry> entries;
    if (!object.contains(QLatin1String(key)))
        return entries;
    const QJsonArray array = getField<QJsonArray>(object, key, true);
    entries.reserve(array.size());
    for (const QJsonValue& v : array) {
        Entry e;
        e.fill(getValue<QJsonObject>(v));
        entries << e;
    }
    return entries;
}

template<typename Entry>
QJsonArray saveEntries(const QVector<Entry>& entries)
{
    QJsonArray array;
    for (const Entry& e : entries)
        array.append(e.save());
    return array;
}

// A field that is missing, of the wrong type or naming no key is logged by the reader and keeps
// its value; only numbers feed the int fields, every other field is read from text.
template<typename T, typename V>
void keepOrRead(const QJsonObject& object, const char* key, V* target)
{
    const auto it = object.constFind(QLatin1String(key));
    constexpr QJsonValue::Type expected = std::is_same_v<T, int> ? QJsonValue::Double : QJsonValue::String;
    if (it == object.constEnd() || it->type() != expected) {
        // Called for its logging alone; the result is dropped.
        getField<T>(object, key, true);
        return;
    }
    const auto value = getValue<T>(*it);
    // For enumerations T is the class around the enum and V the enum itself. Their keys start at
    // 0, so a negative number is no key and the target is left alone.
    if constexpr (std::is_enum_v<V>) {
        if (static_cast<int>(value) < 0)
            return;
    }
    *target = value;
}

QString addressText(const QHostAddress& address)
{
    return address.isNull() ? QString() : address.toString();
}

} // namespace

void SopraListen::fill(const QJsonObject& object)
{
    keepOrRead<QHostAddress>(object, "address", &address);
    keepOrRead<int>(object, "port", &port);
    keepOrRead<Service>(object, "service", &service);
    keepOrRead<Protocol>(object, "protocol", &protocol);
}

QJsonObject SopraListen::save() const
{
    return {{QStringLiteral("address"), addressText(address)},
            {QStringLiteral("port"), port},
            {QStringLiteral("service"), enumToStr<Service>(service)},
            {QStringLiteral("protocol"), enumToStr<Protocol>(protocol)}};
}

void SopraInterface::fill(const QJsonObject& object)
{
    keepOrRead<QHostAddress>(object, "ip", &ip);
}

QJsonObject SopraInterface::save() const
{
    return {{QStringLiteral("ip"), addressText(ip)}};
}

SopraServer::~SopraServer() = default;

void SopraServer::fill(const QJsonObject& object)
{
    keepOrRead<QDateTime>(object, "date", &date);
    // Kept as raw JSON of whatever type. Unlike for the parts of SopraInfo, an explicit null
    // counts as given and is saved again.
    if (object.contains(QLatin1String("build")))
        build = object.value(QLatin1String("build"));
    keepOrRead<QString>(object, "version", &version);
    // The list is replaced as a whole: without the key it becomes empty, while the fields above
    // keep their values.
    listen = fillEntries<SopraListen>(object, "listen");
}

QJsonObject SopraServer::save() const
{
    QJsonObject o{{QStringLiteral("date"), date.toString(Qt::ISODateWithMs)},
                  {QStringLiteral("version"), version}};
    if (!build.isUndefined())
        o.insert(QStringLiteral("build"), build);
    if (!listen.isEmpty())
        o.insert(QStringLiteral("listen"), saveEntries(listen));
    return o;
}

SopraProject::~SopraProject() = default;

void SopraProject::fill(const QJsonObject& object)
{
    keepOrRead<int>(object, "id", &id);
    keepOrRead<QString>(object, "name", &name);
    keepOrRead<QString>(object, "title", &title);
    keepOrRead<int>(object, "version", &version);
}

QJsonObject SopraProject::save() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("title"), title},
            {QStringLiteral("version"), version}};
}

SopraHardware::~SopraHardware() = default;

void SopraHardware::fill(const QJsonObject& object)
{
    interfaces = fillEntries<SopraInterface>(object, "interfaces");
}

QJsonObject SopraHardware::save() const
{
    QJsonObject o;
    // A part without interfaces is saved as an empty object, which still differs from an absent
    // part, whose key is missing altogether.
    if (!interfaces.isEmpty())
        o.insert(QStringLiteral("interfaces"), saveEntries(interfaces));
    return o;
}

SopraInfo::~SopraInfo() = default;

void SopraInfo::fill(const QJsonObject& object)
{
    keepOrRead<QString>(object, "vdp", &vdp);
    fillPart(object, "server", server);
    fillPart(object, "project", project);
    fillPart(object, "hardware", hardware);
}

QJsonObject SopraInfo::save() const
{
    QJsonObject o{{QStringLiteral("vdp"), vdp}};
    if (server)
        o.insert(QStringLiteral("server"), server->save());
    if (project)
        o.insert(QStringLiteral("project"), project->save());
    if (hardware)
        o.insert(QStringLiteral("hardware"), hardware->save());
    return o;
}

void SopraInfo::appendNewEntry(const QDateTime& now, int index, QJsonArray& servers, bool* changed) const
{
    // The same checks as in the overload below, made first so that the whole record is not saved
    // for an endpoint that is turned down.
    if (!server || index < 0 || index >= server->listen.size())
        return;
    const SopraListen& endpoint = server->listen.at(index);
    if (endpoint.service != Service::navo3 || endpoint.protocol != Protocol::tcp)
        return;
    appendNewEntry(now, index, servers, changed, entryBase());
}

QJsonObject SopraInfo::entryBase() const
{
    QJsonObject base{{QStringLiteral("info"), save()}};
    // Reads the record from under "info", so that key has to be in place before the call.
    checkProjectIsFine(base);
    return base;
}

void SopraInfo::appendNewEntry(const QDateTime& now, int index, QJsonArray& servers, bool* changed,
                               const QJsonObject& base) const
{
    if (!server || index < 0 || index >= server->listen.size())
        return;
    const SopraListen& endpoint = server->listen.at(index);
    if (endpoint.service != Service::navo3 || endpoint.protocol != Protocol::tcp)
        return;
    // Later inserts win over earlier ones with the same key: endpoint fields first, then base,
    // then "dt". The base has to come from this record in its present state, as nothing here
    // compares the two.
    QJsonObject entry = endpoint.save();
    for (auto it = base.constBegin(); it != base.constEnd(); ++it)
        entry.insert(it.key(), it.value());
    entry.insert(QStringLiteral("dt"), now.toString(Qt::ISODateWithMs));

    // Without a hardware part this is undefined, which equals the undefined of any other entry
    // without one, so such entries replace each other.
    const QJsonValue hw = entry.value(QLatin1String("info")).toObject().value(QLatin1String("hardware"));
    int same = -1;
    for (int i = 0; i < servers.size() && same < 0; ++i) {
        if (servers.at(i).toObject().value(QLatin1String("info")).toObject().value(QLatin1String("hardware")) == hw)
            same = i;
    }
    // A known server keeps its position and a new one goes on top. Endpoints of one answer share
    // their hardware, so if several qualify, each replaces the one before and the last remains.
    if (same >= 0)
        servers.replace(same, entry);
    else
        servers.prepend(entry);
    // Only ever set to true, so one flag can collect the outcome of several calls; the caller sets
    // it to false beforehand.
    if (changed)
        *changed = true;
}

// Missing objects and lists read as empty, which gives false and an empty "hi". With interfaces A
// and B, a navo3 endpoint on C gives false and "A, B"; one on B gives true and no text. Addresses
// are compared as text, and the protocol plays no part here.
void SopraInfo::checkProjectIsFine(QJsonObject& entry)
{
    const QJsonObject info = entry.value(QLatin1String("info")).toObject();
    const QJsonArray listen = info.value(QLatin1String("server")).toObject().value(QLatin1String("listen")).toArray();
    const QJsonArray interfaces =
        info.value(QLatin1String("hardware")).toObject().value(QLatin1String("interfaces")).toArray();

    QStringList ips;
    for (const QJsonValue& i : interfaces)
        ips << i.toObject().value(QLatin1String("ip")).toString();
    // An answer may list hundreds of endpoints and of interfaces: each endpoint is looked up, not
    // compared with every interface.
    const QSet<QString> known(ips.cbegin(), ips.cend());

    bool fine = false;
    for (const QJsonValue& l : listen) {
        const QJsonObject e = l.toObject();
        if (e.value(QLatin1String("service")).toString() == QLatin1String("navo3")
            && known.contains(e.value(QLatin1String("address")).toString())) {
            fine = true;
            break;
        }
    }
    // Both keys are written in either case, so values from an earlier check do not linger.
    entry.insert(QStringLiteral("isFine"), fine);
    entry.insert(QStringLiteral("hi"), fine ? QString() : ips.join(QStringLiteral(", ")));
}

} // namespace Vesk::Orvel
