/*
 * Registers the library's controls with Qt Designer and QUiLoader, working from the macro list of
 * public classes. The collection's constructor expands that list into one addControl call per
 * class, which passes over classes that are no widgets, looks up the texts by class name and packs
 * everything into a ControlInfo. Each ControlInfo then goes to a ControlPlugin, which answers the
 * tool's questions from its own copy and runs the stored factory when a widget is wanted.
 */
#include "TavrolinDesignerPlugin.h"

#include "Tavrolin/component/PublicClasses.h"
#include "Tavrolin/component/ToolboxBitmap.h"

#include <QPixmap>
#include <QtDebug>
#include <exception>
#include <type_traits>

namespace Tavrolin::Designer {

namespace {

// Control is fixed in the lambda at compile time, so the factory captures nothing; the class needs
// a constructor that takes a QWidget*. With "ctlAddress" and "entry" the result holds
// "Tavrolin::ctlAddress" and "Tavrolin/entry/ctlAddress.h".
template <class Control>
ControlInfo control(const char* name, const char* folder, const char* toolTip, const char* whatsThis)
{
    const QString className = QString::fromLatin1(name);
    // The values follow the member order of ControlInfo. Neighbouring strings that change places
    // still compile, so keep both in step.
    return ControlInfo{
        QStringLiteral("Tavrolin::") + className,
        QStringLiteral("Tavrolin/%1/%2.h").arg(QLatin1String(folder), className),
        toolboxBitmapId(className),
        QString::fromUtf8(toolTip),
        QString::fromUtf8(whatsThis),
        [](QWidget* parent) -> QWidget* { return new Control(parent); },
    };
}

// What Designer shows of each control: its tooltip and its What's This.
struct Texts {
    const char* toolTip;
    const char* whatsThis;
};

// Takes the class name without its namespace and compares it exactly, case included. The returned
// pointers stay valid because they point to string literals.
Texts textsOf(QLatin1StringView className)
{
    // Each name here must match the spelling in the public class list; a mismatch raises no error
    // and merely leaves that control without texts.
    static const struct {
        const char* name;
        Texts texts;
    } all[] = {
        {"ctlPatMaster", {"Patient demographic record",
             "The patient's demographic record on three pages: name, birth date and age, "
             "addresses, family, the person responsible for the account, PhilHealth and the "
             "informant. Write HospNum, IdNum and Rights to load a record; \"&Update\" and "
             "\"Sa&ve\" edit and save it with a history copy, then Saved is emitted."}},
        {"ctlBrowseList", {"Code field with a search dialog",
             "A code and its description from a reference table (Table, IDField, DescField, "
             "WhereClause). The \"...\" button opens a searchable list; a choice sets ValueID and "
             "Value and emits NewSelection."}},
        {"ctlAddress", {"Address with barangay, municipality, province and zip code",
             "An address keyed to the national geographic code lists: house number and street, "
             "barangay, municipality or city, province, zip code and country. A barangay fills in "
             "its municipality, province, zip code and country."}},
        {"ctlContact", {"Contact person",
             "A related person: last, first and middle name, address, relation, landline and "
             "mobile number, occupation and employer with the employer's address. "
             "ContactType, UsesAddress, UsesRelationship and UsesJob choose the sections shown."}},
        {"ctlBrowse", {"Search box with a list of matching descriptions",
             "A simple combo lookup: Refresh lists the descriptions of Table that match the text "
             "typed (Table, IDField, DescField, WhereClause); Init sets the caption to Title."}},
        {"ctlHeader", {"Patient header that opens the demographic record",
             "Shows the patient's hospital and admission numbers. Con and Init hand the library "
             "the host's connection; HospNum, IdNum, PatientName and Rights name the patient; "
             "\"&Demographics\" opens the record in its own window and notes the patient in "
             "LastPatient.txt."}},
        {"ctlPatientSearch", {"List of the most recent admissions",
             "The 20 newest admissions, narrowed by the beginning of a last name. CoNN and Init "
             "hand over the connection and load the list; a double-click opens the admission in "
             "the demographic record."}},
        {"ctlPHead", {"Patient information banner with photograph",
             "Shows a patient object of the host's patient library (myPexlane) on six pages "
             "with the patient's photograph; TakePatientPic photographs the patient through the "
             "host's webcam."}},
    };
    for (const auto& t : all) {
        if (className == QLatin1StringView(t.name))
            return t.texts;
    }
    return {"", ""};
}

// A control of the public list; clsDemographics is no control and has no entry.
template <class Class>
void addControl(QList<ControlInfo>& controls, const char* name, const char* folder)
{
    // The compile-time test matters: for a class that is no QWidget, control<Class> is never
    // instantiated, and its factory could not return such an object as a QWidget*.
    if constexpr (std::is_base_of_v<QWidget, Class>) {
        const Texts t = textsOf(QLatin1StringView(name));
        controls << control<Class>(name, folder, t.toolTip, t.whatsThis);
    }
}

} // namespace

// The icon reads m_info rather than the moved-from parameter, which relies on m_info being
// declared before m_icon. QPixmap also needs an existing QGuiApplication.
ControlPlugin::ControlPlugin(ControlInfo info, QObject* parent)
    : QObject(parent), m_info(std::move(info)),
      m_icon(QPixmap::fromImage(toolboxBitmap(m_info.bitmapId)))
{
}

QString ControlPlugin::group() const
{
    return QStringLiteral("Tavrolin");
}

QWidget* ControlPlugin::createWidget(QWidget* parent)
{
    // An exception must not reach Designer or QUiLoader; without a widget they say which class
    // they could not create.
    try {
        return m_info.create(parent);
    } catch (const std::exception& e) {
        qWarning("Tavrolin: %s could not be created: %s", qPrintable(m_info.className), e.what());
        return nullptr;
    }
}

// The class attribute has to equal name(), so both use the full className. "Tavrolin::ctlAddress"
// gives the short name "ctlAddress", which serves as display name and as the new widget's object
// name.
QString ControlPlugin::domXml() const
{
    const QString shortName = m_info.className.section(QStringLiteral("::"), -1);
    return QStringLiteral("<ui language=\"c++\" displayname=\"%1\">\n"
                          " <widget class=\"%2\" name=\"%1\"/>\n"
                          "</ui>\n")
        .arg(shortName, m_info.className);
}

// The plugins are children of the collection and are deleted with it; m_plugins only refers to
// them.
ControlCollection::ControlCollection(QObject* parent) : QObject(parent)
{
    QList<ControlInfo> controls;
// Turns each list entry into a call with the class as template argument and its name and folder as
// strings. The bitmap argument is dropped, since control() gets the number from the class name.
#define TAVROLIN_CONTROL(name, folder, bitmap) addControl<name>(controls, #name, #folder);
    TAVROLIN_PUBLIC_CLASSES(TAVROLIN_CONTROL)
#undef TAVROLIN_CONTROL
    for (const ControlInfo& info : controls)
        m_plugins.append(new ControlPlugin(info, this));
}

} // namespace Tavrolin::Designer
