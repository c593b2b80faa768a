-- What create made before the schema recorded its version (version 1): one statement per
-- chunk, each ended by a line holding only ';'. Kept as it was; never regenerate.
CREATE SCHEMA IF NOT EXISTS Build_File
;
CREATE TABLE Build_File.tbcoPSGCProvinces (
  PCODE text NOT NULL,
  Prov text,
  PRIMARY KEY (PCODE)
)
;
CREATE INDEX ix_tbcoPSGCProvinces_Prov ON Build_File.tbcoPSGCProvinces (Prov)
;
CREATE TABLE Build_File.tbcoPSGCMunCity (
  pcode text NOT NULL,
  MCODE text NOT NULL,
  CITMUN text,
  PROV text,
  PRIMARY KEY (pcode, MCODE)
)
;
CREATE UNIQUE INDEX ix_tbcoPSGCMunCity_Code ON Build_File.tbcoPSGCMunCity ((pcode || '-' || MCODE))
;
CREATE INDEX ix_tbcoPSGCMunCity_CITMUN ON Build_File.tbcoPSGCMunCity (CITMUN, PROV)
;
CREATE INDEX ix_tbcoPSGCMunCity_Name ON Build_File.tbcoPSGCMunCity ((CITMUN || ', ' || PROV))
;
CREATE TABLE Build_File.tbcoPSGCBarangays (
  pcode text NOT NULL,
  MCODE text NOT NULL,
  Barangay text,
  Citmun text
)
;
CREATE INDEX ix_tbcoPSGCBarangays_Code ON Build_File.tbcoPSGCBarangays ((pcode || '-' || MCODE))
;
CREATE INDEX ix_tbcoPSGCBarangays_Mun ON Build_File.tbcoPSGCBarangays (pcode, MCODE)
;
CREATE INDEX ix_tbcoPSGCBarangays_Barangay ON Build_File.tbcoPSGCBarangays (Barangay)
;
CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA Build_File
;
CREATE INDEX ix_tbcoPSGCBarangays_Barangay_trgm ON Build_File.tbcoPSGCBarangays USING gin (lower(Barangay) gin_trgm_ops)
;
CREATE TABLE Build_File.tbCoAddress (
  ZipCode text NOT NULL,
  Town text,
  Province text
)
;
CREATE INDEX ix_tbCoAddress_ZipCode ON Build_File.tbCoAddress (ZipCode)
;
CREATE INDEX ix_tbCoAddress_Town ON Build_File.tbCoAddress (Town, Province)
;
CREATE INDEX ix_tbCoAddress_Name ON Build_File.tbCoAddress ((Town || ', ' || Province))
;
CREATE TABLE Build_File.countries (
  country_code text NOT NULL,
  country_name text,
  PRIMARY KEY (country_code)
)
;
CREATE INDEX ix_countries_name ON Build_File.countries (country_name)
;
CREATE TABLE Build_File.tbcoOccupation (
  Code text NOT NULL,
  Description text,
  PRIMARY KEY (Code)
)
;
CREATE INDEX ix_tbcoOccupation_Description ON Build_File.tbcoOccupation (Description)
;
CREATE TABLE Build_File.tbCoNationality (
  NationalityID text NOT NULL,
  Nationality text,
  PRIMARY KEY (NationalityID)
)
;
CREATE INDEX ix_tbCoNationality_Nationality ON Build_File.tbCoNationality (Nationality)
;
CREATE TABLE Build_File.tbCoReligion (
  ReligionID text NOT NULL,
  Religion text,
  PRIMARY KEY (ReligionID)
)
;
CREATE INDEX ix_tbCoReligion_Religion ON Build_File.tbCoReligion (Religion)
;
CREATE TABLE Build_File.tbCoCivilStatus (
  CivilStatusID text NOT NULL,
  CivilStatus text,
  PRIMARY KEY (CivilStatusID)
)
;
CREATE INDEX ix_tbCoCivilStatus_CivilStatus ON Build_File.tbCoCivilStatus (CivilStatus)
;
CREATE TABLE Build_File.tbCoPhilHealthTypes (
  TypeID text NOT NULL,
  TypeDesc text,
  PRIMARY KEY (TypeID)
)
;
CREATE INDEX ix_tbCoPhilHealthTypes_TypeDesc ON Build_File.tbCoPhilHealthTypes (TypeDesc)
;
CREATE TABLE Build_File.tbcoCompany (
  CompanyID text NOT NULL,
  Company text,
  AccountNum text,
  class text,
  status text,
  HouseStreet text,
  Barangay text,
  ZipCode text,
  PRIMARY KEY (CompanyID)
)
;
CREATE INDEX ix_tbcoCompany_Company ON Build_File.tbcoCompany (Company)
;
CREATE INDEX ix_tbcoCompany_AccountNum ON Build_File.tbcoCompany (AccountNum)
;
CREATE SCHEMA IF NOT EXISTS Patient_Data
;
CREATE TABLE Patient_Data.tbMaster (
  HospNum text NOT NULL,
  LastName text,
  FirstName text,
  MiddleName text,
  BirthDate date,
  Sex text,
  HouseStreet text,
  Barangay text,
  ZipCode text,
  CityMunicipalityPSGC text,
  Country text,
  TelNum text,
  Occupation text,
  CivilStatus text,
  HouseStreetTemp text,
  BarangayTemp text,
  CityMunicipalityPSGCTemp text,
  ZipCodeTemp text,
  CellNum text,
  eMail text,
  CellNum2 text,
  TelNumTemp text,
  Citizenship text,
  VerifiedBy text,
  Age smallint,
  isBDayEstimated text,
  PRIMARY KEY (HospNum)
)
;
CREATE INDEX ix_tbMaster_LastName ON Patient_Data.tbMaster (lower(LastName) text_pattern_ops, lower(FirstName) text_pattern_ops) INCLUDE (LastName, HospNum)
;
CREATE INDEX ix_tbMaster_HospNumLower ON Patient_Data.tbMaster ((lower(HospNum)))
;
CREATE INDEX ix_tbMaster_FirstNameLastName ON Patient_Data.tbMaster ((lower(FirstName)), lower(LastName) text_pattern_ops)
;
CREATE INDEX ix_tbMaster_MiddleNameLower ON Patient_Data.tbMaster ((lower(MiddleName)))
;
CREATE INDEX ix_tbMaster_BirthDate ON Patient_Data.tbMaster (BirthDate)
;
ALTER INDEX Patient_Data.ix_tbMaster_LastName ALTER COLUMN 1 SET STATISTICS 1000
;
CREATE STATISTICS Patient_Data.st_tbMaster_1 ON (upper(Sex)) FROM Patient_Data.tbMaster
;
CREATE TABLE Patient_Data.tbMaster2 (
  HospNum text NOT NULL,
  BirthPlace text,
  ReligionID text,
  NationalityID text,
  Employer text,
  EmployerAddress text,
  Spouse text,
  SpouseAddress text,
  SpouseTelNum text,
  SpouseCellNum text,
  SpouseMaidenName text,
  ContactName text,
  ContactAddress text,
  ContactTelNum text,
  ContactCellNum text,
  ContactRelation text,
  Mother text,
  MotherAddress text,
  MotherTelNum text,
  MotherCellNum text,
  MotherOccupation text,
  MotherEmpName text,
  MotherEmpAddress text,
  Father text,
  FatherAddress text,
  FatherTelNum text,
  FatherCellNum text,
  FatherOccupation text,
  FatherEmpName text,
  FatherEmpAddress text,
  Education text,
  PRIMARY KEY (HospNum)
)
;
CREATE TABLE Patient_Data.tbPatient (
  HospNum text NOT NULL,
  IDNum text NOT NULL,
  AdmDate timestamp(0) without time zone,
  DischargeDate timestamp(0) without time zone,
  FormDate timestamp(0) without time zone,
  UserID text,
  ReferredFrom text,
  ISPHIC smallint,
  MedicareType text,
  HospPlan text,
  AccountNum text,
  PRIMARY KEY (HospNum, IDNum)
)
;
CREATE INDEX ix_tbPatient_IDNum ON Patient_Data.tbPatient (IDNum, HospNum)
;
CREATE TABLE Patient_Data.tbPatient2 (
  IDNum text NOT NULL,
  Pexlane text,
  Remarks text,
  PRIMARY KEY (IDNum)
)
;
CREATE TABLE Patient_Data.tbOutPatient (
  HospNum text NOT NULL,
  IDNum text NOT NULL,
  AdmDate timestamp(0) without time zone,
  FormDate timestamp(0) without time zone,
  UserID text,
  ReferralSource text,
  ReferralBy text,
  ISPHIC smallint,
  MedicareType text,
  HosPlan text,
  AccountNum text,
  DiscountType text,
  PatientType text,
  Remarks text,
  PRIMARY KEY (HospNum, IDNum)
)
;
CREATE INDEX ix_tbOutPatient_IDNum ON Patient_Data.tbOutPatient (IDNum)
;
CREATE TABLE Patient_Data.tbpatientGuarantor (
  IDNum text NOT NULL,
  GuarantorName text,
  GuarantorAddress text,
  GuarantorTelNum text,
  GuarantorCellNum text,
  GuarantorOccupation text,
  GuarantorEmployer text,
  EmployerAddress text,
  PatientRelationship text,
  PRIMARY KEY (IDNum)
)
;
CREATE TABLE Patient_Data.tbpatientInformant (
  IDNum text NOT NULL,
  InformantName text,
  InformantAddress text,
  InformantTelNum text,
  InformantCelNum text,
  InformantRelation text,
  PRIMARY KEY (IDNum)
)
;
CREATE TABLE Patient_Data.tbMasterAllergies (
  HospNum text NOT NULL,
  Allergen text,
  Reaction text,
  Severity text,
  UserID text,
  RecordDate timestamp(0) without time zone
)
;
CREATE INDEX ix_tbMasterAllergies_HospNum ON Patient_Data.tbMasterAllergies (HospNum)
;
CREATE TABLE Patient_Data.tbOutPatientHistory (
  IDNum text NOT NULL,
  HospNum text,
  ChiefComplaint text,
  PresentIllness text,
  UserID text,
  RecordDate timestamp(0) without time zone
)
;
CREATE INDEX ix_tbOutPatientHistory_IDNum ON Patient_Data.tbOutPatientHistory (IDNum)
;
CREATE TABLE Patient_Data.tbPatientDiagnosis (
  IDNum text NOT NULL,
  HospNum text,
  DiagnosisType text,
  ICD10Code text,
  Diagnosis text,
  UserID text,
  RecordDate timestamp(0) without time zone
)
;
CREATE INDEX ix_tbPatientDiagnosis_IDNum ON Patient_Data.tbPatientDiagnosis (IDNum)
;
CREATE TABLE Patient_Data.tbPatientHistory (
  IDNum text NOT NULL,
  HospNum text,
  ChiefComplaint text,
  PresentIllness text,
  PastHistory text,
  UserID text,
  RecordDate timestamp(0) without time zone
)
;
CREATE INDEX ix_tbPatientHistory_IDNum ON Patient_Data.tbPatientHistory (IDNum)
;
CREATE TABLE Patient_Data.tbHisMaster (
  HospNum text,
  LastName text,
  FirstName text,
  MiddleName text,
  BirthDate date,
  Sex text,
  HouseStreet text,
  Barangay text,
  ZipCode text,
  CityMunicipalityPSGC text,
  Country text,
  TelNum text,
  Occupation text,
  CivilStatus text,
  HouseStreetTemp text,
  BarangayTemp text,
  CityMunicipalityPSGCTemp text,
  ZipCodeTemp text,
  CellNum text,
  eMail text,
  CellNum2 text,
  TelNumTemp text,
  Citizenship text,
  VerifiedBy text,
  Age smallint,
  isBDayEstimated text,
  EditNum bigint,
  EmployeeCode text,
  EditDate timestamp(0) without time zone
)
;
CREATE INDEX ix_tbHisMaster_HospNum ON Patient_Data.tbHisMaster (HospNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisMaster2 (
  HospNum text,
  BirthPlace text,
  ReligionID text,
  NationalityID text,
  Employer text,
  EmployerAddress text,
  Spouse text,
  SpouseAddress text,
  SpouseTelNum text,
  SpouseCellNum text,
  SpouseMaidenName text,
  ContactName text,
  ContactAddress text,
  ContactTelNum text,
  ContactCellNum text,
  ContactRelation text,
  Mother text,
  MotherAddress text,
  MotherTelNum text,
  MotherCellNum text,
  MotherOccupation text,
  MotherEmpName text,
  MotherEmpAddress text,
  Father text,
  FatherAddress text,
  FatherTelNum text,
  FatherCellNum text,
  FatherOccupation text,
  FatherEmpName text,
  FatherEmpAddress text,
  Education text,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisMaster2_HospNum ON Patient_Data.tbHisMaster2 (HospNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatientGuarantor (
  IDNum text,
  GuarantorName text,
  GuarantorAddress text,
  GuarantorTelNum text,
  GuarantorCellNum text,
  GuarantorOccupation text,
  GuarantorEmployer text,
  EmployerAddress text,
  PatientRelationship text,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisPatientGuarantor_IDNum ON Patient_Data.tbHisPatientGuarantor (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatientInformant (
  IDNum text,
  InformantName text,
  InformantAddress text,
  InformantTelNum text,
  InformantCelNum text,
  InformantRelation text,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisPatientInformant_IDNum ON Patient_Data.tbHisPatientInformant (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisMasterAllergies (
  HospNum text,
  Allergen text,
  Reaction text,
  Severity text,
  UserID text,
  RecordDate timestamp(0) without time zone,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisMasterAllergies_HospNum ON Patient_Data.tbHisMasterAllergies (HospNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisOutPatient (
  HospNum text,
  IDNum text,
  AdmDate timestamp(0) without time zone,
  FormDate timestamp(0) without time zone,
  UserID text,
  ReferralSource text,
  ReferralBy text,
  ISPHIC smallint,
  MedicareType text,
  HosPlan text,
  AccountNum text,
  DiscountType text,
  PatientType text,
  Remarks text,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisOutPatient_IDNum ON Patient_Data.tbHisOutPatient (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisOutPatientHistory (
  IDNum text,
  HospNum text,
  ChiefComplaint text,
  PresentIllness text,
  UserID text,
  RecordDate timestamp(0) without time zone,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisOutPatientHistory_IDNum ON Patient_Data.tbHisOutPatientHistory (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatient (
  HospNum text,
  IDNum text,
  AdmDate timestamp(0) without time zone,
  DischargeDate timestamp(0) without time zone,
  FormDate timestamp(0) without time zone,
  UserID text,
  ReferredFrom text,
  ISPHIC smallint,
  MedicareType text,
  HospPlan text,
  AccountNum text,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisPatient_IDNum ON Patient_Data.tbHisPatient (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatient2 (
  IDNum text,
  Pexlane text,
  Remarks text,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisPatient2_IDNum ON Patient_Data.tbHisPatient2 (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatientDiagnosis (
  IDNum text,
  HospNum text,
  DiagnosisType text,
  ICD10Code text,
  Diagnosis text,
  UserID text,
  RecordDate timestamp(0) without time zone,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisPatientDiagnosis_IDNum ON Patient_Data.tbHisPatientDiagnosis (IDNum, EditNum)
;
CREATE TABLE Patient_Data.tbHisPatientHistory (
  IDNum text,
  HospNum text,
  ChiefComplaint text,
  PresentIllness text,
  PastHistory text,
  UserID text,
  RecordDate timestamp(0) without time zone,
  EditNum bigint
)
;
CREATE INDEX ix_tbHisPatientHistory_IDNum ON Patient_Data.tbHisPatientHistory (IDNum, EditNum)
;
CREATE SEQUENCE Patient_Data.HospNumSeq AS bigint START WITH 1
;
CREATE FUNCTION Patient_Data.sp_Adm_GetNewHospNum()
RETURNS TABLE (SeqValue bigint, HospNum text)
LANGUAGE sql VOLATILE AS $$
  SELECT v, CASE WHEN v < 100000000 THEN lpad(v::text, 8, '0') ELSE v::text END
  FROM (SELECT nextval('patient_data.hospnumseq') AS v) AS s
$$
;
