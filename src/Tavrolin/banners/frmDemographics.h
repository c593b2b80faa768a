#pragma once

// The window that shows one patient's demographic record modally. One window per
// user-interface thread, shared by the patient header and the patient search control; every
// opening gets a record control of its own, freed once the window has closed.

#include "Tavrolin/platform/LiveObject.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

class QPushButton;

namespace Tavrolin {

class ctlPatMaster;

class frmDemographics : public QDialog {
    Q_OBJECT
public:
    // The caption of a window opened without one of the caller's.
    static constexpr const char* kCaption = QT_TR_NOOP("Tavrolin Record");

    explicit frmDemographics(QWidget* parent = nullptr);
    ~frmDemographics() override;

    // The window of this user-interface thread, created on first use. It is placed over the
    // window of `context`, so that it opens centred on the caller and goes when that window goes.
    static frmDemographics& shared(QWidget* context);

    // How a caller opens the record of one admission: `prepare` writes the record control (the
    // numbers, which set it up and load the record, and the rights) and anything else the
    // caller does before the window shows (caption, LastPatient.txt); then the window is shown
    // modally and the call returns when it has closed. When `prepare` fails, nothing is shown
    // and its error reaches the caller. The record control is freed on every path, after the
    // modal call has returned, so the next opening starts afresh.
    using Prepare = std::function<void(frmDemographics& window, ctlPatMaster& record)>;
    static void open(QWidget* context, const Prepare& prepare);

    // The record control of the opening under way, created when the window has none.
    ctlPatMaster* ctlPatMaster1();
    // The same without creating one: null before an opening and after the window has closed.
    ctlPatMaster* currentRecord() const;

    // "Clos&e": closes the window without saving.
    QPushButton* closeButton() const { return cmdCancel; }

private:
    LiveObject m_live;
    // Frees the record control and gives the window its designed caption back.
    void unload();

    QPointer<ctlPatMaster> m_record;
    QPushButton* cmdCancel = nullptr;
    bool m_opening = false;
};

} // namespace Tavrolin
