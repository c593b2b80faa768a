#pragma once

// The library's public age calculator. Hosts see it in the type information but do not create
// it; the library keeps one instance in the shared state.

#include "Tavrolin/platform/Identifiers.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/tavrolin_export.h"

#include <QObject>
#include <QString>
#include <memory>

namespace Tavrolin {

class clsDemographicsPrivate;

class TAVROLIN_EXPORT clsDemographics : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ClassID", TAVROLIN_CLASSID_clsDemographics)
    Q_CLASSINFO("InterfaceID", TAVROLIN_IID_clsDemographics)
    Q_PROPERTY(Tavrolin::DbConnection* Con READ Con WRITE setCon)
public:
    explicit clsDemographics(QObject* parent = nullptr);
    ~clsDemographics() override;

    // Kept for the host; nothing here reads it.
    DbConnection* Con() const;
    void setCon(DbConnection* con);

    Q_INVOKABLE void Init() {}
    // Age in whole years: floor((days from birth to now + 1) / 365.25); 0 when either text is
    // not a date.
    Q_INVOKABLE short ComputeAge(const QString& strBirth, const QString& strNow) const;

private:
    Q_DECLARE_PRIVATE_D(m_d, clsDemographics)
    std::unique_ptr<clsDemographicsPrivate> m_d;
};

} // namespace Tavrolin
