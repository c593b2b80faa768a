/*
 * Turns a RecordHistory, or one State of it, into CSV text and into plain sentences on what that
 * text leaves out. Both CSV functions write a header row and then append one row per change or
 * value through csvLine, so quoting and line ends are settled in one place. The notes are built
 * separately from the same objects, so a caller who wants the gaps reported has to ask for them.
 */
#include "Tavrolin/audit/HistoryCsv.h"

namespace Tavrolin {

namespace {

QString tableName(const HistoryNameSpelling& spell, const QString& table)
{
    // An empty std::function throws when called, hence the test. The empty column is how spell is
    // asked for the table's own name.
    return spell ? spell(table, QString()) : table;
}

QString columnName(const HistoryNameSpelling& spell, const QString& table, const QString& column)
{
    return spell ? spell(table, column) : column;
}

QString gapNote(const RecordHistory::Gap& g)
{
    return QStringLiteral("%1 %2: no copy numbered %3").arg(g.table, g.key).arg(g.missingCopy);
}

} // namespace

QString csvLine(const QStringList& fields)
{
    QString line;
    // An empty field leaves just its comma: a, nothing, c gives a,,c.
    for (int i = 0; i < fields.size(); ++i) {
        if (i)
            line += u',';
        const QString& f = fields[i];
        if (f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r')) {
            QString quoted = f;
            // Doubled before the outer quotes go on, or those would be doubled too: a"b,c becomes
            // "a""b,c".
            quoted.replace(u'"', QStringLiteral("\"\""));
            line += u'"' + quoted + u'"';
        } else {
            line += f;
        }
    }
    return line + u'\n';
}

QString historyChangesCsv(const RecordHistory& history, const HistoryNameSpelling& spell)
{
    QString out = csvLine({QStringLiteral("EditNum"), QStringLiteral("EditedBy"), QStringLiteral("EditedAt"),
                           QStringLiteral("Table"), QStringLiteral("Key"), QStringLiteral("Column"),
                           QStringLiteral("Old"), QStringLiteral("New")});
    for (const RecordHistory::Save& save : history.saves()) {
        // A save without changes adds no row, so a history of such saves gives the header alone.
        for (const RecordHistory::Change& c : save.changes)
            out += csvLine({QString::number(save.editNum), save.editedBy, save.editedAt,
                            tableName(spell, c.table), c.key, columnName(spell, c.table, c.column),
                            c.oldValue, c.newValue});
    }
    return out;
}

QString historyStateCsv(const RecordHistory::State& state, const HistoryNameSpelling& spell)
{
    QString out = csvLine({QStringLiteral("Table"), QStringLiteral("Key"), QStringLiteral("Column"),
                           QStringLiteral("Value")});
    for (const RecordHistory::Value& v : state.values)
        out += csvLine({tableName(spell, v.table), v.key, columnName(spell, v.table, v.column), v.value});
    return out;
}

QStringList historyNotes(const RecordHistory& history)
{
    QStringList notes;
    for (const RecordHistory::Save& save : history.saves()) {
        const QString edit = QStringLiteral("edit %1: ").arg(save.editNum);
        // Exactly one copy is the ordinary case and gets no note; gaps are reported either way.
        if (save.masterCopies == 0)
            notes << edit + QStringLiteral("no tbMaster copy, so who saved and when is not known");
        else if (save.masterCopies > 1)
            notes << edit + QStringLiteral("%1 saves carry this number").arg(save.masterCopies);
        for (const RecordHistory::Gap& g : save.gaps)
            notes << edit + gapNote(g) + QStringLiteral(", so what this save changed there is not known");
    }
    return notes;
}

QStringList stateNotes(const RecordHistory::State& state)
{
    QStringList notes;
    for (const RecordHistory::Gap& g : state.gaps)
        notes << gapNote(g) + QStringLiteral(", so these rows are not known");
    return notes;
}

} // namespace Tavrolin
