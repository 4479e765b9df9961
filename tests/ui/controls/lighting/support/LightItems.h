#pragma once

// What the lighting controls' tests read off the windows, bars and controls they drive: none of
// it needs the scene host, so that the bar tests on the plain engine host share it too.

#include "support/RecordingNavoManager.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;
class QQmlContext;
class QQuickItem;
class QQuickWindow;

namespace Vesk::Orvel::Engine {
class DadodControl;
class DadodSurface;
class ModalBar;
} // namespace Vesk::Orvel::Engine

namespace LightTestSupport {

namespace O = Vesk::Orvel;

// The class id's name, or its number where it has none.
QString className(int cls);
// "<device id> <class> <value>" of each item sent, in order; a structured value as its JSON.
QStringList itemsOf(const BelvoTest::RecordingNavoManager& manager);

// "x,y" as a point.
QPoint pointOf(const QString& text);
// One step of a gesture as the scene's input hands it to the control: "press x,y" (pressed, then
// the press), "move x,y", "long" (the long click at the step's point), "release" (no longer
// pressed, then the release). Before a release, the level the slider showed goes to
// `shownBeforeRelease`.
void playStep(O::Engine::DadodControl* control, const QString& step, int& shownBeforeRelease);

// The signatures of the control's surfaces at those indices, in order, one letter each.
QStringList signaturesOf(const O::Engine::DadodControl& control, const std::vector<int>& indices);
// Paints the surface in an odd colour (and thickness, when one is given) that no repaint leaves
// on it, to tell whether the next repaint changed its look; the colour.
QColor markSurface(O::Engine::DadodSurface* surface, float thickness = -1.0f);
// The invalid border's alpha at the blink time: it fades in over 1.5 s, again and again.
double blinkAlpha(qint64 t);

// What a kind of light paints its spot with: the fill of an unlit spot, the usual border and that
// border's width.
struct SpotKeys
{
    QColor invisible;
    QColor border;
    double width = 0.0;
};
// The skin's keys of each kind.
SpotKeys dimmingKeys();
SpotKeys switchingKeys();
SpotKeys tunableWhiteKeys();
SpotKeys rgbKeys();
SpotKeys dynamicKeys();

// The checks of a spot's look below stop at the first difference, as QCOMPARE does; a caller with
// more to check afterwards asks QTest::currentTestFailed() first.

// The surface still bears the mark markSurface left (its thickness too, when one is given).
void checkMarked(const O::Engine::DadodSurface* surface, const QColor& marker, float thickness = -1.0f);
// The blink of an invalid light, or of one whose manager is not the one being configured, at the
// blink time: the kind's invisible fill and width, the invalid border at blinkAlpha(t).
void checkBlinkLook(const O::Engine::DadodSurface* surface, qint64 t, const SpotKeys& keys);
// A light's look while its own manager is configured, by the tables' name of it: "unchanged" (the
// mark as it was), "bound" (the bound colour, three times the kind's width) or "unbound" (the
// kind's border and width), the two over the kind's fill made transparent.
void checkDesignLook(const O::Engine::DadodSurface* surface, const QString& look, const QColor& marker,
                     float markerThickness, const SpotKeys& keys);

// By object name among the item's children and visual children, at any depth: a list's or a
// repeater's rows are the latter only.
QQuickItem* child(QObject* parent, const QString& name);
QQuickItem* child(QObject* parent, const char* name);
// By object name among the visual children alone, at any depth, depth first.
QQuickItem* visualChild(QQuickItem* parent, const QString& name);
// Every item of that object name below the item, at any depth.
QList<QQuickItem*> itemsNamed(QQuickItem* parent, const QString& name);
QList<O::Engine::ModalBar*> barsNamed(QQuickItem* parent, const QString& name);
// The "text" of the named child, or a text that says it is missing.
QString textOf(QObject* parent, const char* name);
// Waits for the bar's content to have faded in; false when it never does.
bool fadedIn(QQuickItem* bar);
// Closes the bar and waits until it has gone; true when it went.
bool closeBar(O::Engine::ModalBar* bar);
// A click at the given share of the item's width, in its vertical middle.
void clickItem(QQuickWindow* window, QQuickItem* item, double across = 0.5);
// A grab of the window under that name in the directory, for the eye, written when pictures are
// wanted (BelvoTest::saveShot).
bool savePicture(QQuickWindow* window, const QString& dir, const QString& name);

// Channel by channel, alpha included, within the tolerance on the 0..1 scale.
bool nearArgb(const QColor& a, const QColor& b, double tolerance = 1.5 / 255);
QString argb(const QColor& c);

// The main document's value conversions on `Qt` (kelvin and Celsius, raw hundredths), which a
// test's plain window does not install, put into the engine of that context; false when they do
// not evaluate.
bool installConversions(QQmlContext* context);

} // namespace LightTestSupport
