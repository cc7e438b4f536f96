/*
 * Lists the partial deliveries of one purchase position and lets the user add, edit and delete
 * them. Editing happens in Teillieferung2Form, which works in a session of its own, so the list
 * re-reads its data around each edit. After an edit or a delete, and again before saving,
 * teillieferungenZusammenfassen() is run for the position. Table rows carry the record id, which
 * is how a selected row finds its way back to its delivery.
 */
#include "purchase/positions/forms/TeillieferForm.h"
#include "purchase/positions/forms/Formfeld.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "purchase/positions/Mengenregeln.h"
#include "purchase/positions/Teillieferungen.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/Zeilenliste.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace mivo::purchase::positions::forms {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
int nutzer() { return frame::appContext().user.nuserlogin; }

}  // namespace

// With ohneKnoepfe the three buttons are hidden but still created, because liste() enables and
// disables them in either case.
TeillieferForm::TeillieferForm(const ui::FormSetup& setup, qint64 bdtid, bool ohneKnoepfe, QWidget* parent)
    : StandardForm2(setup, parent), bdtid_(bdtid) {
    setObjectName(QStringLiteral("teilliefer"));
    setWindowTitle(QStringLiteral("Teillieferungen"));
    titleLabel()->hide();
    autosperr = false;
    // Opened on its own: the position is read into this form's session.
    if (!sharesCallerSession() && !session().isOpen(n(B::kTable)))
        session().openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nid), bdtid)).first();
    if (!teillieferungenOeffnen(session(), bdtid_, nutzer()))
        return;
    setMainCursor(n(B::kTable));
    const ui::Zeilenliste l = ui::zeilenliste(this, contentLayout(), QStringLiteral("grdTeillieferungen"),
                                              {QStringLiteral("lieferschein"), QStringLiteral("liefermenge"), QStringLiteral("reklamiert"), QStringLiteral("lieferdatum"),
                                               QStringLiteral("Rechnung"), QStringLiteral("charge"), QStringLiteral("Geprüft"), QStringLiteral("lagerort"),
                                               QStringLiteral("Angenommen")}, QStringLiteral("Teillieferungen"),
                                              {[this] { neu(); }, [this] { bearbeiten(); }, [this] { loeschen(); }});
    grid = l.grid;
    neuKnopf = l.neu;
    bearbeitenKnopf = l.bearbeiten;
    loeschenKnopf = l.loeschen;
    for (ui::BaseButton* b : {neuKnopf, bearbeitenKnopf, loeschenKnopf})
        b->setVisible(!ohneKnoepfe);
    liste();
    resize(820, 360);
    geoeffnet_ = init();
}

// Refills the whole table from the session. It may run only after the grid and buttons exist,
// which is why the constructor calls it late.
void TeillieferForm::liste() {
    const std::vector<TeillieferungZeile> zeilen = teillieferungenListe(session(), bdtid_);
    grid->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const TeillieferungZeile& z = zeilen[std::size_t(r)];
        // The order must match the nine headings given in the constructor, since cells are placed
        // by index alone.
        const QStringList werte = {z.lieferschein, mengeText(z.liefermenge), mengeText(z.reklamiert), z.lieferdatum.toString(QStringLiteral("dd.MM.yyyy")),
                                   z.rechnung, z.charge, z.geprueft, z.lagerort, z.angenommen};
        for (int c = 0; c < werte.size(); ++c) {
            auto* item = new QTableWidgetItem(werte.at(c));
            // Each cell carries the id; bearbeiten() and loeschen() read it from column 0. The
            // table takes ownership of the item and deletes the one it replaces.
            item->setData(Qt::UserRole, z.teiid);
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
    // Selects the first row when none is current, so the buttons have a target. An empty list
    // leaves currentRow() at -1, and both buttons are disabled.
    if (!zeilen.empty() && grid->currentRow() < 0)
        grid->setCurrentCell(0, 0);
    const bool zeile = grid->currentRow() >= 0;
    bearbeitenKnopf->setEnabled(zeile);
    loeschenKnopf->setEnabled(zeile);
}

// The summary runs before the list is read, so the table shows the state after it.
void TeillieferForm::aktualisieren() {
    teillieferungenZusammenfassen(session(), bdtid_, nutzer());
    liste();
}

// Opens the editor for one delivery, 0 standing for a new one. If the deliveries can't be re-read
// first, no editor opens.
void TeillieferForm::editor(qint64 teiid) {
    if (!teillieferungenNeuLesen(session(), bdtid_))
        return;
    ui::FormSetup s = setup();
    // Without a shared session the editor opens and saves the record on its own. This form's
    // session doesn't see that change until the re-read below.
    s.sharedSession = nullptr;
    s.formName = QStringLiteral("teilliefer2");
    Teillieferung2Form form(s, teiid, bdtid_, this);
    // The editor's constructor may have given up after showing its own message; then there is
    // nothing to run.
    if (form.geoeffnet())
        form.exec();
    // Also done after a cancelled edit, which then simply reads the same rows again.
    teillieferungenNeuLesen(session(), bdtid_);
    aktualisieren();
}

void TeillieferForm::neu() { editor(0); }

void TeillieferForm::bearbeiten() {
    if (grid->currentRow() < 0 || !grid->item(grid->currentRow(), 0))
        return;
    editor(grid->item(grid->currentRow(), 0)->data(Qt::UserRole).toLongLong());
}

void TeillieferForm::loeschen() {
    // Without a current row, or with a row lacking its first cell, there is no id to read.
    if (grid->currentRow() < 0 || !grid->item(grid->currentRow(), 0))
        return;
    const qint64 teiid = grid->item(grid->currentRow(), 0)->data(Qt::UserRole).toLongLong();
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) == frame::ResultYes)
        teillieferungLoeschen(session(), bdtid_, teiid);
    // Runs after a "No" as well; the list is then only rebuilt.
    aktualisieren();
}

