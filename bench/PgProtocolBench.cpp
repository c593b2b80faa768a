// What the PostgreSQL protocol costs a clerk: the hospital-number look-up (the record's tbMaster
// row) and the reads of a record open (tbMaster, tbMaster2, tbPatient, tbPatient2, guarantor,
// informant of an in-patient stay), each
//   library        through the library on our libpq driver (values as protocol parameters)
//   library-qpsql  through the library on Qt's QPSQL driver, as before (PREPARE, EXECUTE with
//                  the values as literals, DEALLOCATE)
//   raw-qpsql      the same SQL through QSqlQuery alone on QPSQL
//   raw-driver     the same SQL through QSqlQuery alone on our driver
//   raw-libpq      the same SQL through PQexecParams alone
// with the round trips per operation (ReadyForQuery messages in libpq's trace of one run) as a
// counter. Real time: the server's work is the point. Run through scripts/bench, or alone:
//   TAVROLIN_BENCH_PG   libpq connection string of a filled PostgreSQL database

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/PostgresDialect.h"
#include "Tavrolin/record/RecordFields.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <tuple>
#include <vector>

using namespace Tavrolin;

namespace {

struct Stay {
    QString hospNum;
    QString idNum;
};

std::unique_ptr<DbConnection> g_library;   // our driver
std::unique_ptr<DbConnection> g_qpsql;     // Qt's driver, opened as openPostgres did before
std::unique_ptr<PGconn, void (*)(PGconn*)> g_pq(nullptr, &PQfinish);
std::vector<Stay> g_stays;

// ---- the same SQL for the raw runs ---------------------------------------------------------

struct Read {
    QString sql;           // with ? placeholders
    bool byHospNum;
    bool byIdNum;
};

std::vector<Read> recordReads()
{
    const auto select = [](const QStringList& columns, const char* table, const char* where) {
        return QStringLiteral("select %1 from Patient_Data.%2 where %3")
            .arg(columns.join(QStringLiteral(", ")), QString::fromLatin1(table), QString::fromLatin1(where));
    };
    return {
        {select(RecordFields::masterColumns(), "tbMaster", "hospnum = ?"), true, false},
        {select(RecordFields::master2Columns(), "tbMaster2", "hospnum = ?"), true, false},
        {select(RecordFields::inPatientColumns(), "tbPatient", "hospnum = ? and IDNum = ?"), true, true},
        {select(RecordFields::inPatient2Columns(), "tbPatient2", "IDNum = ?"), false, true},
        {select(RecordFields::guarantorColumns(), "tbpatientGuarantor", "idnum = ?"), false, true},
        {select(RecordFields::informantColumns(), "tbpatientInformant", "IDNum = ?"), false, true},
    };
}

QVariantList valuesOf(const Read& r, const Stay& s)
{
    QVariantList v;
    if (r.byHospNum)
        v << s.hospNum;
    if (r.byIdNum)
        v << s.idNum;
    return v;
}

// QSqlQuery alone: prepare, bind, run, read every column of the first row as text.
void rawQuery(const QSqlDatabase& db, const Read& r, const Stay& s)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(r.sql);
    for (const QVariant& v : valuesOf(r, s))
        q.addBindValue(v);
    if (!q.exec())
        throw Error(Error::DatabaseError, q.lastError().text());
    if (q.next()) {
        const int n = q.record().count();
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(q.value(i).toString());
    }
}

