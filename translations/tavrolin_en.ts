<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Tavrolin::AccountPage</name>
    <message>
        <source>Government Hospital</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private Hospital/Clinic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Politician/Private Individual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Civic/Religious</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Government Agency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Walk-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mother</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Father</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20. Source of Referral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Referred by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>21. Hospitalization Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22. PhilHealth Membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>23. Discount Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24. Patient Classification </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>26. Verified by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remarks:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>spouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mother</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>father</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no %1 block to copy from.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::CodeTables</name>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barangay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Municipal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Province</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::Error</name>
    <message>
        <source>Invalid use of Null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history table %1 has no column %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The admission %1 is not one of patient %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no moment: write YYYY-MM-DD or YYYY-MM-DDTHH:MM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form already displayed; can&apos;t show modally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create object &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client site not available: &quot;%1&quot; is created only inside a container (a parent widget).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an embedded Tavrolin database: it must hold Patient_Data.db and Build_File.db.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has schema version %2, newer than this library (schema version %3); use a library at least as new as the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find stored procedure &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not allowed in a statement: &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A text holds the character NUL (U+0000), which the database cannot store or search for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The condition &quot;%1&quot; has %2 placeholders for %3 values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transaction has already ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transaction was rolled back by the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transaction failed and was rolled back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object doesn&apos;t support this property or method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong number of arguments or invalid property assignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control array element &apos;%1&apos; doesn&apos;t exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option %1 is already in the group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A barcode needs a text to encode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>libzint could not create a symbol.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The barcode of &quot;%1&quot; cannot be made: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer does not take the page of the %1 (%2 x %3 mm).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 cannot be printed here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No patient record with hospital number %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No visit %1 of the patient with hospital number %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No admission %1 of the patient with hospital number %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;; it needs the band&apos;s width x length in millimetres, such as 25x254 (width %3 to %4, length %5 to %6).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;; it needs A4 or Letter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A wristband needs the admission number of the stay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patient record reads and writes %1, not %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record has no single control named %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no property %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No patient record with hospital number %1; nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was saved: %1 failed (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The history copies made before it were kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database cannot be written: it is open for reading only. Nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::HeaderSummary</name>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex not stated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>born %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, no birth date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No municipality on file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No admission or visit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out-patient visit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-patient admission %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (not on file)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::HistoryLabels</name>
    <message>
        <source>Hospital Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of Birth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent Address: House No./Street</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent Address: Barangay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent Address: Zip Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent Address: Municipality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent Address: Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent Address: Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Occupation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Civil Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Present Address: House No./Street</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Present Address: Barangay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Present Address: Municipality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Present Address: Zip Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent Address: Mobile No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Present Address: Mobile No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Present Address: Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Citizenship</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verified By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birth Date Estimated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birth Place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Religion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employer&apos;s Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spouse: Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spouse: Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spouse: Mobile No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spouse: Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Contact: Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Contact: Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Contact: Mobile No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Contact: Relation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mother</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mother: Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mother: Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mother: Mobile No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mother: Occupation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mother: Employer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mother: Employer&apos;s Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Father</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Father: Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Father: Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Father: Mobile No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Father: Occupation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Father: Employer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Father: Employer&apos;s Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Educational Attainment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admission: Hospital Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admission Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admission Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discharge Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form Date &amp; Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source of Referral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhilHealth Member</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhilHealth Membership Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hospitalization Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Classification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit: Hospital Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Referred By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person: Admission Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person: Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person: Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person: Mobile No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person: Occupation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person: Employer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person: Employer&apos;s Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsible Person: Relation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informant: Admission Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informant: Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informant: Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informant: Mobile No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informant: Relation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allergy: Hospital Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allergy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allergy: Reaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allergy: Severity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allergy: Entry By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allergy: Date Recorded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::LastPatient</name>
    <message>
        <source>The folder of the library could not be determined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a symbolic link; only a plain file is written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to text file. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::OptionCodes</name>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Child</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Single</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Married</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Widow/er</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common-Law(Live-in)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annulled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divorced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HMO/Insurance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Social Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-member</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Member or Dependent select below:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Government Employee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gov. Employee Dependent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Senior Citizen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employee Dependent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barangay Official</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::PatientCandidatesDialog</name>
    <message>
        <source>Possible duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No other record looks like this patient.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other records that may be this patient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This patient may be registered already. Use the record, or confirm that this is a different person before a new hospital number is issued.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records that look a little like this patient. Use one, or go on with a new hospital number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HospNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BirthDate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reasons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use this patient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A &amp;different person</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible duplicates of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::PatientEntryRules</name>
    <message>
        <source>Patient is more than 110 years old.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demographics Warning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid date...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Future Date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name must not contain numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name must not contain numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Name must not contain numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patients Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::PatientPage</name>
    <message>
        <source>&amp;Form Date&amp;&amp;Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format: mm/dd/yyy hh:mm AM/PM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8. &amp;Civil Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Patient Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hospital Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admission #:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Date of Birth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MM/DD/YYYY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6. Permanent Address / Contact Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email-address: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landline:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile No:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7. Present/Temporary Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Permanent Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8. Civil Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9.Educational Attainment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default Option</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::PrintDocument</name>
    <message>
        <source>Face sheet %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID card %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wristband %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ReadOnlyView</name>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::RecordHistoryView</name>
    <message>
        <source>All fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>history copy %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record &amp;as of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xport CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Saves, newest first:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History of patient %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History of patient %1, admission %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (incomplete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 saves share the number)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;The record before its first save:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;The record after edit %1 (%2):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hanges of edit %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hanges: no save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::RecordMerge</name>
    <message>
        <source>Nothing was saved: another user saved this record after you opened it, and changed what you changed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1: yours &quot;%2&quot;, theirs &quot;%3&quot;%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (saved by %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::SaveConflictDialog</name>
    <message>
        <source>(empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Changed by another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another user saved this record after you opened it and changed the same entries as you. Nothing has been saved yet. Choose which value to keep for each entry, or reload the record to see what is stored now (your changes are then dropped).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Their value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved by another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: keep mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: take theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save with these choices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reload the record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::SaveValidation</name>
    <message>
        <source>holds the character NUL (U+0000), which cannot be stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds half of a character (U+%1), which cannot be stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is longer than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lies after today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is more than %2 years ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was saved. Please correct:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ctlAddress</name>
    <message>
        <source>No./Street:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barangay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Municipality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Province</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZipCode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find address (Ctrl+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>barangay, town, province or zip code</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ctlBrowse</name>
    <message>
        <source>Search: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ctlBrowseList</name>
    <message>
        <source>Label:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ctlContact</name>
    <message>
        <source>Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Landline:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rel. to Patient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Occupation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employer 
Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employer Address</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ctlHeader</name>
    <message>
        <source>&amp;Demographics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hospital number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Admission number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No patient record for hospital number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patient&apos;s summary could not be read: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrolin - %1 (%2 | %3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ctlPHead</name>
    <message>
        <source>&amp;Patient Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HospNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IDNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attending Dr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confidential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to enlarge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discharge Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birthdate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BloodType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reg Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPD ID Num:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reg. type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PH Membership</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demographics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demographics: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Try updated Pexlane.DLL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HMORoomClass: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SpecializedItems: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no patient type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register Webcam Dll</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ctlPatMaster</name>
    <message>
        <source>Page &amp;1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page &amp;2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page &amp;3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date married</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;&amp; &amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must specify the out-patient&apos;s sex.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If patient is below 18 years old please fill-up this part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15. Spouse Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16. Person to notify in case of emergency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>17. Mother&apos;s Maiden Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18. Father&apos;s Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19. Person responsible for hospital account </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25. Information provided by </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5. Birth Place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10. Occupation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11. Employer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12. Nationality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>13. Citizenship</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14. Religion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Civil Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhilHealth Mem. Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::ctlPatientSearch</name>
    <message>
        <source>Beginning of the last name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::frmBrowse</name>
    <message>
        <source>&amp;Find: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Top 500 Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;elect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::frmDemographics</name>
    <message>
        <source>Clos&amp;e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrolin Record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::frmPIC</name>
    <message>
        <source>Paitent Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tavrolin::frmPatient</name>
    <message>
        <source> Patient not found. Create a new one?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Hospital Number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hospital #:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Last Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*First Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*not recommended for searching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birthdate :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm/dd/yyyy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Occupation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emp. Addr.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HospNum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BirthDate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The birthdate &quot;%1&quot; is not a date. Type it as mm/dd/yyyy, for example 03/25/1980.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
