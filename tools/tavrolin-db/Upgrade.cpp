/*
 * Runs the schema upgrade and passes each line it reports to `out`.
 */
#include "Upgrade.h"

#include "schema/Schema.h"

int upgradeCommand(Tavrolin::DbConnection& db, const std::function<void(const QString&)>& out)
{
    for (const QString& line : Tavrolin::Schema::upgrade(db))
        out(line);
    return 0;
}
