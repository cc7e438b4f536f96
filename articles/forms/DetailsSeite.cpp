/*
 * Builds the article form's "Details" page from a table of fields, giving each entry a label and a
 * lookup or text box bound to the buffered article row. The inputs write to that row through the
 * form's binder, and a binder refresh brings changes made in code back onto the page. Special
 * handling for the drawing, price unit, country, grade, base material and revenue account is
 * attached after the loop, because it looks the finished inputs up by field name. The handlers
 * first fetch the current article cursor and do nothing if there is none.
 */
#include "articles/forms/DetailsSeite.h"

#include "articles/pages/Seitenregeln.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/StandardForm2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace Z = mivo::fields::artzusatz;
namespace wer = mivo::fields::werkstoff;
namespace lan = mivo::fields::laender;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kArtikel = QStringLiteral("artikel");
const QString kZusatz = QStringLiteral("artzusatz");
// Both sides compare as text after trimming, so a stored "3 " still matches "3". A setting that is
// not there reads as "0" and leaves its feature off.
bool global(const char* key, const char* wert) {
    return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == QString::fromUtf8(wert);
}

// One input of the page. With `typ` 0 the entry becomes a text box and `anzeige` stays null. With
// another `typ` it becomes a lookup, and `limit` is not used. A `limit` of 0 means that no input
// limit is set.
struct Feld {
    const char* caption;
    const char* feld;
    int typ;              // lookup type, 0 = a text or number box
    const char* anzeige;  // the lookup's shown field
    bool preis;           // a change recomputes the sales price
    int limit;
};
// The order decides the place on the page, since the constructor fills the grid in this sequence.
// Inserting an entry moves all later ones by one cell.
const Feld kFelder[] = {
    {"Kunde", A::art_nadrid, 1, mivo::fields::adresse::adr_cmatch, true, 0},
    {"Oberfläche / Beschichtung", A::art_nobfid, 3, mivo::fields::oberflaeche::obf_cbez, false, 0},
    {"Mengeneinheit (Preis)", A::art_neinid, 29, mivo::fields::mengeneinheit::ein_cbez, false, 0},
    {"Mengeneinheit (Stückliste)", A::art_neinid2, 29, mivo::fields::mengeneinheit::ein_cbez, false, 0},
    {"abweichendes Erlöskonto", A::art_erlkto, 3001, mivo::fields::konten::kon_ckonto, false, 0},
    {"abweichendes Aufwandskonto", A::art_aufkto, 3001, mivo::fields::konten::kon_ckonto, false, 0},
    {"Hersteller", A::art_cherst, 0, nullptr, true, 0},
    {"Artikel-Nr des Herstellers", A::art_cherst2, 0, nullptr, true, 0},
    {"Ursprungsland", A::art_cland, 0, nullptr, false, 3},
    {"Zolltarifnummer", A::art_czollnr, 0, nullptr, false, 0},
    {"Teileart", A::art_cteilart, 0, nullptr, true, 0},
    {"Werkstoff", A::art_cwerks, 71, mivo::fields::werkstoff::wer_cbez, false, 0},
    {"Kostenart", A::art_ngrpid, 99, mivo::fields::stugrp::grp_cbez, false, 0},
    {"Wiederbeschaffungszeit in Werktagen", A::art_nwbz, 0, nullptr, false, 0},
    {"Norm", A::art_cdin, 0, nullptr, false, 0},
    {"Materialcode Bystronic", A::art_cbystronic, 0, nullptr, false, 20},
    {"Zeichnungs-Nr.", A::art_nzeiid, 1235, mivo::fields::zeichnungen::zei_cnr, false, 0},
    {"Artikelgruppe", A::art_nagrid, 9001, mivo::fields::artgrp::agr_cbez, false, 0},
    {"Basismaterial", A::art_nartid3, 2, A::art_ckbez, false, 0},
    {"Kostenstelle", A::art_nkosid, 25, mivo::fields::kostst::kos_nr, false, 0},
    {"Rohmaterial", A::art_nrohid, 1234, mivo::fields::rohmaterial::roh_cbez, false, 0},
};
}  // namespace

