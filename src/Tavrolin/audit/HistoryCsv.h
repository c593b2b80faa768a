#pragma once

// The record's history as comma-separated values (RFC 4180, UTF-8, LF line ends), the form that
// `tavrolin-db history` writes and scripts read:
//   EditNum,EditedBy,EditedAt,Table,Key,Column,Old,New     every change, oldest save first
//   Table,Key,Column,Value                                 the record as it stood
// Table and column names go through `spell` (the schema's spelling: PostgreSQL gives them in
// lower case); without it they stay as the history has them.

#include "Tavrolin/audit/RecordHistory.h"

#include <functional>

namespace Tavrolin {

using HistoryNameSpelling = std::function<QString(const QString& table, const QString& column)>;

// One line: fields holding a comma, a quote or a line break in double quotes, quotes doubled.
TAVROLIN_EXPORT QString csvLine(const QStringList& fields);

TAVROLIN_EXPORT QString historyChangesCsv(const RecordHistory& history, const HistoryNameSpelling& spell = {});
TAVROLIN_EXPORT QString historyStateCsv(const RecordHistory::State& state, const HistoryNameSpelling& spell = {});

// What the CSV cannot hold, one line each: saves whose who and when are not known, saves sharing
// a number, and the parts whose change (or state) is not known for a missing copy.
TAVROLIN_EXPORT QStringList historyNotes(const RecordHistory& history);
TAVROLIN_EXPORT QStringList stateNotes(const RecordHistory::State& state);

} // namespace Tavrolin
