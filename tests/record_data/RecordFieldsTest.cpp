/*
 * Checks which columns RecordFields puts into each load and save, and the kind and value bound for
 * each, without a database. A test fills a row struct, asks for its update, column list or
 * differences, and looks the result up by column name, where a null pointer from find means the
 * column is left out. The time of the save is passed in as an argument, so the expected ages do
 * not depend on the day the tests run.
 */
#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/record/RecordFields.h"

#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

// Splits an expected column list. Skipping empty parts turns "" into an empty list instead of a
// list with one empty name, which the differences test relies on.
QStringList list(const char* spaceSeparated)
{
    return QString::fromLatin1(spaceSeparated).split(u' ', Qt::SkipEmptyParts);
}

// By this date the 1990 birthday of aMaster() has passed (January 25 is before March 10), so its
// age is 30.
const QDateTime kNow(QDate(2020, 3, 10), QTime(14, 15, 37));

// Carries both a valid birth date and a sex code, because masterUpdate leaves out either column
// when its value is missing. The full column list below is only complete with both set.
MasterRow aMaster()
{
    MasterRow r;
    r.LastName = QStringLiteral("DELA CRUZ");
    r.BirthDate = QStringLiteral("01/25/1990");
    r.Sex = QStringLiteral("F");
    return r;
}

// The statements set their columns in the order the save is described in, spelled as written.
TEST(RecordFields, UpdatesSetTheirColumnsInOrder)
{
    // QStringList compares order and letter case, so "Birthdate" here and "BirthDate" in the load
    // list are deliberately distinct spellings.
    EXPECT_EQ(RecordFields::masterUpdate(aMaster(), kNow).columns(),
              list("LastName FirstName MiddleName Sex isBDayEstimated CivilStatus Age CellNum TelNum "
                   "CellNum2 eMail Citizenship HouseStreet Barangay ZipCode CityMunicipalityPSGC Country "
                   "VerifiedBy Birthdate Occupation HouseStreetTemp BarangayTemp ZipCodeTemp "
                   "CityMunicipalityPSGCTemp TelNumTemp"));
    EXPECT_EQ(RecordFields::master2Update({}).columns(),
              list("BirthPlace ReligionID NationalityID Employer Education SpouseMaidenName Spouse "
                   "SpouseTelNum SpouseCellNum SpouseAddress ContactName ContactTelNum ContactCellNum "
                   "ContactAddress ContactRelation Mother MotherTelNum MotherCellNum MotherOccupation "
                   "MotherEmpName MotherEmpAddress Father FatherTelNum FatherCellNum FatherOccupation "
                   "FatherEmpName FatherEmpAddress"));
    // MedicareType is in the update only while ISPHIC is true, so the full list needs a member.
    InPatientRow in;
    in.ISPHIC = true;
    EXPECT_EQ(RecordFields::inPatientUpdate(in).columns(),
              list("HospPlan Accountnum FormDate UserID ReferredFrom ISPHIC MedicareType"));
    EXPECT_EQ(RecordFields::inPatient2Update({}).columns(), list("Remarks Pexlane"));
    OutPatientRow out;
    out.ISPHIC = true;
    EXPECT_EQ(RecordFields::outPatientUpdate(out).columns(),
              list("Remarks FormDate HosPlan Accountnum UserID DiscountType patienttype "
                   "ReferralSource ReferralBy ISPHIC MedicareType"));
    EXPECT_EQ(RecordFields::guarantorUpdate({}).columns(),
              list("GuarantorName GuarantorAddress GuarantorTelNum GuarantorCellNum "
                   "GuarantorOccupation GuarantorEmployer EmployerAddress PatientRelationship"));
    EXPECT_EQ(RecordFields::informantUpdate({}).columns(),
              list("InformantName InformantAddress InformantTelNum InformantCelNum InformantRelation"));
}

TEST(RecordFields, LoadsReadTheirColumnsInOrder)
{
    EXPECT_EQ(RecordFields::masterColumns(),
              list("LastName FirstName MiddleName BirthDate Sex HouseStreet Barangay Zipcode "
                   "CityMunicipalityPSGC Country TelNum Occupation CivilStatus HouseStreetTemp "
                   "BarangayTemp CityMunicipalityPSGCTemp ZipCodeTemp CellNum eMail CellNum2 "
                   "TelNumTemp Citizenship VerifiedBy"));
    // The informant's address is read too, so that a save does not blank it.
    EXPECT_EQ(RecordFields::informantColumns(),
              list("InformantName InformantAddress InformantTelNum InformantCelNum InformantRelation"));
    // The load and save lists differ both ways: SpouseMaidenName is saved but not loaded,
    // MotherAddress is loaded but not saved.
    EXPECT_FALSE(RecordFields::master2Columns().contains(QStringLiteral("SpouseMaidenName")));
    EXPECT_TRUE(RecordFields::master2Columns().contains(QStringLiteral("MotherAddress")));
}

