// The public surface as hosts bind to it: the classes in their order, each member table in slot
// order with its kinds and types, the fixed identifiers, and the meta-objects agreeing with
// the tables. The expected tables and identifiers are written out here on purpose: a member
// moved or an identifier regenerated must fail.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/component/TypeInfo.h"
#include "support/Printers.h"

#include <QFileInfo>
#include <QMetaClassInfo>
#include <QMetaMethod>
#include <QMetaProperty>
#include <gtest/gtest.h>

using namespace Tavrolin;

namespace {

// Gives the short form used in the expected tables. A value outside the enumerators ends as "?",
// which matches no expected entry and so shows up as a difference.
QString kindText(const MemberInfo& m)
{
    switch (m.kind) {
    case MemberKind::ReadWrite: return QStringLiteral("r/w");
    case MemberKind::WriteOnly: return QStringLiteral("w");
    case MemberKind::ReadOnly: return QStringLiteral("r");
    case MemberKind::Reference: return QStringLiteral("r/w (ref)");
    case MemberKind::Method: return QStringLiteral("method");
    case MemberKind::Event: return QStringLiteral("event");
    }
    return QStringLiteral("?");
}

// One member as the tables below write it: "Table text r/w", "LastName text r/w (writer)",
// "ValidateDate(strValue text, optional strStart text) Boolean", "Init()".
QString describe(const MemberInfo& m)
{
    // Properties are written with their type and kind, methods and events as a signature. The kind
    // of a method or event is therefore not part of its text.
    if (m.isProperty()) {
        QString s = m.name + u' ' + m.type + u' ' + kindText(m);
        // The suffix marks a property whose writer and reader take separate slots. Without it the
        // two entries would read the same, and swapping them would go unnoticed.
        if (m.part == PropertyPart::Writer)
            s += QStringLiteral(" (writer)");
        else if (m.part == PropertyPart::Reader)
            s += QStringLiteral(" (reader)");
        return s;
    }
    QStringList parameters;
    // Optional parameters are the last ones in the list. ValidateDate has 4 parameters, 3 of them
    // optional, so required is 1 and those at index 1 to 3 get the prefix.
    const int required = int(m.parameters.size()) - m.optionalParameters;
    // value(i) gives an empty string when the type list is shorter than the name list, so an
    // incomplete table shows as a text difference instead of stopping the run.
    for (int i = 0; i < m.parameters.size(); ++i)
        parameters << (i >= required ? QStringLiteral("optional ") : QString()) + m.parameters[i] +
                          u' ' + m.parameterTypes.value(i);
    QString s = m.name + u'(' + parameters.join(QStringLiteral(", ")) + u')';
    // A member that returns nothing ends at the closing bracket, as "Init()" does.
    if (!m.returnType.isEmpty())
        s += u' ' + m.returnType;
    return s;
}

// Keeps the order of the table, so comparing two such lists checks the slot order as well as the
// text of each member.
QStringList describeAll(const QList<MemberInfo>& members)
{
    QStringList out;
    for (const MemberInfo& m : members)
        out << describe(m);
    return out;
}

// What one class must look like, with members and events in the exact wording that describe()
// produces; a change to that wording has to be made in both places.
struct ExpectedClass {
    const char* name;
    QStringList members;
    QStringList events;
};

// The order matters: it is the slot order inside both the writer block and the reader block of
// ctlContact.
const QStringList kContactFields{"LastName", "FirstName", "MiddleName", "Address", "Relation",
                                 "LandLine", "MobileNumber", "Occupation", "Employer",
                                 "EmployerAddress"};

// Builds the list for ctlContact, whose 27 entries are 7 single ones, then 10 writers and 10
// readers for the same fields.
QStringList contactMembers()
{
    QStringList m{"FrameEnabled Boolean w", "ContactType text w", "InfoMsg text w",
                  "UsesAddress Boolean w", "UsesRelationship Boolean w", "UsesJob Boolean w",
                  "FullName text r/w"};
    // All the writers come before the first reader, so the two halves of a field lie ten slots
    // apart: LastName is at index 7 as writer and at 17 as reader.
    for (const QString& f : kContactFields)
        m << f + QStringLiteral(" text r/w (writer)");
    for (const QString& f : kContactFields)
        m << f + QStringLiteral(" text r/w (reader)");
    return m;
}

// The rows are matched to publicClasses() by index, so they must stay in its order. The list is
// built on the first call and lives to the end of the program, so references into it stay valid.
const std::vector<ExpectedClass>& expectedClasses()
{
    static const std::vector<ExpectedClass> classes{
        {"ctlBrowse",
         {"Table text r/w", "IDField text r/w", "DescField text r/w", "DescField2 text r/w",
          "Title text r/w", "AllowAdd Boolean r/w", "WhereClause text r/w", "Init()", "Refresh()"},
         {}},
        {"ctlHeader",
         {"MyHospNum text r/w", "MyIDNum text r/w", "PatientName text r/w", "Rights text r/w",
          "Con DbConnection r/w (ref)", "Init()", "UserID text w", "clsUserSet object w",
          "HospNum text w", "IdNum text w", "ShowDemographics()"},
         {}},
        {"clsDemographics",
         {"Con DbConnection r/w (ref)", "Init()",
          "ComputeAge(strBirth text, strNow text) 16-bit integer"},
         {}},
        {"ctlPatientSearch",
         {"CoNN DbConnection r/w (ref)", "strIDNum text r/w", "strHospNum text r/w", "Init()",
          "HospNum text w", "ShowDemographics()"},
         {}},
        {"ctlContact", contactMembers(), {}},
        {"ctlPatMaster",
         {"MyHospNum text r/w", "MyRights text r/w", "HospNum text w", "IdNum text w",
          "Rights text w", "Save() Boolean", "ExactAge(BirthDate value) text", "ValidateData() Boolean",
          "ValidateDate(strValue text, optional strStart text, optional strEnd text, optional "
          "blnAllowBlank value) Boolean",
          "IsAlphaBetical(TestString text) Boolean"},
         {"Saved()"}},
        {"ctlAddress",
         {"MyAddressType text r/w", "pblnBottonClick Boolean r/w", "SearchBarangay Boolean r/w",
          "UsesCountry Boolean w", "HouseNo text r/w", "Barangay text r/w", "Municipality text r/w",
          "ZipcodeName text r/w", "Zipcode text r/w", "Country text r/w", "LandLine text r/w"},
         {}},
        {"ctlBrowseList",
         {"Table text r/w", "IDField text r/w", "IDFieldConcat text r/w", "DescFieldConcat text r/w",
          "DescField text r/w", "DescField2 text r/w", "AllowAdd Boolean r/w",
          "WhereClause text r/w", "Header1 text r/w", "Header2 text r/w", "Header3 text r/w",
          "Title text w", "Value text r/w", "ValueID text r/w", "SearchDesc()",
          "AutoFindID(Desc text)", "Search()"},
         {"NewSelection()"}},
        {"ctlPHead",
         {"myPexlane2 object r/w (ref)", "myPexlane object w", "HospNum text r", "IdNum text r",
          "InOut text r", "PatientName text r", "Room text r", "GetData()", "TakePatientPic()",
          "AdmDate text r"},
         {}},
    };
    return classes;
}

// The identifiers are kept as text because they are used twice: parsed into a QUuid, and compared
// letter by letter with the class's meta-data. They must therefore keep the braces and lower case
// used there.
struct ExpectedIds {
    const char* name;
    const char* classId;
    const char* interfaceId;
    const char* eventsId;   // null: no event interface
    // 0 means that the class has no toolbox bitmap, and the test takes that to mean it cannot be
    // created by the factory.
    int bitmap;
};

// Same order as publicClasses(), since the rows are matched by index. The bitmap numbers run down
// from 30007 to 30000, and clsDemographics, which has none, does not use one up.
const ExpectedIds kIds[] = {
    {"ctlBrowse", "{14210430-bb4e-4bc2-8b47-fdd6d82e436e}", "{3d50fe7b-87f4-40db-b437-46b39b114852}",
     "{c42b7916-34a0-45f1-970d-5d61df906158}", 30007},
    {"ctlHeader", "{78674055-5027-43c0-91d6-67106ede4189}", "{b2a8425f-e3ac-451a-8662-042d6cb594cc}",
     "{39a80150-67e4-4dd6-a242-5ea14efe6cfa}", 30006},
    {"clsDemographics", "{622e0a5b-d40a-4716-86f7-831423b6b121}",
     "{80e6ff33-ef09-4833-a23a-7a0e78de6dab}", nullptr, 0},
    {"ctlPatientSearch", "{2b9284c7-bc5f-4e39-958a-e062f93d89cc}",
     "{cd070a68-c238-4370-961b-6f9465975d28}", "{351a9127-199c-4e57-a884-b47b57f2967c}", 30005},
    {"ctlContact", "{90dd8342-1ca6-4521-8995-99c81f271de4}", "{c1379fd8-4247-4e17-b593-755de48a4772}",
     "{91330625-6aa7-4a20-a15d-6933e09225dc}", 30004},
    {"ctlPatMaster", "{95781184-0e9e-42a6-8a0a-1b4eaa0e04ee}", "{eac15b99-0bf1-4dfe-ba39-22e52a03b4af}",
     "{ddfe18e2-c56b-401a-bfb3-b4e336164f61}", 30003},
    {"ctlAddress", "{23e0cdd0-bf57-4209-92ca-778a55b73faf}", "{6d002bab-4f18-451c-9710-48d974c709ce}",
     "{8eb8998d-da57-45d8-b4c6-5463bb73dae7}", 30002},
    {"ctlBrowseList", "{5466e29f-07ab-409e-8b08-cf17caf0b78c}",
     "{11b2651f-9457-46ae-9bda-2e9fffa18086}", "{467f2d2e-f407-4231-934e-3bbbd6695998}", 30001},
    {"ctlPHead", "{0c0f77a8-02c4-4086-88b4-05ef07826c54}", "{f354a43d-c6cc-4cf0-8f06-6ea8d4e3d9a0}",
     "{0a7b3f26-2fcd-460a-b15c-422bdda97e26}", 30000},
};

// Reads one of the key and value pairs declared with Q_CLASSINFO. A missing key gives an empty
// string rather than an error, which is how the absent EventsID of clsDemographics is checked.
QString classInfo(const QMetaObject* meta, const char* key)
{
    const int i = meta->indexOfClassInfo(key);
    return i < 0 ? QString() : QString::fromLatin1(meta->classInfo(i).value());
}

// The C++ type a member's type maps onto.
QByteArray cppType(const QString& type)
{
    // These must be the spellings that the meta-object reports, such as the namespace in
    // Tavrolin::DbConnection*, because the results are compared as text with its type names.
    if (type == u"text") return "QString";
    if (type == u"Boolean") return "bool";
    if (type == u"16-bit integer") return "short";
    if (type == u"value") return "QVariant";
    if (type == u"object") return "QObject*";
    if (type == u"DbConnection") return "Tavrolin::DbConnection*";
    // A type not listed keeps its name behind a "?", so the failed comparison shows which table
    // entry has no mapping.
    return "?" + type.toLatin1();
}

} // namespace

