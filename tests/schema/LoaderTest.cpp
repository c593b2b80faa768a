// The bulk writer of the loader and the fill: every value arrives as it was bound, on both
// backends (PostgreSQL takes the rows through COPY, with its own escapes).

#include "support/DbTest.h"

#include "schema/Loader.h"
#include "schema/Schema.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QDate>
#include <QSqlQuery>

using namespace Tavrolin;
using Tavrolin::Testing::DbTest;
namespace S = Tavrolin::Schema;

namespace {

class LoaderTest : public DbTest {};

TEST_P(LoaderTest, BatchInsertKeepsEveryValueAsBound)
{
    exec(QStringLiteral("CREATE TABLE Patient_Data.tbLoaderOdd (k integer, t text, d date)"));
    S::Table table;
    table.database = S::Database::PatientData;
    table.name = QStringLiteral("tbLoaderOdd");
    table.columns = {{QStringLiteral("k"), S::Type::Integer}, {QStringLiteral("t")}, {QStringLiteral("d"), S::Type::Date}};

    struct Case { QVariant text; QVariant date; };
    const Case cases[] = {
        {QStringLiteral("tab\tand\nnewline\r"), QDate(2024, 2, 29)},
        {QStringLiteral("back\\slash \\N \\t"), QVariant()},
        {QStringLiteral("PEÑA, O'NEIL \"quoted\""), QStringLiteral("1950-01-01")},
        {QStringLiteral(""), QDate()},              // empty text stays empty; an invalid date is NULL
        {QString(), QVariant()},                    // a null QString is NULL, as the driver binds it
        {QVariant(), QDate(1, 1, 1)},
    };
    {
        S::Detail::Transaction tx(db());
        S::Detail::BatchInsert insert(db(), table);
        for (int round = 0; round < 3; ++round) {   // more rows than one batch on SQLite
            for (std::size_t i = 0; i < std::size(cases); ++i)
                insert.add({int(round * 100 + i), cases[i].text, cases[i].date});
        }
        insert.flush();
        tx.commit();
    }
    QSqlQuery q = db().run(QStringLiteral("select k, t, %1 from Patient_Data.tbLoaderOdd order by k")
                               .arg(backend() == Backend::SQLite ? QStringLiteral("d") : QStringLiteral("to_char(d, 'YYYY-MM-DD')")), {});
    int rows = 0;
    while (q.next()) {
        const Case& c = cases[q.value(0).toInt() % 100];
        SCOPED_TRACE(q.value(0).toInt());
        EXPECT_EQ(q.isNull(1), c.text.isNull() || c.text.toString().isNull());
        if (!q.isNull(1)) {
            EXPECT_EQ(q.value(1).toString(), c.text.toString());
        }
        const bool nullDate = c.date.isNull() || (c.date.typeId() == QMetaType::QDate && !c.date.toDate().isValid());
        EXPECT_EQ(q.isNull(2), nullDate);
        if (!nullDate) {
            const QString expected = c.date.typeId() == QMetaType::QDate ? c.date.toDate().toString(Qt::ISODate) : c.date.toString();
            EXPECT_EQ(q.value(2).toString().left(10), expected);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 3 * int(std::size(cases)));
}

TAVROLIN_DB_TEST_SUITE(LoaderTest);

} // namespace
