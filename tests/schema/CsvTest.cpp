/*
 * Checks parseCsv by feeding it short texts and comparing the header and rows it returns, or the
 * Error it throws. The rows pass through texts, which flattens the values to strings while keeping
 * NULL apart from empty text, so one list comparison covers a whole row.
 */
#include "Tavrolin/platform/Error.h"
#include "schema/Csv.h"

#include <gtest/gtest.h>

using Tavrolin::Error;
using Tavrolin::Schema::parseCsv;

namespace {

QStringList texts(const QVariantList& row)
{
    QStringList out;
    // A NULL value becomes the marker <null>, because toString alone would give an empty string
    // and hide the difference from a quoted empty field.
    for (const QVariant& v : row)
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return out;
}

TEST(Csv, ReadsQuotedFieldsAsRfc4180WritesThem)
{
    // The last record has no line end and must still count, which makes five rows. The line break
    // inside the quotes of 3100 belongs to the field and starts no new row.
    const auto csv = parseCsv(QStringLiteral(
        "ZipCode,Town,Province\r\n"
        "1000,Ermita,\"NCR, City of Manila, First District\"\r\n"
        "2600,\"Baguio \"\"Summer\"\" City\",Benguet\r\n"
        "\"3100\",\"Two\nlines\",Nueva Ecija\r\n"
        "4400,Peñafrancia,\"\"\r\n"
        "4401,,Camarines Sur"), QStringLiteral("test.csv"));
    ASSERT_EQ(csv.header, (QStringList{"ZipCode", "Town", "Province"}));
    ASSERT_EQ(csv.rows.size(), 5u);
    EXPECT_EQ(texts(csv.rows[0]), (QStringList{"1000", "Ermita", "NCR, City of Manila, First District"}));
    EXPECT_EQ(texts(csv.rows[1]), (QStringList{"2600", "Baguio \"Summer\" City", "Benguet"}));
    EXPECT_EQ(texts(csv.rows[2]), (QStringList{"3100", "Two\nlines", "Nueva Ecija"}));
    // A quoted empty field is the empty text, an empty field without quotes is NULL.
    EXPECT_EQ(texts(csv.rows[3]), (QStringList{"4400", "Peñafrancia", ""}));
    EXPECT_EQ(texts(csv.rows[4]), (QStringList{"4401", "<null>", "Camarines Sur"}));
}

TEST(Csv, IgnoresByteOrderMarkAndBlankLines)
{
    const auto csv = parseCsv(QString(QChar(0xFEFF)) + QStringLiteral("a,b\n\n1,2\n\n"), QStringLiteral("t"));
    EXPECT_EQ(csv.header, (QStringList{"a", "b"}));
    ASSERT_EQ(csv.rows.size(), 1u);
    EXPECT_EQ(texts(csv.rows[0]), (QStringList{"1", "2"}));
}

TEST(Csv, RefusesMalformedInputNamingTheLine)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"a,b\n1,2\n3\n", "line 3"},
        {"a,b\n1,\"open\n", "line 2"},
        {"a,b\n1,x\"y\"\n", "line 2"},
        {"a,b\n\"1\"x,2\n", "line 2"},
    };
    for (const Case& c : cases) {
        try {
            parseCsv(QString::fromUtf8(c.text), QStringLiteral("bad.csv"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.expected))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(u"bad.csv"));
        }
    }
}

} // namespace
