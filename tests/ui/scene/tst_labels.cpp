// The scene's labels on the program's engine host, with the real label components, skin and
// language pack: the factory and its kinds, the balloon item's content and geometry, when a label
// control's item exists, what the text, list and parameters variants write, the labels area's
// rebuild and placement, and the provider reference a label takes given back when its control
// goes with the item still shown.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/shells/ProviderShell.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/scene/labels/LabelMakers.h"
#include "ui/scene/labels/LabelTable.h"
#include "ui/scene/labels/LabelsFactory.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "support/Shots.h"

#include <QJsonArray>
#include <QQmlAbstractUrlInterceptor>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace Zir = Vesk::Orvel::Zir;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 815;
constexpr float kW = 1280.0f;
constexpr float kH = 800.0f;

// Devices of model 10, all labelled: 1 a light on provider 11 (a text label), 2 a temperature
// sensor (a list label), 3 a dashboard (a parameters label), 4 a hot water meter whose label
// control names no side-bar state, 5 a camera (a type that never gets a label), 6 a cold water
// meter (a row without maker here). Device 7 is a light without label anchor.
enum Device { Light = 1, Climate = 2, Dashboard = 3, Unknown = 4, Camera = 5, Water = 6, Unlabelled = 7 };

void describe(SceneProject& p)
{
    p.records().provider(11, "DaliRelay", 7);
    p.enginery(Light, "DimmingLight", {11}).enginery(Climate, "TemperatureSensor").enginery(Dashboard, "Dashboard");
    p.enginery(Unknown, "HotWaterMeter").enginery(Camera, "Camera").enginery(Water, "ColdWaterMeter");
    p.enginery(Unlabelled, "DimmingLight");
    QJsonArray surfaces;
    for (int id = Light; id <= Unlabelled; ++id)
        surfaces.append(enginerySurface(id, 'S', {boxSubsurface({float(id) * 10, 0, 0}, {float(id) * 10 + 2, 2, 2})}));
    p.model(model(10, {}, {}, surfaces,
                  {label(Light, {0, 0, 0}), label(Climate, {20, 0, 0}), label(Dashboard, {-20, 0, 0}),
                   label(Unknown, {0, 0, 20}), label(Camera, {0, 0, -20}), label(Water, {40, 0, 0})}));
    QJsonArray devices;
    for (int id = Light; id <= Unlabelled; ++id)
        devices.append(device(id));
    p.location(location(1, "Site", {view("front", {0, -1000, 0}, {0, 0, 0}, {placed(10)})},
                        {locationModel(10, {}, devices)}));
}

// What a probe label control saw, and what its own condition says.
struct Probe
{
    bool own = true;
    bool takeReference = false;
    int fills = 0;
    int itemChanges = 0;
};

// The three variants as a device family would write them: the item's signals are the family's
// own, so the probes only fill on creation and count.
class ProbeText : public E::DadodTextLabelControl
{
    Q_OBJECT
public:
    ProbeText(E::DadodLabelsArea* area, E::DadodControl* control, Zir::DuvovodazType::Enum type, Probe* probe)
        : E::DadodTextLabelControl(area, control, type)
        , m_probe(probe)
    {
    }
    void qmlItemChanged() override
    {
        ++m_probe->itemChanges;
        if (!label()) {
            releaseProvider();
            return;
        }
        if (m_probe->takeReference)
            referenceProvider();
        updateContent();
    }
    bool calcVisible() override { return m_probe->own; }
    void updateContent() override
    {
        ++m_probe->fills;
        clear();
        setText(escaped(QStringLiteral("Light <1> & co")));
    }

private:
    Probe* m_probe;
};

// The list and parameters variants differ here only in their base and their group.
template<class Variant, Zir::DuvovodazType::Enum group>
class ProbeRows : public Variant
{
public:
    ProbeRows(E::DadodLabelsArea* area, E::DadodControl* control, Probe* probe)
        : Variant(area, control, group)
        , m_probe(probe)
    {
    }
    void qmlItemChanged() override
    {
        ++m_probe->itemChanges;
        if (this->label())
            updateContent();
    }
    bool calcVisible() override { return m_probe->own; }
    void updateContent() override { ++m_probe->fills; }

private:
    Probe* m_probe;
};

using ProbeList = ProbeRows<E::DadodListLabelControl, Zir::DuvovodazType::Climate>;
using ProbeParams = ProbeRows<E::DadodParamsLabelControl, Zir::DuvovodazType::Generics>;

// A control of the meeting-room kind, whose component is still to come.
class ProbeMeeting : public E::DadodLabelControl
{
    Q_OBJECT
public:
    ProbeMeeting(E::DadodLabelsArea* area, E::DadodControl* control, Probe* probe)
        : E::DadodLabelControl(area, control, Zir::DuvovodazType::Lighting, E::LabelType::CoworkingResLabel)
        , m_probe(probe)
    {
    }
    void qmlItemChanged() override { ++m_probe->itemChanges; }
    bool calcVisible() override { return true; }
    void updateContent() override { ++m_probe->fills; }

private:
    Probe* m_probe;
};

Probe g_light, g_climate, g_dashboard, g_unknown;

class OrderRecorder : public QObject
{
    Q_OBJECT
public slots:
    void colour() { seen << QStringLiteral("colour"); }
    void value() { seen << QStringLiteral("value"); }

public:
    QStringList seen;
};

void setProbeMakers()
{
    E::setLabelControlMaker(Zir::EngineryType::DimmingLight, [](E::DadodLabelsArea* a, E::DadodControl* c) {
        return new ProbeText(a, c, Zir::DuvovodazType::Lighting, &g_light);
    });
    E::setLabelControlMaker(Zir::EngineryType::TemperatureSensor, [](E::DadodLabelsArea* a, E::DadodControl* c) {
        return new ProbeList(a, c, &g_climate);
    });
    E::setLabelControlMaker(Zir::EngineryType::Dashboard, [](E::DadodLabelsArea* a, E::DadodControl* c) {
        return new ProbeParams(a, c, &g_dashboard);
    });
    E::setLabelControlMaker(Zir::EngineryType::HotWaterMeter, [](E::DadodLabelsArea* a, E::DadodControl* c) {
        return new ProbeText(a, c, Zir::DuvovodazType::Unknown, &g_unknown);
    });
    // The composed program labels water meters; the fixture's cold-water meter stays unlabelled
    // but where a case gives it a maker of its own.
    E::setLabelControlMaker(Zir::EngineryType::ColdWaterMeter, {});
}

