#pragma once

#include <QVector>

namespace Vesk::Orvel::Rozodu {
class JIItemReader;
}
namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}

namespace Vesk::Orvel::Logic::Entities {

// The readers of a DALI control gear in the order it registers them, each with its class id,
// laid down once when the gear is built. A gear registers two or three dozen readers at its
// first reference and a floor's lights reference hundreds of gear at once, so the gear walks
// this one list instead of its channels and keeps its registrations here rather than in the
// entity base's map. The list goes first when its gear is destroyed, taking every
// registration still standing with it, so that no item reaches a channel being destroyed.
class DaliReaders
{
public:
    explicit DaliReaders(Synchronizer::INavoManager* manager) : m_manager(manager) {}
    ~DaliReaders();
    DaliReaders(const DaliReaders&) = delete;
    DaliReaders& operator=(const DaliReaders&) = delete;

    // The reader with the class id it has now, after those added before it.
    void add(Rozodu::JIItemReader* reader);
    // Registers every reader under (id, its class id), in order; the first reader of a key
    // wins, and a registration lost to another is never undone from here.
    void listenAll(int id);
    // Removes, in the same order, every registration made by listenAll that still stands.
    void shutdownAll();

    // The class ids in the order they are registered.
    QVector<int> classIds() const;

private:
    struct Entry
    {
        int cls;
        Rozodu::JIItemReader* reader;
    };

    Synchronizer::INavoManager* m_manager;
    QVector<Entry> m_entries;
    int m_id = 0;
    bool m_listening = false;
};

} // namespace Vesk::Orvel::Logic::Entities
