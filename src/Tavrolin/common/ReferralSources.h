#pragma once

// The referral-source table of the shared state and what the Init of a patient header or a
// patient search control does with the shared values.

namespace Tavrolin {

class DbConnection;

// Replaces the referral table of this thread's shared state by its eight rows (GH, CL, PV, ME,
// RE, GA, OT, WI) and sets the last index to 7; refilling never adds rows.
void FillReferralSources();

// Init of ctlHeader and ctlPatientSearch: the given connection, a null one included, becomes
// the shared connection; then the referral table is refilled.
void initSharedConnection(DbConnection* connection);

} // namespace Tavrolin