void clearProbeMakers()
{
    for (auto type : {Zir::EngineryType::DimmingLight, Zir::EngineryType::TemperatureSensor,
                      Zir::EngineryType::Dashboard, Zir::EngineryType::HotWaterMeter})
        E::setLabelControlMaker(type, {});
}

// Every warning while it lives, passed on as well.
class Warnings
{
public:
    Warnings()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&Warnings::handle);
    }
    ~Warnings()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList seen;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg)
            s_current->seen << text;
        s_current->m_previous(type, context, text);
    }
    static inline Warnings* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// Every item under the item, the item first.
QList<QQuickItem*> subtree(QQuickItem* root)
{
    QList<QQuickItem*> all{root};
    for (int i = 0; i < all.size(); ++i)
        all += all[i]->childItems();
    return all;
}

// The first item under the root showing that text.
QQuickItem* textItem(QQuickItem* root, const QString& text)
{
    for (QQuickItem* each : subtree(root)) {
        if (each->property("text").toString() == text && each->property("textFormat").isValid())
            return each;
    }
    return nullptr;
}

qreal implicitWidthOf(QQuickItem* root, const QString& text)
{
    QQuickItem* item = textItem(root, text);
    return item ? item->implicitWidth() : -1;
}

// While installed on the host's engine: notes every QML file the engine asks for, and serves one
// of them from elsewhere.
class Redirect : public QQmlAbstractUrlInterceptor
{
public:
    Redirect(const QUrl& from, const QUrl& to)
        : m_from(from)
        , m_to(to)
        , m_previous(host()->urlInterceptor())
    {
        host()->setUrlInterceptor(this);
    }
    ~Redirect() override { host()->setUrlInterceptor(m_previous); }
    QUrl intercept(const QUrl& url, DataType type) override
    {
        if (type == QmlFile)
            asked << url.toString();
        const QUrl seen = m_previous ? m_previous->intercept(url, type) : url;
        return seen == m_from ? m_to : seen;
    }
    QStringList asked;

private:
    QUrl m_from;
    QUrl m_to;
    QQmlAbstractUrlInterceptor* m_previous;
};

// The factory emptied and made again, after the engine dropped what it keeps of files that
// failed to load, so that the missing kind is asked for again.
void reloadFactory()
{
    E::factory.release();
    host()->trimComponentCache();
    E::factory.init();
}

double c()
{
    return double(E::ui->c());
}

// An anchor whose projection through m has, in float arithmetic, exactly the coordinate of ndc
// that is on an edge (±1), found by bisection along the world direction that moves it.
QVector3D exactAnchor(const QMatrix4x4& m, const QVector3D& ndc)
{
    const int axis = std::abs(ndc.x()) == 1.0f ? 0 : 1;
    const QMatrix4x4 back = m.inverted();
    const auto projected = [&](const QVector3D& at) { return (m * QVector4D(at, 1.0f)).toVector3DAffine()[axis]; };
    QVector3D towards = ndc;
    towards[axis] += 1e-3f;
    const QVector3D from = back.map(ndc);
    const QVector3D step = back.map(towards) - from;
    QVector3D anchor = from;
    double lo = -1.0;
    double hi = 1.0;
    for (int i = 0; i < 200 && projected(anchor) != ndc[axis]; ++i) {
        const double mid = (lo + hi) / 2;
        anchor = from + step * float(mid);
        (projected(anchor) < ndc[axis] ? lo : hi) = mid;
    }
    return anchor;
}

} // namespace

class tst_Labels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void factoryKinds();
    void labelContent();
    void labelGeometry();
    void labelColours();
    void balloonOutline();
    void listRows();
    void paramsWidth();
    void labelTable();
    void rebuild();
    void existence_data();
    void existence();
    void unknownGroup();
    void labelsOnAllLevelsAtOnce();
    void notRefilled();
    void language();
    void textWrites();
    void listWrites();
    void paramsWrites();
    void placement_data();
    void placement();
    void stacking();
    void scaleOnly();
    void warnsOnce();
    void balloonPixels();
    void providerReference();
    // Last: the engine keeps the file it was served for the rest of the process.
    void foreignRoot();

private:
    E::DadodControl* control(int id) const { return m_scene->findControl(10, id); }
    E::DadodLabelControl* labelControl(int id) const { return labelControlOf(*m_area, id); }
    // Every control presented, active and of full rights, nothing highlighted, labels on the
    // current level only; then the area copies the flags.
    void present() { presentAll(*m_scene); }

    SceneProject m_records;
    std::unique_ptr<E::Dadod> m_scene;
    E::DadodLabelsArea* m_area = nullptr;
};

void tst_Labels::initTestCase()
{
    setRecordingMakers(0, 70);
    setProbeMakers();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    describe(m_records);
    m_records.build();
    QVERIFY(showInSession(m_records, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), 1);
    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setSize(QSizeF(qreal(kW), qreal(kH)));
    m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    m_area = declareLabelsArea(m_scene.get());
    QVERIFY(m_area);
    QVERIFY(m_area->labelControls().empty());
    m_scene->setProject(session()->project().data());
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->models().empty() && m_scene->curLocId() == 1 && !m_scene->animated(); },
                            10000));
}

void tst_Labels::cleanupTestCase()
{
    delete m_area;
    m_scene.reset();
    flushDeletions();
    clearProbeMakers();
    clearMakers(0, 70);
}

void tst_Labels::init()
{
    Vesk::Orvel::GetCoreOptions()->setLabelsOnAllLevels(false);
    Vesk::Orvel::GetCoreOptions()->setBaloonScale(100);
    for (Probe* p : {&g_light, &g_climate, &g_dashboard, &g_unknown})
        *p = Probe();
}

