// Fitting a text into a box: smaller type first, then more lines, never a character lost.

#include "PrintCheck.h"

#include "Tavrolin/print/TextFit.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// Fits texts into boxes measured in millimetres and checks type size, line count and completeness.
// A PDF writer on a memory buffer supplies the font metrics, so no printer is needed. The table
// drives one general test, and a separate test measures a name at 7 points to pin down when a
// second line is allowed.
struct FitCase {
    const char* name;
    const char* text;
    QRectF box;          // mm
    int maxLines;
    // -1 leaves the count unchecked, for texts whose number of lines is not fixed by the case.
    int lines;           // expected
    bool smaller;        // below the largest type
    bool fits;
};

// The first field becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only.
const FitCase kCases[] = {
    {"short_stays_large", "REYES, ANA", {0, 0, 60, 8}, 2, 1, false, true},
    {"longer_shrinks_first", "DELA CRUZ-MACAPAGAL, MARIA CONCEPCION", {0, 0, 60, 8}, 2, 1, true, true},
    {"then_two_lines", "DELA CRUZ-MACAPAGAL SAN MIGUEL, MARIA CONCEPCION ESPERANZA LUZ SANTOS", {0, 0, 40, 8}, 2, 2, true, true},
    {"a_word_wider_than_the_box_is_broken", "PANGILINANMACAPAGALARROYOESTRADAMARCOSAQUINO", {0, 0, 30, 8}, 2, -1, true, true},
    {"one_line_only_shrinks_on", "OSPITAL NG BAYAN NG SAN FERNANDO PAMPANGA", {0, 0, 45, 4}, 1, 1, true, true},
    {"too_much_overflows_but_keeps_every_letter",
     "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN ELEVEN TWELVE THIRTEEN FOURTEEN", {0, 0, 6, 2}, 2, -1, true, false},
    {"blanks_and_line_breaks_are_one_blank", "  JUAN \n\t SANTOS  ", {0, 0, 60, 8}, 1, 1, false, true},
};

class TextFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitCases, FitsAsPromised)
{
    const FitCase& c = GetParam();
    // Declared before the writer so that it outlives it, and opened before use because the writer
    // needs a writable device.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    TextStyle style;
    style.font = TextFit::font(10, true);
    style.minimumPointSize = 6;
    style.maxLines = c.maxLines;
    const FittedText t = TextFit::fit(QString::fromUtf8(c.text), c.box, style, device);

    // Holds for the overflowing text too. A word broken across lines has to join again without a
    // blank at the break, while a break between words has to give its blank back.
    EXPECT_EQ(t.joined(), QString::fromUtf8(c.text).simplified());
    if (c.lines > 0) {
        EXPECT_EQ(t.lines.size(), c.lines) << t.lines.join(u'|').toStdString();
    }
    // Works in both directions: a text that should stay at 10 points fails if it was shrunk, just
    // as a long one fails if it was not.
    EXPECT_EQ(t.font.pointSizeF() < 10, c.smaller) << t.font.pointSizeF();
    EXPECT_EQ(t.fits, c.fits);
    // The floor applies even to the text that does not fit: it may overflow but not shrink
    // further.
    EXPECT_GE(t.font.pointSizeF(), TextFit::kFloorPointSize);
    // The overflowing case is left out, since its text is not expected to stay within its box.
    if (c.fits) {
        PrintPage page;
        page.size = QSizeF(100, 100);
        page.texts.push_back(t);
        {
            const QStringList problems = layoutProblems(page, device);
            EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Print, TextFitCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One line at the smallest type is tried before two lines: a name that fits at 7 points is not
// split, one that needs less than the minimum is.
TEST(TextFit, SmallerTypeComesBeforeASecondLine)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    TextStyle style;
    style.font = TextFit::font(10);
    style.minimumPointSize = 7;
    style.maxLines = 2;
    const QString name = QStringLiteral("MACAPAGAL, GLORIA");
    QFont at7 = TextFit::font(7);
    // The advance is in device pixels, so it is scaled to millimetres, the unit of the box.
    // Measuring on the same writer keeps this width comparable with what fit works out.
    const qreal width7 = QFontMetricsF(at7, &device).horizontalAdvance(name) * TextFit::mmPerPixelX(device);

    // Half a millimetre of slack keeps rounding from deciding the result. The box is 10 mm high,
    // so a second line is not ruled out by height.
    const FittedText oneLine = TextFit::fit(name, QRectF(0, 0, width7 + 0.5, 10), style, device);
    EXPECT_EQ(oneLine.lines.size(), 1);
    EXPECT_GE(oneLine.font.pointSizeF(), 7);

    // At 80 percent of the width one line would need about 5.6 points, below the minimum of 7, so
    // the name is split at its blank, which belongs to neither line.
    const FittedText twoLines = TextFit::fit(name, QRectF(0, 0, width7 * 0.8, 10), style, device);
    EXPECT_EQ(twoLines.lines, QStringList({QStringLiteral("MACAPAGAL,"), QStringLiteral("GLORIA")}));
}

} // namespace
