/*
 * Builds the contents of the position editor's pages and moves their data between the widgets and
 * the cursors of the editor's session. The constructors create the widgets and bind plain fields;
 * activation reads or refreshes what a page shows, while the date list and the motor choice are
 * handed back when their page is left. The pages work on the edit object and the form of the
 * context they are given, and several take their write lock from that form. Sales text and extra
 * fields register callbacks with the edit object instead, so these pages must stay alive as long
 * as those callbacks can run.
 */
#include "sales/positions/forms/SeitenInhalte.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/Positionsdaten.h"
#include "sales/positions/forms/PositionKopfleiste.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseImageExt.h"
#include "ui/base/BildFeld.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/BaseWpt2.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/Zusatzfelder.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }


const QString kPos = QString::fromLatin1(PositionEdit::kPosition);

// Placeholders "?, ?, ..." for an IN list.
QString platzhalter(int anzahl) {
    // A count of 3 gives "?, ?, ?". A count of 0 gives an empty string, which is no usable IN
    // list, so the caller has to choose another condition for that case.
    QStringList p;
    for (int i = 0; i < anzahl; ++i)
        p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}
}  // namespace

// ---- Vertriebstext ----
VertriebstextSeite::VertriebstextSeite(PositionSeitenKontext& kontext, QWidget* parent)
    : PositionSeite(parent), kontext_(kontext) {
    editor = new ui::BaseWpt2(this);
    editor->setObjectName(QStringLiteral("basewpt21"));
    flach()->addWidget(editor);
    kontext_.form.binder().bind(*editor->basewpt1, kPos, n(F::auftragdetail::adt_mposrtf));
    editor->command(QStringLiteral("fontsize"), QStringLiteral("9"));
    // Passes the user's edits on as the page's own signal, so a listener needs no access to the
    // inner text widget.
    connect(editor->basewpt1, &ui::RichTextEdit::userChanged, this, [this] { emit textGeaendert(); });
    // The plain copy lives in the side record, another cursor than the text's: written before
    // every save rather than on each keystroke.
    kontext_.edit.vorDemSpeichern.push_back([this] { klartextSchreiben(); });
}

// Runs from the callback registered in the constructor. Without an open side record, or with no
// current row in it, the copy is skipped and the formatted text is left as it is.
void VertriebstextSeite::klartextSchreiben() {
    db::Cursor* z = kontext_.edit.session().cursor(QString::fromLatin1(PositionEdit::kZusatz));
    if (!z || z->eof())
        return;
    const QString klar = editor->basewpt1->toPlainText();
    // The comparison keeps an unchanged text from being written, so a save without text edits puts
    // no needless change into the side record.
    if (z->value(n(F::adtzusatz::adz_mposrtfohne)).toString() != klar)
        z->setValue(n(F::adtzusatz::adz_mposrtfohne), db::Value::memo(klar));
}

// Every activation rereads the cursor, the first as well as later ones, so the editor shows what
// other code has written to the field in the meantime.
void VertriebstextSeite::aktivieren(bool) {
    editor->basewpt1->refreshFromCursor();
    // Qt gives no keyboard focus to a disabled widget, so enabling comes before the focus call.
    editor->setEnabled(true);
    editor->basewpt1->setFocus();
}

// ---- Bemerkungen, Hinweistext Fertigung ----
MemoSeite::MemoSeite(PositionSeitenKontext& kontext, const QString& beschriftung, const QString& feld, QWidget* parent)
    : PositionSeite(parent) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(new ui::BaseLabel(beschriftung, this));
    edit = new ui::BaseEdit(this);
    // The field name serves as object name too, which keeps the two memo pages apart although they
    // share this class.
    edit->setObjectName(feld);
    kontext.form.binder().bind(*edit, kPos, feld);
    l->addWidget(edit, 1);
    // The page has no step of its own on leaving, so each user change is confirmed right here.
    connect(edit, &ui::BaseEdit::userChanged, this, [this] { edit->confirm(); });
}

void MemoSeite::aktivieren(bool) { edit->refreshFromCursor(); }

