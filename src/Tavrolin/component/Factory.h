#pragma once

// Creation of the eight controls by programmatic identifier ("Tavrolin.ctlAddress"), as a host
// or a designer creates them. A control lives only inside a container, so a parent is required.
// Refused, with Error 429 naming the identifier: an unknown identifier, the library's internal
// classes (frmBrowse, clsAuditTrail, ...), clsDemographics (described, not creatable) and any
// identifier while the library is unregistered. A null parent is Error 398.

#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <QStringList>
#include <QUuid>

class QWidget;

namespace Tavrolin {

struct ClassTypeInfo;

// The eight creatable identifiers in the order of publicClasses(); empty while unregistered.
TAVROLIN_EXPORT QStringList programmaticIds();

// A new control of that identifier (matched without regard to case) inside the parent, which
// owns it.
TAVROLIN_EXPORT QWidget* createControl(const QString& programmaticId, QWidget* parent);

// The class object of one control: what a host keeps to create controls of that class.
class TAVROLIN_EXPORT ClassFactory {
public:
    const ClassTypeInfo& typeInfo() const { return *m_info; }
    QUuid classId() const;
    QString programmaticId() const;

    // As createControl; refused while the library is unregistered.
    QWidget* create(QWidget* parent) const;

private:
    explicit ClassFactory(const ClassTypeInfo& info) : m_info(&info) {}
    friend TAVROLIN_EXPORT ClassFactory classObject(const QUuid& classId);
    friend TAVROLIN_EXPORT ClassFactory classObject(const QString& programmaticId);

    const ClassTypeInfo* m_info;
};

// The class object of a control by its class identifier or its programmatic identifier; Error
// 429 for any other (clsDemographics included).
TAVROLIN_EXPORT ClassFactory classObject(const QUuid& classId);
TAVROLIN_EXPORT ClassFactory classObject(const QString& programmaticId);

} // namespace Tavrolin
