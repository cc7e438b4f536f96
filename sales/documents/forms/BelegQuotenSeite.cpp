#include "sales/documents/forms/BelegQuotenSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "sales/documents/editor/Quoten.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/StandardForm2.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {
namespace Q = mivo::fields::auftragquoten;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

BelegQuotenSeite::BelegQuotenSeite(BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    grid_ = new ui::BaseGrid(this, true);
    grid_->setObjectName(QStringLiteral("grid1"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    reihe->addWidget(grid_, 1);
    auto* knoepfe = new QVBoxLayout;
    hinzufuegen_ = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    hinzufuegen_->setObjectName(QStringLiteral("basebutton1"));
    knoepfe->addWidget(hinzufuegen_);
    knoepfe->addStretch(1);
    reihe->addLayout(knoepfe);
    // Adding a quota belongs to the order controlling; without it the command says so.
    connect(hinzufuegen_, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(QStringLiteral("Quoten"), [this] { belegBefehl(QStringLiteral("Quote hinzufügen"), kontext_); });
    });
}

void BelegQuotenSeite::sperren() {
    grid_->setEnabled(false);
    hinzufuegen_->setEnabled(false);
}

void BelegQuotenSeite::aktivieren(bool erstes) {
    if (positionenQuotiert(kontext_.doc.database(), kontext_.doc.aufnid)) {
        gesperrt_ = true;
        frame::basemsgbox(positionenQuotiertText(), frame::IconExclamation, QStringLiteral("Quoten"));
    }
    belegQuoten(kontext_.doc.session(), kontext_.doc.aufnid);
    if (erstes)
        grid_->setRecordSource(kontext_.doc.session(), n(kQuoten),
                               {{{}, n(Q::auq_nmonat), QStringLiteral("Monat"), false},
                                {{}, n(Q::auq_njahr), QStringLiteral("Jahr"), false},
                                {{}, n(Q::auq_nproz), QStringLiteral("Prozent"), false},
                                {{}, n(Q::auq_nwert), QStringLiteral("Wert"), false}});
    auffrischen();
}

void BelegQuotenSeite::auffrischen() {
    grid_->refresh();
    if (gesperrt_)
        sperren();
    else
        hinzufuegen_->setEnabled(!kontext_.form.lreadonly() && !kontext_.doc.lreadonly);
}

}  // namespace mivo::sales::forms
