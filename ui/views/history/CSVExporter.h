#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Vesk::Orvel::Engine {

class HistoryGridSFModel;

// Saves what the history table shows, in its current filter and order, to a comma-separated
// file the user picks in a save dialog. The dialog is kept between exports so that it
// remembers the last folder and name.
class CSVExporter : public QObject
{
    Q_OBJECT

public:
    explicit CSVExporter(QObject* parent = nullptr);
    ~CSVExporter() override;

    // Remembers the model and opens the save dialog without waiting for it.
    Q_INVOKABLE void doExport(Vesk::Orvel::Engine::HistoryGridSFModel* model);

    const QFileDialog& dialog() const { return m_dialog; }

public Q_SLOTS:
    // Writes the remembered model to file (".csv" appended unless it ends so); false when
    // there is no model yet or the file cannot be opened, each logged.
    bool saveToFile(const QString& file);

private:
    QFileDialog m_dialog;
    QPointer<HistoryGridSFModel> m_model;
};

} // namespace Vesk::Orvel::Engine
