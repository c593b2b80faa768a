/*
 * Each StaySections method defined here raises Error::ObjectDoesNotSupport through one helper, so
 * a caller gets an exception and not a silent return. Nothing is read or changed before the throw,
 * and the record reference is not touched.
 */
#include "record/StaySections.h"

#include "platform/Error.h"
#include "record/ctlPatMaster.h"

namespace Tavrolin {

namespace {

[[noreturn]] void notBuiltYet(const char* what)
{
    // The argument opens the sentence: clear() gives "Emptying the stay sections is not built
    // yet."
    throw Error(Error::ObjectDoesNotSupport, QStringLiteral("%1 is not built yet.").arg(QLatin1StringView(what)));
}

} // namespace

void StaySections::clear()
{
    notBuiltYet("Emptying the stay sections");
}

void StaySections::LoadAdmission()
{
    notBuiltYet("Loading the stay (LoadAdmission)");
}

void StaySections::LoadGuarantor()
{
    notBuiltYet("Loading the guarantor (LoadGuarantor)");
}

void StaySections::LoadInformant()
{
    notBuiltYet("Loading the informant (LoadInformant)");
}

void StaySections::SaveAdmission()
{
    notBuiltYet("Saving the stay (SaveAdmission)");
}

void StaySections::UpdateGuarantor()
{
    notBuiltYet("Saving the guarantor (UpdateGuarantor)");
}

void StaySections::UpdateInformant()
{
    notBuiltYet("Saving the informant (UpdateInformant)");
}

} // namespace Tavrolin