// The lookups `werkstoff`, `basismaterial` and `erloeskonto` are used below without a null check.
// Their entries in kFelder must therefore stay there and keep a lookup type other than 0.
DetailsSeite::DetailsSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("details"));
    ui::Binder& binder = kontext_.form.binder();
    auto* g = new QGridLayout(this);
    int r = 0;
    const bool produktion = frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == u"1";
    // Fills the grid downwards, eleven rows to a block, with a label and an input column in each
    // block. Input number 11 (counted from 0) gets row 11 % 11 = 0 and columns 2 and 3. The 21
    // table entries take numbers 0 to 20, which leaves row 10 of the second block for the
    // production article.
    const auto platz = [&](QWidget* w, QLabel* l) {
        g->addWidget(l, r % 11, (r / 11) * 2);
        g->addWidget(w, r % 11, (r / 11) * 2 + 1);
        ++r;
    };
    for (const Feld& f : kFelder) {
        auto* label = new ui::BaseLabel(QString::fromUtf8(f.caption), this);
        QWidget* w = nullptr;
        if (f.typ) {
            auto* box = new ui::BaseComboText(this);
            box->settings.ntype = f.typ;
            box->settings.canzeigefeld = QString::fromUtf8(f.anzeige);
            // Without a row for this lookup type the box is left unbound and disabled, but it
            // still takes its grid cell and its entry in `eingaben`, so the layout and the
            // searches by field name below stay the same.
            if (ui::lookupTypeRow(f.typ))
                binder.bind(*box, kArtikel, n(f.feld));
            else
                box->setEnabled(false);
            if (f.preis)
                connect(box, &ui::BaseComboText::changeRaised, this, &DetailsSeite::vkPreis);
            w = box;
        } else {
            auto* box = new ui::BaseTextBox(this);
            binder.bind(*box, kArtikel, n(f.feld));
            if (f.limit)
                box->setInputLimit(f.limit);
            if (f.preis)
                connect(box, &ui::BaseTextBox::userChanged, this, &DetailsSeite::vkPreis);
            w = box;
        }
        // The field name serves both as object name and as key in `eingaben`; the code after the
        // loop finds single inputs by it.
        w->setObjectName(n(f.feld));
        eingaben.insert(n(f.feld), w);
        platz(w, label);
        if (f.feld == A::art_erlkto)
            erloeskontoLabel = label;
    }
    // The drawing lookup also writes the drawing's number text.
    if (auto* zeichnung = qobject_cast<ui::BaseComboText*>(eingaben.value(n(A::art_nzeiid))))
        zeichnung->controlsource2 = kArtikel + QLatin1Char('.') + n(A::art_cteil);
    // Leaving the price unit refreshes the whole form.
    if (auto* einheit = qobject_cast<ui::BaseComboText*>(eingaben.value(n(A::art_neinid))))
        connect(einheit, &ui::BaseComboText::changeRaised, this, [this] { kontext_.form.binder().refresh(); });
    // The country: typed into the text box or into the list of countries, stored as typed.
    {
        // The list starts with an empty entry. If the countries table does not exist, the query
        // stays inactive, the loop adds nothing, and a country can still be typed.
        land = new QComboBox(this);
        land->setObjectName(QStringLiteral("laender"));
        ui::editierbarMachen(*land);
        land->addItem(QString());
        db::Database& datenbank = kontext_.form.session().database();
        QSqlQuery q;
        if (datenbank.tableExists(n(lan::kTable)))
            q = datenbank.exec(db::sqlText(u"SELECT {}, {} FROM {} ORDER BY {}", lan::lan_lkz, lan::lan_cland, lan::kTable, lan::lan_lkz));
        // The shown text joins code and name, while the item data holds the code alone. A row
        // "DE", "Deutschland" shows as "DE  Deutschland" and hands "DE" to landGetippt when
        // chosen.
        while (q.isActive() && q.next())
            land->addItem(QStringLiteral("%1  %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed()),
                          q.value(0).toString().trimmed());
        // Both signals come from user actions only, so text set by code does not run landGetippt
        // again.
        connect(land, &QComboBox::activated, this, [this](int i) { landGetippt(land->itemData(i).toString()); });
        connect(land->lineEdit(), &QLineEdit::textEdited, this, &DetailsSeite::landGetippt);
        if (QWidget* text = eingaben.value(n(A::art_cland)))
            if (auto* g2 = qobject_cast<QGridLayout*>(layout())) {
                int zeile, spalte, rs, cs;
                // The cell has to be read before the text box leaves the grid, because afterwards
                // the layout no longer knows its position. The text box and the country list then
                // share that one cell in the ratio 1 to 2.
                g2->getItemPosition(g2->indexOf(text), &zeile, &spalte, &rs, &cs);
                auto* paar = new QWidget(this);
                auto* h = new QHBoxLayout(paar);
                h->setContentsMargins(0, 0, 0, 0);
                g2->removeWidget(text);
                text->setParent(paar);
                h->addWidget(text, 1);
                h->addWidget(land, 2);
                g2->addWidget(paar, zeile, spalte);
            }
    }
    werkstoff = qobject_cast<ui::BaseComboText*>(eingaben.value(n(A::art_cwerks)));
    basismaterial = qobject_cast<ui::BaseComboText*>(eingaben.value(n(A::art_nartid3)));
    erloeskonto = qobject_cast<ui::BaseComboText*>(eingaben.value(n(A::art_erlkto)));
    connect(werkstoff, &ui::BaseComboText::changeRaised, this, &DetailsSeite::werkstoffGewaehlt);
    // The production article stands in the extension row, under its feature switch only (read
    // once for the page, so without it the row is not made).
    if (produktion) {
        auto* label = new ui::BaseLabel(QStringLiteral("Produktionsartikel"), this);
        auto* box = new ui::BaseComboText(this);
        box->setObjectName(n(Z::arz_nartidprod));
        box->settings.ntype = 2;
        box->settings.canzeigefeld = n(A::art_ckbez);
        box->settings.cnummerfeld = n(A::art_nnr);
        if (ui::lookupTypeRow(2))
            binder.bind(*box, kZusatz, n(Z::arz_nartidprod));
        produktionsartikel = box;
        platz(box, label);
    }
    // Row 11 lies below the last used row and takes up the spare height, so the inputs stay
    // together at the top.
    g->setRowStretch(11, 1);

    // Fixed at creation: the revenue account by "Fibu", the base material by "basismat2".
    const bool fibu3 = global("Fibu", "3");
    // Label and box are hidden together; otherwise a caption would stand beside an empty cell.
    erloeskonto->setVisible(!fibu3);
    erloeskontoLabel->setVisible(!fibu3);
    // If the rule finds a base material, it is written into the buffered article row here. If it
    // finds none, the stored value remains. In both cases the box is locked, since the value comes
    // from the rule and not from the user.
    if (global("basismat2", "1")) {
        if (const auto erste = pages::basismaterialErsteZeile(kontext_.form.session(), kontext_.artnid)) {
            if (db::Cursor* art = kontext_.artikel(false))
                art->setValue(n(A::art_nartid3), *erste);
        }
        basismaterial->setEnabled(false);
    }
}

