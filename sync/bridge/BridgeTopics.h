#pragma once

#include "packets/classid/ClassId.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QUuid;

namespace Vesk::Orvel::Synchronizer {

// Topic vocabulary of the broker bridge; a segment matches a key by exact, case-sensitive name.
class HeadToken
{
    Q_GADGET
public:
    enum Enum : int { Navo3 = 0, Rozodu = 1, Ferro = 2, Project = 3, Application = 4, Unknown = 5 };
    Q_ENUM(Enum)
};

class InputToken
{
    Q_GADGET
public:
    enum Enum : int { Set = 0, Renew = 1, State = 2, Reply = 3, Unknown = 4 };
    Q_ENUM(Enum)
};

class GroupToken
{
    Q_GADGET
public:
    enum Enum : int { Equipment = 0, Hardware = 1, Location = 2, History = 3, Unknown = 4 };
    Q_ENUM(Enum)
};

// What one broker topic names.
struct BridgeTokens
{
    HeadToken::Enum head = HeadToken::Unknown;
    InputToken::Enum input = InputToken::Unknown;
    GroupToken::Enum group = GroupToken::Unknown;
    int id = -1;    // device, location, manager or provider; the project for history and project topics
    int index = -1; // variable index of a legacy topic
    Rozodu::ClassId::Enum cls = static_cast<Rozodu::ClassId::Enum>(0);
};

// Parses a received topic of project pid and session key. Topics of other projects, replies
// to other sessions and anything outside the grammar fail; nothing is logged, the bridge runs
// this for every broker message.
bool parseBridgeTopic(const QString& topic, int pid, const QUuid& key, BridgeTokens& tokens, QString& tag);

// The subscriptions of a bridge session, in the order they are sent.
QStringList bridgeSubscriptions(int pid, const QUuid& key, bool ferroDialect);

// Navo3/Command/<pid>[/<key>]/Equipment/<type>/<devId>/<idx>; the key only for a request.
QString navoCommandTopic(int pid, const QUuid* requestKey, const QString& type, int devId, int idx);
// Rozodu/Command/<pid>/<key><tail>
QString rozoduCommandTopic(int pid, const QUuid& key, const QString& tail);
// Ferro/<Set|Renew>/<pid><tail>[/<tag>]
QString ferroCommandTopic(InputToken::Enum input, int pid, const QString& tail, const QString& tag);

} // namespace Vesk::Orvel::Synchronizer
