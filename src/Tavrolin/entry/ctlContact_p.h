/*
 * Holds what a ctlContact keeps between calls: pointers to its child widgets, flags for the
 * optional parts and the offset of its rows. The widget owns one instance through m_d and the
 * instance points back through q, so each side can reach the other. Construction only records q.
 * Every child pointer starts null, so code that touches a child must run after that child has been
 * created.
 */
#pragma once

// The state, children and code of ctlContact, kept out of the installed header so that they can
// change without breaking hosts; the public members forward here.

#include "Tavrolin/entry/ctlContact.h"

#include "Tavrolin/platform/LiveObject.h"
#include <QCoreApplication>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Tavrolin {

// Declared inside the namespace, unlike the Qt classes above; at global scope these names would
// mean different types.
class MaskedEdit;
class TypingLimit;
class ctlBrowseList;

// The public class holds this through a unique_ptr to an incomplete type, so ctlContact's
// destructor must be defined where this definition is visible. That member goes before the QWidget
// base deletes its remaining children, so a signal from a child at that stage must not reach this
// object.
class ctlContactPrivate {
    // Texts keep the public class's context, where translators find them.
    Q_DECLARE_TR_FUNCTIONS(Tavrolin::ctlContact)

public:
    explicit ctlContactPrivate(ctlContact* q) : q(q) {}
    // d_func() is private in ctlContact; Q_DECLARE_PRIVATE_D makes this class a friend, which lets
    // the call compile.
    static ctlContactPrivate* get(ctlContact* c) { return c->d_func(); }

    void init();
    void setFrameEnabled(bool enabled);
    void setContactType(const QString& caption);
    void setInfoMsg(const QString& text);
    void setUsesAddress(bool uses);
    void setUsesRelationship(bool uses);
    void setUsesJob(bool uses);
    QString LastName() const;
    void setLastName(const QString& v);
    QString FirstName() const;
    void setFirstName(const QString& v);
    QString MiddleName() const;
    void setMiddleName(const QString& v);
    QString FullName() const;
    void setFullName(const QString& v);
    QString Address() const;
    void setAddress(const QString& v);
    QString Relation() const;
    void setRelation(const QString& v);
    QString LandLine() const;
    void setLandLine(const QString& v);
    QString MobileNumber() const;
    void setMobileNumber(const QString& v);
    QString Occupation() const;
    void setOccupation(const QString& v);
    QString Employer() const;
    void setEmployer(const QString& v);
    QString EmployerAddress() const;
    void setEmployerAddress(const QString& v);
    void clear();
    QSize sizeHint() const;
    QSize minimumSizeHint() const;

    void fitCaptionColumn();
    void makeRoomForTitle();
    void relayout();
    void onEmployerChosen();

    LiveObject m_live;
    bool m_infoClosed = false;
    bool m_usesAddress = true;
    bool m_usesRelationship = true;
    bool m_usesJob = true;

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    TypingLimit* m_lastLimit = nullptr;
    TypingLimit* m_firstLimit = nullptr;
    TypingLimit* m_middleLimit = nullptr;
    QLabel* lblInfoMsg = nullptr;
    QFrame* fraContact = nullptr;
    MaskedEdit* txtLandline = nullptr;
    MaskedEdit* txtMobileNumber = nullptr;
    QLabel* LabelA = nullptr;
    QPlainTextEdit* txtAddress = nullptr;
    QFrame* fraRel = nullptr;
    QComboBox* txtRelation = nullptr;
    QFrame* fraJob = nullptr;
    ctlBrowseList* ctlBrowseListOccupation = nullptr;
    ctlBrowseList* ctlBrowseListEmployer = nullptr;
    QPlainTextEdit* txtEmployerAddress = nullptr;
    int m_titleRoom = 0;   // pixels the rows lie lower than designed, below the caption

    ctlContact* const q;
};

} // namespace Tavrolin
