#include "ui/views/history/CSVExporter.h"

#include "model/Linker.h"
#include "model/Root.h"
#include "model/ZirEnums.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/views/ViewsLog.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridSFModel.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMetaEnum>
#include <QStandardPaths>
#include <QTextStream>
#include <QtDebug>

namespace Vesk::Orvel::Engine {

namespace {

// A field between double quotes, appended to line; a quote inside is doubled so that quotes,
// commas and line breaks of the value stay within its field.
void appendQuoted(QString& line, const QString& text)
{
    line += QLatin1Char('"');
    if (text.contains(QLatin1Char('"'))) {
        for (const QChar c : text) {
            if (c == QLatin1Char('"'))
                line += c;
            line += c;
        }
    } else {
        line += text;
    }
    line += QLatin1Char('"');
}

// value in decimal with at least `width` digits.
void appendDigits(QString& line, int value, int width)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < int(sizeof digits));
    for (int i = n; i < width; ++i)
        line += QLatin1Char('0');
    while (n > 0)
        line += QLatin1Char(digits[--n]);
}

// "dd.MM.yyyy:hh:mm:ss.zzz" written digit by digit: QDateTime::toString parses its format anew
// on every call, a sixth of a long export's time. Years outside four digits keep Qt's own text.
void appendTimestamp(QString& line, const QDateTime& time)
{
    const QDate date = time.date();
    if (date.year() < 1 || date.year() > 9999) {
        line += time.toString(QStringLiteral("dd.MM.yyyy:hh:mm:ss.zzz"));
        return;
    }
    const QTime clock = time.time();
    appendDigits(line, date.day(), 2);
    line += QLatin1Char('.');
    appendDigits(line, date.month(), 2);
    line += QLatin1Char('.');
    appendDigits(line, date.year(), 4);
    line += QLatin1Char(':');
    appendDigits(line, clock.hour(), 2);
    line += QLatin1Char(':');
    appendDigits(line, clock.minute(), 2);
    line += QLatin1Char(':');
    appendDigits(line, clock.second(), 2);
    line += QLatin1Char('.');
    appendDigits(line, clock.msec(), 3);
}

// The project's custom type alias for that id, else the enumerator name by row kind, else
// nothing.
QString typeText(const CurrentProject& project, int type, bool duvovodaz)
{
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
        qCWarning(lcViews) << "CSV export: no table to export to" << file;
        return false;
    }
    QString path = file;
    if (!path.endsWith(QLatin1String(".csv")))
        path += QLatin1String(".csv");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qCWarning(lcViews) << "CSV export: cannot open" << path << out.errorString();
        return false;
    }
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << QStringLiteral("№,Тип записи,Дата,Событие,Знач. параметра,Локации,Устройство,Тип устройства, "
                             "Имя пользователя")
           << '\n';

    const HistoryGridSFModel& model = *m_model;
    // The project and the type texts hold still for one export: each text is looked up once.
    const CurrentProject project = GridValuesResolver::currentProject();
    QHash<qint64, QString> typeTexts;
    QString line;
    for (int r = 0; r < model.rowCount(); ++r) {
        // Read from the grid itself: the proxy maps every role's read again.
        const QModelIndex index = model.mapToSource(model.index(r, 0));
        line.resize(0);
        // A value the row lacks stands as one blank in place of its whole field.
        const auto field = [&](int role, const auto& write) {
            const QVariant v = index.data(role);
            if (!v.isValid() || v.isNull())
                line += QLatin1Char(' ');
            else
                write(v);
        };
        const auto text = [&line](const QVariant& v) { appendQuoted(line, v.toString()); };
        const bool duvovodaz = index.data(HistoryGrid::IsDuvovodazRole).toBool();
        field(HistoryGrid::IdRole, [&line](const QVariant& v) { line += QString::number(v.toLongLong()); });
        line += QLatin1Char(',');
        field(HistoryGrid::EventTypeRole, [&line](const QVariant& v) { line += journalEventTypeText(v.toInt()); });
        line += QLatin1Char(',');
        field(HistoryGrid::TimestampRole, [&line](const QVariant& v) {
            line += QLatin1Char('"');
            appendTimestamp(line, v.toDateTime());
            line += QLatin1Char('"');
        });
        for (const int role : {int(HistoryGrid::UnitRole), int(HistoryGrid::ValueRole), int(HistoryGrid::LocationRole),
                               int(HistoryGrid::EntityNameRole)}) {
            line += QLatin1Char(',');
            field(role, text);
        }
        line += QLatin1Char(',');
        field(HistoryGrid::EngineryTypeRole, [&](const QVariant& v) {
            const int type = v.toInt();
            const qint64 key = (qint64(duvovodaz) << 32) | quint32(type);
            auto it = typeTexts.constFind(key);
            if (it == typeTexts.cend())
                it = typeTexts.insert(key, typeText(project, type, duvovodaz));
            appendQuoted(line, *it);
        });
        line += QLatin1Char(',');
        field(HistoryGrid::DisplayNameRole, text);
        line += QLatin1Char('\n');
        stream << line;
    }
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        qCWarning(lcViews) << "CSV export: cannot write" << path << out.errorString();
        return false;
    }
    return true;
}

} // namespace Vesk::Orvel::Engine