TEST(TypeInfo, ClassesInTheirOrderWithTheirMembersInSlotOrder)
{
    const QList<ClassTypeInfo>& classes = publicClasses();
    // Must stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(classes.size(), qsizetype(expectedClasses().size()));
    for (size_t i = 0; i < expectedClasses().size(); ++i) {
        const ExpectedClass& want = expectedClasses()[i];
        const ClassTypeInfo& c = classes[qsizetype(i)];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(c.className, QLatin1String(want.name));
        // Comparing the whole lists makes a member that was moved, renamed, retyped, added or
        // dropped fail in the same check.
        EXPECT_EQ(describeAll(c.members), want.members);
        EXPECT_EQ(describeAll(c.events), want.events);
        // Checked apart, since the text for an event is the same as for a method without a return
        // type.
        for (const MemberInfo& e : c.events)
            EXPECT_EQ(e.kind, MemberKind::Event);
    }
}

TEST(TypeInfo, NamesIdentifiersAndBitmapsAreFixed)
{
    // Stops here if the counts differ, as the loop reads both lists with the same index.
    ASSERT_EQ(publicClasses().size(), qsizetype(std::size(kIds)));
    for (size_t i = 0; i < std::size(kIds); ++i) {
        const ExpectedIds& want = kIds[i];
        const ClassTypeInfo& c = publicClasses()[qsizetype(i)];
        const QString name = QLatin1String(want.name);
        SCOPED_TRACE(want.name);
        EXPECT_EQ(c.className, name);
        // The names follow from the class name: for ctlBrowse they are "Tavrolin.ctlBrowse",
        // "_ctlBrowse" for the interface and "__ctlBrowse" for the events.
        EXPECT_EQ(c.programmaticId, QStringLiteral("Tavrolin.") + name);
        EXPECT_EQ(c.interfaceName, QStringLiteral("_") + name);
        EXPECT_EQ(c.classId, QUuid(QLatin1String(want.classId)));
        EXPECT_EQ(c.interfaceId, QUuid(QLatin1String(want.interfaceId)));
        EXPECT_EQ(c.toolboxBitmap, want.bitmap);
        // Ties the two fields together: a class can be created exactly when it has a bitmap
        // number.
        EXPECT_EQ(c.creatable, want.bitmap != 0);
        if (want.eventsId) {
            EXPECT_EQ(c.eventInterfaceName, QStringLiteral("__") + name);
            EXPECT_EQ(c.eventInterfaceId, QUuid(QLatin1String(want.eventsId)));
        } else {
            // Without an event interface both the name and the identifier must be empty; a name
            // left behind without its identifier would fail.
            EXPECT_TRUE(c.eventInterfaceName.isEmpty());
            EXPECT_TRUE(c.eventInterfaceId.isNull());
        }

        // The same values in the class's own meta-data.
        ASSERT_NE(c.metaObject, nullptr);
        // The meta-object reports the name with its namespace, unlike className in the table.
        EXPECT_EQ(QLatin1String(c.metaObject->className()), QStringLiteral("Tavrolin::") + name);
        // Compared as text, so unlike the QUuid comparison above this also fails on a difference
        // in letter case or braces.
        EXPECT_EQ(classInfo(c.metaObject, "ClassID"), QLatin1String(want.classId));
        EXPECT_EQ(classInfo(c.metaObject, "InterfaceID"), QLatin1String(want.interfaceId));
        EXPECT_EQ(classInfo(c.metaObject, "EventsID"),
                  want.eventsId ? QLatin1String(want.eventsId) : QLatin1String());
    }

    // Every identifier distinct.
    QSet<QUuid> all{typeLibrary().id};
    // The set drops duplicates, so an identifier used twice leaves it smaller than the total
    // expected below.
    for (const ClassTypeInfo& c : publicClasses()) {
        all << c.classId << c.interfaceId;
        // A null identifier means that there is no event interface; adding it would count as one
        // more value.
        if (!c.eventInterfaceId.isNull())
            all << c.eventInterfaceId;
    }
    // One type library, 9 classes, 9 interfaces and 8 event interfaces, as clsDemographics has no
    // events: 27 in all.
    EXPECT_EQ(all.size(), 1 + 9 + 9 + 8);
}

