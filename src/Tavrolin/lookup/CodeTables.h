#pragma once

// The code tables the library knows, each as the lookup configuration its fields start from.
// Callers give the caption (withTitle) and, where a field needs one, the restriction.

#include "Tavrolin/lookup/LookupConfig.h"

namespace Tavrolin::CodeTables {

// The key of a municipality ("pcode-MCODE") as an expression over the barangay and the
// municipality tables, for restrictions built on it.
QString municipalityKey();

LookupConfig barangays();           // code = municipality key, description Barangay, second Citmun
LookupConfig municipalities();      // code = municipality key, CITMUN, second PROV
LookupConfig birthPlaces();         // municipalities described "CITMUN, PROV"
LookupConfig provinces();
LookupConfig zipCodes();            // ZipCode, described "Town, Province"
LookupConfig countries();
LookupConfig occupations();
// Companies of a class: "K" companies, "I" insurers. activeOnly adds status 'A'.
LookupConfig companies(const QString& companyClass, bool activeOnly);
// Companies keyed by account number (the hospitalization plan's account fields).
LookupConfig companyAccounts(const QString& companyClass);
LookupConfig nationalities();
LookupConfig religions();
LookupConfig civilStatus();
LookupConfig philHealthTypes();

} // namespace Tavrolin::CodeTables
