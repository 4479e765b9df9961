/*
 * Translates between broker topic strings and BridgeTokens. Parsing splits a topic at its slashes,
 * reads the head and input levels, checks project and session key, and hands the rest to the
 * grammar of the group found at index p. The builders go the other way and produce subscriptions
 * and command topics. Tokens are filled while parsing goes on, so they count only when the result
 * is true.
 */
#include "sync/bridge/BridgeTopics.h"

#include "app/json/JsonEnum.h"
#include "packets/classid/ClassIdRules.h"

#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Synchronizer {

using Rozodu::ClassId;

namespace {

// The topic's levels, read in place: no string of its own for each level.
using Levels = QVector<QStringRef>;

// A level that is no decimal int leaves out unchanged.
bool number(const QStringRef& text, int& out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

bool classKey(const QString& text, ClassId::Enum& out)
{
    bool ok = false;
    const ClassId::Enum v = Rozodu::classIdFromKey(text, &ok);
    if (ok)
        out = v;
    return ok;
}

bool classKey(const QStringRef& text, ClassId::Enum& out)
{
    bool ok = false;
    const ClassId::Enum v = Rozodu::classIdFromKey(text.toString(), &ok);
    if (ok)
        out = v;
    return ok;
}

// The class key of a function is its owner and its name joined by an underscore: levels X and Y
// look up X_Y.
bool functionKey(const QStringRef& owner, const QStringRef& function, ClassId::Enum& out)
{
    QString key;
    key.reserve(owner.size() + 1 + function.size());
    key.append(owner).append(QLatin1Char('_')).append(function);
    return classKey(key, out);
}

template<typename X>
JsonDetail::EnumOf_t<X> levelEnum(const QStringRef& level, bool* ok)
{
    return strToEnumB<X>(level.toString(), ok);
}

// …/Equipment/Device/id/Function[/tag]
bool parseEquipment(const Levels& s, int p, bool ferro, BridgeTokens& t, QString& tag)
{
    // p is the index of the Equipment level. In Ferro/State/7/Equipment/X/12/Y it is 3, so the
    // seven levels just meet p + 4, the class key is X_Y and the id 12.
    const int n = s.size();
    if (n < p + 4 || !functionKey(s[p + 1], s[p + 3], t.cls))
        return false;
    // A Ferro topic may name enginery entries only, a Rozodu topic duvovodaz entries as well.
    const bool function = ferro ? Rozodu::isEngineryEntry(t.cls)
                                : (Rozodu::isEngineryEntry(t.cls) || Rozodu::isDuvovodazEntry(t.cls));
    if (!function || !number(s[p + 2], t.id))
        return false;
    // The tag level must be there exactly when the class is a tagged one: a tagged class without
    // it fails, and so does an untagged class with a fifth level.
    const bool tagged = Rozodu::isEngineryTagEntry(t.cls);
    if (n == p + 4)
        return !tagged;
    if (n == p + 5 && tagged) {
        tag = s[p + 4].toString();
        return true;
    }
    return false;
}

// …/Hardware[/AppServer/serverId]/Manager/managerId/Function
// …/Hardware[/AppServer/serverId]/Manager/managerId/Provider/providerId/Function
bool parseHardware(const Levels& s, int p, bool rozodu, BridgeTokens& t)
{
    const int n = s.size();
    // The server pair is checked but not kept. Moving p past it lets both forms below use the same
    // offsets with and without a server.
    if (rozodu) {
        ClassId::Enum server;
        int serverId = 0;
        if (n <= p + 2 || !classKey(s[p + 1], server) || !Rozodu::isServer(server) || !number(s[p + 2], serverId))
            return false;
        p += 2;
    }
    ClassId::Enum manager;
    if (n == p + 4) {
        if (!classKey(s[p + 1], manager) || !Rozodu::isManager(manager) || !number(s[p + 2], t.id)
            || !functionKey(s[p + 1], s[p + 3], t.cls))
            return false;
        return Rozodu::isManagerEntry(manager, t.cls);
    }
    // The exact level count tells the two forms apart. Here t.id becomes the provider's id, and
    // the manager's id only has to be a number.
    if (n == p + 6) {
        ClassId::Enum provider;
        int managerId = 0;
        if (!classKey(s[p + 1], manager) || !Rozodu::isManager(manager) || !number(s[p + 2], managerId)
            || !classKey(s[p + 3], provider) || !Rozodu::isProvider(manager, provider) || !number(s[p + 4], t.id)
            || !functionKey(s[p + 3], s[p + 5], t.cls))
            return false;
        return Rozodu::isProviderEntry(provider, t.cls);
    }
    return false;
}

bool parseEntityTopic(const Levels& s, int p, int pid, BridgeTokens& t, QString& tag)
{
    const int n = s.size();
    if (t.head == HeadToken::Navo3) {
        // Navo3/…/Equipment/type/devId/idx
        bool ok = false;
        // Navo3/State/7/Equipment/X/12/3 has p = 3 and exactly seven levels; it gives class X, id
        // 12 and index 3.
        if (n != p + 4 || levelEnum<GroupToken>(s[p], &ok) != GroupToken::Equipment || !ok)
            return false;
        t.group = GroupToken::Equipment;
        if (!classKey(s[p + 1], t.cls) || !(Rozodu::isEnginery(t.cls) || Rozodu::isDuvovodaz(t.cls)))
            return false;
        return number(s[p + 2], t.id) && number(s[p + 3], t.index);
    }

    bool ok = false;
    if (n <= p)
        return false;
    t.group = levelEnum<GroupToken>(s[p], &ok);
    if (!ok)
        return false;
    switch (t.group) {
    case GroupToken::Equipment:
        return parseEquipment(s, p, t.head == HeadToken::Ferro, t, tag);
    // Location/4/X/Y gives id 4 and class X_Y, which must be a duvovodaz entry.
    case GroupToken::Location:
        // …/Location/locationId/Subsystem/Function
        return n == p + 4 && number(s[p + 1], t.id) && functionKey(s[p + 2], s[p + 3], t.cls)
            && Rozodu::isDuvovodazEntry(t.cls);
    case GroupToken::History:
        // …/History/Function
        if (n < p + 2 || !functionKey(s[p], s[p + 1], t.cls))
            return false;
        t.id = pid;
        return true;
    case GroupToken::Hardware:
        return parseHardware(s, p, t.head == HeadToken::Rozodu, t);
    case GroupToken::Unknown:
        break;
    }
    return false;
}

} // namespace

bool parseBridgeTopic(const QString& topic, int pid, const QUuid& key, BridgeTokens& t, QString& tag)
{
    const Levels s = topic.splitRef(QLatin1Char('/'));
    const int n = s.size();
    bool ok = false;
    // Splitting keeps empty parts, so even an empty topic has one level and s[0] exists.
    t.head = levelEnum<HeadToken>(s[0], &ok);
    if (!ok)
        return false;

    switch (t.head) {
    case HeadToken::Navo3:
    case HeadToken::Rozodu:
    case HeadToken::Ferro: {
        if (n < 2)
            return false;
        t.input = levelEnum<InputToken>(s[1], &ok);
        if (!ok)
            return false;
        // Index of the group level: 3 after head, input and project, and 4 in a reply, where the
        // session key comes in between. Other inputs are refused.
        int p = 0;
        if (t.input == InputToken::Set || t.input == InputToken::State)
            p = 3;
        else if (t.input == InputToken::Reply)
            p = 4;
        else
            return false;
        int project = 0;
        if (n < 3 || !number(s[2], project) || project != pid)
            return false;
        if (t.input == InputToken::Reply) {
            if (n < 4)
                return false;
            const QUuid replyKey = QUuid::fromString(QStringView(s[3].constData(), s[3].size()));
            // Text that is no UUID parses to the null one, so the null test keeps it from matching
            // a session key that is itself null.
            if (replyKey.isNull() || replyKey != key)
                return false;
            // A reply topic that names nothing further: the payload carries the key.
            if (n == 4)
                return t.head != HeadToken::Navo3;
        }
        return parseEntityTopic(s, p, pid, t, tag);
    }
    case HeadToken::Project:
        // Project/<n>/Hash, and the longer project topics (button presets) that are passed on
        // to the client as they are.
        if (n < 3 || !number(s[1], t.id))
            return false;
        // Only the topic of exactly three levels gets the class by which PnxBridge::receive knows
        // a hash message; longer ones leave cls as it was passed in.
        if (n == 3 && s[2] == QLatin1String("Hash"))
            t.cls = ClassId::AppServer_Hash;
        return true;
    case HeadToken::Application:
        return true;
    case HeadToken::Unknown:
        break;
    }
    return false;
}

// In MQTT the # wildcard also matches the level before it, so the Reply subscriptions take in the
// bare reply topic that ends at the session key, which parseBridgeTopic accepts for Rozodu and
// Ferro.
QStringList bridgeSubscriptions(int pid, const QUuid& key, bool ferroDialect)
{
    const QString project = QString::number(pid);
    const QString session = key.toString();
    QStringList topics;
    if (ferroDialect) {
        topics << QStringLiteral("%1/State/%2/Equipment/#").arg(QStringLiteral("Ferro"), project)
               << QStringLiteral("Ferro/Reply/%1/%2/#").arg(project, session);
    } else {
        topics << QStringLiteral("Navo3/State/%1/Equipment/#").arg(project)
               << QStringLiteral("Navo3/Reply/%1/%2/#").arg(project, session)
               << QStringLiteral("%1/State/%2/Equipment/#").arg(QStringLiteral("Rozodu"), project)
               << QStringLiteral("Rozodu/Reply/%1/%2/#").arg(project, session);
    }
    topics << QStringLiteral("Project/%1/Local/Preset/#").arg(project);
    return topics;
}

QString navoCommandTopic(int pid, const QUuid* requestKey, const QString& type, int devId, int idx)
{
    const QString project = requestKey ? QStringLiteral("%1/%2").arg(pid).arg(requestKey->toString())
                                       : QString::number(pid);
    // This form of arg fills its three places in one pass, so a percent sign followed by a digit
    // in type is not taken for a place marker.
    return QStringLiteral("Navo3/Command/%1/Equipment/%2/%3")
        .arg(project, type, QStringLiteral("%1/%2").arg(devId).arg(idx));
}

QString rozoduCommandTopic(int pid, const QUuid& key, const QString& tail)
{
    // No slash is put between key and tail: a non-empty tail must bring its own. The same holds
    // for the tail of ferroCommandTopic.
    return QStringLiteral("Rozodu/Command/%1/%2%3").arg(QString::number(pid), key.toString(), tail);
}

QString ferroCommandTopic(InputToken::Enum input, int pid, const QString& tail, const QString& tag)
{
    QString topic = QStringLiteral("Ferro/%1/%2%3").arg(enumToStr<InputToken>(input), QString::number(pid), tail);
    if (!tag.isEmpty())
        topic += QLatin1Char('/') + tag;
    return topic;
}

} // namespace Vesk::Orvel::Synchronizer
