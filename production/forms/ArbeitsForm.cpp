/*
 * Edits one work step: its texts, links to other records, hourly rates, flags and folder. The
 * constructor opens the record and binds the fields to its cursor, so those values are loaded and
 * saved by the base form. The number is the exception: it is checked on leaving its box and again
 * in beforeSave, kept in neueNummer_, and applied by afterSave once the record is stored. Former
 * wages picked in a dialog are written to the cursor, after which the bound boxes have to be
 * refreshed.
 */
#include "production/forms/ArbeitsForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/Arbeitsschritt.h"
#include "production/forms/ArblohnDialog.h"
#include "production/forms/Formteile.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>

namespace mivo::production::forms {

namespace {
namespace F = mivo::fields;
namespace A = mivo::fields::arbeitsschritte;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// If the record can't be opened, the constructor returns before any widget exists, so the widget
// members must not be used on such a form.
ArbeitsForm::ArbeitsForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("arbeits"));
    const QString alias = n(A::kTable);
    if (!openMainRecord(alias, n(A::arb_nid), nid, QStringLiteral("Arbeitsschritt nicht gefunden")))
        return;
    // Taken from the opened record, not from `nid`; the title, the id box and the later number
    // checks all compare with this value.
    id_ = session().cursor(alias)->id();
    setWindowTitle(QStringLiteral("Arbeitsschritte     ID %1").arg(id_));

    // Keeps the grid and the current row. Rows placed by hand need weiter() after them, while
    // those made by box() move on by themselves.
    masters::catalogues::Feldzeilen f(*this, alias);
    // The id box is not bound: a new number is given in one step after the save.
    f.beschriftung(QStringLiteral("ID"));
    nummer = new ui::BaseTextBox(this);
    nummer->setObjectName(n(A::arb_nid));
    nummer->setText(QString::number(id_));
    // Only an administrator may type a new number. The event filter below watches for the moment
    // the box is left.
    nummer->setLocked(!frame::appContext().user.luseradmin);
    nummer->installEventFilter(this);
    f.layout()->addWidget(nummer, f.zeile(), 1);
    f.weiter();
    kurzbezeichnung = f.box(QStringLiteral("Kurzbezeichnung"), A::arb_ckbez, 30);
    beschreibung = f.box(QStringLiteral("Beschreibung"), A::arb_cbez, 100);
    kuerzel = f.box(QStringLiteral("Kürzel"), A::arb_ckz, 4);
    f.beschriftung(QStringLiteral("Bemerkung"));
    bemerkung = new ui::BaseEdit(this);
    bemerkung->setObjectName(n(A::arb_mbem));
    bemerkung->setMaximumHeight(60);
    binder().bind(*bemerkung, alias, n(A::arb_mbem));
    f.layout()->addWidget(bemerkung, f.zeile(), 1);
    f.weiter();

    QGridLayout& g = *f.layout();
    // Supplier and article for ordering stay hidden: nothing here reads them.
    const int zeileLieferant = f.zeile();
    // The row number is kept because weiter() moves on, and the loop below needs it to find and
    // hide the widgets of both rows.
    lieferant = nachschlagen(*this, g, zeileLieferant, QStringLiteral("Lieferant"), alias, A::arb_nadrid, 1, F::adresse::adr_cmatch);
    f.weiter();
    const int zeileArtikel = f.zeile();
    artikel = nachschlagen(*this, g, zeileArtikel, QStringLiteral("Artikel für Bestellung"), alias, A::arb_nartid, 2, F::artikel::art_ckbez);
    f.weiter();
    for (int r : {zeileLieferant, zeileArtikel})
        for (int c : {0, 1})
            if (QLayoutItem* it = g.itemAtPosition(r, c); it && it->widget())
                it->widget()->hide();
    // One entry per lookup row. The order fixes both the rows on screen and the positions in
    // `verweise`: 0 is "Fertigungsstufe", 4 is "Mitarbeiter:", the only one with subtype 1.
    const struct {
        const char* caption;
        const char* feld;
        int typ;
        const char* anzeige;
        int subtype;
    } links[] = {{"Fertigungsstufe", A::arb_nferid, 30, F::fertigungsstufe::fer_cbez, 0},
                 {"Arbeitsplatz", A::arb_naplid, 23, F::arbeitsplatz::apl_cbez, 0},
                 {"Kostenstelle", A::arb_nkosid, 25, F::kostst::kos_cbez, 0},
                 {"Kapazitätsgruppe", A::arb_nkgrid, 39, F::kapagrp::kgr_cbez, 0},
                 {"Mitarbeiter:", A::arb_nperid, 8, F::person::per_cname, 1}};
    for (const auto& l : links) {
        verweise.push_back(nachschlagen(*this, g, f.zeile(), n(l.caption), alias, l.feld, l.typ, l.anzeige, l.subtype));
        f.weiter();
    }
    reihenfolge = f.box(QStringLiteral("Reihenfolge"), A::arb_nsort);
    anzahlWerker = f.box(QStringLiteral("Anzahl Werker"), A::arb_nanzper);
    puffertage = f.box(QStringLiteral("Puffertage"), A::arb_npuffer);

