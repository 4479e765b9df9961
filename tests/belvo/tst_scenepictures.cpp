#include "ComposedRun.h"
#include "ScenePoints.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "support/ZipArchive.h"
#include "ui/scene/support/RoomCopy.h"
#include "ui/scene/support/SceneProject.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/base/IEquipment.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/ILightingObject.h"
#include "entities/core/shells/EngineryShell.h"
#include "sync/loader/DemoResources.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/render/SGDadodFrame2D.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQuickWindow>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;
using State = E::DuvovodazState;

namespace {

constexpr int kFloorLocation = 2;
constexpr int kRoom = 3;
constexpr int kCrowded = 7;
constexpr int kFirstExtra = 2001;
constexpr int kPlainExtras = 300;
constexpr int kMissingProvider = 9999;
constexpr int kWait = 20000;

// The lighting kinds of the demo office, each with the demo device whose recipe its copies take.
struct Kind
{
    const char* type;
    int demoDevice;
};
const Kind kKinds[] = {{"SwitchingLight", 1}, {"DimmingLight", 2}, {"TunableWhiteLight", 3},
                       {"RgbLight", 4},       {"RgbwLight", 5},    {"LightSensor", 6},
                       {"PresenceSensor", 7}, {"DynamicLight", 9}, {"EmergencyUnit", 10}};

// Per kind: off, on, on and held (selected), and on a provider the project lacks (no data).
enum Look { Off, On, Selected, NoData, Looks };

int extraId(int kind, int look)
{
    return kFirstExtra + kind * Looks + look;
}

// A grid of small boxes under the office's ceiling, one device each.
QJsonObject box(int devId, int slot)
{
    const float x = 15.0f + float(slot % 30) * 19.0f;
    const float y = 15.0f + float(slot / 30) * 19.0f;
    return S::enginerySurface(devId, 'S', {S::boxSubsurface({x, y, 220.0f}, {x + 12.0f, y + 12.0f, 226.0f})});
}

// The demo office with every lighting kind in every look the scene gives it, then plain switched
// lights up to a crowd, as a seventh model and location under the ground floor.
QByteArray crowdedArchive()
{
    QMap<QString, QByteArray> members = BelvoTest::unzipResource(QStringLiteral(":/Project1"));
    QJsonArray models = S::memberList(members, "models");
    QJsonArray locations = S::memberList(members, "locations");
    QJsonArray engineries = S::memberList(members, "engineries");
    const QJsonArray demoDevices = engineries;

    QJsonObject room = S::withId(models, kRoom);
    const QJsonObject roomLocation = S::withId(locations, kRoom);
    if (room.isEmpty() || roomLocation.isEmpty())
        qFatal("the demo project has no office 101");
    room.insert(QStringLiteral("id"), kCrowded);
    QJsonArray surfaces = room.value(QStringLiteral("engineries")).toArray();
    QJsonArray shown;
    int slot = 0;
    const auto add = [&](int devId, QJsonObject device) {
        device.insert(QStringLiteral("id"), devId);
        device.insert(QStringLiteral("key"), QStringLiteral("{00000009-0000-4000-8000-%1}").arg(devId, 12, 10, QLatin1Char('0')));
        device.insert(QStringLiteral("name"), QStringLiteral("Crowd %1").arg(devId));
        device.insert(QStringLiteral("label"), QStringLiteral("C-%1").arg(devId));
        engineries.append(device);
        surfaces.append(box(devId, slot++));
        shown.append(S::device(devId));
    };
    for (int k = 0; k < int(std::size(kKinds)); ++k) {
        const QJsonObject model = S::withId(demoDevices, kKinds[k].demoDevice);
        for (int look = 0; look < Looks; ++look) {
            QJsonObject device = model;
            if (look == NoData) {
                QJsonObject recipe = device.value(QStringLiteral("recipe")).toObject();
                QJsonArray ingredients = recipe.value(QStringLiteral("ingredients")).toArray();
                QJsonObject first = ingredients.at(0).toObject();
                first.insert(QStringLiteral("id"), kMissingProvider);
                ingredients[0] = first;
                recipe.insert(QStringLiteral("ingredients"), ingredients);
                device.insert(QStringLiteral("recipe"), recipe);
            }
            add(extraId(k, look), device);
        }
    }
    const int kindsEnd = extraId(int(std::size(kKinds)), 0);
    for (int n = 0; n < kPlainExtras; ++n)
        add(kindsEnd + n, S::withId(demoDevices, 1));
    room.insert(QStringLiteral("engineries"), surfaces);
    models.append(room);

    locations.append(S::locationOnCopy(roomLocation, kRoom, kCrowded, kCrowded, QStringLiteral("Office 101, crowded"), shown));
    if (!S::hangBelow(locations, kFloorLocation, {kCrowded}))
        qFatal("the demo's ground floor places no model");
    S::setMemberList(members, "models", models);
    S::setMemberList(members, "locations", locations);
    S::setMemberList(members, "engineries", engineries);
    return BelvoTest::zipArchive(members);
}

// A light's level, colour and switch, each as its bar would send it; a sensor has none of them.
void setLook(QObject* entity, bool on)
{
    auto* light = dynamic_cast<L::Entities::ILightingObject*>(entity);
    if (!light)
        return;
    const QMetaObject* meta = entity->metaObject();
    if (meta->indexOfMethod("setLevel(uint,bool)") >= 0)
        QMetaObject::invokeMethod(entity, "setLevel", Q_ARG(uint, 70u), Q_ARG(bool, true));
    if (meta->indexOfMethod("setColor(QColor)") >= 0)
        QMetaObject::invokeMethod(entity, "setColor", Q_ARG(QColor, QColor(220, 140, 40)));
    if (meta->indexOfMethod("setColorAndWhite(QColor,uint)") >= 0)
        QMetaObject::invokeMethod(entity, "setColorAndWhite", Q_ARG(QColor, QColor(60, 160, 220)), Q_ARG(uint, 40u));
    if (meta->indexOfMethod("setColor(uint)") >= 0)
        QMetaObject::invokeMethod(entity, "setColor", Q_ARG(uint, 4000u));
    if (meta->indexOfMethod("setIndex(uint)") >= 0)
        QMetaObject::invokeMethod(entity, "setIndex", Q_ARG(uint, 1u));
    if (on)
        light->lightOn(true);
    else
        light->lightOff(true);
}

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// What the scene's frame buffer holds after the window's last frame, top row first.
QImage frameBufferPicture(E::Dadod& scene)
{
    E::SGDadodFrame2D* frame = E::DadodPrivate::get(&scene)->frame();
    QOpenGLContext* context = window()->openglContext();
    if (!frame || !context || !context->makeCurrent(window()))
        return {};
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    const int w = int(frame->frameBuffer.width());
    const int h = int(frame->frameBuffer.height());
    QImage picture(w, h, QImage::Format_RGBA8888);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, frame->frameBuffer.fbo());
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    return picture.mirrored();
}

