/*
 * Paints each help illustration in code and returns the images with their paths. drawAll() hands
 * lists of drawing functions to add(), which gives each function a fresh Sketch, lets it paint and
 * stores what finish() returns. The Sketch helpers set the pen, brush and font they need and leave
 * them set, and later calls paint over earlier ones, so the order of calls in a drawing decides
 * what stays visible. The drawings use plain pixel positions that match those in frame(),
 * floorPlan() and sideBars(); moving something in these helpers means moving the marks that point
 * at it.
 */
#include "Drawings.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QVector>

#include <QLineF>

#include <algorithm>
#include <functional>
#include <utility>

namespace HelpImages {

namespace {

// Size of every picture in pixels. Most coordinates below are plain numbers chosen for 960 by 540,
// so changing these two constants alone does not rescale the drawings.
constexpr int kW = 960;
constexpr int kH = 540;

// The whole palette: every pixel of every picture is one of these, so the PNGs stay small and
// their indexed form is exact.
enum Colour {
    // The order must match kPalette, which is indexed by these values. A new colour goes before
    // ColourCount, at the same place in both lists. ColourCount is also the value that tells box()
    // and disc() to draw no outline.
    Background, Bar, BarEdge, Floor, Wall, Text, DimText, Callout, Lighting, LightOn, Climate, Shading,
    Alarm, Cameras, Access, Air, Off, Divider, Black, ColourCount
};

// A list shorter than ColourCount still compiles and leaves the last colours zero, so count the
// entries after adding to the enum.
const QRgb kPalette[ColourCount] = {
    qRgb(0x14, 0x14, 0x14), qRgb(0x22, 0x22, 0x22), qRgb(0x3A, 0x3A, 0x3A), qRgb(0x2A, 0x30, 0x38),
    qRgb(0x8A, 0x92, 0x9C), qRgb(0xF0, 0xF0, 0xF0), qRgb(0x9A, 0x9A, 0x9A), qRgb(0xFF, 0xB0, 0x00),
    qRgb(0xF5, 0xD1, 0x42), qRgb(0xFF, 0xF1, 0xA8), qRgb(0x3F, 0xA9, 0xF5), qRgb(0x9C, 0x6A, 0xDE),
    qRgb(0xE5, 0x48, 0x4D), qRgb(0x46, 0xC4, 0x80), qRgb(0xE0, 0x7B, 0x39), qRgb(0x6F, 0xD3, 0xC7),
    qRgb(0x5B, 0x5B, 0x5B), qRgb(0x55, 0x55, 0x55), qRgb(0x00, 0x00, 0x00)
};

// The argument must be a real colour: ColourCount is one past the end of the table, which is why
// box() and disc() test for it before they call this.
QColor col(Colour c)
{
    return QColor::fromRgb(kPalette[c]);
}

// The words of the pictures that exist in more than one language.
struct Words
{
    // The three tables below fill these fields by position. All are QString, so two swapped lines
    // compile without a warning and only show up as wrong labels in a picture.
    QString leftBars, rightBars, tapStrip, scene, navBar, statusBar;
    QString thermostat, roomTemp;
    // frame() writes these two into the navigation bar of every picture, through Sketch::words.
    QString building, floor;
};

const Words kEnglish{
    QStringLiteral("Left side bars: lighting, access, mechanics, shading"),
    QStringLiteral("Right side bars: climate, air, water"),
    QStringLiteral("Tap a strip to open its bar"),
    QStringLiteral("The scene of the current location"),
    QStringLiteral("Navigation bar"),
    QStringLiteral("Status bar"),
    QStringLiteral("Thermostat of a room"),
    QStringLiteral("Room temperature"),
    QStringLiteral("Building"),
    QStringLiteral("Floor 2"),
};

const Words kRussian{
    QStringLiteral("Левые панели: освещение, доступ, механика, затенение"),
    QStringLiteral("Правые панели: климат, воздух, вода"),
    QStringLiteral("Нажмите на полосу, чтобы открыть панель"),
    QStringLiteral("Сцена текущей локации"),
    QStringLiteral("Панель навигации"),
    QStringLiteral("Строка состояния"),
    QStringLiteral("Термостат помещения"),
    QStringLiteral("Температура в помещении"),
    QStringLiteral("Здание"),
    QStringLiteral("Этаж 2"),
};

const Words kArabic{
    QStringLiteral("اللوحات اليسرى: الإضاءة، الدخول، الميكانيكا، التظليل"),
    QStringLiteral("اللوحات اليمنى: المناخ، الهواء، الماء"),
    QStringLiteral("اضغط على الشريط لفتح اللوحة"),
    QStringLiteral("مشهد الموقع الحالي"),
    QStringLiteral("شريط التنقل"),
    QStringLiteral("شريط الحالة"),
    QStringLiteral("منظم حرارة الغرفة"),
    QStringLiteral("درجة حرارة الغرفة"),
    QStringLiteral("المبنى"),
    QStringLiteral("الطابق 2"),
};

// The rooms of the plan every scene picture shows, in scene coordinates.
const QRect kRooms[] = {
    {180, 120, 220, 150}, {400, 120, 200, 150}, {600, 120, 180, 150},
    {180, 270, 300, 170}, {480, 270, 300, 170},
};

// One picture being painted. The painter holds a pointer to the image member, so a Sketch stays
// where it was made; QPainter cannot be copied, which makes the compiler enforce this.
class Sketch
{
public:
    Sketch()
        : m_image(kW, kH, QImage::Format_RGB32)
    {
        // A new QImage has undefined pixels, so the background has to be painted before anything
        // else.
        m_image.fill(kPalette[Background]);
        m_painter.begin(&m_image);
        // Smoothed edges would blend two colours into shades outside the palette, and finish()
        // would then have to shift them to the nearest entry.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    }

    // For shapes the helpers do not cover, such as the curve in climatePictures(). The caller sets
    // its own pen and brush, because the last helper's are still active.
    QPainter& p() { return m_painter; }

    // The path of locations the navigation bar shows, in the picture's language.
    const Words* words = &kEnglish;

    // Sizes are in pixels, not points, so the screen resolution does not change the lettering. The
    // family is looked up by name; if it is not registered, Qt quietly picks another font and the
    // pictures change.
    void font(int px, bool bold = false)
    {
        QFont f(QStringLiteral("HelpLabels"));
        f.setPixelSize(px);
        f.setBold(bold);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferFullHinting);
        m_painter.setFont(f);
    }

