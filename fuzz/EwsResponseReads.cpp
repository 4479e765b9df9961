/*
 * Builds a response from the bytes and checks its shape, keeping refusals, which arrive as
 * exceptions, apart from broken promises, which end the process through qFatal.
 */
#include "fuzz/EwsResponseReads.h"

#include <QByteArray>
#include <QJsonArray>

#include "app/json/JsonError.h"
#include "entities/meeting/ews/Response.h"

namespace BelvoFuzz {

int readEwsResponse(const QByteArray& bytes)
{
    try {
        const EWS::Response answer(bytes);
        if (answer.size() != 1 || !answer.value(QStringLiteral("Items")).isArray())
            qFatal("an answer of %d keys, or without an array of items", int(answer.size()));
        const QJsonArray items = answer.value(QStringLiteral("Items")).toArray();
        for (const QJsonValue item : items)
            if (!item.isObject() && !item.isString())
                qFatal("an entry that is neither a record nor a text");
        // An empty array gives 0, which stays distinct from the -1 of a refusal.
        return items.size();
    } catch (const EWS::ParseError& error) {
        // A parse error must carry a message; a record error is accepted without that check.
        if (error.message().isEmpty())
            qFatal("a refusal without the reader's text");
    } catch (const Vesk::Orvel::JsonError&) {
        // a record error is a refusal too
    }
    return -1;
}

} // namespace BelvoFuzz
