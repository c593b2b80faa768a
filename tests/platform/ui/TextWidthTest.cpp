#include "Tavrolin/platform/ui/TextWidth.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace Tavrolin;

// Measured once per font and text, each answer still the font's own: a bolder or larger font,
// or another text, is never given a width kept for another.
TEST(TextWidth, EachFontAndTextKeepsItsOwnWidth)
{
    QFont plain = QApplication::font();
    QFont bold = plain;
    bold.setBold(true);
    QFont large = plain;
    large.setPointSizeF(plain.pointSizeF() + 4);
    const struct {
        QFont font;
        QString text;
    } cases[] = {
        {plain, QStringLiteral("Last Name:")}, {bold, QStringLiteral("Last Name:")},
        {large, QStringLiteral("Last Name:")}, {plain, QStringLiteral("Middle Name:")},
        {plain, QStringLiteral("Last Name:")}, {plain, QString()},
        {plain, QStringLiteral("PEÑA, Ñ")},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases)
            EXPECT_EQ(textWidth(c.font, c.text), QFontMetrics(c.font).horizontalAdvance(c.text))
                << qPrintable(c.text) << " in " << qPrintable(c.font.toString()) << ", round " << round;
    }
}
