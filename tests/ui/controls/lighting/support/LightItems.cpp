/*
 * Drives lighting controls with scripted gestures and clicks, and reads back what they sent,
 * painted or opened. For looks, markSurface first paints a surface in a marker colour, the test
 * lets the control repaint, and a check then compares the surface with the marker or with the
 * skin's keys, which are read from the settings at each call. For bars, the searches follow
 * QObject children, visual children or both, and the waiting helpers keep the event loop running
 * until a condition holds or five seconds pass.
 */
#include "LightItems.h"

#include "packets/classid/ClassId.h"
#include "packets/items/SynItem.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "support/Shots.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <cmath>

namespace LightTestSupport {

namespace R = Vesk::Orvel::Rozodu;

QString className(int cls)
{
    // valueToKey returns null for a number the enum does not declare; falling back to the number
    // keeps two such classes apart in a comparison.
    const char* key = QMetaEnum::fromType<R::ClassId::Enum>().valueToKey(cls);
    return key ? QString::fromLatin1(key) : QString::number(cls);
}

QStringList itemsOf(const BelvoTest::RecordingNavoManager& manager)
{
    QStringList out;
    for (const R::SynItem* item : manager.synItems()) {
        const R::Address* a = item->get_address();
        const QJsonValue value = item->getRawData().value(QStringLiteral("value"));
        // A map variant would turn into an empty string, hence the JSON for objects. Plain values
        // read as 40 or true, and a missing value leaves the text after the class empty.
        const QString shown = value.isObject()
                                  ? QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact))
                                  : value.toVariant().toString();
        // An item without an address still takes its row, as device -1 and class 0. The last two
        // texts go in by one arg call, so a percent sign in the JSON is not taken for a place
        // marker.
        out << QStringLiteral("%1 %2 %3").arg(a ? a->id() : -1).arg(className(a ? a->cls() : 0), shown);
    }
    return out;
}

QPoint pointOf(const QString& text)
{
    // A missing or unreadable part counts as 0, so a step without a point, such as "release",
    // gives (0,0).
    const QStringList xy = text.split(QLatin1Char(','));
    return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
}

void playStep(O::Engine::DadodControl* control, const QString& step, int& shownBeforeRelease)
{
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QPoint p = pointOf(step.section(QLatin1Char(' '), 1));
    if (verb == QLatin1String("press")) {
        control->setPressed(true);
        control->OnPressed(0, p);
    } else if (verb == QLatin1String("move")) {
        control->OnMoved(p);
    } else if (verb == QLatin1String("long")) {
        control->OnLongClick(0, p);
    } else {
        // Read before OnReleased, since the popup need not outlast the release. Without a popup
        // the caller's value stays as it was. Every verb not matched above ends up here.
        if (control->popup())
            shownBeforeRelease = control->popup()->property("curVal").toInt();
        control->setPressed(false);
        control->OnReleased();
    }
}

QStringList signaturesOf(const O::Engine::DadodControl& control, const std::vector<int>& indices)
{
    const auto& surfaces = control.surfaces();
    QStringList out;
    // Each index must lie within the control's surfaces; {0, 2} gives two one-letter strings in
    // that order.
    for (int n : indices)
        out << QString(QChar(surfaces[size_t(n)].signature));
    return out;
}

QColor markSurface(O::Engine::DadodSurface* surface, float thickness)
{
    // Fill and edge share one marker, so the single returned colour lets checkMarked test both.
    const QColor marker(1, 2, 3, 4);
    surface->fillColor = marker;
    surface->edgeColor = marker;
    // A negative thickness means none given: the width stays, and checkMarked skips it for the
    // same value.
    if (thickness >= 0.0f)
        surface->edgeThickness = thickness;
    return marker;
}

double blinkAlpha(qint64 t)
{
    // A sawtooth that never reaches 1: t 750 gives 0.5, 1499 about 0.999 and 1500 is back at 0. t
    // must not be negative, as the remainder would then be negative too.
    return double(t % 1500) / 1500.0;
}

SpotKeys dimmingKeys()
{
    const auto& k = Vesk::Orvel::Engine::skinSettings()->lighting();
    // The values follow the field order of SpotKeys. The first two fields are both QColor, so a
    // swap would still compile.
    return {k.dimmingLightInvisible, k.dimmingLightBorder, k.dimmingLightBorderThickness};
}

