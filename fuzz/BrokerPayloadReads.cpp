// One broker message through the bridge's topic grammar and payload checks, and the item the
// session then reads from what the bridge passes on.
#include "fuzz/FuzzBodies.h"

#include "packets/items/SynItem.h"
#include "sync/bridge/BridgeTopics.h"
#include "sync/bridge/PnxBridge.h"
#include "sync/variables/Variable.h"

#include <QJsonObject>
#include <QUuid>

namespace BelvoFuzz {

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;

namespace {

// Fills an item from the object and saves it again; the result is dropped, since only getting
// through both steps matters.
void sessionReads(const QJsonObject& object)
{
    Rozodu::SynItem item;
    item.fill(object);
    item.save();
}

} // namespace

void brokerPayloads(const QByteArray& bytes)
{
    static const QUuid key(QStringLiteral("{0000000b-0000-0000-0000-000000000001}"));
    // Only the first newline splits: "a/b\nx\ny" gives topic "a/b" and payload "x\ny". Without
    // one, the whole input is the topic and the empty payload ends the run below.
    const int split = bytes.indexOf('\n');
    const QString topic = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QByteArray payload = split < 0 ? QByteArray() : bytes.mid(split + 1);
    BridgeTokens tokens;
    QString tag;
    if (!parseBridgeTopic(topic, 5, key, tokens, tag) || payload.isEmpty())
        return;
    QJsonObject object;
    // The topic's head picks the payload reader, and a payload its reader refuses goes no further.
    switch (tokens.head) {
    case HeadToken::Navo3: {
        Variable variable;
        if (readOneVariable(payload, variable))
            variable.toJson(false, false);
        break;
    }
    case HeadToken::Rozodu:
        if (readOneItem(payload, object))
            sessionReads(object);
        break;
    case HeadToken::Ferro: {
        QJsonObject item;
        // The state is first turned into an item using the topic's tokens and tag, and the session
        // reads that item, not the raw object.
        if (readOneObject(payload, object) && ferroStateItem(tokens, tag, object, item))
            sessionReads(item);
        break;
    }
    case HeadToken::Project:
    case HeadToken::Application:
        // Text that is no decimal number gives 0 here, without an error.
        payload.toUInt(nullptr, 10);
        break;
    case HeadToken::Unknown:
        break;
    }
}

} // namespace BelvoFuzz
