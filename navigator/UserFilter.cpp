#include "navigator/UserFilter.h"

#include "frame/core/AppContext.h"
#include "frame/forms/UserauswahlDialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace mivo::navigator {

UserFilter::UserFilter(db::Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("user"));
    button_ = new QPushButton(QStringLiteral("..."), this);
    button_->setObjectName(QStringLiteral("cmduser"));
    row->addWidget(box_);
    row->addWidget(button_);
    const frame::AppContext& app = frame::appContext();
    const bool may = app.user.lpersonalabteilung || app.user.nuserlogin == 1 || app.user.labteilungsleiter;
    box_->setEnabled(may);
    button_->setEnabled(may);
    connect(box_, &QLineEdit::textEdited, this, &UserFilter::typed);
    connect(box_, &QLineEdit::editingFinished, this, &UserFilter::leave);
    connect(button_, &QPushButton::clicked, this, &UserFilter::pick);
    setNuser(0);
}

const std::vector<UserCandidate>& UserFilter::candidates() {
    if (!loaded_) {
        const frame::AppContext& app = frame::appContext();
        candidates_ = loadUserCandidates(db_, app.user.labteilungsleiter ? app.user.nuserlogin : 0);
        loaded_ = true;
    }
    return candidates_;
}

void UserFilter::setNuser(qint64 id) {
    nuser_ = id != 0 ? id : frame::appContext().user.nuserlogin;
    box_->setText(userBoxName(db_, nuser_));
}

void UserFilter::typed(const QString& text) {
    const TypeAhead hit = userTypeAhead(candidates(), text, box_->cursorPosition());
    if (!hit.hit)
        return;
    box_->setText(hit.text);
    box_->setSelection(int(hit.text.size()), hit.caret - int(hit.text.size()));
    if (hit.nuser > 0)
        nuser_ = hit.nuser;
}

void UserFilter::leave() {
    frame::AppContext& app = frame::appContext();
    app.nav.akt_nuser = int(nuser_);
    app.nav.aid = {nuser_};
    app.refresh.laktualisieren = true;
    app.refresh.labfrageneu = true;
    app.refresh.lneuereintrag = true;
    if (relist)
        relist();
}

void UserFilter::pick() {
    frame::UserauswahlRequest request;
    request.restrictToUser = frame::appContext().user.nuserlogin;
    request.noGroups = typeCode == 26;
    nuser_ = frame::appContext().user.nuserlogin;
    const auto answer = frame::userauswahl(db_, request, this);
    if (answer && !answer->labort) {
        if (answer->nuser > 0)
            nuser_ = answer->nuser;
        else if (answer->nuserg > 0)
            nuser_ = -qint64(answer->nuserg);
    }
    setNuser(nuser_);
    leave();
}

}  // namespace mivo::navigator
