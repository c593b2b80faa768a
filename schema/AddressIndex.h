#pragma once

// The address search's own index of the barangay names: every folded word of every name
// (tbcoPSGCBarangayWords) and the distinct words (tbcoPSGCBarangayWordList), kept in step with
// tbcoPSGCBarangays by triggers, built-in SQL only, on both backends.

#include "Tavrolin/platform/db/SqlDialect.h"
#include "schema/Schema.h"

namespace Tavrolin::Schema {

// The triggers of tbcoPSGCBarangays that keep the words, and of tbcoPSGCBarangayWords that keep
// the word list; the statements that fill each side table from the rows there.
std::vector<Trigger> barangayWordTriggers();
std::vector<Trigger> wordListTriggers();
QString wordsFill(Backend backend);
QString wordListFill(Backend backend);

// The backend's SQL of AddressText::words of barangay names: on SQLite a select of the distinct
// words (Word, pcode, MCODE, Barangay) of `rows`, a from-item named s with those columns; on
// PostgreSQL the folded text of an expression with every separator a blank.
QString sqliteWordsOf(const QString& rows);
QString postgresWordText(const QString& expression);

} // namespace Tavrolin::Schema
