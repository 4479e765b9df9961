/*
 * Builds a whole project in memory as compact JSON texts keyed by file name, with list lengths
 * taken from a ProjectSize. Records are numbered from 1 within their list, and references between
 * lists are worked out from the loop index modulo the target list's length, so equal sizes give
 * equal content without any random source. The pass over locations must come before the one over
 * models: while it places models it notes in ModelUse which devices and links each one received,
 * and meshedModel turns those notes into geometry. When meshes are not asked for, no notes are
 * kept and the models are written with empty lists.
 */
#include "support/SyntheticProject.h"

#include "support/MeshJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>
#include <QVector>

#include <array>
#include <iterator>

namespace BelvoTest {

namespace {

// Malformed text raises no error here: fromJson gives a null document and object() an empty
// object, so a typo in one of the literals shows up only as missing fields.
QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QJsonObject record(const QString& type, int id)
{
    // The key is the id placed in the first field of a UUID, which keeps it the same from run to
    // run. It is unique only within one list: server 1 and manager 1 both get
    // {00000001-0000-0000-0000-000000000000}.
    return QJsonObject{{"type", type},
                       {"id", id},
                       {"key", QUuid(uint(id), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0).toString()},
                       {"name", QStringLiteral("%1 %2").arg(type).arg(id)}};
}

// Wraps the list in an object under its own name, so an empty list still gives a valid text such
// as {"users":[]}.
QByteArray member(const char* name, const QJsonArray& items)
{
    return QJsonDocument(QJsonObject{{QLatin1String(name), items}}).toJson(QJsonDocument::Compact);
}

QJsonObject point(double x, double y, double z)
{
    return QJsonObject{{"x", x}, {"y", y}, {"z", z}};
}

struct Kind
{
    const char* type;
    // JSON text of the attributes object. Ids inside it depend on the table's order, because
    // engineries are numbered along the rows from 1: the DoorPhone's video id 7 is the Camera in
    // the seventh row, and the VentilationUnit's 1 is the SwitchingLight. Inserting or moving rows
    // means adjusting these ids.
    const char* attributes;
};

// One enginery type per attributes class, each with a complete attributes object.
const Kind kEngineries[] = {
    {"SwitchingLight", R"({"power": 60})"},
    {"DimmingLight", R"({"power": 40, "lowerLimit": 10, "upperLimit": 90, "positionCount": 5})"},
    {"TunableWhiteLight",
     R"({"power": 30, "lowerLimit": 1, "upperLimit": 100, "positionCount": 3, "warmestColor": 2700, "coolestColor": 6500})"},
    {"DynamicLight", R"({"scenarios": [{"index": 0, "number": 1, "name": "Evening", "color": "#ffaa00"}]})"},
    {"Thermoregulator",
     R"({"target": {"min": 283.15, "max": 303.15, "step": 0.5}, "presets": ["Comfort", "Night"], "modes": ["Auto", "Heating"], "fanSpeedModes": ["Low", "High"], "louverModes": ["Auto"]})"},
    {"Panel", R"({"type": "Touch", "serial": "PN-1", "sip": {"address": "sip:panel@127.0.0.1", "password": "sp"}})"},
    {"Camera", R"({"url": "rtsp://127.0.0.1/cam", "codec": "Mjpeg", "player": "FFmpeg"})"},
    {"DoorPhone",
     R"({"sip": {"address": "sip:door@127.0.0.1", "dtmfCommands": [{"tag": "open", "value": "#1"}]}, "video": {"source": "Camera", "id": 7}})"},
    {"Scenario", R"({"title": "All off", "icon": 12})"},
    {"Curtain", R"({"direction": 1})"},
    {"MeetingRoom", R"({"displayName": "Room A"})"},
    {"VentilationUnit", R"({"engineries": [1]})"},
    {"Dashboard",
     R"({"duvovodazType": "Generics", "hideLabel": false, "surfaces": [{"signature": "a", "fillColor": "#ff0000", "useLight": true}], "title": "", "icon": 3, "url": "http://127.0.0.1/board", "confirmable": false})"},
    {"Portal",
     R"({"duvovodazType": "Generics", "hideLabel": false, "surfaces": [{"signature": "a"}], "title": "", "icon": 3, "url": "http://127.0.0.1/portal", "locationID": 1, "confirmable": true})"},
    {"Button",
     R"({"duvovodazType": "Generics", "hideLabel": false, "surfaces": [{"signature": "a"}], "title": "", "icon": 3, "on": {"title": "On", "color": "#00ff00"}, "off": {"color": "#000000"}, "confirmable": true})"},
    {"Selector",
     R"({"duvovodazType": "Generics", "hideLabel": false, "surfaces": [{"signature": "a"}], "title": "", "icon": 3, "modes": [{"name": "eco", "index": 0}, {"name": "boost", "title": "Boost"}], "confirmable": false})"},
    {"Indicator",
     R"({"duvovodazType": "Generics", "hideLabel": false, "surfaces": [{"signature": "a"}], "title": "", "icon": 3, "metrics": [{"name": "co2", "units": "ppm", "loggable": true}], "alarms": [{"name": "smoke", "level": 2}]})"},
    {"Regulator",
     R"({"duvovodazType": "Generics", "hideLabel": false, "surfaces": [{"signature": "a"}], "title": "", "icon": 3, "min": 0, "max": 10, "step": 0.5, "base": 0, "precision": 1, "confirmable": true})"},
    {"Editor",
     R"({"duvovodazType": "Generics", "hideLabel": false, "surfaces": [{"signature": "a"}], "title": "", "icon": 3, "forms": [{"name": "note", "title": "Note"}]})"},
};

// The order matters: syntheticProject picks the type by index and gives attributes to the groups
// at index 1, Climate.
const char* const kSubsystems[] = {"Lighting", "Climate", "Air", "Generics"};

using Corner = std::array<double, 3>;

// Every corner the generator writes is a whole number of centimetres, exact as a float.
QVector3D at(const Corner& c)
{
    return QVector3D(float(c[0]), float(c[1]), float(c[2]));
}

QJsonObject box(const Corner& low, const Corner& high)
{
    return boxSubsurface(at(low), at(high));
}

// Corners are passed in turn around the outline, so that each shares a side with the next.
QJsonObject quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d)
{
    return quadSubsurface(at(a), at(b), at(c), at(d));
}

// What the placements put on one model: the devices they list, each once, and the locations
// they lead to.
struct ModelUse
{
    // Kept in the order first seen, since a device's position here decides where meshedModel puts
    // its box.
    QVector<int> devices;
    // The same ids as in devices, held as a set so that the check for a repeat need not scan the
    // list.
    QSet<int> listed;
    // Needs no such check: a location has one parent at most, and only the parent's first
    // placement records the link.
    QVector<int> links;
};

// A room of 600 x 600 cm: floor and back wall, a glass pane on one side, a pane on the floor
// towards each linked location, and a 40 cm box per device, five to a row, with its label above.
QJsonObject meshedModel(int id, const ModelUse& use)
{
    // The glass pane is flat at x = 590 and ends at y = 590, just where the back wall begins.
    const QJsonArray constructions{
        QJsonObject{{"color", "#d0d0d0"},
                    {"subsurfaces", QJsonArray{box({0, 0, -10}, {600, 600, 0}), box({0, 590, 0}, {600, 600, 300})}}},
        QJsonObject{{"color", "#40a0c0e0"},
                    {"subsurfaces", QJsonArray{quad({590, 0, 0}, {590, 590, 0}, {590, 590, 300}, {590, 0, 300})}}}};
    QJsonArray navigations;
    for (int n = 0; n < use.links.size(); ++n) {
        // Panes are 200 cm wide with 50 cm between them: the first spans x 50 to 250, the second
        // 300 to 500. They lie at z = 1, just above the floor's top at 0, so the two surfaces do
        // not coincide.
        const double x = 50 + 250 * n;
        navigations.append(QJsonObject{
            {"LocationId", use.links[n]},
            {"subsurfaces", QJsonArray{quad({x, 450, 1}, {x + 200, 450, 1}, {x + 200, 550, 1}, {x, 550, 1})}}});
    }
    QJsonArray engineries;
    QJsonArray labels;
    for (int q = 0; q < use.devices.size(); ++q) {
        // Columns repeat every 5 devices, rows every 20, and then a new layer starts 60 cm higher.
        // For q = 27 the column is 2, the row 5 % 4 = 1 and the layer 1, giving x = 230, y = 130,
        // z = 60. The divisions are on integers and must stay so, or boxes would land between grid
        // places.
        const double x = 30 + 100 * (q % 5), y = 30 + 100 * (q / 5 % 4), z = 60 * (q / 20);
        engineries.append(QJsonObject{{"DeviceId", use.devices[q]},
                                      {"Signature", "S"},
                                      {"subsurfaces", QJsonArray{box({x, y, z}, {x + 40, y + 40, z + 40})}}});
        // Centred over the 40 cm box and 20 cm above its top.
        labels.append(QJsonObject{{"DeviceId", use.devices[q]}, {"x", x + 20}, {"y", y + 20}, {"z", z + 60}});
    }
    return QJsonObject{{"id", id},
                       {"constructions", constructions},
                       {"navigations", navigations},
                       {"engineries", engineries},
                       {"labels", labels}};
}

const char kClimate[] =
    R"({"fan": null, "heatedFloor": null, "temperatureSensor": {}, "thermoregulator": {"presets": ["Comfort"], "modes": ["Auto"]}})";

} // namespace

// A project with at least this many engineries holds every type in the table.
int syntheticEngineryKinds()
{
    return int(std::size(kEngineries));
}

// A count of zero yields an empty list, not a missing entry. The qMax(1, ...) guards keep the
// modulo from dividing by zero in that case; the reference then comes out as 1 although no such
// record exists.
QMap<QString, QByteArray> syntheticProject(const ProjectSize& size)
{
    QMap<QString, QByteArray> members;
    members["header.json"] = QJsonDocument(parse(R"({"header": {"version": "4.2",
        "project": {"id": 1, "name": "Synthetic", "title": "Synthetic site"},
        "firmware": {"type": "Commercial", "build": 1}}})")).toJson(QJsonDocument::Compact);

    // The only server, which every manager names through serverID 1.
    QJsonObject server = record("Sopra", 1);
    server.insert("attributes",
                  parse(R"({"ip": "127.0.0.1", "port": 8090, "serial": "SP-1", "tickRate": 100, "failureOffset": 5})"));
    members["servers.json"] = member("servers", {server});

    QJsonArray managers;
    for (int i = 0; i < size.managers; ++i) {
        QJsonObject manager = record("Dali", 1 + i);
        manager.insert("serverID", 1);
        manager.insert("attributes", QJsonObject{{"bus", QStringLiteral("dali/%1").arg(i)}, {"pollRate", 1000}});
        managers.append(manager);
    }
    members["managers.json"] = member("managers", managers);

    QJsonArray providers;
    for (int i = 0; i < size.providers; ++i) {
        QJsonObject provider = record("DaliDimmer", 1 + i);
        // Deals providers out to managers in turn: with 3 managers, provider 5 (i = 4) goes to
        // manager 2.
        provider.insert("managerID", 1 + i % qMax(1, size.managers));
        provider.insert("attributes", QJsonObject{{"binding", "Device"}, {"device", i % 64}});
        providers.append(provider);
    }
    members["providers.json"] = member("providers", providers);

    // Parsed once per type, then inserted into each enginery of that type, so a large project does
    // not parse the same text again and again.
    QVector<QJsonObject> attributes;
    for (const Kind& kind : kEngineries)
        attributes.append(parse(kind.attributes));
    QJsonArray engineries;
    for (int i = 0; i < size.engineries; ++i) {
        // Types repeat in table order, so after the last row the next enginery is a SwitchingLight
        // again.
        const int k = i % syntheticEngineryKinds();
        QJsonObject enginery = record(kEngineries[k].type, 1 + i);
        enginery.insert("label", QStringLiteral("L%1").arg(i));
        enginery.insert("recipe", QJsonObject{{"type", "Simple"},
                                              {"ingredients", QJsonArray{QJsonObject{
                                                  {"id", 1 + i % qMax(1, size.providers)},
                                                  {"type", "Actuation"},
                                                  {"index", 0}}}}});
        enginery.insert("attributes", attributes[k]);
        engineries.append(enginery);
    }
    members["engineries.json"] = member("engineries", engineries);

    const QJsonObject climate = parse(kClimate);
    QJsonArray subgineries;
    for (int i = 0; i < size.subgineries; ++i) {
        const char* type = kSubsystems[i % int(std::size(kSubsystems))];
        QJsonObject group = record(QLatin1String(type), 1 + i);
        group.insert("locationID", 1 + i % qMax(1, size.locations));
        QJsonArray ids;
        // Takes the next five engineries and wraps at the end: with 12 of them, group 3 (i = 2)
        // gets 11, 12, 1, 2, 3. With fewer than five, ids repeat within a group.
        for (int j = 0; j < 5; ++j)
            ids.append(1 + (i * 5 + j) % qMax(1, size.engineries));
        group.insert("engineries", ids);
        if (i % int(std::size(kSubsystems)) == 1)
            group.insert("attributes", climate);
        subgineries.append(group);
    }
    members["subgineries.json"] = member("subgineries", subgineries);

    // Location i leads down to 2i+1 and 2i+2 (0-based), so location 1 is the root.
    QJsonArray locations;
    // Entry k belongs to the model with id k + 1. The list is also empty when there are no models,
    // which is what keeps the modulo by size.models below from dividing by zero.
    QVector<ModelUse> uses(size.meshes ? size.models : 0);
    // Runs on across placements and locations, so controls walk through all engineries before any
    // repeats.
    int control = 0;
    for (int i = 0; i < size.locations; ++i) {
        QJsonArray placements;
        for (int p = 0; p < 2; ++p) {
            // The same index as in the placement's id further down; the two must change together,
            // or a mesh would show another model's devices. With 3 models, location 2 (i = 1) uses
            // indexes 2 and 0, that is models 3 and 1.
            ModelUse* use = uses.isEmpty() ? nullptr : &uses[(2 * i + p) % size.models];
            QJsonArray transitions;
            if (p == 0) {
                // Children past the end are dropped: with 4 locations, location 2 leads only to
                // location 4.
                for (int child : {2 * i + 1, 2 * i + 2})
                    if (child < size.locations) {
                        transitions.append(QJsonObject{{"locationID", 1 + child}, {"sameLevel", false}});
                        if (use)
                            use->links.append(1 + child);
                    }
            }
            QJsonArray controls;
            for (int c = 0; c < 10; ++c) {
                const int device = 1 + control++ % qMax(1, size.engineries);
                controls.append(QJsonObject{{"engineryID", device}, {"clickable", true}});
                // Placements that wrap round to the same model can list a device again; the
                // control is still written, but the mesh gets one box for it.
                if (use && !use->listed.contains(device)) {
                    use->listed.insert(device);
                    use->devices.append(device);
                }
            }
            placements.append(QJsonObject{{"id", 1 + (2 * i + p) % qMax(1, size.models)},
                                          {"transitions", transitions},
                                          {"controls", controls}});
        }
        // Shows the model of the location's first placement, the one that carries the transitions.
        const QJsonObject arrangement{
            {"title", "Plan"},
            {"position", point(0, 10, 5)},
            {"center", point(0, 0, 0)},
            {"models", QJsonArray{QJsonObject{{"id", 1 + (2 * i) % qMax(1, size.models)},
                                              {"visibility", true},
                                              {"position", point(0, 0, 0)}}}},
            {"widget", QJsonArray()}};
        locations.append(QJsonObject{{"id", 1 + i},
                                     {"name", QStringLiteral("Location %1").arg(i)},
                                     {"label", QStringLiteral("L%1").arg(i)},
                                     {"arrangements", QJsonArray{arrangement}},
                                     {"models", placements}});
    }
    members["locations.json"] = member("locations", locations);

    QJsonArray models;
    for (int i = 0; i < size.models; ++i) {
        if (size.meshes) {
            // In range because uses has one entry per model whenever meshes are wanted.
            models.append(meshedModel(1 + i, uses[i]));
            continue;
        }
        models.append(QJsonObject{{"id", 1 + i},
                                  {"constructions", QJsonArray()},
                                  {"navigations", QJsonArray()},
                                  {"engineries", QJsonArray()},
                                  {"labels", QJsonArray()}});
    }
    members["models.json"] = member("models", models);

    QJsonArray users;
    // Logins count from 0 and ids from 1, so user 1 logs in as user0. Home locations are dealt out
    // in turn.
    for (int i = 0; i < size.users; ++i)
        users.append(QJsonObject{{"id", 1 + i},
                                 {"login", QStringLiteral("user%1").arg(i)},
                                 {"passwordEncoding", "Sha256"},
                                 {"password", QString(64, QLatin1Char('0'))},
                                 {"homeLocationID", 1 + i % qMax(1, size.locations)}});
    members["users.json"] = member("users", users);
    members["customTypes.json"] = member("customTypes", {});
    members["customValues.json"] = member("customValues", {});
    return members;
}

} // namespace BelvoTest
