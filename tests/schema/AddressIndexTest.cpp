// The address search's word index of the barangay names: kept by the database itself, on both
// backends, holding exactly the words the search's own text rules make of every name.

#include "support/DbTest.h"

#include "Tavrolin/entry/AddressText.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "schema/Schema.h"

#include <QSet>
#include <QSqlQuery>

using namespace Tavrolin;
namespace S = Tavrolin::Schema;

namespace {

// Word|pcode|MCODE|Barangay of every row of the index, sorted.
QStringList indexRows(DbConnection& db)
    {
        QStringList out;
        QSqlQuery q = db.run(QStringLiteral("select Word, pcode, MCODE, Barangay from Build_File.tbcoPSGCBarangayWords"), {});
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join(u'|');
        out.sort();
        return out;
    }
// What the index must hold: the words of each barangay row as AddressText reads them.
QStringList expectedRows(DbConnection& db)
    {
        QSet<QString> rows;
        QSqlQuery q = db.run(QStringLiteral("select pcode, MCODE, Barangay from Build_File.tbcoPSGCBarangays"), {});
        while (q.next()) {
            for (const QString& w : AddressText::words(q.value(2).toString(), true))
                rows.insert(QStringList{w, q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}.join(u'|'));
        }
        QStringList out(rows.begin(), rows.end());
        out.sort();
        return out;
    }
QStringList wordList(DbConnection& db, const char* table)
    {
        QStringList out;
        QSqlQuery q = db.run(QStringLiteral("select distinct Word from Build_File.%1").arg(QString::fromLatin1(table)), {});
        while (q.next())
            out << q.value(0).toString();
        out.sort();
        return out;
    }

class AddressIndexTest : public ::testing::TestWithParam<Backend> {};

TEST_P(AddressIndexTest, FollowsInsertsUpdatesAndDeletesWithTheSearchsOwnWords)
{
    auto db = Testing::openEmptyDatabase(GetParam());
    S::create(*db, S::Database::BuildFile);
    auto run = [&](const QString& sql) { db->executeScript(sql); };

    const char* const steps[] = {
        // Ñ and accents both cases, quotes, a backslash, a tab, punctuation of every kind, a
        // name repeated in one municipality, no name at all.
        "insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay, Citmun) values "
        "('01', '01', 'Sto. Niño \"Uno\"', 'A'), ('01', '01', 'PEÑA-Blanca (Pob.)', 'A'), "
        "('01', '02', 'Bgy. 12 - O''Brien\\St.', 'B'), ('01', '02', 'ÉLAN/ÜBER;Zone#3', 'B'), "
        "('01', '03', 'San Roque', 'C'), ('01', '03', 'San Roque', 'C'), ('01', '03', NULL, 'C'), "
        "('02', '01', 'Tab' || chr(9) || 'Line' || chr(10) || 'End', 'D')",
        // One of two rows of a name goes: its words stay.
        "delete from Build_File.tbcoPSGCBarangays where rowid = (select min(rowid) from Build_File.tbcoPSGCBarangays "
        "where Barangay = 'San Roque')",
        "update Build_File.tbcoPSGCBarangays set Barangay = 'San Isidro' where Barangay = 'San Roque'",
        "update Build_File.tbcoPSGCBarangays set MCODE = '09' where Citmun = 'A'",
        "update Build_File.tbcoPSGCBarangays set Barangay = 'Bagong Silang' where Barangay is null",
        "update Build_File.tbcoPSGCBarangays set Citmun = 'E' where Citmun = 'B'",
        "delete from Build_File.tbcoPSGCBarangays where pcode = '01'",
        "delete from Build_File.tbcoPSGCBarangays",
    };
    for (const char* step : steps) {
        QString sql = QString::fromUtf8(step);
        if (GetParam() == Backend::SQLite) {
            sql.replace(QStringLiteral("chr("), QStringLiteral("char("));
        } else {
            // PostgreSQL has no rowid; its ctid names a row the same way.
            sql.replace(QStringLiteral("rowid"), QStringLiteral("ctid"));
            sql.replace(QStringLiteral("min(ctid)"), QStringLiteral("(array_agg(ctid))[1]"));
        }
        run(sql);
        EXPECT_EQ(indexRows(*db), expectedRows(*db)) << step;
        EXPECT_EQ(wordList(*db, "tbcoPSGCBarangayWordList"), wordList(*db, "tbcoPSGCBarangayWords")) << step;
    }
}

// A database made before the index gains it with its rows through upgrade, and its triggers
// follow the rows from then on.
TEST_P(AddressIndexTest, UpgradeDerivesTheRowsAlreadyThereAndKeepsThemAfterwards)
{
    auto db = Testing::openEmptyDatabase(GetParam());
    S::create(*db, S::Database::BuildFile);
    db->executeScript(QStringLiteral(
        "insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay, Citmun) values "
        "('01', '01', 'Sto. Niño', 'A'), ('01', '02', 'Barangay 123 (Pob.)', 'B'), ('01', '02', 'San Roque', 'B')"));
    const QStringList before = indexRows(*db);
    ASSERT_EQ(before.size(), 7);
    for (const char* table : {"tbcoPSGCBarangayWordList", "tbcoPSGCBarangayWords"})
        db->executeScript(QStringLiteral("drop table Build_File.%1").arg(QString::fromLatin1(table)));
    if (GetParam() == Backend::PostgreSQL)
        db->executeScript(QStringLiteral("drop function build_file.tbcopsgcbarangays_words() cascade"));
    else
        db->executeScript(QStringLiteral("drop trigger Build_File.tbcoPSGCBarangays_words_insert"));

    const QStringList done = S::upgrade(*db, S::Database::BuildFile);
    EXPECT_TRUE(done.join(u'\n').contains(QStringLiteral("tbcoPSGCBarangayWords"))) << done.join(u'\n').toStdString();
    EXPECT_EQ(indexRows(*db), before);
    EXPECT_EQ(wordList(*db, "tbcoPSGCBarangayWordList"), wordList(*db, "tbcoPSGCBarangayWords"));

    db->executeScript(QStringLiteral("insert into Build_File.tbcoPSGCBarangays (pcode, MCODE, Barangay, Citmun) "
                                     "values ('01', '03', 'Bagong Silang', 'C')"));
    db->executeScript(QStringLiteral("delete from Build_File.tbcoPSGCBarangays where Barangay = 'San Roque'"));
    EXPECT_EQ(indexRows(*db), expectedRows(*db));
    EXPECT_EQ(wordList(*db, "tbcoPSGCBarangayWordList"), wordList(*db, "tbcoPSGCBarangayWords"));
    EXPECT_TRUE(S::upgrade(*db, S::Database::BuildFile).join(u' ').contains(QStringLiteral("up to date")));
}

INSTANTIATE_TEST_SUITE_P(Db, AddressIndexTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         Tavrolin::Testing::backendName);

// The index of the real geography holds every name's words.
class AddressIndexDataTest : public Testing::DbTest {};

TEST_P(AddressIndexDataTest, HoldsTheWordsOfEveryBarangay)
{
    const QStringList rows = indexRows(db());
    EXPECT_EQ(rows.size(), expectedRows(db()).size());
    EXPECT_EQ(rows, expectedRows(db()));
}

TAVROLIN_DB_TEST_SUITE(AddressIndexDataTest);

} // namespace
