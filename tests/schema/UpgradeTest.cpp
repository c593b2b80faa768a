// Upgrade from the schema the previous release created (its DDL kept in tests/schema/previous),
// with rows in it, on SQLite and PostgreSQL; the schema version and its refusal of newer
// databases.

#include "support/DbTest.h"
#include "support/FakeUserSettings.h"
#include "support/MessageRecorder.h"
#include "support/QueryPlan.h"

#include "Tavrolin/audit/HistoryTables.h"
#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/common/HostHandOver.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/SchemaVersion.h"
#include "Tavrolin/platform/db/Statement.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "schema/Schema.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Tavrolin;
using Tavrolin::Testing::DbTest;
namespace S = Tavrolin::Schema;

namespace {

// Reads the whole script kept for the given backend. A file that can't be opened gives an empty
// string instead of an error, so a caller has to test for empty before it uses the result, as
// createPreviousPatientData does.
QString previousDdl(Backend backend)
{
    QFile f(QStringLiteral(TAVROLIN_PREVIOUS_SCHEMA "/%1.sql")
                .arg(backend == Backend::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The previous release's create of Patient_Data alone: Build_File is the run's shared seed.
void createPreviousPatientData(DbConnection& db)
{
    const QString ddl = previousDdl(db.backend());
    // Stands before the drop, so the present tables are not removed when there is no script to
    // rebuild them from. ASSERT only leaves this helper: the failure is recorded, but the calling
    // test goes on.
    ASSERT_FALSE(ddl.isEmpty());
    if (db.backend() == Backend::SQLite)
        S::drop(db, S::Database::PatientData);
    else
        db.executeScript(QStringLiteral("DROP SCHEMA IF EXISTS patient_data CASCADE"));
    // Cuts only at a semicolon alone on its line, so a semicolon at the end of a line inside a
    // statement does not split it: "A;\nB\n;\nC" gives the two pieces "A;\nB" and "C".
    for (const QString& statement : ddl.split(QStringLiteral("\n;\n"), Qt::SkipEmptyParts)) {
        // The match is case-sensitive and looks at the text only: a statement runs if it mentions
        // Patient_Data in this spelling, wherever that stands.
        if (statement.contains(u"Patient_Data"))
            db.run(statement, {});
    }
}

// One column as both backends' catalogues are brought to a common form. The type is in upper case,
// which the contains() tests in fillEveryTable and valueFor rely on.
struct CatalogueColumn {
    QString name;
    QString type;
    // True only where a null can be inserted: on SQLite a primary key column counts as not
    // nullable even when it isn't declared NOT NULL.
    bool nullable = true;
};

// The tables of Patient_Data as the catalogue shows them, each with its columns.
QMap<QString, std::vector<CatalogueColumn>> tablesOf(DbConnection& db)
{
    QMap<QString, std::vector<CatalogueColumn>> out;
    if (db.backend() == Backend::SQLite) {
        QStringList names;
        QSqlQuery q = db.run(QStringLiteral("select name from Patient_Data.sqlite_master where type = 'table'"), {});
        while (q.next())
            names << q.value(0).toString();
        for (const QString& t : names) {
            QSqlQuery c = db.run(QStringLiteral("pragma Patient_Data.table_info(%1)").arg(t), {});
            // In table_info's rows, value 1 is the name, 2 the declared type, 3 the not-null flag
            // and 5 the place in the primary key, 0 for none. Map keys are in lower case, as
            // PostgreSQL folds unquoted names, so tests can look up "tbmaster" on either backend.
            while (c.next())
                out[t.toLower()].push_back({c.value(1).toString(), c.value(2).toString().toUpper(),
                                            c.value(3).toInt() == 0 && c.value(5).toInt() == 0});
        }
        return out;
    }
    // Ordering by ordinal_position keeps each vector in the table's column order, as table_info
    // does on SQLite.
    QSqlQuery q = db.run(QStringLiteral("select table_name, column_name, data_type, is_nullable from information_schema.columns "
                                        "where table_schema = 'patient_data' order by table_name, ordinal_position"), {});
    while (q.next())
        out[q.value(0).toString()].push_back({q.value(1).toString(), q.value(2).toString().toUpper(),
                                               q.value(3).toString() == u"YES"});
    return out;
}

// Rows of our own in every empty table, through the catalogue's columns: distinct keys, some
// nulls, dates spread over years, an Ñ.
void fillEveryTable(DbConnection& db, const QMap<QString, std::vector<CatalogueColumn>>& tables, int rows)
{
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        QSqlQuery n = db.run(QStringLiteral("select count(*) from Patient_Data.%1").arg(it.key()), {});
        if (n.next() && n.value(0).toLongLong() > 0)
            continue;   // the procedure's counter and body
        QStringList names;
        QStringList marks;
        for (const CatalogueColumn& c : it.value()) {
            names << c.name;
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("insert into Patient_Data.%1 (%2) values (%3)")
                                .arg(it.key(), names.join(u','), marks.join(u','));
        // One transaction for all of a table's rows; otherwise each insert would be committed by
        // itself.
        db.run(QStringLiteral("begin"), {});
        for (int i = 0; i < rows; ++i) {
            QVariantList values;
            for (std::size_t k = 0; k < it.value().size(); ++k) {
                const CatalogueColumn& c = it.value()[k];
                // Each nullable column gets a null in every seventh row, shifted by one from
                // column to column: column 2 is null in rows 5, 12 and 19. Columns that refuse
                // nulls fall through to a value.
                if (c.nullable && (i + int(k)) % 7 == 0) {
                    // The order of the branches matters: "DATETIME" also contains "DATE", so the
                    // types with a time must be caught before the plain dates.
                    values << QVariant();
                } else if (c.type.contains(u"DATETIME") || c.type.contains(u"TIMESTAMP")) {
                    // A step of an hour and seven seconds per row, plus one second per column: row
                    // 1, column 2 is 2019-01-01 09:00:09. No two rows share a value in the same
                    // column.
                    values << QDateTime(QDate(2019, 1, 1), QTime(8, 0)).addSecs(qint64(i) * 3607 + qint64(k));
                } else if (c.type.contains(u"DATE")) {
                    // Thirteen days per row, so 1500 rows reach from 1950 to 2003.
                    values << QDate(1950, 1, 1).addDays(i * 13 + int(k));
                } else if (c.type.contains(u"INT")) {
                    // Unique down a column, which is what a key needs, but not across columns: row
                    // 3, column 2 and row 5, column 0 both give 5.
                    values << i + int(k);
                } else {
                    // Odd rows carry the Ñ: row 3, column 2 is "PEÑA 3-2", and row 4 is "R4-2". A
                    // rewrite that damaged the encoding would change the checksum in contentsOf.
                    values << QStringLiteral("%1%2-%3").arg(i % 2 ? QStringLiteral("PEÑA ") : QStringLiteral("R")).arg(i).arg(k);
                }
            }
            db.run(sql, values);
        }
        db.run(QStringLiteral("commit"), {});
    }
}

// Count and checksum of a table's rows over the given columns, independent of row order.
struct Contents {
    qint64 rows = 0;
    QByteArray checksum;
    bool operator==(const Contents&) const = default;
};

// The caller chooses the columns. Passing the list taken before an upgrade leaves added columns
// out of the checksum, and makes the select fail if an old column is gone.
Contents contentsOf(DbConnection& db, const QString& table, const std::vector<CatalogueColumn>& columns)
{
    QStringList names;
    for (const CatalogueColumn& c : columns)
        names << c.name;
    QSqlQuery q = db.run(QStringLiteral("select %1 from Patient_Data.%2").arg(names.join(u','), table), {});
    QStringList lines;
    while (q.next()) {
        QStringList fields;
        // A null gets a mark of its own, as toString() would turn both a null and an empty text
        // into "".
        for (int i = 0; i < int(names.size()); ++i)
            fields << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        // The separator keeps field borders in the checksum: without it "AB","C" and "A","BC"
        // would give the same line.
        lines << fields.join(u'\x1f');
    }
    // A select without an order by may return rows in any order. Sorting removes that difference,
    // while duplicate rows stay as separate lines and still count.
    lines.sort();
    return {lines.size(), QCryptographicHash::hash(lines.join(u'\n').toUtf8(), QCryptographicHash::Sha1)};
}

// Gives the plan as text, in which the tests look for an index name. The order by has to stay in
// step with the desk's statement, or the plan says nothing about it.
QString newestAdmissionPlan(DbConnection& db, const QString& table)
{
    // The desk's start-up statement.
    Statement s(u"select HospNum, IDNum, AdmDate from ");
    s.table(QStringLiteral("Patient_Data.dbo.") + table)
        .sql(u" where AdmDate is not null order by AdmDate desc, IDNum desc").rowLimit(1);
    return Testing::queryPlan(db, s);
}

// Compares names without regard to case on both backends: SQLite keeps the spelling of the create
// statement, hence nocase, while PostgreSQL stores unquoted names in lower case, hence lower(?).
bool hasIndex(DbConnection& db, const QString& name)
{
    QSqlQuery q = db.backend() == Backend::SQLite
        ? db.run(QStringLiteral("select count(*) from Patient_Data.sqlite_master where type = 'index' and name = ? collate nocase"), {name})
        : db.run(QStringLiteral("select count(*) from pg_indexes where schemaname = 'patient_data' and indexname = lower(?)"), {name});
    return q.next() && q.value(0).toInt() == 1;
}

class UpgradeTest : public DbTest {};

// Takes a snapshot of the old tables and their contents, upgrades, then holds the report, the
// catalogue, the rows and the plans against it. The snapshot must come after the fill and before
// the upgrade.
TEST_P(UpgradeTest, PreviousReleaseKeepsEveryRowAndGainsTheNewObjectsAndPlans)
{
    createPreviousPatientData(db());
    const auto before = tablesOf(db());
    ASSERT_TRUE(before.contains(QStringLiteral("tbmaster"))) << "the fixture made no tables";
    fillEveryTable(db(), before, 1500);
    // Gives PostgreSQL's planner statistics on the rows just inserted, so the plan read before the
    // upgrade rests on the real table sizes.
    if (backend() == Backend::PostgreSQL)
        exec(QStringLiteral("ANALYZE"));
    QMap<QString, Contents> rows;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        rows.insert(it.key(), contentsOf(db(), it.key(), it.value()));
    EXPECT_EQ(S::storedVersion(db(), S::Database::PatientData), 1);
    // Shows that the index is not there beforehand, so finding it in the plan later is the
    // upgrade's doing.
    EXPECT_FALSE(newestAdmissionPlan(db(), QStringLiteral("tbPatient")).contains(u"ix_tbPatient_AdmDate", Qt::CaseInsensitive));
    ASSERT_TRUE(hasIndex(db(), QStringLiteral("ix_tbMaster_MiddleNameLower")));
    // An index of the host's own is none of upgrade's business.
    exec(backend() == Backend::SQLite ? QStringLiteral("CREATE INDEX Patient_Data.ix_tbMaster_HostsOwn ON tbMaster (TelNum)")
                                      : QStringLiteral("CREATE INDEX ix_tbMaster_HostsOwn ON Patient_Data.tbMaster (TelNum)"));

    const QStringList lines = S::upgrade(db(), S::Database::PatientData);
    const QString report = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Patient_Data: created index ix_tbPatient_AdmDate on tbPatient"))) << report.toStdString();
    // The index the middle-first-last one replaced goes; nothing else does.
    EXPECT_TRUE(lines.contains(QStringLiteral("Patient_Data: created index ix_tbMaster_MiddleFirstLast on tbMaster"))) << report.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Patient_Data: dropped index ix_tbMaster_MiddleNameLower on tbMaster"))) << report.toStdString();
    // Exactly one line about a drop: with the line above, this proves that no other index was
    // reported as dropped, the host's own included.
    EXPECT_EQ(lines.filter(QStringLiteral("dropped")).size(), 1) << report.toStdString();
    EXPECT_FALSE(hasIndex(db(), QStringLiteral("ix_tbMaster_MiddleNameLower")));
    EXPECT_TRUE(hasIndex(db(), QStringLiteral("ix_tbMaster_MiddleFirstLast")));
    EXPECT_TRUE(hasIndex(db(), QStringLiteral("ix_tbMaster_HostsOwn")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Patient_Data: schema version 1 -> %1").arg(kSchemaVersion))) << report.toStdString();
    EXPECT_EQ(S::storedVersion(db(), S::Database::PatientData), kSchemaVersion);

    // Every row as it was, every old column unchanged.
    const auto after = tablesOf(db());
    // Walks the old tables, not the new ones, since a table the upgrade adds has no earlier
    // contents to compare with.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        ASSERT_TRUE(after.contains(it.key())) << it.key().toStdString();
        EXPECT_EQ(contentsOf(db(), it.key(), it.value()), rows.value(it.key())) << it.key().toStdString();
        // Two empty tables would compare equal and prove nothing, so each must have held at least
        // one row.
        EXPECT_GE(rows.value(it.key()).rows, 1) << it.key().toStdString();
    }
    // Every table, column and index of the description, none retired; each thing done told once.
    for (const S::Object& o : S::objects(backend(), S::Database::PatientData)) {
        for (const S::Retired& r : S::retired())
            EXPECT_NE(o.name.toLower(), r.name.toLower()) << "retired yet described: " << r.name.toStdString();
        // Brought to the lower-case form of tablesOf's keys. A table that isn't there gives an
        // empty column list below, so the check fails with the column's name instead of stopping
        // the test.
        const QString key = o.table.toLower();
        if (o.kind == S::Object::Kind::Table) {
            EXPECT_TRUE(after.contains(o.name.toLower())) << o.name.toStdString();
        } else if (o.kind == S::Object::Kind::Index) {
            EXPECT_TRUE(hasIndex(db(), o.name)) << o.name.toStdString();
        } else if (o.kind == S::Object::Kind::Column) {
            const auto& columns = after.value(key);
            EXPECT_TRUE(std::any_of(columns.begin(), columns.end(), [&](const CatalogueColumn& c) {
                return c.name.compare(o.name, Qt::CaseInsensitive) == 0;
            })) << o.table.toStdString() << "." << o.name.toStdString();
        }
    }
    for (const QString& line : lines)
        EXPECT_EQ(lines.count(line), 1) << line.toStdString();

    // The desk's start-up reads the newest admission from the new indexes.
    if (backend() == Backend::PostgreSQL)
        exec(QStringLiteral("SET enable_seqscan = off"));
    // With sequential scans discouraged on PostgreSQL, the plan tells whether the index can serve
    // the statement, not whether it would be the cheaper way for so few rows.
    for (const char* table : {"tbPatient", "tbOutPatient"}) {
        const QString plan = newestAdmissionPlan(db(), QLatin1String(table));
        EXPECT_TRUE(plan.contains(QStringLiteral("ix_%1_AdmDate").arg(QLatin1String(table)), Qt::CaseInsensitive))
            << plan.toStdString();
    }

    // A second run finds nothing to do and says so.
    EXPECT_EQ(S::upgrade(db(), S::Database::PatientData),
              QStringList{QStringLiteral("Patient_Data: up to date (schema version %1), nothing to do").arg(kSchemaVersion)});
}

// Without a database named, upgrade goes through both, and the comparison also fixes the order of
// the report: Build_File first, then Patient_Data.
TEST_P(UpgradeTest, CurrentDatabaseIsLeftAsItIs)
{
    EXPECT_EQ(S::storedVersion(db(), S::Database::PatientData), kSchemaVersion);
    EXPECT_EQ(S::upgrade(db()),
              (QStringList{QStringLiteral("Build_File: up to date (schema version %1), nothing to do").arg(kSchemaVersion),
                           QStringLiteral("Patient_Data: up to date (schema version %1), nothing to do").arg(kSchemaVersion)}));
}

TEST_P(UpgradeTest, FailureLeavesTheDatabaseAsItWas)
{
    createPreviousPatientData(db());
    fillEveryTable(db(), tablesOf(db()), 20);
    // A side table whose fill fails, after every real object was made in the same transaction.
    std::vector<S::Object> wanted = S::objects(backend(), S::Database::PatientData);
    // Placed last in the list. Its first statement succeeds and its second fails on the unknown
    // column, so the rollback has to undo a table made within the same object too.
    wanted.push_back({S::Object::Kind::Table, QStringLiteral("tbBroken"), QStringLiteral("tbBroken"), 0,
                      {QStringLiteral("CREATE TABLE Patient_Data.tbBroken (HospNum text)"),
                       QStringLiteral("INSERT INTO Patient_Data.tbBroken (HospNum) SELECT NoSuchColumn FROM Patient_Data.tbMaster")}});
    const auto before = tablesOf(db());
    EXPECT_THROW(S::upgrade(db(), S::Database::PatientData, wanted), Error);

    // Compares table names only; QMap keeps its keys sorted, so the lists line up. On PostgreSQL
    // these reads would themselves fail if the broken transaction were still open.
    EXPECT_EQ(tablesOf(db()).keys(), before.keys());
    EXPECT_FALSE(hasIndex(db(), QStringLiteral("ix_tbPatient_AdmDate")));
    EXPECT_EQ(S::storedVersion(db(), S::Database::PatientData), 1);
    // And the connection works on: the upgrade then succeeds.
    EXPECT_NO_THROW(S::upgrade(db(), S::Database::PatientData));
    EXPECT_TRUE(hasIndex(db(), QStringLiteral("ix_tbPatient_AdmDate")));
}

TEST_P(UpgradeTest, NewerDatabaseIsRefusedByUpgradeAndByTheLibraryOlderOneOnlyWarned)
{
    exec(QStringLiteral("UPDATE Patient_Data.tbSchemaVersion SET Version = %1").arg(kSchemaVersion + 1));
    const QString newer = QString::number(kSchemaVersion + 1);
    const QString ours = QString::number(kSchemaVersion);
    // True only if the call throws an Error whose description names both versions. Another kind of
    // exception passes through and fails the test; a call that returns normally gives false.
    auto namesBoth = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const Error& e) {
            return e.description().contains(QStringLiteral("Patient_Data has schema version ") + newer)
                && e.description().contains(QStringLiteral("schema version ") + ours);
        }
        return false;
    };
    // Cleared first, so that the null checks below show that a refused connection was not stored.
    SharedState::current().setConnection(nullptr);
    EXPECT_TRUE(namesBoth([&] { S::upgrade(db()); }));
    EXPECT_TRUE(namesBoth([&] { initSharedConnection(&db()); }));
    EXPECT_EQ(SharedState::current().connection(), nullptr);
    // The host's hand-over without a header refuses it alike, and hands nothing over.
    SharedState::current().setUserId(QStringLiteral("BEFORE"));
    // Any QObject will do here, as only its address is compared afterwards.
    QObject settings;
    EXPECT_TRUE(namesBoth([&] { setSharedConnection(&db(), QStringLiteral("CLERK"), &settings); }));
    EXPECT_EQ(SharedState::current().connection(), nullptr);
    EXPECT_EQ(SharedState::current().userId(), QStringLiteral("BEFORE"));
    EXPECT_NE(SharedState::current().userSettings(), &settings);
    // Build_File was not touched either: upgrade refuses before it changes anything.
    EXPECT_EQ(S::storedVersion(db(), S::Database::BuildFile), kSchemaVersion);

    // An older one is used: the library says once that it wants an upgrade.
    exec(QStringLiteral("UPDATE Patient_Data.tbSchemaVersion SET Version = 1"));
    // Static because a Qt message handler is a plain function pointer and its lambda can't
    // capture. The list therefore outlives one run of the test and is cleared for the next
    // backend.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg)
            warnings << text;
    });
    EXPECT_NO_THROW(initSharedConnection(&db()));
    EXPECT_NO_THROW(initSharedConnection(&db()));
    // Put back before the assertions: a failing ASSERT leaves the test at once and would keep the
    // handler installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.front().contains(u"tavrolin-db upgrade")) << warnings.front().toStdString();
    EXPECT_EQ(SharedState::current().connection(), &db());
    SharedState::current().setConnection(nullptr);
}

// One value of a column's type, different for every column of a row (k) and every row (seed).
QVariant valueFor(const CatalogueColumn& c, int k, int seed)
{
    // A day per row and 61 seconds per column: seed 1, column 2 gives 2021-01-02 08:02:02. The
    // types with a time come before "DATE" here too.
    if (c.type.contains(u"DATETIME") || c.type.contains(u"TIMESTAMP"))
        return QDateTime(QDate(2021, 1, 1), QTime(8, 0)).addSecs(qint64(seed) * 86400 + qint64(k) * 61);
    if (c.type.contains(u"DATE"))
        return QDate(1960, 1, 1).addDays(seed * 500 + k);
    if (c.type.contains(u"INT"))
        return seed * 100 + k;
    // The column's own name is in the text, so a value copied into the wrong column shows at once
    // in the failure message.
    return QStringLiteral("%1 %2").arg(c.name).arg(seed);
}

TEST_P(UpgradeTest, HistoryCopiesOfAnUpgradedDatabaseKeepEachValueInItsOwnColumn)
{
    createPreviousPatientData(db());
    S::upgrade(db(), S::Database::PatientData);
    // A column added later, the way an upgrade adds it: last, so in a history table after
    // EditNum. tbMaster2 also has a column of the host's own that its history lacks.
    for (const HistoryPair& p : historyPairs()) {
        // Both sides get the column, but at different places in the order. A copy that matched
        // columns by position would put values in the wrong ones, which the name-by-name
        // comparison below detects.
        for (const char* table : {p.source, p.history})
            exec(QStringLiteral("ALTER TABLE Patient_Data.%1 ADD COLUMN AddedLater text").arg(QLatin1StringView(table)));
    }
    exec(QStringLiteral("ALTER TABLE Patient_Data.tbMaster2 ADD COLUMN HostsOwn text"));

    const QString hosp = QStringLiteral("00004321");
    const QString admission = QStringLiteral("I4321");
    const QString visit = QStringLiteral("B4321");
    const auto tables = tablesOf(db());
    // One row of the patient in every source table, each column holding a value of its own.
    for (const HistoryPair& p : historyPairs()) {
        const QString source = QString::fromLatin1(p.source).toLower();
        const QString stay = p.stay == HistoryPair::Stay::OutPatientVisit ? visit : admission;
        // Decides how many rows a source table gets: one if it is keyed by HospNum, two (admission
        // and visit) if it serves any stay, otherwise one for its own kind of stay.
        const QStringList stays = p.byHospNum ? QStringList{QString()}
            : p.stay == HistoryPair::Stay::Any ? QStringList{admission, visit} : QStringList{stay};
        const std::vector<CatalogueColumn> columns = tables.value(source);
        for (int row = 0; row < stays.size(); ++row) {
            QStringList names, marks;
            QVariantList values;
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const CatalogueColumn& c = columns[k];
                names << c.name;
                marks << QStringLiteral("?");
                // The two key columns get the patient's real keys, so that the trail finds the
                // rows. The seed is row + 1, so the visit's row differs from the admission's in
                // every other column.
                values << (c.name.compare(u"HospNum", Qt::CaseInsensitive) == 0 ? QVariant(hosp)
                           : c.name.compare(u"IDNum", Qt::CaseInsensitive) == 0 ? QVariant(stays[row])
                                                                                : valueFor(c, int(k), row + 1));
            }
            db().run(QStringLiteral("insert into Patient_Data.%1 (%2) values (%3)")
                         .arg(source, names.join(u','), marks.join(u',')), values);
        }
    }

