// The scene's control rows over the program's composition: a row a layer gave a maker makes its
// table's class, over the entity the live registry builds for the type (or, for the types no
// registry builds, over the live class built directly); a row with a control class and no maker
// yet is on the committed list controls-pending.txt, and nothing else is.
#include "ui/registration/Composition.h"

#include "CommittedFiles.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "entities/security/live/DoorObject.h"
#include "entities/security/live/TurnstileObject.h"
#include "entities/registry/RegistryProject.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "entities/ventilation/live/AirPipeObject.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"
#include "ui/scene/controls/ControlFactory.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/controls/ControlTable.h"
#include "ui/scene/controls/DadodControl.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

#include <functional>
#include <memory>

using BelvoTest::committedLines;
using BelvoTest::noFaults;

namespace {

namespace E = Vesk::Orvel::Engine;
namespace Entities = Vesk::Orvel::Logic::Entities;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::ProjectSrc;

Zir::EngineryType::Enum typeOf(const E::ControlRow& row)
{
    return Zir::EngineryType::Enum(row.type);
}

// A row is done when every generation it has has a maker.
bool hasAllMakers(const E::ControlRow& row)
{
    return E::hasControlMaker(typeOf(row)) && (!row.twoGenerations() || E::hasControlMaker(typeOf(row), true));
}

QStringList pendingLines()
{
    return committedLines(QStringLiteral("controls-pending.txt"));
}

// A class (with all its namespaces) is the table's class when it ends in the table's name.
bool sameClass(const QString& className, const char* table)
{
    const QString name = QString::fromLatin1(table);
    return className == name || className.endsWith(QStringLiteral("::") + name);
}

// Entity classes that declare nothing to the meta-object system (QML sees them as their entity
// base): the two lighting sensors, the first-generation curtain and shutter (both veils), the
// turnstile, the air pipes. Their class is asked of the C++ type.
struct PlainClass
{
    const char* name;
    bool (*is)(const QObject*);
};
template<class T>
bool isA(const QObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}
const PlainClass kPlainClasses[] = {
    {"LightSensorObject", isA<Entities::LightSensorObject>},
    {"PresenceSensorObject", isA<Entities::PresenceSensorObject>},
    {"CurtainObject", isA<Entities::CurtainObject>},
    {"ShutterObject", isA<Entities::ShutterObject>},
    {"TurnstileObject", isA<Entities::TurnstileObject>},
    {"AirPipeObject", isA<Entities::AirPipeObject>},
};

// Whether the object's class is the table's class or derives from it.
bool ofClass(const QObject* object, const char* table)
{
    for (const PlainClass& plain : kPlainClasses) {
        if (qstrcmp(table, plain.name) == 0)
            return plain.is(object);
    }
    for (const QMetaObject* m = object->metaObject(); m; m = m->superClass()) {
        if (sameClass(QString::fromLatin1(m->className()), table))
            return true;
    }
    return false;
}

// The pending list against the makers the composition registered, both ways.
QStringList pendingFaults()
{
    QStringList faults;
    const QStringList lines = pendingLines();
    QHash<QString, const E::ControlRow*> rows;
    for (const E::ControlRow& row : E::controlTable())
        rows.insert(QString::fromLatin1(row.typeName), &row);
    QSet<QString> listed;
    for (const QString& name : lines) {
        if (listed.contains(name))
            faults << name + QStringLiteral(" is listed twice");
        listed.insert(name);
        const E::ControlRow* row = rows.value(name);
        if (!row)
            faults << name + QStringLiteral(" is listed but is no device type of the control table");
        else if (!row->hasControl())
            faults << name + QStringLiteral(" is listed but its row has no control class");
    }
    for (const E::ControlRow& row : E::controlTable()) {
        if (!row.hasControl())
            continue;
        const QString name = QString::fromLatin1(row.typeName);
        if (hasAllMakers(row) && listed.contains(name))
            faults << name + QStringLiteral(" has its maker: take it off controls-pending.txt");
        else if (!hasAllMakers(row) && !listed.contains(name))
            faults << name + QStringLiteral(" has a control class but no maker, and is not in controls-pending.txt");
    }
    faults.sort();
    return faults;
}

using DirectMaker = std::function<std::unique_ptr<Entities::EngineryObject>(
    const Zir::Enginery*, Entities::EngineryShell::Providers&, BelvoTest::RecordingNavoManager*)>;

// The types no registry builds, whose controls are written against live classes that a later
// registry will build: their devices are built here directly.
QHash<int, DirectMaker> directlyBuilt()
{
    QHash<int, DirectMaker> makers;
    makers.insert(int(Zir::EngineryType::Door), [](const Zir::Enginery* record, Entities::EngineryShell::Providers& providers,
                                                    BelvoTest::RecordingNavoManager* manager) {
        return std::unique_ptr<Entities::EngineryObject>(new Entities::DoorObject(record, providers, manager));
    });
    makers.insert(int(Zir::EngineryType::Turnstile), [](const Zir::Enginery* record,
                                                         Entities::EngineryShell::Providers& providers,
                                                         BelvoTest::RecordingNavoManager* manager) {
        return std::unique_ptr<Entities::EngineryObject>(new Entities::TurnstileObject(record, providers, manager));
    });
    // Renderers and pools have no class of their own: a later registry builds them on the live base.
    for (Zir::EngineryType::Enum type : {Zir::EngineryType::AudioRenderer, Zir::EngineryType::VideoRenderer, Zir::EngineryType::Pool}) {
        makers.insert(int(type), [](const Zir::Enginery* record, Entities::EngineryShell::Providers& providers,
                                    BelvoTest::RecordingNavoManager* manager) {
            return std::make_unique<Entities::EngineryObject>(record, providers, manager);
        });
    }
    return makers;
}

// The settings under which the live registry builds, and the factory serves, one generation.
void speakItems(bool items)
{
    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    options->setProjectSrc(ProjectSrc::Demo);
    options->setUseJSONPacketsInDemo(items);
}

// For one generation: each row with a maker for it, over a device the live registry builds under
// those settings, makes the table's control class; the device is of the table's entity class,
// which the maker takes it as.
QStringList classFaults(bool items)
{
    QStringList faults;
    speakItems(items);
    RegistryTest::ProjectJson project;
    QVector<const E::ControlRow*> checked;
    for (const E::ControlRow& row : E::controlTable()) {
        if (!row.hasControl() || (items && !row.twoGenerations()) || !E::hasControlMaker(typeOf(row), items))
            continue;
        project.enginery(1000 + row.type, row.typeName);
        checked << &row;
    }
    if (checked.isEmpty())
        return faults;
    BelvoTest::RecordingNavoManager manager(true);
    auto registry = QSharedPointer<Entities::OVLEntities>::create(&manager, nullptr, nullptr, 1,
                                                                  Entities::EntityFactory::live());
    const auto root = project.root();
    RegistryTest::build(*registry, root);
    const QHash<int, DirectMaker> direct = directlyBuilt();
    Entities::EngineryShell::Providers noProviders;
    std::vector<std::unique_ptr<Entities::EngineryObject>> built;
    const char* generation = items ? " (items)" : "";
    for (const E::ControlRow* row : checked) {
        const QString name = QString::fromLatin1(row->typeName) + QLatin1String(generation);
        const char* control = items ? row->itemsControl : row->control;
        const char* entityClass = items ? row->itemsEntity : row->entity;
        QSharedPointer<Entities::EngineryObject> device = registry->getEnginery(1000 + row->type);
        if (!device && direct.contains(row->type)) {
            for (const auto& record : root->engineries()) {
                if (int(record->get_id()) != 1000 + row->type)
                    continue;
                built.push_back(direct.value(row->type)(record.constData(), noProviders, &manager));
                // Owned by `built`; the pointer only lends it to the checks below.
                device = QSharedPointer<Entities::EngineryObject>(built.back().get(), [](Entities::EngineryObject*) {});
            }
        } else if (device && direct.contains(row->type)) {
            faults << name + QStringLiteral(": a registry builds it now: take it off the directly built types");
            continue;
        }
        if (!device) {
            faults << name + QStringLiteral(": the live registry builds no device to make its control over");
            continue;
        }
        if (!ofClass(device.data(), entityClass)) {
            faults << name + QStringLiteral(": the live registry builds a %1, the table says %2")
                                 .arg(QLatin1String(device->metaObject()->className()), QLatin1String(entityClass));
            continue;
        }
        const std::unique_ptr<E::DadodControl> made(E::createControl(device.data()));
        if (!made)
            faults << name + QStringLiteral(": the maker made nothing");
        else if (!sameClass(QString::fromLatin1(made->metaObject()->className()), control))
            faults << name + QStringLiteral(": made a %1, the table says %2")
                                 .arg(QLatin1String(made->metaObject()->className()), QLatin1String(control));
        else if (made->entity() != device.data() || made->parent())
            faults << name + QStringLiteral(": made over another device, or with a parent");
    }
    speakItems(false);
    faults.sort();
    return faults;
}

} // namespace

