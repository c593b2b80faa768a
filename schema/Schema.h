#pragma once

// The database the library expects, described once. Each backend's DDL and every history table
// (its source's columns in order, then the added columns) are generated from this description.

#include "Tavrolin/platform/db/StoredColumn.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <optional>
#include <vector>

namespace Tavrolin {
class DbConnection;
enum class Backend;
}

namespace Tavrolin::Schema {

enum class Database { PatientData, BuildFile };

// TAVROLIN_SCHEMA_DATA when it is set, else share/tavrolin/schema beside the program's bin/
// (installed or built), else schema/data of the current folder.
QString defaultDataFolder();

// Creates the tables, indexes and the procedure of one database, or of both. Fails with a
// clear Error when they exist already.
void create(DbConnection& db);
void create(DbConnection& db, Database which);
// Removes every table of one database (the schema itself on PostgreSQL stays). For tests and
// for a clean re-creation.
void drop(DbConnection& db, Database which);
// True when the tables of `which` exist.
bool exists(DbConnection& db, Database which);

// Loads the reference data (geography, zip codes, countries and the small code lists) into
// Build_File. Fails with a clear Error when the code tables already hold rows.
void seed(DbConnection& db, const QString& dataFolder = defaultDataFolder());

// Names of the tables of one database, in creation order.
QStringList tableNames(Database which);

// Synthetic but plausible patients for the demo and for benchmarks: master rows, relatives,
// in-patient admissions, out-patient visits, guarantors and informants, with real addresses
// from the seeded geography. Needs seeded reference data. `progress` is called now and then
// with the number of patients written so far.
using Progress = std::function<void(qint64 done, qint64 total)>;
void fill(DbConnection& db, qint64 patients, const Progress& progress = {});
// The fill's surnames, commonest first, each with the share of patients it gets (the shares
// add up to 1): 2.6 % for the commonest, ranks 35-110 at 0.26-0.12 %, a long rare tail.
std::vector<std::pair<QString, double>> fillLastNames();

// ---- The description itself -------------------------------------------------------------

// A column as every table stores it (platform/db/StoredColumn.h), so that the record's row
// tables can give theirs.
using Column = StoredColumn;
using Type = StoredColumn::Type;

struct Index {
    QString name;            // unique within its database
    // Index terms: a column name, an expression in parentheses `(pcode || '-' || MCODE)`, or
    // `fold(Column)`, the column's case fold as SqlDialect::foldedText spells it on each backend;
    // " DESC" may follow.
    QStringList terms;
    bool unique = false;
    // PostgreSQL: index lower(column) text_pattern_ops for case-insensitive prefixes.
    bool prefixSearch = false;
    // Contains searches of the index's one column (the browse dialog's) are answered from a
    // trigram index beside it: on PostgreSQL a pg_trgm GIN index on lower(column), which the
    // dialect's pattern uses as it stands; on SQLite an FTS5 trigram table of the column's
    // distinct values, kept in step with the table by triggers, which the dialect looks up.
    // Shorter texts: on PostgreSQL a GIN index of the column's characters
    // (PostgresDialect::charactersOf), which the dialect uses where the database has it.
    bool containsSearch = false;
    // SQLite: trailing columns, so that a query reads them from the index instead of the table.
    QStringList include = {};
    // PostgreSQL: INCLUDE columns. The planner reads a row from an index alone only when every
    // column the query names is in it, so an index on lower(col) must carry col itself.
    QStringList includeOnPostgres = {};
    // PostgreSQL: the statistics target of the index's first term, an expression (0: the
    // server's default). ANALYZE then keeps that many of its commonest values, so that a common
    // surname's prefix is not taken for a rare one.
    int statisticsTarget = 0;
};

// A trigger of a table in each backend's own words: whole statements, runnable on a database
// that has the table (on PostgreSQL the trigger's function first, CREATE OR REPLACE). `name` is
// the name the CREATE TRIGGER gives it, by which the catalogue is asked whether it exists.
struct Trigger {
    QString name;            // unique within its database
    QStringList sqlite;
    QStringList postgres;
};

// A table the database keeps by itself, by triggers on its source and parent tables, so that a
// program writing those with plain SQL keeps it right: one row for each row of `source`, holding
// the source's `key` columns (same names) and, for each copy, the column `from` of the `parent`
// row whose `parentKey` equals the source's column of that name (null without such a row),
// folded as SqlDialect::foldedText folds when asked. Created filled from the rows already there.
// The key's first column should be parentKey: the parent's triggers find the rows by it.
struct Derivation {
    QString source;
    QStringList key;
    QString parent;
    QString parentKey;
    struct Copy {
        QString column;
        QString from;
        bool folded = false;
    };
    std::vector<Copy> copies;
};

struct Table {
    Database database = Database::PatientData;
    // PostgreSQL: expressions the searches compare that no index holds (`upper(Sex)`); ANALYZE
    // keeps statistics on each, so the planner knows how many rows they keep.
    QStringList statistics;
    QString name;
    std::vector<Column> columns;
    QStringList primaryKey;
    std::vector<Index> indexes;
    QString historyOf;       // for a history table: its source table
    // Created after every table and index of the database.
    std::vector<Trigger> triggers = {};
    // A side table, whose rows derive from other tables: the statements that fill it from the
    // rows there, run right after it is created (by create, on no rows, and by upgrade, on
    // all of them). `fillOnPostgres` when PostgreSQL needs other words.
    QStringList fill = {};
    QStringList fillOnPostgres = {};
    std::optional<Derivation> derivation;   // for a table the database keeps itself

