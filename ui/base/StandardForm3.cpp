#include "ui/base/StandardForm3.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"

#include <QVBoxLayout>

namespace mivo::ui {

const QString StandardForm3::kDeleteQuestion = QStringLiteral("Möchten Sie diesen Datensatz wirklich löschen ?");

StandardForm3::StandardForm3(const FormSetup& setup, QWidget* parent) : StandardForm2(setup, parent) {
    buttons_ = new ButtonSet(this);
    buttons_->setObjectName(QStringLiteral("buttonset"));
    contentLayout()->addWidget(buttons_);
    connect(buttons_, &ButtonSet::triggered, this, [this](int a) { runAction(ButtonSet::Action(a)); });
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
        buttons_->setAddMode(false);
        buttons_->setEditMode(false);
        setEditing(false);
        navrefresh();
        return true;
    case ButtonSet::Edit:
        if (lreadonly() || !c)
            return false;
        if (!buttons_->editmode() && !buttons_->addmode()) {
            buttons_->setEditMode(true);
            setEditing(true);
            return true;
        }
        session().revertAll();
        if (c->eof() && c->rowCount() > 0)
            c->last();
        buttons_->setAddMode(false);
        buttons_->setEditMode(false);
        setEditing(false);
        navrefresh();
        return true;
    case ButtonSet::Delete:
        if (lreadonly() || !c || c->eof() || c->bof())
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
        navrefresh();
        return true;
    case ButtonSet::Exit:
        return cancelClick();
    }
    return false;
}

}  // namespace mivo::ui
