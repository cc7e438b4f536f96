/*
 * Shows the tender header of a sales document as five framed groups of text boxes. The constructor
 * makes sure the header row exists, lays the groups out from a local table and binds each box to
 * its field through the form's own binder. Every box is also kept under its field name, which
 * serves both lookup and refreshing. Each later showing ensures the row again before the boxes are
 * read from it.
 */
#include "sales/panels/forms/GaebinfoPanel.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/Gaebkopf.h"
#include "schema/Fields.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>


namespace mivo::sales::panels::forms {

namespace {
namespace G = mivo::fields::aufgaeb;
// Captions and titles contain umlauts and ß, so the literals have to be UTF-8 for this conversion.
QString n(const char* name) { return QString::fromUtf8(name); }
constexpr int kHoechstens = 50;  // what any box takes, whatever its field holds

struct Zeile {
    const char* caption;
    const char* feld;
    const char* daneben = nullptr;  // a second field beside the first
};
// One frame on the page, with its lines from top to bottom.
struct Gruppe {
    const char* titel;
    std::vector<Zeile> zeilen;
};
}  // namespace

GaebinfoPanel::GaebinfoPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("gaebinfo"));
    // The row first: the boxes bind to it.
    gaebkopf(kontext_.doc);
    // A new field needs only an entry here. Its name must not occur twice: felder_ keeps one box
    // per name, and auffrischen() would miss the box that was replaced.
    const std::vector<Gruppe> gruppen = {
        {"Projekt-Daten", {{"Projektbezeichnung:", G::agb_clblprj}, {"Projektname:", G::agb_cnameprj}}},
        {"Vergabe-Daten",
         {{"Art der Ausschreibung:", G::agb_ccat},
          {"Ort der Angebotsabgabe:", G::agb_csubmloc},
          {"Datum der Angebotseröffnung:", G::agb_copendate},
          {"Uhrzeit der Angebotseröffnung:", G::agb_copentime},
          {"Ende der Zuschlagsfrist:", G::agb_cevalend}}},
        {"Ausführungstermine:", {{"Ausführungsbeginn:", G::agb_ccnststart}, {"Ausführungsende:", G::agb_ccnstend}}},
        {"Auftraggeber-Daten:",
         {{"Auftraggeber:", G::agb_cname1},
          {"Name:", G::agb_cname2},
          {"Straße:", G::agb_cstr},
          {"PLZ/Ort:", G::agb_cpcode, G::agb_ccity}}},
        {"LV-Daten", {{"LV-Bezeichnung:", G::agb_clblboq}, {"LV-Name:", G::agb_clvname}}},
    };
    ui::Binder& binder = kontext_.form.binder();
    // The parent is the group's frame, so the boxes are deleted with it.
    const auto box = [&](const char* feld, QWidget* eltern) {
        auto* b = new ui::BaseTextBox(eltern);
        b->setObjectName(n(feld));
        binder.bind(*b, n(G::kTable), n(feld));
        b->setInputLimit(kHoechstens);  // the field's own width limits it further
        felder_.insert(n(feld), b);
        return b;
    };
    auto* aussen = flach();
    aussen->setContentsMargins(10, 10, 10, 10);
    auto* spalten = new QHBoxLayout;
    aussen->addLayout(spalten);
    aussen->addStretch(1);
    QVBoxLayout* links = new QVBoxLayout;
    QVBoxLayout* rechts = new QVBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addLayout(rechts, 1);
    // The index chooses the column: groups 0 to 2 go left, 3 and 4 go right. A group inserted
    // further up therefore shifts those after it and may push one across.
    for (std::size_t i = 0; i < gruppen.size(); ++i) {
        const Gruppe& g = gruppen[i];
        auto* rahmen = new QGroupBox(n(g.titel), this);
        auto* raster = new QGridLayout(rahmen);
        int z = 0;
        for (const Zeile& zeile : g.zeilen) {
            raster->addWidget(new QLabel(n(zeile.caption), rahmen), z, 0);
            // For "PLZ/Ort:" the postcode box is capped at 90 pixels and the town box takes the
            // rest of the line. Both are bound and registered separately.
            if (zeile.daneben) {
                auto* reihe = new QHBoxLayout;
                ui::BaseTextBox* erste = box(zeile.feld, rahmen);
                erste->setMaximumWidth(90);
                reihe->addWidget(erste);
                reihe->addWidget(box(zeile.daneben, rahmen), 1);
                raster->addLayout(reihe, z, 1);
            } else {
                raster->addWidget(box(zeile.feld, rahmen), z, 1);
            }
            ++z;
        }
        raster->setColumnStretch(1, 1);
        (i < 3 ? links : rechts)->addWidget(rahmen);
    }
    links->addStretch(1);
    rechts->addStretch(1);
    // Runs after the loop because it works on the boxes that exist under the page. Either the form
    // or the document being read-only is enough.
    ui::reinitReadOnly(this, kontext_.form.lreadonly() || kontext_.doc.lreadonly);
}

// The order matters: the row must exist before the boxes read from it. The first showing is
// treated like the others.
void GaebinfoPanel::aktivieren(bool) {
    gaebkopf(kontext_.doc);
    auffrischen();
}

// The hash gives no fixed order, which does not matter since each box reads only its own field.
void GaebinfoPanel::auffrischen() {
    for (ui::BaseTextBox* b : felder_)
        b->refreshFromCursor();
}

}  // namespace mivo::sales::panels::forms