// Summarises once more so that the position is saved with the current deliveries. It never refuses
// the save.
bool TeillieferForm::beforeSave() {
    teillieferungenZusammenfassen(session(), bdtid_, nutzer());
    return true;
}

// Two ids choose the case: teiid 5 edits delivery 5, teiid 0 with bdtid 17 starts a new delivery
// for position 17, and 0 with 0 shows a message and stops. Every early return leaves geoeffnet()
// false, so the caller must not run the form then.
Teillieferung2Form::Teillieferung2Form(const ui::FormSetup& setup, qint64 teiid, qint64 bdtid, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("teilliefer2"));
    setWindowTitle(QStringLiteral("Teillieferungen"));
    titleLabel()->hide();
    if (teiid <= 0 && bdtid <= 0) {
        frame::basemsgbox(QStringLiteral("Nichts zu bearbeiten"), frame::IconStop);
        return;
    }
    const QString alias = n(T::kTable);
    if (teiid > 0) {
        db::Cursor& c = session().openTable(alias, alias, db::OpenSpec::byKey(n(T::tei_nid), teiid));
        if (!c.first()) {
            frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
            return;
        }
    } else {
        // The table is opened without rows first, because teillieferungNeu() works on this session
        // and needs the cursor to be there.
        session().openTable(alias, alias, db::OpenSpec::none());
        teillieferungNeu(session(), bdtid, nutzer());
    }
    setMainCursor(alias);
    auto* g = new QGridLayout;
    int z = 0;
    // Each call takes the next grid row, so the six fields fill rows 0 to 5, the check box row 6
    // and the storage place row 7.
    const auto feld = [&](const char* text, const char* field, int breite) {
        gebundenesFeld(*this, *g, z++, 0, QString::fromUtf8(text), alias, field, breite);
    };
    feld("Lieferschein-Nr.", T::tei_clsnr, 220);
    feld("Lieferdatum", T::tei_ddatum, 110);
    feld("Menge", T::tei_nmenge, 110);
    feld("Reklamiert", T::tei_nmenge3, 110);
    feld("Rechnung-Nr.", T::tei_crgnr, 220);
    feld("Charge", T::tei_ccharge, 220);
    auto* geprueft = new ui::BaseCheckBox(QStringLiteral("geprüft"), this);
    geprueft->setObjectName(n(T::tei_lgeprueft));
    binder().bind(*geprueft, alias, n(T::tei_lgeprueft));
    g->addWidget(geprueft, z++, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Lagerort"), this), z, 0);
    lagerort = new ui::BaseComboText(this);
    lagerort->setObjectName(n(T::tei_nlplid));
    lagerort->settings.ntype = 7;
    // The box shows the name from the storage place table, while the delivery's own field
    // tei_nlplid is what it is bound to.
    lagerort->settings.ctable = n(F::lagerplatz::kTable);
    lagerort->settings.canzeigefeld = n(F::lagerplatz::lpl_cbez);
    binder().bind(*lagerort, alias, n(T::tei_nlplid));
    g->addWidget(lagerort, z++, 1);
    contentLayout()->addLayout(g);
    geoeffnet_ = init();
}

}  // namespace mivo::purchase::positions::forms
