#pragma once

#include "ui/base/Binder.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::frame {
class RecordLocks;
class SperreDialogRunner;
}  // namespace mivo::frame

namespace mivo::ui {

// How a form is set up by its opener.
struct FormSetup {
    db::Database* database = nullptr;         // default: the tenant's (appContext)
    db::DataSession* sharedSession = nullptr; // run in the caller's session (dialogs)
    QString formName;                         // <form>.cfg and the geometry key; default objectName
    int typeCode = 0;                         // for_nstatus / col_ntyp
    frame::RecordLocks* locks = nullptr;      // logical record locks; none = nothing is locked
    frame::SperreDialogRunner* lockDialog = nullptr;
    bool serviceSession = false;  // sharedSession is the form's own service's (inSitzung), not a caller's
};

// The setup of a form that runs in its service's session and database, named `name` unless the
// opener named it.
inline FormSetup inSitzung(FormSetup setup, db::DataSession& session, db::Database& database, const QString& name) {
    setup.sharedSession = &session;
    setup.serviceSession = true;
    setup.database = &database;
    if (setup.formName.isEmpty())
        setup.formName = name;
    return setup;
}

// Base of every form: a private data session (or the caller's), the caption, the Escape
// question, the per-user window geometry and the configuration script.
class StandardForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool lchangedreally READ lchangedreally WRITE setLchangedreally)
    Q_PROPERTY(bool noescape MEMBER noescape)

public:
    explicit StandardForm(const FormSetup& setup, QWidget* parent = nullptr);
    ~StandardForm() override;

    db::DataSession& session() { return *session_; }
    bool sharesCallerSession() const { return !ownSession_; }
    Binder& binder() { return binder_; }
    const FormSetup& setup() const { return setup_; }
    QString formName() const;

    bool lchangedreally() const { return changedReally_; }
    void setLchangedreally(bool on) { changedReally_ = on; }
    bool noescape = false;
    bool lformunload = false;  // set once the form has closed

    // A new row in the alias with a fresh key (see frame::neuer_datensatz).
    qint64 neuer_datensatz(const QString& alias, const QString& idField, bool lrecycle = false,
                           const QString& realTable = {}, bool lnocheckexist = false);
    // The window this form opened; replacing or clearing it closes the previous one.
    QWidget* subform() const { return subform_; }
    void setSubform(QWidget* form);

    // Applies `<configuration folder>/<form>.cfg`, or when there is no such file the form's
    // script in the tenant's `uiconfig` (read once per form); a failing line shows the
    // "Config" message once per form and leaves the form usable. True when no script failed.
    bool runconfig();

    // Text of the Escape question.
    static const QString kEscapeQuestion;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;

    // Escape was confirmed: close without saving.
    virtual void escapeConfirmed();
    // The window's close box was used; default: close without saving.
    virtual void closeBoxRequested();
    // Last step of every close (locks, flags); the base stores the geometry.
    virtual void unloadForm();
    // Ends the form with the result (runs unloadForm once).
    void finish(int result);
    // Whether the opening took the user's stored window geometry (then the form keeps it).
    bool geometryFromStore() const { return geometryFromStore_; }

private:
    void restoreGeometryOnce();

    FormSetup setup_;
    std::unique_ptr<db::DataSession> ownSession_;
    db::DataSession* session_ = nullptr;
    Binder binder_;
    bool changedReally_ = false;
    bool finishing_ = false;
    bool unloaded_ = false;
    bool geometryRestored_ = false;
    bool geometryFromStore_ = false;
    bool configFailedShown_ = false;
    std::optional<QString> tenantScript_;  // the uiconfig row's text, once read
    QPointer<QWidget> subform_;
};

}  // namespace mivo::ui
