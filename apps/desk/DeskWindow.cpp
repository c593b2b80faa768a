#include "DeskWindow.h"

#include "entry/ctlAddress.h"
#include "entry/ctlContact.h"
#include "lookup/CodeTables.h"
#include "lookup/ctlBrowse.h"
#include "lookup/ctlBrowseList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UserAction.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

using Tavrolin::ctlBrowse;
using Tavrolin::ctlBrowseList;

namespace Desk {

DeskWindow::DeskWindow(const QString& databaseText, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("DeskWindow"));
    setWindowTitle(QStringLiteral("Tavrolin Registration Desk"));

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("DeskForm"));
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);

    auto* heading = new QLabel(QStringLiteral("Patient demographics"), form);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    outer->addWidget(heading);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    m_left = new QVBoxLayout;
    m_right = new QVBoxLayout;
    m_left->setSpacing(10);
    m_right->setSpacing(10);
    columns->addLayout(m_left);
    columns->addLayout(m_right);
    outer->addLayout(columns);

    // Left: the lookup fields of the demographic form.
    QGroupBox* birthAndWork = addSection(Side::Left, QStringLiteral("Birth and work"));
    m_birthPlace = addLookup(birthAndWork, QStringLiteral("ctlBrowseListBirthPlace"));
    m_occupation = addLookup(birthAndWork, QStringLiteral("ctlBrowseListOccupation"));
    m_employer = addLookup(birthAndWork, QStringLiteral("ctlBrowseListEmployer"));
    QGroupBox* belonging = addSection(Side::Left, QStringLiteral("Nationality and religion"));
    m_nationality = addLookup(belonging, QStringLiteral("ctlBrowseListNationality"));
    addDefaultButtons(belonging, m_nationality, QStringLiteral("cmdDefaultNat"),
                      {QStringLiteral("FILIPINO"), QStringLiteral("AMERICAN"), QStringLiteral("CHINESE")});
    m_religion = addLookup(belonging, QStringLiteral("ctlBrowseListReligion"));
    addDefaultButtons(belonging, m_religion, QStringLiteral("cmdReligion"),
                      {QStringLiteral("CATHOLIC"), QStringLiteral("BORN AGAIN"), QStringLiteral("MUSLIM")});
    QGroupBox* membership = addSection(Side::Left, QStringLiteral("PhilHealth membership"));
    m_philHealthType = addLookup(membership, QStringLiteral("ctlBrowseListMedicareType"));

    // Right: the address (the address blocks join here), a combo lookup, and what was chosen.
    QGroupBox* address = addSection(Side::Right, QStringLiteral("Address"));
    m_barangay = addLookup(address, QStringLiteral("ctlBrowseListBarangay"));

    // The record form's address blocks (the permanent one with its country) and a contact
    // block set up as its spouse.
    m_permanentAddress = new Tavrolin::ctlAddress;
    m_permanentAddress->setObjectName(QStringLiteral("ctlPermanentAdd"));
    m_permanentAddress->setUsesCountry(true);
    addBlock(Side::Right, QStringLiteral("6. Permanent Address"), m_permanentAddress);
    m_presentAddress = new Tavrolin::ctlAddress;
    m_presentAddress->setObjectName(QStringLiteral("ctlTemporaryAdd"));
    m_presentAddress->setUsesCountry(false);
    addBlock(Side::Right, QStringLiteral("7. Present/Temporary Address"), m_presentAddress);
    m_spouse = new Tavrolin::ctlContact;
    m_spouse->setObjectName(QStringLiteral("ctlContactSpouse"));
    m_spouse->setContactType(QStringLiteral("15. Spouse Name"));
    m_spouse->setInfoMsg(QString());
    m_spouse->setUsesRelationship(false);
    m_spouse->setUsesJob(false);
    addBlock(Side::Left, QString(), m_spouse);

    m_municipalitySearch = new ctlBrowse;
    m_municipalitySearch->setObjectName(QStringLiteral("ctlBrowseMunicipality"));
    addBlock(Side::Right, QString(), m_municipalitySearch);

    QGroupBox* chosen = addSection(Side::Right, QStringLiteral("Selections"));
    m_selections = new QListWidget(chosen);
    m_selections->setObjectName(QStringLiteral("lstSelections"));
    m_selections->setMinimumHeight(90);
    m_selections->addItem(QStringLiteral("Choose a value with \"...\" or clear a field."));
    chosen->layout()->addWidget(m_selections);

    m_left->addStretch(1);
    m_right->addStretch(1);
    outer->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidget(form);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    setCentralWidget(scroll);

    statusBar()->showMessage(databaseText);

    configureLookups();
    // The desk's default for a new patient.
    Tavrolin::userAction(this, [this] { m_nationality->AutoFindID(QStringLiteral("FILIPINO")); });
    resize(form->sizeHint() + QSize(24, statusBar()->sizeHint().height() + 24));
}

