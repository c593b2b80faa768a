/*
 * Provides the test base for reading a record's history back: a patient with master rows, helpers
 * that save as the record does, and helpers that alter or remove history copies afterwards. save()
 * runs the audit trail first and the updates second, so a copy holds the state before its save and
 * the current rows hold the state after the last one. history() then reads the result, and the
 * static helpers turn it into strings that a test can compare.
 */
#pragma once

// A patient with history: saves made the way the record makes them (the audit trail's copies
// under the next edit number, then the updates), and the means to tamper with the copies.

#include "Tavrolin/audit/RecordHistory.h"
#include "Tavrolin/audit/clsAuditTrail.h"
#include "Tavrolin/common/SharedState.h"
#include "record_data/RecordDataFixture.h"
#include "support/FakeUserSettings.h"
#include "support/MessageRecorder.h"

#include <functional>
#include <memory>

namespace Tavrolin::Testing {

using namespace Qt::StringLiterals;

inline const QString kHosp = u"00001234"_s;
// Neither admission number has a capital B, so the trail treats both as in-patient stays, which
// fits the tables that addStay fills.
inline const QString kAdm = u"I100"_s;
inline const QString kOther = u"I200"_s;

class HistoryTest : public RecordDataTest {
protected:
    void SetUp() override
    {
        RecordDataTest::SetUp();
        settings = std::make_unique<FakeUserSettings>(&db(), u"EMP001"_s);
        SharedState::current().setUserSettings(settings.get());
        // The middle name is null on purpose, so that a test can save an empty text over it and
        // see whether that counts as a change.
        insert(u"tbMaster"_s, {{u"HospNum"_s, kHosp}, {u"LastName"_s, u"CRUZ"_s}, {u"FirstName"_s, u"JUAN"_s},
                               {u"MiddleName"_s, QVariant()}, {u"BirthDate"_s, u"01/25/1990"_s}, {u"Age"_s, 30}});
        insert(u"tbMaster2"_s, {{u"HospNum"_s, kHosp}, {u"ReligionID"_s, u"RC"_s}});
    }

    void TearDown() override
    {
        // Withdrawn before the object is destroyed, so that SharedState is not left pointing at
        // it.
        SharedState::current().setUserSettings(nullptr);
        settings.reset();
        RecordDataTest::TearDown();
    }

    void addStay(const QString& id)
    {
        insert(u"tbPatient"_s, {{u"HospNum"_s, kHosp}, {u"IDNum"_s, id}, {u"HospPlan"_s, u"P"_s},
                                {u"FormDate"_s, u"03/09/2020 02:15:37 PM"_s}});
        insert(u"tbPatient2"_s, {{u"IDNum"_s, id}, {u"Remarks"_s, u"WARD 3"_s}});
        insert(u"tbpatientGuarantor"_s, {{u"IDNum"_s, id}, {u"GuarantorName"_s, u"PEDRO||CRUZ"_s}});
        insert(u"tbpatientInformant"_s, {{u"IDNum"_s, id}, {u"InformantName"_s, u"ANA||CRUZ"_s}});
    }

    // One save as the record makes it: the copies under the next edit number, then the updates.
    void save(const QString& employee, const QString& id, const std::function<void()>& updates = {})
    {
        // Has to be set before the trail runs, because the tbMaster copy stores the code of that
        // moment.
        settings->employeeCode = employee;
        clsAuditTrail trail;
        trail.setHospNum(kHosp);
        trail.setIdNum(id);
        trail.AuditTrailMain();
        // A failed ASSERT leaves this helper only, not the calling test; the updates are then
        // skipped.
        ASSERT_EQ(messages.count(), 0) << messages.texts().join(u'\n').toStdString();
        if (updates)
            updates();
    }

    void set(const QString& table, const QString& keyColumn, const QString& key, const QString& column,
             const QVariant& value)
    {
        // The schema tells how to write the value, as dates are given as month/day/year text. For
        // a value that is not null the column must exist in the table's schema, since its type is
        // read.
        const Schema::Column* c = tableOf(table).column(column);
        Statement s(u"update ");
        s.table(u"Patient_Data.dbo."_s + table).sql(u" set ").column(column).sql(u" = ");
        if (value.isNull())
            s.value(QVariant());
        else if (c->type == Schema::Type::Date)
            s.date(value.toString());
        else if (c->type == Schema::Type::DateTime)
            s.dateTime(value.toString());
        else
            s.value(value);
        s.sql(u" where ").column(keyColumn).sql(u" = ").text(key);
        db().execute(s);
    }
    void setMaster(const QString& column, const QVariant& value) { set(u"tbMaster"_s, u"HospNum"_s, kHosp, column, value); }

    // The server's time of a save, as its tbMaster copy records it.
    void stamp(qint64 edit, const QString& mdyTime)
    {
        Statement s(u"update ");
        s.table(u"Patient_Data..tbHisMaster"_s).sql(u" set EditDate = ").dateTime(mdyTime)
            .sql(u" where HospNum = ").text(kHosp).sql(u" and EditNum = ").value(edit);
        db().execute(s);
    }

    // Leaves the same gap as a copy that failed during the save: the other tables keep theirs
    // under that number.
    void dropCopy(const QString& history, const QString& keyColumn, const QString& key, qint64 edit)
    {
        Statement s(u"delete from ");
        s.table(u"Patient_Data.."_s + history).sql(u" where ").column(keyColumn).sql(u" = ").text(key)
            .sql(u" and EditNum = ").value(edit);
        db().execute(s);
    }

    // Reads the database at each call, so it has to come after the saves and the tampering that a
    // test wants to see.
    RecordHistory history(const QString& id = QString()) { return RecordHistory::read(db(), kHosp, id); }

    // "table key column: old -> new", the column in lower case (PostgreSQL folds names).
    static QStringList changes(const RecordHistory::Save& save)
    {
        QStringList out;
        for (const RecordHistory::Change& c : save.changes)
            out << u"%1 %2 %3: %4 -> %5"_s.arg(c.table, c.key, c.column.toLower(), c.oldValue, c.newValue);
        return out;
    }
    static QStringList gaps(const std::vector<RecordHistory::Gap>& list)
    {
        QStringList out;
        // Gives, for instance, "tbMaster2 00001234 #2" when the copy with edit number 2 is
        // missing.
        for (const RecordHistory::Gap& g : list)
            out << u"%1 %2 #%3"_s.arg(g.table, g.key).arg(g.missingCopy);
        return out;
    }
    // One column of a state: every value it has there, in order.
    static QStringList values(const RecordHistory::State& state, const QString& table, const QString& column)
    {
        QStringList out;
        for (const RecordHistory::Value& v : state.values) {
            // Case is ignored because the tests and the schema spell some tables differently, such
            // as tbPatientGuarantor and tbpatientGuarantor, and PostgreSQL returns column names in
            // lower case.
            if (v.table.compare(table, Qt::CaseInsensitive) == 0 && v.column.compare(column, Qt::CaseInsensitive) == 0)
                out << v.value;
        }
        return out;
    }

    MessageRecorder messages;
    std::unique_ptr<FakeUserSettings> settings;
};

} // namespace Tavrolin::Testing
