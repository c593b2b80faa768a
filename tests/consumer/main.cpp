// A host program built against the installed Tavrolin package. It opens an embedded database,
// creates each of the eight controls directly and through the Qt Designer plugin, loads a .ui
// file holding a ctlAddress and renders its windows to PNG files. Every check that fails prints
// one line on standard error; the exit status is 0 only when all of them held.
//
//   tavrolin-consumer --database DIR --plugins DIR --ui FILE --out DIR
//
// Each section is one function taking the Context, one entry in the list in main().

#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/component/Factory.h"
#include "Tavrolin/component/Registration.h"
#include "Tavrolin/component/ToolboxBitmap.h"
#include "Tavrolin/component/TypeInfo.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaClassInfo>
#include <QPluginLoader>
#include <QSet>
#include <QSqlQuery>
#include <QUiLoader>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

namespace {

// Filled by parse(), which takes the command line only when all four are non-empty, so the
// sections use them without testing.
struct Options {
    QString database;   // folder of the embedded database (tavrolin-db --sqlite DIR)
    QString plugins;    // folder of the Designer plugin
    QString uiFile;
    QString out;        // where the PNG files go
};

// The eight controls as hosts and Designer know them: class name, the installed header this
// program includes, the toolbox bitmap's resource number.
struct ControlName {
    const char* className;
    const char* header;
    int bitmapId;
};
// Both createByIdentifier and loadDesignerPlugin walk this table. The first compares the number of
// identifiers with the size of the table, the second compares the collection with a literal 8, so
// a new row means changing that number too.
const ControlName kControls[] = {
    {"ctlPHead", "Tavrolin/banners/ctlPHead.h", 30000},
    {"ctlBrowseList", "Tavrolin/lookup/ctlBrowseList.h", 30001},
    {"ctlAddress", "Tavrolin/entry/ctlAddress.h", 30002},
    {"ctlPatMaster", "Tavrolin/record/ctlPatMaster.h", 30003},
    {"ctlContact", "Tavrolin/entry/ctlContact.h", 30004},
    {"ctlPatientSearch", "Tavrolin/patients/ctlPatientSearch.h", 30005},
    {"ctlHeader", "Tavrolin/banners/ctlHeader.h", 30006},
    {"ctlBrowse", "Tavrolin/lookup/ctlBrowse.h", 30007},
};

// The state the sections hand on to each other: openDatabase fills db, main sets window and
// section, loadDesignerPlugin sets collection. A section relies on what the earlier ones left
// here, so their order in main() matters.
struct Context {
    Options options;
    std::unique_ptr<Tavrolin::DbConnection> db;
    QWidget* window = nullptr;   // the host's window; the directly created controls live in it
    // Belongs to the plugin's instance and is not deleted here. Null until loadDesignerPlugin has
    // found a collection.
    QDesignerCustomWidgetCollectionInterface* collection = nullptr;
    int failures = 0;
    QString section;