QGroupBox* DeskWindow::addSection(Side side, const QString& title)
{
    QVBoxLayout* column = side == Side::Left ? m_left : m_right;
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(6);
    // Before the closing stretch, once there is one.
    int at = column->count();
    if (at > 0 && column->itemAt(at - 1)->spacerItem())
        --at;
    column->insertWidget(at, box);
    return box;
}

void DeskWindow::addBlock(Side side, const QString& title, QWidget* block)
{
    if (title.isEmpty()) {
        // A block with a frame of its own.
        QVBoxLayout* column = side == Side::Left ? m_left : m_right;
        int at = column->count();
        if (at > 0 && column->itemAt(at - 1)->spacerItem())
            --at;
        column->insertWidget(at, block);
        return;
    }
    QGroupBox* box = addSection(side, title);
    block->setParent(box);
    box->layout()->addWidget(block);
}

ctlBrowseList* DeskWindow::addLookup(QGroupBox* section, const QString& name)
{
    auto* field = new ctlBrowseList(section);
    field->setObjectName(name);
    section->layout()->addWidget(field);
    connect(field, &ctlBrowseList::NewSelection, this, [this, field] { showSelection(field); });
    return field;
}

void DeskWindow::addDefaultButtons(QGroupBox* section, ctlBrowseList* field, const QString& name,
                                   const QStringList& captions)
{
    auto* row = new QHBoxLayout;
    // Under the description box of the field.
    row->setContentsMargins(Tavrolin::twips(1800), 0, 0, 4);
    row->setSpacing(6);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], section);
        button->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, field, caption = captions[i]] {
            Tavrolin::userAction(this, [field, &caption] { field->AutoFindID(caption); });
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    qobject_cast<QVBoxLayout*>(section->layout())->addLayout(row);
}

void DeskWindow::configureLookups()
{
    using namespace Tavrolin::CodeTables;
    m_birthPlace->configure(birthPlaces().withTitle(QStringLiteral("5. Birth Place")));
    m_occupation->configure(occupations().withTitle(QStringLiteral("10. Occupation")));
    m_employer->configure(companies(QStringLiteral("K"), true).withTitle(QStringLiteral("11. Employer")));
    m_nationality->configure(nationalities().withTitle(QStringLiteral("12. Nationality")));
    m_religion->configure(religions().withTitle(QStringLiteral("14. Religion")));
    m_philHealthType->configure(philHealthTypes().withTitle(QStringLiteral("PhilHealth Mem. Type")));
    m_barangay->configure(barangays().withTitle(QStringLiteral("Barangay")));

    ctlBrowse* c = m_municipalitySearch;
    c->setTitle(QStringLiteral("Municipality or province"));
    c->setTable(QStringLiteral("Build_File.dbo.tbcoPSGCMunCity"));
    c->setIDField(QStringLiteral("MCODE"));
    c->setDescField(QStringLiteral("CITMUN"));
    c->setDescField2(QStringLiteral("PROV"));
    c->Init();
}

void DeskWindow::showSelection(ctlBrowseList* field)
{
    const QString name = field->objectName().mid(int(qstrlen("ctlBrowseList")));
    const QString text = field->ValueID().isEmpty()
        ? QStringLiteral("%1 cleared").arg(name)
        : QStringLiteral("%1: %2  %3").arg(name, field->ValueID(), field->Value());
    if (m_selections->count() == 1 && !m_selections->item(0)->data(Qt::UserRole).toBool())
        m_selections->clear();
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, true);
    m_selections->insertItem(0, item);
    statusBar()->showMessage(text, 5000);
}

} // namespace Desk