// A control of the wrong class, to see the checks find it.
class StandInControl : public Vesk::Orvel::Engine::DadodControl
{
    Q_OBJECT
public:
    using Vesk::Orvel::Engine::DadodControl::DadodControl;
    void registerSurfaces() override {}
};

namespace {

Vesk::Orvel::Engine::DadodControl* makeStandIn(Vesk::Orvel::Logic::Entities::EngineryObject* entity)
{
    return new StandInControl(entity);
}

} // namespace

class tst_ControlRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_options = std::make_unique<Vesk::Orvel::System::CoreOptions>();
        // Every layer's classes and makers, as the executable puts them together.
        Vesk::Orvel::composeBelvo();
    }

    void registeredRowsMakeTheirClass()
    {
        QVERIFY2(noFaults(classFaults(false)), "faults above");
        QVERIFY2(noFaults(classFaults(true)), "faults above");
    }

    void unregisteredRowsArePending()
    {
        QVERIFY2(noFaults(pendingFaults()), "faults above");
    }

    // What the list holds today; a layer that registers its makers takes its rows off it.
    void pendingCount()
    {
        int withoutMaker = 0;
        for (const E::ControlRow& row : E::controlTable())
            withoutMaker += row.hasControl() && !hasAllMakers(row);
        QCOMPARE(int(pendingLines().size()), withoutMaker);
        QCOMPARE(withoutMaker, 0);
    }

    // Shutters, curtains and blinds have a maker in each generation and are off the list; each
    // generation's maker makes its own control over its own kind's entity only: not over the other
    // generation's entity, nor over another kind's (the first generation's curtains and shutters
    // share a meta-object, the second's a base).
    void twoGenerationRowsMakeTheirOwn_data()
    {
        QTest::addColumn<int>("type");
        for (Zir::EngineryType::Enum t : {Zir::EngineryType::Shutter, Zir::EngineryType::Curtain, Zir::EngineryType::Blind})
            QTest::newRow(E::controlTable().at(size_t(t)).typeName) << int(t);
    }

    void twoGenerationRowsMakeTheirOwn()
    {
        QFETCH(int, type);
        const E::ControlRow& row = E::controlTable().at(size_t(type));
        const Zir::EngineryType::Enum kind = typeOf(row);
        QVERIFY(row.twoGenerations());
        QVERIFY(E::hasControlMaker(kind));
        QVERIFY(E::hasControlMaker(kind, true));
        QVERIFY(!pendingLines().contains(QString::fromLatin1(row.typeName)));

        const auto back = qScopeGuard([] { speakItems(false); });
        for (const bool items : {false, true}) {
            speakItems(items);
            RegistryTest::ProjectJson project;
            for (Zir::EngineryType::Enum t : {Zir::EngineryType::Shutter, Zir::EngineryType::Curtain, Zir::EngineryType::Blind})
                project.enginery(2000 + int(t), E::controlTable().at(size_t(t)).typeName);
            BelvoTest::RecordingNavoManager manager(true);
            auto registry = QSharedPointer<Entities::OVLEntities>::create(&manager, nullptr, nullptr, 1,
                                                                          Entities::EntityFactory::live());
            RegistryTest::build(*registry, project.root());
            const QSharedPointer<Entities::EngineryObject> device = registry->getEnginery(2000 + row.type);
            QVERIFY(device);
            QVERIFY(ofClass(device.data(), items ? row.itemsEntity : row.entity));
            const std::unique_ptr<E::DadodControl> made(E::createControl(device.data()));
            QVERIFY(made);
            QVERIFY(sameClass(QString::fromLatin1(made->metaObject()->className()), items ? row.itemsControl : row.control));
            // The other generation's maker, handed this generation's entity, makes nothing.
            QVERIFY(!std::unique_ptr<E::DadodControl>(E::controlMaker(kind, !items)(device.data())));
            for (Zir::EngineryType::Enum other : {Zir::EngineryType::Shutter, Zir::EngineryType::Curtain, Zir::EngineryType::Blind}) {
                if (other == kind)
                    continue;
                const QSharedPointer<Entities::EngineryObject> stranger = registry->getEnginery(2000 + int(other));
                QVERIFY(stranger);
                QVERIFY2(!std::unique_ptr<E::DadodControl>(E::controlMaker(kind, items)(stranger.data())),
                         E::controlTable().at(size_t(other)).typeName);
            }
        }
    }

    // A row's makers, whatever they are today, are saved, replaced and put back: a row still
    // waiting for its family (single and two-generation) and one a family serves.
    void checksFindAWrongMaker_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("pending, one generation") << int(Zir::EngineryType::MeetingRoom);
        QTest::newRow("made, two generations") << int(Zir::EngineryType::Shutter);
        QTest::newRow("made") << int(Zir::EngineryType::DimmingLight);
        QTest::newRow("made, built directly") << int(Zir::EngineryType::Door);
        QTest::newRow("made, no meta-object of its own") << int(Zir::EngineryType::Turnstile);
        QTest::newRow("made, no entity class of its own") << int(Zir::EngineryType::Pool);
        QTest::newRow("made, an air pipe of no meta-object of its own") << int(Zir::EngineryType::OutflowAirPipe);
    }

    // A maker of the wrong class is found by the class check in each generation of the row, at
    // whichever step fails first (while the composition has no entity class for the type, already
    // at the device); the pending check finds a maker on a listed row, and a made row left
    // without one.
    void checksFindAWrongMaker()
    {
        QFETCH(int, type);
        const E::ControlRow& row = E::controlTable().at(size_t(type));
        const Zir::EngineryType::Enum kind = typeOf(row);
        const bool two = row.twoGenerations();
        const QString name = QString::fromLatin1(row.typeName);
        const bool listed = pendingLines().contains(name);
        const E::ControlMaker legacy = E::controlMaker(kind);
        const E::ControlMaker items = E::controlMaker(kind, true);
        const auto install = [&](const E::ControlMaker& one, const E::ControlMaker& other) {
            if (two)
                E::setControlMaker(kind, one, other);
            else
                E::setControlMaker(kind, one);
        };

        install(makeStandIn, makeStandIn);
        const QStringList legacyFaults = classFaults(false);
        const QStringList itemsFaults = classFaults(true);
        const QStringList made = pendingFaults();
        install(E::ControlMaker(), E::ControlMaker());
        const QStringList dropped = pendingFaults();
        install(legacy, items);

        const auto rowsOf = [](const QStringList& faults) {
            QStringList names;
            for (const QString& fault : faults)
                names << fault.section(QLatin1Char(':'), 0, 0);
            return names;
        };
        QCOMPARE(rowsOf(legacyFaults), QStringList({name}));
        QCOMPARE(rowsOf(itemsFaults), two ? QStringList({name + QStringLiteral(" (items)")}) : QStringList());
        QCOMPARE(made, listed ? QStringList({name + QStringLiteral(" has its maker: take it off controls-pending.txt")})
                              : QStringList());
        QCOMPARE(dropped, listed ? QStringList()
                                 : QStringList({name + QStringLiteral(" has a control class but no maker, and is not in "
                                                                      "controls-pending.txt")}));

        // The saved makers are back.
        QCOMPARE(E::hasControlMaker(kind), bool(legacy));
        QCOMPARE(E::hasControlMaker(kind, true), bool(items));
        QVERIFY(noFaults(pendingFaults()));
        QVERIFY(noFaults(classFaults(false)));
        QVERIFY(noFaults(classFaults(true)));
    }

private:
    std::unique_ptr<Vesk::Orvel::System::CoreOptions> m_options;
};

BELVO_TEST_MAIN(tst_ControlRows)
#include "tst_controlrows.moc"
