#pragma once

#include <QString>
#include <QVector>
#include <QtQml/qqml.h>

struct QMetaObject;

// The one way a layer makes a class known to QML. Every type goes into the module "Orvel" 1.0
// under one of a few kinds, and each registration is written into a ledger as well: QtQml can
// neither list the types of a module nor find an anonymous one, so the ledger is how the module
// is checked against what it should hold.
namespace Vesk::Orvel::QmlTypes {

// The kinds, in the words the ledger reads back (kindName).
enum class Kind {
    Creatable,   // QML creates it
    Singleton,   // one instance per engine, made on first use
    Enum,        // an enumeration holder, read for its values; uncreatable with enumReason()
    Reason,      // uncreatable, with its own error text
    Empty,       // uncreatable, with no text of its own
    Anonymous,   // no QML name: QML holds such objects but cannot name the type
};

struct Registration
{
    QString name;        // the QML name; empty for an anonymous type
    QString className;   // from the meta-object, with its namespaces
    Kind kind;
    QString reason;      // the error text of an uncreatable kind
    QString layer;       // the folder of the layer whose registration made it (registerLayer)
};

extern const char kUri[];
constexpr int kMajor = 1;
constexpr int kMinor = 0;

// The error text of every enumeration holder.
QString enumReason();
QString kindName(Kind kind);

// Every registration made through the functions below, in the order they ran.
const QVector<Registration>& ledger();
void record(const char* name, const QMetaObject& meta, Kind kind, const QString& reason = QString());

// Runs one layer's registration function, writing `layer` (its folder, "ui/scene") into each row
// it adds to the ledger, so that the documents of a layer can be checked against the layers of
// the types they name. A registration made outside it has no layer.
void registerLayer(const char* layer, void (*registration)());

// The module itself, so that "import Orvel 1.0" works in a document that names none of its types.
void registerModule();

template<class T>
void creatable(const char* name)
{
    qmlRegisterType<T>(kUri, kMajor, kMinor, name);
    record(name, T::staticMetaObject, Kind::Creatable);
}

template<class T, class Factory>
void singleton(const char* name, Factory factory)
{
    qmlRegisterSingletonType<T>(kUri, kMajor, kMinor, name, factory);
    record(name, T::staticMetaObject, Kind::Singleton);
}

// A QObject class that QML names but never creates; an empty reason makes it Kind::Empty.
template<class T>
void uncreatable(const char* name, const QString& reason = QString())
{
    qmlRegisterUncreatableType<T>(kUri, kMajor, kMinor, name, reason);
    record(name, T::staticMetaObject, reason.isEmpty() ? Kind::Empty : Kind::Reason, reason);
}

// A gadget or namespace that QML names but never creates (its enumerations and nothing more).
void uncreatableMeta(const QMetaObject& meta, const char* name, const QString& reason = QString());

// A gadget or namespace of enumerations.
template<class T>
void enumeration(const char* name)
{
    qmlRegisterUncreatableMetaObject(T::staticMetaObject, kUri, kMajor, kMinor, name, enumReason());
    record(name, T::staticMetaObject, Kind::Enum, enumReason());
}

template<class T>
void anonymous()
{
    qmlRegisterAnonymousType<T>(kUri, kMajor);
    record(nullptr, T::staticMetaObject, Kind::Anonymous);
}

} // namespace Vesk::Orvel::QmlTypes