    auto* saetze = new QGroupBox(this);
    auto* s = new QGridLayout(saetze);
    s->addWidget(new ui::BaseLabel(QStringLiteral("für Kalkulation"), saetze), 0, 1);
    s->addWidget(new ui::BaseLabel(QStringLiteral("für Nachkalkulation"), saetze), 0, 3);
    // First index: the ordinary or the internal rate; second index: calculation or
    // post-calculation. satz uses the same indexes, so satz[1][0] is the internal rate for
    // calculation.
    const char* felder[2][2] = {{A::arb_nstdsatz, A::arb_nstdsatza}, {A::arb_nstdsatz2, A::arb_nstdsatz2a}};
    const char* zeilen[2] = {"Verrechnungssatz", "Verrechnungssatz (intern)"};
    for (int r = 0; r < 2; ++r) {
        s->addWidget(new ui::BaseLabel(n(zeilen[r]), saetze), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            auto* box = new ui::BaseTextBox(saetze);
            box->setObjectName(n(felder[r][c]));
            binder().bind(*box, alias, n(felder[r][c]));
            satz[r][c] = box;
            // Each box is followed by its euro sign: c = 0 uses columns 1 and 2, c = 1 uses 3 and
            // 4. The headings stand in 1 and 3 for that reason, and column 5 is free for the
            // button.
            s->addWidget(box, r + 1, 1 + 2 * c);
            s->addWidget(new ui::BaseLabel(QStringLiteral("€"), saetze), r + 1, 2 + 2 * c);
        }
    }
    bisherigeLoehne = new ui::BaseButton(QStringLiteral("..."), saetze);
    bisherigeLoehne->setObjectName(QStringLiteral("bisherigeLoehne"));
    bisherigeLoehne->setToolTip(QStringLiteral("bisherige Löhne"));
    s->addWidget(bisherigeLoehne, 1, 5);
    connect(bisherigeLoehne, &QPushButton::clicked, this, &ArbeitsForm::bisherigeLoehneClick);
    g.addWidget(saetze, f.zeile(), 0, 1, 2);
    f.weiter();

    // The order here is the order on screen, read row by row in two columns.
    const std::pair<const char*, const char*> flags[] = {
        {"In Zeiterfassung anzeigen", A::arb_lanzeig},
        {"Vorgabe bei man. Zeitbuchungen", A::arb_ldefault},
        {"Immer in Kalkulation anzeigen", A::arb_limmer},
        {"Standard für Zuschlagsberechnung", A::arb_lzuschlag},
        {"In Planung als Montage anzeigen", A::arb_lmontage},
        {"In Laserkalkulation anzeigen", A::arb_llaser},
        {"Laser Arbeitsschritt", A::arb_llaserarbs},
        {"QS Arbeitsschritt / Letzter Arbeitsschritt", A::arb_lqsarbs},
        {"Sonstiger Laser Arbeitsschritt", A::arb_ldivarbs},
        {"Arbeitsschritt wird nach scannen beendet", A::arb_lbeend}};
    auto* merk = new QGridLayout;
    int i = 0;
    for (const auto& [text, feld] : flags) {
        ui::BaseCheckBox* c = haken(*this, *merk, i / 2, n(text), alias, feld);
        // The helper has already placed the box in the grid. It is taken out, which leaves the
        // widget itself alive, and put back in two columns: entry 7 goes to row 3, column 1.
        merk->removeWidget(c);
        merk->addWidget(c, i / 2, i % 2);
        // Compares the characters; == on two char pointers would compare addresses.
        if (qstrcmp(feld, A::arb_lqsarbs) == 0)
            c->setToolTip(QStringLiteral("Wenn dieser Haken gesetzt ist und mit der Zeiterfassugn auf diesen Arbeitsschritt gestempelt "
                                         "wird, wird in der angestempelten Position der Haken \"Fertigung abgeschlossen\" gesetzt"));
        merkmale.push_back(c);
        ++i;
    }
    g.addLayout(merk, f.zeile(), 0, 1, 2);
    f.weiter();