    // Counts and prints but neither throws nor returns from the section. Code that goes on to use
    // the thing tested needs its own guard, as the null tests after many checks show.
    void fail(const QString& what)
    {
        ++failures;
        std::fprintf(stderr, "consumer: FAILED [%s] %s\n", qPrintable(section), qPrintable(what));
    }
    // The caller builds the message before the condition is tested, so the message expression must
    // be valid when the check holds as well.
    void check(bool condition, const QString& what)
    {
        if (!condition)
            fail(what);
    }
    // The two types may differ as long as == accepts them and QVariant can hold both. The message
    // is put together only on a mismatch, and the three-argument arg() fills its places in one
    // pass, so a "%1" inside a value is not replaced again.
    template <class A, class B>
    void equal(const A& actual, const B& expected, const QString& what)
    {
        if (!(actual == expected))
            fail(QStringLiteral("%1: got \"%2\", expected \"%3\"")
                     .arg(what, QVariant::fromValue(actual).toString(), QVariant::fromValue(expected).toString()));
    }
};

// For text that is only a char pointer at run time, such as class names from a meta-object, which
// QStringLiteral cannot take.
QString str(const char* s)
{
    return QString::fromUtf8(s);
}

// ---- sections ---------------------------------------------------------------------------------

void openDatabase(Context& c)
{
    // If this throws, the assignment never happens and db stays null. main() records the error and
    // ends the run after this section.
    c.db = Tavrolin::openSqlite(c.options.database);
    c.check(c.db != nullptr, QStringLiteral("openSqlite gave no connection"));
}

// A host's start-up: the header and the search list hand the library the connection.
void handOverConnection(Context& c)
{
    // The cast relies on main() having given the window a QVBoxLayout; another kind of layout
    // would give null here.
    auto* layout = qobject_cast<QVBoxLayout*>(c.window->layout());
    // The window is the parent and deletes the control, so nothing here does. The same goes for
    // the controls that are made with new further down.
    auto* header = new Tavrolin::ctlHeader(c.window);
    header->setObjectName(QStringLiteral("ctlHeader1"));
    // A plain pointer: c.db keeps the ownership. The connection goes in before Init(), which needs
    // it, and the lookup controls of the later sections, given no connection of their own, depend
    // on this hand-over.
    header->setCon(c.db.get());
    c.check(header->Con() == c.db.get(), QStringLiteral("ctlHeader::Con does not read back"));
    header->Init();
    header->setUserID(QStringLiteral("CONSUMER"));
    header->setRights(QStringLiteral("V"));
    header->setHospNum(QStringLiteral("00000001"));
    header->setIdNum(QStringLiteral("A0000001"));
    header->setPatientName(QStringLiteral("DELA CRUZ, JUAN"));
    c.equal(header->MyHospNum(), str("00000001"), QStringLiteral("ctlHeader::MyHospNum after HospNum"));
    c.equal(header->MyIDNum(), str("A0000001"), QStringLiteral("ctlHeader::MyIDNum after IdNum"));
    layout->addWidget(header);

    auto* search = new Tavrolin::ctlPatientSearch(c.window);
    search->setObjectName(QStringLiteral("ctlPatientSearch1"));
    search->setCoNN(c.db.get());
    c.check(search->CoNN() == c.db.get(), QStringLiteral("ctlPatientSearch::CoNN does not read back"));
    search->Init();   // loads the newest admissions
    search->setStrHospNum(QStringLiteral("00000002"));
    c.equal(search->strHospNum(), str("00000002"), QStringLiteral("ctlPatientSearch::strHospNum"));
    layout->addWidget(search);

    // Has no parent and ends with this function, unlike the controls above, which stay in the
    // window.
    Tavrolin::clsDemographics demographics;
    demographics.setCon(c.db.get());
    demographics.Init();
    c.check(demographics.Con() == c.db.get(), QStringLiteral("clsDemographics::Con does not read back"));
    // The birthday itself counts as a completed year: from 03/10/2000 to 03/10/2020 is exactly 20.
    // The cast turns the short result into an int like the expected value.
    c.equal(int(demographics.ComputeAge(QStringLiteral("03/10/2000"), QStringLiteral("03/10/2020"))), 20,
            QStringLiteral("clsDemographics::ComputeAge"));
}

// Each control is parented to the window, named, driven through its setters, read back and put in
// the layout. They are left alive on purpose: createByIdentifier expects canUnloadNow() to be
// false because of them, and renderWindow draws them.
void createControlsDirectly(Context& c)
{
    auto* layout = qobject_cast<QVBoxLayout*>(c.window->layout());

    auto* list = new Tavrolin::ctlBrowseList(c.window);
    list->setObjectName(QStringLiteral("ctlBrowseListProvince"));
    // The table and its two field names must be set before the first lookup, since setValueID and
    // AutoFindID search by them.
    list->setTable(QStringLiteral("Build_File.dbo.tbcoPSGCProvinces"));
    list->setIDField(QStringLiteral("PCODE"));
    list->setDescField(QStringLiteral("Prov"));
    list->setTitle(QStringLiteral("Province"));
    // Counts from before the first lookup. The exact 1 expected below therefore means that
    // setValueID and AutoFindID are to stay silent and only the emptied description signals.
    int selections = 0;
    QObject::connect(list, &Tavrolin::ctlBrowseList::NewSelection, [&selections] { ++selections; });
    list->setValueID(QStringLiteral("11"));
    c.equal(list->Value(), str("Benguet"), QStringLiteral("ctlBrowseList::Value of code 11"));
    // The lookup the other way round: from the description "Abra" to its code "01", where
    // setValueID went from code "11" to "Benguet".
    list->AutoFindID(QStringLiteral("Abra"));
    c.equal(list->ValueID(), str("01"), QStringLiteral("ctlBrowseList::AutoFindID(\"Abra\")"));
    list->setValue(QString());   // an emptied description empties the code and says so
    c.equal(selections, 1, QStringLiteral("NewSelection signals after the description was emptied"));
    // QString() compares equal to any empty string, so a null and an empty code both pass.
    c.equal(list->ValueID(), QString(), QStringLiteral("ctlBrowseList::ValueID after the description was emptied"));
    // Puts a value back after the emptying, so that the control is not blank when renderWindow
    // draws it.
    list->setValueID(QStringLiteral("11"));
    layout->addWidget(list);

    auto* address = new Tavrolin::ctlAddress(c.window);
    address->setObjectName(QStringLiteral("ctlPresentAdd"));
    address->setHouseNo(QStringLiteral("12 Session Road"));
    address->setMunicipality(QStringLiteral("11-02"));
    address->setZipcode(QStringLiteral("2600"));
    c.equal(address->HouseNo(), str("12 Session Road"), QStringLiteral("ctlAddress::HouseNo"));
    c.equal(address->Municipality(), str("11-02"), QStringLiteral("ctlAddress::Municipality"));
    c.equal(address->Zipcode(), str("2600"), QStringLiteral("ctlAddress::Zipcode"));
    c.equal(address->ZipcodeName(), str("Baguio City, Benguet"), QStringLiteral("ctlAddress::ZipcodeName of 2600"));
    layout->addWidget(address);

    auto* contact = new Tavrolin::ctlContact(c.window);
    contact->setObjectName(QStringLiteral("ctlContactMother"));
    contact->setContactType(QStringLiteral("Mother"));
    contact->setUsesAddress(true);
    // The bars separate first, middle and last name. A space does not split, so "DELA CRUZ" stays
    // one last name, and FullName() must join the parts back to the same text.
    contact->setFullName(QStringLiteral("MARIA|SANTOS|DELA CRUZ"));
    contact->setMobileNumber(QStringLiteral("09171234567"));
    c.equal(contact->FirstName(), str("MARIA"), QStringLiteral("ctlContact::FirstName from FullName"));
    c.equal(contact->LastName(), str("DELA CRUZ"), QStringLiteral("ctlContact::LastName from FullName"));
    c.equal(contact->FullName(), str("MARIA|SANTOS|DELA CRUZ"), QStringLiteral("ctlContact::FullName"));
    layout->addWidget(contact);

    auto* browse = new Tavrolin::ctlBrowse(c.window);
    browse->setObjectName(QStringLiteral("ctlBrowseReligion"));
    browse->setTable(QStringLiteral("Build_File.dbo.tbcoPSGCProvinces"));
    browse->setIDField(QStringLiteral("PCODE"));
    browse->setDescField(QStringLiteral("Prov"));
    browse->setTitle(QStringLiteral("Province"));
    browse->Init();
    browse->Refresh();
    // Finds the inner combo box by its object name, so renaming it in the library makes this check
    // fail. More than 50 entries are asked for, so a list with only a blank or a few rows does not
    // pass.
    const auto* combo = browse->findChild<QComboBox*>(QStringLiteral("Combo1"));
    c.check(combo && combo->count() > 50, QStringLiteral("ctlBrowse::Refresh listed no provinces"));
    layout->addWidget(browse);

    auto* banner = new Tavrolin::ctlPHead(c.window);
    banner->setObjectName(QStringLiteral("ctlPHead1"));
    // The getters must cope with a missing patient object: with none given, HospNum() is expected
    // to be empty rather than to fail.
    c.check(banner->myPexlane2() == nullptr, QStringLiteral("ctlPHead has a patient object before one was given"));
    c.equal(banner->HospNum(), QString(), QStringLiteral("ctlPHead::HospNum without a patient"));
    layout->addWidget(banner);

    // A stay of the database, found with the host's own query on the connection's QSqlDatabase
    // (the library's statement classes are not installed) and opened in the record control as
    // a host's header would.
    QSqlQuery stay(c.db->database());
    // next() runs only if exec() succeeded, and leaves the query on the first row, which value(0)
    // and value(1) read further down. ORDER BY makes it the same stay on each run over the same
    // data.
    const bool found = stay.exec(QStringLiteral("SELECT HospNum, IDNum FROM Patient_Data.tbPatient ORDER BY IDNum"))
        && stay.next();
    c.check(found, QStringLiteral("the database holds no admission to open"));
    auto* record = new Tavrolin::ctlPatMaster(c.window);
    record->setObjectName(QStringLiteral("ctlPatMaster1"));
    int saves = 0;
    // Kept so that the connection itself can be tested. Without that, the count of 0 saves below
    // would also hold if the signal had never been connected.
    const QMetaObject::Connection saved =
        QObject::connect(record, &Tavrolin::ctlPatMaster::Saved, [&saves] { ++saves; });
    c.check(bool(saved), QStringLiteral("no connection to ctlPatMaster::Saved"));
    // HospNum, IdNum, Rights in this order, as setting IdNum loads the record. With no stay found
    // the control stays unloaded, but the checks after this block still run.
    if (found) {
        record->setHospNum(stay.value(0).toString());
        record->setIdNum(stay.value(1).toString());
        record->setRights(QStringLiteral("V"));
        c.equal(record->MyHospNum(), stay.value(0).toString(), QStringLiteral("ctlPatMaster::MyHospNum"));
    }
    // A space between words is accepted; the next check shows that one digit, as in "JUAN2", is
    // enough to refuse the text.
    c.check(record->IsAlphaBetical(QStringLiteral("DELA CRUZ")), QStringLiteral("ctlPatMaster::IsAlphaBetical(\"DELA CRUZ\")"));
    c.check(!record->IsAlphaBetical(QStringLiteral("JUAN2")), QStringLiteral("ctlPatMaster::IsAlphaBetical(\"JUAN2\")"));
    c.check(record->ValidateDate(QStringLiteral("03/10/2000")), QStringLiteral("ctlPatMaster::ValidateDate(\"03/10/2000\")"));
    // Loading a record and calling the validation methods must not emit Saved.
    c.equal(saves, 0, QStringLiteral("Saved without a save"));
    layout->addWidget(record);
}

// The component surface: each control made by its programmatic identifier and by its class
// object, its type information agreeing with its meta-object, the refused identifiers refused.
void createByIdentifier(Context& c)
{
    // The cast gives both sides the same signed type; std::size() alone is unsigned.
    c.equal(Tavrolin::programmaticIds().size(), qsizetype(std::size(kControls)), QStringLiteral("number of identifiers"));
    const Tavrolin::TypeLibraryInfo library = Tavrolin::typeLibrary();
    c.equal(library.name, str("Tavrolin"), QStringLiteral("type library name"));
    c.check(library.major == 1 && library.minor == 1, QStringLiteral("type library version %1.%2").arg(library.major).arg(library.minor));
    c.equal(Tavrolin::libraryVersion(), str("8.00.0006"), QStringLiteral("library version"));
    // Holds because of the controls the two sections before this one left in the window, so this
    // section has to run after them.
    c.check(!Tavrolin::canUnloadNow(), QStringLiteral("canUnloadNow while the host's controls live"));

    for (const ControlName& control : kControls) {
        const QString name = str(control.className);
        const QString id = QStringLiteral("Tavrolin.") + name;
        const Tavrolin::ClassTypeInfo* info = Tavrolin::typeInfo(name);
        c.check(info != nullptr, QStringLiteral("no type information for %1").arg(name));
        // check() has only reported the missing entry; everything below dereferences info, so go
        // on with the next control.
        if (!info)
            continue;
        c.equal(info->programmaticId, id, name + QStringLiteral(": programmatic identifier"));
        // One underscore marks the interface and two the event interface: ctlBrowse gives
        // "_ctlBrowse" and "__ctlBrowse".
        c.equal(info->interfaceName, QStringLiteral("_") + name, name + QStringLiteral(": interface"));
        c.equal(info->eventInterfaceName, QStringLiteral("__") + name, name + QStringLiteral(": event interface"));
        c.equal(info->toolboxBitmap, control.bitmapId, name + QStringLiteral(": toolbox bitmap"));
        c.check(info->creatable && !info->members.isEmpty(), name + QStringLiteral(": not creatable, or no members"));

        // Has both a parent and a unique_ptr. That does not delete it twice: a QWidget leaves its
        // parent when destroyed, and this one goes at the end of the pass, before the window does.
        // It is never added to the layout.
        std::unique_ptr<QWidget> made(Tavrolin::createControl(id, c.window));
        c.check(made && made->parent() == c.window, name + QStringLiteral(": createControl made nothing in the window"));
        if (!made)
            continue;
        const QMetaObject* meta = made->metaObject();
        c.equal(str(meta->className()), QStringLiteral("Tavrolin::") + name, id + QStringLiteral(": class made"));
        // Compares addresses: the type information must point to the very meta-object of the
        // class, not to one with equal content.
        c.check(meta == info->metaObject, id + QStringLiteral(": meta-object differs from the type information's"));
        // The index is -1 when the class has no such entry, so it is tested before classInfo() is
        // called. Comparing as QUuid rather than as text makes letter case and braces irrelevant.
        const int classId = meta->indexOfClassInfo("ClassID");
        c.check(classId >= 0 && QUuid::fromString(QLatin1String(meta->classInfo(classId).value())) == info->classId,
                id + QStringLiteral(": ClassID of the meta-data differs from the type information's"));
        // The second way to create: by class identifier instead of by name. It must end in the
        // same class as createControl().
        std::unique_ptr<QWidget> again(Tavrolin::classObject(info->classId).create(c.window));
        c.check(again && again->metaObject() == meta, id + QStringLiteral(": the class object made another class"));
    }
    c.check(Tavrolin::typeInfo(u"ctlPatMaster") && Tavrolin::typeInfo(u"ctlPatMaster")->events.size() == 1,
            QStringLiteral("ctlPatMaster's event Saved is not in its type information"));

    // Has type information but must not be creatable, which is why its identifier also heads the
    // refused ones below.
    const Tavrolin::ClassTypeInfo* demographics = Tavrolin::typeInfo(u"clsDemographics");
    c.check(demographics && !demographics->creatable, QStringLiteral("clsDemographics is not described, or is creatable"));
    // Both a class that is described but not creatable and a name that does not exist must be
    // refused in the same way, with error 429.
    for (const char* refused : {"Tavrolin.clsDemographics", "Tavrolin.frmBrowse", "Tavrolin.clsAuditTrail", "Tavrolin.NoSuchControl"}) {
        try {
            // Expected to throw, which skips fail(). If a widget is made after all, delete keeps
            // it from staying in the host's window.
            delete Tavrolin::createControl(str(refused), c.window);
            c.fail(QStringLiteral("%1 was created").arg(str(refused)));
        } catch (const Tavrolin::Error& e) {
            c.equal(e.number(), 429, QStringLiteral("error number refusing %1").arg(str(refused)));
        }
    }
}

// Designer's view: the collection, its eight entries, and a control of each made by the plugin.
void loadDesignerPlugin(Context& c)
{
    // Installed at /usr, the folder is shared with Qt's own Designer plugins.
    const QDir folder(c.options.plugins);
    // A folder that does not exist gives an empty list too, so it is reported by the same check.
    const QStringList files = folder.entryList({QStringLiteral("libtavrolin_designer.so")}, QDir::Files);
    c.check(files.size() == 1, QStringLiteral("no libtavrolin_designer.so in %1").arg(folder.path()));
    if (files.isEmpty())
        return;
    // Destroying a QPluginLoader does not unload its plugin, so the collection pointer kept in the
    // Context outlives this local object.
    QPluginLoader loader(folder.filePath(files.first()));
    QObject* instance = loader.instance();
    c.check(instance != nullptr, QStringLiteral("QPluginLoader: %1").arg(loader.errorString()));
    // qobject_cast of null is null, so a plugin that failed to load and one of another kind both
    // end at the single test below.
    c.collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    c.check(c.collection != nullptr, QStringLiteral("the plugin is no custom widget collection"));
    if (!c.collection)
        return;

    const QList<QDesignerCustomWidgetInterface*> widgets = c.collection->customWidgets();
    c.equal(int(widgets.size()), 8, QStringLiteral("controls in the collection"));
    // Parent of the widgets the plugin makes. It deletes them on return and keeps them out of the
    // host's window.
    QWidget holder;
    for (const ControlName& control : kControls) {
        const QString name = QStringLiteral("Tavrolin::") + str(control.className);
        QDesignerCustomWidgetInterface* widget = nullptr;
        // The collection's order is left open: entries are matched by full name, such as
        // "Tavrolin::ctlHeader", not by position.
        for (QDesignerCustomWidgetInterface* w : widgets)
            if (w->name() == name)
                widget = w;
        if (!widget) {
            c.fail(QStringLiteral("%1 is not in the collection").arg(name));
            continue;
        }
        c.equal(widget->group(), str("Tavrolin"), name + QStringLiteral(": group"));
        c.equal(widget->includeFile(), str(control.header), name + QStringLiteral(": include file"));
        c.check(!widget->toolTip().isEmpty(), name + QStringLiteral(": no tooltip"));
        c.check(!widget->whatsThis().isEmpty(), name + QStringLiteral(": no What's This"));
        c.check(!widget->isContainer(), name + QStringLiteral(": a container"));
        // Looks for the full attribute, for example class="Tavrolin::ctlAddress", so the class
        // name appearing elsewhere in the XML is not enough.
        c.check(widget->domXml().contains(QStringLiteral("class=\"%1\"").arg(name)),
                name + QStringLiteral(": domXml names another class"));
        const QIcon icon = widget->icon();
        c.check(!icon.isNull() && icon.availableSizes().contains(QSize(16, 15)),
                name + QStringLiteral(": no 16 x 15 toolbox icon"));
        // Brings both images to one format first, so that the comparison is about pixels and not
        // about how each image is stored.
        const auto argb = [](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32); };
        c.check(argb(icon.pixmap(QSize(16, 15)).toImage()) == argb(Tavrolin::toolboxBitmap(control.bitmapId)),
                name + QStringLiteral(": the icon is not bitmap %1").arg(control.bitmapId));
        QWidget* made = widget->createWidget(&holder);
        c.check(made != nullptr, name + QStringLiteral(": the plugin made no widget"));
        if (made)
            c.equal(str(made->metaObject()->className()), name, QStringLiteral("class of the widget the plugin made"));
    }
}

