#pragma once

#include "history/journal/IJournalModel.h"
#include "history/journal/JournalAssistant.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Vesk::Orvel::Logic::Entities {
class JournalDSrcWriter;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class HistoryGrid;

// The journal model of one history page ("VeskHistoryM"): attached to one journal assistant at a
// time, it mirrors its writer's record list into a grid and passes the writer's countdown on.
class HistoryModel : public QQuickItem, public Logic::Entities::IJournalModel
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IJournalModel)
    Q_PROPERTY(Vesk::Orvel::Engine::HistoryGrid* grid READ grid NOTIFY gridChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)

public:
    explicit HistoryModel(QQuickItem* parent = nullptr);
    ~HistoryModel() override;

    HistoryGrid* grid() const { return m_grid; }
    int progress() const { return m_progress; }

    QDateTime from() const override;
    QDateTime to() const override;
    bool isActive() const override;
    void clear() override {}

Q_SIGNALS:
    void intervalChanged();
    void gridChanged();
    void progressChanged();

public Q_SLOTS:
    void release();
    void dataChanged(bool added, int first, int count);
    void onProgress(int value);

public:
    Q_INVOKABLE void add(Vesk::Orvel::Logic::Entities::JournalAssistant* assistant);
    Q_INVOKABLE void remove(Vesk::Orvel::Logic::Entities::JournalAssistant* assistant);

private:
    struct Current
    {
        // Guarded: the assistant may go while it is shown.
        QPointer<Logic::Entities::JournalAssistant> assistant;
        Logic::Entities::JournalDSrcWriter* writer;
        QMetaObject::Connection records;
        QMetaObject::Connection countDown;
    };

    std::unique_ptr<Current> m_current;
    HistoryGrid* m_grid = nullptr;
    QMetaObject::Connection m_limiterConnection;
    int m_progress = 2147483647;
};

} // namespace Vesk::Orvel::Engine
