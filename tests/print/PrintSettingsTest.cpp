// The printing settings as a desk keeps them, and the values that must not print silently.

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/print/PrintSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

// Checks how printing settings are turned from stored text into values: first the parser for
// wristband sizes alone, then PrintSettings::load on INI files in temporary directories. A setting
// that is absent gets a default, while one that is present but unreadable raises an Error.
TEST(PrintSettings, BandSizesAreReadOrRefused)
{
    struct Case { const char* text; bool ok; QSizeF size; };
    // Blanks, a capital X and a trailing mm are accepted, but a decimal comma is not. The limits
    // themselves are allowed: 10 wide and 400 long pass, 9 and 401 do not. For refused texts {} is
    // a default QSizeF, which is -1 by -1, so the parser has to return an invalid size and not 0
    // by 0.
    const Case cases[] = {
        {"25x254", true, {25, 254}},
        {" 19 X 200 mm ", true, {19, 200}},
        {"25.4x279.4", true, {25.4, 279.4}},
        {"10x100", true, {10, 100}},
        {"60x400", true, {60, 400}},
        {"254x25", false, {}},      // length first: a band 254 mm wide is a mistake
        {"9x254", false, {}},
        {"25x401", false, {}},
        {"25", false, {}},
        {"25x", false, {}},
        {"abc", false, {}},
        {"25,4x254", false, {}},
        {"-25x254", false, {}},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a parser that leaves ok untouched
        // fails: for abc it begins as true and has to become false.
        bool ok = !c.ok;
        const QSizeF size = PrintSettings::parseBandSize(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(size, c.size) << c.text;
    }
}

TEST(PrintSettings, DefaultsAndStoredValues)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("print.conf"));
    {
        // Nothing has been written to the file yet, so each value below is a default.
        const QSettings empty(file, QSettings::IniFormat);
        const PrintSettings p = PrintSettings::load(empty);
        EXPECT_EQ(p.hospitalName, QString());
        EXPECT_EQ(p.wristbandSize, QSizeF(25, 254));
        EXPECT_EQ(p.paper, QPageSize::A4);
    }
    {
        QSettings s(file, QSettings::IniFormat);
        // Every value stored here differs from its default, so the checks below cannot pass on
        // defaults. The outer blanks of the name go and the double one becomes single; letter
        // shows that case does not matter.
        s.setValue(PrintSettings::kHospitalName, QStringLiteral("  OSPITAL  NG MAYNILA "));
        s.setValue(PrintSettings::kWristbandSize, QStringLiteral("16x180"));
        s.setValue(PrintSettings::kPaperSize, QStringLiteral("letter"));
        // Writes the pending values to print.conf before it is opened again below.
        s.sync();
    }
    const QSettings stored(file, QSettings::IniFormat);
    const PrintSettings p = PrintSettings::load(stored);
    EXPECT_EQ(p.hospitalName, QStringLiteral("OSPITAL NG MAYNILA"));
    EXPECT_EQ(p.wristbandSize, QSizeF(16, 180));
    EXPECT_EQ(p.paper, QPageSize::Letter);
}

TEST(PrintSettings, AValueThatCannotBeReadNamesItsSetting)
{
    struct Case { QString key; const char* value; };
    // A5 is a real paper size, yet it has to be refused rather than replaced by the default A4.
    const Case cases[] = {{PrintSettings::kWristbandSize, "wide"}, {PrintSettings::kPaperSize, "A5"}};
    for (const Case& c : cases) {
        // A new directory for each case keeps the bad value of one case out of the next, where it
        // could be reported in place of the one under test. It is declared before the settings and
        // so outlives them, because QSettings may still write when destroyed.
        QTemporaryDir dir;
        QSettings s(dir.filePath(QStringLiteral("print.conf")), QSettings::IniFormat);
        s.setValue(c.key, QString::fromLatin1(c.value));
        try {
            PrintSettings::load(s);
            ADD_FAILURE() << "read " << c.value;
        } catch (const Error& e) {
            // Key and value both have to appear, so that a desk can find the entry and see what
            // was wrong with it.
            EXPECT_TRUE(e.description().contains(c.key)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.value))) << e.description().toStdString();
        }
    }
}

} // namespace