// The .ui file, with the plugin found through QUiLoader's plugin path.
void loadUiFile(Context& c)
{
    // Finds the plugin by itself through the path and does not use c.collection, so this section
    // can work even if the one before it failed. The path must be added before the widgets are
    // listed or the form is loaded.
    QUiLoader loader;
    loader.addPluginPath(c.options.plugins);
    c.check(loader.availableWidgets().contains(QStringLiteral("Tavrolin::ctlAddress")),
            QStringLiteral("QUiLoader does not offer Tavrolin::ctlAddress"));
    QFile file(c.options.uiFile);
    if (!file.open(QIODevice::ReadOnly)) {
        c.fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        return;
    }
    // Loaded without a parent, so the unique_ptr is the owner. load() gives null when the file
    // cannot be turned into a form.
    std::unique_ptr<QWidget> form(loader.load(&file));
    if (!form) {
        c.fail(QStringLiteral("QUiLoader: %1").arg(loader.errorString()));
        return;
    }
    // Matches type as well as name: a plain QWidget called ctlPermanentAdd would not be found.
    auto* address = form->findChild<Tavrolin::ctlAddress*>(QStringLiteral("ctlPermanentAdd"));
    c.check(address != nullptr, QStringLiteral("no Tavrolin::ctlAddress named ctlPermanentAdd in %1").arg(file.fileName()));
    if (address) {
        // This control is given no connection; its lookup works through the one handed over in
        // handOverConnection.
        address->setMunicipality(QStringLiteral("11-02"));
        address->setZipcode(QStringLiteral("2600"));
        c.equal(address->ZipcodeName(), str("Baguio City, Benguet"), QStringLiteral("ZipcodeName of the loaded ctlAddress"));
    }
    // The form is never shown. It is sized by hand and grab() renders it off screen.
    form->resize(form->sizeHint());
    const QString png = QDir(c.options.out).filePath(QStringLiteral("address-form.png"));
    const QImage image = form->grab().toImage();
    c.check(image.save(png), QStringLiteral("cannot write %1").arg(png));
}

