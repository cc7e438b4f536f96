#include "masters/forms/ReportsRechteForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::masters::forms {

ReportsRechteForm::ReportsRechteForm(const ui::FormSetup& setup, int inhaber, QWidget* parent)
    : StandardForm(setup, parent), inhaber_(inhaber) {
    setObjectName(QStringLiteral("reports_rechte"));
    setWindowTitle(QStringLiteral("Druckberechtigungen"));
    auto* l = new QVBoxLayout(this);
    liste = new QTreeWidget(this);
    liste->setHeaderLabel(QStringLiteral("Druckformulare"));
    rechte_ = persons::druckrechte(session().database(), inhaber_);
    for (const persons::Druckrecht& r : rechte_) {
        auto* item = new QTreeWidgetItem(liste, {r.text});
        item->setCheckState(0, r.erlaubt ? Qt::Checked : Qt::Unchecked);
    }
    l->addWidget(liste);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new ui::BaseButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (speichern())
            finish(QDialog::Accepted);
    });
    auto* abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    l->addLayout(knoepfe);
    resize(380, 480);
}

bool ReportsRechteForm::speichern() {
    for (int i = 0; i < liste->topLevelItemCount() && i < int(rechte_.size()); ++i)
        rechte_[std::size_t(i)].erlaubt = liste->topLevelItem(i)->checkState(0) == Qt::Checked;
    const QString fehler = persons::druckrechteSpeichern(session().database(), inhaber_, rechte_);
    if (fehler.isEmpty())
        return true;
    frame::basemsgbox(fehler, frame::IconExclamation, QString());
    return false;
}

}  // namespace mivo::masters::forms
