#include "ui/views/history/CSVExporter.h"

#include "model/Linker.h"
#include "model/Root.h"
#include "model/ZirEnums.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridSFModel.h"

#include <QDateTime>
#include <QFile>
#include <QMetaEnum>
#include <QStandardPaths>
#include <QTextStream>
#include <QtDebug>

namespace Vesk::Orvel::Engine {

namespace {

// A field between double quotes; a quote inside is doubled so that quotes, commas and line
// breaks of the value stay within its field.
QString quoted(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// The project's custom type alias for that id, else the enumerator name by row kind, else
// nothing.
QString typeText(int type, bool duvovodaz)
{
    const CurrentProject project = GridValuesResolver::currentProject();
    if (project.root && project.linker) {
        const int index = project.linker->findCustomTypeIndex(type);
        const auto& types = project.root->customTypes();
        if (index >= 0 && index < types.size() && types[index])
            return types[index]->get_alias();
    }
    const QMetaEnum meta = duvovodaz ? QMetaEnum::fromType<Zir::DuvovodazType::Enum>()
                                     : QMetaEnum::fromType<Zir::EngineryType::Enum>();
    return QString::fromLatin1(meta.valueToKey(type));
}

} // namespace

CSVExporter::CSVExporter(QObject* parent)
    : QObject(parent)
    , m_dialog(nullptr, QString(), QString(), QString())
{
    m_dialog.setAcceptMode(QFileDialog::AcceptSave);
    m_dialog.setDefaultSuffix(QStringLiteral("csv"));
    m_dialog.setFileMode(QFileDialog::AnyFile);
    m_dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    m_dialog.selectFile(QStringLiteral("logbook.csv"));
    m_dialog.setModal(true);
    connect(&m_dialog, &QFileDialog::fileSelected, this, &CSVExporter::saveToFile);
}

CSVExporter::~CSVExporter() = default;

void CSVExporter::doExport(HistoryGridSFModel* model)
{
    m_model = model;
    m_dialog.open();
}

bool CSVExporter::saveToFile(const QString& file)
{
    if (!m_model) {
        qWarning() << "CSV export: no table to export to" << file;
        return false;
    }
    QString path = file;
    if (!path.endsWith(QLatin1String(".csv")))
        path += QLatin1String(".csv");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qWarning() << "CSV export: cannot open" << path << out.errorString();
        return false;
    }
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << QStringLiteral("№,Тип записи,Дата,Событие,Знач. параметра,Локации,Устройство,Тип устройства, "
                             "Имя пользователя")
           << '\n';

    const HistoryGridSFModel& model = *m_model;
    const QString blank = QStringLiteral(" ");
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex index = model.index(r, 0);
        // A value the row lacks stands as one blank in place of its whole field.
        const auto field = [&](int role, const auto& write) {
            const QVariant v = index.data(role);
            return (!v.isValid() || v.isNull()) ? blank : write(v);
        };
        const auto text = [](const QVariant& v) { return quoted(v.toString()); };
        const bool duvovodaz = index.data(HistoryGrid::IsDuvovodazRole).toBool();
        const QStringList fields{
            field(HistoryGrid::IdRole, [](const QVariant& v) { return QString::number(v.toLongLong()); }),
            field(HistoryGrid::EventTypeRole, [](const QVariant& v) { return journalEventTypeText(v.toInt()); }),
            field(HistoryGrid::TimestampRole,
                  [](const QVariant& v) {
                      return quoted(v.toDateTime().toString(QStringLiteral("dd.MM.yyyy:hh:mm:ss.zzz")));
                  }),
            field(HistoryGrid::UnitRole, text),
            field(HistoryGrid::ValueRole, text),
            field(HistoryGrid::LocationRole, text),
            field(HistoryGrid::EntityNameRole, text),
            field(HistoryGrid::EngineryTypeRole,
                  [duvovodaz](const QVariant& v) { return quoted(typeText(v.toInt(), duvovodaz)); }),
            field(HistoryGrid::DisplayNameRole, text),
        };
        stream << fields.join(QLatin1Char(',')) << '\n';
    }
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        qWarning() << "CSV export: cannot write" << path << out.errorString();
        return false;
    }
    return true;
}

} // namespace Vesk::Orvel::Engine
