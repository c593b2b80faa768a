/*
 * Builds the family page as four contact blocks in two columns, places them and empties them
 * together. The constructor creates and names the blocks, chains their tab order and calls
 * placeBlocks(), which can run again later; clearRecord() empties all four.
 */
#include "Tavrolin/record/FamilyPage.h"

#include "Tavrolin/entry/ctlContact.h"
#include "Tavrolin/record/FormParts.h"

namespace Tavrolin {

namespace {

ctlContact* block(QWidget* page, const char* name)
{
    auto* c = new ctlContact(page);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

FamilyPage::FamilyPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FamilyPage"));
    // Spouse and contact down the left, mother and father down the right.
    m_ui.ctlContactSpouse = block(this, "ctlContactSpouse");
    m_ui.ctlContactContact = block(this, "ctlContactContact");
    m_ui.ctlContactMother = block(this, "ctlContactMother");
    m_ui.ctlContactFather = block(this, "ctlContactFather");
    // Tab goes down the left column before the right: spouse, contact, mother, father.
    setTabOrder(m_ui.ctlContactSpouse, m_ui.ctlContactContact);
    setTabOrder(m_ui.ctlContactContact, m_ui.ctlContactMother);
    setTabOrder(m_ui.ctlContactMother, m_ui.ctlContactFather);
    placeBlocks();
}

void FamilyPage::placeBlocks()
{
    const struct {
        ctlContact* block;
        int left, top;
    } places[] = {
        {m_ui.ctlContactSpouse, 120, 360},
        {m_ui.ctlContactContact, 120, 4320},
        {m_ui.ctlContactMother, 4800, 360},
        {m_ui.ctlContactFather, 4800, 4320},
    };
    // Only the corner is a designed position; each block takes its size from sizeHint(), so a
    // changed hint needs another call of placeBlocks().
    for (const auto& p : places)
        p.block->setGeometry(QRect(FormParts::onPage(p.left, p.top, 0, 0).topLeft(), p.block->sizeHint()));
}

void FamilyPage::clearRecord()
{
    for (ctlContact* block : {m_ui.ctlContactSpouse, m_ui.ctlContactContact, m_ui.ctlContactMother, m_ui.ctlContactFather})
        block->clear();
}

} // namespace Tavrolin
