/*
 * Edits the quotas of a document in a grid over the session's `kQuoten` cursor. Each activation
 * checks whether the positions carry quotas themselves, prepares the cursor and ends in
 * `auffrischen`, which sets the state of grid and buttons. Adding goes through the command
 * registry, while deleting and cell edits work on the cursor directly.
 */
#include "sales/documents/forms/BelegQuotenSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "sales/documents/editor/Quoten.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/quotas/Belegquoten.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/StandardForm2.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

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
    loeschen_ = new ui::BaseButton(QStringLiteral("Löschen"), this);
    loeschen_->setObjectName(QStringLiteral("basebutton2"));
    knoepfe->addWidget(loeschen_);
    knoepfe->addStretch(1);
    reihe->addLayout(knoepfe);
    // Adding a quota belongs to the order controlling; without it the command says so.
    connect(hinzufuegen_, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(QStringLiteral("Quoten"), [this] {
            belegBefehl(QStringLiteral("Quote hinzufügen"), kontext_);
            auffrischen();
        });
    });
    connect(loeschen_, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(QStringLiteral("Quoten"), [this] {
            db::Cursor* c = kontext_.doc.session().cursor(n(kQuoten));
            // The row is tested before its position is taken, so a click without a cursor or
            // current row does nothing. Passing false reloads the quotas without setting up the
            // columns and the edit connection a second time.
            if (c && !c->eof() && quotas::quoteLoeschen(kontext_.doc.session(), *c, c->position()))
                aktivieren(false);  // the page is shown anew
        });
    });
}

void BelegQuotenSeite::bearbeitet(int row, const QString& feld) {
    db::Cursor* c = kontext_.doc.session().cursor(n(kQuoten));
    if (!c)
        return;
    // The month and year check comes first; an edit that fails it never reaches the calculation,
    // which needs the document's value `auf_nwert`. The grid is refreshed either way, so it shows
    // what the cursor holds.
    if (quotas::monatJahrPruefen(*c, row, feld, Q::auq_nmonat, Q::auq_njahr))
        quotas::belegquoteBearbeitet(*c, row, feld, kontext_.doc.auftrag().value(n(mivo::fields::auftrag::auf_nwert)).toDecimal());
    grid_->refresh();
}

void BelegQuotenSeite::sperren() {
    grid_->setEnabled(false);
    hinzufuegen_->setEnabled(false);
}

void BelegQuotenSeite::aktivieren(bool erstes) {
    // Quotas on the positions lock those of the document. The flag must be set before
    // `auffrischen` runs below, because that is where it takes effect.
    if (positionenQuotiert(kontext_.doc.database(), kontext_.doc.aufnid)) {
        gesperrt_ = true;
        frame::basemsgbox(positionenQuotiertText(), frame::IconExclamation, QStringLiteral("Quoten"));
    }
    // Runs at every activation, and on the first one before the grid takes the cursor as its
    // record source.
    belegQuoten(kontext_.doc.session(), kontext_.doc.aufnid);
    if (erstes)
        grid_->setRecordSource(kontext_.doc.session(), n(kQuoten),
                               {{{}, n(Q::auq_nmonat), QStringLiteral("Monat"), false},
                                {{}, n(Q::auq_njahr), QStringLiteral("Jahr"), false},
                                {{}, n(Q::auq_nproz), QStringLiteral("Prozent"), false},
                                {{}, n(Q::auq_nwert), QStringLiteral("Wert"), false}});
    // Connected on the first activation only. Connecting each time would handle one edit
    // repeatedly, three times after the third visit.
    if (erstes && grid_->cursorModel())
        connect(grid_->cursorModel(), &ui::CursorTableModel::userEdited, this, [this](int row, const QString& feld) {
            frame::geschuetzt(QStringLiteral("Quoten"), [this, row, feld] { bearbeitet(row, feld); });
        });
    auffrischen();
}

void BelegQuotenSeite::auffrischen() {
    grid_->refresh();
    // Form and document must both be writable; either one being read-only is enough to block
    // editing.
    const bool schreibbar = !kontext_.form.lreadonly() && !kontext_.doc.lreadonly;
    loeschen_->setEnabled(schreibbar);
    grid_->setReadOnly(!schreibbar || gesperrt_);
    // The lock outranks `schreibbar`: on a writable document with quoted positions the grid and
    // the add button still end up disabled.
    if (gesperrt_)
        sperren();
    else
        hinzufuegen_->setEnabled(schreibbar);
}

}  // namespace mivo::sales::forms