    Testing::FakeUserSettings settings(&db(), QStringLiteral("EMP042"));
    SharedState::current().setUserSettings(&settings);
    Testing::MessageRecorder messages;
    for (const QString& stay : {admission, visit}) {
        clsAuditTrail trail;
        trail.setHospNum(hosp);
        trail.setIdNum(stay);
        trail.AuditTrailMain();
        // The recorder catches message boxes, so a problem the trail only shows to the user fails
        // the test here.
        EXPECT_EQ(messages.count(), 0) << stay.toStdString() << ": " << messages.texts().join(u'\n').toStdString();
        messages.clear();
        for (const clsAuditTrail::HistoryCopy& copy : clsAuditTrail::copiesFor(stay)) {
            const QString key = copy.byHospNum ? hosp : stay;
            QStringList names;
            for (const CatalogueColumn& c : tables.value(copy.source.toLower()))
                names << c.name;
            // The history table lacks this column, so naming it in the select on that side would
            // fail.
            names.removeIf([](const QString& n) { return n.compare(u"HostsOwn", Qt::CaseInsensitive) == 0; });
            // Gives the first matching row as "column=value" texts, or an empty list if there is
            // none. Columns from `extra` lie past the end of `names` and are labelled "stamp":
            // with 5 names, the value at index 5 is the first stamp.
            const auto rowOf = [&](const QString& table, const QString& extra, const QString& where) {
                QSqlQuery q = db().run(QStringLiteral("select %1%2 from Patient_Data.%3 where %4 = ?%5")
                                           .arg(names.join(u','), extra, table, copy.keyColumn, where), {key});
                QStringList out;
                if (q.next()) {
                    for (int i = 0; i < q.record().count(); ++i)
                        out << QStringLiteral("%1=%2").arg(names.value(i, QStringLiteral("stamp")), q.value(i).toString());
                }
                return out;
            };
            const QString master = copy.history == u"tbHisMaster" ? QStringLiteral(", EmployeeCode") : QString();
            QStringList expected = rowOf(copy.source, QString(), QString());
            ASSERT_FALSE(expected.isEmpty()) << copy.source.toStdString();
            // The expected history row is the source row followed by the stamps, in the order in
            // which `extra` selects them: EditNum, then the employee code for tbHisMaster.
            expected << QStringLiteral("stamp=%1").arg(trail.editNum());
            if (!master.isEmpty())
                expected << QStringLiteral("stamp=EMP042");
            // Filtering on EditNum picks the copy made by this trail, should the same key have
            // others.
            EXPECT_EQ(rowOf(copy.history, QStringLiteral(", EditNum") + master,
                            QStringLiteral(" and EditNum = %1").arg(trail.editNum())),
                      expected) << copy.history.toStdString();
        }
    }
    // EditDate is not part of the comparison above, so it is only checked for being filled in.
    QSqlQuery stamped = db().run(QStringLiteral("select count(*) from Patient_Data.tbHisMaster where EditDate is null"), {});
    ASSERT_TRUE(stamped.next());
    EXPECT_EQ(stamped.value(0).toInt(), 0);
    // The settings object is local to this test, so the shared state must let go of it before it
    // is destroyed.
    SharedState::current().setUserSettings(nullptr);
}

TAVROLIN_DB_TEST_SUITE(UpgradeTest);

} // namespace
