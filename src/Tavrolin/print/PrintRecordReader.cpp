/*
 * Builds the printed record in two steps: read fills it from the database, and
 * takeFromPatientObject adds the photograph and physician from the host's object. read takes the
 * patient's rows first, then the allergies, and goes on to the stay only when a number is given.
 * It also sets outPatient, which the second step uses to choose where to look for the physician,
 * so read has to come first. A missing master or stay row throws; the other rows are optional and
 * leave their fields empty.
 */
#include "Tavrolin/print/PrintRecordReader.h"

#include "Tavrolin/banners/PatientObject.h"
#include "Tavrolin/common/NameRules.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/lookup/CodeTables.h"
#include "Tavrolin/lookup/LookupQueries.h"
#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/DateText.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/record/OptionCodes.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/SectionCodes.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QCoreApplication>
#include <QStringList>

namespace Tavrolin {

namespace {

// A stored first|middle|last as it is read aloud; a name without bars stays as stored.
QString personName(const QString& stored)
{
    // A name without bars only has its runs of blanks made single; its word order is not touched.
    if (!stored.contains(u'|'))
        return stored.simplified();
    const NameParts p = SplitName(stored);
    QStringList parts;
    // Empty parts are skipped before joining, so ANA||CRUZ gives "ANA CRUZ" with one blank, not
    // two.
    for (const QString& s : {p.first, p.middle, p.last}) {
        if (!s.trimmed().isEmpty())
            parts << s.trimmed();
    }
    return parts.join(u' ');
}

// Takes every & out of the caption, so "&Single" would print as "Single". A code the table lacks
// gives an empty caption.
QString caption(const OptionCodes& codes, const QString& code)
{
    const int index = codes.indexOfCode(code);
    return index < 0 ? QString() : codes.captionOf(index).remove(u'&');
}

// The stored code is kept even when no caption is found, so an unknown code still reaches the
// paper, on its own.
PrintCode optionCode(const OptionCodes& codes, const QString& stored)
{
    return PrintCode{stored, caption(codes, stored)};
}

// The referral table of the shared state, filled as Init fills it without changing it for the
// record control when no Init has run yet.
std::vector<ReferralSource> referralTable()
{
    // A reference, so the fill further down works on the shared state itself.
    SharedState& state = SharedState::current();
    if (!state.referralSources.empty())
        return state.referralSources;
    // These must be copies: the fill writes into the shared state, and both the table and its last
    // index are put back afterwards. Left filled, the state would look as if Init had already run.
    const auto saved = state.referralSources;
    const auto savedLast = state.referralLastIndex;
    FillReferralSources();
    std::vector<ReferralSource> table = state.referralSources;
    state.referralSources = saved;
    state.referralLastIndex = savedLast;
    return table;
}

// The stored value may be a code or a description; the first row equal to either, letter case
// included, supplies both. Anything else is taken as free text, kept as the description with an
// empty code.
PrintCode referralOf(const QString& stored)
{
    for (const ReferralSource& r : referralTable()) {
        if (stored == r.code || stored == r.description)
            return PrintCode{r.code, r.description};
    }
    return PrintCode{QString(), stored};
}

} // namespace

// A blank code is answered without a query. A code the table does not know gives an empty
// description rather than an error, so one stale code does not stop the printing.
QString PrintRecordReader::describe(const LookupSettings& settings, const QString& code) const
{
    if (code.trimmed().isEmpty())
        return {};
    return LookupQueries(m_db).descriptionOfCode(settings, code).value_or(QString());
}

PrintRecord PrintRecordReader::read(const QString& hospNum, const QString& idNum) const
{
    const RecordQueries rows(m_db);
    PrintRecord r;
    r.hospNum = hospNum;
    r.idNum = idNum;
    r.printedAt = Clock::now();

    const std::optional<MasterRow> m = rows.master(hospNum);
    if (!m)
        throw Error(kNoRecord, QCoreApplication::translate("Tavrolin::Error", "No patient record with hospital number %1.").arg(hospNum));
    r.lastName = m->LastName;
    r.firstName = m->FirstName;
    r.middleName = m->MiddleName;
    r.birthDate = DateText::parseDate(m->BirthDate);
    // The stored letter exactly: a band must not say Male for a sex nobody recorded.
    r.sex = PrintCode{m->Sex, m->Sex == u"F" ? QStringLiteral("Female")
                              : m->Sex == u"M" ? QStringLiteral("Male") : QString()};
    r.civilStatus = optionCode(OptionCodes::civilStatus(), m->CivilStatus);
    r.occupation = m->Occupation;
    r.citizenship = m->Citizenship;
    r.email = m->eMail;
    r.verifiedBy = m->VerifiedBy;
    // The query of the birth places also serves the municipalities of both addresses.
    const LookupSettings municipalities = CodeTables::birthPlaces().query;
    r.permanent = PrintAddress{m->HouseStreet, m->Barangay,
                               PrintCode{m->CityMunicipalityPSGC, describe(municipalities, m->CityMunicipalityPSGC)},
                               m->Zipcode, m->Country, m->TelNum, m->CellNum};
    r.present = PrintAddress{m->HouseStreetTemp, m->BarangayTemp,
                             PrintCode{m->CityMunicipalityPSGCTemp, describe(municipalities, m->CityMunicipalityPSGCTemp)},
                             m->ZipCodeTemp, QString(), m->TelNumTemp, m->CellNum2};

    // Unlike the master row, this second row may be absent: the fields below then stay empty and
    // the reading goes on.
    if (const std::optional<Master2Row> m2 = rows.master2(hospNum)) {
        r.birthPlace = m2->BirthPlace;
        r.religion = PrintCode{m2->ReligionID, describe(CodeTables::religions().query, m2->ReligionID)};
        r.nationality = PrintCode{m2->NationalityID, describe(CodeTables::nationalities().query, m2->NationalityID)};
        r.employer = m2->Employer;
        // When educationShown hands the stored value back unchanged, it is treated as words and
        // goes into the description alone; otherwise the code is kept beside its meaning.
        const QString shown = educationShown(m2->Education);
        r.education = shown == m2->Education ? PrintCode{QString(), shown} : PrintCode{m2->Education, shown};
        // These lists are filled by position: name, relation, address, land line, mobile,
        // occupation, employer, employer's address. All are QString, so reordering the members of
        // PrintPerson would still compile and put values under the wrong heading. The {} stand for
        // what the row does not hold.
        r.spouse = PrintPerson{personName(m2->Spouse), {}, m2->SpouseAddress, m2->SpouseTelNum, m2->SpouseCellNum, {}, {}, {}};
        r.contact = PrintPerson{personName(m2->ContactName), m2->ContactRelation, m2->ContactAddress,
                                m2->ContactTelNum, m2->ContactCellNum, {}, {}, {}};
        r.mother = PrintPerson{personName(m2->Mother), {}, m2->MotherAddress, m2->MotherTelNum, m2->MotherCellNum,
                               m2->MotherOccupation, m2->MotherEmpName, m2->MotherEmpAddress};
        r.father = PrintPerson{personName(m2->Father), {}, m2->FatherAddress, m2->FatherTelNum, m2->FatherCellNum,
                               m2->FatherOccupation, m2->FatherEmpName, m2->FatherEmpAddress};
    }

    Statement allergies(u"select Allergen, Severity from ");
    allergies.table(QStringLiteral("Patient_Data.dbo.tbMasterAllergies"))
        .sql(u" where HospNum = ").text(hospNum).sql(u" order by Allergen, Severity");
    for (Recordset rs = m_db.query(allergies); !rs.isEOF(); rs.MoveNext()) {
        const QString allergen = rs.text(QStringLiteral("Allergen")).simplified();
        // A row with a blank allergen is dropped; it would otherwise show as an empty item in the
        // printed list.
        if (!allergen.isEmpty())
            r.allergies.push_back(PrintAllergy{allergen, rs.text(QStringLiteral("Severity")).simplified()});
    }

    // Without a stay the record ends here: hasStay remains false, and guarantor and informant stay
    // empty too, since they are looked up by the stay's number.
    if (!hasStay(idNum))
        return r;
    r.outPatient = stayKindOf(idNum) == StayKind::OutPatient;
    // Both kinds of stay carry these values under different column names, such as HosPlan and
    // HospPlan. Each branch copies its own into these locals, so the code after the branches
    // serves both.
    QString plan, accountNum, classification, isphicType;
    std::optional<bool> isphic;
    if (r.outPatient) {
        const std::optional<OutPatientRow> o = rows.outPatient(hospNum, idNum);
        if (!o)
            throw Error(kNoRecord, QCoreApplication::translate("Tavrolin::Error", "No visit %1 of the patient with hospital number %2.").arg(idNum, hospNum));
        r.formDate = o->FormDate;
        r.visitDate = o->AdmDate;
        r.enteredBy = o->UserID;
        r.referral = referralOf(o->ReferralSource);
        r.referredBy = o->ReferralBy;
        isphic = o->ISPHIC;
        isphicType = o->MedicareType;
        plan = o->HosPlan;
        accountNum = o->AccountNum;
        r.discount = optionCode(OptionCodes::discount(), o->DiscountType);
        classification = o->PatientType;
    } else {
        const std::optional<InPatientRow> i = rows.inPatient(hospNum, idNum);
        if (!i)
            throw Error(kNoRecord, QCoreApplication::translate("Tavrolin::Error", "No admission %1 of the patient with hospital number %2.").arg(idNum, hospNum));
        r.formDate = i->FormDate;
        r.enteredBy = i->UserID;
        r.referral = referralOf(i->ReferredFrom);
        isphic = i->ISPHIC;
        isphicType = i->MedicareType;
        plan = i->HospPlan;
        accountNum = i->AccountNum;
        // An in-patient's classification lies in a second row. If that row is missing the
        // classification stays empty, and the admission is still printed.
        if (const std::optional<InPatient2Row> i2 = rows.inPatient2(idNum))
            classification = i2->Pexlane;
    }
    // Set only here, after both branches have thrown for a missing row, so true means the stay was
    // really read.
    r.hasStay = true;
    r.plan = optionCode(OptionCodes::hospitalization(), plan);
    // A classification that is not among the options is kept as plain words without a code, so it
    // is printed rather than lost.
    r.classification = classificationOption(classification) == kNoOption
                           ? PrintCode{QString(), classification}
                           : optionCode(OptionCodes::classification(), classification);
    // Copied with its null, so that "not recorded" does not turn into "non-member". The type below
    // is looked up for members only; one stored for anybody else is not carried over.
    r.philHealthMember = isphic;
    if (membershipOf(isphic) == Membership::Member)
        r.philHealthType = PrintCode{isphicType, describe(CodeTables::philHealthTypes().query, isphicType)};
    // The account as the form shows it (ShowAccountPlan): the hospital number is the patient's
    // own, SS social service, otherwise the company or insurer of the plan.
    r.account.code = accountNum;
    switch (accountPlanAction(accountNum, hospNum, planOption(plan))) {
    case AccountPlanAction::SelectPersonal:
        r.account.description = QStringLiteral("Personal");
        break;
    case AccountPlanAction::SelectSocialService:
        r.account.description = QStringLiteral("Social Service");
        break;
    case AccountPlanAction::ShowCompany:
        r.account.description = describe(CodeTables::companyAccounts(QStringLiteral("K")).query, accountNum);
        break;
    case AccountPlanAction::ShowInsurer:
        r.account.description = describe(CodeTables::companyAccounts(QStringLiteral("I")).query, accountNum);
        break;
    case AccountPlanAction::None:
        break;
    }

    // Guarantor and informant are found by the stay's number alone. A missing row is no error and
    // leaves the person empty.
    if (const std::optional<GuarantorRow> g = rows.guarantor(idNum)) {
        r.guarantor = PrintPerson{personName(g->GuarantorName), g->PatientRelationship, g->GuarantorAddress,
                                  g->GuarantorTelNum, g->GuarantorCellNum, g->GuarantorOccupation,
                                  g->GuarantorEmployer, g->EmployerAddress};
    }
    if (const std::optional<InformantRow> in = rows.informant(idNum)) {
        r.informant = PrintPerson{personName(in->InformantName), in->InformantRelation, in->InformantAddress,
                                  in->InformantTelNum, in->InformantCelNum, {}, {}, {}};
    }
    return r;
}

// Photograph and physician are fetched in separate try blocks, so a failure with one does not cost
// the other. A null object leaves the record as it was, whereas a failed fetch empties the value
// concerned.
void PrintRecordReader::takeFromPatientObject(PrintRecord& record, QObject* patient)
{
    if (!patient)
        return;
    try {
        record.photo = PatientObject::pictureOf(PatientObject::value(patient, PatientObject::Member::Picture));
    } catch (const Error&) {
        // The throw comes before the assignment, so a photograph set earlier would survive without
        // this line.
        record.photo = QImage();
    }
    try {
        // Relies on outPatient as read left it; on a record not yet read it is false and the
        // in-patient part would be used.
        QObject* stay = PatientObject::part(patient, record.outPatient ? PatientObject::Member::OutPatient
                                                                       : PatientObject::Member::InPatient);
        QObject* doctor = PatientObject::part(stay, PatientObject::Member::AttendingDoctor);
        record.attendingPhysician =
            PatientObject::displayText(PatientObject::value(doctor, PatientObject::Member::Name)).simplified();
    } catch (const Error&) {
        record.attendingPhysician.clear();
    }
}

} // namespace Tavrolin