// ---- Bild ----
BildSeite::BildSeite(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    // The picture field gets two callbacks instead of a fixed path: the first reads the file list
    // from the current position whenever it is called, the second takes the user's choice.
    feld = new ui::BildFeld([this] { return kontext_.edit.position().value(n(F::auftragdetail::adt_mdatei)).toString(); },
                            [this](const QString& pfad) {
                                // An empty path is the request to remove the picture; any other
                                // path becomes the new one.
                                if (pfad.isEmpty())
                                    sales::bildLoeschen(kontext_.edit);
                                else
                                    sales::bildSetzen(kontext_.edit, pfad);
                            },
                            QStringLiteral("Löschen"), this);
    flach()->addWidget(feld);
    feld->setSchreibbar(!kontext_.form.lreadonly());
}

void BildSeite::aktivieren(bool) { auffrischen(); }

void BildSeite::auffrischen() { feld->auffrischen(); }

// ---- Planung ----
PlanungSeite::PlanungSeite(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grdPlanung"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    flach()->addWidget(grid);
}

// Reads the plans under the page's alias. The left joins keep a plan whose group is deleted or has
// no category. The inner query reduces the categories to one row per group, so a group in several
// of them does not multiply its plans: with category positions 3 and 7 the plan appears once and
// sorts by 3. A group without category counts as 0; within the same category position, year and
// week decide.
void PlanungSeite::aktivieren(bool) {
    namespace P = F::planung;
    namespace G = F::fertgrp;
    namespace K = F::kategorien;
    db::DataSession& s = kontext_.edit.session();
    // The spelling of false depends on the database, so it is asked for and joined into the SQL
    // text. Comparing row_deleted with it leaves out the rows marked as deleted.
    const QString live = s.database().falseLiteral();
    // The category of a production group gives the order; a group may sit in no category.
    const QString sql =
        db::sqlText(u"SELECT p.{} AS kw, p.{} AS jahr, g.{} AS gruppe, p.{} AS soll, p.{} AS ist FROM {} p "
                    u"LEFT JOIN {} g ON g.{} = p.{} AND g.row_deleted = ",
                    P::pla_nkw, P::pla_njahr, G::fgr_cbez, P::pla_nmenge, P::pla_nist, P::kTable, G::kTable, G::fgr_nid,
                    P::pla_nfgrid) +
        live +
        db::sqlText(u" LEFT JOIN (SELECT {} AS fgrid, MIN({}) AS npos FROM {} WHERE {} <> 0 AND row_deleted = ", K::kat_nfgrid,
                    K::kat_npos, K::kTable, K::kat_nfgrid) +
        live + db::sqlText(u" GROUP BY {}) k ON k.fgrid = p.{} WHERE p.{} = ? AND p.row_deleted = ", K::kat_nfgrid, P::pla_nfgrid, P::pla_nadtid) +
        live + QStringLiteral(" ORDER BY COALESCE(k.npos, 0), p.") + n(P::pla_njahr) + QStringLiteral(", p.") + n(P::pla_nkw);
    const QString alias = n(kAlias);
    s.select(alias, sql, {kontext_.edit.nadtid});
    // Each triple holds the column's own name, the cursor field behind it and the heading. The
    // field names must match the aliases given in the SELECT above.
    grid->setRecordSource(s, alias,
                          {{QStringLiteral("kw"), QStringLiteral("kw"), QStringLiteral("Kw")},
                           {QStringLiteral("jahr"), QStringLiteral("jahr"), QStringLiteral("Jahr")},
                           {QStringLiteral("gruppe"), QStringLiteral("gruppe"), QStringLiteral("Gruppe")},
                           {QStringLiteral("soll"), QStringLiteral("soll"), QStringLiteral("Sollmenge")},
                           {QStringLiteral("ist"), QStringLiteral("ist"), QStringLiteral("istmenge")}});
    grid->setReadOnly(true);
}

