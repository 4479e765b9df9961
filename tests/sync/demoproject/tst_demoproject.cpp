/*
 * Loads the demo project and the button presets from the compiled-in resources and checks that
 * their cross references hold. The project test reads the archive through CvpDataLoader, indexes
 * providers, engineries and models by id, then walks from the building to its floor and rooms and
 * compares the lighting group of each room with the controls placed there. The preset test parses
 * the JSON and checks each handler field by field. Both depend on initTestCase having registered
 * the resources.
 */
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSet>

#include "model/Root.h"
#include "model/ZirRead.h"
#include "packets/enums/PBEvent.h"
#include "sync/CvpDataLoader.h"
#include "sync/DemoResources.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
using Zir::EngineryType;

namespace {

// A resource that can't be opened gives an empty array, the same as an empty one, so callers test
// for emptiness or let the parser fail.
QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Null boxes are skipped and repeated ids fall together, so the result can be compared with
// another set regardless of order.
QSet<int> ids(const QVector<QSharedDataPointer<QValueShell<int>>>& boxes)
{
    QSet<int> set;
    for (const auto& box : boxes)
        if (box)
            set.insert(Zir::Read::boxValue(box));
    return set;
}

} // namespace

// The built-in demo project and the button presets the demo gateway hands out.
class tst_DemoProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initDemoResources(); }

    void project()
    {
        const QByteArray archive = resource(QStringLiteral(":/Project1"));
        QVERIFY(!archive.isEmpty());
        // The start-up default names it with the scheme's two slashes.
        QCOMPARE(resource(QStringLiteral("://Project1")), archive);

        // The capture starts before the loader is built, so a warning from any stage of the load
        // is caught.
        BelvoTest::MessageCapture cap;
        CvpDataLoader loader(nullptr, archive,
                             FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other, false);
        QVERIFY(loader.loadCvp());
        // Every record reads cleanly.
        QCOMPARE(cap.texts(QtWarningMsg) + cap.texts(QtCriticalMsg), QStringList());
        // The reference and the raw pointers put in the hashes below point into data the loader's
        // root holds, so the loader has to outlive them.
        const Zir::Root& root = *loader.root();

        QCOMPARE(root.projectID(), 1001);
        QCOMPARE(root.caption(), QStringLiteral("Demo office"));
        QCOMPARE(root.header().get_firmware().get_type(), Zir::FirmwareType::Demo);
        // No project users, so nobody is asked for a password.
        QVERIFY(root.users().isEmpty());

        QCOMPARE(root.servers().size(), 1);
        QCOMPARE(root.servers().first()->get_type(), Zir::ServerType::Sopra);
        QCOMPARE(root.managers().size(), 1);
        QCOMPARE(root.managers().first()->get_type(), Zir::ManagerType::Dali);
        // The project has one server and one manager, so the references can be checked against
        // first(); the loop below does the same for each provider.
        QCOMPARE(root.managers().first()->get_serverID(), root.servers().first()->get_id());

        QHash<int, const Zir::Provider*> providers;
        for (const auto& provider : root.providers()) {
            QCOMPARE(provider->get_managerID(), root.managers().first()->get_id());
            providers.insert(provider->get_id(), provider.constData());
        }
        QHash<int, const Zir::Enginery*> engineries;
        for (const auto& enginery : root.engineries()) {
            engineries.insert(enginery->get_id(), enginery.constData());
            // Every provider a recipe names is in the project.
            QVERIFY2(enginery->get_recipe(), qPrintable(enginery->get_name()));
            // The recipe pointer has been checked just before, so it can be followed here and
            // again in the room loop.
            QVERIFY(!enginery->get_recipe()->get_ingredients().isEmpty());
            for (const auto& ingredient : enginery->get_recipe()->get_ingredients())
                QVERIFY2(providers.contains(ingredient->get_id()), qPrintable(enginery->get_name()));
        }

        // A building, a floor below it and rooms below the floor, each with a saved view.
        const QHash<int, int> parents = Zir::locationParents(root);
        const int building = root.rootLocationID();
        // A positive id also keeps the -1 used below for a location without a parent from matching
        // the building.
        QVERIFY(building > 0);
        QList<int> floors, rooms;
        for (const auto& location : root.locations()) {
            QVERIFY2(!location->get_arrangements().isEmpty(), qPrintable(location->get_name()));
            const int id = location->get_id();
            if (parents.value(id, -1) == building)
                floors.append(id);
        }
        QCOMPARE(floors.size(), 1);
        // A second pass is needed because a room can be recognised only once the floor's id is
        // known, and the locations may come in any order.
        for (const auto& location : root.locations())
            if (parents.value(location->get_id(), -1) == floors.first())
                rooms.append(location->get_id());
        QVERIFY(rooms.size() >= 2);

        QSet<int> modelIds;
        for (const auto& model : root.models())
            modelIds.insert(model->get_id());

        // Each room must show exactly these eight types. They are compared as sets, so two dimming
        // lights in a room pass, while a missing type or a ninth one fails.
        const QSet<EngineryType::Enum> wanted{EngineryType::SwitchingLight, EngineryType::DimmingLight,
                                             EngineryType::TunableWhiteLight, EngineryType::RgbLight,
                                             EngineryType::RgbwLight, EngineryType::LightSensor,
                                             EngineryType::PresenceSensor, EngineryType::LightingArea};
        for (int room : rooms) {
            // Stays null when the room has no lighting group, which the check after the loop
            // reports with the room's id. With several such groups the last one is used.
            const Zir::Duvovodaz* lighting = nullptr;
            for (const auto& group : root.subgineries())
                if (group->get_locationID() == room && group->get_type() == Zir::DuvovodazType::Lighting)
                    lighting = group.constData();
            QVERIFY2(lighting, qPrintable(QString::number(room)));
            const QSet<int> members = ids(lighting->get_engineries());
            QSet<EngineryType::Enum> types;
            for (int id : members) {
                // value() would return a null pointer for an unknown id, so membership is checked
                // before the pointer is followed.
                QVERIFY(engineries.contains(id));
                const Zir::Enginery* enginery = engineries.value(id);
                types.insert(enginery->get_type());
                if (enginery->get_type() != EngineryType::LightingArea)
                    continue;
                // The area's push button is one of its recipe's ingredients.
                bool button = false;
                // The provider lookup can be followed without a null check because the engineries
                // loop above has verified that each ingredient id is in the provider hash. One
                // matching ingredient is enough.
                for (const auto& ingredient : enginery->get_recipe()->get_ingredients())
                    button = button
                        || (ingredient->get_type() == Zir::IngredientType::Button
                            && providers.value(ingredient->get_id())->get_type() == Zir::ProviderType::DaliPushButton);
                QVERIFY(button);
            }
            QCOMPARE(types, wanted);

            // The room's model places every member as a control.
            QSet<int> controls;
            for (const auto& location : root.locations()) {
                if (location->get_id() != room)
                    continue;
                for (const auto& placement : location->get_models()) {
                    // A placement refers to a model by id, and that model must be in the project.
                    QVERIFY(modelIds.contains(placement->get_id()));
                    for (const auto& control : placement->get_controls())
                        controls.insert(control->get_engineryID());
                }
            }
            // Equality works both ways: a member without a control fails, and so does a control
            // for something outside the lighting group.
            QCOMPARE(controls, members);
        }
    }

    void buttonPresets()
    {
        QJsonParseError error;
        // A missing resource arrives here as empty bytes, which are not valid JSON, so the next
        // check fails for it too.
        const QJsonDocument document = QJsonDocument::fromJson(resource(QStringLiteral(":/JSONs/ButtonPresets.json")), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray presets = document.array();
        QCOMPARE(presets.size(), 2);
        // Comparing QJsonValue objects checks the type as well as the content: the string "1"
        // would not equal the number 1.
        QCOMPARE(presets[0].toObject().value("index"), QJsonValue(1));
        QCOMPARE(presets[0].toObject().value("isToggle"), QJsonValue(true));
        QCOMPARE(presets[1].toObject().value("index"), QJsonValue(4));
        QCOMPARE(presets[1].toObject().value("isToggle"), QJsonValue(false));

        const QMetaEnum events = QMetaEnum::fromType<Rozodu::PBEvent::Enum>();
        // The level and area fields are optional in a handler. The counters make sure that each
        // was met at least once, as otherwise their checks could pass without having run.
        int withLevel = 0;
        int withArea = 0;
        for (const QJsonValue& value : presets) {
            const QJsonObject preset = value.toObject();
            QVERIFY(!preset.value("name").toString().isEmpty());
            const QJsonArray lists = preset.value("handlers").toArray();
            // Each preset carries exactly two handler lists, and neither may be empty.
            QCOMPARE(lists.size(), 2);
            for (const QJsonValue& list : lists) {
                QVERIFY(list.isArray() && !list.toArray().isEmpty());
                for (const QJsonValue& entry : list.toArray()) {
                    const QJsonObject handler = entry.toObject();
                    bool ok = false;
                    // The returned number is ignored; only ok tells whether the name is a key of
                    // the enum, since the failure value -1 could be a real enumerator elsewhere.
                    events.keyToValue(handler.value("event").toString().toLatin1().constData(), &ok);
                    QVERIFY2(ok, qPrintable(handler.value("event").toString()));
                    QVERIFY(!handler.value("command").toString().isEmpty());
                    QVERIFY(handler.value("stopTuning").isBool());
                    if (handler.contains("level")) {
                        // The default of -1 turns a level that is not a number into one out of
                        // range. Both ends are allowed: 0 and 10000 pass, 10001 does not.
                        const double level = handler.value("level").toDouble(-1);
                        QVERIFY(level >= 0 && level <= 10000);
                        ++withLevel;
                    }
                    if (handler.contains("setLightingArea")) {
                        QVERIFY(handler.value("setLightingArea").isBool());
                        ++withArea;
                    }
                }
            }
        }
        QVERIFY(withLevel > 0);
        QVERIFY(withArea > 0);
    }
};

BELVO_TEST_MAIN(tst_DemoProject)
#include "tst_demoproject.moc"