    ordner = masters::catalogues::feldUndOrdner(*this, f.layout(), kTyp, id_, nkat, std::move(rights));
    // Comes after the last field is built and bound; the result is what the form reports as
    // opened.
    geoeffnet_ = init();
    if (lreadonly())
        nummer->setLocked(true);
}

// -1 stands for text that is no whole number, such as "", "12a" or a value too large for 64 bits.
// nummerPruefen then refuses it along with 0 and negatives.
qint64 ArbeitsForm::eingegebeneNummer() const {
    bool ok = false;
    const qint64 v = nummer->text().trimmed().toLongLong(&ok);
    return ok ? v : -1;
}

// On true, neueNummer_ holds the number to change to, or 0 when the record's own was typed. Each
// refusal shows a message and puts the cursor back in the box.
bool ArbeitsForm::nummerPruefen() {
    const qint64 v = eingegebeneNummer();
    if (v == id_) {
        neueNummer_ = 0;
        return true;
    }
    if (v <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Nummer größer als 0 ein."), frame::IconStop, QStringLiteral("Vergeben"));
        nummer->setFocus();
        return false;
    }
    // The record's own id is passed along with the wanted number. The lookup runs only after the
    // cheaper checks have passed.
    if (nummerVergeben(session().database(), v, id_)) {
        frame::basemsgbox(QStringLiteral("Nummer bereits vergeben"), frame::IconStop, QStringLiteral("Vergeben"));
        nummer->setFocus();
        return false;
    }
    neueNummer_ = v;
    return true;
}

// Gives early notice only: the result is not used, since beforeSave checks again. The event is
// passed on in any case, so the box still handles losing its focus.
bool ArbeitsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nummer && !nummer->locked() && event->type() == QEvent::FocusOut && eingegebeneNummer() != id_)
        nummerPruefen();
    return StandardForm2::eventFilter(watched, event);
}

bool ArbeitsForm::beforeSave() {
    if (!nummer->locked() && eingegebeneNummer() != id_)
        return nummerPruefen();
    // Clears a number accepted earlier. With id 5, typing 12 and leaving the box stores 12; typing
    // 5 again does not run the check, and without this line afterSave would still renumber to 12.
    neueNummer_ = 0;
    return true;
}

// Renumbers as a step of its own, from id_ to neueNummer_. nummerAendern can still refuse after
// the earlier check; its text is then shown and the list is not asked to show the new number.
void ArbeitsForm::afterSave() {
    if (neueNummer_ <= 0 || neueNummer_ == id_)
        return;
    if (const QString fehler = nummerAendern(session(), id_, neueNummer_); !fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconStop, QStringLiteral("Vergeben"));
        return;
    }
    frame::requestListAfterSave(false, neueNummer_);
}

void ArbeitsForm::bisherigeLoehneClick() {
    ui::FormSetup s;
    s.database = &session().database();
    s.formName = QStringLiteral("arblohn");
    ArblohnDialog dialog(s, id_, this);
    // A function set in zeigeVerlauf takes the place of the modal run and receives the dialog
    // itself. Either way the code below goes by the dialog's state afterwards.
    if (zeigeVerlauf)
        zeigeVerlauf(dialog);
    else
        dialog.exec();
    if (dialog.labort)
        return;
    db::Cursor* schritt = session().cursor(n(A::kTable));
    if (schritt && saetzeUebernehmen(session().database(), dialog.gewaehlt(), *schritt)) {
        // The rates went into the cursor without passing through the boxes, so the form is marked
        // as changed by hand, and the refresh brings the new values into the bound boxes. Both are
        // skipped when nothing was taken over.
        setLchangedreally(true);
        binder().refresh();
    }
}

}  // namespace mivo::production::forms