QByteArray checksum(const QImage& picture)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes()));
    return hash.result().toHex().left(16);
}

// The frame buffers the scene drew before its copies were taken only on change and its controls
// drawn in batches: what the scene must still draw, pixel for pixel, on this machine's Mesa. Below
// the full page they show office 101's area outline joining its five lights, since the lights
// became the area's members through the program's own DALI gear. The rooms' edges are a third of
// a gap of the window's grid wide, 1.48 px at 1280 x 800, which the multisampled pictures show;
// without multisampling a line is one pixel wide.
struct Reference
{
    const char* name;
    const char* checksum;
};
const Reference kReferences[] = {
    {"room-off", "af5e15fd83e44f58"},
    {"room-on", "639ab137857754c7"},
    {"crowd-early-off", "7cb21ac80fc12ceb"},
    {"crowd-early-on", "b8620dfe5889c548"},
    {"crowd-late-off", "03e601f5665c5045"},
    {"crowd-late-on", "8fa7bb7ba414692d"},
    {"crowd-page-off", "e78c0ca9b68a1b7e"},
    {"crowd-page-on", "bbbbb8533d47bb1c"},
};

QByteArray referenceOf(const QString& name)
{
    for (const Reference& r : kReferences) {
        if (name == QLatin1String(r.name))
            return r.checksum;
    }
    return {};
}

} // namespace

