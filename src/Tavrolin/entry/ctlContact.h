#pragma once

// The block for a person related to the patient (spouse, emergency contact, mother, father,
// guarantor, informant): a captioned frame with the three name parts, an optional information
// line, a contact section (landline, mobile number, address), a relation and a job section
// (occupation, employer, employer's address). The embedding code chooses which optional parts
// show; the frame closes up around the parts that are left out.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Tavrolin {

class ctlContactPrivate;

class TAVROLIN_EXPORT ctlContact : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_ctlContact)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_ctlContact)
    Q_CLASSINFO("EventsID", TAVROLIN_EVENTSID_ctlContact)
    Q_PROPERTY(QString FullName READ FullName WRITE setFullName)
    Q_PROPERTY(QString LastName READ LastName WRITE setLastName)
    Q_PROPERTY(QString FirstName READ FirstName WRITE setFirstName)
    Q_PROPERTY(QString MiddleName READ MiddleName WRITE setMiddleName)
    Q_PROPERTY(QString Address READ Address WRITE setAddress)
    Q_PROPERTY(QString Relation READ Relation WRITE setRelation)
    Q_PROPERTY(QString LandLine READ LandLine WRITE setLandLine)
    Q_PROPERTY(QString MobileNumber READ MobileNumber WRITE setMobileNumber)
    Q_PROPERTY(QString Occupation READ Occupation WRITE setOccupation)
    Q_PROPERTY(QString Employer READ Employer WRITE setEmployer)
    Q_PROPERTY(QString EmployerAddress READ EmployerAddress WRITE setEmployerAddress)

public:
    explicit ctlContact(QWidget* parent = nullptr);
    ~ctlContact() override;

    // Setup, written by the embedding code after creation; write-only, so not Qt properties
    // (those need a reader), but reached by name as Q_INVOKABLE writers.
    Q_INVOKABLE void setFrameEnabled(bool enabled);
    Q_INVOKABLE void setContactType(const QString& caption);
    // Shows the information line with the text; the empty text leaves the line empty and
    // closes the space it takes.
    Q_INVOKABLE void setInfoMsg(const QString& text);
    Q_INVOKABLE void setUsesAddress(bool uses);
    Q_INVOKABLE void setUsesRelationship(bool uses);
    Q_INVOKABLE void setUsesJob(bool uses);

    QString LastName() const;
    void setLastName(const QString& v);
    QString FirstName() const;
    void setFirstName(const QString& v);
    QString MiddleName() const;
    void setMiddleName(const QString& v);
    // first|middle|last; written as that or as blank-separated words.
    QString FullName() const;
    void setFullName(const QString& v);
    QString Address() const;
    void setAddress(const QString& v);
    QString Relation() const;
    void setRelation(const QString& v);
    // The digits typed, or a stored number exactly as it was written (see MaskedEdit).
    QString LandLine() const;
    void setLandLine(const QString& v);
    QString MobileNumber() const;
    void setMobileNumber(const QString& v);
    // Descriptions only: writing shows the text without looking up a code.
    QString Occupation() const;
    void setOccupation(const QString& v);
    QString Employer() const;
    void setEmployer(const QString& v);
    QString EmployerAddress() const;
    void setEmployerAddress(const QString& v);

    // Back to the designed empty state: every box empty, no relation, no occupation or
    // employer. Looks nothing up (writing an empty employer would look its address up).
    void clear();

    // The entries the relation list offers, in order.
    static const QStringList& relations();

    // The designed size, in the font in use. The children are placed at designed positions, so
    // a layout that gives less would cut them off.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    Q_DECLARE_PRIVATE_D(m_d, ctlContact)
    std::unique_ptr<ctlContactPrivate> m_d;
};

} // namespace Tavrolin