// All four kinds are there; a label is a DadodLabel with the balloon's colours, and the factory's
// release destroys it at once. (The meeting-room label is the coworking controls' case; made here,
// its component would stay in the engine's cache, which the foreign-root case needs empty.)
void tst_Labels::factoryKinds()
{
    QVERIFY(E::factory.hasComponent(E::LabelType::TextLabel));
    QVERIFY(E::factory.hasComponent(E::LabelType::CoworkingResLabel));
    QVERIFY(E::factory.hasComponent(E::LabelType::ListLabel));
    QVERIFY(E::factory.hasComponent(E::LabelType::ParamsLabel));
    QVERIFY(!E::factory.createLabel(E::LabelType(7)));
    for (E::LabelType kind : {E::LabelType::TextLabel, E::LabelType::ListLabel, E::LabelType::ParamsLabel}) {
        QPointer<E::DadodLabel> made = E::factory.createLabel(kind);
        QVERIFY(made);
        QVERIFY(made->contentItem());
        QCOMPARE(made->transformOrigin(), QQuickItem::BottomLeft);
        QCOMPARE(made->fillColor(), QColor(QStringLiteral("#80000000")));
        QCOMPARE(made->contourColor(), E::skinSettings()->settingsMain());
        made->setParentItem(m_area);
        E::factory.releaseLabel(kind, made);
        QVERIFY(!made);
    }
}

// A component whose root is another item makes no label, and a control of that kind gets no item
// and no qmlItemChanged() while the other kinds show. The meeting-room kind, which no case here
// makes a label of, leaves the engine's cache when trimmed and is served from a plain item.
void tst_Labels::foreignRoot()
{
    const QString meeting = QStringLiteral("qrc:/Classic/Duvovodaz/Coworking/CoworkingResLabel.qml");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile foreign(dir.filePath(QStringLiteral("Plain.qml")));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("import QtQuick 2.15\nItem {}\n");
    foreign.close();
    Probe probe;
    E::setLabelControlMaker(Zir::EngineryType::ColdWaterMeter, [&probe](E::DadodLabelsArea* a, E::DadodControl* c) {
        return new ProbeMeeting(a, c, &probe);
    });
    {
        Redirect redirect(QUrl(meeting), QUrl::fromLocalFile(foreign.fileName()));
        reloadFactory();
        QVERIFY(redirect.asked.contains(meeting));
        QVERIFY(E::factory.hasComponent(E::LabelType::CoworkingResLabel));
        Warnings warnings;
        QVERIFY(!E::factory.createLabel(E::LabelType::CoworkingResLabel));
        QCOMPARE(warnings.seen, QStringList(QStringLiteral("label component %1 has a root that is no DadodLabel").arg(meeting)));
        QMetaObject::invokeMethod(m_area, "modelsChanged");
        present();
        E::DadodLabelControl* made = labelControl(Water);
        QVERIFY(made);
        QVERIFY(made->presented());
        QVERIFY(!made->label());
        QCOMPARE(probe.itemChanges, 0);
        QVERIFY(labelControl(Light)->label());
        QVERIFY(labelControl(Climate)->label());
        for (const QString& seen : warnings.seen)
            QVERIFY2(seen.endsWith(QLatin1String("has a root that is no DadodLabel")), qPrintable(seen));
    }
    E::setLabelControlMaker(Zir::EngineryType::ColdWaterMeter, {});
    QMetaObject::invokeMethod(m_area, "modelsChanged");
    present();
    QVERIFY(!labelControl(Water));
}

// The same item says nothing; null says it; the item given up stays where it was.
void tst_Labels::labelContent()
{
    E::DadodLabel label;
    QSignalSpy spy(&label, &E::DadodLabel::contentItemChanged);
    label.setContentItem(nullptr);
    QCOMPARE(spy.count(), 0);
    auto* first = new QQuickItem;
    first->setSize(QSizeF(40, 20));
    label.setContentItem(first);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(first->parent(), &label);
    QCOMPARE(first->parentItem(), &label);
    label.setContentItem(first);
    QCOMPARE(spy.count(), 1);
    const QPointF at = first->position();
    QPointer<QQuickItem> kept = first;
    // Another item takes the place; the first is neither moved nor destroyed.
    auto* second = new QQuickItem;
    second->setSize(QSizeF(70, 10));
    label.setContentItem(second);
    QCOMPARE(spy.count(), 2);
    QVERIFY(kept);
    QCOMPARE(kept->position(), at);
    QCOMPARE(label.width(), 70 + 0.5 * c());
    QPointer<QQuickItem> keptSecond = second;
    const QPointF secondAt = second->position();
    label.setContentItem(nullptr);
    QCOMPARE(spy.count(), 3);
    QVERIFY(kept);
    QVERIFY(keptSecond);
    QCOMPARE(keptSecond->position(), secondAt);
    delete first;
    kept = second;
    // No longer followed: its size moves nothing.
    const qreal width = label.width();
    kept->setWidth(400);
    QCOMPARE(label.width(), width);
}

// Width = content + c/2; content at (c/4, -h - 3c/8); it follows the content's size.
void tst_Labels::labelGeometry()
{
    E::DadodLabel label;
    auto* content = new QQuickItem;
    content->setSize(QSizeF(100, 30));
    label.setContentItem(content);
    QCOMPARE(label.width(), 100 + 0.5 * c());
    QCOMPARE(label.height(), 0.0);
    QCOMPARE(content->x(), 0.25 * c());
    QCOMPARE(content->y(), -30 - 0.375 * c());
    content->setSize(QSizeF(60, 50));
    QCOMPARE(label.width(), 60 + 0.5 * c());
    QCOMPARE(content->y(), -50 - 0.375 * c());
}

void tst_Labels::labelColours()
{
    E::DadodLabel label;
    QSignalSpy fill(&label, &E::DadodLabel::fillColorChanged);
    QSignalSpy contour(&label, &E::DadodLabel::contourColorChanged);
    label.setFillColor(Qt::red);
    label.setFillColor(Qt::red);
    label.setContourColor(Qt::blue);
    label.setContourColor(Qt::blue);
    label.setContourColor(QColor());
    QCOMPARE(fill.count(), 1);
    QCOMPARE(contour.count(), 2);
}