// Office 101 of the first built-in project and a crowded copy of it built by the test (every
// lighting kind off, on, held and without data, and 300 more switched lights), drawn by the
// program as its executable composes it, compared pixel for pixel with what the scene drew
// before its copies and draw calls were reworked, with multisampling off and on. The blink clock
// is set before each frame on the GUI thread's loop, so blinking and flashing looks hold still.
class tst_ScenePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictures_data();
    void pictures();

private:
    bool arrivedAt(int location) const;
    E::DadodModel* model(int id) const;
    // Takes the data of every kind's fourth copy away, and holds what drifts in the demo still.
    void withoutData();

    E::Dadod* m_scene = nullptr;
    E::RootUIControl* m_root = nullptr;
};

E::DadodModel* tst_ScenePictures::model(int id) const
{
    for (const auto& m : m_scene->models()) {
        if (m->id() == id)
            return m.get();
    }
    return nullptr;
}

bool tst_ScenePictures::arrivedAt(int location) const
{
    m_root->setCurrentLocId(location);
    return QTest::qWaitFor([&] { return m_scene->curLocId() == location && !m_scene->animated(); }, kWait);
}

void tst_ScenePictures::initTestCase()
{
    E::VeskView* view = host();
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    m_scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(m_scene);
    m_root = view->rootUI();
    QVERIFY(m_root);
    QTRY_VERIFY_WITH_TIMEOUT(model(kCrowded) != nullptr, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!m_scene->animated(), kWait);

    // The other families' controls follow the demo's drifting readings: their layers fold away,
    // so that only the lighting family's looks are in the pictures.
    const auto lightingType = size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting);
    for (size_t type = 0; type < m_root->subgStates().size(); ++type) {
        if (type != lightingType && m_root->subgStates()[type])
            m_root->subgStates()[type]->changeState(State::COLLAPSED);
    }
    // The demo's twins start at random levels and colours: every light is given its level, its
    // colour and its switch, the demo's own on, every kind's first copy off and the others on;
    // the third copy held as a finger holds it.
    QVERIFY(arrivedAt(kCrowded));
    for (E::DadodControl* control : model(kCrowded)->controls()) {
        const int id = control->devId();
        const bool off = id >= kFirstExtra && id < extraId(int(std::size(kKinds)), 0) && (id - kFirstExtra) % Looks == Off;
        setLook(control->entity(), !off);
    }
    for (int k = 0; k < int(std::size(kKinds)); ++k) {
        E::DadodControl* held = model(kCrowded)->control(unsigned(extraId(k, Selected)));
        QVERIFY2(held, kKinds[k].type);
        held->setPressed(true);
        E::DadodControl* missing = model(kCrowded)->control(unsigned(extraId(k, NoData)));
        QVERIFY2(missing && missing->entity(), kKinds[k].type);
    }
    // The twins answer within a few tens of milliseconds.
    QTest::qWait(2500);
}

