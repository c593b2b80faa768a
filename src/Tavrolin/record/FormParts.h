#pragma once

// Small builders for the record's pages: controls at their designed places (twips), named as
// the record's loading and saving know them. Positions on a page are given, as designed, from
// the top of the tabbed control, whose tab row took the top of every page.

#include <QRect>
#include <QString>
#include <Qt>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Tavrolin {

class MaskedEdit;

namespace FormParts {

// The part of a designed page that the tab row covered; Qt draws the tabs above the page.
constexpr int kTabRowTwips = 300;

// A designed rectangle on a page (left, top, width, height in twips).
QRect onPage(int left, int top, int width, int height);

// "name(index)", the name of an element of a control array.
QString indexed(const char* name, int index);

// A section frame Frame1(index) on the page, at a designed place on the page.
QGroupBox* frame(QWidget* page, int index, const QString& caption, const QRect& geometry);

// Our style draws a frame's caption above its line, where the design had it on the line: the
// controls of the first row are moved down below the caption (all rows with them), and the
// frame grows where its last row would then run past its bottom. Running it again changes
// nothing.
void clearOfCaption(QGroupBox* frame);

// The Tab order of a page: the units (sections, blocks, boxes) one after the other, each keeping
// the order of the widgets inside it.
void chainTabs(const std::vector<QWidget*>& units);

// A caption. A text wider than its designed place in the font in use widens the label to the
// right instead of being cut off.
QLabel* label(QWidget* parent, const QString& text, const QRect& geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

QLineEdit* textBox(QWidget* parent, const QString& name, const QRect& geometry);
MaskedEdit* maskedBox(QWidget* parent, const QString& name, const QRect& geometry);
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
// Never a default button: Enter in a box of the record presses no button of the window.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);

// Puts the widgets side by side from `left` (pixels), each at least as wide as its caption
// needs, none left of its designed left edge, `gap` pixels apart; gives the right edge of the
// row.
int placeInRow(const std::vector<QWidget*>& widgets, int left, int gap, const std::vector<int>& designedLefts = {});

// As wide as its caption needs (at least its designed width), never wider than maxRight allows.
void fitWidth(QWidget* widget, int designedWidth, int maxRight);

// The grey background of boxes that show a value rather than take one.
void greyBackground(QWidget* box);
// The background of a box that takes entries.
void whiteBackground(QWidget* box);

} // namespace FormParts
} // namespace Tavrolin