// Runs on each activation, so changes made to the row elsewhere show up here. The base material is
// locked again after the refresh, which keeps it closed to input while the switch is on.
void DetailsSeite::aktivieren(bool) {
    auffrischen();
    if (global("basismat2", "1"))
        basismaterial->setEnabled(false);
}

void DetailsSeite::auffrischen() { kontext_.form.binder().refresh(); }

// Stores at most three characters after trimming, so " DEUT" becomes "DEU". The refresh then
// carries the value into the bound text box beside the list.
void DetailsSeite::landGetippt(const QString& text) {
    db::Cursor* art = kontext_.artikel(false);
    if (!art)
        return;
    art->setValue(n(A::art_cland), text.trimmed().left(3));
    kontext_.form.binder().refresh();
}

// Runs after a change to one of the inputs marked `preis`. The calculation works on the buffered
// row, and the form is refreshed only when it returns true. The counter goes up on each run that
// has an article, whatever the result.
void DetailsSeite::vkPreis() {
    db::Cursor* art = kontext_.artikel(false);
    if (!art)
        return;
    ++vkPreisLaeufe;
    if (pages::vkPreis(kontext_.form.session(), *art))
        kontext_.form.binder().refresh();
}

// Takes the grade name from the article row and not from the box, so the row must already hold the
// new choice when this runs.
void DetailsSeite::werkstoffGewaehlt() {
    db::Cursor* art = kontext_.artikel(false);
    if (!art)
        return;
    const QString name = art->value(n(A::art_cwerks)).toString().trimmed();
    if (name.isEmpty())
        return;
    QSqlQuery q = kontext_.form.session().database().exec(
        db::sqlText(u"SELECT {}, {} FROM {}", wer::wer_cbez, wer::wer_ngew, wer::kTable));
    // Names are compared trimmed on both sides, and the first match ends the search. A matching
    // grade whose weight cannot be read counts as 0, which is different from no match: only the
    // latter leaves `gewicht` empty.
    std::optional<db::Decimal> gewicht;
    while (q.next() && !gewicht)
        if (q.value(0).toString().trimmed() == name)
            gewicht = db::Decimal::parse(q.value(1).toString()).value_or(db::Decimal(0));
    if (!gewicht)
        return;  // a grade that is not in the catalogue offers no weight
    // The rule sees the present weight, its kind, the grade's weight and whether the question was
    // already asked. It answers with nothing to do, ask first, or, for the remaining case, take
    // the weight over without asking.
    const auto regel = pages::gewichtsregel(art->value(n(A::art_ngew)).toDecimal(), int(art->value(n(A::art_ngewart)).toInt()),
                                            *gewicht, labfrage);
    if (regel == pages::Gewichtsregel::Nichts)
        return;
    if (regel == pages::Gewichtsregel::Fragen) {
        // Set before the box opens, so that a "No" also counts as asked.
        labfrage = true;
        if (frame::basemsgbox(QStringLiteral("Möchten Sie das spez. Gewicht des Werkstoffs übernehmen ?"),
                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Gewicht")) != frame::ResultYes)
            return;
    }
    // Weight and `art_ngewart` are written as a pair before the refresh, so the page does not show
    // the new weight with the old kind.
    art->setValue(n(A::art_ngew), *gewicht);
    art->setValue(n(A::art_ngewart), 4);
    kontext_.form.binder().refresh();
}

}  // namespace mivo::articles
