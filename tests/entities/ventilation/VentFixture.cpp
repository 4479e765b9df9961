/*
 * Builds ventilation devices from test records through a real entity factory, then reads back what
 * they did to the recording manager. Both device() and constructOnLoaderThread() go through
 * construct(), which asks the shared factory for the class of the record's type. schemeFault()
 * joins the reader and variable probes with reference counting, and command() unpacks the newest
 * sent item. QML tests call registerTypes() before document(), so that the module's import
 * resolves.
 */
#include "VentFixture.h"

#include "app/AppQml.h"
#include "app/values/QRGBBase.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/ventilation/VentilationQml.h"
#include "history/HistoryQml.h"
#include "model/ZirQml.h"
#include "packets/items/PacketQmlTypes.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/ventilation/VentilationEntities.h"
#include "packets/items/SynItem.h"
#include "sync/variables/VariableManager.h"

#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>

namespace VentTest {

namespace E = O::Logic::Entities;

const E::EntityFactory& factory()
{
    // Initialising a local static is thread-safe in C++, which matters because a loader thread may
    // be the first to get here. The factory is never deleted, so it outlasts every device.
    static const auto* made = [] {
        auto* live = new E::EntityFactory(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerVentilationEntities(*live, simulated);
        return live;
    }();
    return *made;
}

QSharedPointer<E::EngineryObject> construct(LightTest::Record& rec, O::Synchronizer::INavoManager* manager,
                                        E::MemberList* members)
{
    // Stands in for a null list, so args.members points at a list either way; it must stay in
    // scope until build() returns.
    E::MemberList none;
    E::DeviceArgs args{&rec.enginery, rec.providers, manager};
    args.members = members ? members : &none;
    return qSharedPointerCast<E::EngineryObject>(
        factory().build(int(rec.enginery.get_type()), rec.enginery.get_id(), args));
}

QSharedPointer<E::EngineryObject> constructOnLoaderThread(LightTest::Record& rec, O::Synchronizer::INavoManager* manager)
{
    QSharedPointer<E::EngineryObject> object;
    QThread* target = QThread::currentThread();
    QThread* loader = QThread::create([&] {
        object = construct(rec, manager);
        // A QObject can only be pushed to another thread from the one it lives in, so the move
        // happens here and not after wait(). Children move along.
        if (object)
            object->moveToThread(target);
    });
    loader->start();
    // The lambda writes to locals by reference, so the function may not go on before the thread
    // has finished.
    loader->wait();
    delete loader;
    return object;
}

Device device(const QString& type, int id, O::Synchronizer::INavoManager* manager, bool editor,
              const QJsonObject& attributes)
{
    Device d;
    d.rec = LightTest::record(type, id, attributes);
    d.object = construct(*d.rec, manager);
    if (d.object && editor)
        d.object->invalidateAccessRights(false);
    return d;
}

QVector<int> readClasses(BelvoTest::RecordingNavoManager& manager, int id)
{
    QVector<int> found;
    // Class 0 as well: a reader there would be a device that serves no type of its record.
    if (manager.variableManager().classIdReader(qMakePair(id, 0)))
        found.append(0);
    // Scanning upwards gives ascending ids, and schemeFault() compares in order, so expected lists
    // must be ascending too.
    for (int cls = 1090000; cls < 1092500; ++cls)
        if (manager.variableManager().classIdReader(qMakePair(id, cls)))
            found.append(cls);
    return found;
}

bool anyVariable(BelvoTest::RecordingNavoManager& manager, int id)
{
    // A variable key holds the device id above an 8-bit index: id 45 covers keys 11520 to 11775.
    for (uint index = 0; index < 256; ++index)
        if (manager.variableManager().variableProcessor(uint(id) * 256u + index))
            return true;
    return false;
}

QString schemeFault(E::EngineryObject& device, BelvoTest::RecordingNavoManager& manager, const QVector<int>& expected)
{
    const int id = device.devId();
    const auto describe = [](const QVector<int>& classes) {
        QStringList parts;
        for (int cls : classes)
            parts << QString::number(cls);
        return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
    };
    if (device.refCount() != 1)
        return QStringLiteral("born with %1 references").arg(device.refCount());
    if (readClasses(manager, id) != expected)
        return QStringLiteral("reads %1, not %2").arg(describe(readClasses(manager, id)), describe(expected));
    // Evaluated left to right: the count goes to 2 and back to 1 before the readers are compared.
    if (device.addRef() != 2 || device.release() != 1 || readClasses(manager, id) != expected)
        return QStringLiteral("a second reference changed the readers to %1").arg(describe(readClasses(manager, id)));
    if (anyVariable(manager, id))
        return QStringLiteral("a legacy variable is registered");
    // Reaching zero takes the readers back but leaves the object alive, as its shared pointer owns
    // it.
    if (device.release() != 0 || !readClasses(manager, id).isEmpty())
        return QStringLiteral("left after the last release: %1").arg(describe(readClasses(manager, id)));
    // Back to the state of birth for the rest of the test.
    device.addRef();
    return QString();
}

Command command(const BelvoTest::RecordingNavoManager& manager)
{
    Command out;
    const auto items = manager.synItems();
    out.items = items.size();
    if (items.isEmpty())
        return out;
    // With several items sent, only the newest is described, while the count covers all.
    const QJsonObject item = items.last()->save();
    const QJsonObject address = item.value("address").toObject();
    out.cls = address.value("class").toInt();
    out.withPath = address.contains("path");
    out.action = item.value("action").toString();
    // An item without data gives an undefined value here, unlike the null of an untouched Command.
    out.value = item.value("data").toObject().value("value");
    return out;
}

void registerTypes()
{
    namespace E = O::Logic::Entities;
    O::registerValueTypes();
    // Lets QSignalSpy record the argument of validChanged(const QObject*).
    qRegisterMetaType<const QObject*>("const QObject*");
    O::System::registerAppQmlTypes();
    O::Zir::registerZirQmlTypes();
    O::Rozodu::registerPacketQmlTypes();
    E::registerEntityCoreQmlTypes();
    E::registerHistoryQmlTypes();
    E::registerVentilationQmlTypes();
}

std::unique_ptr<QObject> document(QQmlEngine& engine, const QByteArray& body)
{
    QQmlComponent component(&engine);
    // The body starts on the document's fourth line, so logged error lines are three ahead of the
    // body's own.
    component.setData("import QtQuick 2.15\nimport Orvel 1.0\nQtObject {\n" + body + "\n}\n", QUrl());
    std::unique_ptr<QObject> root(component.create());
    if (!root)
        qWarning().noquote() << component.errorString();
    return root;
}

} // namespace VentTest
