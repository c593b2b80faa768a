#pragma once

// A patient's record through its saves, rebuilt from the history copies and the current rows.
//
// Every save copies the rows it is about to overwrite, stamped with its edit number (only the
// tbMaster copy adds the employee and the server's time). So a copy numbered k holds a part of
// the record as it stood BEFORE save k, and the same part AFTER save k is the next copy of that
// part, or the current rows when no later save copied it. "Next copy" counts only the saves that
// copy the part: every save copies the master rows and the allergies; the rows of a stay
// (guarantor, informant, admission or visit) are copied only by the saves of that stay, which are
// the edit numbers found in any of its history tables. What a save changed is the difference
// between those two states, part by part.
//
// Nothing is guessed: a copy that holds no row of a part that has rows elsewhere (another copy,
// the current rows) is a gap, since a failed copy and a row not there yet look alike. A gap on
// either side of a save leaves that part's change unknown; it is reported, never filled in.
// Changes made between two saves by another program show under the earlier save.
//
// Values are compared and given as text: dates YYYY-MM-DD, date-times YYYY-MM-DDTHH:MM:SS,
// numbers in decimal, null as the empty text (so a null saved back as "" is no change). Table
// names are the library's; column names as the database spells them (PostgreSQL folds them to
// lower case), so compare them without regard to case.

#include "Tavrolin/tavrolin_export.h"

#include "Tavrolin/platform/db/Statement.h"

#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

class QVariant;

namespace Tavrolin {

class DbConnection;

class TAVROLIN_EXPORT RecordHistory {
public:
    struct Change {
        QString table;    // the row's table (tbMaster, ...)
        QString key;      // its hospital number, or its admission number for a stay's rows
        QString column;
        QString oldValue;
        QString newValue;
    };
    // A part whose state is not known because the copy numbered `missingCopy` holds no row.
    struct Gap {
        QString table;
        QString key;
        qint64 missingCopy = 0;
    };
    struct Save {
        qint64 editNum = 0;
        QString editedBy;       // from the tbMaster copy; empty when that copy is missing
        QString editedAt;       // YYYY-MM-DDTHH:MM:SS, the server's local time; empty likewise
        // Copies of tbMaster under this number: 0 means who and when are not known, more than
        // one that several saves were stamped with the same number.
        int masterCopies = 0;
        std::vector<Change> changes;   // in the order of the copies, then of the columns
        std::vector<Gap> gaps;
    };
    struct Value {
        QString table;
        QString key;
        QString column;
        QString value;
    };
    struct State {
        // The save the state follows; -1 for the record as it stood before its first save.
        qint64 afterEditNum = -1;
        std::vector<Value> values;     // every column of every row, empty values included
        std::vector<Gap> gaps;
    };

    // Reads the history of the patient's master rows and allergies, and with an admission number
    // that of its stay (its guarantor, informant and admission or visit rows). Throws Error on a
    // failed query, or when the admission belongs to another patient.
    static RecordHistory read(const DbConnection& db, const QString& hospNum,
                              const QString& idNum = QString());

    // The queries read runs, in its order (for benchmarks beside the raw SQL).
    static std::vector<Statement> statements(const QString& hospNum, const QString& idNum = QString());

    const QString& hospNum() const { return m_hospNum; }
    const QString& idNum() const { return m_idNum; }
    // Oldest first.
    const std::vector<Save>& saves() const { return m_saves; }
    // True when neither a copy nor a current row of the record was found.
    bool isEmpty() const;

    // The record as it stood after the save with that edit number (-1: before the first save).
    State after(qint64 editNum) const;
    // The record after the last save made at or before the moment, written YYYY-MM-DD (the whole
    // day) or YYYY-MM-DDTHH:MM (that minute), in the server's local time. Saves whose time is not
    // known are passed over. Before every save: the record as its first copies hold it.
    State asOf(const QString& moment) const;
    // Whether the text is a moment asOf takes.
    static bool isMoment(const QString& text);

    // A stored value as the history gives it.
    static QString valueText(const QVariant& value);

private:
    using Row = QStringList;   // one row's values, in the part's column order
    struct Part {
        QString table;
        QString key;
        bool ofStay = false;
        QStringList columns;
        std::map<qint64, std::vector<Row>> copies;   // by edit number, each sorted
        std::vector<Row> current;                    // sorted
        bool holdsRows = false;                      // some copy or the current rows hold a row
    };
    // The rows of a part after save k, or nullptr with the missing copy's number.
    const std::vector<Row>* stateAfter(const Part& part, qint64 editNum, qint64& missing) const;
    const std::set<qint64>& copiersOf(const Part& part) const;
    void diff(const Part& part, const std::vector<Row>& before, const std::vector<Row>& after,
              std::vector<Change>& out) const;

    QString m_hospNum;
    QString m_idNum;
    std::vector<Part> m_parts;
    std::set<qint64> m_allSaves;    // every save copies the master rows
    std::set<qint64> m_staySaves;   // the saves of the stay read
    std::vector<Save> m_saves;
};

} // namespace Tavrolin
