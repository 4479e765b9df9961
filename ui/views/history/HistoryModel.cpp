/*
 * Connects a history page to one journal assistant and undoes that again. add() first detaches the
 * previous assistant, then registers with the reader, connects to the writer it returns, starts
 * the journal and builds the grid. Record changes then run from the writer through dataChanged()
 * into the grid, and the period is read back from the grid's limiter. remove() deletes the grid
 * before release() lets go of the reader, and the destructor needs only release().
 */
#include "ui/views/history/HistoryModel.h"

#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalDSrcReader.h"
#include "history/journal/JournalDSrcWriter.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridPeriodLimiter.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::JournalAssistant;
using Logic::Entities::JournalDSrcReader;
using Logic::Entities::JournalDSrcWriter;

HistoryModel::HistoryModel(QQuickItem* parent)
    : QQuickItem(parent)
{
}

HistoryModel::~HistoryModel()
{
    // A page may go without removing its assistant: the reader must not keep serving a model
    // that is gone, nor its writer call back into a half-destroyed one.
    release();
}

QDateTime HistoryModel::from() const
{
    // While add() is starting the journal there is no grid yet, so a caller then gets null dates
    // and an inactive period.
    return m_grid ? m_grid->periodLimiter()->from() : QDateTime();
}

QDateTime HistoryModel::to() const
{
    return m_grid ? m_grid->periodLimiter()->to() : QDateTime();
}

bool HistoryModel::isActive() const
{
    return m_grid && m_grid->periodLimiter()->isActive();
}

void HistoryModel::add(JournalAssistant* assistant)
{
    // Adding the assistant already shown is a no-op and does not restart its journal.
    if (!assistant || (m_grid && m_grid->assistant() == assistant))
        return;
    // One model serves one assistant: a second one would feed its rows into the same grid.
    if (m_current && m_current->assistant != assistant)
        remove(m_current->assistant);
    // release() leaves the grid in place, so a grid may still be here with no m_current.
    if (m_grid)
        remove(m_grid->assistant());

    JournalDSrcReader* reader = assistant->journalDS();
    JournalDSrcWriter* writer = reader ? reader->setJournalModel(this) : nullptr;
    auto current = std::make_unique<Current>(Current{assistant, writer, {}, {}});
    if (writer) {
        // Connected before initJournal(), so that a countdown change during the start is not lost.
        current->records = connect(writer, &JournalDSrcWriter::recordsChanged, this, &HistoryModel::dataChanged);
        current->countDown = connect(writer, &JournalDSrcWriter::countDownChanged, this, &HistoryModel::onProgress);
    }
    m_current = std::move(current);
    if (reader)
        reader->initJournal(writer);

    m_grid = new HistoryGrid(this, assistant);
    m_limiterConnection = connect(m_grid->periodLimiter(), &HistoryGridPeriodLimiter::intervalChanged, this,
                                  &HistoryModel::intervalChanged);
    // Both signals wait until the grid is set, so that listeners read the new period and grid.
    Q_EMIT intervalChanged();
    Q_EMIT gridChanged();
}

void HistoryModel::remove(JournalAssistant* assistant)
{
    if (m_grid && m_grid->assistant() == assistant) {
        disconnect(m_limiterConnection);
        delete m_grid;
        // Cleared before gridChanged() so that no listener reads the deleted grid.
        m_grid = nullptr;
    }
    Q_EMIT gridChanged();
    if (m_current && m_current->assistant == assistant)
        release();
}

void HistoryModel::release()
{
    if (!m_current)
        return;
    // Emptying m_current first makes a nested release() return at once. If the assistant is
    // already gone, reader is null and only the connections are dropped.
    const std::unique_ptr<Current> current = std::move(m_current);
    JournalDSrcReader* reader = current->assistant ? current->assistant->journalDS() : nullptr;
    if (reader)
        reader->exitJournal(current->writer);
    disconnect(current->records);
    disconnect(current->countDown);
    if (reader)
        reader->unsetJournalModel(this);
}

void HistoryModel::dataChanged(bool added, int first, int count)
{
    if (!m_grid)
        return;
    // The writer is passed only for added records; any other change hands the grid a null one.
    m_grid->updateData(added && m_current ? m_current->writer : nullptr, first, count);
}

void HistoryModel::onProgress(int value)
{
    m_progress = value;
    Q_EMIT progressChanged();
}

} // namespace Vesk::Orvel::Engine