// The outline: a closed polyline of the content's size plus half a cell, its tip at the label's
// origin; the stroke stays one screen pixel wide at any scale; nothing while the label has no
// parent item.
void tst_Labels::balloonOutline()
{
    const double halfC = c() / 2;
    E::DadodLabel* item = E::factory.createLabel(E::LabelType::TextLabel);
    QVERIFY(item);
    QObject* contour = item->property("contour").value<QObject*>();
    QVERIFY(contour);
    const auto points = [&] {
        QList<QPointF> list;
        for (const QVariant& p : contour->property("corners").toList())
            list << p.toPointF();
        return list;
    };
    const auto expected = [&](double width, double height) {
        const double w = std::max(width, halfC);
        const double h = std::max(height, halfC);
        const double s = halfC / 2;
        return QList<QPointF>{{0, s}, {s, 0}, {w, 0}, {w, h - 2 * s}, {w - s, h - s}, {s, h - s}, {0, h}, {0, s}};
    };
    QCOMPARE(points(), expected(0, 0));
    item->setProperty("value", QStringLiteral("Balloon"));
    item->setParentItem(m_area);
    QQuickItem* content = item->contentItem();
    QTRY_COMPARE(points(), expected(content->width() + halfC, content->height() + halfC));
    QCOMPARE(contour->property("fillColor").value<QColor>(), QColor(QStringLiteral("#80000000")));
    QCOMPARE(contour->property("strokeColor").value<QColor>(), E::skinSettings()->settingsMain());
    QCOMPARE(contour->property("strokeWidth").toDouble(), 1.0);
    item->setScale(0.4);
    QCOMPARE(contour->property("strokeWidth").toDouble(), 2.5);
    item->setScale(2.0);
    QCOMPARE(contour->property("strokeWidth").toDouble(), 1.0);
    // The tip, the polyline's bottom-left point, is the label's origin.
    QQuickItem* shape = nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (child != content)
            shape = child;
    }
    QVERIFY(shape);
    QCOMPARE(shape->mapToItem(item, points()[6]), QPointF(0, 0));
    E::factory.releaseLabel(E::LabelType::TextLabel, item);
}

// A list row's value colour by its state; the content as wide as the widest of caption, name and
// row plus a cell; the leader of 80 dots.
void tst_Labels::listRows()
{
    const double halfC = c() / 2;
    E::DadodLabel* item = E::factory.createLabel(E::LabelType::ListLabel);
    QVERIFY(item);
    item->setParentItem(m_area);
    const QVariantList rows{QVariantMap{{"name", "Level"}, {"value", "fine"}, {"state", "good"}},
                            QVariantMap{{"name", "Lamp"}, {"value", "broken"}, {"state", "bad"}},
                            QVariantMap{{"name", "Mode"}, {"value", "auto"}, {"state", "other"}}};
    item->setProperty("value", QVariantMap{{"caption", "C"}, {"name", "N"}, {"properties", rows}});
    QQuickItem* content = item->contentItem();
    QTRY_VERIFY(textItem(content, QStringLiteral(" auto")));
    QCOMPARE(textItem(content, QStringLiteral(" fine"))->property("color").value<QColor>(), E::skinSettings()->goodState());
    QCOMPARE(textItem(content, QStringLiteral(" broken"))->property("color").value<QColor>(), E::skinSettings()->badState());
    QCOMPARE(textItem(content, QStringLiteral(" auto"))->property("color").value<QColor>(), E::skinSettings()->settingsMain());
    QVERIFY(textItem(content, QStringLiteral(" ") + QString(80, QLatin1Char('.'))));
    const qreal widest = std::max({implicitWidthOf(content, "Level") + implicitWidthOf(content, " fine"),
                                   implicitWidthOf(content, "Lamp") + implicitWidthOf(content, " broken"),
                                   implicitWidthOf(content, "Mode") + implicitWidthOf(content, " auto")});
    QTRY_COMPARE(content->width(), std::max({implicitWidthOf(content, "C"), implicitWidthOf(content, "N"),
                                             widest + 2 * halfC}));
    // A caption wider than every row sets the width.
    const QString wide(60, QLatin1Char('W'));
    item->setProperty("value", QVariantMap{{"caption", wide}, {"name", ""}, {"properties", rows}});
    QTRY_COMPARE(content->width(), implicitWidthOf(content, wide));
    E::factory.releaseLabel(E::LabelType::ListLabel, item);
}

// Parameters: the larger of caption and (title + value + a cell), plus the units column (widest
// units + i); the leader of 55 dots.
void tst_Labels::paramsWidth()
{
    E::DadodLabel* item = E::factory.createLabel(E::LabelType::ParamsLabel);
    QVERIFY(item);
    item->setParentItem(m_area);
    const QVariantList rows{QVariantMap{{"title", "Power"}, {"value", 12.5}, {"units", "kW"}, {"color", "#ff0000"}},
                            QVariantMap{{"title", "Voltage"}, {"value", 230}, {"units", "V"}, {"color", "#00ff00"}}};
    item->setProperty("value", QVariantMap{{"caption", "P"}, {"properties", rows}});
    QQuickItem* content = item->contentItem();
    QTRY_VERIFY(textItem(content, QStringLiteral(" 230")));
    QVERIFY(textItem(content, QStringLiteral(" ") + QString(55, QLatin1Char('.'))));
    QCOMPARE(textItem(content, QStringLiteral(" 12.5"))->property("color").value<QColor>(), QColor(Qt::red));
    const qreal units = std::max(implicitWidthOf(content, "kW"), implicitWidthOf(content, "V")) + double(E::ui->i());
    const qreal widest = std::max(implicitWidthOf(content, "Power") + implicitWidthOf(content, " 12.5"),
                                  implicitWidthOf(content, "Voltage") + implicitWidthOf(content, " 230"));
    QTRY_COMPARE(content->width(), std::max(implicitWidthOf(content, "P"), widest + c()) + units);
    // The value ends where the units column begins.
    QQuickItem* value = textItem(content, QStringLiteral(" 230"));
    QCOMPARE(value->mapToItem(content, QPointF(value->width(), 0)).x(), content->width() - units);
    E::factory.releaseLabel(E::LabelType::ParamsLabel, item);
}

// The label rows: every type's row at its value, the families' rows, and those never labelled.
void tst_Labels::labelTable()
{
    int labelled = 0;
    for (const E::LabelRow& row : E::labelTable())
        labelled += row.hasLabel();
    QCOMPARE(labelled, 47);
    const auto& t = E::labelTable();
    QCOMPARE(QByteArray(t[9].labelControl), QByteArray("LightingLabelControl"));
    QCOMPARE(QByteArray(t[8].labelControl), QByteArray("LightAreaLabelControl"));
    QCOMPARE(QByteArray(t[61].labelControl), QByteArray("AirLabelControl"));
    QCOMPARE(QByteArray(t[38].labelControl), QByteArray("VentilationUnitLabelControl"));
    for (int never : {5, 10, 24, 31, 35, 37, 62, 63, 70})
        QVERIFY2(!t[size_t(never)].hasLabel(), t[size_t(never)].typeName);
    // A maker for a type without a label row is refused.
    QTest::ignoreMessage(QtWarningMsg, "no label control for device type 24");
    E::setLabelControlMaker(Zir::EngineryType::Camera, [](E::DadodLabelsArea*, E::DadodControl*) {
        return static_cast<E::DadodLabelControl*>(nullptr);
    });
    QVERIFY(!E::hasLabelControlMaker(Zir::EngineryType::Camera));
}

