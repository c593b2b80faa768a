/*
 * Builds a fixed in-memory table that describes the library's public classes and answers look-ups
 * on it, along with the type library's identity and the library version. On the first call to
 * publicClasses(), buildClasses() walks the public class list, takes each class's members from
 * membersOf() and its identifiers from Identifiers, and has describe() derive the remaining names
 * and flags. The table is constant from then on, and typeInfo() hands out pointers into it. The
 * version functions do not touch the table and rely on the build's TAVROLIN_VERSION.
 */
#include "Tavrolin/component/TypeInfo.h"

#include "Tavrolin/component/PublicClasses.h"

#include <initializer_list>

#ifndef TAVROLIN_VERSION
#error "TAVROLIN_VERSION (the project's version) must be defined by the build"
#endif

namespace Tavrolin {

// Tests by exclusion, so a kind added to MemberKind counts as a property until it is named here.
// isReadable() and isWritable() list their kinds instead, and a new kind would be neither.
bool MemberInfo::isProperty() const
{
    return kind != MemberKind::Method && kind != MemberKind::Event;
}

bool MemberInfo::isReadable() const
{
    return kind == MemberKind::ReadWrite || kind == MemberKind::ReadOnly ||
           kind == MemberKind::Reference;
}

bool MemberInfo::isWritable() const
{
    return kind == MemberKind::ReadWrite || kind == MemberKind::WriteOnly ||
           kind == MemberKind::Reference;
}

// Ignores part: the Writer and the Reader entry of LastName are both ReadWrite, so both give
// setLastName.
QString MemberInfo::writerName() const
{
    // The empty check must come before name.front(), which needs at least one character.
    if (!isWritable() || name.isEmpty())
        return {};
    // Only the first letter changes: strIDNum gives setStrIDNum and myPexlane2 gives
    // setMyPexlane2.
    return QStringLiteral("set") + name.front().toUpper() + name.mid(1);
}

namespace {

const QString kText = QStringLiteral("text");
const QString kBoolean = QStringLiteral("Boolean");
const QString kInteger = QStringLiteral("16-bit integer");
const QString kObject = QStringLiteral("object");
const QString kConnection = QStringLiteral("DbConnection");
const QString kValue = QStringLiteral("value");

// The names here are plain literals read as Latin-1. The shorthands below leave part at Whole;
// contactMembers() is the one caller that passes another part.
MemberInfo property(const char* name, MemberKind kind, const QString& type,
                    PropertyPart part = PropertyPart::Whole)
{
    MemberInfo m;
    m.name = QString::fromLatin1(name);
    m.kind = kind;
    m.type = type;
    m.part = part;
    return m;
}

MemberInfo rw(const char* name, const QString& type) { return property(name, MemberKind::ReadWrite, type); }
MemberInfo w(const char* name, const QString& type) { return property(name, MemberKind::WriteOnly, type); }
MemberInfo r(const char* name, const QString& type) { return property(name, MemberKind::ReadOnly, type); }
MemberInfo ref(const char* name, const QString& type) { return property(name, MemberKind::Reference, type); }

struct Parameter {
    const char* name;
    QString type;
};

// Also serves events, through kind. The optional count is not checked against the parameters, so
// the caller must keep it within their number.
MemberInfo method(const char* name, std::initializer_list<Parameter> parameters = {},
                  const QString& returnType = {}, int optional = 0,
                  MemberKind kind = MemberKind::Method)
{
    MemberInfo m;
    m.name = QString::fromLatin1(name);
    m.kind = kind;
    // Both lists grow together, so index i in one belongs to index i in the other.
    for (const Parameter& p : parameters) {
        m.parameters << QString::fromLatin1(p.name);
        m.parameterTypes << p.type;
    }
    // Counted from the end: ValidateDate passes 3 for its four parameters, which leaves strValue
    // alone as required.
    m.optionalParameters = optional;
    m.returnType = returnType;
    return m;
}

MemberInfo event(const char* name) { return method(name, {}, {}, 0, MemberKind::Event); }

// Derives the names from className: ctlBrowse becomes Tavrolin.ctlBrowse, _ctlBrowse and
// __ctlBrowse.
ClassTypeInfo describe(const char* className, const QMetaObject* meta, const QUuid& classId,
                       const QUuid& interfaceId, const QUuid& eventsId, int bitmap,
                       QList<MemberInfo> members, QList<MemberInfo> events = {})
{
    ClassTypeInfo c;
    c.className = QString::fromLatin1(className);
    c.programmaticId = QStringLiteral("Tavrolin.") + c.className;
    c.interfaceName = QStringLiteral("_") + c.className;
    // The identifier decides this, not the events list: a class may have an event interface and
    // yet list no events.
    if (!eventsId.isNull())
        c.eventInterfaceName = QStringLiteral("__") + c.className;
    c.classId = classId;
    c.interfaceId = interfaceId;
    c.eventInterfaceId = eventsId;
    // A class without a toolbox bitmap counts as not creatable, so passing 0 sets both fields.
    c.creatable = bitmap != 0;
    c.toolboxBitmap = bitmap;
    c.members = std::move(members);
    c.events = std::move(events);
    // Points to the class's staticMetaObject, which has static storage; the entry does not own it.
    c.metaObject = meta;
    return c;
}

// The ten person fields of the contact block: the writers of all ten come before their readers.
QList<MemberInfo> contactMembers()
{
    // Seven whole entries come first, then ten writers and ten readers, 27 in all. Each of the ten
    // names appears twice, so a search by name must look at part as well.
    QList<MemberInfo> m{
        w("FrameEnabled", kBoolean), w("ContactType", kText), w("InfoMsg", kText),
        w("UsesAddress", kBoolean), w("UsesRelationship", kBoolean), w("UsesJob", kBoolean),
        rw("FullName", kText),
    };
    // Both loops run over this one array, so writers and readers keep the same order; moving a
    // name moves its slot in both runs.
    static const char* const fields[] = {"LastName", "FirstName", "MiddleName", "Address",
                                         "Relation", "LandLine", "MobileNumber", "Occupation",
                                         "Employer", "EmployerAddress"};
    for (const char* f : fields)
        m << property(f, MemberKind::ReadWrite, kText, PropertyPart::Writer);
    for (const char* f : fields)
        m << property(f, MemberKind::ReadWrite, kText, PropertyPart::Reader);
    return m;
}

// Each class's members in slot order, and its events.
struct Members {
    QList<MemberInfo> members;
    QList<MemberInfo> events = {};
};

// The comparison is case-sensitive and takes the name without the library prefix. Position in a
// list is the slot order, so new members belong at the end: one inserted earlier shifts those
// after it.
Members membersOf(QLatin1StringView className)
{
    if (className == "ctlBrowse")
        return {{rw("Table", kText), rw("IDField", kText), rw("DescField", kText),
                 rw("DescField2", kText), rw("Title", kText), rw("AllowAdd", kBoolean),
                 rw("WhereClause", kText), method("Init"), method("Refresh")}};
    if (className == "ctlHeader")
        return {{rw("MyHospNum", kText), rw("MyIDNum", kText), rw("PatientName", kText),
                 rw("Rights", kText), ref("Con", kConnection), method("Init"), w("UserID", kText),
                 w("clsUserSet", kObject), w("HospNum", kText), w("IdNum", kText),
                 method("ShowDemographics")}};
    if (className == "clsDemographics")
        return {{ref("Con", kConnection), method("Init"),
                 method("ComputeAge", {{"strBirth", kText}, {"strNow", kText}}, kInteger)}};
    if (className == "ctlPatientSearch")
        return {{ref("CoNN", kConnection), rw("strIDNum", kText), rw("strHospNum", kText),
                 method("Init"), w("HospNum", kText), method("ShowDemographics")}};
    if (className == "ctlContact")
        return {contactMembers()};
    if (className == "ctlPatMaster")
        return {{rw("MyHospNum", kText), rw("MyRights", kText), w("HospNum", kText),
                 w("IdNum", kText), w("Rights", kText), method("Save", {}, kBoolean),
                 method("ExactAge", {{"BirthDate", kValue}}, kText),
                 method("ValidateData", {}, kBoolean),
                 method("ValidateDate",
                        {{"strValue", kText},
                         {"strStart", kText},
                         {"strEnd", kText},
                         {"blnAllowBlank", kValue}},
                        kBoolean, 3),
                 method("IsAlphaBetical", {{"TestString", kText}}, kBoolean)},
                {event("Saved")}};
    // Names are used letter for letter, and writerName() builds setPblnBottonClick from this
    // spelling, so a changed letter changes the writer's name too.
    if (className == "ctlAddress")
        return {{rw("MyAddressType", kText), rw("pblnBottonClick", kBoolean),
                 rw("SearchBarangay", kBoolean), w("UsesCountry", kBoolean), rw("HouseNo", kText),
                 rw("Barangay", kText), rw("Municipality", kText), rw("ZipcodeName", kText),
                 rw("Zipcode", kText), rw("Country", kText), rw("LandLine", kText)}};
    if (className == "ctlBrowseList")
        return {{rw("Table", kText), rw("IDField", kText), rw("IDFieldConcat", kText),
                 rw("DescFieldConcat", kText), rw("DescField", kText), rw("DescField2", kText),
                 rw("AllowAdd", kBoolean), rw("WhereClause", kText), rw("Header1", kText),
                 rw("Header2", kText), rw("Header3", kText), w("Title", kText), rw("Value", kText),
                 rw("ValueID", kText), method("SearchDesc"),
                 method("AutoFindID", {{"Desc", kText}}), method("Search")},
                {event("NewSelection")}};
    // Slots are not grouped by kind: AdmDate, a read-only property, follows two methods and must
    // stay there.
    if (className == "ctlPHead")
        return {{ref("myPexlane2", kObject), w("myPexlane", kObject), r("HospNum", kText),
                 r("IdNum", kText), r("InOut", kText), r("PatientName", kText), r("Room", kText),
                 method("GetData"), method("TakePatientPic"), r("AdmDate", kText)}};
    // A class in the public list with no branch above still gets its entry, but with no members or
    // events, and nothing reports it.
    return {};
}

QList<ClassTypeInfo> buildClasses()
{
    namespace I = Identifiers;
    QList<ClassTypeInfo> classes;
// For ctlBrowse this pastes I::ctlBrowseClass, I::ctlBrowseInterface and I::ctlBrowseEvents, so
// each listed class needs all three constants or the build fails. The folder argument is not used
// here.
#define TAVROLIN_DESCRIBE(name, folder, bitmap)                                                   \
    {                                                                                             \
        Members m = membersOf(QLatin1StringView(#name));                                          \
        classes << describe(#name, &name::staticMetaObject, I::name##Class, I::name##Interface,   \
                            I::name##Events, bitmap, std::move(m.members), std::move(m.events));  \
    }
    TAVROLIN_PUBLIC_CLASSES(TAVROLIN_DESCRIBE)
#undef TAVROLIN_DESCRIBE
    return classes;
}

} // namespace

const QList<ClassTypeInfo>& publicClasses()
{
    // Built once, on the first call; C++ makes concurrent first calls wait for it. The list never
    // changes afterwards, so references and typeInfo() pointers stay valid until static objects
    // are destroyed at exit.
    static const QList<ClassTypeInfo> classes = buildClasses();
    return classes;
}

const ClassTypeInfo* typeInfo(QStringView classNameOrProgId)
{
    for (const ClassTypeInfo& c : publicClasses()) {
        // Whole names are compared, so "CTLBROWSE" finds ctlBrowse but not ctlBrowseList.
        // Interface names such as _ctlBrowse match nothing.
        if (classNameOrProgId.compare(c.className, Qt::CaseInsensitive) == 0 ||
            classNameOrProgId.compare(c.programmaticId, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

TypeLibraryInfo typeLibrary()
{
    // This version is fixed here and does not follow TAVROLIN_VERSION.
    return {QStringLiteral("Tavrolin"), 1, 1, Identifiers::typeLibrary};
}

QVersionNumber libraryVersionNumber()
{
    // Parsing stops at the first part that is not a number; text without a leading number gives a
    // null version, which libraryVersion() shows as 0.00.0000.
    static const QVersionNumber version = QVersionNumber::fromString(QLatin1String(TAVROLIN_VERSION));
    return version;
}

QString libraryVersion()
{
    // The platform's text form: major, minor in two digits, revision in four.
    const QVersionNumber v = libraryVersionNumber();
    return QStringLiteral("%1.%2.%3")
        .arg(v.majorVersion())
        .arg(v.minorVersion(), 2, 10, QLatin1Char('0'))
        .arg(v.segmentAt(3), 4, 10, QLatin1Char('0'));
}

} // namespace Tavrolin
