-- What create made before the schema recorded its version (version 1): one statement per
-- chunk, each ended by a line holding only ';'. Kept as it was; never regenerate.
CREATE TABLE Build_File.tbcoPSGCProvinces (
  PCODE TEXT NOT NULL,
  Prov TEXT,
  PRIMARY KEY (PCODE)
)
;
CREATE INDEX Build_File.ix_tbcoPSGCProvinces_Prov ON tbcoPSGCProvinces (Prov)
;
CREATE TABLE Build_File.tbcoPSGCMunCity (
  pcode TEXT NOT NULL,
  MCODE TEXT NOT NULL,
  CITMUN TEXT,
  PROV TEXT,
  PRIMARY KEY (pcode, MCODE)
)
;
CREATE UNIQUE INDEX Build_File.ix_tbcoPSGCMunCity_Code ON tbcoPSGCMunCity ((pcode || '-' || MCODE))
;
CREATE INDEX Build_File.ix_tbcoPSGCMunCity_CITMUN ON tbcoPSGCMunCity (CITMUN, PROV)
;
CREATE INDEX Build_File.ix_tbcoPSGCMunCity_Name ON tbcoPSGCMunCity ((CITMUN || ', ' || PROV))
;
CREATE TABLE Build_File.tbcoPSGCBarangays (
  pcode TEXT NOT NULL,
  MCODE TEXT NOT NULL,
  Barangay TEXT,
  Citmun TEXT
)
;
CREATE INDEX Build_File.ix_tbcoPSGCBarangays_Code ON tbcoPSGCBarangays ((pcode || '-' || MCODE))
;
CREATE INDEX Build_File.ix_tbcoPSGCBarangays_Mun ON tbcoPSGCBarangays (pcode, MCODE)
;
CREATE INDEX Build_File.ix_tbcoPSGCBarangays_Barangay ON tbcoPSGCBarangays (Barangay)
;
CREATE TABLE Build_File.tbcoPSGCBarangays_Barangay_values (id INTEGER PRIMARY KEY, Barangay TEXT NOT NULL UNIQUE)
;
CREATE VIRTUAL TABLE Build_File.tbcoPSGCBarangays_Barangay_trgm USING fts5(Barangay, content = 'tbcoPSGCBarangays_Barangay_values', content_rowid = 'id', tokenize = 'trigram')
;
CREATE TRIGGER Build_File.tbcoPSGCBarangays_Barangay_values_insert AFTER INSERT ON tbcoPSGCBarangays_Barangay_values BEGIN
  INSERT INTO tbcoPSGCBarangays_Barangay_trgm (rowid, Barangay) VALUES (new.id, new.Barangay);
END
;
CREATE TRIGGER Build_File.tbcoPSGCBarangays_Barangay_values_delete AFTER DELETE ON tbcoPSGCBarangays_Barangay_values BEGIN
  INSERT INTO tbcoPSGCBarangays_Barangay_trgm (tbcoPSGCBarangays_Barangay_trgm, rowid, Barangay) VALUES ('delete', old.id, old.Barangay);
END
;
INSERT OR IGNORE INTO Build_File.tbcoPSGCBarangays_Barangay_values (Barangay) SELECT DISTINCT Barangay FROM Build_File.tbcoPSGCBarangays WHERE Barangay IS NOT NULL
;
CREATE TRIGGER Build_File.tbcoPSGCBarangays_Barangay_trgm_insert AFTER INSERT ON tbcoPSGCBarangays BEGIN
  INSERT OR IGNORE INTO tbcoPSGCBarangays_Barangay_values (Barangay) SELECT new.Barangay WHERE new.Barangay IS NOT NULL;
END
;
CREATE TRIGGER Build_File.tbcoPSGCBarangays_Barangay_trgm_delete AFTER DELETE ON tbcoPSGCBarangays BEGIN
  DELETE FROM tbcoPSGCBarangays_Barangay_values WHERE Barangay = old.Barangay AND NOT EXISTS (SELECT 1 FROM tbcoPSGCBarangays WHERE Barangay = old.Barangay);