void tst_ScenePictures::withoutData()
{
    // The demo's emergency units charge and discharge as time goes: their charge is held at one
    // level while the pictures are taken.
    for (E::DadodControl* control : model(kCrowded)->controls()) {
        if (auto* unit = qobject_cast<L::Entities::EmergencyUnitObject*>(control->entity()))
            unit->chargeLevel()->stored().setValue(1500);
    }
    for (const auto& m : m_scene->models()) {
        if (m->id() != kRoom)
            continue;
        for (E::DadodControl* control : m->controls()) {
            if (auto* unit = qobject_cast<L::Entities::EmergencyUnitObject*>(control->entity()))
                unit->chargeLevel()->stored().setValue(1500);
        }
    }
    // The demo's twins answer for a device even without its provider: its data goes missing here,
    // before each picture, as a lost line would leave it.
    for (int k = 0; k < int(std::size(kKinds)); ++k) {
        E::DadodControl* missing = model(kCrowded)->control(unsigned(extraId(k, NoData)));
        for (int index = 0; index < 256; ++index)
            missing->entity()->setValid(index, false);
        QVERIFY2(!missing->valid(), kKinds[k].type);
    }
}

void tst_ScenePictures::pictures_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<qint64>("blink");
    QTest::addColumn<bool>("page");
    for (bool aa : {false, true}) {
        const char* suffix = aa ? "on" : "off";
        QTest::newRow(qPrintable(QStringLiteral("room-%1").arg(suffix))) << kRoom << qint64(400) << false;
        QTest::newRow(qPrintable(QStringLiteral("crowd-early-%1").arg(suffix))) << kCrowded << qint64(120) << false;
        QTest::newRow(qPrintable(QStringLiteral("crowd-late-%1").arg(suffix))) << kCrowded << qint64(1100) << false;
        QTest::newRow(qPrintable(QStringLiteral("crowd-page-%1").arg(suffix))) << kCrowded << qint64(700) << true;
    }
}

void tst_ScenePictures::pictures()
{
    QFETCH(int, location);
    QFETCH(qint64, blink);
    QFETCH(bool, page);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const bool aa = name.endsWith(QLatin1String("-on"));

    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    QVERIFY(options);
    options->setAntialiasingSamples(4);
    options->setUseAntialiasing(aa);
    State* lighting = m_root->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting)];
    const State::Enum wanted = page ? State::MONOPOLY : State::EXPANDED;
    if (lighting->state() != wanted)
        lighting->changeState(wanted);
    QVERIFY(arrivedAt(location));
    // The layers' fade and the frame buffer's rebuild for the option run their course.
    withoutData();
    QTest::qWait(600);
    window()->grabWindow();

    withoutData();
    m_scene->repaintAll();
    // Painted at another blink time, then drawn at the case's without a repaint asked for: what
    // blinks or flashes must stand where the clock puts it, as when each was painted anew.
    E::blinkTimer = blink + 450;
    window()->grabWindow();
    E::blinkTimer = blink;
    window()->grabWindow();
    const QImage picture = frameBufferPicture(*m_scene);
    QVERIFY(!picture.isNull());
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("scenepictures-%1.png").arg(name)));
    const QByteArray sum = checksum(picture);
    qInfo("%s %dx%d %s", qPrintable(name), picture.width(), picture.height(), sum.constData());
    QCOMPARE(sum, referenceOf(name));
}

int main(int argc, char** argv)
{
    // On the loop that draws on the GUI thread a frame comes when the test asks for it, so the
    // blink clock it sets is the one that frame paints with.
    qputenv("QSG_RENDER_LOOP", "basic");
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_ScenePictures>(); },
                                  [](QSettings& settings) {
                                      Vesk::Orvel::Synchronizer::initDemoResources();
                                      const QString path = BelvoTest::testHome().path() + QStringLiteral("/crowd.cvp");
                                      const QByteArray archive = crowdedArchive();
                                      QFile file(path);
                                      if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
                                          qFatal("cannot write the archive %s", qUtf8Printable(path));
                                      settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
                                      settings.setValue(QStringLiteral("ProjectFile"), path);
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      settings.setValue(QStringLiteral("ErrorProjectFileVersion"), false);
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                  });
}

#include "tst_scenepictures.moc"
