#pragma once

// The SQL of the demographic record: the reads of its rows, the existence check of the
// patient's tbMaster row, the creation of a missing admission-level row and the updates. Every
// value is bound; tables and columns are fixed names of the code. A save runs these statements
// inside one transaction (SaveOrder.h).
//
// A record loads tbMaster, tbMaster2, then the stay (tbPatient and tbPatient2, or tbOutPatient,
// by the kind of the admission number), the guarantor and the informant; a missing tbPatient2,
// guarantor or informant row is created with addEmptyRow. The save order is in SaveOrder.h.
//
// An empty admission number keys rows that every patient would share: with it the stay,
// guarantor and informant functions run nothing (a read finds no row, AddEmptyRow creates
// none, an update changes none).

#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/record/RecordFields.h"

#include <QString>
#include <optional>

namespace Tavrolin {

class DbConnection;
class Statement;

class RecordQueries {
public:
    explicit RecordQueries(const DbConnection& db) : m_db(db) {}
    // Reads that lock the rows they read until the transaction ends (PostgreSQL: FOR UPDATE;
    // SQLite's transaction holds the database's write lock already).
    static RecordQueries locking(const DbConnection& db)
    {
        RecordQueries q(db);
        q.m_forUpdate = true;
        return q;
    }
    const DbConnection& connection() const { return m_db; }

    // Error number of a save whose patient has no tbMaster row (the database client's "no
    // current record").
    static constexpr int kNoPatientRecord = 3021;

    // ---- Reads: the first row, or nothing when there is none. Failures raise Error. ----
    std::optional<MasterRow> master(const QString& hospNum) const;
    std::optional<Master2Row> master2(const QString& hospNum) const;
    std::optional<InPatientRow> inPatient(const QString& hospNum, const QString& idNum) const;
    std::optional<InPatient2Row> inPatient2(const QString& idNum) const;
    std::optional<OutPatientRow> outPatient(const QString& hospNum, const QString& idNum) const;
    std::optional<GuarantorRow> guarantor(const QString& idNum) const;
    std::optional<InformantRow> informant(const QString& idNum) const;

    // Who made the latest edit of a row: the employee code (and the server's time) of the
    // tbHisMaster copy of the greatest edit number that <history> holds for the key; empty when
    // there is none.
    QString lastEditor(const QString& history, const QString& keyColumn, const QString& key,
                       const QString& hospNum) const;

    // ---- The patient's tbMaster row ----
    bool masterExists(const QString& hospNum) const;
    // Raises Error kNoPatientRecord "No patient record with hospital number H; nothing was
    // saved." when the row is missing: an update would change no row and the edits be lost.
    void requireMaster(const QString& hospNum) const;

    // AddEmptyRow: a row of Patient_Data.dbo.<table> ("tbPatient2", "tbpatientGuarantor",
    // "tbpatientInformant") holding only the admission number, the other columns their
    // defaults. Inserts only when the row is absent; another desk creating the same row at the
    // same moment counts as "the row exists", never as a failure. True when this call created it.
    bool addEmptyRow(const QString& table, const QString& idNum) const;

    // ---- Updates, one statement each (two for the in-patient stay); the rows changed ----
    // UpdateMaster with tbMaster; Age is computed at the clock's current time.
    int updateMaster(const QString& hospNum, const MasterRow& row) const;
    int updateMaster2(const QString& hospNum, const Master2Row& row) const;
    // UpdateInPatient: tbPatient, then tbPatient2.
    int updateInPatient(const QString& hospNum, const QString& idNum, const InPatientRow& row,
                        const InPatient2Row& row2) const;
    int updateOutPatient(const QString& hospNum, const QString& idNum, const OutPatientRow& row) const;
    int updateGuarantor(const QString& idNum, const GuarantorRow& row) const;
    int updateInformant(const QString& idNum, const InformantRow& row) const;

    // update <table> set <columns> where <keys>, each key compared with = and joined by and.
    static Statement updateStatement(const QString& table, const ColumnValues& set,
                                     const ColumnValues& keys);

private:
    std::optional<Recordset> firstRow(const QString& table, const QStringList& columns,
                                      const ColumnValues& keys) const;
    int update(const QString& table, const ColumnValues& set, const ColumnValues& keys) const;

    const DbConnection& m_db;
    bool m_forUpdate = false;
};

} // namespace Tavrolin