// Takes the type library and one constant of each sort, class, events and interface, and compares
// them with the values also written in the tables here, so that the header and the class data
// cannot drift apart unnoticed for these four.
TEST(TypeInfo, ConstantsOfTheIdentifiersHeader)
{
    EXPECT_EQ(Identifiers::typeLibrary, QUuid("{7303aaa2-cdc0-4c1e-b5e7-ea117d79e7e1}"));
    EXPECT_EQ(Identifiers::ctlPatMasterClass, QUuid("{95781184-0e9e-42a6-8a0a-1b4eaa0e04ee}"));
    EXPECT_EQ(Identifiers::ctlBrowseListEvents, QUuid("{467f2d2e-f407-4231-934e-3bbbd6695998}"));
    EXPECT_EQ(Identifiers::clsDemographicsInterface, QUuid("{80e6ff33-ef09-4833-a23a-7a0e78de6dab}"));
}

TEST(TypeInfo, TypeLibraryAndVersion)
{
    const TypeLibraryInfo lib = typeLibrary();
    EXPECT_EQ(lib.name, QStringLiteral("Tavrolin"));
    // The type library has its own version, 1.1, which is separate from the library version
    // checked below.
    EXPECT_EQ(lib.major, 1);
    EXPECT_EQ(lib.minor, 1);
    EXPECT_EQ(lib.id, QUuid("{7303aaa2-cdc0-4c1e-b5e7-ea117d79e7e1}"));

    // The text form pads its parts with zeros, while the number form and the file name use the
    // plain parts 8, 0, 0 and 6. All of them have to change together.
    EXPECT_EQ(libraryVersion(), QStringLiteral("8.00.0006"));
    EXPECT_EQ(libraryVersionNumber(), QVersionNumber({8, 0, 0, 6}));
    // The shared library's file carries the same version.
    EXPECT_EQ(QFileInfo(QStringLiteral(TAVROLIN_SHARED_LIBRARY_FILE)).fileName(),
              QStringLiteral("libtavrolin.so.8.0.0.6"));
}