// PQexecParams alone, every column of the first row read.
void rawLibpq(const Read& r, const Stay& s)
{
    static std::vector<std::pair<QString, QByteArray>> converted;
    QByteArray sql;
    for (const auto& [from, to] : converted) {
        if (from == r.sql)
            sql = to;
    }
    if (sql.isEmpty()) {
        QString numbered = r.sql;
        for (int n = 1; numbered.contains(u'?'); ++n)
            numbered.replace(numbered.indexOf(u'?'), 1, QStringLiteral("$%1").arg(n));
        sql = numbered.toUtf8();
        converted.emplace_back(r.sql, sql);
    }
    QByteArray values[2];
    const char* params[2];
    int count = 0;
    for (const QVariant& v : valuesOf(r, s)) {
        values[count] = v.toString().toUtf8();
        params[count] = values[count].constData();
        ++count;
    }
    PGresult* res = PQexecParams(g_pq.get(), sql.constData(), count, nullptr, params, nullptr, nullptr, 0);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        const QString message = QString::fromUtf8(PQresultErrorMessage(res));
        PQclear(res);
        throw Error(Error::DatabaseError, message);
    }
    if (PQntuples(res) > 0) {
        for (int i = 0; i < PQnfields(res); ++i)
            benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(res, 0, i), PQgetlength(res, 0, i)));
    }
    PQclear(res);
}

// ---- the operations ------------------------------------------------------------------------

enum class Way { Library, LibraryQpsql, RawQpsql, RawDriver, RawLibpq };

void lookUp(Way way, const Stay& s)
{
    static const std::vector<Read> reads = recordReads();
    switch (way) {
    case Way::Library:
        benchmark::DoNotOptimize(RecordQueries(*g_library).master(s.hospNum));
        break;
    case Way::LibraryQpsql:
        benchmark::DoNotOptimize(RecordQueries(*g_qpsql).master(s.hospNum));
        break;
    case Way::RawQpsql:
        rawQuery(g_qpsql->database(), reads.front(), s);
        break;
    case Way::RawDriver:
        rawQuery(g_library->database(), reads.front(), s);
        break;
    case Way::RawLibpq:
        rawLibpq(reads.front(), s);
        break;
    }
}

void openRecord(Way way, const Stay& s)
{
    static const std::vector<Read> reads = recordReads();
    if (way == Way::Library || way == Way::LibraryQpsql) {
        const RecordQueries q(way == Way::Library ? *g_library : *g_qpsql);
        benchmark::DoNotOptimize(q.master(s.hospNum));
        benchmark::DoNotOptimize(q.master2(s.hospNum));
        benchmark::DoNotOptimize(q.inPatient(s.hospNum, s.idNum));
        benchmark::DoNotOptimize(q.inPatient2(s.idNum));
        benchmark::DoNotOptimize(q.guarantor(s.idNum));
        benchmark::DoNotOptimize(q.informant(s.idNum));
        return;
    }
    for (const Read& r : reads) {
        if (way == Way::RawLibpq)
            rawLibpq(r, s);
        else
            rawQuery(way == Way::RawQpsql ? g_qpsql->database() : g_library->database(), r, s);
    }
}

PGconn* connectionOf(Way way)
{
    if (way == Way::RawLibpq)
        return g_pq.get();
    const QSqlDatabase db = way == Way::Library || way == Way::RawDriver ? g_library->database() : g_qpsql->database();
    const QVariant handle = db.driver()->handle();
    return handle.isValid() ? *static_cast<PGconn* const*>(handle.constData()) : nullptr;
}

// The round trips of one operation: libpq's trace shows a ReadyForQuery for each.
int roundTrips(Way way, const std::function<void()>& operation)
{
    PGconn* conn = connectionOf(way);
    FILE* trace = std::tmpfile();
    if (!conn || !trace)
        return -1;
    PQtrace(conn, trace);
    PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    operation();
    PQuntrace(conn);
    std::rewind(trace);
    int count = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, trace)) {
        if (std::strstr(line, "\tReadyForQuery\t"))
            ++count;
    }
    std::fclose(trace);
    return count;
}

void run(benchmark::State& state, Way way, void (*operation)(Way, const Stay&))
{
    if (g_stays.empty()) {
        state.SkipWithError("no PostgreSQL database (TAVROLIN_BENCH_PG) or no in-patient stays in it");
        return;
    }
    try {
        operation(way, g_stays.front());   // the connection's first statement sets its lock wait
        state.counters["round_trips"] = roundTrips(way, [&] { operation(way, g_stays[1 % g_stays.size()]); });
        size_t i = 0;
        for (auto _ : state)
            operation(way, g_stays[i++ % g_stays.size()]);
    } catch (const Error& e) {
        state.SkipWithError(qPrintable(e.description()));
    }
}

