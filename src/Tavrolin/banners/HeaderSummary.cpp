/*
 * Reads what the patient header shows and turns it into display text. The database work is all in
 * read, which fills a HeaderPatient from the master row and then, when an admission number is
 * given, from that stay's row. nameLine and summaryText work from that value alone, with no
 * connection, and the caller passes in the current time so that the age depends on nothing hidden.
 * The flags read sets decide which wording summaryText picks for the stay.
 */
#include "Tavrolin/banners/HeaderSummary.h"

#include "Tavrolin/common/StayNumbers.h"
#include "Tavrolin/common/AgeRules.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

#include <QCoreApplication>
#include <QStringList>

namespace Tavrolin::HeaderSummary {

namespace {

// A value that is already a plain date is taken as it is; any other type goes through DateValue,
// and its time of day is dropped.
QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return DateValue(value).date();
}

// Blanks and case don't matter for the match, so " m " gives Male. Any other code is shown trimmed
// but in its own case: "x" gives "Sex x".
QString sexWord(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    if (c == u"M")
        return QCoreApplication::translate("Tavrolin::HeaderSummary", "Male");
    if (c == u"F")
        return QCoreApplication::translate("Tavrolin::HeaderSummary", "Female");
    return c.isEmpty() ? QCoreApplication::translate("Tavrolin::HeaderSummary", "Sex not stated") : QCoreApplication::translate("Tavrolin::HeaderSummary", "Sex %1").arg(code.trimmed());
}

// Gives the largest unit that isn't zero: 2 years and 5 months reads "2 years", 0 years and 1
// month "1 month", and a child born today "0 days". The text is empty when ExactAge finds no age,
// and summaryText then shows the birth date alone.
QString ageText(const QDate& birth, const QDateTime& now)
{
    const ExactAgeResult age = ExactAge(QVariant(birth), now);
    if (!age.isAge())
        return {};
    if (age.years > 0)
        return (age.years == 1 ? QCoreApplication::translate("Tavrolin::HeaderSummary", "%1 year") : QCoreApplication::translate("Tavrolin::HeaderSummary", "%1 years")).arg(age.years);
    if (age.months > 0)
        return (age.months == 1 ? QCoreApplication::translate("Tavrolin::HeaderSummary", "%1 month") : QCoreApplication::translate("Tavrolin::HeaderSummary", "%1 months")).arg(age.months);
    return (age.days == 1 ? QCoreApplication::translate("Tavrolin::HeaderSummary", "%1 day") : QCoreApplication::translate("Tavrolin::HeaderSummary", "%1 days")).arg(age.days);
}

QString dateTimeText(const QDateTime& moment)
{
    // Midnight counts as a date stored without a time, so a stay at exactly 00:00 shows its date
    // alone.
    if (moment.time() == QTime(0, 0))
        return moment.date().toString(u"MM/dd/yyyy");
    return moment.toString(u"MM/dd/yyyy hh:mm");
}

} // namespace