SpotKeys switchingKeys()
{
    const auto& k = Vesk::Orvel::Engine::skinSettings()->lighting();
    return {k.switchingLightInvisible, k.switchingLightBorder, k.switchingLightBorderThickness};
}

SpotKeys tunableWhiteKeys()
{
    const auto& k = Vesk::Orvel::Engine::skinSettings()->lighting();
    return {k.twLightInvisible, k.twLightBorder, k.twLightBorderThickness};
}

SpotKeys rgbKeys()
{
    const auto& k = Vesk::Orvel::Engine::skinSettings()->lighting();
    return {k.rgbLightInvisible, k.rgbLightBorder, k.rgbLightBorderThickness};
}

SpotKeys dynamicKeys()
{
    const auto& k = Vesk::Orvel::Engine::skinSettings()->lighting();
    return {k.dynamicLightInvisible, k.dynamicLightBorder, k.dynamicLightBorderThickness};
}

void checkMarked(const O::Engine::DadodSurface* surface, const QColor& marker, float thickness)
{
    // Returns at a null surface, before the lines below read through it.
    QVERIFY(surface);
    QCOMPARE(surface->fillColor, marker);
    QCOMPARE(surface->edgeColor, marker);
    if (thickness >= 0.0f)
        QCOMPARE(surface->edgeThickness, thickness);
}

void checkBlinkLook(const O::Engine::DadodSurface* surface, qint64 t, const SpotKeys& keys)
{
    QVERIFY(surface);
    const QColor invalid = Vesk::Orvel::Engine::skinSettings()->lighting().lightInvalid;
    QCOMPARE(surface->fillColor, keys.invisible);
    // rgb() leaves the alpha out; it is compared by itself below, with a tolerance.
    QCOMPARE(surface->edgeColor.rgb(), invalid.rgb());
    // 0.003 lies between half an 8-bit alpha step (about 0.002), which rounding may cost, and a
    // whole one (about 0.0039). At t 750 an alpha from about 0.497 to 0.503 passes.
    QVERIFY2(std::abs(surface->edgeColor.alphaF() - blinkAlpha(t)) < 0.003,
             qPrintable(QStringLiteral("border %1 at t %2").arg(argb(surface->edgeColor)).arg(t)));
    QCOMPARE(double(surface->edgeThickness), keys.width);
}

void checkDesignLook(const O::Engine::DadodSurface* surface, const QString& look, const QColor& marker,
                     float markerThickness, const SpotKeys& keys)
{
    if (look == QLatin1String("unchanged")) {
        checkMarked(surface, marker, markerThickness);
        return;
    }
    const bool bound = look == QLatin1String("bound");
    // A misspelt look in a test table fails here with its own text instead of passing for
    // "unbound".
    QVERIFY2(bound || look == QLatin1String("unbound"), qPrintable(look));
    QVERIFY(surface);
    QCOMPARE(surface->fillColor.alpha(), 0);
    QCOMPARE(surface->fillColor.rgb(), keys.invisible.rgb());
    QCOMPARE(surface->edgeColor, bound ? Vesk::Orvel::Engine::skinSettings()->engineryLightBound() : keys.border);
    // With a kind's width of 1.5, a bound light needs 4.5 and an unbound one 1.5. The cast is
    // there because QCOMPARE wants both sides of one type.
    QCOMPARE(double(surface->edgeThickness), (bound ? 3.0 : 1.0) * keys.width);
}

QQuickItem* child(QObject* parent, const QString& name)
{
    if (!parent)
        return nullptr;
    // The QObject tree goes first, so a match there wins even over a nearer visual child.
    if (auto* found = parent->findChild<QQuickItem*>(name))
        return found;
    QList<QQuickItem*> items = parent->findChildren<QQuickItem*>();
    // findChildren leaves out the object it is called on, whose own visual children must be
    // searched too.
    if (auto* self = qobject_cast<QQuickItem*>(parent))
        items.prepend(self);
    for (QQuickItem* item : qAsConst(items))
        for (QQuickItem* visual : item->childItems()) {
            if (visual->objectName() == name)
                return visual;
            // Recurses through child, not visualChild, so the QObject children of a row are
            // searched as well.
            if (QQuickItem* deeper = child(visual, name))
                return deeper;
        }
    return nullptr;
}