// Anchored controls of a type with a maker only, in model order; none presented, no item until
// the next change of location; a rebuild drops every item.
void tst_Labels::rebuild()
{
    present();
    const QPointer<E::DadodLabel> old = labelControl(Light)->label();
    QVERIFY(old);
    QMetaObject::invokeMethod(m_area, "modelsChanged");
    // The gone control's item waits for the event loop.
    QVERIFY(old);
    QList<int> ids;
    for (E::DadodLabelControl* made : m_area->labelControls()) {
        ids << made->dadodControl()->devId();
        QVERIFY(!made->presented());
        QVERIFY(!made->label());
        QCOMPARE(made->parent(), m_area);
    }
    QCOMPARE(ids, QList<int>({Light, Climate, Dashboard, Unknown}));
    flushDeletions();
    QVERIFY(!old);
    int labels = 0;
    for (QQuickItem* child : m_area->childItems())
        labels += qobject_cast<E::DadodLabel*>(child) != nullptr;
    QCOMPARE(labels, 0);
    emit m_scene->curLocChanged();
    QVERIFY(labelControl(Light)->presented());
    QVERIFY(labelControl(Light)->label());
    QCOMPARE(labelControl(Light)->label()->parentItem(), m_area);
    QCOMPARE(labelControl(Climate)->labelType(), E::LabelType::ListLabel);
    QCOMPARE(labelControl(Dashboard)->labelType(), E::LabelType::ParamsLabel);
}

// One row per condition: presented, own, rights, active or on all levels, highlight set.
void tst_Labels::existence_data()
{
    QTest::addColumn<bool>("presented");
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("allLevels");
    QTest::addColumn<QList<int>>("highlight");
    QTest::addColumn<bool>("shown");
    const QList<int> none;
    QTest::newRow("all hold") << true << true << 3 << true << false << none << true;
    QTest::newRow("not presented") << false << true << 3 << true << false << none << false;
    QTest::newRow("own condition false") << true << false << 3 << true << false << none << false;
    QTest::newRow("right None") << true << true << 0 << true << false << none << false;
    QTest::newRow("right LimitedDetails") << true << true << 1 << true << false << none << false;
    QTest::newRow("right Reviewer") << true << true << 2 << true << false << none << true;
    QTest::newRow("inactive") << true << true << 3 << false << false << none << false;
    QTest::newRow("inactive, all levels") << true << true << 3 << false << true << none << true;
    QTest::newRow("highlighted") << true << true << 3 << true << false << QList<int>{Light, Climate} << true;
    QTest::newRow("others highlighted") << true << true << 3 << true << false << QList<int>{Climate} << false;
    QTest::newRow("highlighted, not eligible") << true << true << 0 << true << false << QList<int>{Light} << false;
}

void tst_Labels::existence()
{
    QFETCH(bool, presented);
    QFETCH(bool, own);
    QFETCH(int, rights);
    QFETCH(bool, active);
    QFETCH(bool, allLevels);
    QFETCH(QList<int>, highlight);
    QFETCH(bool, shown);
    present();
    E::DadodControl* light = control(Light);
    E::DadodLabelControl* made = labelControl(Light);
    QVERIFY(made->label());
    g_light.itemChanges = 0;
    g_light.own = own;
    Vesk::Orvel::GetCoreOptions()->setLabelsOnAllLevels(allLevels);
    light->setPresented(presented);
    light->setActive(active);
    setRights(light, rights);
    m_scene->setHighlightControls(QSet<qint32>(highlight.begin(), highlight.end()));
    emit m_scene->curLocChanged();
    QCOMPARE(made->label() != nullptr, shown);
    // Every creation and removal is followed by qmlItemChanged(): one removal at most here.
    QCOMPARE(g_light.itemChanges, shown ? 0 : 1);
    setRights(light, -1);
}

// A type without side-bar state never gets an item, whatever else holds.
void tst_Labels::unknownGroup()
{
    present();
    E::DadodLabelControl* made = labelControl(Unknown);
    QVERIFY(made);
    QVERIFY(made->presented());
    QVERIFY(!made->label());
    QCOMPARE(g_unknown.itemChanges, 0);
}

void tst_Labels::labelsOnAllLevelsAtOnce()
{
    present();
    control(Light)->setActive(false);
    emit m_scene->curLocChanged();
    QVERIFY(!labelControl(Light)->label());
    Vesk::Orvel::GetCoreOptions()->setLabelsOnAllLevels(true);
    QVERIFY(labelControl(Light)->label());
}

// A label that stays shown is neither recreated nor refilled.
void tst_Labels::notRefilled()
{
    present();
    const QPointer<E::DadodLabel> item = labelControl(Light)->label();
    QVERIFY(item);
    const int fills = g_light.fills;
    emit m_scene->curLocChanged();
    emit m_scene->highlightControlsChanged();
    setRights(control(Light), -1);
    QCOMPARE(labelControl(Light)->label(), item.data());
    QCOMPARE(g_light.fills, fills);
}

// A language change refills the shown labels, and nothing for a control without one.
void tst_Labels::language()
{
    present();
    g_climate.own = false;
    emit m_scene->curLocChanged();
    QVERIFY(!labelControl(Climate)->label());
    QVERIFY(labelControl(Light)->label());
    const int light = g_light.fills;
    const int climate = g_climate.fills;
    emit Vesk::Orvel::GetCoreOptions()->languageChanged();
    QCOMPARE(g_light.fills, light + 1);
    QCOMPARE(g_climate.fills, climate);
    // Without an item the list's writes go nowhere.
    auto* list = qobject_cast<E::DadodListLabelControl*>(labelControl(Climate));
    list->addProperty(QStringLiteral("a"), QStringLiteral("b"), QString());
    list->updateQml();
    QVERIFY(!list->label());
}

