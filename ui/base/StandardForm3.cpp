#include "ui/base/StandardForm3.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcUiBase)

namespace mivo::ui {

const QString StandardForm3::kDeleteQuestion = QStringLiteral("Möchten Sie diesen Datensatz wirklich löschen ?");

StandardForm3::StandardForm3(const FormSetup& setup, QWidget* parent) : StandardForm2(setup, parent) {
    buttons_ = new ButtonSet(this);
    buttons_->setObjectName(QStringLiteral("buttonset"));
    contentLayout()->addWidget(buttons_);
    connect(buttons_, &ButtonSet::triggered, this, [this](int a) { runAction(ButtonSet::Action(a)); });
}

StandardForm3::~StandardForm3() {
    releaseLock();
}

bool StandardForm3::init() { return init(frame::appContext().nav.lreadonly); }

bool StandardForm3::init(bool readOnly) {
    const bool wanted = autosperr;
    autosperr = false;  // the base would keep the first record's lock for the form's lifetime
    const bool ok = StandardForm2::init(readOnly);
    autosperr = wanted;
    if (!ok)
        return false;
    lockRecords_ = wanted && !lreadonly() && setup().locks && setup().lockDialog;
    if (!lockCurrent()) {
        hide();
        return false;
    }
    return true;
}

bool StandardForm3::lockCurrent() {
    db::Cursor* c = session().cursor(mainCursor());
    if (!lockRecords_ || !c || !c->table())
        return true;
    const bool onRow = c->position() >= 0 && !c->eof();
    if (!onRow || c->rowAt(c->position()).appended) {
        if (!onRow)
            releaseLock();  // no record left to hold; a new one keeps the previous lock until saved
        return true;
    }
    const qint64 id = c->id();
    if (id <= 0 || id == decidedId_)
        return true;
    const frame::SperrenResult r = claimRecord(*c, id);
    if (!r.open)
        return false;
    releaseLock();
    decidedId_ = id;
    recordReadOnly_ = r.readOnly;
    statusText_ = r.statusText;
    if (r.locked) {
        lockedTable_ = c->table()->name;
        lockedId_ = id;
        // A lock lost to another workstation (a broken lock connection) ends editing here too.
        lostToken_ = setup().locks->addLostHandler([this](const QString& table, qint64 recordId) {
            if (recordId != lockedId_ || table != frame::RecordLocks::lockTableName(lockedTable_))
                return;
            setup().locks->removeLostHandler(lostToken_);
            lostToken_ = 0;
            lockedId_ = 0;  // held elsewhere now: nothing to release
            recordReadOnly_ = true;
            onLockLost();
        });
    }
    return true;
}

void StandardForm3::followCurrent() {
    if (!lockCurrent())
        releaseLock();  // the form is on a record it could not claim: hold nothing, edit nothing
}

void StandardForm3::releaseLock() {
    if (lostToken_ && setup().locks) {
        setup().locks->removeLostHandler(lostToken_);
        lostToken_ = 0;
    }
    if (lockedId_ > 0 && setup().locks) {
        try {
            setup().locks->release(lockedTable_, lockedId_);
        } catch (const std::exception& e) {
            qCWarning(lcUiBase) << "lock release:" << e.what();
        }
    }
    lockedId_ = 0;
    decidedId_ = 0;
    recordReadOnly_ = false;
    statusText_.clear();
}

void StandardForm3::unloadForm() {
    releaseLock();
    StandardForm2::unloadForm();
}

void StandardForm3::setEditing(bool on) {
    reinitReadOnly(this, !on);
    for (ButtonSet::Action a : {ButtonSet::First, ButtonSet::Previous, ButtonSet::Next, ButtonSet::Last,
                                ButtonSet::Find, ButtonSet::Delete})
        buttons_->button(a)->setEnabled(!on);
}

void StandardForm3::showEvent(QShowEvent* event) {
    if (!buttons_->addmode() && !buttons_->editmode())
        setEditing(false);
    if (lreadonly())
        buttons_->setallprop(false);
    StandardForm2::showEvent(event);
}

void StandardForm3::navrefresh() {
    binder().refresh();
}

bool StandardForm3::move(ButtonSet::Action action) {
    db::Cursor* c = session().cursor(mainCursor());
    if (!c || c->rowCount() == 0)
        return false;
    const int before = c->position();
    bool moved = false;
    switch (action) {
    case ButtonSet::First: moved = c->first(); break;
    case ButtonSet::Last: moved = c->last(); break;
    case ButtonSet::Next:
        moved = c->next() && !c->eof();
        if (!moved)
            c->go(before);
        break;
    case ButtonSet::Previous:
        moved = c->prev() && !c->bof();
        if (!moved)
            c->go(before);
        break;
    default: break;
    }
    if (moved && c->position() != before && !lockCurrent()) {
        c->go(before);  // the record is held elsewhere: stay where the lock is
        moved = false;
    }
    navrefresh();
    return moved && c->position() != before;
}

bool StandardForm3::runAction(ButtonSet::Action action) {
    db::Cursor* c = session().cursor(mainCursor());
    switch (action) {
    case ButtonSet::First:
    case ButtonSet::Previous:
    case ButtonSet::Next:
    case ButtonSet::Last:
        if (buttons_->addmode() || buttons_->editmode())
            return false;  // leave add or edit mode first
        return move(action);
    case ButtonSet::Find:
        emit findRequested();
        return true;
    case ButtonSet::Print:
        emit printRequested();
        return true;
    case ButtonSet::Add:
        if (lreadonly() || !c)
            return false;
        if (!buttons_->addmode() && !buttons_->editmode()) {
            c->append();
            buttons_->setAddMode(true);
            setEditing(true);
            navrefresh();
            return true;
        }
        if (!saveall())
            return false;
        followCurrent();  // the saved new record
        buttons_->setAddMode(false);
        buttons_->setEditMode(false);
        setEditing(false);
        navrefresh();
        return true;
    case ButtonSet::Edit:
        if (lreadonly() || !c)
            return false;
        if (!buttons_->editmode() && !buttons_->addmode()) {
            if (!lockCurrent() || recordReadOnly_)
                return false;
            buttons_->setEditMode(true);
            setEditing(true);
            return true;
        }
        session().revertAll();
        // A dropped new record: back to the record the form was on.
        if (decidedId_ > 0 && c->id() != decidedId_ && !c->locateById(decidedId_))
            c->first();
        if (c->eof() && c->rowCount() > 0)
            c->last();
        followCurrent();
        buttons_->setAddMode(false);
        buttons_->setEditMode(false);
        setEditing(false);
        navrefresh();
        return true;
    case ButtonSet::Delete:
        if (lreadonly() || !c || c->eof() || c->bof() || !lockCurrent() || recordReadOnly_)
            return false;
        if (frame::basemsgbox(kDeleteQuestion, frame::ButtonsYesNo | frame::IconQuestion | frame::DefaultButton2,
                              QStringLiteral("Löschen")) != frame::ResultYes)
            return false;
        c->markDeleted();
        if (!saveall()) {
            c->recall();
            return false;
        }
        if (!c->next() || c->eof())
            c->last();
        followCurrent();
        navrefresh();
        return true;
    case ButtonSet::Exit:
        return cancelClick();
    }
    return false;
}

}  // namespace mivo::ui
