/*
 * Builds the one-page registration form from a print record. The helper functions first turn the
 * record into sections of rows of labelled, weighted cells, with no positions. layout then sets
 * the header and its barcodes, counts the rows to settle one height for all of them, and walks the
 * sections downwards, adding shades, frames and fitted texts to a PrintPage. The base class's
 * render gives the device pageLayout before it calls layout, and both take the paper from the
 * settings, so positions match the sheet.
 */
#include "Tavrolin/print/FaceSheetDocument.h"

#include "Tavrolin/platform/DateText.h"

#include <QCoreApplication>
#include <QStringList>

namespace Tavrolin {

namespace {

constexpr qreal kSide = 12;      // mm
constexpr qreal kTopMargin = 10;
// The band kept for the title and barcodes: the second barcode's caption ends at 34.2 mm and the
// form starts at 10 + 25 + 1 = 36.
constexpr qreal kHeader = 25;
constexpr qreal kHeadingHeight = 4.6;
constexpr qreal kRowHeight = 9;
constexpr qreal kLabelHeight = 2.8;

// One labelled box. The weight is its share of the row's width, relative to the sum of the row's
// weights, so a row need not add up to 1.
struct Cell {
    QString label;
    QString value;
    qreal weight;
};

struct Section {
    QString heading;
    std::vector<std::vector<Cell>> rows;
};

// Trims the parts and drops blank ones before joining, so a missing street or employer leaves no
// stray comma.
QString joined(std::initializer_list<QString> parts, const QString& separator = QStringLiteral(", "))
{
    QStringList kept;
    for (const QString& p : parts) {
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    }
    return kept.join(separator);
}

// The relation box takes its 0.14 from the name and the address, so both forms add up to 1: 0.3 +
// 0.14 + 0.32 + 0.12 + 0.12, or 0.34 + 0.42 + 0.12 + 0.12.
std::vector<Cell> personRow(const QString& label, const PrintPerson& p, bool relation)
{
    std::vector<Cell> row{{label, p.name, relation ? 0.3 : 0.34}};
    if (relation)
        row.push_back({QStringLiteral("Relation"), p.relation, 0.14});
    row.push_back({QStringLiteral("Address"), p.address, relation ? 0.32 : 0.42});
    row.push_back({QStringLiteral("Landline"), p.landLine, 0.12});
    row.push_back({QStringLiteral("Mobile"), p.mobile, 0.12});
    return row;
}

std::vector<Cell> workRow(const QString& label, const PrintPerson& p)
{
    return {{label, p.occupation, 0.3}, {QStringLiteral("Employer"), p.employer, 0.32},
            {QStringLiteral("Employer's address"), p.employerAddress, 0.38}};
}

// Gives 8 sections with 19 rows whatever the record holds, as an empty field keeps its box. A row
// added here leaves less height for the others in layout.
std::vector<Section> sections(const PrintRecord& r)
{
    QStringList allergies;
    for (const PrintAllergy& a : r.allergies)
        allergies << a.text();
    const QString sex = r.sex.text();

    std::vector<Section> out;
    out.push_back({QStringLiteral("Patient"), {
        {{QStringLiteral("Last name"), r.lastName, 0.34}, {QStringLiteral("First name"), r.firstName, 0.33},
         {QStringLiteral("Middle name"), r.middleName, 0.33}},
        {{QStringLiteral("Hospital No."), r.hospNum, 0.2}, {QStringLiteral("Sex"), sex, 0.11},
         {QStringLiteral("Birth date"), r.birthDateText(), 0.13}, {QStringLiteral("Age"), r.ageText(), 0.09},
         {QStringLiteral("Civil status"), r.civilStatus.text(), 0.17}, {QStringLiteral("Birth place"), r.birthPlace, 0.3}},
        {{QStringLiteral("Religion"), r.religion.text(), 0.25}, {QStringLiteral("Nationality"), r.nationality.text(), 0.25},
         {QStringLiteral("Citizenship"), r.citizenship, 0.25}, {QStringLiteral("Education"), r.education.text(), 0.25}},
        {{QStringLiteral("Occupation"), r.occupation, 0.3}, {QStringLiteral("Employer"), r.employer, 0.4},
         {QStringLiteral("E-mail"), r.email, 0.3}},
        {{QStringLiteral("Allergies"), allergies.join(QStringLiteral("; ")), 1.0}},
    }});
    // Both address rows put the zip code at 0.42 + 0.32 = 0.74 of the width, so their columns line
    // up; the present address has no country, and its zip code box takes that share too.
    out.push_back({QStringLiteral("Addresses"), {
        {{QStringLiteral("Permanent address"), joined({r.permanent.houseStreet, r.permanent.barangay}), 0.42},
         {QStringLiteral("City / municipality"), r.permanent.municipality.text(), 0.32},
         {QStringLiteral("Zip code"), r.permanent.zipCode, 0.1}, {QStringLiteral("Country"), r.permanent.country, 0.16}},
        {{QStringLiteral("Present address"), joined({r.present.houseStreet, r.present.barangay}), 0.42},
         {QStringLiteral("City / municipality"), r.present.municipality.text(), 0.32},
         {QStringLiteral("Zip code"), r.present.zipCode, 0.26}},
        {{QStringLiteral("Permanent landline"), r.permanent.landLine, 0.25},
         {QStringLiteral("Permanent mobile"), r.permanent.mobile, 0.25},
         {QStringLiteral("Present landline"), r.present.landLine, 0.25},
         {QStringLiteral("Present mobile"), r.present.mobile, 0.25}},
    }});
    out.push_back({QStringLiteral("Contact person in an emergency"), {
        personRow(QStringLiteral("Name"), r.contact, true),
    }});
    out.push_back({QStringLiteral("Family"), {
        personRow(QStringLiteral("Spouse"), r.spouse, false),
        {{QStringLiteral("Mother"), r.mother.name, 0.3}, {QStringLiteral("Occupation"), r.mother.occupation, 0.2},
         {QStringLiteral("Employer"), joined({r.mother.employer, r.mother.employerAddress}), 0.26},
         {QStringLiteral("Landline"), r.mother.landLine, 0.12}, {QStringLiteral("Mobile"), r.mother.mobile, 0.12}},
        {{QStringLiteral("Father"), r.father.name, 0.3}, {QStringLiteral("Occupation"), r.father.occupation, 0.2},
         {QStringLiteral("Employer"), joined({r.father.employer, r.father.employerAddress}), 0.26},
         {QStringLiteral("Landline"), r.father.landLine, 0.12}, {QStringLiteral("Mobile"), r.father.mobile, 0.12}},
    }});
    // The number's label follows outPatient here and again at the barcode in layout; the two must
    // agree.
    out.push_back({QStringLiteral("Stay"), {
        {{r.outPatient ? QStringLiteral("Visit No.") : QStringLiteral("Admission No."), r.idNum, 0.2},
         {QStringLiteral("Kind"), r.stayKindText(), 0.2},
         {QStringLiteral("Visit date"), r.visitDate.isValid() ? DateText::formatDate(r.visitDate) : QString(), 0.15},
         {QStringLiteral("Form date"), r.formDate, 0.25}, {QStringLiteral("Entered by"), r.enteredBy, 0.2}},
        {{QStringLiteral("Hospitalization plan"), r.plan.text(), 0.2}, {QStringLiteral("Account"), r.account.text(), 0.4},
         {QStringLiteral("Classification"), r.classification.text(), 0.2},
         {QStringLiteral("Discount"), r.discount.text(), 0.2}},
        {{QStringLiteral("PhilHealth"), r.philHealthText(), 0.16},
         {QStringLiteral("Membership type"), r.philHealthType.text(), 0.3},
         {QStringLiteral("Source of referral"), r.referral.text(), 0.3},
         {QStringLiteral("Referred by"), r.referredBy, 0.24}},
    }});
    out.push_back({QStringLiteral("Person responsible for the account (guarantor)"), {
        personRow(QStringLiteral("Name"), r.guarantor, true),
        workRow(QStringLiteral("Occupation"), r.guarantor),
    }});
    out.push_back({QStringLiteral("Informant"), {
        personRow(QStringLiteral("Name"), r.informant, true),
    }});
    const QString printed = r.printedAt.isValid() ? DateText::formatDateTime(r.printedAt) : QString();
    out.push_back({QStringLiteral("Verification"), {
        {{QStringLiteral("Verified by"), r.verifiedBy, 0.34}, {QStringLiteral("Printed on"), printed, 0.33},
         {QStringLiteral("Printed by"), r.printedBy, 0.33}},
    }});
    return out;
}

} // namespace

// Zero margins, because layout measures from the paper's edge and keeps its own margins.
QPageLayout FaceSheetDocument::pageLayout() const
{
    return QPageLayout(QPageSize(m_settings.paper), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

QString FaceSheetDocument::title() const
{
    return QCoreApplication::translate("Tavrolin::PrintDocument", "Face sheet %1 %2").arg(m_record.hospNum, m_record.idNum).trimmed();
}

// Places everything in millimetres; the device serves only to measure type. The hospital number
// must not be empty, as Barcode::encode raises an error for an empty text.
PrintPage FaceSheetDocument::layout(const QPaintDevice& device) const
{
    const PrintRecord& r = m_record;
    PrintPage page;
    page.size = pageLayout().fullRect(QPageLayout::Millimeter).size();
    const qreal inner = page.size.width() - 2 * kSide;

    // Heading left, the numbers' barcodes right.
    const qreal codesWidth = 64;
    const qreal headWidth = inner - codesWidth - 4;
    place(page, device, heading(QString()), QRectF(kSide, kTopMargin, headWidth, 10), style(14, true, 2));
    place(page, device, QStringLiteral("Patient registration face sheet"), QRectF(kSide, kTopMargin + 10.5, headWidth, 6),
          style(11, false, 1));
    place(page, device, r.fullName(), QRectF(kSide, kTopMargin + 17, headWidth, 7), style(11, true, 2, Qt::AlignLeft | Qt::AlignVCenter, 8));
    const qreal cx = kSide + inner - codesWidth;
    // Bars 8 mm high, then a caption that ends 11.6 mm below y; the second code starts 12.6 mm
    // below the first, leaving 1 mm between them.
    auto code = [&](const QString& label, const QString& number, qreal y) {
        page.barcodes.push_back({Barcode::encode(Barcode::Kind::Code128, number), QRectF(cx, y, codesWidth, 8)});
        place(page, device, QStringLiteral("%1 %2").arg(label, number), QRectF(cx, y + 8.2, codesWidth, 3.4),
              style(7, false, 1, Qt::AlignCenter));
    };
    code(QStringLiteral("Hospital No."), r.hospNum, kTopMargin);
    if (!r.idNum.isEmpty())
        code(r.outPatient ? QStringLiteral("Visit No.") : QStringLiteral("Admission No."), r.idNum, kTopMargin + 12.6);

    // The form: every section's rows the same height, shrunk together when the paper is short.
    const std::vector<Section> all = sections(r);
    qreal rows = 0;
    for (const Section& s : all)
        rows += qreal(s.rows.size());
    const qreal start = kTopMargin + kHeader + 1;
    // What the rows may share: the bottom margin, the header and each section's heading with its
    // 1.2 mm gap are taken off first. A4 gives 297 - 10 - 36 - 8 * 5.8 = 204.6 mm.
    const qreal available = page.size.height() - kTopMargin - start - all.size() * (kHeadingHeight + 1.2);
    // On A4 204.6 / 19 is about 10.8, so the rows stay at 9; a page 250 mm high would give 157.6 /
    // 19, about 8.3.
    const qreal rowHeight = qMin(kRowHeight, available / rows);

    qreal y = start;
    for (const Section& s : all) {
        const QRectF head(kSide, y, inner, kHeadingHeight);
        page.shades.push_back(head);
        place(page, device, s.heading, head.adjusted(1, 0, -1, 0), style(8, true, 1));
        y += kHeadingHeight;
        for (const std::vector<Cell>& row : s.rows) {
            qreal total = 0;
            for (const Cell& c : row)
                total += c.weight;
            qreal x = kSide;
            for (const Cell& c : row) {
                const qreal w = inner * c.weight / total;
                const QRectF cell(x, y, w, rowHeight);
                page.frames.push_back(cell);
                place(page, device, c.label, QRectF(x + 0.8, y + 0.3, w - 1.6, kLabelHeight), style(5.5, false, 1));
                // At full row height the value has 9 - 2.8 - 0.6 = 5.6 mm and ends 0.3 mm above
                // the frame's lower edge; 6 is its minimum point size.
                place(page, device, c.value, QRectF(x + 0.8, y + 0.3 + kLabelHeight, w - 1.6, rowHeight - kLabelHeight - 0.6),
                      style(9, false, 2, Qt::AlignLeft | Qt::AlignVCenter, 6));
                x += w;
            }
            y += rowHeight;
        }
        // The same gap as in available; changing one alone would put the form off its computed
        // height.
        y += 1.2;
    }
    return page;
}

} // namespace Tavrolin
