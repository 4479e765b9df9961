#pragma once

#include <QByteArray>
#include <QSharedDataPointer>

#include "app/QLoader.h"
#include "model/Root.h"
#include "sync/loader/FirmwareParts.h"

namespace Vesk::Orvel::Synchronizer {

// The loader job that parses a project archive (a ZIP file in memory) into a new root, reading
// only the record kinds of the parts asked for. On the client side it also mirrors the
// archive's other files into this run's session directory.
class CvpDataLoader : public QLoader
{
    Q_OBJECT
public:
    // `archive` is the caller's and must stay alive until `exec` (or `loadCvp`) returns.
    CvpDataLoader(QEventLoop* loop, const QByteArray& archive, const FirmwareParts::Flags& parts, bool client);

    Zir::EntityType::Flags mask() const { return m_mask; }
    bool isClient() const { return m_client; }

    // The parsed project; an empty root before a successful parse and after a failed one.
    const QSharedDataPointer<Zir::Root>& root() const { return m_root; }
    QSharedDataPointer<Zir::Root> takeRoot();

    // The parse itself, on the calling thread: false (and an empty root) when the bytes are no
    // readable archive or the archive or one of its members is larger than the archive cap.
    bool loadCvp();

    // Loads of data that simulated devices need once a project has been parsed; a higher layer
    // registers them at start-up. They run on the loader thread after every successful parse
    // and must themselves skip what is already loaded. Registering one twice keeps one entry.
    using DemoSeriesLoader = void (*)();
    static void registerDemoSeriesLoader(DemoSeriesLoader loader);

protected:
    // Throws "Failed to read as archive" when the parse fails.
    void invoke() override;

private:
    Zir::EntityType::Flags m_mask;
    const QByteArray& m_archive;
    bool m_client;
    QSharedDataPointer<Zir::Root> m_root;
};

} // namespace Vesk::Orvel::Synchronizer
