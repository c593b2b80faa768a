#pragma once

// SQLite database files damaged the way a failing disk or a torn copy leaves them, for tests of
// what a reader sees: the header of one leaf page of a table overwritten. The rows before that
// page read as usual; moving on into it fails with "database disk image is malformed".

#include <QString>

namespace Tavrolin::Testing {

// Overwrites the first 12 bytes (the page header) of the middle leaf page of `table` in the
// database file `file`, which no connection may have open. Gives the page's number; fails the
// running test (and gives 0) when the table is missing or has fewer than three leaf pages.
int damageMiddleLeafPage(const QString& file, const QString& table);

} // namespace Tavrolin::Testing
