#include "packets/holders/DefaultData.h"

#include "packets/holders/DefaultDataTable.h"

#include "app/settings/CoreOptions.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QMutex>
#include <QtCore/QVector>

#include <algorithm>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

namespace {

// The demo cloud code the portal link opens is a client setting; without client settings (a tool
// or test that builds none) the setting's default applies.
QString demoCloudCode()
{
    if (const System::CoreOptions* options = GetCoreOptions())
        return options->demoCloudCode();
    return QStringLiteral("612093706151");
}

const QVector<QJsonValue>& parsedDocuments()
{
    static const QVector<QJsonValue> docs = [] {
        QVector<QJsonValue> out(DefaultDataTable::documentCount);
        for (int i = 0; i < DefaultDataTable::documentCount; ++i) {
            if (const char* text = DefaultDataTable::documents[i])
                out[i] = QJsonDocument::fromJson(QByteArray::fromRawData(text, int(qstrlen(text)))).object();
        }
        return out;
    }();
    return docs;
}

// Built once per code: the text follows the setting without being rebuilt on every lookup.
QJsonValue portalLink()
{
    static QMutex mutex;
    static QString code;
    static QJsonValue doc;
    static bool built = false;
    const QString current = demoCloudCode();
    QMutexLocker lock(&mutex);
    if (!built || current != code) {
        code = current;
        doc = QJsonObject{{QStringLiteral("value"), QStringLiteral("belvo://loadProject?cloudCode=") + code}};
        built = true;
    }
    return doc;
}

} // namespace

QJsonValue defaultData(ClassId::Enum cls)
{
    using namespace DefaultDataTable;
    const Row* end = rows + rowCount;
    const Row* row = std::lower_bound(rows, end, int(cls), [](const Row& r, int c) { return int(r.cls) < c; });
    if (row == end || row->cls != cls)
        return QJsonValue(QJsonValue::Null);
    if (row->document == portalDocument)
        return portalLink();
    return parsedDocuments().at(row->document);
}

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
