// The record's history rebuilt from the history copies and the current rows, on both backends:
// saves made the way the record makes them (the audit trail's copies, then the updates), with the
// copies and rows tampered with where a fault has to be shown.

#include "HistoryFixture.h"

#include "Tavrolin/platform/Error.h"

namespace Tavrolin::Testing {
namespace {

class RecordHistoryTest : public HistoryTest {};

TEST_P(RecordHistoryTest, EachSaveGivesWhatItChangedWithItsEmployeeAndTheCurrentRowsEndTheLast)
{
    save(u"EMP1"_s, QString(), [&] {
        setMaster(u"LastName"_s, u"REYES"_s);
        setMaster(u"BirthDate"_s, u"02/26/1991"_s);
        setMaster(u"MiddleName"_s, u""_s);   // a null saved as the empty text
    });
    save(u"EMP2"_s, QString(), [&] { setMaster(u"Age"_s, 31); });
    save(u"EMP1"_s, QString());            // saved unedited
    save(u"EMP3"_s, QString(), [&] {
        set(u"tbMaster2"_s, u"HospNum"_s, kHosp, u"ReligionID"_s, u"INC"_s);
        setMaster(u"LastName"_s, u"REYES-CRUZ"_s);
    });

    const RecordHistory h = history();
    ASSERT_EQ(h.saves().size(), 4u);
    const QStringList expected[] = {
        {u"tbMaster 00001234 lastname: CRUZ -> REYES"_s, u"tbMaster 00001234 birthdate: 1990-01-25 -> 1991-02-26"_s},
        {u"tbMaster 00001234 age: 30 -> 31"_s},
        {},
        {u"tbMaster 00001234 lastname: REYES -> REYES-CRUZ"_s, u"tbMaster2 00001234 religionid: RC -> INC"_s},
    };
    const char* employees[] = {"EMP1", "EMP2", "EMP1", "EMP3"};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("save " + std::to_string(k + 1));
        const RecordHistory::Save& s = h.saves()[k];
        EXPECT_EQ(s.editNum, qint64(k + 1));
        EXPECT_EQ(s.editedBy, QString::fromLatin1(employees[k]));
        EXPECT_EQ(s.masterCopies, 1);
        EXPECT_EQ(s.editedAt.size(), 19) << s.editedAt.toStdString();   // YYYY-MM-DDTHH:MM:SS
        EXPECT_EQ(changes(s), expected[k]);
        EXPECT_TRUE(s.gaps.empty());
    }
    // The record after each save, and before the first.
    EXPECT_EQ(values(h.after(-1), u"tbMaster"_s, u"LastName"_s), QStringList{u"CRUZ"_s});
    EXPECT_EQ(values(h.after(1), u"tbMaster"_s, u"LastName"_s), QStringList{u"REYES"_s});
    EXPECT_EQ(values(h.after(3), u"tbMaster"_s, u"LastName"_s), QStringList{u"REYES"_s});
    EXPECT_EQ(values(h.after(4), u"tbMaster"_s, u"LastName"_s), QStringList{u"REYES-CRUZ"_s});
    EXPECT_EQ(values(h.after(1), u"tbMaster"_s, u"BirthDate"_s), QStringList{u"1991-02-26"_s});
    EXPECT_EQ(values(h.after(3), u"tbMaster2"_s, u"ReligionID"_s), QStringList{u"RC"_s});
}

TEST_P(RecordHistoryTest, AStaysRowsChangeOnlyAtTheSavesOfThatStay)
{
    addStay(kAdm);
    addStay(kOther);
    save(u"EMP1"_s, kAdm, [&] { set(u"tbPatient"_s, u"IDNum"_s, kAdm, u"HospPlan"_s, u"C"_s); });
    // Another stay's save in between: the master rows change, this stay's rows do not.
    save(u"EMP2"_s, kOther, [&] {
        setMaster(u"FirstName"_s, u"JOSE"_s);
        set(u"tbpatientGuarantor"_s, u"IDNum"_s, kOther, u"GuarantorName"_s, u"X"_s);
    });
    save(u"EMP3"_s, kAdm, [&] {
        set(u"tbpatientGuarantor"_s, u"IDNum"_s, kAdm, u"GuarantorName"_s, u"MARIA||CRUZ"_s);
        set(u"tbPatient"_s, u"IDNum"_s, kAdm, u"FormDate"_s, u"03/10/2020 08:05:09 AM"_s);
    });

    const RecordHistory h = history(kAdm);
    ASSERT_EQ(h.saves().size(), 3u);
    EXPECT_EQ(changes(h.saves()[0]), QStringList{u"tbPatient I100 hospplan: P -> C"_s});
    EXPECT_EQ(changes(h.saves()[1]), QStringList{u"tbMaster 00001234 firstname: JUAN -> JOSE"_s});
    EXPECT_EQ(changes(h.saves()[2]),
              (QStringList{u"tbpatientGuarantor I100 guarantorname: PEDRO||CRUZ -> MARIA||CRUZ"_s,
                           u"tbPatient I100 formdate: 2020-03-09T14:15:37 -> 2020-03-10T08:05:09"_s}));
    // After the other stay's save this stay is as its own first save left it.
    EXPECT_EQ(values(h.after(2), u"tbPatient"_s, u"HospPlan"_s), QStringList{u"C"_s});
    EXPECT_EQ(values(h.after(2), u"tbPatientGuarantor"_s, u"GuarantorName"_s), QStringList{u"PEDRO||CRUZ"_s});

    // Without an admission number: the master rows only.
    const RecordHistory master = history();
    ASSERT_EQ(master.saves().size(), 3u);
    EXPECT_TRUE(changes(master.saves()[0]).isEmpty());
    EXPECT_TRUE(changes(master.saves()[2]).isEmpty());
    EXPECT_TRUE(values(master.after(3), u"tbPatient"_s, u"HospPlan"_s).isEmpty());
}

TEST_P(RecordHistoryTest, AMissingCopyLeavesBothSavesAroundItUnknownForThatPartOnly)
{
    save(u"EMP1"_s, QString(), [&] { set(u"tbMaster2"_s, u"HospNum"_s, kHosp, u"ReligionID"_s, u"INC"_s); });
    save(u"EMP2"_s, QString(), [&] {
        set(u"tbMaster2"_s, u"HospNum"_s, kHosp, u"ReligionID"_s, u"ISL"_s);
        setMaster(u"LastName"_s, u"REYES"_s);
    });
    save(u"EMP3"_s, QString(), [&] { set(u"tbMaster2"_s, u"HospNum"_s, kHosp, u"ReligionID"_s, u"BAP"_s); });
    // The second save's copy of tbMaster2 failed; its tbMaster copy (who, when) too for the third.
    dropCopy(u"tbHisMaster2"_s, u"HospNum"_s, kHosp, 2);
    dropCopy(u"tbHisMaster"_s, u"HospNum"_s, kHosp, 3);

    const RecordHistory h = history();
    ASSERT_EQ(h.saves().size(), 3u);
    const RecordHistory::Save& first = h.saves()[0];
    const RecordHistory::Save& second = h.saves()[1];
    const RecordHistory::Save& third = h.saves()[2];
    EXPECT_TRUE(changes(first).isEmpty());
    EXPECT_EQ(gaps(first.gaps), QStringList{u"tbMaster2 00001234 #2"_s});
    // The second save's tbMaster change needs the third save's copy, which is gone.
    EXPECT_TRUE(changes(second).isEmpty());
    EXPECT_EQ(gaps(second.gaps), (QStringList{u"tbMaster 00001234 #3"_s, u"tbMaster2 00001234 #2"_s}));
    EXPECT_EQ(third.masterCopies, 0);
    EXPECT_TRUE(third.editedBy.isEmpty());
    EXPECT_TRUE(third.editedAt.isEmpty());
    EXPECT_EQ(changes(third), QStringList{u"tbMaster2 00001234 religionid: ISL -> BAP"_s});
    EXPECT_EQ(gaps(third.gaps), QStringList{u"tbMaster 00001234 #3"_s});
    EXPECT_EQ(gaps(h.after(1).gaps), QStringList{u"tbMaster2 00001234 #2"_s});
    EXPECT_TRUE(values(h.after(1), u"tbMaster2"_s, u"ReligionID"_s).isEmpty());
    EXPECT_EQ(values(h.after(1), u"tbMaster"_s, u"LastName"_s), QStringList{u"CRUZ"_s});
}

TEST_P(RecordHistoryTest, SeveralRowsOfAPartAreMatchedWholeAndASingleChangedRowColumnByColumn)
{
    const auto allergy = [&](const char* allergen, const char* severity) {
        insert(u"tbMasterAllergies"_s, {{u"HospNum"_s, kHosp}, {u"Allergen"_s, s(allergen)}, {u"Severity"_s, s(severity)}});
    };
    const auto severity = [&](const char* allergen, const char* value) {
        Statement st(u"update ");
        st.table(u"Patient_Data..tbMasterAllergies"_s).sql(u" set Severity = ").text(s(value))
            .sql(u" where HospNum = ").text(kHosp).sql(u" and Allergen = ").text(s(allergen));
        db().execute(st);
    };
    allergy("PENICILLIN", "MILD");
    allergy("SHRIMP", "MILD");
    save(u"EMP1"_s, QString(), [&] { severity("SHRIMP", "SEVERE"); });
    save(u"EMP2"_s, QString(), [&] { allergy("LATEX", ""); });
    save(u"EMP3"_s, QString());

    const RecordHistory h = history();
    ASSERT_EQ(h.saves().size(), 3u);
    EXPECT_EQ(changes(h.saves()[0]), QStringList{u"tbMasterAllergies 00001234 severity: MILD -> SEVERE"_s});
    // A row added: its filled columns, from nothing.
    EXPECT_EQ(changes(h.saves()[1]), (QStringList{u"tbMasterAllergies 00001234 hospnum:  -> 00001234"_s,
                                                  u"tbMasterAllergies 00001234 allergen:  -> LATEX"_s}));
    EXPECT_TRUE(changes(h.saves()[2]).isEmpty());
    EXPECT_EQ(values(h.after(2), u"tbMasterAllergies"_s, u"Allergen"_s),
              (QStringList{u"LATEX"_s, u"PENICILLIN"_s, u"SHRIMP"_s}));
}

TEST_P(RecordHistoryTest, AsOfTakesTheLastSaveAtOrBeforeTheMomentAtItsPrecision)
{
    save(u"EMP1"_s, QString(), [&] { setMaster(u"LastName"_s, u"A"_s); });
    save(u"EMP2"_s, QString(), [&] { setMaster(u"LastName"_s, u"B"_s); });
    save(u"EMP3"_s, QString(), [&] { setMaster(u"LastName"_s, u"C"_s); });
    stamp(1, u"03/10/2020 09:30:00 AM"_s);
    stamp(2, u"03/10/2020 02:15:37 PM"_s);
    stamp(3, u"04/01/2020 08:00:00 AM"_s);
    const RecordHistory h = history();

    struct Case { const char* moment; qint64 after; const char* lastName; };
    const Case cases[] = {
        {"2020-03-09", -1, "CRUZ"},             // before every save: as the first copy holds it
        {"2020-03-10T09:29", -1, "CRUZ"},
        {"2020-03-10T09:30", 1, "A"},           // a save within that minute is at it
        {"2020-03-10T14:15", 2, "B"},
        {"2020-03-10", 2, "B"},                 // a day takes its saves
        {"2020-03-31T23:59", 2, "B"},
        {"2020-04-01", 3, "C"},                 // after the last save: the current row
        {"2031-01-01T00:00", 3, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        const RecordHistory::State state = h.asOf(QString::fromLatin1(c.moment));
        EXPECT_EQ(state.afterEditNum, c.after);
        EXPECT_EQ(values(state, u"tbMaster"_s, u"LastName"_s), QStringList{QString::fromLatin1(c.lastName)});
    }
    for (const char* bad : {"2020-3-10", "2020-02-30", "2020-03-10T25:00", "2020-03-10 09:30", "03/10/2020", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RecordHistory::isMoment(QString::fromLatin1(bad)));
        EXPECT_THROW(h.asOf(QString::fromLatin1(bad)), Error);
    }
}

TEST_P(RecordHistoryTest, SavesSharingAnEditNumberAreShownAsSuch)
{
    save(u"EMP1"_s, QString());
    // A second copy under the same number, as two desks saving at once would leave it.
    Statement s(u"insert into ");
    s.table(u"Patient_Data..tbHisMaster"_s).sql(u" (HospNum, LastName, EditNum, EmployeeCode) values (")
        .text(kHosp).sql(u", ").text(u"CRUZ"_s).sql(u", ").value(1).sql(u", ").text(u"EMP9"_s).sql(u")");
    db().execute(s);
    const RecordHistory h = history();
    ASSERT_EQ(h.saves().size(), 1u);
    EXPECT_EQ(h.saves()[0].masterCopies, 2);
}

TEST_P(RecordHistoryTest, AnAdmissionOfAnotherPatientIsRefusedAndAnUnknownPatientIsEmpty)
{
    insert(u"tbPatient"_s, {{u"HospNum"_s, u"00009999"_s}, {u"IDNum"_s, kOther}});
    EXPECT_THROW(history(kOther), Error);
    EXPECT_FALSE(history().isEmpty());
    EXPECT_TRUE(RecordHistory::read(db(), u"00000000"_s).isEmpty());
    EXPECT_TRUE(RecordHistory::read(db(), u"00000000"_s).saves().empty());
}

TAVROLIN_DB_TEST_SUITE(RecordHistoryTest);

} // namespace
} // namespace Tavrolin::Testing
