#pragma once

#include <functional>
#include <memory>

#include "frame/locks/Sperren.h"
#include "ui/base/StandardForm.h"

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace mivo::db {
class Cursor;
}

namespace mivo::ui {

class BaseButton;
class Rollbereich;

// The entry form: edits stay in the buffers of its cursors until OK saves them all in one
// commit; the edited record is locked from the end of init() until the form closes.
// Subclasses build their controls, open their cursors, name the main cursor and call init()
// last.
class StandardForm2 : public StandardForm {
    Q_OBJECT
public:
    explicit StandardForm2(const FormSetup& setup, QWidget* parent = nullptr);
    ~StandardForm2() override;

    // The cursor whose current row is the edited record (the "selected table").
    void setMainCursor(const QString& alias) { mainAlias_ = alias; }
    const QString& mainCursor() const { return mainAlias_; }
    // Opens the edited record by key, or a new one with a fresh key when `nid` is 0 or less,
    // as the main cursor. False, after telling the user `notFound`, when the key names no row.
    bool openMainRecord(const QString& alias, const QString& idField, qint64 nid, const QString& notFound);
    bool autosperr = true;  // lock the record in init()

    // Takes the read-only state of the opener (global lreadonly, or as passed), locks the main
    // cursor's current record and re-initialises the controls read-only when needed. False:
    // the lock was refused and given up; the form is hidden and must not be shown.
    bool init(bool readOnly = frame_lreadonly());
    bool lreadonly() const { return readOnly_; }
    bool holdsLock() const { return lockedId_ > 0; }
    // The locked record's stamps for the status bar ("Erstellt :... - Zuletzt geändert :...").
    const QString& statusText() const { return statusText_; }

    // Saves every buffered table (one commit, stamps); the form stays open. Reports a failure
    // in German and keeps every edit. Checks the record lock first: a lock lost with a broken
    // lock connection (someone else holds the record now) refuses the save.
    Q_INVOKABLE bool saveall();
    // The record lock was lost: the form turned read-only and saves nothing.
    bool lockLost() const { return lockLost_; }
    // OK: own steps (beforeSave), save, then release the lock and close. Nothing closes on a
    // failed save.
    bool okClick();
    // Cancel: asks when anything is pending; Yes reverts and closes, No (or no answer within
    // 15 s) keeps form, edits and lock. True when the form closed.
    bool cancelClick();

    bool lsaved = false;
    bool lneuereintrag = false;
    bool laktualisieren = false;

    BaseButton* okButton() const { return ok_; }
    BaseButton* cancelButton() const { return cancel_; }
    // Forms where Enter must not save: no button of the form becomes the default one, so
    // Enter presses neither OK nor whichever button follows the focus. Called once the form's
    // buttons exist.
    void enterOhneKnopf();
    // The previous and next buttons, hidden unless a form shows them: each stores the edits as
    // OK does, closes the form and hands `weiter` the edited record's id and the step (-1, +1),
    // so that the opener opens the neighbouring row of its list.
    void showRecordButtons(std::function<void(qint64 id, int schritt)> weiter);
    BaseButton* previousButton() const { return previous_; }
    BaseButton* nextButton() const { return next_; }
    QLabel* titleLabel() const { return title_; }
    // Where subclasses put their controls (above the button row).
    QVBoxLayout* contentLayout() const { return content_; }

    static const QString kCancelQuestion;

protected:
    // Own steps before the save; false keeps the form open with nothing saved.
    virtual bool beforeSave() { return true; }
    // For a form that commits its rows itself (in beforeSave): what a save of changes reports,
    // the refresh of the navigator's list and, for a new entry, its id.
    void gespeichertMelden(bool neuerEintrag, qint64 id);
    virtual void afterSave() {}
    // What Cancel takes back besides the buffers (work a command committed at once); runs
    // before the buffers are reverted.
    virtual void beforeRevert() {}
    // The first showing fits the window to its parts within the screen, unless the size came
    // from the store or this is already set (a form reopened in its predecessor's place).
    void showEvent(QShowEvent* event) override;
    bool hoeheAngepasst_ = false;
    void escapeConfirmed() override;
    void closeBoxRequested() override;
    void unloadForm() override;
    // Claims the logical lock of a stored record of the cursor through the lock dialog; a
    // failing lock service is told and means "not opened".
    frame::SperrenResult claimRecord(const db::Cursor& cursor, qint64 id);
    // The record's lock went to another workstation: the form turns read-only, OK goes off,
    // every later save is refused, and the user is told.
    void onLockLost();

private:
    static bool frame_lreadonly();
    void watchLock();
    void releaseLock();
    void revertAndClose();
    // The buffers as the opening left them (a new record with its defaults, pages filled as
    // they were shown): taken when init() ends and again at the user's first key or click in
    // the form. Cancel asks only when the buffers differ from them.
    struct Geoeffnet;
    void geoeffnetMerken();
    bool echtGeaendert();
    std::shared_ptr<const Geoeffnet> geoeffnet_;
    QObject* ersteEingabe_ = nullptr;

    QString mainAlias_;
    QString lockedTable_;
    qint64 lockedId_ = 0;
    int lostToken_ = 0;
    bool lockLost_ = false;
    bool readOnly_ = false;
    QString statusText_;
    BaseButton* ok_ = nullptr;
    BaseButton* cancel_ = nullptr;
    BaseButton* previous_ = nullptr;
    BaseButton* next_ = nullptr;
    std::function<void(qint64, int)> weiter_;
    QLabel* title_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    Rollbereich* rollbereich_ = nullptr;  // holds content_
};

}  // namespace mivo::ui
