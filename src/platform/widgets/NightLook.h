#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QString>

class QWidget;

// The night look: dark paper with light ink for every window. The day colours stay what the
// windows are built with; the night colours are computed from them, so that a colour chosen
// for the day has its night counterpart without a second table:
// - a ground (paper, panels, plates, ornaments, pictures) keeps its hue and has its lightness
//   turned round, so that the cream paper becomes a dark warm brown;
// - an ink (text, marked words, links) is turned round the same way and then moved away from the
//   ground it stands on until it has a contrast of at least 4.5:1 against it.
namespace NightLook {

bool isOn();
// Turns the look on or off for every window that exists (palettes, pictures, style sheets,
// rich texts) and for what is painted from now on.
void setOn(bool on);

constexpr double minimumContrast = 4.5;

// The windows' paper at night: the ground of the day paper.
QColor paper();
// Relative luminance and the contrast ratio of two colours (1 to 21), as the web's
// accessibility rules define them.
double luminance(const QColor& colour);
double contrast(const QColor& a, const QColor& b);

// The night colour of a day ground.
QColor ground(const QColor& day);
// The night colour of a day ink standing on `nightGround` (the night paper by default).
QColor ink(const QColor& day, const QColor& nightGround = paper());
// While the night look is on: the ground or the ink of a day colour; otherwise the colour.
QColor tone(const QColor& day);
QColor toneInk(const QColor& day, const QColor& nightGround = paper());
// A picture's night counterpart, pixel by pixel as grounds (alpha kept).
QImage groundImage(const QImage& day);
// A palette's night counterpart: grounds as grounds, texts as inks on their grounds.
QPalette palette(const QPalette& day);
// A style sheet's night counterpart: colours after "background" as grounds, others as inks; the
// inks of a sheet without a ground of its own stand on `under`.
QString styleSheet(const QString& day, const QColor& under = paper());

// The day colour a night colour was made from by tone() or toneInk(); other colours as they are.
// Code that builds a control at night with the helpers' toned colours hands them to the setters
// below, which keep the day colour behind them.
QColor dayOf(const QColor& colour);

// What the reader sees behind a widget in the current look: its own ground when it paints one,
// else the lightest part of the drawn picture (background, ornament, bar) under it, else the
// ground of the first ancestor that fills its background.
QColor behind(const QWidget* widget);

// The colour to draw a day ink with on a day ground in the current look: the colour itself by day,
// its night ink on the night ground at night. For colours painted or put into texts at run time
// (the colour of a match in a result list, a painter's caption).
QColor onGround(const QColor& dayInk, const QColor& dayGround);

// Colours set while the program runs go through these, in day colours (or the helpers' toned
// ones): the day colour is kept for the day look, and at night the widget shows the night
// counterpart, its text standing out on what is behind it.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& day);
void setTextColour(QWidget* widget, const QColor& day); // WindowText and Text
void setStyleSheet(QWidget* widget, const QString& day);
// The day colour of a role of a widget, whatever the look.
QColor dayColour(const QWidget* widget, QPalette::ColorRole role);

// While it lives, colours are those of the day whatever the look: for a picture painted late
// (a window's background at its first showing) that is then brought into the current look
// like one painted at the start.
class DayPainting {
public:
    DayPainting();
    ~DayPainting();
    DayPainting(const DayPainting&) = delete;
    DayPainting& operator=(const DayPainting&) = delete;

private:
    bool m_night;
};

// Brings one widget and its children into the current look (a window made after the switch,
// a message box). Widgets marked with the property "dayOnly" (the printed page) are left as
// they are, with their children. A window of the program shown for the first time since the
// switch is brought into the look by itself (see watchWindows).
void applyTo(QWidget* widget);
// Brings a window of the program into the look again when it is next shown (controls made
// while it was hidden take their ink against what it shows then).
void applyWhenNextShown(QWidget* window);

// Watches the program's windows (FramelessWindow) so that one made or first shown after the
// switch comes out in the current look. Installed once, by the first setOn.
void watchWindows();

} // namespace NightLook