END
;
CREATE TRIGGER Build_File.tbcoPSGCBarangays_Barangay_trgm_update AFTER UPDATE OF Barangay ON tbcoPSGCBarangays WHEN old.Barangay IS NOT new.Barangay BEGIN
  DELETE FROM tbcoPSGCBarangays_Barangay_values WHERE Barangay = old.Barangay AND NOT EXISTS (SELECT 1 FROM tbcoPSGCBarangays WHERE Barangay = old.Barangay);
  INSERT OR IGNORE INTO tbcoPSGCBarangays_Barangay_values (Barangay) SELECT new.Barangay WHERE new.Barangay IS NOT NULL;
END
;
CREATE TABLE Build_File.tbCoAddress (
  ZipCode TEXT NOT NULL,
  Town TEXT,
  Province TEXT
)
;
CREATE INDEX Build_File.ix_tbCoAddress_ZipCode ON tbCoAddress (ZipCode)
;
CREATE INDEX Build_File.ix_tbCoAddress_Town ON tbCoAddress (Town, Province)
;
CREATE INDEX Build_File.ix_tbCoAddress_Name ON tbCoAddress ((Town || ', ' || Province))
;
CREATE TABLE Build_File.countries (
  country_code TEXT NOT NULL,
  country_name TEXT,
  PRIMARY KEY (country_code)
)
;
CREATE INDEX Build_File.ix_countries_name ON countries (country_name)
;
CREATE TABLE Build_File.tbcoOccupation (
  Code TEXT NOT NULL,
  Description TEXT,
  PRIMARY KEY (Code)
)
;
CREATE INDEX Build_File.ix_tbcoOccupation_Description ON tbcoOccupation (Description)
;
CREATE TABLE Build_File.tbCoNationality (
  NationalityID TEXT NOT NULL,
  Nationality TEXT,
  PRIMARY KEY (NationalityID)
)
;
CREATE INDEX Build_File.ix_tbCoNationality_Nationality ON tbCoNationality (Nationality)
;
CREATE TABLE Build_File.tbCoReligion (
  ReligionID TEXT NOT NULL,
  Religion TEXT,
  PRIMARY KEY (ReligionID)
)
;
CREATE INDEX Build_File.ix_tbCoReligion_Religion ON tbCoReligion (Religion)
;
CREATE TABLE Build_File.tbCoCivilStatus (
  CivilStatusID TEXT NOT NULL,
  CivilStatus TEXT,
  PRIMARY KEY (CivilStatusID)
)
;
CREATE INDEX Build_File.ix_tbCoCivilStatus_CivilStatus ON tbCoCivilStatus (CivilStatus)
;
CREATE TABLE Build_File.tbCoPhilHealthTypes (
  TypeID TEXT NOT NULL,
  TypeDesc TEXT,
  PRIMARY KEY (TypeID)
)
;
CREATE INDEX Build_File.ix_tbCoPhilHealthTypes_TypeDesc ON tbCoPhilHealthTypes (TypeDesc)
;
CREATE TABLE Build_File.tbcoCompany (
  CompanyID TEXT NOT NULL,
  Company TEXT,
  AccountNum TEXT,
  class TEXT,
  status TEXT,
  HouseStreet TEXT,
  Barangay TEXT,
  ZipCode TEXT,
  PRIMARY KEY (CompanyID)
)
;
CREATE INDEX Build_File.ix_tbcoCompany_Company ON tbcoCompany (Company)
;
CREATE INDEX Build_File.ix_tbcoCompany_AccountNum ON tbcoCompany (AccountNum)
;
CREATE TABLE Patient_Data.tbMaster (
  HospNum TEXT NOT NULL,
  LastName TEXT COLLATE NOCASE,
  FirstName TEXT,
  MiddleName TEXT,
  BirthDate DATE,
  Sex TEXT,
  HouseStreet TEXT,
  Barangay TEXT,
  ZipCode TEXT,
  CityMunicipalityPSGC TEXT,
  Country TEXT,
  TelNum TEXT,
  Occupation TEXT,
  CivilStatus TEXT,
  HouseStreetTemp TEXT,
  BarangayTemp TEXT,
  CityMunicipalityPSGCTemp TEXT,
  ZipCodeTemp TEXT,
  CellNum TEXT,
  eMail TEXT,
  CellNum2 TEXT,
  TelNumTemp TEXT,
  Citizenship TEXT,
  VerifiedBy TEXT,
  Age SMALLINT,
  isBDayEstimated TEXT,
  PRIMARY KEY (HospNum)
)
;
CREATE INDEX Patient_Data.ix_tbMaster_LastName ON tbMaster (LastName COLLATE NOCASE, FirstName, HospNum)
;
CREATE INDEX Patient_Data.ix_tbMaster_HospNumLower ON tbMaster ((lower(HospNum)))
;
CREATE INDEX Patient_Data.ix_tbMaster_FirstNameLastName ON tbMaster ((lower(FirstName)), LastName COLLATE NOCASE)
;
CREATE INDEX Patient_Data.ix_tbMaster_MiddleNameLower ON tbMaster ((lower(MiddleName)))
;
CREATE INDEX Patient_Data.ix_tbMaster_BirthDate ON tbMaster (BirthDate)
;
CREATE TABLE Patient_Data.tbMaster2 (
  HospNum TEXT NOT NULL,
  BirthPlace TEXT,
  ReligionID TEXT,
  NationalityID TEXT,
  Employer TEXT,
  EmployerAddress TEXT,
  Spouse TEXT,
  SpouseAddress TEXT,
  SpouseTelNum TEXT,
  SpouseCellNum TEXT,
  SpouseMaidenName TEXT,
  ContactName TEXT,
  ContactAddress TEXT,
  ContactTelNum TEXT,
  ContactCellNum TEXT,
  ContactRelation TEXT,
  Mother TEXT,
  MotherAddress TEXT,
  MotherTelNum TEXT,
  MotherCellNum TEXT,
  MotherOccupation TEXT,
  MotherEmpName TEXT,
  MotherEmpAddress TEXT,
  Father TEXT,
  FatherAddress TEXT,
  FatherTelNum TEXT,
  FatherCellNum TEXT,
  FatherOccupation TEXT,
  FatherEmpName TEXT,
  FatherEmpAddress TEXT,
  Education TEXT,
  PRIMARY KEY (HospNum)
)
;
CREATE TABLE Patient_Data.tbPatient (
  HospNum TEXT NOT NULL,
  IDNum TEXT NOT NULL,
  AdmDate DATETIME,
  DischargeDate DATETIME,
  FormDate DATETIME,
  UserID TEXT,
  ReferredFrom TEXT,
  ISPHIC SMALLINT,
  MedicareType TEXT,
  HospPlan TEXT,
  AccountNum TEXT,
  PRIMARY KEY (HospNum, IDNum)
)
;
CREATE INDEX Patient_Data.ix_tbPatient_IDNum ON tbPatient (IDNum, HospNum)
;
CREATE TABLE Patient_Data.tbPatient2 (
  IDNum TEXT NOT NULL,
  Pexlane TEXT,
  Remarks TEXT,
  PRIMARY KEY (IDNum)
)
;
CREATE TABLE Patient_Data.tbOutPatient (
  HospNum TEXT NOT NULL,
  IDNum TEXT NOT NULL,
  AdmDate DATETIME,
  FormDate DATETIME,
  UserID TEXT,
  ReferralSource TEXT,
  ReferralBy TEXT,
  ISPHIC SMALLINT,
  MedicareType TEXT,
  HosPlan TEXT,
  AccountNum TEXT,
  DiscountType TEXT,
  PatientType TEXT,
  Remarks TEXT,
  PRIMARY KEY (HospNum, IDNum)
)
;
CREATE INDEX Patient_Data.ix_tbOutPatient_IDNum ON tbOutPatient (IDNum)
;
CREATE TABLE Patient_Data.tbpatientGuarantor (
  IDNum TEXT NOT NULL,
  GuarantorName TEXT,
  GuarantorAddress TEXT,
  GuarantorTelNum TEXT,
  GuarantorCellNum TEXT,
  GuarantorOccupation TEXT,
  GuarantorEmployer TEXT,
  EmployerAddress TEXT,
  PatientRelationship TEXT,
  PRIMARY KEY (IDNum)
)
;
CREATE TABLE Patient_Data.tbpatientInformant (
  IDNum TEXT NOT NULL,
  InformantName TEXT,
  InformantAddress TEXT,
  InformantTelNum TEXT,
  InformantCelNum TEXT,
  InformantRelation TEXT,
  PRIMARY KEY (IDNum)
)
;
CREATE TABLE Patient_Data.tbMasterAllergies (
  HospNum TEXT NOT NULL,
  Allergen TEXT,
  Reaction TEXT,
  Severity TEXT,
  UserID TEXT,
  RecordDate DATETIME
)
;
CREATE INDEX Patient_Data.ix_tbMasterAllergies_HospNum ON tbMasterAllergies (HospNum)
;
CREATE TABLE Patient_Data.tbOutPatientHistory (
  IDNum TEXT NOT NULL,
  HospNum TEXT,
  ChiefComplaint TEXT,
  PresentIllness TEXT,
  UserID TEXT,
  RecordDate DATETIME
)
;
CREATE INDEX Patient_Data.ix_tbOutPatientHistory_IDNum ON tbOutPatientHistory (IDNum)
;
CREATE TABLE Patient_Data.tbPatientDiagnosis (
  IDNum TEXT NOT NULL,
  HospNum TEXT,
  DiagnosisType TEXT,
  ICD10Code TEXT,
  Diagnosis TEXT,
  UserID TEXT,
  RecordDate DATETIME
)
;
CREATE INDEX Patient_Data.ix_tbPatientDiagnosis_IDNum ON tbPatientDiagnosis (IDNum)
;
CREATE TABLE Patient_Data.tbPatientHistory (
  IDNum TEXT NOT NULL,
  HospNum TEXT,
  ChiefComplaint TEXT,
  PresentIllness TEXT,
  PastHistory TEXT,
  UserID TEXT,
  RecordDate DATETIME
)
;
CREATE INDEX Patient_Data.ix_tbPatientHistory_IDNum ON tbPatientHistory (IDNum)
;
CREATE TABLE Patient_Data.tbHisMaster (
  HospNum TEXT,
  LastName TEXT COLLATE NOCASE,
  FirstName TEXT,
  MiddleName TEXT,
  BirthDate DATE,
  Sex TEXT,
  HouseStreet TEXT,
  Barangay TEXT,
  ZipCode TEXT,
  CityMunicipalityPSGC TEXT,
  Country TEXT,
  TelNum TEXT,
  Occupation TEXT,
  CivilStatus TEXT,
  HouseStreetTemp TEXT,
  BarangayTemp TEXT,
  CityMunicipalityPSGCTemp TEXT,
  ZipCodeTemp TEXT,
  CellNum TEXT,
  eMail TEXT,
  CellNum2 TEXT,
  TelNumTemp TEXT,
  Citizenship TEXT,
  VerifiedBy TEXT,
  Age SMALLINT,
  isBDayEstimated TEXT,
  EditNum BIGINT,
  EmployeeCode TEXT,
  EditDate DATETIME
)
;
CREATE INDEX Patient_Data.ix_tbHisMaster_HospNum ON tbHisMaster (HospNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisMaster2 (
  HospNum TEXT,
  BirthPlace TEXT,
  ReligionID TEXT,
  NationalityID TEXT,
  Employer TEXT,
  EmployerAddress TEXT,
  Spouse TEXT,
  SpouseAddress TEXT,
  SpouseTelNum TEXT,
  SpouseCellNum TEXT,
  SpouseMaidenName TEXT,
  ContactName TEXT,
  ContactAddress TEXT,
  ContactTelNum TEXT,
  ContactCellNum TEXT,
  ContactRelation TEXT,
  Mother TEXT,
  MotherAddress TEXT,
  MotherTelNum TEXT,
  MotherCellNum TEXT,
  MotherOccupation TEXT,
  MotherEmpName TEXT,
  MotherEmpAddress TEXT,
  Father TEXT,
  FatherAddress TEXT,
  FatherTelNum TEXT,
  FatherCellNum TEXT,
  FatherOccupation TEXT,
  FatherEmpName TEXT,
  FatherEmpAddress TEXT,
  Education TEXT,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisMaster2_HospNum ON tbHisMaster2 (HospNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatientGuarantor (
  IDNum TEXT,
  GuarantorName TEXT,
  GuarantorAddress TEXT,
  GuarantorTelNum TEXT,
  GuarantorCellNum TEXT,
  GuarantorOccupation TEXT,
  GuarantorEmployer TEXT,
  EmployerAddress TEXT,
  PatientRelationship TEXT,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisPatientGuarantor_IDNum ON tbHisPatientGuarantor (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatientInformant (
  IDNum TEXT,
  InformantName TEXT,
  InformantAddress TEXT,
  InformantTelNum TEXT,
  InformantCelNum TEXT,
  InformantRelation TEXT,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisPatientInformant_IDNum ON tbHisPatientInformant (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisMasterAllergies (
  HospNum TEXT,
  Allergen TEXT,
  Reaction TEXT,
  Severity TEXT,
  UserID TEXT,
  RecordDate DATETIME,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisMasterAllergies_HospNum ON tbHisMasterAllergies (HospNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisOutPatient (
  HospNum TEXT,
  IDNum TEXT,
  AdmDate DATETIME,
  FormDate DATETIME,
  UserID TEXT,
  ReferralSource TEXT,
  ReferralBy TEXT,
  ISPHIC SMALLINT,
  MedicareType TEXT,
  HosPlan TEXT,
  AccountNum TEXT,
  DiscountType TEXT,
  PatientType TEXT,
  Remarks TEXT,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisOutPatient_IDNum ON tbHisOutPatient (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisOutPatientHistory (
  IDNum TEXT,
  HospNum TEXT,
  ChiefComplaint TEXT,
  PresentIllness TEXT,
  UserID TEXT,
  RecordDate DATETIME,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisOutPatientHistory_IDNum ON tbHisOutPatientHistory (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatient (
  HospNum TEXT,
  IDNum TEXT,
  AdmDate DATETIME,
  DischargeDate DATETIME,
  FormDate DATETIME,
  UserID TEXT,
  ReferredFrom TEXT,
  ISPHIC SMALLINT,
  MedicareType TEXT,
  HospPlan TEXT,
  AccountNum TEXT,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisPatient_IDNum ON tbHisPatient (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatient2 (
  IDNum TEXT,
  Pexlane TEXT,
  Remarks TEXT,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisPatient2_IDNum ON tbHisPatient2 (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatientDiagnosis (
  IDNum TEXT,
  HospNum TEXT,
  DiagnosisType TEXT,
  ICD10Code TEXT,
  Diagnosis TEXT,
  UserID TEXT,
  RecordDate DATETIME,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisPatientDiagnosis_IDNum ON tbHisPatientDiagnosis (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatientHistory (
  IDNum TEXT,
  HospNum TEXT,
  ChiefComplaint TEXT,
  PresentIllness TEXT,
  PastHistory TEXT,
  UserID TEXT,
  RecordDate DATETIME,
  EditNum BIGINT
)
;
CREATE INDEX Patient_Data.ix_tbHisPatientHistory_IDNum ON tbHisPatientHistory (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbProcedures (
  ProcName TEXT COLLATE NOCASE NOT NULL,
  Body TEXT NOT NULL,
  PRIMARY KEY (ProcName)
)
;
CREATE TABLE Patient_Data.tbHospNumCounter (
  ID INTEGER PRIMARY KEY CHECK (ID = 1),
  LastValue INTEGER NOT NULL
)
;
INSERT INTO Patient_Data.tbHospNumCounter (ID, LastValue) VALUES (1, 0)
;
INSERT INTO Patient_Data.tbProcedures (ProcName, Body) VALUES ('sp_Adm_GetNewHospNum', 'UPDATE Patient_Data.tbHospNumCounter SET LastValue = LastValue + 1 WHERE ID = 1 RETURNING LastValue AS SeqValue, printf(''%08d'', LastValue) AS HospNum')
;