    // Without an edge the fill covers exactly the rectangle's width and height. With an edge the
    // pen is centred on the outline, so a 2 pixel line also reaches outside the rectangle.
    void box(const QRect& r, Colour fill, Colour edge = ColourCount, int width = 2)
    {
        m_painter.setPen(edge == ColourCount ? Qt::NoPen : QPen(col(edge), width));
        m_painter.setBrush(col(fill));
        m_painter.drawRect(r);
    }

    // The flags replace the default centring rather than add to it, so a caller that wants
    // left-aligned text also names the vertical alignment. Word wrap is added in every case.
    void text(const QRect& r, const QString& s, Colour c, int px, int flags = Qt::AlignCenter, bool bold = false)
    {
        font(px, bold);
        m_painter.setPen(col(c));
        m_painter.drawText(r, flags | Qt::TextWordWrap, s);
    }

    // The main window: navigation bar on top, status bar below, the scene with its plan between
    // the side-bar columns.
    void frame(bool plan = true)
    {
        // Bars first, then their edge lines, then the buttons on top. The scene is left with the
        // rows from 44 to 490, and titles, plans and side bars are placed to fit there.
        box({0, 0, kW, 44}, Bar);
        box({0, 490, kW, 50}, Bar);
        m_painter.setPen(QPen(col(BarEdge), 2));
        m_painter.drawLine(0, 44, kW, 44);
        m_painter.drawLine(0, 490, kW, 490);
        // Home, back; the path of locations; next view and 1D.
        disc({26, 22}, 15, BarEdge);
        disc({62, 22}, 15, BarEdge);
        box({96, 8, 120, 28}, BarEdge);
        box({226, 8, 120, 28}, BarEdge);
        // Read from words at this moment, so a drawing in another language must set words before
        // it calls frame().
        text({96, 8, 120, 28}, words->building, Text, 14);
        text({226, 8, 120, 28}, words->floor, Text, 14);
        disc({898, 22}, 15, BarEdge);
        disc({934, 22}, 15, BarEdge);
        // Labels filter, help, history and the status icons.
        for (int i = 0; i < 6; ++i)
            disc({30 + i * 50, 515}, 18, BarEdge);
        // Pass false when a large panel or page takes the place of the plan, or when the drawing
        // calls floorPlan() itself.
        if (plan)
            floorPlan();
    }

    // Neighbouring rooms share an edge, for example the first room ends at x = 180 + 220 = 400
    // where the second begins, so their outlines fall on each other and look like one wall.
    void floorPlan()
    {
        box({150, 90, 660, 380}, Floor);
        m_painter.setPen(QPen(col(Wall), 4));
        // box() left a filling brush behind; only the outlines are wanted here.
        m_painter.setBrush(Qt::NoBrush);
        for (const QRect& r : kRooms)
            m_painter.drawRect(r);
    }