// ---- Tech. Daten, Zusatzfelder ----
ZusatzfelderSeite::ZusatzfelderSeite(PositionSeitenKontext& kontext, int typ, QWidget* parent) : PositionSeite(parent) {
    panel = new ui::Zusatzfelder(kontext.form, typ, n(F::kdfelder::kdf_nadtid), kontext.edit.nadtid, ui::loggedInUserRights(), this);
    panel->setObjectName(QStringLiteral("zusatzfelder1"));
    // Type 120 selects "Z2"; every other type falls to "Z3".
    panel->ckey = typ == 120 ? QStringLiteral("Z2") : QStringLiteral("Z3");
    panel->setLauftrag(true, kPos);
    flach()->addWidget(panel);
    // The callback captures the panel itself, not the page. The panel is a child of the page and
    // is destroyed with it, so the callback may only run while the page exists.
    ui::Zusatzfelder* p = panel;
    kontext.edit.zusatzfelder.push_back([p] { p->speichern(); });
}

void ZusatzfelderSeite::aktivieren(bool) { panel->anzeigen(); }

// ---- Texte ----
TexteSeite::TexteSeite(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    grid = new ui::BaseGrid(this, kontext_.form.lreadonly());
    grid->setObjectName(QStringLiteral("grdTexte"));
    flach()->addWidget(grid);
}

// Opens or refreshes the text rows, attaches them to the grid and then gives each row its search
// button. The buttons come last because they are placed on the rows the model has at that moment.
void TexteSeite::aktivieren(bool) {
    namespace T = F::postexte;
    db::DataSession& s = kontext_.edit.session();
    const QString alias = n(kAlias);
    db::Cursor* c = s.cursor(alias);
    // The first activation opens the table by the position's key. Later ones query again only if
    // nothing is pending: a requery would replace the rows while they still hold unsaved edits, so
    // a user who leaves the page and returns keeps the typed text.
    if (!c)
        c = &s.openTable(n(T::kTable), alias, db::OpenSpec::byKey(n(T::pot_nadtid), kontext_.edit.nadtid));
    else if (!c->hasPendingChanges())
        c->requery({kontext_.edit.nadtid});
    c->first();
    // The third column only carries each row's search button; the key under it stays covered.
    grid->setRecordSource(s, alias,
                          {{n(T::pot_cname), n(T::pot_cname), QStringLiteral("Überschrift")},
                           {n(T::pot_mtext), n(T::pot_mtext), QStringLiteral("Text")},
                           {QStringLiteral("suchen"), n(T::pot_nid), QStringLiteral(" ")}});  // untitled
    // Taller rows together with word wrap let a text show several lines at once.
    grid->verticalHeader()->setDefaultSectionSize(60);
    grid->setWordWrap(true);
    // Without this the last column, which holds just the small button, could take the spare width
    // meant for the text column.
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnWidth(0, 200);
    grid->setColumnWidth(2, 32);
    QAbstractItemModel* m = grid->model();
    // The buttons are made anew on every activation. setIndexWidget passes ownership to the view,
    // which deletes the button it replaces, so none of them is deleted here.
    for (int r = 0; r < m->rowCount(); ++r) {
        auto* suchen = new QPushButton(QStringLiteral("..."));
        suchen->setObjectName(QStringLiteral("cmdTextbaustein"));
        suchen->setToolTip(QString::fromUtf8(kTextbaustein));
        suchen->setEnabled(!kontext_.form.lreadonly());
        // A persistent index follows its row when others are inserted or removed above it. A
        // captured row number would then point the button at the wrong text.
        const QPersistentModelIndex zeile = m->index(r, 0);
        connect(suchen, &QPushButton::clicked, this, [this, zeile] {
            grid->setCurrentIndex(zeile);  // the command works on the current row
            positionBefehl(QString::fromUtf8(kTextbaustein), kontext_);
            // The command works on the data and not on the grid, so the visible cells are
            // repainted to show the new text.
            grid->viewport()->update();
        });
        grid->setIndexWidget(m->index(r, 2), suchen);
    }
}

