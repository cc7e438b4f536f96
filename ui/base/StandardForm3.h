#pragma once

#include "ui/base/ButtonSet.h"
#include "ui/base/StandardForm2.h"

namespace mivo::ui {

// Entry form that pages through the rows of its main cursor with a button set. Edits are
// allowed in edit or add mode only; "Speichern" saves and "Verwerfen" reverts. The record
// lock follows the current record: every move claims the new record first and gives up the
// previous one; a refused claim leaves the form where it was.
class StandardForm3 : public StandardForm2 {
    Q_OBJECT
public:
    explicit StandardForm3(const FormSetup& setup, QWidget* parent = nullptr);
    ~StandardForm3() override;

    // As StandardForm2::init(), with the lock taken by this form, since it moves on.
    // False: the current record's lock was refused; the form is hidden.
    bool init(bool readOnly);
    bool init();
    bool holdsLock() const { return lockedId_ > 0; }
    qint64 lockedRecord() const { return lockedId_; }
    // The current record was opened read-only in the lock dialog: no edit, no delete.
    bool recordReadOnly() const { return recordReadOnly_; }
    const QString& statusText() const { return statusText_; }

    ButtonSet* buttonset() const { return buttons_; }
    // Runs an action as its button would. False when it did nothing (edge of the list,
    // pending edits kept, refused).
    bool runAction(ButtonSet::Action action);

    static const QString kDeleteQuestion;

signals:
    void findRequested();
    void printRequested();

protected:
    // After every move (and after add, save, revert, delete).
    virtual void navrefresh();
    // Browsing shows the record read-only until edit or add mode.
    void showEvent(QShowEvent* event) override;
    void unloadForm() override;

private:
    bool move(ButtonSet::Action action);
    void setEditing(bool on);
    // Makes the lock follow the current record (the lock dialog decides when another holds
    // it). False: refused; the previous record's lock is still held.
    bool lockCurrent();
    // After a move the form could not refuse (save of a new record, delete, revert).
    void followCurrent();
    void releaseLock();

    ButtonSet* buttons_ = nullptr;
    bool lockRecords_ = false;
    QString lockedTable_;
    qint64 lockedId_ = 0;
    int lostToken_ = 0;     // the lock service's lost-lock handler for the held record
    qint64 decidedId_ = 0;  // the record the last claim answered for (locked, read-only or unlocked)
    bool recordReadOnly_ = false;
    QString statusText_;
};

}  // namespace mivo::ui