    // The side-bar columns: each entry a subsystem colour, drawn as strip, column or page.
    void sideBars(bool left, const QVector<Colour>& colours, int open = -1, int state = 1)
    {
        // Entries are 40 high with a step of 46, so entry 3 starts at y = 120 + 3 * 46 = 258. The
        // open entry is 70 wide in state 1, and 130 wide and 300 high in state 2. It keeps its own
        // y, so in state 2 only entries 0 and 1 end above the status bar at 490: entry 1 runs from
        // 166 to 465.
        const int top = 120;
        for (int i = 0; i < colours.size(); ++i) {
            const int y = top + i * 46;
            const int w = i == open ? (state == 2 ? 130 : 70) : 16;
            const int h = i == open && state == 2 ? 300 : 40;
            const QRect r = left ? QRect(0, y, w, h) : QRect(kW - w, y, w, h);
            // An entry opened as a page is shown alone. With open at -1 no entry matches and all
            // are drawn as thin strips.
            if (open >= 0 && state == 2 && i != open)
                continue;
            box(r, Bar, BarEdge, 1);
            // The coloured stripe lies on the side facing the scene. QRect::right() is the last
            // column inside the rectangle, so for a left strip 16 wide it is 15 and the stripe
            // covers columns 11 to 15.
            const QRect stripe = left ? QRect(r.right() - 4, r.top(), 5, r.height()) : QRect(r.left(), r.top(), 5, r.height());
            box(stripe, colours[i]);
            if (i == open) {
                // One button for a column, five for a page. In a page starting at y = 120 their
                // centres run from 140 to 364 in steps of 56, inside its 300 pixels.
                for (int b = 0; b < (state == 2 ? 5 : 1); ++b)
                    disc({left ? r.left() + 30 : r.right() - 30, r.top() + 20 + b * 56}, 14, colours[i]);
            }
        }
    }

    // The radius is measured to the middle of the outline, so an edge adds a pixel or two around
    // the disc.
    void disc(QPoint c, int r, Colour fill, Colour edge = ColourCount)
    {
        m_painter.setPen(edge == ColourCount ? Qt::NoPen : QPen(col(edge), 3));
        m_painter.setBrush(col(fill));
        m_painter.drawEllipse(c, r, r);
    }

    // A device button on the plan with a short value under it.
    void device(QPoint c, Colour fill, const QString& value = QString())
    {
        // The black ring keeps the button distinct from a floor or room of a similar colour.
        disc(c, 16, fill, Black);
        if (!value.isEmpty())
            text({c.x() - 40, c.y() + 18, 80, 20}, value, Text, 13);
    }

    // A lever: a track with a filled part that shows the value (0..1).
    void lever(const QRect& r, double value, Colour fill, const QString& caption = QString())
    {
        box(r, Bar, BarEdge, 2);
        // The filled part grows from the bottom. For a track 240 high starting at y = 140 and a
        // value of 0.55, h is 132 and the fill starts at 379 - 132 = 247. The value has to stay
        // within 0 and 1, since nothing limits it and a larger one would rise above the track. The
        // caption is separate text and is not derived from the value.
        const int h = int(r.height() * value);
        box({r.left() + 4, r.bottom() - h, r.width() - 8, h}, fill);
        if (!caption.isEmpty())
            text({r.left() - 40, r.bottom() + 6, r.width() + 80, 20}, caption, Text, 13);
    }

    // A numbered mark on the picture with a line to its text.
    void callout(int n, QPoint target, QRect label, const QString& words)
    {
        // The order matters: the line goes down first, then the disc covers its start and the
        // label box covers whatever part of it runs behind the text. The parameter named words
        // hides the member of the same name here.
        m_painter.setPen(QPen(col(Callout), 2));
        // The line meets the label on the side nearer the target. For a target at x = 360 and a
        // label from 560 to 859, the label's centre, 709, lies to the right, so the line ends at
        // its left edge, 560.
        const QPoint anchor(label.center().x() < target.x() ? label.right() : label.left(), label.center().y());
        m_painter.drawLine(target, anchor);
        disc(target, 11, Callout);
        text({target.x() - 11, target.y() - 11, 22, 22}, QString::number(n), Black, 13, Qt::AlignCenter, true);
        box(label, Background, Callout, 2);
        text(label.adjusted(6, 2, -6, -2), words, Text, 14, Qt::AlignVCenter | Qt::AlignLeft);
    }

    // A finger path: where the finger lands, the way it moves, an arrow head at the end.
    void gesture(QPoint from, QPoint to, Colour c = Callout)
    {
        m_painter.setPen(QPen(col(c), 5));
        m_painter.drawLine(from, to);
        // d is the direction of the path with length 1 and n is perpendicular to it. The lower
        // limit of 1.0 avoids a division by zero when both points are equal; d is then zero and
        // the arrow head shrinks to a point.
        const QPointF d = QPointF(to - from) / std::max(1.0, QLineF(from, to).length());
        const QPointF n(-d.y(), d.x());
        const QPointF tip(to);
        QPolygonF head;
        // The head is 18 long and 20 wide. For a path from (400, 300) to (540, 300), d is (1, 0)
        // and the corners are (540, 300), (522, 310) and (522, 290).
        head << tip << tip - d * 18 + n * 10 << tip - d * 18 - n * 10;
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(col(c));
        m_painter.drawPolygon(head);
        // Drawn last so that the landing point covers the start of the line.
        disc(from, 12, Text, c);
    }