    const Column* column(const QString& name) const;
};

// Every table of both databases, in creation order; history tables generated from their
// sources.
const std::vector<Table>& tables();
// A table by name (case-insensitive), or nullptr.
const Table* table(const QString& name);
// The columns a history table adds after its source's columns.
std::vector<Column> historyColumns(const QString& historyTable);

// One object of a database as a backend's catalogue knows it, with the statements that create
// it on a database that lacks it (a table's fill included). `objects` lists every object the
// description holds in creation order; createStatements is that list's statements, and
// upgrade runs those of each object the catalogue does not show.
struct Object {
    enum class Kind { Schema, Extension, Table, Column, Index, Trigger, Statistics, StatisticsTarget,
                      Sequence, Function };
    Kind kind = Kind::Table;
    QString table;           // the table it belongs to (column, index, trigger, statistics target)
    QString name;
    int target = 0;          // a statistics target's value
    QStringList statements;
};
std::vector<Object> objects(Backend backend, Database which);

// An index or trigger an earlier release of ours made that the description no longer holds
// (replaced by another): upgrade drops it where the database has it. Only objects our own
// releases created belong here, never anything else a host's database may carry.
struct Retired {
    Object::Kind kind = Object::Kind::Index;   // Index or Trigger
    Database database = Database::PatientData;
    QString table;
    QString name;
};
const std::vector<Retired>& retired();
// The statement that drops one where it exists (IF EXISTS).
QString dropStatement(Backend backend, const Retired& object);
QString kindName(Object::Kind kind);   // "index", "statistics target", ...

// The statements that create one database on a backend (tables, indexes, the procedure).
QStringList createStatements(Backend backend, Database which);

// The schema version a database records: kSchemaVersion after create or upgrade, 1 for a
// database made before versions were recorded, 0 when it has no tables.
int storedVersion(DbConnection& db, Database which);

// Brings both databases, or one, to the description: creates every object it holds that the
// database lacks (filling side tables from the rows there), drops the retired ones it has,
// records the version, and gives one line per thing done ("Patient_Data: created index ix_...
// on tbPatient", "Patient_Data: dropped index ix_... on tbMaster"), or a line per database
// saying it was up to date. Each database changes in one transaction: a failure
// leaves it as it was. Fails with a clear Error, before any change, on a database without
// tables or one newer than this program.
QStringList upgrade(DbConnection& db);
QStringList upgrade(DbConnection& db, Database which);
// The same for a given list of objects (for tests of the machinery itself).
QStringList upgrade(DbConnection& db, Database which, const std::vector<Object>& wanted);
// The triggers (and on PostgreSQL their functions) that keep a derived table, then the statement
// that fills it from the rows already there; part of createStatements, run after the table is
// created and before its indexes. Every trigger is created if missing (IF NOT EXISTS, OR REPLACE).
QStringList derivationStatements(Backend backend, const Table& table);
// The names of those triggers on SQLite, or of the trigger functions on PostgreSQL.
QStringList derivationTriggers(Backend backend, const Table& table);

QString databaseName(Database which);   // "Patient_Data" or "Build_File"

// The hospital number the procedure formats from a sequence value (zero-padded to 8 digits).
QString formatHospNum(qint64 value);

} // namespace Tavrolin::Schema
