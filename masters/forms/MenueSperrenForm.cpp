/*
 * Shows the menu as a tree of check boxes for one owner and stores the ticks as that owner's
 * locks. treeupdate turns a chosen user or group into inhaber_, reads the nodes with sperrBaum and
 * builds one tree item for each, so knoten_ and items_ share the same indices. A tick goes through
 * getickt into knoten_ and is painted back from there, and speichern hands knoten_ to the
 * database. While fuellen_ is set, getickt ignores check-state changes, because the code makes
 * them itself.
 */
#include "masters/forms/MenueSperrenForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/UserauswahlDialog.h"
#include "frame/procs/Environment.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::masters::forms {

using namespace mivo::masters::persons;

MenueSperrenForm::MenueSperrenForm(const ui::FormSetup& setup, std::vector<frame::MenuTableRow> menue, QWidget* parent)
    : StandardForm(setup, parent), menue_(std::move(menue)) {
    setObjectName(QStringLiteral("mnu_sperr"));
    setWindowTitle(QStringLiteral("Menü Sperren"));
    // The chooser is a replaceable function, so a caller can put another one in place of the
    // dialog; inhaberWaehlen reads the member at each click.
    personenwahl = [this](const frame::UserauswahlRequest& q) { return frame::userauswahl(session().database(), q, this); };
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Menü für User"), this));
    waehlen = new ui::BaseButton(QString(), this);
    waehlen->setObjectName(QStringLiteral("waehlen"));
    waehlen->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(waehlen, &QPushButton::clicked, this, &MenueSperrenForm::inhaberWaehlen);
    kopf->addWidget(waehlen);
    kopf->addStretch();
    l->addLayout(kopf);
    baum = new QTreeWidget(this);
    baum->setHeaderHidden(true);
    connect(baum, &QTreeWidget::itemChanged, this, &MenueSperrenForm::getickt);
    l->addWidget(baum);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    speichernKnopf = new ui::BaseButton(QStringLiteral("S&peichern"), this);
    connect(speichernKnopf, &QPushButton::clicked, this, &MenueSperrenForm::speichern);
    schliessenKnopf = new ui::BaseButton(QStringLiteral("&Schließen"), this);
    connect(schliessenKnopf, &QPushButton::clicked, this, &MenueSperrenForm::schliessen);
    knoepfe->addWidget(speichernKnopf);
    knoepfe->addWidget(schliessenKnopf);
    l->addLayout(knoepfe);
    resize(420, 560);
}

void MenueSperrenForm::inhaberWaehlen() {
    // An empty personenwahl counts as a cancelled choice. A cancel does not keep the owner shown
    // before but calls treeupdate(0, 0).
    const std::optional<frame::UserauswahlAnswer> a = personenwahl ? personenwahl({}) : std::nullopt;
    if (!a || a->labort)
        treeupdate(0, 0);
    else
        treeupdate(a->nuser, a->nuserg);
}

void MenueSperrenForm::treeupdate(int person, int gruppe) {
    inhaber_ = sperrInhaber(person, gruppe);
    // Has to be set until the last setCheckState below, since each one emits itemChanged while
    // items_ and knoten_ do not yet match.
    fuellen_ = true;
    baum->setUpdatesEnabled(false);
    baum->clear();
    // clear() has just deleted the tree items, so the pointers to them must go as well.
    items_.clear();
    knoten_.clear();
    speichernKnopf->setEnabled(inhaber_ != 0);
    if (inhaber_ != 0) {
        knoten_ = sperrBaum(session().database(), menue_, inhaber_);
        const QIcon menueBild = style()->standardIcon(QStyle::SP_DirIcon);
        const QIcon eintragBild = style()->standardIcon(QStyle::SP_FileIcon);
        for (const SperrKnoten& k : knoten_) {
            // A parent index below 0 makes a top-level item. Any other parent must already be in
            // items_, so knoten_ has to list parents before their children: a node at index 5 with
            // parent 2 hangs under items_[2].
            QTreeWidgetItem* item = k.parent < 0 ? new QTreeWidgetItem(baum)
                                                 : new QTreeWidgetItem(items_[std::size_t(k.parent)]);
            item->setText(0, frame::uebersetzen(k.text));
            item->setIcon(0, k.menue ? menueBild : eintragBild);
            item->setCheckState(0, k.haken ? Qt::Checked : Qt::Unchecked);
            items_.push_back(item);
        }
        baum->expandAll();
    }
    baum->setUpdatesEnabled(true);
    fuellen_ = false;
}

void MenueSperrenForm::getickt(QTreeWidgetItem* item) {
    if (fuellen_)
        return;
    // The item's position in items_ is the index of its node in knoten_.
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    // hakenSetzen works on the whole node list, so the loop below repaints every box and not just
    // the clicked one.
    hakenSetzen(knoten_, int(it - items_.begin()), item->checkState(0) == Qt::Checked);
    fuellen_ = true;
    for (std::size_t i = 0; i < knoten_.size(); ++i)
        items_[i]->setCheckState(0, knoten_[i].haken ? Qt::Checked : Qt::Unchecked);
    fuellen_ = false;
}

void MenueSperrenForm::speichern() {
    // A non-empty text means the save failed; only an empty one leads on to the notice and closes
    // the form.
    const QString fehler = sperrenSpeichern(session().database(), inhaber_, knoten_);
    if (!fehler.isEmpty()) {
        // The old set stays; the form stays open so the choice is not lost.
        frame::basemsgbox(fehler, frame::IconExclamation, QString());
        return;
    }
    frame::basemsgbox(QStringLiteral("Änderungen werden erst nach Neuanmeldung wirksam"));
    finish(QDialog::Accepted);
}

void MenueSperrenForm::schliessen() {
    if (frame::basemsgbox(QStringLiteral("Ohne Speichern Beeenden ?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Beenden?")) == frame::ResultYes)
        finish(QDialog::Rejected);
}

}  // namespace mivo::masters::forms
