#pragma once

// The state, children and code of ctlHeader, kept out of the installed header so that they can
// change without breaking hosts; the public members forward here.

#include "Tavrolin/banners/ctlHeader.h"

#include "Tavrolin/platform/LiveObject.h"

#include <QCoreApplication>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Tavrolin {

class ctlHeaderPrivate {
    // Texts keep the public class's context, where translators find them.
    Q_DECLARE_TR_FUNCTIONS(Tavrolin::ctlHeader)

public:
    explicit ctlHeaderPrivate(ctlHeader* q) : q(q) {}
    static ctlHeaderPrivate* get(ctlHeader* c) { return c->d_func(); }

    void init();
    void Init();
    void setUserID(const QString& userId);
    void setClsUserSet(QObject* userSettings);
    void setHospNum(const QString& hospNum);
    void setIdNum(const QString& idNum);
    void ShowDemographics();
    QSize sizeHint() const;
    QSize minimumSizeHint() const;
    void setSummaryShown(bool shown);

    QString caption() const;
    void refreshSummary();

    LiveObject m_live;
    QString m_myHospNum;
    QString m_myIdNum;
    QString m_patientName;
    QString m_rights;
    QPointer<DbConnection> m_con;
    bool m_summaryShown = true;

    QLineEdit* txtPatientName = nullptr;
    QPushButton* cmdEdit = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QPlainTextEdit* txtSummary = nullptr;

    ctlHeader* const q;
};

} // namespace Tavrolin