// The text label writes straight into the item, escapes project text for its rich text, and
// clear() keeps the colours; without an item nothing is written.
void tst_Labels::textWrites()
{
    present();
    auto* text = qobject_cast<E::DadodTextLabelControl*>(labelControl(Light));
    QVERIFY(text && text->label());
    E::DadodLabel* item = text->label();
    QCOMPARE(item->property("value").toString(), QStringLiteral("Light &lt;1&gt; &amp; co"));
    text->setOptional(QStringLiteral("second"));
    text->setColor(Qt::red);
    text->setOptionalColor(Qt::green);
    QCOMPARE(item->property("textColor").value<QColor>(), QColor(Qt::red));
    text->clear();
    QCOMPARE(item->property("value").toString(), QString());
    QCOMPARE(item->property("optional").toString(), QString());
    QCOMPARE(item->property("textColor").value<QColor>(), QColor(Qt::red));
    QCOMPARE(item->property("optionalColor").value<QColor>(), QColor(Qt::green));
    // The balloon follows the content: a longer text widens it.
    const qreal narrow = item->width();
    text->setText(QStringLiteral("A much longer text than before"));
    QTRY_VERIFY(item->width() > narrow);
    QCOMPARE(item->width(), item->contentItem()->width() + 0.5 * c());

    g_light.own = false;
    emit m_scene->curLocChanged();
    QVERIFY(!text->label());
    text->setText(QStringLiteral("nowhere"));
    text->clear();
}

// clear() keeps caption, name and colour; updateQml() writes the colour, then the value.
void tst_Labels::listWrites()
{
    present();
    auto* list = qobject_cast<E::DadodListLabelControl*>(labelControl(Climate));
    QVERIFY(list && list->label());
    E::DadodLabel* item = list->label();
    list->setCaption(QStringLiteral("Room <b>"));
    list->setName(QStringLiteral("Sensor"));
    list->setHeaderColor(Qt::yellow);
    list->addProperty(QStringLiteral("Temperature"), QStringLiteral("21"), QStringLiteral("good"));
    list->clear();
    list->addProperty(QStringLiteral("Humidity"), QStringLiteral("40"), QStringLiteral("bad"));
    // What the item saw, in order, through its notify signals.
    OrderRecorder order;
    const QMetaObject* meta = item->metaObject();
    const QMetaMethod capChanged = meta->property(meta->indexOfProperty("capColor")).notifySignal();
    const QMetaMethod valueChanged = meta->property(meta->indexOfProperty("value")).notifySignal();
    QVERIFY(capChanged.isValid() && valueChanged.isValid());
    QSignalSpy cap(item, capChanged);
    QSignalSpy value(item, valueChanged);
    const QMetaObject* rec = order.metaObject();
    QVERIFY(connect(item, capChanged, &order, rec->method(rec->indexOfSlot("colour()"))));
    QVERIFY(connect(item, valueChanged, &order, rec->method(rec->indexOfSlot("value()"))));
    list->updateQml();
    QCOMPARE(cap.count(), 1);
    QCOMPARE(value.count(), 1);
    QCOMPARE(item->property("capColor").value<QColor>(), QColor(Qt::yellow));
    const QVariantMap written = item->property("value").toMap();
    QCOMPARE(written.value(QStringLiteral("caption")).toString(), QStringLiteral("Room <b>"));
    QCOMPARE(written.value(QStringLiteral("name")).toString(), QStringLiteral("Sensor"));
    const QVariantList rows = written.value(QStringLiteral("properties")).toList();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Humidity"));
    QCOMPARE(rows[0].toMap().value(QStringLiteral("state")).toString(), QStringLiteral("bad"));
    QCOMPARE(order.seen, QStringList({QStringLiteral("colour"), QStringLiteral("value")}));
    // The list shows plain text: the caption's markup is shown as written, and the content is at
    // least as wide as the caption and the widest row with its margins.
    QQuickItem* content = item->contentItem();
    QVERIFY(content);
    qreal captionWidth = -1;
    for (QQuickItem* child : content->childItems()) {
        if (child->property("text").toString() == QStringLiteral("Room <b>"))
            captionWidth = child->implicitWidth();
    }
    QVERIFY(captionWidth > 0);
    QTRY_VERIFY(content->width() >= captionWidth);
    QVERIFY(content->width() >= 2 * c() / 2);
}

// A row's colour as its name: opaque "#RRGGBB", else "#AARRGGBB", invalid "#000000"; clear()
// keeps caption and colour; updateQml() writes "color", then "value".
void tst_Labels::paramsWrites()
{
    QCOMPARE(E::DadodParamsLabelControl::colourName(QColor(0x12, 0x34, 0x56)), QStringLiteral("#123456"));
    QCOMPARE(E::DadodParamsLabelControl::colourName(QColor(0x12, 0x34, 0x56, 0x80)), QStringLiteral("#80123456"));
    QCOMPARE(E::DadodParamsLabelControl::colourName(QColor()), QStringLiteral("#000000"));
    present();
    auto* params = qobject_cast<E::DadodParamsLabelControl*>(labelControl(Dashboard));
    QVERIFY(params && params->label());
    E::DadodLabel* item = params->label();
    params->setCaption(QStringLiteral("Board"));
    params->setColor(Qt::cyan);
    params->addProperty(QStringLiteral("Old"), 1, QStringLiteral("W"), Qt::red);
    params->clear();
    params->addProperty(QStringLiteral("Power"), 12.5, QStringLiteral("kW"), QColor());
    params->addProperty(QStringLiteral("State"), QStringLiteral("on"), QString(), QColor(0, 255, 0, 128));
    OrderRecorder order;
    const QMetaObject* meta = item->metaObject();
    const QMetaMethod colourChanged = meta->property(meta->indexOfProperty("color")).notifySignal();
    const QMetaMethod valueChanged = meta->property(meta->indexOfProperty("value")).notifySignal();
    const QMetaObject* rec = order.metaObject();
    QVERIFY(connect(item, colourChanged, &order, rec->method(rec->indexOfSlot("colour()"))));
    QVERIFY(connect(item, valueChanged, &order, rec->method(rec->indexOfSlot("value()"))));
    params->updateQml();
    QCOMPARE(order.seen, QStringList({QStringLiteral("colour"), QStringLiteral("value")}));
    QCOMPARE(item->property("color").value<QColor>(), QColor(Qt::cyan));
    const QVariantMap written = item->property("value").toMap();
    QCOMPARE(written.value(QStringLiteral("caption")).toString(), QStringLiteral("Board"));
    const QVariantList rows = written.value(QStringLiteral("properties")).toList();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].toMap().value(QStringLiteral("value")).toDouble(), 12.5);
    QCOMPARE(rows[0].toMap().value(QStringLiteral("color")).toString(), QStringLiteral("#000000"));
    QCOMPARE(rows[1].toMap().value(QStringLiteral("color")).toString(), QStringLiteral("#8000ff00"));
    // The row with the invalid colour shows its value in black.
    bool found = false;
    QList<QQuickItem*> all{item};
    for (int i = 0; i < all.size(); ++i)
        all += all[i]->childItems();
    for (QQuickItem* each : all) {
        if (each->property("text").toString() == QStringLiteral(" 12.5")) {
            QCOMPARE(each->property("color").value<QColor>(), QColor(Qt::black));
            found = true;
        }
    }
    QVERIFY(found);
}