// ---- Termine ----
TermineSeite::TermineSeite(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    auto* l = flach();
    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grdTermine"));
    l->addWidget(grid, 1);
    neuBerechnen = new QPushButton(QStringLiteral("Neu berechnen"), this);
    neuBerechnen->setObjectName(QStringLiteral("cmdNeuBerechnen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(neuBerechnen);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    // The button sends its command by name together with the context, the same route the search
    // buttons of the texts page take.
    connect(neuBerechnen, &QPushButton::clicked, this, [this] { positionBefehl(QStringLiteral("Neu berechnen"), kontext_); });

    // The ten project dates above the production dates; a changed delivery date goes through the
    // head's check and journal, the others are plain date boxes.
    auto* daten = new QGridLayout;
    // The order of this table is the order on screen and also the order of terminfelder, so moving
    // an entry changes both.
    const std::pair<const char*, const char*> termine[] = {
        {F::auftragdetail::adt_dkvon, "Konstruktionsbeginn"}, {F::auftragdetail::adt_dbis, "Konstruktionsende"},
        {F::auftragdetail::adt_dvon, "Fertigungsbeginn"},     {F::auftragdetail::adt_dfert, "Fertigungstermin"},
        {F::auftragdetail::adt_dmontage, "Montagebeginn"},    {F::auftragdetail::adt_dversand, "Versandtermin"},
        {F::auftragdetail::adt_dabnahme, "Abnahme"},          {F::auftragdetail::adt_dinbetrieb, "Inbetriebnahme"},
        {F::auftragdetail::adt_ddok, "Dokumentation:"},       {F::auftragdetail::adt_dldate, "Liefertermin"}};
    int t = 0;
    for (const auto& [feldname, text] : termine) {
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(QStringLiteral("termin_") + n(feldname));
        kontext_.form.binder().bind(*box, kPos, n(feldname));
        // Two dates share a grid row, each taking a column for the label and one for the box. For
        // t = 5, the shipping date, this is row 2 with the label in column 2 and the box in column
        // 3.
        daten->addWidget(new ui::BaseLabel(QString::fromUtf8(text), this), t / 2, (t % 2) * 2);
        daten->addWidget(box, t / 2, (t % 2) * 2 + 1);
        terminfelder.push_back(box);
        terminfeldAnschliessen(kontext_, box, n(feldname));
        ++t;
    }
    // Inserted at index 0 because the list and the button row are already in the layout and the
    // dates belong above them.
    l->insertLayout(0, daten);
    l->addStretch(1);  // the dates stay on top while the production dates are hidden
}

// Shows the date list just when the switch is on, collects the positions it covers, reads their
// set times and finally sets what the user may change. With the switch off it ends early, and the
// project dates remain usable because the constructor has already bound them.
void TermineSeite::aktivieren(bool) {
    const bool mitListe = frame::gettestsetting(QStringLiteral("soldfertBerechnen")).trimmed() == u"1";
    grid->setVisible(mitListe);
    neuBerechnen->setVisible(mitListe);
    if (!mitListe)
        return;
    namespace P = F::auftragdetail;
    namespace A = F::artikel;
    namespace S = F::sollzeit;
    namespace W = F::arbeitsschritte;
    db::DataSession& s = kontext_.edit.session();
    db::Database& d = s.database();
    const QString live = d.falseLiteral();
    // The position as stored (a new one has none yet) and its live sub-positions.
    QVariantList ids;
    // An id of 0 or below means that nothing is stored yet, so the id list stays empty and the
    // grid shows no rows.
    if (kontext_.edit.nid > 0) {
        QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND row_deleted = ", P::adt_naufid, P::adt_npos,
                                         P::kTable, P::adt_nid) + live,
                             {kontext_.edit.nid});
        if (q.next()) {
            const qint64 aufid = q.value(0).toLongLong();
            const QString nummer = q.value(1).toString();
            // Both values are taken out before the query is closed. The loop below sends further
            // statements to the same database, and some drivers allow just one open result per
            // connection.
            q.finish();
            // The position itself goes in without a look at its cancelled mark; only the
            // sub-positions are tested for it.
            ids << kontext_.edit.nid;
            for (qint64 id : unterpositionen(d, aufid, nummer)) {
                const QVariant storno = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::adt_lstorno, P::kTable, P::adt_nid), {id});
                if (!db::storedBool(storno))
                    ids << id;
            }
        }
    }
    // With no ids the condition "1 = 0" yields an empty result that still has all its columns, so
    // the grid can be set up as usual. Three ids give IN (?, ?, ?). These are the only
    // placeholders in the statement, so the id list can be passed as its parameters unchanged.
    QString bedingung = ids.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("a.") + n(A::art_nadtid) + QStringLiteral(" IN (") + platzhalter(int(ids.size())) + u')';
    // Goes from the set time through its article to the position. The work step is joined loosely,
    // so a set time without a live step stays in the list with an empty step. The column solid is
    // not displayed: it carries the row's key for the writing in verlassen. Equal dates are
    // ordered by that key, which keeps the sequence stable.
    const QString sql =
        db::sqlText(u"SELECT p.{} AS pos, p.{} AS produkt, w.{} AS schritt, z.{} AS fert, z.{} AS puffer, z.{} AS solid FROM {} z "
                    u"JOIN {} a ON a.{} = z.{} JOIN {} p ON p.{} = a.{} LEFT JOIN {} w ON w.{} = z.{} AND w.row_deleted = ",
                    P::adt_npos, P::adt_cprodukt, W::arb_ckbez, S::sol_dfert, S::sol_npuffer, S::sol_nid, S::kTable, A::kTable,
                    A::art_nid, S::sol_nartid, P::kTable, P::adt_nid, A::art_nadtid, W::kTable, W::arb_nid, S::sol_narbid) +
        live + QStringLiteral(" WHERE ") + bedingung + QStringLiteral(" AND z.row_deleted = ") + live +
        QStringLiteral(" AND a.row_deleted = ") + live + QStringLiteral(" ORDER BY z.") + n(S::sol_dfert) + QStringLiteral(", z.") + n(S::sol_nid);
    const QString alias = n(kAlias);
    s.select(alias, sql, ids);
    grid->setRecordSource(s, alias,
                          {{QStringLiteral("pos"), QStringLiteral("pos"), QStringLiteral("Pos")},
                           {QStringLiteral("produkt"), QStringLiteral("produkt"), QStringLiteral("Produkt")},
                           {QStringLiteral("schritt"), QStringLiteral("schritt"), QStringLiteral("Arbeitsschritt")},
                           {QStringLiteral("fert"), QStringLiteral("fert"), QStringLiteral("Fertigungstermin")},
                           {QStringLiteral("puffer"), QStringLiteral("puffer"), QStringLiteral("Pufferzeit")}});
    // Changing the dates belongs to the date page's own step; without right 66 on "PROD1"
    // even its button is off.
    const bool recht = frame::berechtigung(QStringLiteral("PROD1"), 66);
    neuBerechnen->setEnabled(recht && !kontext_.form.lreadonly());
    // With right 66 the dates and buffers are edited in the list and written when it is left.
    grid->setReadOnly(!recht || kontext_.form.lreadonly());
}