TEST(RecordFields, BirthDateIsWrittenOnlyWhenItIsADate)
{
    // The text in the box, whether Birthdate is then part of the update, and the age bound beside
    // it.
    struct Case {
        const char* box;
        bool written;
        qint64 age;
    };
    // "  /  /    " is the blank date mask and "01/2 /    " a half-typed one. "13/45/2000" has the
    // full shape but names no real day, so the shape alone is not enough.
    const Case cases[] = {
        {"01/25/1990", true, 30},
        {"  /  /    ", false, 0},
        {"", false, 0},
        {"01/2 /    ", false, 0},
        {"13/45/2000", false, 0},
    };
    for (const Case& c : cases) {
        MasterRow r = aMaster();
        r.BirthDate = QString::fromLatin1(c.box);
        const ColumnValues v = RecordFields::masterUpdate(r, kNow);
        const ColumnValue* birth = v.find(QStringLiteral("Birthdate"));
        EXPECT_EQ(birth != nullptr, c.written) << c.box;
        if (birth) {
            EXPECT_EQ(birth->kind, ColumnKind::Date);
            EXPECT_EQ(birth->value.toString(), QString::fromLatin1(c.box));
        }
        // Age is in the update whether or not there is a birth date. Without one it is bound as 0,
        // so it must be found in all five cases.
        const ColumnValue* age = v.find(QStringLiteral("Age"));
        ASSERT_NE(age, nullptr);
        EXPECT_EQ(age->kind, ColumnKind::Integer);
        EXPECT_EQ(age->value.toLongLong(), c.age) << c.box;
    }
}

TEST(RecordFields, AgeIsTheWholeYearsAtTheTimeOfTheSave)
{
    MasterRow r = aMaster();
    r.BirthDate = QStringLiteral("06/15/1990");
    // Two days and one day before the 30th birthday, then a day well after it. The expected value
    // comes from ComputeAge, so this loop proves that the save agrees with the shared rule; the
    // fixed number follows after it.
    for (const QDate& day : {QDate(2020, 6, 13), QDate(2020, 6, 14), QDate(2021, 1, 1)}) {
        const QDateTime now(day, QTime(9, 0));
        EXPECT_EQ(RecordFields::masterUpdate(r, now).find(QStringLiteral("Age"))->value.toLongLong(),
                  ComputeAge(r.BirthDate, now.date().toString(u"MM/dd/yyyy")))
            << day.toString().toStdString();
    }
    // 06/13/2020 is two days short of 30 years, so 29 whole years. An invalid QTime beside a valid
    // date counts as midnight in Qt.
    EXPECT_EQ(RecordFields::masterUpdate(r, QDateTime(QDate(2020, 6, 13), QTime())).find(QStringLiteral("Age"))->value.toLongLong(), 29);
}

TEST(RecordFields, SexIsLeftOutWhileThereIsNoCode)
{
    MasterRow r = aMaster();
    r.Sex.clear();
    // With no code the column is missing from the update, rather than bound as empty, so the
    // stored code is kept.
    EXPECT_EQ(RecordFields::masterUpdate(r, kNow).find(QStringLiteral("Sex")), nullptr);
    r.Sex = QStringLiteral("M");
    EXPECT_EQ(RecordFields::masterUpdate(r, kNow).find(QStringLiteral("Sex"))->value.toString(),
              QStringLiteral("M"));
}