// Where the anchor lands and whether the label shows; the expected screen point is computed from
// the scene's matrices here.
void tst_Labels::placement_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::addColumn<QVector3D>("ndc");   // the anchor's wanted normalised position; nan: NaN anchor
    QTest::addColumn<bool>("behind");
    QTest::addColumn<float>("modelOpacity");
    QTest::addColumn<bool>("anchorVisible");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("exact");   // the anchor searched so that its projection is exactly ndc
    const float px = 2.0f / kW;
    const float py = 2.0f / kH;
    QTest::newRow("centre") << QVector3D(0, 0, 0.5f) << false << 1.0f << true << true << false;
    QTest::newRow("model fading 0.99") << QVector3D(0, 0, 0.5f) << false << 0.99f << true << false << false;
    QTest::newRow("anchor hidden by the building") << QVector3D(0.3f, 0.2f, 0.5f) << false << 1.0f << false << false << false;
    QTest::newRow("just inside the left edge") << QVector3D(-1 + px, 0, 0.5f) << false << 1.0f << true << true << false;
    QTest::newRow("beyond the left edge") << QVector3D(-1 - px, 0, 0.5f) << false << 1.0f << true << false << false;
    QTest::newRow("beyond the right edge") << QVector3D(1 + px, 0, 0.5f) << false << 1.0f << true << false << false;
    QTest::newRow("just inside the top") << QVector3D(0, 1 - py, 0.5f) << false << 1.0f << true << true << false;
    QTest::newRow("beyond the top") << QVector3D(0, 1 + py, 0.5f) << false << 1.0f << true << false << false;
    QTest::newRow("beyond the bottom") << QVector3D(0, -1 - py, 0.5f) << false << 1.0f << true << false << false;
    QTest::newRow("NaN anchor") << QVector3D(nan, 0, 0) << false << 1.0f << true << false << false;
    // On the edge itself (x = 0, x = W, y = 0, y = H) is outside.
    QTest::newRow("on the left edge") << QVector3D(-1, 0, 0.5f) << false << 1.0f << true << false << true;
    QTest::newRow("on the right edge") << QVector3D(1, 0, 0.5f) << false << 1.0f << true << false << true;
    QTest::newRow("on the top edge") << QVector3D(0, 1, 0.5f) << false << 1.0f << true << false << true;
    QTest::newRow("on the bottom edge") << QVector3D(0, -1, 0.5f) << false << 1.0f << true << false << true;
    // Straight behind the eye: the division by a negative w would mirror it to the centre.
    QTest::newRow("behind the camera") << QVector3D(0, 0, 0) << true << 1.0f << true << false << false;
}

void tst_Labels::placement()
{
    QFETCH(QVector3D, ndc);
    QFETCH(bool, behind);
    QFETCH(float, modelOpacity);
    QFETCH(bool, anchorVisible);
    QFETCH(bool, shown);
    QFETCH(bool, exact);
    present();
    E::DadodControl* light = control(Light);
    E::DadodLabel* item = labelControl(Light)->label();
    QVERIFY(item);
    E::DadodModel* model = light->model();
    const QMatrix4x4 pv = m_scene->projMatrix() * m_scene->viewMatrix();
    QMatrix4x4 m = pv;
    m.translate(model->position());
    QVector3D anchor;
    if (std::isnan(ndc.x()))
        anchor = QVector3D(ndc.x(), 0, 0);
    else if (behind)
        anchor = m_scene->arrangement().aspect.eye * 2.0f - m_scene->arrangement().aspect.center;
    else if (exact)
        anchor = exactAnchor(m, ndc);
    else
        anchor = m.inverted().map(ndc);
    if (exact) {
        const QVector3D q = (m * QVector4D(anchor, 1.0f)).toVector3DAffine();
        const int axis = std::abs(ndc.x()) == 1.0f ? 0 : 1;
        QVERIFY2(q[axis] == ndc[axis], "no anchor projects exactly onto the edge");
    }
    light->setLabelAnchor(anchor);
    light->setLabelVisible(anchorVisible);
    model->setOpacity(modelOpacity);
    const QPointF before = item->position();
    QMetaObject::invokeMethod(m_area, "updatePositions");
    model->setOpacity(1.0f);
    QCOMPARE(item->isVisible(), shown);
    if (modelOpacity != 1.0f) {
        QCOMPARE(item->position(), before);
        return;
    }
    QVector4D p = m * QVector4D(anchor, 1.0f);
    if (behind) {
        QVERIFY(p.w() < 0);
        return;
    }
    if (std::isnan(ndc.x()))
        return;
    p /= p.w();
    const double x = double(kW) * (double(p.x()) + 1) * 0.5;
    const double y = double(kH) - double(kH) * (double(p.y()) + 1) * 0.5;
    QVERIFY2(std::abs(item->x() - x) < 1e-3 && std::abs(item->y() - y) < 1e-3,
             qPrintable(QStringLiteral("at %1,%2 instead of %3,%4").arg(item->x()).arg(item->y()).arg(x).arg(y)));
    QVERIFY(std::abs(item->z() - (1.0 - double(p.z()))) < 1e-6);
    light->setLabelAnchor(QVector3D(0, 0, 0));
}