// Nothing is written if the list was never opened, if it is read-only or if no edit is pending, so
// merely visiting the page changes no set time.
void TermineSeite::verlassen() {
    db::Cursor* c = kontext_.edit.session().cursor(n(kAlias));
    if (!c || grid->isReadOnly() || !c->hasPendingChanges())
        return;
    // One pending edit is enough for all rows to be handed over, the unchanged ones included. Each
    // row is identified by its solid value, not by its place in the list.
    std::vector<sales::SollzeitZeile> zeilen;
    for (int r = 0; r < c->rowCount(); ++r)
        zeilen.push_back({c->value(r, c->fieldIndex(QStringLiteral("solid"))).toInt(),
                          c->value(r, c->fieldIndex(QStringLiteral("fert"))).toDate(),
                          int(c->value(r, c->fieldIndex(QStringLiteral("puffer"))).toInt())});
    // The list keeps showing the edits; the set-time rows hold them until the editor's save.
    sales::sollzeitenSchreiben(kontext_.edit, zeilen);
}

// ---- Motor-ID ----
MotorSeite::MotorSeite(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Motor"), this));
    motoren = new ui::BaseCombo(this);
    motoren->setObjectName(QStringLiteral("cboMotor"));
    QStringList texte;
    QVariantList werte;
    // Texts and values are filled side by side, so the same index names the same motor in both
    // lists.
    for (const MotorEintrag& m : kontext_.edit.ansicht.motoren) {
        texte << m.text;
        werte << m.wert;
    }
    motoren->setRowSource(texte, werte);
    // If the stored motor is not among the entries, indexOf gives -1 and the box shows no choice.
    motoren->setCurrentIndex(int(werte.indexOf(QVariant(kontext_.edit.ansicht.motor))));
    l->addWidget(motoren);
    l->addStretch(1);
    motoren->setEnabled(kontext_.edit.motorSeiteAktiv && !kontext_.form.lreadonly());

    status = new ui::BaseLabel(QString(), this);
    status->setObjectName(QStringLiteral("lblMotorStatus"));
    // The stretch is the last item and has to stay there. With label, box and stretch in the
    // layout the status goes in at index 2; the button below then finds four items and goes in at
    // index 3, under the status.
    l->insertWidget(l->count() - 1, status);
    anzeigen = new QPushButton(QStringLiteral("Motor anzeigen"), this);
    anzeigen->setObjectName(QStringLiteral("cmdMotorAnzeigen"));
    anzeigen->setToolTip(QStringLiteral("Motor in Adresse anzeigen"));
    l->insertWidget(l->count() - 1, anzeigen, 0, Qt::AlignLeft);
    connect(motoren, &ui::BaseCombo::userChanged, this, [this] { statusZeigen(); });
    connect(anzeigen, &QPushButton::clicked, this, [this] {
        if (motoren->currentIndex() >= 0)
            sales::motorAnzeigen(kontext_.edit, motoren->itemData(motoren->currentIndex()).toLongLong());
    });
    // The status is first filled here, since activation does nothing on this page; later it
    // follows the user's choice.
    statusZeigen();
}

