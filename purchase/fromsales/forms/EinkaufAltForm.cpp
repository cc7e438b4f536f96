#include "purchase/fromsales/forms/EinkaufAltForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/fromsales/Einkaufswahl.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::purchase::fromsales::forms {

namespace A = mivo::fields::auftrag;
namespace R = mivo::fields::artikel;

EinkaufAltForm::EinkaufAltForm(const ui::FormSetup& setup, qint64 aufid, qint64 adtid, qint64 artid, QWidget* parent)
    : StandardForm(setup, parent), aufid_(aufid), adtid_(adtid), artid_(aufid == 0 ? artid : 0) {
    setObjectName(QStringLiteral("einkauf_alt"));
    setWindowTitle(QStringLiteral("Einkauf"));
    noescape = true;
    db::Database& db = session().database();
    std::vector<Einkaufswahl> wahl;
    if (artid_ != 0) {
        // An article bound to no sales document: its own bill of material is bought.
        if (!db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND ", R::kTable, R::art_nid) + db::liveRows(db), {artid_})
                 .isValid()) {
            frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconStop, QStringLiteral("Einkauf"));
            return;
        }
        wahl = einkaufswahlArtikel();
    } else {
        const QVariant art = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_nstatus, A::kTable, A::auf_nid) +
                                           db::liveRows(db),
                                       {aufid_});
        if (!art.isValid()) {
            frame::basemsgbox(QStringLiteral("kein Vorgang gefunden"), frame::IconStop, QStringLiteral("kein Vorgang"));
            return;
        }
        wahl = einkaufswahl(art.toInt());
    }
    auto* layout = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    int zeile = 0;
    for (const Einkaufswahl& w : wahl) {
        auto* knopf = new ui::BaseButton(w.knopf, this);
        knopf->setObjectName(w.knopf);
        knopf->setMinimumWidth(knopf->sizeHint().width());
        knopf->setVisible(w.sichtbar);
        const int nart = w.nart;
        connect(knopf, &QAbstractButton::clicked, this, [this, nart] { waehlen(nart); });
        auto* text = new QLabel(w.beschriftung, this);
        text->setVisible(w.beschriftungSichtbar);
        raster->addWidget(knopf, zeile, 0);
        raster->addWidget(text, zeile, 1);
        knoepfe.push_back(knopf);
        beschriftungen.push_back(text);
        ++zeile;
    }
    layout->addLayout(raster);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    okKnopf = ui::addRowButton(unten, this, QStringLiteral("OK"), [this] { finish(QDialog::Accepted); });
    okKnopf->setObjectName(QStringLiteral("ok"));
    layout->addLayout(unten);
    geoeffnet_ = true;
}

void EinkaufAltForm::waehlen(int nart) {
    finish(QDialog::Accepted);
    nav::openEntryForm({QStringLiteral("bestell3"), {aufid_, nart, adtid_, artid_}});
}

}  // namespace mivo::purchase::fromsales::forms