QQuickItem* child(QObject* parent, const char* name)
{
    return child(parent, QString::fromLatin1(name));
}

QQuickItem* visualChild(QQuickItem* parent, const QString& name)
{
    if (!parent)
        return nullptr;
    for (QQuickItem* visual : parent->childItems()) {
        if (visual->objectName() == name)
            return visual;
        if (QQuickItem* deeper = visualChild(visual, name))
            return deeper;
    }
    return nullptr;
}

QList<QQuickItem*> itemsNamed(QQuickItem* parent, const QString& name)
{
    QList<QQuickItem*> out;
    // The parent must not be null. A match does not end the descent, so items of that name nested
    // in one another are all listed, the outer one first.
    for (QQuickItem* visual : parent->childItems()) {
        if (visual->objectName() == name)
            out << visual;
        out << itemsNamed(visual, name);
    }
    return out;
}

QList<O::Engine::ModalBar*> barsNamed(QQuickItem* parent, const QString& name)
{
    QList<O::Engine::ModalBar*> out;
    for (QQuickItem* item : itemsNamed(parent, name))
        if (auto* bar = qobject_cast<O::Engine::ModalBar*>(item))
            out << bar;
    return out;
}

QString textOf(QObject* parent, const char* name)
{
    QQuickItem* item = child(parent, name);
    // The placeholder makes a failed comparison name the missing item, as in "<no title>". An item
    // without a text property gives an empty string.
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

bool fadedIn(QQuickItem* bar)
{
    QQuickItem* content = child(bar, "content");
    // Missing content fails at once, without the wait.
    return content && QTest::qWaitFor([content] { return content->opacity() == 1.0; }, 5000);
}

bool closeBar(O::Engine::ModalBar* bar)
{
    // The guard turns null when the bar is deleted, so gone means destroyed, not just hidden;
    // after true the caller's pointer must not be used.
    QPointer<O::Engine::ModalBar> guard(bar);
    bar->close();
    return QTest::qWaitFor([&] { return guard.isNull(); }, 5000);
}

void clickItem(QQuickWindow* window, QQuickItem* item, double across)
{
    // Scene coordinates are the window's own, as mouseClick expects. In an item 200 wide, 0.25
    // clicks 50 from its left edge.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() * across, item->height() / 2)).toPoint());
}

bool savePicture(QQuickWindow* window, const QString& dir, const QString& name)
{
    if (BelvoTest::shotsWanted())
        QDir().mkpath(dir);
    return BelvoTest::saveShot(window->grabWindow(), dir + QLatin1Char('/') + name);
}

bool nearArgb(const QColor& a, const QColor& b, double tolerance)
{
    // The default tolerance of 1.5 / 255 lets a channel differ by one 8-bit step but not by two.
    return std::abs(a.redF() - b.redF()) <= tolerance && std::abs(a.greenF() - b.greenF()) <= tolerance
           && std::abs(a.blueF() - b.blueF()) <= tolerance && std::abs(a.alphaF() - b.alphaF()) <= tolerance;
}

QString argb(const QColor& c)
{
    // Alpha comes first: QColor(1, 2, 3, 4) gives "#04010203".
    return c.name(QColor::HexArgb);
}

bool installConversions(QQmlContext* context)
{
    // The functions find each other on Qt when called, not when defined. For example cToKRaw(20)
    // gives 29315, and kRawToC turns that back into 20, up to floating-point rounding.
    QQmlExpression conversions(context, nullptr,
                               QStringLiteral("Qt.kToC = function(k) { return k - 273.15 };"
                                              "Qt.cToK = function(c) { return c + 273.15 };"
                                              "Qt.valToRaw = function(v) { return v * 100.0 };"
                                              "Qt.kRawToC = function(rawK) { return Qt.kToC(rawK / 100.0) };"
                                              "Qt.cToKRaw = function(c) { return Qt.valToRaw(Qt.cToK(c)) };"));
    conversions.evaluate();
    // hasError tells about the last evaluation, so it has to follow evaluate().
    return !conversions.hasError();
}

} // namespace LightTestSupport
