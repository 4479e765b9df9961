#pragma once
// What the meeting-room benchmarks share: records filled as the archive reader fills them, and a
// room's side that counts the items of every valid poll result.
#include "entities/core/base/IEventsHandler.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace MeetingBench {

class CountingHandler : public QObject, public Vesk::Orvel::Logic::Entities::IEventsHandler
{
public:
    void fillProcessing(bool, bool) override {}
    void fillData(bool valid, QJsonObject, QJsonObject resource, QSet<QString>) override
    {
        items += valid ? resource.value("Items").toArray().size() : 0;
    }
    long long items = 0;
};

template<class R>
std::unique_ptr<R> record(const QJsonObject& object)
{
    auto out = std::make_unique<R>();
    out->fill(object);
    return out;
}

} // namespace MeetingBench