TEST(TypeInfo, FoundByClassNameOrProgrammaticIdentifier)
{
    ASSERT_NE(typeInfo(u"ctlPatMaster"), nullptr);
    EXPECT_EQ(typeInfo(u"ctlPatMaster")->className, QStringLiteral("ctlPatMaster"));
    // Compares pointers, not contents: both spellings must lead to the same entry, which also
    // requires that typeInfo() does not build a new one for each call.
    EXPECT_EQ(typeInfo(u"Tavrolin.ctlAddress"), typeInfo(u"ctlAddress"));
    // Letter case is ignored in the prefix as well as in the class name.
    EXPECT_EQ(typeInfo(u"tavrolin.CTLADDRESS"), typeInfo(u"ctlAddress"));
    EXPECT_NE(typeInfo(u"clsDemographics"), nullptr);
    // The lookup must match the whole name: a bare prefix, another prefix, an empty name or one
    // extra letter at the end finds nothing.
    for (const char16_t* absent : {u"frmBrowse", u"Tavrolin.clsAuditTrail", u"Module1", u"",
                                   u"Tavrolin.", u"Other.ctlBrowse", u"ctlBrowseX"})
        EXPECT_EQ(typeInfo(absent), nullptr) << QString::fromUtf16(absent).toStdString();
}