// A nearer anchor stacks its label above a farther one.
void tst_Labels::stacking()
{
    present();
    E::DadodControl* light = control(Light);
    E::DadodControl* climate = control(Climate);
    const QVector3D eye = m_scene->arrangement().aspect.eye;
    const QVector3D centre = m_scene->arrangement().aspect.center;
    light->setLabelAnchor(centre + (eye - centre) * 0.5f);
    climate->setLabelAnchor(centre);
    QMetaObject::invokeMethod(m_area, "updatePositions");
    QVERIFY(labelControl(Light)->label()->z() > labelControl(Climate)->label()->z());
    light->setLabelAnchor(QVector3D(0, 0, 0));
    climate->setLabelAnchor(QVector3D(20, 0, 0));
}

// The balloon scale as a fraction of 100 on every label of the area; an area whose parent is no
// scene item scales only.
void tst_Labels::scaleOnly()
{
    present();
    Vesk::Orvel::GetCoreOptions()->setBaloonScale(40);
    QCOMPARE(labelControl(Light)->label()->scale(), 0.4);
    QQuickItem plain;
    plain.setSize(QSizeF(qreal(kW), qreal(kH)));
    E::DadodLabelsArea* area = declareLabelsArea(&plain);
    QVERIFY(area);
    E::DadodLabel* item = E::factory.createLabel(E::LabelType::TextLabel);
    QVERIFY(item);
    item->setPosition(QPointF(-50, -60));
    item->setVisible(false);
    item->setParentItem(area);
    QCOMPARE(item->scale(), 0.4);
    QCOMPARE(item->position(), QPointF(-50, -60));
    QVERIFY(!item->isVisible());
    E::factory.releaseLabel(E::LabelType::TextLabel, item);
    Vesk::Orvel::GetCoreOptions()->setBaloonScale(100);
    // The area's own release leaves the factory empty; the scene's area makes it again.
    delete area;
    QVERIFY(!E::factory.hasComponent(E::LabelType::TextLabel));
    E::factory.init();
    QVERIFY(E::factory.hasComponent(E::LabelType::TextLabel));
}

// A start of the factory after the first tells nothing again.
void tst_Labels::warnsOnce()
{
    Warnings warnings;
    E::factory.release();
    E::factory.init();
    QVERIFY(E::factory.hasComponent(E::LabelType::TextLabel));
    QVERIFY(E::factory.hasComponent(E::LabelType::CoworkingResLabel));
    QCOMPARE(warnings.seen, QStringList());
}

// A shown balloon in the window: its outline in the skin's contour colour across the top edge,
// its tip on the anchor's screen point. Saved for a look.
void tst_Labels::balloonPixels()
{
    present();
    auto* text = qobject_cast<E::DadodTextLabelControl*>(labelControl(Light));
    QVERIFY(text && text->label());
    E::DadodLabel* item = text->label();
    text->setText(QStringLiteral("Balloon"));
    text->setOptional(QStringLiteral("second line"));
    control(Light)->setLabelAnchor(QVector3D(0, 0, 0));
    // The building hides nothing at the origin.
    m_scene->calcLVis();
    QVERIFY(control(Light)->label().visible);
    // The others stand aside, as behind the building.
    for (E::DadodLabelControl* other : m_area->labelControls()) {
        if (other != text)
            other->dadodControl()->setLabelVisible(false);
    }
    QMetaObject::invokeMethod(m_area, "updatePositions");
    QVERIFY(item->isVisible());
    QQuickItem* content = item->contentItem();
    const double halfC = c() / 2;
    QObject* contour = item->property("contour").value<QObject*>();
    // The width animation has ended when the outline has the laid-out content's width.
    QTRY_VERIFY(content->width() > 0);
    QTRY_COMPARE(contour->property("corners").toList().value(2).toPointF().x(), content->width() + halfC);
    m_scene->repaint();
    const QImage image = mainWindow()->grabWindow();
    BelvoTest::saveShot(image, QDir::current().filePath(QStringLiteral("labels_balloon.png")));
    const QPointF tip = item->mapToScene(QPointF(0, 0));
    QVERIFY2(std::abs(tip.x() - double(m_scene->mapToScene(item->position()).x())) < 1e-3, "tip off its anchor");
    const double dpr = image.devicePixelRatio();
    const double h = content->height() + halfC;
    // Down a column through the top edge, some pixel is nearer the contour colour than the
    // scene's colour under the balloon.
    const QColor edge = E::skinSettings()->settingsMain();
    const QPointF mid = item->mapToScene(QPointF((content->width() + halfC) / 2, -h));
    bool stroked = false;
    QString seen;
    for (int dy = -2; dy <= 2; ++dy) {
        const QColor pixel = image.pixelColor(int(mid.x() * dpr), int(std::floor(mid.y() * dpr)) + dy);
        seen += pixel.name() + QLatin1Char(' ');
        const QColor far = image.pixelColor(int(mid.x() * dpr), int(std::floor(mid.y() * dpr)) - 6);
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        stroked = stroked || distance(pixel, edge) < distance(far, edge) / 2;
    }
    QVERIFY2(stroked, qPrintable(seen + QStringLiteral("against ") + edge.name()));
}

// A label that took a reference on its provider gives it back when its control goes with the
// item still shown: at a rebuild, and when the scene's project goes (the models first).
void tst_Labels::providerReference()
{
    g_light.takeReference = true;
    present();
    QVERIFY(labelControl(Light)->label());
    const QSharedPointer<L::Entities::ProviderShell> provider = control(Light)->entity()->providers().value(0);
    QVERIFY(provider);
    QVERIFY(!labelControl(Light)->referencedProvider());
    // Shown without a reference (taken only at creation): hide, then show to take one.
    g_light.own = false;
    emit m_scene->curLocChanged();
    const int base = provider->refCount();
    g_light.own = true;
    emit m_scene->curLocChanged();
    QCOMPARE(provider->refCount(), base + 1);
    QCOMPARE(labelControl(Light)->referencedProvider(), provider.data());

    QMetaObject::invokeMethod(m_area, "modelsChanged");
    QCOMPARE(provider->refCount(), base);
    present();
    QCOMPARE(provider->refCount(), base + 1);

    m_scene->setProject(nullptr);
    QVERIFY(QTest::qWaitFor([&] { return m_area->labelControls().empty(); }, 10000));
    QCOMPARE(provider->refCount(), base);
    flushDeletions();
    m_scene->setProject(session()->project().data());
    QVERIFY(QTest::qWaitFor([&] { return !m_area->labelControls().empty() && !m_scene->animated(); }, 10000));
    present();
    QCOMPARE(provider->refCount(), base + 1);
    g_light.takeReference = false;
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_Labels>(); });
}

#include "tst_labels.moc"