// Without a choice the value is -1, and without a current document head the customer is 0. Both
// are passed on as they are, and motorStatus supplies the text and the colour.
void MotorSeite::statusZeigen() {
    const qint64 wert = motoren->currentIndex() < 0 ? -1 : motoren->itemData(motoren->currentIndex()).toLongLong();
    qint64 kunde = 0;
    if (db::Cursor* b = kontext_.edit.session().cursor(QString::fromLatin1(PositionEdit::kBeleg)); b && !b->eof())
        kunde = b->value(n(F::auftrag::auf_nadrid)).toInt();
    const sales::MotorStatus m = sales::motorStatus(kontext_.edit.database(), kunde, kontext_.edit.ansicht.motoren, wert);
    status->setText(m.text);
    status->setStyleSheet(QStringLiteral("color: %1;").arg(m.farbe));
}

void MotorSeite::aktivieren(bool) {}

void MotorSeite::verlassen() {
    if (!kontext_.edit.motorSeiteAktiv || kontext_.form.lreadonly())
        return;
    // No entry chosen counts as the empty first entry.
    const qint64 wert = motoren->currentIndex() < 0 ? -1 : motoren->itemData(motoren->currentIndex()).toLongLong();
    // The choice is kept in the edit object even if there is no side record to take it.
    kontext_.edit.motorAuswahl = wert;
    db::Cursor* z = kontext_.edit.session().cursor(QString::fromLatin1(PositionEdit::kZusatz));
    // Writing only a differing id keeps a visit to the page without a new choice from leaving a
    // pending change.
    if (z && !z->eof() && z->value(n(F::adtzusatz::adz_nmotorid)).toInt() != wert)
        z->setValue(n(F::adtzusatz::adz_nmotorid), wert);
}

}  // namespace mivo::sales::forms