// Qt's meta-object is what late binding uses: its own properties, in order, are the table's
// readable properties; its own methods, in order, are the table's methods and the writers of
// its write-only members; its signals are the events. Types and parameter names agree.
TEST(TypeInfo, MetaObjectsAgreeWithTheTables)
{
    // For each class the expected lists are built from its table first, then the actual ones from
    // the meta-object, and both are compared in order.
    for (const ClassTypeInfo& c : publicClasses()) {
        SCOPED_TRACE(c.className.toStdString());
        const QMetaObject* meta = c.metaObject;

        QStringList wantProperties;
        QStringList wantMethods;
        for (const MemberInfo& m : c.members) {
            // A split property such as ctlContact's LastName fills two slots in the table but is a
            // single Qt property, so only its first appearance is kept and sets the order.
            if (m.isProperty() && m.isReadable() && !wantProperties.contains(m.name))
                wantProperties << m.name;
            if (m.kind == MemberKind::Method)
                wantMethods << m.name;
            // A write-only member has no Qt property. It appears in the meta-object as the method
            // that writes it, under that method's name.
            if (m.kind == MemberKind::WriteOnly)
                wantMethods << m.writerName();
        }

        QStringList properties;
        // Starting at the offset leaves out what the class inherits, such as the many properties
        // of QWidget.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const QString name = QLatin1String(p.name());
            properties << name;
            // Finds the first entry with that name, which for a split property is the writer half.
            const auto member = std::find_if(c.members.begin(), c.members.end(),
                                             [&](const MemberInfo& m) { return m.name == name; });
            if (member == c.members.end())
                continue;   // reported by the comparison below
            SCOPED_TRACE(p.name());
            EXPECT_TRUE(p.isReadable());
            EXPECT_EQ(p.isWritable(), member->isWritable());
            EXPECT_EQ(QByteArray(p.typeName()), cppType(member->type));
        }
        // The one check that catches a property present on only one side, since the loop above
        // skips names it cannot find.
        EXPECT_EQ(properties, wantProperties);

        QStringList methods;
        QStringList signalNames;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.attributes() & QMetaMethod::Cloned)
                continue;   // the shorter forms moc adds for default arguments
            // Ends the whole test, so the classes after this one are not examined either.
            ASSERT_EQ(m.access(), QMetaMethod::Public) << m.methodSignature().toStdString();
            // Signals are listed among the methods, so they are taken out here; otherwise Saved
            // would be reported as an unexpected method.
            if (m.methodType() == QMetaMethod::Signal) {
                signalNames << QLatin1String(m.name());
                continue;
            }
            methods << QLatin1String(m.name());
            // A method is found by its own name, a write-only member by the name of its writer,
            // matching how wantMethods was filled.
            const auto member = std::find_if(c.members.begin(), c.members.end(), [&](const MemberInfo& x) {
                return (x.kind == MemberKind::Method && x.name == QLatin1String(m.name())) ||
                       (x.kind == MemberKind::WriteOnly && x.writerName() == QLatin1String(m.name()));
            });
            // Left to the comparison of the two method lists after the loop, which shows the extra
            // name.
            if (member == c.members.end())
                continue;
            SCOPED_TRACE(m.methodSignature().toStdString());
            if (member->kind == MemberKind::WriteOnly) {
                // Must hold before the type of parameter 0 is read in the next check.
                ASSERT_EQ(m.parameterCount(), 1);
                EXPECT_EQ(QByteArray(m.parameterTypeName(0)), cppType(member->type));
                // The table gives a writer's value type but no parameter name, so there is nothing
                // more to compare.
                continue;
            }
            QStringList names;
            QList<QByteArray> types;
            for (int k = 0; k < m.parameterCount(); ++k) {
                names << QString::fromLatin1(m.parameterNames().at(k));
                types << m.parameterTypeName(k);
            }
            // The shorter forms were skipped above, so this is the full signature, and the
            // optional parameters must be there too.
            EXPECT_EQ(names, member->parameters);
            QList<QByteArray> wantTypes;
            for (const QString& t : member->parameterTypes)
                wantTypes << cppType(t);
            EXPECT_EQ(types, wantTypes);
            // A table entry without a return type stands for a method that returns void, which the
            // meta-object spells out.
            EXPECT_EQ(QByteArray(m.typeName()),
                      member->returnType.isEmpty() ? QByteArray("void") : cppType(member->returnType));
        }
        EXPECT_EQ(methods, wantMethods);

        QStringList wantSignals;
        for (const MemberInfo& e : c.events)
            wantSignals << e.name;
        EXPECT_EQ(signalNames, wantSignals);
    }
}

// The optional parameters of ValidateDate are what moc offers as shorter forms.
TEST(TypeInfo, OptionalParametersAreDefaultArguments)
{
    const ClassTypeInfo* info = typeInfo(u"ctlPatMaster");
    ASSERT_NE(info, nullptr);
    QList<int> counts;
    // The shorter forms are not skipped here, unlike in the test above, because they are what is
    // being counted.
    for (int i = info->metaObject->methodOffset(); i < info->metaObject->methodCount(); ++i) {
        const QMetaMethod m = info->metaObject->method(i);
        if (m.name() == "ValidateDate")
            counts << m.parameterCount();
    }
    // moc lists the full form first and then one form for each default argument dropped from the
    // end. With 4 parameters and 3 defaults that gives 4, 3, 2 and 1; a default added or removed
    // changes the list.
    EXPECT_EQ(counts, (QList<int>{4, 3, 2, 1}));
}