// Not blank: the window shows more than a handful of colours.
void renderWindow(Context& c)
{
    c.window->resize(c.window->sizeHint());
    c.window->show();
    // Lets the layout and paint events caused by show() run before the window is grabbed.
    QApplication::processEvents();
    const QImage image = c.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString png = QDir(c.options.out).filePath(QStringLiteral("host-window.png"));
    c.check(image.save(png), QStringLiteral("cannot write %1").arg(png));
    // Samples every second pixel in both directions, a quarter of the image: 400 x 600 gives 200 x
    // 300 = 60,000 lookups. The RGB32 format above fixes the alpha, so only real colour
    // differences count.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    // At least 201 pixels each way and at least 5 different colours are needed to pass.
    c.check(image.width() > 200 && image.height() > 200 && colours.size() > 4,
            QStringLiteral("%1 looks blank (%2 x %3, %4 colours)")
                .arg(png).arg(image.width()).arg(image.height()).arg(colours.size()));
}

// Reads key and value pairs from index 1, after the program name, in any order. An unknown key
// ends it with false; a repeated key overwrites the earlier value.
bool parse(const QStringList& args, Options& o)
{
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        if (key == u"--database")
            o.database = value;
        else if (key == u"--plugins")
            o.plugins = value;
        else if (key == u"--ui")
            o.uiFile = value;
        else if (key == u"--out")
            o.out = value;
        else
            return false;
    }
    // A complete line has 1 + 4 x 2 = 9 arguments. A last key without its value makes the number
    // even; the loop stops before it and it is refused here.
    return args.size() % 2 == 1 && !o.database.isEmpty() && !o.plugins.isEmpty() && !o.uiFile.isEmpty() &&
           !o.out.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any widget. It takes Qt's own options, such as -platform, out of the list,
    // so parse() does not see them as unknown keys.
    QApplication app(argc, argv);
    // Declared before the window and so destroyed after it: the controls in the window are gone
    // before the connection they use is closed.
    Context c;
    if (!parse(app.arguments(), c.options)) {
        std::fprintf(stderr, "usage: tavrolin-consumer --database DIR --plugins DIR --ui FILE --out DIR\n");
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tavrolin consumer"));
    new QVBoxLayout(&window);
    c.window = &window;

    // The order is part of the test: the connection before the controls that look things up, the
    // controls before the sections that count on them being alive, and rendering last.
    const std::pair<const char*, std::function<void(Context&)>> sections[] = {
        {"database", openDatabase},
        {"connection", handOverConnection},
        {"direct creation", createControlsDirectly},
        {"creation by identifier", createByIdentifier},
        {"designer plugin", loadDesignerPlugin},
        {"ui file", loadUiFile},
        {"rendering", renderWindow},
    };
    for (const auto& [name, run] : sections) {
        c.section = str(name);
        // One try per section: an exception counts as one failure and skips the rest of that
        // section, while the following sections still run.
        try {
            run(c);
        } catch (const Tavrolin::Error& e) {
            c.fail(QStringLiteral("Tavrolin::Error %1: %2").arg(e.number()).arg(e.description()));
        } catch (const std::exception& e) {
            c.fail(QStringLiteral("exception: %1").arg(str(e.what())));
        }
        // The string_view makes this compare characters, not pointers. It covers both a null
        // connection and an openSqlite that threw.
        if (name == std::string_view("database") && !c.db)
            break;   // nothing else can run
    }
    if (c.failures == 0)
        std::fprintf(stderr, "consumer: all checks held\n");
    // 1 when a check failed or a section threw, as against 2 above for a wrong command line.
    return c.failures == 0 ? 0 : 1;
}