    // A popup panel with a caption.
    void panel(const QRect& r, const QString& caption)
    {
        // The caption takes the top 30 pixels, so the content of a panel starts lower than that.
        // Call this before drawing the content, because the fill covers what was there.
        box(r, Bar, Divider, 2);
        text({r.left() + 10, r.top() + 6, r.width() - 20, 24}, caption, Text, 16, Qt::AlignLeft | Qt::AlignVCenter, true);
    }

    void title(const QString& words)
    {
        // Fits between the navigation bar, which ends at 44, and the plan, which starts at 90.
        text({160, 52, 640, 30}, words, Text, 18, Qt::AlignCenter, true);
    }

    // The last call on a Sketch: painting is ended here, so the helpers can draw nothing
    // afterwards.
    QImage finish()
    {
        m_painter.end();
        QVector<QRgb> table;
        // The table keeps the order of the enum, so the index of a pixel is its Colour value:
        // Background is 0, Black is 18.
        for (QRgb c : kPalette)
            table << c;
        return m_image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
    }

private:
    QImage m_image;
    QPainter m_painter;
};

using Draw = std::function<void(Sketch&)>;

// The position in the list is the entry number that sideBars() opens. The last drawing of
// kShutters opens entry 3 and expects Shading there, so a new order here has to be carried over to
// it.
const QVector<Colour> kLeftColours{Lighting, Access, Off, Shading, Cameras, Alarm};
const QVector<Colour> kRightColours{Climate, Air, Climate};
// sidePictures() uses the same drawings for both variants and opens entry 0, so each of these
// lists needs at least one colour.
const QVector<Colour> kLeftColoursOem{Lighting, Shading};
const QVector<Colour> kRightColoursOem{Climate};

// ---- Moving around the scene -------------------------------------------------------------

const std::vector<Draw> kMoves{
    [](Sketch& s) {
        s.frame();
        s.title(QStringLiteral("Turn the view"));
        s.gesture({360, 330}, {560, 300});
        // Called after gesture(), so the numbered mark lies on top of the landing point it shares.
        s.callout(1, {360, 330}, {560, 380, 300, 48}, QStringLiteral("Drag with one finger to turn the building around"));
    },
    [](Sketch& s) {
        s.frame();
        s.title(QStringLiteral("Zoom"));
        // The two paths mirror each other around (480, 300), the point that carries the mark.
        s.gesture({460, 280}, {360, 220});
        s.gesture({500, 320}, {600, 380});
        s.callout(1, {480, 300}, {560, 120, 240, 48}, QStringLiteral("Spread two fingers to come closer, pinch to step back"));
    },
    [](Sketch& s) {
        s.frame();
        s.title(QStringLiteral("Move sideways"));
        s.gesture({400, 300}, {540, 300});
        s.gesture({400, 350}, {540, 350});
        s.callout(1, {400, 325}, {190, 380, 260, 48}, QStringLiteral("Drag with two fingers to shift the view"));
    },
    [](Sketch& s) {
        s.frame();
        s.title(QStringLiteral("Enter a room"));
        // The second room without its walls. They are 4 wide and centred on the room's outline, so
        // moving each side in by 2 fills the floor and leaves the lines whole.
        s.box({402, 122, 196, 146}, Off);
        s.callout(1, {500, 195}, {560, 300, 240, 48}, QStringLiteral("Tap a room to make it the current location"));
    },
    [](Sketch& s) {
        s.frame();
        s.title(QStringLiteral("The path of locations"));
        // Starts at the x of the second name box and at the lower edge of the navigation bar, so
        // it looks like a list hanging from that name.
        s.panel({226, 44, 180, 170}, QStringLiteral("Floor 2"));
        s.text({236, 80, 160, 120}, QStringLiteral("Floor 1\nFloor 2\nFloor 3\nRoof"), DimText, 15, Qt::AlignLeft | Qt::AlignTop);
        s.callout(1, {160, 22}, {430, 110, 300, 48}, QStringLiteral("Tap a name in the path to go back to that location"));
        s.callout(2, {330, 22}, {430, 170, 300, 48}, QStringLiteral("The arrow opens the neighbouring locations"));
    },
    [](Sketch& s) {
        s.frame();
        s.title(QStringLiteral("Home and back"));
        // The marks sit on the centres of the first two discs of frame(). Their radius of 11
        // against 15 leaves a ring of the button visible.
        s.callout(1, {26, 22}, {120, 100, 300, 48}, QStringLiteral("Home: the home location; hold to store the current one"));
        s.callout(2, {62, 22}, {120, 170, 300, 48}, QStringLiteral("Back: the location that holds this one"));
    },
    [](Sketch& s) {
        s.frame();
        s.title(QStringLiteral("Views of a location"));
        s.callout(1, {898, 22}, {520, 100, 300, 48}, QStringLiteral("Next saved camera view of this location"));
        s.callout(2, {934, 22}, {520, 170, 300, 48}, QStringLiteral("Switch to the flat 1D interface"));
    },
};

// ---- Side bars -----------------------------------------------------------------------------

std::vector<Draw> sidePictures(bool oem, const Words& w)
{
    // The drawings capture by value, so they hold their own copies of these lists and of the words
    // and stay valid after this function returns.
    const QVector<Colour> left = oem ? kLeftColoursOem : kLeftColours;
    const QVector<Colour> right = oem ? kRightColoursOem : kRightColours;
    return {
        [=](Sketch& s) {
            // This is the address of the copy inside the running drawing, not of the caller's
            // object. It lasts long enough because add() finishes with the Sketch while the list
            // of drawings still exists.
            s.words = &w;
            s.frame();
            s.sideBars(true, left);
            s.sideBars(false, right);
            s.callout(1, {10, 140}, {170, 100, 330, 48}, w.leftBars);
            s.callout(2, {950, 140}, {500, 200, 300, 48}, w.rightBars);
            s.callout(3, {480, 440}, {330, 400, 300, 40}, w.scene);
        },
        [=](Sketch& s) {
            s.frame();
            s.sideBars(true, left, 0, 1);
            s.sideBars(false, right);
            s.callout(1, {40, 140}, {200, 110, 300, 48}, w.tapStrip);
        },
        [=](Sketch& s) {
            s.frame(false);
            s.floorPlan();
            // The page is 130 wide and the plan starts at x = 150, so the two do not overlap.
            s.sideBars(true, left, 0, 2);
            s.callout(1, {65, 250}, {240, 220, 320, 64},
                      QStringLiteral("Tap an open bar again: it becomes a page of its own and the other bars step aside"));
        },
        [=](Sketch& s) {
            s.frame();
            s.sideBars(true, left, 0, 1);
            s.gesture({30, 160}, {200, 160});
            s.callout(1, {200, 160}, {260, 200, 300, 48}, QStringLiteral("Swipe into the scene to open the bar one step further"));
        },
        [=](Sketch& s) {
            s.frame();
            s.sideBars(true, left, 0, 1);
            s.gesture({60, 160}, {4, 160});
            s.callout(1, {30, 160}, {200, 200, 300, 48}, QStringLiteral("Swipe back to the edge to close it step by step"));
        },
        [=](Sketch& s) {
            s.frame();
            s.sideBars(false, right, 0, 1);
            // Mirrors the left-hand swipe: the open column on this side covers x = 890 to 959, and
            // the finger starts inside it.
            s.gesture({930, 160}, {760, 160});
            s.callout(1, {760, 160}, {400, 220, 300, 48}, QStringLiteral("The bars on the right open with a swipe to the left"));
        },
        [=](Sketch& s) {
            s.frame();
            s.sideBars(true, left, 0, 2);
            // Overlaps the lower part of the open page, so it has to come after sideBars(). It
            // ends at y = 485, just above the status bar, over the first button there.
            s.panel({10, 300, 200, 186}, QStringLiteral("Labels"));
            s.text({20, 336, 180, 140}, QStringLiteral("Brightness\nName\nAddress\nGroups"), DimText, 15, Qt::AlignLeft | Qt::AlignTop);
            s.callout(1, {30, 515}, {300, 400, 330, 48}, QStringLiteral("Labels filter: tap to show labels, hold to choose"));
        },
    };
}

// ---- Lighting ------------------------------------------------------------------------------

std::vector<Draw> lightPictures(bool oem)
{
    const QVector<Colour> left = oem ? kLeftColoursOem : kLeftColours;
    return {
        [=](Sketch& s) {
            s.frame();
            s.sideBars(true, left);
            s.device({290, 190}, LightOn);
            s.device({500, 190}, Off);
            s.device({330, 350}, LightOn);
            s.callout(1, {290, 190}, {560, 320, 260, 48}, QStringLiteral("Tap a light to switch it on or off"));
        },
        [=](Sketch& s) {
            s.frame();
            s.device({330, 350}, LightOn);
            s.lever({380, 200, 50, 220}, 0.65, Lighting, QStringLiteral("65 %"));
            s.callout(1, {405, 250}, {470, 220, 300, 48}, QStringLiteral("Hold a light and slide up or down to dim it"));
        },
        [=](Sketch& s) {
            s.frame();
            s.device({330, 350}, LightOn);
            s.lever({380, 200, 50, 220}, 0.8, Lighting, QStringLiteral("Level"));
            s.lever({450, 200, 50, 220}, 0.4, Climate, QStringLiteral("Warm - cold"));
            s.callout(1, {475, 260}, {540, 220, 260, 48}, QStringLiteral("Tunable lights add a colour temperature lever"));
        },
        [=](Sketch& s) {
            s.frame();
            // The lower left room without its walls, inset by 2 as in the drawing of entering a
            // room. The devices come later or this fill would hide them.
            s.box({182, 272, 296, 166}, Off);
            s.device({250, 330}, LightOn, QStringLiteral("On"));
            s.device({400, 330}, LightOn, QStringLiteral("On"));
            s.callout(1, {330, 300}, {520, 320, 280, 48}, QStringLiteral("A lighting area switches all its lights at once"));
        },
        [=](Sketch& s) {
            s.frame();
            s.device({330, 350}, LightOn);
            s.panel({380, 140, 110, 300}, QStringLiteral("Presets"));
            // The rows read 100, 75, 50, 25 and 0 %. Row 1 is highlighted with black text for
            // contrast, and the mark below points at the middle of its right edge, (478, 250).
            for (int i = 0; i < 5; ++i) {
                s.box({392, 180 + i * 50, 86, 40}, i == 1 ? Lighting : BarEdge);
                s.text({392, 180 + i * 50, 86, 40}, QStringLiteral("%1 %").arg(100 - i * 25), i == 1 ? Black : Text, 14);
            }
            s.callout(1, {478, 250}, {540, 230, 260, 48}, QStringLiteral("A preset sets the stored level in one tap"));
        },
        [=](Sketch& s) {
            s.frame();
            s.device({290, 190}, LightOn, QStringLiteral("80 %"));
            s.device({500, 190}, Off, QStringLiteral("0 %"));
            s.device({330, 350}, LightOn, QStringLiteral("45 %"));
            s.callout(1, {30, 515}, {360, 420, 320, 48}, QStringLiteral("With labels on, each light shows its level"));
        },
    };
}

// ---- Climate, security, cameras, door phones, logs, shutters ---------------------------------

std::vector<Draw> climatePictures(const Words& w)
{
    // Only the first drawing takes its words from the table, and drawAll() relies on that: for the
    // other languages it uses the front of this list alone.
    std::vector<Draw> out{
        [=](Sketch& s) {
            s.words = &w;
            s.frame();
            s.sideBars(false, kRightColours);
            s.device({290, 190}, Climate, QStringLiteral("21.5 °C"));
            s.device({620, 350}, Climate, QStringLiteral("23.0 °C"));
            s.callout(1, {290, 190}, {470, 110, 300, 40}, w.thermostat);
            // The target is moved up and to the right of the device at (620, 350), so the mark
            // does not cover the button or the value under it.
            s.callout(2, {640, 336}, {200, 400, 300, 40}, w.roomTemp);
        },
        [](Sketch& s) {
            s.frame();
            s.device({290, 190}, Climate);
            s.lever({340, 140, 50, 240}, 0.55, Climate, QStringLiteral("22 °C"));
            s.callout(1, {365, 200}, {440, 160, 300, 48}, QStringLiteral("Hold a thermostat and slide to change the set point"));
        },
        [](Sketch& s) {
            s.frame();
            s.panel({300, 140, 360, 180}, QStringLiteral("Mode"));
            const char* modes[] = {"Heat", "Cool", "Auto"};
            // The buttons start at x = 320, 430 and 540. The last one is shown as chosen, and the
            // mark points at its centre, x = 590.
            for (int i = 0; i < 3; ++i) {
                s.box({320 + i * 110, 200, 100, 60}, i == 2 ? Climate : BarEdge);
                s.text({320 + i * 110, 200, 100, 60}, QString::fromLatin1(modes[i]), i == 2 ? Black : Text, 16);
            }
            s.callout(1, {590, 230}, {560, 350, 260, 48}, QStringLiteral("Choose how the room is kept at its set point"));
        },
        [](Sketch& s) {
            s.frame();
            s.panel({300, 140, 360, 180}, QStringLiteral("Fan"));
            // Four steps of 20, 40, 60 and 80 pixels. The top rises by as much as the height
            // grows, so all stand on y = 300: for i = 2 the top is 240 and the height 60. The
            // first two are coloured as the current speed.
            for (int i = 0; i < 4; ++i)
                s.box({320 + i * 80, 280 - i * 20, 60, 20 + i * 20}, i <= 1 ? Air : BarEdge);
            s.callout(1, {400, 260}, {560, 350, 260, 48}, QStringLiteral("Fan speed of the room unit"));
        },
        [](Sketch& s) {
            s.frame();
            s.sideBars(false, kRightColours, 0, 1);
            s.callout(1, {920, 140}, {520, 200, 300, 48}, QStringLiteral("The climate bar opens on the right"));
        },
        [](Sketch& s) {
            s.frame(false);
            s.floorPlan();
            s.sideBars(false, kRightColours, 0, 2);
            s.callout(1, {890, 250}, {480, 230, 280, 48}, QStringLiteral("Open wide, it lists the rooms of the location"));
        },
        [](Sketch& s) {
            s.frame();
            s.device({290, 190}, Climate, QStringLiteral("21.5 °C"));
            s.device({500, 190}, Climate, QStringLiteral("20.0 °C"));
            s.device({620, 350}, Climate, QStringLiteral("23.0 °C"));
            s.callout(1, {30, 515}, {330, 420, 320, 48}, QStringLiteral("Labels show the temperature of every room"));
        },
        [](Sketch& s) {
            s.frame(false);
            s.panel({150, 70, 660, 400}, QStringLiteral("Temperature, last 24 hours"));
            QPolygon line;
            // A made-up curve of 21 points computed without random numbers, so each run draws the
            // same line. It climbs by 10 per point, falls back after every seventh, and is lifted
            // by 20 for each full 150 pixels: x = 180 gives 300 - 60 - 20 = 220 and x = 210 gives
            // 300 - 0 - 20 = 280. The highest point is 160, well inside the panel.
            for (int x = 0; x <= 600; x += 30)
                line << QPoint(180 + x, 300 - int(60 * ((x / 30) % 7) / 6.0) - (x / 150) * 20);
            s.p().setPen(QPen(col(Climate), 3));
            s.p().drawPolyline(line);
            s.callout(1, {480, 240}, {560, 380, 240, 48}, QStringLiteral("Drag to move in time, pinch to zoom"));
        },
        [](Sketch& s) {
            s.frame();
            s.device({290, 190}, Alarm, QStringLiteral("Window open"));
            s.callout(1, {290, 190}, {470, 200, 300, 48}, QStringLiteral("A red thermostat reports a fault or an open window"));
        },
    };
    return out;
}

const std::vector<Draw> kAlarms{
    [](Sketch& s) {
        s.frame();
        s.box({182, 122, 216, 146}, Alarm);
        s.callout(1, {290, 195}, {460, 300, 300, 48}, QStringLiteral("An armed zone in alarm is drawn red"));
    },
    [](Sketch& s) {
        s.frame(false);
        s.panel({330, 80, 300, 380}, QStringLiteral("PIN"));
        // Column is i % 3 and row is i / 3, so the keys run from (400, 170) to (560, 330), and the
        // mark below sits on the last one.
        for (int i = 0; i < 9; ++i)
            s.disc({400 + (i % 3) * 80, 170 + (i / 3) * 80}, 28, BarEdge);
        s.callout(1, {560, 330}, {660, 280, 260, 48}, QStringLiteral("Arming and disarming ask for the PIN"));
    },
};

const std::vector<Draw> kCameras{
    [](Sketch& s) {
        s.frame();
        s.device({300, 160}, Cameras);
        s.device({700, 400}, Cameras);
        s.callout(1, {300, 160}, {460, 200, 300, 48}, QStringLiteral("Cameras on the plan: tap one to see it"));
    },
    [](Sketch& s) {
        s.frame(false);
        s.panel({180, 70, 600, 400}, QStringLiteral("Entrance"));
        s.box({200, 110, 560, 340}, Floor);
        s.callout(1, {760, 90}, {560, 200, 200, 48}, QStringLiteral("The live picture"));
    },
    [](Sketch& s) {
        s.frame();
        // A list of its own with the cameras as entry 1; its page runs from y = 166 to 465. The
        // first entry only sets that position and is not drawn.
        s.sideBars(true, {Lighting, Cameras}, 1, 2);
        s.callout(1, {65, 300}, {260, 300, 300, 48}, QStringLiteral("The camera ribbon lists every camera"));
    },
    [](Sketch& s) {
        s.frame(false);
        // Covers the whole picture, bars included, to show a camera filling the screen.
        s.box({0, 0, kW, kH}, Floor);
        s.callout(1, {480, 270}, {520, 320, 300, 48}, QStringLiteral("The back arrow at the top right closes the picture"));
    },
};

const std::vector<Draw> kIntercoms{
    [](Sketch& s) {
        s.frame(false);
        s.panel({230, 70, 500, 400}, QStringLiteral("Call from the gate"));
        s.box({250, 110, 460, 260}, Floor);
        // The buttons fit in the strip between the picture, which ends at 369, and the lower edge
        // of the panel at 469.
        s.disc({380, 420}, 28, Cameras);
        s.disc({580, 420}, 28, Alarm);
        s.callout(1, {380, 420}, {40, 300, 170, 48}, QStringLiteral("Answer"));
        s.callout(2, {580, 420}, {750, 300, 170, 48}, QStringLiteral("Decline"));
    },
    [](Sketch& s) {
        s.frame(false);
        s.panel({230, 70, 500, 400}, QStringLiteral("Gate"));
        s.box({250, 110, 460, 260}, Floor);
        s.disc({480, 420}, 28, Access);
        s.callout(1, {480, 420}, {750, 300, 180, 48}, QStringLiteral("Open the door"));
    },
};

const std::vector<Draw> kLogs{
    [](Sketch& s) {
        s.frame();
        s.panel({600, 50, 360, 430}, QStringLiteral("Events"));
        // Rows are 50 high with a step of 60, starting below the caption. The mark points at the
        // middle of the first row's left edge, y = 90 + 25 = 115.
        for (int i = 0; i < 5; ++i)
            s.box({612, 90 + i * 60, 336, 50}, BarEdge);
        s.callout(1, {612, 115}, {250, 100, 300, 48}, QStringLiteral("Every new event is a row; swipe it to accept"));
    },
    [](Sketch& s) {
        s.frame();
        s.panel({600, 50, 360, 430}, QStringLiteral("Alarms"));
        for (int i = 0; i < 3; ++i)
            s.box({612, 90 + i * 60, 336, 50}, Alarm);
        s.callout(1, {780, 115}, {250, 200, 300, 48}, QStringLiteral("Tap a row to jump to its location"));
    },
    [](Sketch& s) {
        s.frame(false);
        s.panel({120, 60, 720, 420}, QStringLiteral("Journal"));
        // Odd rows have the fill of the panel itself, so only the even ones stand out and the list
        // looks striped.
        for (int i = 0; i < 6; ++i)
            s.box({140, 140 + i * 50, 680, 40}, i % 2 ? Bar : BarEdge);
        s.box({140, 96, 200, 32}, Divider);
        s.callout(1, {240, 112}, {420, 90, 300, 40}, QStringLiteral("Filters: time, location, kind"));
    },
};

const std::vector<Draw> kShutters{
    [](Sketch& s) {
        s.frame();
        s.device({300, 130}, Shading);
        s.device({700, 130}, Shading);
        s.callout(1, {300, 130}, {420, 220, 300, 48}, QStringLiteral("Tap a shutter to open or close it"));
    },
    [](Sketch& s) {
        s.frame();
        s.device({300, 130}, Shading);
        s.lever({350, 150, 50, 240}, 0.3, Shading, QStringLiteral("30 %"));
        s.callout(1, {375, 300}, {440, 280, 300, 48}, QStringLiteral("Hold and slide to set how far it is open"));
    },
    [](Sketch& s) {
        s.frame();
        s.device({300, 130}, Shading);
        s.box({350, 150, 240, 240}, Bar, BarEdge);
        // Both paths start at the centre of the pad, 350 + 120 = 470 across and 150 + 120 = 270
        // down.
        s.gesture({470, 270}, {470, 170}, Shading);
        s.gesture({470, 270}, {570, 270}, Shading);
        s.callout(1, {570, 270}, {620, 300, 260, 48}, QStringLiteral("Up and down: position; sideways: slats"));
    },
    [](Sketch& s) {
        s.frame();
        s.sideBars(true, kLeftColours, 3, 1);
        s.callout(1, {40, 280}, {200, 260, 300, 48}, QStringLiteral("The shading bar moves every shutter at once"));
    },
};

// The number in the file name is the position in the list plus first, so inserting a drawing in
// the middle renames all later pictures and the pages that show them must follow. For "en",
// "Light", the first drawing and the suffix "a" the path is en/images/Light1a.png.
void add(std::vector<Picture>& out, const QString& folder, const QString& stem, const std::vector<Draw>& draws, int first = 1,
         const QString& suffix = QString())
{
    for (size_t i = 0; i < draws.size(); ++i) {
        // A new Sketch for each drawing, so no pen, brush or language carries over to the next
        // picture.
        Sketch s;
        draws[i](s);
        out.push_back({QStringLiteral("%1/images/%2%3%4.png").arg(folder, stem).arg(int(i) + first).arg(suffix), s.finish()});
    }
}

} // namespace

std::vector<Picture> drawAll()
{
    std::vector<Picture> out;
    const QString en = QStringLiteral("en");
    add(out, en, QStringLiteral("3Dmove"), kMoves);
    add(out, en, QStringLiteral("Panels"), sidePictures(false, kEnglish));
    // The suffix keeps the second variant beside the first: Panels1.png and Panels1a.png show the
    // same step with different bars.
    add(out, en, QStringLiteral("Panels"), sidePictures(true, kEnglish), 1, QStringLiteral("a"));
    add(out, en, QStringLiteral("Light"), lightPictures(false));
    add(out, en, QStringLiteral("Light"), lightPictures(true), 1, QStringLiteral("a"));
    add(out, en, QStringLiteral("Climate"), climatePictures(kEnglish));
    add(out, en, QStringLiteral("Alarm"), kAlarms);
    add(out, en, QStringLiteral("Cams"), kCameras);
    add(out, en, QStringLiteral("Intercom"), kIntercoms);
    add(out, en, QStringLiteral("Log"), kLogs);
    add(out, en, QStringLiteral("Shutters"), kShutters);
    // The Russian and Arabic sets carry their own first climate and side-bar pictures.
    for (const auto& [set, words] : {std::pair<QString, const Words*>{QStringLiteral("ru"), &kRussian},
                                     std::pair<QString, const Words*>{QStringLiteral("ar"), &kArabic}}) {
        // A list of one drawing, so it gets number 1 and becomes Climate1.png in the folder of
        // that language.
        add(out, set, QStringLiteral("Climate"), {climatePictures(*words).front()});
        add(out, set, QStringLiteral("Panels"), {sidePictures(false, *words).front()});
    }
    return out;
}

} // namespace HelpImages
