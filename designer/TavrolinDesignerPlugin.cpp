/*
 * Makes the library's controls available to Qt Designer and QUiLoader. Constructing the collection
 * fills a local table of ControlInfo entries through the control template, wraps each entry in a
 * ControlPlugin and keeps the list that customWidgets hands out. From then on a plugin answers
 * from its own copy of the entry, and calls the factory stored in it when a widget is wanted. The
 * class name in an entry also determines the header path, the toolbox bitmap and the form XML, so
 * one misspelt name affects them all.
 */
#include "TavrolinDesignerPlugin.h"

#include "Tavrolin/banners/ctlHeader.h"
#include "Tavrolin/banners/ctlPHead.h"
#include "Tavrolin/component/ToolboxBitmap.h"
#include "Tavrolin/entry/ctlAddress.h"
#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/lookup/ctlBrowse.h"
#include "Tavrolin/lookup/ctlBrowseList.h"
#include "Tavrolin/patients/ctlPatientSearch.h"
#include "Tavrolin/record/ctlPatMaster.h"

#include <QPixmap>
#include <QtDebug>
#include <exception>

namespace Tavrolin::Designer {

namespace {

// For "ctlAddress" in "entry" this gives the class "Tavrolin::ctlAddress" and the header
// "Tavrolin/entry/ctlAddress.h". The compiler does not compare the name with the template
// argument, so the two must be kept in step by hand. The factory needs no capture, since the type
// is fixed by the template.
template <class Control>
ControlInfo control(const char* name, const char* folder, const char* toolTip, const char* whatsThis)
{
    const QString className = QString::fromLatin1(name);
    return ControlInfo{
        QStringLiteral("Tavrolin::") + className,
        QStringLiteral("Tavrolin/%1/%2.h").arg(QLatin1String(folder), className),
        toolboxBitmapId(className),
        QString::fromUtf8(toolTip),
        QString::fromUtf8(whatsThis),
        [](QWidget* parent) -> QWidget* { return new Control(parent); },
    };
}

} // namespace

// The icon is read from m_info because the parameter has already been moved from; this relies on
// m_info being declared before m_icon. QPixmap needs a running QGuiApplication, so plugins cannot
// be built before one exists.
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

QString ControlPlugin::domXml() const
{
    // Takes the part after the last "::", so "Tavrolin::ctlAddress" gives "ctlAddress". The short
    // form serves as display name and object name, which uic turns into a C++ variable name and
    // which therefore cannot hold "::"; the class attribute keeps the full name.
    const QString shortName = m_info.className.section(QStringLiteral("::"), -1);
    return QStringLiteral("<ui language=\"c++\" displayname=\"%1\">\n"
                          " <widget class=\"%2\" name=\"%1\"/>\n"
                          "</ui>\n")
        .arg(shortName, m_info.className);
}

ControlCollection::ControlCollection(QObject* parent) : QObject(parent)
{
    // A new control needs an entry here and its header included above. The texts are decoded as
    // UTF-8, the names as Latin-1.
    const ControlInfo controls[] = {
        control<ctlPatMaster>(
            "ctlPatMaster", "record", "Patient demographic record",
            "The patient's demographic record on three pages: name, birth date and age, "
            "addresses, family, the person responsible for the account, PhilHealth and the "
            "informant. Write HospNum, IdNum and Rights to load a record; \"&Update\" and "
            "\"Sa&ve\" edit and save it with a history copy, then Saved is emitted."),
        control<ctlBrowseList>(
            "ctlBrowseList", "lookup", "Code field with a search dialog",
            "A code and its description from a reference table (Table, IDField, DescField, "
            "WhereClause). The \"...\" button opens a searchable list; a choice sets ValueID and "
            "Value and emits NewSelection."),
        control<ctlAddress>(
            "ctlAddress", "entry", "Address with barangay, municipality, province and zip code",
            "An address keyed to the national geographic code lists: house number and street, "
            "barangay, municipality or city, province, zip code and country. A barangay fills in "
            "its municipality, province, zip code and country."),
        control<ctlContact>(
            "ctlContact", "entry", "Contact person",
            "A related person: last, first and middle name, address, relation, landline and "
            "mobile number, occupation and employer with the employer's address. "
            "ContactType, UsesAddress, UsesRelationship and UsesJob choose the sections shown."),
        control<ctlBrowse>(
            "ctlBrowse", "lookup", "Search box with a list of matching descriptions",
            "A simple combo lookup: Refresh lists the descriptions of Table that match the text "
            "typed (Table, IDField, DescField, WhereClause); Init sets the caption to Title."),
        control<ctlHeader>(
            "ctlHeader", "banners", "Patient header that opens the demographic record",
            "Shows the patient's hospital and admission numbers. Con and Init hand the library "
            "the host's connection; HospNum, IdNum, PatientName and Rights name the patient; "
            "\"&Demographics\" opens the record in its own window and notes the patient in "
            "LastPatient.txt."),
        control<ctlPatientSearch>(
            "ctlPatientSearch", "patients", "List of the most recent admissions",
            "The 20 newest admissions, narrowed by the beginning of a last name. CoNN and Init "
            "hand over the connection and load the list; a double-click opens the admission in "
            "the demographic record."),
        control<ctlPHead>(
            "ctlPHead", "banners", "Patient information banner with photograph",
            "Shows a patient object of the host's patient library (myPexlane) on six pages "
            "with the patient's photograph; TakePatientPic photographs the patient through the "
            "host's webcam."),
    };
    // Each plugin copies its entry, so the table may go when the constructor ends. The list holds
    // plain pointers; as QObject parent, the collection deletes the plugins.
    for (const ControlInfo& info : controls)
        m_plugins.append(new ControlPlugin(info, this));
}

} // namespace Tavrolin::Designer
