/*
 * Each operation here ends in an Error of kind ObjectDoesNotSupport: it hands a description of
 * itself to one helper, which puts that into the message and throws. No argument is read, and the
 * record is left untouched.
 */
#include "record/MasterSections.h"

#include "platform/Error.h"
#include "record/ctlPatMaster.h"

namespace Tavrolin {

namespace {

[[noreturn]] void notBuiltYet(const char* what)
{
    throw Error(Error::ObjectDoesNotSupport, QStringLiteral("%1 is not built yet.").arg(QLatin1StringView(what)));
}

} // namespace

void MasterSections::clear()
{
    notBuiltYet("Emptying the master rows' sections");
}

void MasterSections::LoadMaster(const QString&, int)
{
    notBuiltYet("Loading the patient record (LoadMaster)");
}

void MasterSections::LoadMaster2(const QString&)
{
    notBuiltYet("Loading the patient record (LoadMaster2)");
}

void MasterSections::UpdateMaster(const QString&)
{
    notBuiltYet("Saving the patient record (UpdateMaster)");
}

void MasterSections::UpdateMaster2(const QString&)
{
    notBuiltYet("Saving the patient record (UpdateMaster2)");
}

} // namespace Tavrolin
