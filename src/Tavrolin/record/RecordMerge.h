#pragma once

// No lost update: a save merges the clerk's edits with whatever another save wrote since the
// record was loaded, three ways and column by column (RecordFields::merge), inside the save's
// transaction with the rows read again and locked. A column only the clerk changed is saved as
// the form holds it; one only the other save changed is shown on the form and so saved as the
// other save left it; one both changed to different values is a conflict, and nothing is saved
// until the clerk has chosen for it.

#include "Tavrolin/record/RecordModel.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Tavrolin {

class RecordForm;
class RecordQueries;

// "You and another user are attempting to change the same data at the same time."
constexpr int kSaveConflict = 3197;

struct MergeConflict {
    QString table;      // as the descriptions name it: Patient_Data.dbo.tbMaster
    QString column;     // as the load reads it
    QString caption;    // the box that shows it
    QString mine;       // as the form would save it
    QString theirs;     // as the other save stored it
    QString savedBy;    // the employee code of the other save (and when), or empty

    QString key() const { return table + u'|' + column; }
};

// The clerk's answer for a conflicting column, valid while the stored value is still the one
// the clerk was shown.
struct MergeChoice {
    bool keepMine = true;
    QString theirsSeen;
};
using MergeChoices = QHash<QString, MergeChoice>;   // by MergeConflict::key()

// The rows the save writes, harvested from the form: both master rows and, with an admission
// number, the stay of the kind lblPatientType names, the guarantor and the informant.
RecordRows harvestRows(RecordForm& form);
// The same tables as `like` holds, read for the record's keys.
RecordRows readRows(const RecordQueries& queries, const QString& hospNum, const QString& idNum,
                    const RecordRows& like);

struct MergeOutcome {
    QList<MergeConflict> conflicts;
    bool sexTaken = false;      // the other save's sex was shown on the form
    QString sexStored;
};

// Merges the form with the rows as stored now (`stored`, read under lock) against the model.
// Without conflicts the columns only the other save changed are shown on the form; with
// conflicts nothing changes. Tables the model holds no row or harvest of are written as the
// form holds them.
MergeOutcome mergeWithStored(RecordForm& form, const RecordQueries& queries, const RecordRows& stored,
                             const MergeChoices& choices);

// What a record control keeps between a save that met conflicts and the next one.
struct MergeState {
    QList<MergeConflict> conflicts;
    MergeChoices choices;
};

// The one message of a conflict, for a host that calls Save.
QString conflictMessage(const QList<MergeConflict>& conflicts);

} // namespace Tavrolin