// Qt's own driver, set up as openPostgres did before it had a driver of its own.
std::unique_ptr<DbConnection> openWithQpsql(const QString& conninfo)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        const QString message = QString::fromUtf8(error);
        PQfreemem(error);
        throw Error(Error::DatabaseError, message);
    }
    const QString name = QStringLiteral("bench-qpsql");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        for (const PQconninfoOption* o = options; o->keyword; ++o) {
            if (!o->val)
                continue;
            const QByteArray key(o->keyword);
            const QString value = QString::fromUtf8(o->val);
            if (key == "host")
                db.setHostName(value);
            else if (key == "port")
                db.setPort(value.toInt());
            else if (key == "dbname")
                db.setDatabaseName(value);
            else if (key == "user")
                db.setUserName(value);
            else if (key == "password")
                db.setPassword(value);
        }
        PQconninfoFree(options);
        if (!db.open())
            throw Error(Error::DatabaseError, db.lastError().text());
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
        q.exec(QStringLiteral("SET search_path TO patient_data, build_file, public"));
        q.exec(QStringLiteral("SET client_min_messages TO warning"));
    }
    return std::make_unique<DbConnection>(name, std::make_unique<PostgresDialect>());
}

void registerAll()
{
    const std::pair<const char*, Way> ways[] = {
        {"library", Way::Library}, {"library-qpsql", Way::LibraryQpsql}, {"raw-qpsql", Way::RawQpsql},
        {"raw-driver", Way::RawDriver}, {"raw-libpq", Way::RawLibpq},
    };
    for (const auto& [operation, name, unit] :
         {std::tuple{&lookUp, "HospNumLookup", benchmark::kMicrosecond},
          std::tuple{&openRecord, "RecordOpen", benchmark::kMicrosecond}}) {
        for (const auto& [wayName, way] : ways) {
            benchmark::RegisterBenchmark((std::string(name) + "/" + wayName).c_str(),
                                         [op = operation, w = way](benchmark::State& s) { run(s, w, op); })
                ->UseRealTime()
                ->Unit(unit);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        const QString conninfo = qEnvironmentVariable("TAVROLIN_BENCH_PG");
        if (!conninfo.isEmpty()) {
            g_library = openPostgres(conninfo);
            g_qpsql = openWithQpsql(conninfo);
            const char* keys[] = {"dbname", "options", nullptr};
            const QByteArray dbname = conninfo.toUtf8();
            const char* values[] = {dbname.constData(), "-c search_path=patient_data,build_file,public", nullptr};
            g_pq.reset(PQconnectdbParams(keys, values, 1));
            if (PQstatus(g_pq.get()) != CONNECTION_OK)
                throw Error(Error::DatabaseError, QString::fromUtf8(PQerrorMessage(g_pq.get())));
            // Recent stays, spread over the table; every way reads them once before timing, so
            // that none finds the cache colder than another.
            Recordset rs = g_library->query(Statement(u"select HospNum, IDNum from ")
                                                .table(QStringLiteral("Patient_Data.dbo.tbPatient"))
                                                .sql(u" order by IDNum desc")
                                                .rowLimit(1000));
            for (; !rs.isEOF(); rs.MoveNext())
                g_stays.push_back({rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("IDNum"))});
            for (const Stay& s : g_stays)
                openRecord(Way::RawLibpq, s);
        }
    } catch (const Error& e) {
        fprintf(stderr, "tavrolin-bench-pgprotocol: %s\n", qPrintable(e.description()));
        return 1;
    }
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before Qt SQL's own statics do.
    g_library.reset();
    g_qpsql.reset();
    g_pq.reset();
    return 0;
}
