/*
 * Merges the record on the form with the rows another save may have stored meanwhile, or reports
 * where the two clash. harvestRows decides which tables take part, readRows fetches the same set
 * from the database, and mergeWithStored compares the two against the loaded model. Form changes
 * are queued during the comparison and run only after the last table, when no conflict was found.
 * conflictMessage turns the conflicts into text.
 */
#include "Tavrolin/record/RecordMerge.h"

#include "Tavrolin/record/RecordForm.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/record/SaveCheck.h"
#include "Tavrolin/record/SectionCodes.h"

#include <QCoreApplication>

namespace Tavrolin {

namespace {

// The tables of a record with their history copies, for the loops below.
template <class F>
void eachTable(F&& f)
{
    // The flag tells which key the history copy is searched by: false for HospNum, true for IDNum.
    // The pointer to member lets one generic callback pick the same table out of several
    // RecordRows, the model included.
    f(&RecordRows::master, RecordFields::master(), "tbHisMaster", false);
    f(&RecordRows::master2, RecordFields::master2(), "tbHisMaster2", false);
    f(&RecordRows::inPatient, RecordFields::inPatient(), "tbHisPatient", true);
    f(&RecordRows::inPatient2, RecordFields::inPatient2(), "tbHisPatient2", true);
    f(&RecordRows::outPatient, RecordFields::outPatient(), "tbHisOutPatient", true);
    f(&RecordRows::guarantor, RecordFields::guarantor(), "tbHisPatientGuarantor", true);
    f(&RecordRows::informant, RecordFields::informant(), "tbHisPatientInformant", true);
}

// Goes through the values the row would write; a column that is not among them keeps its own name
// as caption.
template <class Row>
QString captionOfColumn(RecordForm& form, const RowTable<Row>& table, const Row& row, const QString& column)
{
    for (const RecordFields::WrittenValue& v : RecordFields::written(table, row)) {
        if (v.column == column)
            return captionOfValue(form, v);
    }
    return column;
}

} // namespace

RecordRows harvestRows(RecordForm& form)
{
    RecordRows rows;
    rows.master = RecordFields::harvest(RecordFields::master(), form);
    rows.master2 = RecordFields::harvest(RecordFields::master2(), form);
    if (hasStay(form.idNum())) {
        // The kind of stay is the one the form would save now, not the one loaded, so only one of
        // the in-patient and out-patient sets is filled.
        if (form.stayKindToSave() == StayKind::InPatient) {
            rows.inPatient = RecordFields::harvest(RecordFields::inPatient(), form);
            rows.inPatient2 = RecordFields::harvest(RecordFields::inPatient2(), form);
        } else {
            rows.outPatient = RecordFields::harvest(RecordFields::outPatient(), form);
        }
        rows.guarantor = RecordFields::harvest(RecordFields::guarantor(), form);
        rows.informant = RecordFields::harvest(RecordFields::informant(), form);
    }
    return rows;
}

// Only the presence of a row in `like` counts, never its values. A table that is asked for but has
// no row stays empty.
RecordRows readRows(const RecordQueries& queries, const QString& hospNum, const QString& idNum,
                    const RecordRows& like)
{
    RecordRows rows;
    if (like.master)
        rows.master = queries.master(hospNum);
    if (like.master2)
        rows.master2 = queries.master2(hospNum);
    if (like.inPatient)
        rows.inPatient = queries.inPatient(hospNum, idNum);
    if (like.inPatient2)
        rows.inPatient2 = queries.inPatient2(idNum);
    if (like.outPatient)
        rows.outPatient = queries.outPatient(hospNum, idNum);
    if (like.guarantor)
        rows.guarantor = queries.guarantor(idNum);
    if (like.informant)
        rows.informant = queries.informant(idNum);
    return rows;
}

MergeOutcome mergeWithStored(RecordForm& form, const RecordQueries& queries, const RecordRows& stored,
                             const MergeChoices& choices)
{
    const RecordModel& model = form.model();
    const RecordRows mine = harvestRows(form);
    MergeOutcome outcome;
    std::vector<std::function<void()>> showTheirs;
    eachTable([&](auto member, const auto& table, const char* history, bool byIdNum) {
        const auto& loaded = model.*member;
        const auto& shown = model.shown.*member;
        const auto& now = mine.*member;
        const auto& there = stored.*member;
        // All four versions are needed for a comparison. If the stay was loaded as in-patient and
        // is now out-patient, the out-patient row has no loaded base and is passed over.
        if (!loaded || !shown || !now || !there)
            return;
        const auto keepMine = [&](const QString& column) -> std::optional<bool> {
            // An answer counts only for the value the clerk saw. If they chose against "A" and a
            // third save has since stored "B", the texts differ and merge is told there is no
            // answer.
            const auto c = choices.constFind(table.name + u'|' + column);
            if (c == choices.constEnd() || c->theirsSeen != RecordFields::valueText(table, *there, column))
                return std::nullopt;
            return c->keepMine;
        };
        const RecordFields::RowMerge m = RecordFields::merge(table, *loaded, *shown, *now, *there, keepMine);
        if (!m.conflicts.isEmpty()) {
            const QString key = byIdNum ? model.idNum : model.hospNum;
            // Asked once per table and only on conflict, so all conflicts of a table carry the
            // same editor.
            const QString who = queries.lastEditor(QString::fromLatin1(history),
                                                   byIdNum ? QStringLiteral("IDNum") : QStringLiteral("HospNum"), key,
                                                   model.hospNum);
            for (const QString& column : m.conflicts) {
                outcome.conflicts.push_back({table.name, column, captionOfColumn(form, table, *now, column),
                                             RecordFields::valueText(table, *now, column),
                                             RecordFields::valueText(table, *there, column), who});
            }
        }
        if (!m.theirs.isEmpty()) {
            // The row is copied, but the table description is held by reference and must outlive
            // the loop.
            showTheirs.push_back([&form, &table, row = *there, columns = m.theirs] {
                RecordFields::showColumns(table, row, form, columns);
            });
            // The lambda is compiled for every row type, so Sex may be named only where the row is
            // a MasterRow.
            if constexpr (std::is_same_v<std::decay_t<decltype(*there)>, MasterRow>) {
                if (m.theirs.contains(QStringLiteral("Sex"))) {
                    outcome.sexTaken = true;
                    outcome.sexStored = there->Sex;
                }
            }
        }
    });
    // A conflict in the last table, the informant, must also hold back columns queued for the
    // first.
    if (outcome.conflicts.isEmpty()) {
        for (const auto& show : showTheirs)
            show();
    }
    return outcome;
}

QString conflictMessage(const QList<MergeConflict>& conflicts)
{
    QString text = QCoreApplication::translate("Tavrolin::RecordMerge", "Nothing was saved: another user saved this record after you opened it, "
                                  "and changed what you changed:");
    for (const MergeConflict& c : conflicts) {
        // One arg call fills all four places in a single pass, so a stored value containing "%3"
        // is not taken for a placeholder.
        text += QCoreApplication::translate("Tavrolin::RecordMerge", "\n%1: yours \"%2\", theirs \"%3\"%4")
                    .arg(c.caption, c.mine, c.theirs,
                         c.savedBy.isEmpty() ? QString() : QCoreApplication::translate("Tavrolin::RecordMerge", " (saved by %1)").arg(c.savedBy));
    }
    return text;
}

} // namespace Tavrolin
