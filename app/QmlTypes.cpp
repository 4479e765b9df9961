/*
 * Registers QML types under one module address and keeps a ledger of what was registered, as which
 * kind and by which layer. registerLayer() sets the current layer while a registration function
 * runs, and record() stamps that name on each entry it appends.
 */
#include "app/QmlTypes.h"

#include <QMetaObject>

namespace Vesk::Orvel::QmlTypes {

namespace {

QVector<Registration>& entries()
{
    // Built on first use, so the list is ready even for a caller that runs during static
    // initialisation.
    static QVector<Registration> list;
    return list;
}

QString& currentLayer()
{
    static QString layer;
    return layer;
}

} // namespace

const char kUri[] = "Orvel";

QString enumReason()
{
    return QStringLiteral("It's enum");
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Creatable:
        return QStringLiteral("creatable");
    case Kind::Singleton:
        return QStringLiteral("singleton");
    case Kind::Enum:
        return QStringLiteral("enum");
    case Kind::Reason:
        return QStringLiteral("reason");
    case Kind::Empty:
        return QStringLiteral("empty");
    // Shares the final return; with no default label, the compiler can warn about an enumerator
    // left out.
    case Kind::Anonymous:
        break;
    }
    return QStringLiteral("anonymous");
}

const QVector<Registration>& ledger()
{
    return entries();
}

void record(const char* name, const QMetaObject& meta, Kind kind, const QString& reason)
{
    entries().append(
        {QString::fromLatin1(name), QString::fromLatin1(meta.className()), kind, reason, currentLayer()});
}

void registerLayer(const char* layer, void (*registration)())
{
    // Restoring the outer name allows nesting: if layer A registers B midway, A's later entries
    // are marked A again.
    const QString outer = currentLayer();
    currentLayer() = QString::fromLatin1(layer);
    registration();
    currentLayer() = outer;
}

void registerModule()
{
    // Makes the module importable in this version even if no type is registered for it.
    qmlRegisterModule(kUri, kMajor, kMinor);
}

void uncreatableMeta(const QMetaObject& meta, const char* name, const QString& reason)
{
    qmlRegisterUncreatableMetaObject(meta, kUri, kMajor, kMinor, name, reason);
    record(name, meta, reason.isEmpty() ? Kind::Empty : Kind::Reason, reason);
}

} // namespace Vesk::Orvel::QmlTypes
