#pragma once

class QString;
class QByteArray;

namespace Vesk::Orvel::Synchronizer {

// Receives the broker messages of the topics it is registered for.
class ITopicReader
{
public:
    virtual ~ITopicReader() = default;
    virtual void ProcessItem(const QString& topic, const QByteArray& payload, int) = 0;
};

} // namespace Vesk::Orvel::Synchronizer