std::optional<HeaderPatient> read(DbConnection& db, const QString& hospNum, const QString& idNum)
{
    HeaderPatient p;
    {
        Statement st;
        // The left join keeps the patient's row when no municipality matches the code; CITMUN and
        // PROV are then null. The key is built with a hyphen, so a pcode of 12 and an MCODE of 34
        // match "12-34".
        st.sql(u"select m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, mc.CITMUN, mc.PROV from ")
            .table(QStringLiteral("Patient_Data.dbo.tbMaster"))
            .sql(u" m left join ")
            .table(QStringLiteral("Build_File.dbo.tbcoPSGCMunCity"))
            .sql(u" mc on mc.pcode || '-' || mc.MCODE = m.CityMunicipalityPSGC where m.HospNum = ")
            .text(hospNum);
        Recordset rs = db.query(st);
        if (rs.isEOF())
            return std::nullopt;
        p.lastName = rs.text(QStringLiteral("LastName")).trimmed();
        p.firstName = rs.text(QStringLiteral("FirstName")).trimmed();
        p.middleName = rs.text(QStringLiteral("MiddleName")).trimmed();
        p.sex = rs.text(QStringLiteral("Sex"));
        p.birthDate = dateOf(rs.value(QStringLiteral("BirthDate")));
        const QString town = rs.text(QStringLiteral("CITMUN")).trimmed();
        const QString province = rs.text(QStringLiteral("PROV")).trimmed();
        // A province without a town is dropped, so summaryText then says that no municipality is
        // on file.
        p.municipality = town.isEmpty() ? QString() : province.isEmpty() ? town : town + QStringLiteral(", ") + province;
        rs.Close();
    }
    p.idNum = idNum;
    // Without a stay number the second query is skipped, and visit and stayFound keep their false
    // defaults.
    if (idNum.isEmpty())
        return p;
    p.visit = isOutPatientVisit(idNum);
    Statement st;
    // Both numbers must match, so a stay that belongs to another patient counts as not found
    // instead of lending its date to this one.
    st.sql(u"select AdmDate from ")
        .table(p.visit ? QStringLiteral("Patient_Data.dbo.tbOutPatient") : QStringLiteral("Patient_Data.dbo.tbPatient"))
        .sql(u" where IDNum = ")
        .text(idNum)
        .sql(u" and HospNum = ")
        .text(hospNum);
    Recordset rs = db.query(st);
    if (!rs.isEOF()) {
        p.stayFound = true;
        // The date can be invalid although the row exists, which is why stayFound is kept apart
        // from it.
        p.stayDate = DateValue(rs.value(QStringLiteral("AdmDate")));
    }
    rs.Close();
    return p;
}

QString nameLine(const HeaderPatient& p)
{
    // The comma appears only when there is something on both sides: "CRUZ" alone stays "CRUZ", and
    // given names without a last name are joined by a blank.
    QStringList given;
    for (const QString& part : {p.firstName, p.middleName}) {
        if (!part.isEmpty())
            given << part;
    }
    if (p.lastName.isEmpty())
        return given.join(u' ');
    return given.isEmpty() ? p.lastName : p.lastName + QStringLiteral(", ") + given.join(u' ');
}

QString summaryText(const HeaderPatient& p, const QDateTime& now)
{
    QStringList lines;
    QString first = sexWord(p.sex);
    if (p.birthDate.isValid()) {
        const QString age = ageText(p.birthDate, now);
        const QString born = QCoreApplication::translate("Tavrolin::HeaderSummary", "born %1").arg(p.birthDate.toString(u"MM/dd/yyyy"));
        first += age.isEmpty() ? QStringLiteral(", ") + born : QCoreApplication::translate("Tavrolin::HeaderSummary", ", %1 (%2)").arg(age, born);
    } else {
        first += QCoreApplication::translate("Tavrolin::HeaderSummary", ", no birth date");
    }
    lines << first;
    lines << (p.municipality.isEmpty() ? QCoreApplication::translate("Tavrolin::HeaderSummary", "No municipality on file") : p.municipality);
    if (p.idNum.isEmpty()) {
        lines << QCoreApplication::translate("Tavrolin::HeaderSummary", "No admission or visit");
    } else {
        const QString kind = p.visit ? QCoreApplication::translate("Tavrolin::HeaderSummary", "Out-patient visit %1").arg(p.idNum)
                                     : QCoreApplication::translate("Tavrolin::HeaderSummary", "In-patient admission %1").arg(p.idNum);
        // Three outcomes: no row adds "(not on file)", a row with a date adds that date, and a row
        // without one shows the number alone.
        if (!p.stayFound)
            lines << kind + QCoreApplication::translate("Tavrolin::HeaderSummary", " (not on file)");
        else if (p.stayDate.isValid())
            lines << kind + QStringLiteral(", ") + dateTimeText(p.stayDate);
        else
            lines << kind;
    }
    return lines.join(u'\n');
}

} // namespace Tavrolin::HeaderSummary