TEST(RecordFields, EverySaveWritesTheEmptyEstimatedFlag)
{
    const ColumnValues flagSet = RecordFields::masterUpdate(aMaster(), kNow);
    const ColumnValue* flag = flagSet.find(QStringLiteral("isBDayEstimated"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->kind, ColumnKind::Text);
    EXPECT_EQ(flag->value.toString(), QString());
    // A null value also converts to an empty text, so the comparison above cannot tell null from
    // "". This line does.
    EXPECT_FALSE(flag->value.isNull());
}

TEST(RecordFields, NullTextsAreWrittenAsTheEmptyText)
{
    // A default-constructed QString is null; what is bound must be the empty text.
    const ColumnValues update = RecordFields::guarantorUpdate({});
    // Covers each guarantor column of a row in which nothing was set. The check for null comes
    // first because QString() compares equal to both a null and an empty text.
    for (const ColumnValue& c : update.items()) {
        EXPECT_FALSE(c.value.isNull()) << c.column.toStdString();
        EXPECT_EQ(c.value.toString(), QString());
    }
}

TEST(RecordFields, MembershipDecidesIsphicAndMedicareType)
{
    // Membership has three states: yes, no and not known. The last must be bound as null and not
    // as false.
    struct Case {
        std::optional<bool> isphic;
        QVariant bound;
        bool medicare;
    };
    const Case cases[] = {{true, QVariant(true), true}, {false, QVariant(false), false},
                          {std::nullopt, QVariant(), false}};
    for (const Case& c : cases) {
        InPatientRow in;
        in.ISPHIC = c.isphic;
        in.MedicareType = QString();   // a member with an empty type writes ""
        OutPatientRow out;
        out.ISPHIC = c.isphic;
        // Both kinds of stay go through the same checks, so a change to the rule in only one of
        // the two updates fails here.
        for (const ColumnValues& v : {RecordFields::inPatientUpdate(in), RecordFields::outPatientUpdate(out)}) {
            const ColumnValue* isphic = v.find(QStringLiteral("ISPHIC"));
            ASSERT_NE(isphic, nullptr);
            EXPECT_EQ(isphic->kind, ColumnKind::NullableBool);
            EXPECT_EQ(isphic->value.isNull(), c.bound.isNull());
            // A null value converts to false, so the flag is compared only after the line above
            // has settled that it is not null.
            if (!c.bound.isNull())
                EXPECT_EQ(isphic->value.toBool(), c.bound.toBool());
            const ColumnValue* medicare = v.find(QStringLiteral("MedicareType"));
            EXPECT_EQ(medicare != nullptr, c.medicare);
            if (medicare)
                EXPECT_EQ(medicare->value.toString(), QString());
        }
    }
}

TEST(RecordFields, FormDateIsADateTime)
{
    OutPatientRow out;
    // No date at all, yet the kind stays DateTime: it belongs to the column and does not depend on
    // the text.
    out.FormDate = QStringLiteral("abc");
    const ColumnValues dSet = RecordFields::outPatientUpdate(out);
    const ColumnValue* d = dSet.find(QStringLiteral("FormDate"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, ColumnKind::DateTime);
    InPatientRow in;
    EXPECT_EQ(RecordFields::inPatientUpdate(in).find(QStringLiteral("FormDate"))->kind, ColumnKind::DateTime);
}

TEST(RecordFields, ParentsAddressesAreNeverWritten)
{
    // The row struct has these two fields because they are loaded. Filling them must not bring
    // them into the update.
    Master2Row r;
    r.MotherAddress = QStringLiteral("SOMEWHERE");
    r.FatherAddress = QStringLiteral("ELSEWHERE");
    const ColumnValues v = RecordFields::master2Update(r);
    EXPECT_EQ(v.find(QStringLiteral("MotherAddress")), nullptr);
    EXPECT_EQ(v.find(QStringLiteral("FatherAddress")), nullptr);
}

} // namespace

// What a merge of two clerks' saves will compare: the columns the update writes, no more.
TEST(RecordFields, DifferencesAreTheWrittenColumnsThatDiffer)
{
    MasterRow a = aMaster();
    MasterRow b = a;
    EXPECT_TRUE(RecordFields::differences(RecordFields::master(), a, b).isEmpty());
    // Set in the opposite order to the expected list, so the result cannot simply follow the order
    // of the assignments.
    b.TelNum = QStringLiteral("8123-4567");
    b.Zipcode = QStringLiteral("1100");
    EXPECT_EQ(RecordFields::differences(RecordFields::master(), a, b), list("Zipcode TelNum"))
        << "named as the load reads them, in its order";

    Master2Row m;
    Master2Row parents = m;
    parents.MotherAddress = QStringLiteral("ELSEWHERE");   // shown, never written
    EXPECT_TRUE(RecordFields::differences(RecordFields::master2(), m, parents).isEmpty());

    // ISPHIC is equal on both sides and only the type differs. That counts as a difference for a
    // member alone, since only then does the update write MedicareType; in the other two states
    // the list is empty.
    const struct {
        std::optional<bool> isphic;
        const char* expected;
    } cases[] = {{true, "MedicareType"}, {false, ""}, {std::nullopt, ""}};
    for (const auto& c : cases) {
        InPatientRow before;
        before.ISPHIC = c.isphic;
        InPatientRow after = before;
        after.MedicareType = QStringLiteral("GS");
        EXPECT_EQ(RecordFields::differences(RecordFields::inPatient(), before, after), list(c.expected))
            << "a member's type only";
    }
}
