/*
 * Shows and edits one purchase document in a tabbed form over two buffered cursors, the document
 * and its positions. The constructor opens the document, builds the pages, runs init() and
 * refreshes. Bound controls write to the cursors; handlers whose change shows elsewhere call
 * auffrischen(), which recomputes the totals, redraws list or tree and emits aufgefrischt for the
 * command column. stand_ holds the ids, the folder and the kind that selects pages, boxes and
 * columns, while doc_ saves. The position editor opens only after nummerZiehen(), so that it works
 * on a stored document.
 */
#include "purchase/forms/BestellForm.h"
#include "purchase/forms/BestellStatusPanel.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/forms/Checkboxen.h"
#include "frame/nav/EntryForms.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "platform/hooks/HookCatalog.h"
#include "purchase/BestellArchiv.h"
#include "purchase/BestellArten.h"
#include "purchase/BestellAufgaben.h"
#include "purchase/BestellHinweise.h"
#include "purchase/BestellJournal.h"
#include "purchase/Bestellbaum.h"
#include "purchase/Bestellfamilie.h"
#include "stock/Bestellmenge.h"
#include "purchase/BestellRechnungen.h"
#include "purchase/Betraege.h"
#include "purchase/Formpruefungen.h"
#include "purchase/Frachtkosten.h"
#include "purchase/Kontaktliste.h"
#include "purchase/Kopfsummen.h"
#include "purchase/Lieferantenwechsel.h"
#include "purchase/MailUebernahme.h"
#include "purchase/Positionsbefehle.h"
#include "purchase/PurchaseDocument.h"
#include "purchase/positions/PositionOeffnen.h"
#include "schema/Fields.h"
#include "stock/StockSettings.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseButton.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BasePageFrame.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/Notizen.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

namespace mivo::purchase::forms {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }
const QString kBestell = QString::fromLatin1(S::kTable);
const QString kPos = QString::fromLatin1(kPositionen);

// Empty until setBefehlsspalte() has been called; aufbauen() then leaves the column out. The slot
// spares this form an include of the commands, which themselves include this form.
Befehlsspalte& befehlsspalte() {
    static Befehlsspalte spalte;
    return spalte;
}
const hooks::Declaration kHooks("purchase::forms", {{"befehlsspalte", [] { return static_cast<bool>(befehlsspalte()); }}});

// Takes the surroundings of the call from the shared navigation context at the moment of opening,
// so a caller has to set them beforehand, as neuenOeffnen() of the command column does with the
// folder key. A type code that is not positive falls back to 12: 0 gives 12, 15 stays 15.
BestellUmgebung umgebung() {
    const frame::AppContext& ctx = frame::appContext();
    BestellUmgebung u;
    u.aktTyp = ctx.nav.akt_ntyp > 0 ? ctx.nav.akt_ntyp : 12;
    u.ckey = ctx.nav.akt_ckey;
    u.kosid = ctx.nav.akt_nkosid;
    u.user = ctx.user.nuserlogin;
    return u;
}

QString geld(const db::Decimal& d) { return baumZahl(d, 2); }

// The columns of the position list by kind: kinds without deliveries do without the
// delivered columns; a return shows only its first five.
struct Spalte {
    const char* caption;
    const char* feld;
    bool numerisch;
    // Passed on to the tree's columns by baumFuellen(), next to the option that hides prices from
    // this user.
    bool preisVerdeckt;
};
// Filters one fixed list, so the order of the columns is the same for every kind. Kind 1 loses
// "geliefert" and keeps nine of ten, kind 3 loses "Werkstoff" and "Zg.-Nr." and keeps eight, kind
// 2 stops after "Werkstoff". A kind without a rule, such as 6, gets all ten.
std::vector<Spalte> spaltenDerArt(int kind) {
    std::vector<Spalte> s{{"Pos", B::bdt_npos, false, false},         {"Anzahl", B::bdt_nmenge, true, false},
                          {"Artikel", B::bdt_mpos, false, false},      {"Abmessungen", B::bdt_cabmess, false, false},
                          {"Werkstoff", B::bdt_cwerks, false, false},  {"Bestell-Nr.", B::bdt_cartnr, false, false},
                          {"Zg.-Nr.", B::bdt_czgnr, false, false},     {"geliefert", B::bdt_nmenge2, true, false},
                          {"EP", B::bdt_npreis, true, true},           {"Termin", B::bdt_dldate, false, false}};
    const bool ohneGeliefert = kind == 1 || kind == 4 || kind == 5 || kind == 10 || kind == 11;
    std::vector<Spalte> aus;
    for (const Spalte& x : s) {
        if (kind == 2 && aus.size() == 5)
            break;
        // The rules go by the caption, so a column renamed in the list above has to be renamed
        // here too, or it shows up for kinds that do without it.
        const QByteArray c(x.caption);
        if ((ohneGeliefert && c == "geliefert") || (kind == 3 && (c == "Werkstoff" || c == "Zg.-Nr.")))
            continue;
        aus.push_back(x);
    }
    return aus;
}

}  // namespace

void setBefehlsspalte(Befehlsspalte spalte) { befehlsspalte() = std::move(spalte); }

// The steps build on each other: the session must hold the document before doc_ is made, and the
// controls must exist before init() runs over them. Each early return comes before geoeffnet_ is
// set, so that flag tells a form that opened fully from one that did not.
BestellForm::BestellForm(const ui::FormSetup& setup, const BestellAufruf& aufruf, const masters::MailElement* mail, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("bestell"));
    std::optional<BestellStand> st;
    // st is filled through the captured reference and stays empty when the opening breaks off or
    // yields nothing; the constructor then ends before anything is built.
    frame::geschuetzt(QStringLiteral("Bestellung öffnen"), [&] { st = bestellOeffnen(StandardForm2::session(), aufruf, umgebung()); });
    if (!st)
        return;
    stand_ = *st;
    nkat_ = aufruf.nkat;
    doc_ = std::make_unique<PurchaseDocument>(StandardForm2::session(), lagerKontext(), stand_.ckey);
    // doc_ is told its id separately from stand_. Whoever moves the form to another document has
    // to update both, as anfrageWechseln() does.
    doc_->setNid(stand_.nid);
    doc_->setNeu(stand_.neu);
    setMainCursor(kBestell);
    aufbauen();
    if (!init())
        return;
    if (stand_.abbrechenGesperrt)
        cancelButton()->setEnabled(false);
    geoeffnet_ = true;
    hinweiseZeigen();
    if (mail) {
        // Set before the mail is taken over, so closing the form ends the run also when the
        // take-over brings nothing.
        stand_.lbeenden = true;
        mailUebernehmen(*mail);
    }
    // init() has just shown the fields; a mail item changed them again.
    auffrischen(mail != nullptr);
}

// Hands the free function of the same name a callback for choosing the attachments, so that it can
// ask the user without knowing this form. The call below is qualified because this method hides
// that function.
void BestellForm::mailUebernehmen(const masters::MailElement& mail) {
    db::DataSession& s = StandardForm2::session();
    // Without a configured path the current directory of the process serves as base.
    QString basis = frame::appContext().paths.cdefpath;
    if (basis.isEmpty())
        basis = QDir::currentPath();
    // Aborting the window gives nullopt, confirming it with nothing ticked gives an empty list.
    // The two are kept apart, so the caller can tell "stop" from "no attachments".
    const DateiAuswahl auswahl = [this, &s](const QString& ordner, const QStringList& dateien) -> std::optional<QStringList> {
        db::Cursor& liste = s.createCursor(QStringLiteral("curauswahl"), {{QStringLiteral("auswahl"), db::FieldType::Logical, 1, 0, {}, {}},
                                                                          {QStringLiteral("dateiname"), db::FieldType::Character, 200, 0, {}, {}}});
        // Every file starts out ticked. The selection window works on this cursor, and the ticks
        // are read back from it row by row after the window has closed.
        for (const QString& d : dateien) {
            liste.append();
            liste.setValue(QStringLiteral("auswahl"), true);
            liste.setValue(QStringLiteral("dateiname"), d);
        }
        frame::AuswahlWindow::Options o;
        o.dialog = frame::AuswahlDialog::Auswahl3;
        o.mode = 1;
        o.caption = o.text = QStringLiteral("Dateianhänge speichern");
        o.folder = ordner;
        o.kindChoice = true;
        if (frame::auswahl(s, o, this).labort)
            return std::nullopt;
        QStringList gewaehlt;
        for (int row = 0; row < liste.rowCount(); ++row)
            if (liste.go(row) && liste.value(QStringLiteral("auswahl")).toBool())
                gewaehlt << liste.value(QStringLiteral("dateiname")).toString().trimmed();
        return gewaehlt;
    };
    // anhang_ exists only once the attachments page has been shown. Before that no reload is
    // needed, as the page is still to be built.
    if (purchase::mailUebernehmen(*s.cursor(kBestell), mail, basis, auswahl).erfasst && anhang_)
        anhang_->reload();
}

// Defined here, where PurchaseDocument is a complete type, because the unique pointer that holds
// it needs the whole type to delete it.
BestellForm::~BestellForm() = default;

void BestellForm::aufbauen() {
    db::Cursor& c = *StandardForm2::session().cursor(kBestell);
    const QString nummer = c.value(n(S::bes_nextid)).toString().trimmed();
    setWindowTitle(nummer.isEmpty() ? stand_.caption : nummer + QLatin1Char(' ') + stand_.caption);
    seiten_ = new ui::BasePageFrame(this);
    seiten_->setObjectName(QStringLiteral("pageframe1"));
    // Tab and name are added together, so a position in seitenNamen_ is also the index of the tab.
    // Code has to look pages up by name: "Konditionen" is tab 2 when there is a categories page
    // and tab 1 when there is none.
    const auto seite = [&](QWidget* w, const QString& name) {
        seiten_->addTab(w, name);
        seitenNamen_ << name;
    };
    seite(datenSeite(), QStringLiteral("Daten"));
    kategorien_ = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    kategorien_->ntype = stand_.typ;
    kategorien_->nzuord = stand_.nbesid;
    bool ordner = true;
    frame::geschuetzt(QStringLiteral("Kategorien"), [&] {
        kategorien_->start(nkat_);
        kategorien_->katrefresh();
    });
    // A tree left empty, also because loading it broke off, gets no page. It is hidden rather than
    // deleted: as a child of the form without a place in a layout it would otherwise lie over the
    // other controls.
    ordner = kategorien_->topLevelItemCount() > 0;
    if (ordner)
        seite(kategorien_, QStringLiteral("Kategorien"));
    else
        kategorien_->hide();
    // Pages whose parts are built when the page is first shown: nothing can be typed on them
    // before, and what they show is read from the document as it stands then.
    const auto spaeter = [&](const QString& name, std::function<QWidget*()> bauen) {
        // An empty widget stands in as the tab. Its address is the key under which seiteBauen()
        // later finds the function that builds the contents.
        auto* platz = new QWidget(this);
        auto* l = new QVBoxLayout(platz);
        l->setContentsMargins(0, 0, 0, 0);
        seite(platz, name);
        spaeter_.emplace(platz, std::move(bauen));
    };
    // Connected before the late pages are added, so that none of them can be shown without being
    // built.
    connect(seiten_, &ui::BasePageFrame::pageFirstShown, this, [this](int page) { seiteBauen(page); });
    spaeter(QStringLiteral("Konditionen"), [this] { return konditionenSeite(); });
    spaeter(QStringLiteral("Texte"), [this] {
        auto* texte = new sales::panels::forms::TextePanel(*this, this);
        texte->setCtyp(kBestell);
        return texte;
    });
    // The notes stay with the document the form was opened for (see anfrageWechseln).
    spaeter(QStringLiteral("Notizen"), [this, besid = stand_.nbesid, adrid = c.value(n(S::bes_nadrid)).toInt()] {
        // Both ids were captured when the tabs were laid out, not when the page is first shown,
        // unlike the other late pages, which read the document at that time.
        return new ui::Notizen(*this, ui::Notes::Kind::Purchase, kBestell, n(S::bes_mbem), besid, adrid, this);
    });
    spaeter(QStringLiteral("Anhänge"), [this] { return anhangSeite(); });
    // Users who may not see purchase prices do not get the tasks page. aufgaben_ then stays unset,
    // as it also does until the page is first shown, so it has to be tested before use.
    if (!frame::appContext().user.ldarfnichtekpreis)
        spaeter(QStringLiteral("Aktivitäten"), [this] { return aufgabenSeite(); });
    if (rechnungsseite(stand_.nstatus))
        seite(rechnungsSeite(), QStringLiteral("Rechnungen/Gutschriften"));
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(seiten_, 1);
    // Asked for after the data page is in place, because the command column searches that page for
    // the release box. The function may return nullptr, and then no column is added.
    if (befehlsspalte())
        if (QWidget* spalte = befehlsspalte()(*this))
            mitte->addWidget(spalte);
    contentLayout()->addLayout(mitte, 1);
    status_ = new BestellStatusPanel(*this, stand_.nstatus, this);
    contentLayout()->addWidget(status_);
    // Connected after the tabs are in: a QTabWidget emits currentChanged as soon as it gets its
    // first tab, and the refresh would then run on a form that init() has not set up yet.
    connect(seiten_, &QTabWidget::currentChanged, this, [this](int page) {
        // The data page was added first and therefore is tab 0 in every layout. Returning to it
        // refreshes it, since the other pages edit the same document.
        if (page == 0)
            auffrischen();
        static const QStringList schliessen{QStringLiteral("Kategorien"), QStringLiteral("Texte"), QStringLiteral("Notizen"),
                                            QStringLiteral("Anhänge")};
        if (schliessen.contains(seitenNamen_.value(page)))
            hinweiseSchliessen();
    });
}

void BestellForm::seiteBauen(int page) {
    // A page that is not in the map was either built at once or has been built already.
    const auto it = spaeter_.find(seiten_->widget(page));
    if (it == spaeter_.end())
        return;
    QWidget* platz = it->first;
    // Taken out of the map before it runs, so that a second signal during the build finds nothing
    // and the page cannot be filled twice.
    const std::function<QWidget*()> bauen = std::move(it->second);
    spaeter_.erase(it);
    QWidget* inhalt = bauen();
    platz->layout()->addWidget(inhalt);
    inhalt->show();  // a child added to a shown page would wait for the event loop
    // Parts built after init follow the form's read-only state.
    if (lreadonly())
        ui::reinitReadOnly(inhalt, true);
}

// The header's grid: a caption beside each box, row by row; the boxes bound to the document.
struct BestellForm::Kopfraster {
    QGridLayout* kopf;
    QWidget* w;
    ui::Binder& binder;
    // The helpers place controls in this row but never advance it; the caller does, which lets two
    // boxes share a row. With spalte 0 the caption goes to column 0 and the box to column 1, with
    // spalte 2 to columns 2 and 3.
    int zeile = 0;

    ui::BaseTextBox* box(const QString& caption, const char* feld, int spalte = 0) {
        kopf->addWidget(new ui::BaseLabel(caption, w), zeile, spalte);
        auto* b = new ui::BaseTextBox(w);
        b->setObjectName(n(feld));
        binder.bind(*b, kBestell, n(feld));
        kopf->addWidget(b, zeile, spalte + 1);
        return b;
    }
    ui::BaseEdit* memo(const QString& caption, const char* feld, int spalte) {
        kopf->addWidget(new ui::BaseLabel(caption, w), zeile, spalte, Qt::AlignTop);
        auto* e = new ui::BaseEdit(w);
        e->setObjectName(n(feld));
        e->setMaximumHeight(80);
        binder.bind(*e, kBestell, n(feld));
        // The box spans three rows, so the caller has to add 3 to zeile before placing anything
        // below it, or the next controls land on top of it.
        kopf->addWidget(e, zeile, spalte + 1, 3, 1);
        return e;
    }
    // feld is the field that is stored, anzeige the field whose text the box shows for it; typ
    // selects the kind of search. Callers refine the returned box's settings afterwards.
    ui::BaseComboText* lookup(const QString& caption, const char* feld, int typ, const char* anzeige, int spalte = 0) {
        kopf->addWidget(new ui::BaseLabel(caption, w), zeile, spalte);
        auto* b = new ui::BaseComboText(w);
        b->setObjectName(n(feld));
        b->settings.ntype = typ;
        b->settings.canzeigefeld = n(anzeige);
        binder.bind(*b, kBestell, n(feld));
        kopf->addWidget(b, zeile, spalte + 1);
        return b;
    }
};

// The parts share the one Kopfraster and each goes on in the row where the one before stopped, so
// the order of these calls is the order on the page. kopfVerbinden() comes last, because it
// connects controls that the parts before it create.
QWidget* BestellForm::datenSeite() {
    // The page's parts sit in a scrolled holder of their own: on a screen lower than they need
    // the page scrolls while its tabs and the status below stay in view.
    datenRolle_ = new ui::Rollbereich(this);
    datenRolle_->setObjectName(QStringLiteral("scrDaten"));
    auto* w = new QWidget(datenRolle_);
    w->setObjectName(QStringLiteral("Page1"));
    datenRolle_->setInhalt(w);
    // The view's resize events lead to listenhoeheAnpassen() through eventFilter(); without them
    // the list would keep the height of the first measurement.
    datenRolle_->viewport()->installEventFilter(this);
    // A click on the page's surface outside its controls shows the important notes anew.
    w->installEventFilter(this);
    daten_ = w;
    auto* haupt = new QVBoxLayout(w);
    auto* kopf = new QGridLayout;
    auto* oben = new QHBoxLayout;
    oben->addLayout(kopf, 1);
    haupt->addLayout(oben);
    familieAufbauen(oben, w);
    Kopfraster r{kopf, w, binder()};
    adressenAufbauen(r);
    empfaengerAufbauen(r);
    termineAufbauen(r);
    bedingungenAufbauen(r);
    betraegeAufbauen(r);
    markenAufbauen(haupt, w);
    positionenAufbauen(haupt, w);
    positionsKnoepfeAufbauen(haupt, w);
    anfrageKnoepfeAufbauen(haupt, w);
    kopfVerbinden();
    return datenRolle_;
}

// The family list: successors, their successors and the predecessor, only for the kinds with
// one (the kind stays for the form's life).
void BestellForm::familieAufbauen(QHBoxLayout* oben, QWidget* w) {
    // For the other kinds familie_ stays unset, and familieFuellen() returns at once.
    if (!purchase::familienliste(stand_.nstatus))
        return;
    familie_ = new QTableWidget(w);
    familie_->setObjectName(QStringLiteral("grdFamilie"));
    familie_->setColumnCount(2);
    familie_->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Datum")});
    familie_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    familie_->setSelectionBehavior(QAbstractItemView::SelectRows);
    familie_->verticalHeader()->hide();
    familie_->setMaximumWidth(220);
    oben->addWidget(familie_);
    // The row is used as index into familienListe_, which familieFuellen() fills in the same
    // order. Sorting the table on its own would make a double click open the wrong document.
    connect(familie_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < int(familienListe_.size()))
            nav::openEntryForm({QStringLiteral("bestell"), {familienListe_[std::size_t(row)].besid}, false});
    });
    familieFuellen();
}

// Number and date, supplier, the two addresses, contact and subject.
void BestellForm::adressenAufbauen(Kopfraster& r) {
    const bool werkvertrag = stand_.nstatus == 3;
    r.box(QStringLiteral("Nr."), S::bes_nextid);
    r.box(QStringLiteral("Datum"), S::bes_dbdate, 2);
    ++r.zeile;
    lieferant_ = r.lookup(werkvertrag ? QStringLiteral("Werkunternehmer") : QStringLiteral("Lieferant"), S::bes_nadrid, 1,
                          F::adresse::adr_cmatch);
    // Main addresses filed as creditors or visible to all; a blocked supplier is refused.
    lieferant_->settings.subtype = 2;
    lieferant_->lchecklieferant = true;
    lieferantName_ = new QLabel(r.w);
    lieferantName_->setObjectName(QStringLiteral("lblLieferant"));
    r.kopf->addWidget(lieferantName_, r.zeile, 2, 1, 2);
    ++r.zeile;
    r.memo(QStringLiteral("Anschrift"), S::bes_mans, 0);
    r.memo(werkvertrag ? QStringLiteral("Anschrift") : QStringLiteral("Lieferanschrift"), S::bes_mlans, 2);
    r.zeile += 3;
    ansprech_ = r.box(QStringLiteral("Ansprechpartner"), S::bes_cansprech);
    // The same limit cuts a name picked from the contact menu, see kontakteFuellen().
    ansprech_->setMaxLength(30);
    kontaktListe_ = new QToolButton(r.w);
    kontaktListe_->setObjectName(QStringLiteral("cboAnsprech"));
    kontaktListe_->setArrowType(Qt::DownArrow);
    kontaktListe_->setPopupMode(QToolButton::InstantPopup);
    // The arrow takes no focus, so a click on it does not count as leaving the box and does not
    // set off kontaktVerlassen() too early.
    kontaktListe_->setFocusPolicy(Qt::NoFocus);
    kontaktListe_->setMenu(new QMenu(kontaktListe_));
    {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(0);
        // box() has already put the field into the grid. It is taken out again so that field and
        // arrow can share one cell through a layout of their own; otherwise the grid would still
        // manage the field as well.
        r.kopf->removeWidget(ansprech_);
        reihe->addWidget(ansprech_, 1);
        reihe->addWidget(kontaktListe_);
        r.kopf->addLayout(reihe, r.zeile, 1);
    }
    // Filled each time the menu opens, so it follows a supplier changed in the meantime.
    connect(kontaktListe_->menu(), &QMenu::aboutToShow, this, [this] { kontakteFuellen(); });
    connect(ansprech_, &QLineEdit::editingFinished, this, [this] { kontaktVerlassen(); });
    r.box(QStringLiteral("Betreff"), S::bes_cbetreff, 2);
    ++r.zeile;
}

// Recipient and project.
void BestellForm::empfaengerAufbauen(Kopfraster& r) {
    const bool werkvertrag = stand_.nstatus == 3;
    auto* empfaenger = r.lookup(werkvertrag ? QStringLiteral("Werkbesteller") : QStringLiteral("Empfänger"), S::bes_nadrid2, 1,
                                F::adresse::adr_cmatch);
    connect(empfaenger, &ui::BaseComboText::changeRaised, this, [this, empfaenger] {
        if (!empfaenger->changed)
            return;
        // Cleared before the work is done, so that the signal raised again without a new choice is
        // ignored. anschrift2() then works on the buffered row, and the refresh brings the result
        // into the boxes.
        empfaenger->changed = false;
        anschrift2(StandardForm2::session().database(), *StandardForm2::session().cursor(kBestell));
        auffrischen();
    });
    projekt_ = r.lookup(QStringLiteral("Projekt"), S::bes_caufnr, 777, F::auftrag::auf_cfaufnr, 2);
    // The box takes the typed number as it is and looks the project up itself, so that a number
    // without project keeps its text for the save to link and is told as "Nicht gefunden".
    projekt_->nosearch = true;
    projekt_->controlsource2 = kBestell + QLatin1Char('.') + n(S::bes_caufnr);
    projekt_->settings.cnummerfeld = n(F::auftrag::auf_cfaufnr);
    projekt_->Init();
    projekt_->searchButton()->setVisible(true);
    // textEdited comes from typing only, not from setText(). That is how projektVerlassen() can
    // tell an entry by the user from a value written by a refresh.
    connect(projekt_->textBox(), &QLineEdit::textEdited, this, [this] { projektGetippt_ = true; });
    connect(projekt_, &ui::BaseComboText::changeRaised, this, [this] { projektVerlassen(); });
    ++r.zeile;
}

// The dates by kind, the offer and the commission.
void BestellForm::termineAufbauen(Kopfraster& r) {
    // Kinds 2 and 3 get no such date box, and as this box is the only way into terminGeaendert(),
    // their date is neither journaled nor offered to the positions.
    if (stand_.nstatus != 2 && stand_.nstatus != 3) {
        auto* termin = r.box(stand_.nstatus == 5 ? QStringLiteral("Abrufende") : QStringLiteral("gewünschter Liefertermin"), S::bes_dldate);
        // Only a date changed by the entry is journaled and offered to the positions.
        auto geaendert = std::make_shared<bool>(false);
        connect(termin, &ui::BaseTextBox::userChanged, this, [geaendert] { *geaendert = true; });
        connect(termin, &QLineEdit::editingFinished, this, [this, geaendert] {
            // editingFinished comes on Enter and again when the box is left. Reading and resetting
            // the flag in one step lets only the first through, so one change gives one journal
            // entry and one question.
            if (std::exchange(*geaendert, false))
                terminGeaendert();
        });
    }
    r.box(QStringLiteral("Lieferfrist"), S::bes_cliefer, 2);
    ++r.zeile;
    r.box(stand_.nstatus == 5 ? QStringLiteral("Abrufbeginn") : QStringLiteral("Termin Beistellung"), S::bes_dbeistell);
    if (stand_.nstatus == 1 || stand_.nstatus == 11)
        r.box(QStringLiteral("Angebotsabgabe bis"), S::bes_dadate, 2);
    ++r.zeile;
    r.box(QStringLiteral("Angebots-Nr.:"), S::bes_canr);
    r.box(QStringLiteral("vom"), S::bes_dadate2, 2);
    ++r.zeile;
    r.box(QStringLiteral("Kommission"), S::bes_ckonr);
    r.box(QStringLiteral("Gewährleistungseinbehalt"), S::bes_cgewein, 2);
    ++r.zeile;
}

// Predecessor, shipping and delivery terms, cost centre, marks, VAT rate and expense account.
void BestellForm::bedingungenAufbauen(Kopfraster& r) {
    // The predecessor is looked up over a second alias, so that the document's own row stays put.
    auto* vorgaenger = r.lookup(QStringLiteral("Vorgänger"), S::bes_ndach, 992, S::bes_nextid);
    vorgaenger->settings.ctable = QStringLiteral("bestell1");
    r.lookup(QStringLiteral("Versandart"), S::bes_nvsdid, 97, F::versandart::vsd_cbez, 2);
    ++r.zeile;
    r.lookup(QStringLiteral("Lieferbedingungen"), S::bes_nlbdid, 96, F::lieferbedingungen::lbd_cbez);
    // The cost centre is stored by its number, not by an id.
    auto* kostenstelle = r.lookup(QStringLiteral("Kostenstelle"), S::bes_ckostst, 25, F::kostst::kos_nr, 2);
    kostenstelle->settings.cnummerfeld = n(F::kostst::kos_nr);
    QFont klein = kostenstelle->font();
    klein.setPointSize(8);
    kostenstelle->setFont(klein);
    ++r.zeile;
    auto* eilt = new ui::BaseCheckBox(QStringLiteral("Eilt"), r.w);
    eilt->setObjectName(n(S::bes_leilt));
    binder().bind(*eilt, kBestell, n(S::bes_leilt));
    r.kopf->addWidget(eilt, r.zeile, 1);
    if (frame::getglobsetting(QStringLiteral("toblin_din"), QStringLiteral("0")).trimmed() == u"1" && stand_.nstatus != 1)
        r.box(QStringLiteral("DIN"), S::bes_cdin, 2);
    ++r.zeile;
    // Whichever of VAT rate and expense account was changed last is cleared on a mismatch.
    auto* ust = r.lookup(QStringLiteral("Umsatzsteuer"), S::bes_nust, 6, F::umsatzsteuer::ums_cbez);
    ust->pflichtfeld = true;
    auto* konto = r.lookup(QStringLiteral("Aufwandskonto"), S::bes_nkonid, 3001, F::konten::kon_ckonto, 2);
    for (ui::BaseComboText* b : {ust, konto}) {
        // One handler serves both boxes. The comparison with konto, captured as a pointer, tells
        // kontoPruefen() which of the two was changed last.
        connect(b, &ui::BaseComboText::changeRaised, this, [this, b, konto] {
            if (!b->changed)
                return;
            b->changed = false;
            db::Cursor& c = *StandardForm2::session().cursor(kBestell);
            const bool kontoBox = b == konto;
            // Result 1 clears the rate only when the VAT box was the one changed; a change of the
            // account leaves the rate as it is.
            if (kontoPruefen(StandardForm2::session().database(), c, kontoBox) == 1 && !kontoBox)
                c.setValue(n(S::bes_nust), 0);
            auffrischen();
        });
    }
    ++r.zeile;
}

// Discount and freight, the fixed price, the totals and the internal note.
void BestellForm::betraegeAufbauen(Kopfraster& r) {
    r.box(QStringLiteral("Rabatt %"), S::bes_nrab);
    r.box(QStringLiteral("Fracht/etc."), S::bes_nfracht, 2);
    ++r.zeile;
    // This box and the amount beside it are not bound to a field, because the fixed price is kept
    // among the positions. auffrischen() fills them from kopfsummen(), and the handlers in
    // kopfVerbinden() write changes back.
    festpreis_ = new ui::BaseCheckBox(QStringLiteral("Festpreis"), r.w);
    festpreis_->setObjectName(QStringLiteral("chkFestpreis"));
    r.kopf->addWidget(festpreis_, r.zeile, 0);
    festbetrag_ = new ui::BaseTextBox(r.w);
    festbetrag_->setObjectName(QStringLiteral("txtFestpreis"));
    r.kopf->addWidget(festbetrag_, r.zeile, 1);
    r.kopf->addWidget(new ui::BaseLabel(QStringLiteral("Gesamt"), r.w), r.zeile, 2);
    gesamt_ = new QLabel(r.w);
    gesamt_->setObjectName(QStringLiteral("lblGesamt"));
    r.kopf->addWidget(gesamt_, r.zeile, 3);
    ++r.zeile;
    versandfrei_ = new QLabel(r.w);
    versandfrei_->setObjectName(QStringLiteral("lblVersandkostenfrei"));
    r.kopf->addWidget(versandfrei_, r.zeile, 0, 1, 2);
    r.kopf->addWidget(new ui::BaseLabel(QStringLiteral("Summe"), r.w), r.zeile, 2);
    summe_ = new QLabel(r.w);
    summe_->setObjectName(QStringLiteral("lblSumme"));
    r.kopf->addWidget(summe_, r.zeile, 3);
    ++r.zeile;
    r.memo(QStringLiteral("interner Hinweis"), S::bes_mvermerk, 0);
}

// The free marks of the type code and the release mark.
void BestellForm::markenAufbauen(QVBoxLayout* haupt, QWidget* w) {
    auto* marken = new QHBoxLayout;
    for (std::size_t j = 0; j < stand_.marken.size(); ++j) {
        // The index picks the caption in stand_.marken and the field in this list, so both have to
        // keep the same order, and there may be no more than five marks.
        static const char* const felder[] = {S::bes_lf1, S::bes_lf2, S::bes_lf3, S::bes_lf4, S::bes_lf5};
        auto* m = new ui::BaseCheckBox(stand_.marken[j].caption, w);
        m->setObjectName(n(felder[j]));
        binder().bind(*m, kBestell, n(felder[j]));
        // A hidden mark is still built and bound; only its display is switched off.
        m->setVisible(stand_.marken[j].sichtbar);
        marken->addWidget(m);
    }
    auto* freigabe = new ui::BaseCheckBox(QStringLiteral("Freigabe"), w);
    // The command column finds the box by this object name, to journal clicks on it and to show
    // its history as tooltip. Another name would silently cut both off.
    freigabe->setObjectName(n(S::bes_lfrei));
    binder().bind(*freigabe, kBestell, n(S::bes_lfrei));
    // The right is asked for the document's folder. Without it the box still shows the release but
    // cannot be clicked.
    freigabe->setEnabled(frame::berechtigung(stand_.ckey, 42));
    marken->addWidget(freigabe);
    marken->addStretch(1);
    haupt->addLayout(marken);
}

// The positions: the list, or the tree under "baumeinkauf".
void BestellForm::positionenAufbauen(QVBoxLayout* haupt, QWidget* w) {
    std::vector<ui::GridColumn> spalten;
    for (const Spalte& s : spaltenDerArt(stand_.nstatus))
        spalten.push_back({n(s.feld), n(s.feld), QString::fromUtf8(s.caption), false});
    // Built for the tree display too and then only hidden, because listenhoeheAnpassen() takes the
    // row and header heights from it in both cases.
    liste_ = new ui::BaseGrid(w, true);
    liste_->setObjectName(QStringLiteral("grdBestelldetails"));
    liste_->setRecordSource(StandardForm2::session(), kPos, spalten);
    haupt->addWidget(liste_, 1);
    liste_->setVisible(!stand_.ltree);
    connect(liste_, &QAbstractItemView::doubleClicked, this, [this] {
        db::Cursor* p = StandardForm2::session().cursor(kPos);
        // Without a current row the id is 0, which positionOeffnen() takes as the request for a
        // new position. The test below keeps a double click on empty space from creating one.
        const qint64 id = p && !p->eof() && !p->bof() ? p->id() : 0;
        if (id)
            positionOeffnen(id, 0);
    });
    // The tree only where the installation shows positions as one: the manner stays for the form's life.
    if (stand_.ltree) {
        baum_ = new QTreeWidget(w);
        baum_->setObjectName(QStringLiteral("oletree"));
        haupt->addWidget(baum_, 1);
        // Each item carries a number whose sign tells baumDoppelklick() whether a group or a
        // position was hit.
        connect(baum_, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* item) { baumDoppelklick(item->data(0, Qt::UserRole).toLongLong()); });
    }
}

// The commands of the positions, the freight and the delivery period's text.
void BestellForm::positionsKnoepfeAufbauen(QVBoxLayout* haupt, QWidget* w) {
    auto* knoepfe = new QHBoxLayout;
    // The captions serve as keys: befehl() finds a button by its text and positionsbefehl()
    // branches on it. A text changed here has to be changed in both places, or the button does
    // nothing but refresh.
    for (const char* caption : {"Neue Position", "Kopieren", "Schnell erfassung", "Löschen", "Neu Nummerieren", "Neue Gruppe"}) {
        auto* b = new ui::BaseButton(QString::fromUtf8(caption), w);
        b->setEnabled(!lreadonly());
        knoepfe->addWidget(b);
        befehle_.push_back(b);
        // Capturing the bare pointer is enough, as string literals live as long as the program.
        connect(b, &QPushButton::clicked, this, [this, caption] { positionsbefehl(QString::fromUtf8(caption)); });
    }
    befehl(QStringLiteral("Neu Nummerieren"))->setToolTip(QStringLiteral("Positionen neu durchnummerieren"));
    // Groups are shown in the tree only, so the plain list does without this command.
    befehl(QStringLiteral("Neue Gruppe"))->setVisible(stand_.ltree);
    auto* fracht = new ui::BaseButton(QStringLiteral("Fracht"), w);
    fracht->setToolTip(QStringLiteral("Frachkosten berechnen"));
    connect(fracht, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(QStringLiteral("Fracht"), [this] { frachtkosten(StandardForm2::session(), StandardForm2::session().cursor(kBestell)->id(), true); });
        auffrischen();
    });
    knoepfe->addWidget(fracht);
    // The delivery period's text dialog serves only where the tenant's field holds a memo.
    auto* lieferfrist = new ui::BaseButton(QStringLiteral("..."), w);
    lieferfrist->setObjectName(QStringLiteral("cmdLieferfrist"));
    lieferfrist->setToolTip(QStringLiteral("Text bearbeiten"));
    const db::TableMeta* tabelle = StandardForm2::session().database().catalog()->table(kBestell);
    // A table or field that the catalog does not know leaves feld null, and the button stays
    // hidden.
    const db::FieldMeta* feld = tabelle ? tabelle->field(n(S::bes_cliefer)) : nullptr;
    lieferfrist->setVisible(feld && feld->type == db::FieldType::Memo);
    lieferfrist->setEnabled(!lreadonly());
    connect(lieferfrist, &QPushButton::clicked, this, [this] {
        nav::openEntryForm({QStringLiteral("text"), {kBestell + QLatin1Char('.') + n(S::bes_cliefer)}, true});
        auffrischen();
    });
    knoepfe->addWidget(lieferfrist);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);
    positionsKnoepfe_ = knoepfe;
}

// One button per price request of the family, built for price requests only.
void BestellForm::anfrageKnoepfeAufbauen(QVBoxLayout* haupt, QWidget* w) {
    knoepfeAnfragen_ = new QWidget(w);
    knoepfeAnfragen_->setObjectName(QStringLiteral("commandgroup1"));
    auto* anfragen = new QHBoxLayout(knoepfeAnfragen_);
    anfragen->setContentsMargins(0, 0, 0, 0);
    anfragen->setSpacing(2);
    // Hidden until lieferantenKnoepfeBauen() has buttons to show, so an empty row costs no height;
    // listenhoeheAnpassen() leaves it out of its sum while it is hidden.
    knoepfeAnfragen_->hide();
    haupt->addWidget(knoepfeAnfragen_);
    if (stand_.nstatus == 1)
        lieferantenKnoepfeBauen();
}

// The supplier and the fixed price act on the document at once.
void BestellForm::kopfVerbinden() {
    connect(lieferant_, &ui::BaseComboText::changeRaised, this, [this] {
        if (!lieferant_->changed)
            return;
        lieferant_->changed = false;
        lieferantGeaendert();
    });
    // clicked is raised by the user only. The setChecked() in auffrischen() does not raise it;
    // with toggled instead, the refresh would come back here and create or remove the position by
    // itself.
    connect(festpreis_, &QCheckBox::clicked, this, [this](bool an) {
        const qint64 besid = StandardForm2::session().cursor(kBestell)->id();
        db::Cursor& p = *StandardForm2::session().cursor(kPos);
        // Only hatFestpreis is of interest here, so discount and freight are passed empty. Asking
        // the positions as well as the tick prevents a second fixed price and the removal of one
        // that is not there.
        const bool vorhanden = kopfsummen(p, besid, {}, {}).hatFestpreis;
        if (an && !vorhanden)
            festpreisAnlegen(p, besid);
        else if (!an && vorhanden)
            festpreisEntfernen(p, besid);
        auffrischen();
    });
    // The box's own confirmation rewrites its text (no longer "modified"); what counts is the typing.
    connect(festbetrag_, &QLineEdit::editingFinished, this, [this] {
        if (!festbetrag_->lChanged())
            return;
        db::Cursor& c = *StandardForm2::session().cursor(kBestell);
        festpreisBetrag(*StandardForm2::session().cursor(kPos), c.id(), expr::fn::val(festbetrag_->text()));
        auffrischen();
    });
}

QWidget* BestellForm::konditionenSeite() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    int zeile = 0;
    const auto box = [&](const QString& caption, const char* feld) {
        g->addWidget(new ui::BaseLabel(caption, w), zeile, 0);
        auto* b = new ui::BaseTextBox(w);
        b->setObjectName(n(feld));
        binder().bind(*b, kBestell, n(feld));
        g->addWidget(b, zeile++, 1);
    };
    g->addWidget(new ui::BaseLabel(QStringLiteral("Zahlungsbedingungen"), w), zeile, 0, Qt::AlignTop);
    auto* text = new ui::BaseEdit(w);
    text->setObjectName(n(S::bes_mzahltxt));
    binder().bind(*text, kBestell, n(S::bes_mzahltxt));
    g->addWidget(text, zeile++, 1);
    box(QStringLiteral("Skonto 1 %"), S::bes_nsk1);
    box(QStringLiteral("Tage"), S::bes_nskt1);
    box(QStringLiteral("Skonto 2 %"), S::bes_nsk2);
    box(QStringLiteral("Tage"), S::bes_nskt2);
    box(QStringLiteral("Netto Tage"), S::bes_nnetto);
    box(QStringLiteral("Währung"), S::bes_nwaeid);
    box(QStringLiteral("Faktor"), S::bes_nfaktor);
    box(QStringLiteral("Sprache"), S::bes_nsprid);
    // The text and the eight boxes fill rows 0 to 8, so zeile is 9 here. This first free row takes
    // all spare height and keeps the fields together at the top.
    g->setRowStretch(zeile, 1);
    return w;
}

QWidget* BestellForm::anhangSeite() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    anhang_ = new ui::BaseAnhang(*this, w);
    // The folder hangs on the document's id. anfrageWechseln() sets it anew for a page that is
    // already built, while a page built later reads stand_ here.
    anhang_->setFolder(bestellAnhangOrdner(stand_.nbesid));
    anhang_->setControlSource(kBestell + QLatin1Char('.') + n(S::bes_manhang));
    v->addWidget(anhang_, 1);
    // The archive commands only with a configured bridge.
    auto* reihe = new QHBoxLayout;
    auto* index = new ui::BaseButton(QStringLiteral("ELO-Dokument verschlagworten"), w);
    auto* zeigen = new ui::BaseButton(QStringLiteral("ELO-Dokumente anzeigen"), w);
    const bool bruecke = bestellArchivBefehle();
    index->setVisible(bruecke);
    zeigen->setVisible(bruecke);
    connect(index, &QPushButton::clicked, this, [this] {
        db::Cursor& c = *StandardForm2::session().cursor(kBestell);
        if (bestellVerschlagworten(StandardForm2::session().database(), c))
            anhang_->reload();
    });
    connect(zeigen, &QPushButton::clicked, this, [this] { bestellArchivAnzeigen(*StandardForm2::session().cursor(kBestell)); });
    reihe->addWidget(index);
    reihe->addWidget(zeigen);
    reihe->addStretch(1);
    v->addLayout(reihe);
    // Listed with the other commands so that befehl() finds them by caption. As this page is built
    // late, befehl() returns nullptr for them until it has been shown once.
    befehle_.push_back(index);
    befehle_.push_back(zeigen);
    return w;
}

QWidget* BestellForm::aufgabenSeite() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    aufgaben_ = new QTableWidget(w);
    aufgaben_->setObjectName(QStringLiteral("grdAufgaben"));
    aufgaben_->setColumnCount(4);
    aufgaben_->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Datum"), QStringLiteral("Uhrzeit"), QStringLiteral("Text")});
    aufgaben_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aufgaben_->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(aufgaben_, 1);
    auto* reihe = new QHBoxLayout;
    // Reads the task number back from the text of the first cell, so column 0 has to remain the
    // number. 0 stands for "nothing selected".
    const auto gewaehlt = [this]() -> qint64 {
        const int row = aufgaben_->currentRow();
        return row >= 0 && aufgaben_->item(row, 0) ? aufgaben_->item(row, 0)->text().toLongLong() : 0;
    };
    // The table is filled again whether or not a task was opened or changed. The lambda is copied
    // into the button and double-click handlers, since it is needed long after this method has
    // ended.
    const auto bearbeiten = [this, gewaehlt] {
        if (const qint64 nr = gewaehlt())
            nav::openEntryForm({QStringLiteral("aufgab"), {nr}, true});
        aufgabenFuellen();
    };
    for (const char* caption : {"Hinzufügen", "Löschen", "Bearbeiten"}) {
        auto* b = new ui::BaseButton(QString::fromUtf8(caption), w);
        reihe->addWidget(b);
        const QString c = QString::fromUtf8(caption);
        connect(b, &QPushButton::clicked, this, [this, c, gewaehlt, bearbeiten] {
            db::Cursor& bes = *StandardForm2::session().cursor(kBestell);
            if (c == u"Hinzufügen") {
                // A new task of the supplier and this document; the sales document is the linked one.
                nav::openEntryForm({QStringLiteral("aufgab"),
                                    {0, 0, 0, 0, 0, bes.value(n(S::bes_nadrid)).toInt(), bes.value(n(S::bes_naufid)).toInt(), bes.id()},
                                    true});
            } else if (c == u"Löschen") {
                bestellAufgabeLoeschen(StandardForm2::session().database(), gewaehlt());
            } else {
                // bearbeiten() fills the table itself; the return avoids doing it twice.
                bearbeiten();
                return;
            }
            aufgabenFuellen();
        });
    }
    reihe->addStretch(1);
    v->addLayout(reihe);
    connect(aufgaben_, &QTableWidget::cellDoubleClicked, this, [bearbeiten](int, int) { bearbeiten(); });
    aufgabenFuellen();
    return w;
}

// Reads all tasks of the current document anew, so it serves after each change and also after a
// switch to another request. The table owns its items: setItem() deletes the one it replaces, and
// surplus rows go with setRowCount().
void BestellForm::aufgabenFuellen() {
    const std::vector<BestellAufgabe> liste = bestellAufgaben(StandardForm2::session().database(), stand_.nbesid);
    aufgaben_->setRowCount(int(liste.size()));
    for (int i = 0; i < int(liste.size()); ++i) {
        const BestellAufgabe& a = liste[std::size_t(i)];
        const QStringList zellen{QString::number(a.nr), a.datum.toString(QStringLiteral("dd.MM.yyyy")), a.uhrzeit, a.text};
        for (int s = 0; s < zellen.size(); ++s)
            aufgaben_->setItem(i, s, new QTableWidgetItem(zellen.at(s)));
    }
    aufgaben_->resizeColumnsToContents();
}

QWidget* BestellForm::rechnungsSeite() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    rechnungen_ = new QTableWidget(w);
    rechnungen_->setObjectName(QStringLiteral("grdRechnungen"));
    rechnungen_->setColumnCount(6);
    rechnungen_->setHorizontalHeaderLabels({QStringLiteral("Art"), QStringLiteral("Belegnummer"), QStringLiteral("Rechnungsnummer"),
                                            QStringLiteral("Datum"), QStringLiteral("Nettobetrag"), QStringLiteral("Bruttobetrag")});
    // The voucher number only for the ledger link "Fibu" 3.
    rechnungen_->setColumnHidden(1, frame::getglobsetting(QStringLiteral("Fibu"), QStringLiteral("0")).trimmed() != u"3");
    rechnungen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rechnungen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(rechnungen_, 1);
    auto* loeschen = new ui::BaseButton(QStringLiteral("Löschen"), w);
    loeschen->setObjectName(QStringLiteral("cmdVerweisLoeschen"));
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(loeschen);
    reihe->addStretch(1);
    v->addLayout(reihe);
    rechnungenFuellen();
    // Without the purchase prices the amounts are not shown.
    const bool verdeckt = frame::appContext().user.ldarfnichtekpreis;
    rechnungen_->setColumnHidden(4, verdeckt);
    rechnungen_->setColumnHidden(5, verdeckt);
    connect(rechnungen_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // An entry whose ergid is 0 has no incoming invoice to open, so a double click on it does
        // nothing.
        if (row >= 0 && row < int(rechnungsListe_.size()) && rechnungsListe_[std::size_t(row)].ergid)
            nav::openEntryForm({QStringLiteral("eingangsrg"), {rechnungsListe_[std::size_t(row)].ergid}, true});
    });
    connect(loeschen, &QPushButton::clicked, this, [this] {
        const int row = rechnungen_->currentRow();
        if (row < 0 || row >= int(rechnungsListe_.size()))
            return;
        // Only when the reference was removed does the entry leave the list. The table is then
        // redrawn from that list, which keeps table rows and list indexes in step for the next
        // click.
        if (rechnungVerweisLoeschen(StandardForm2::session(), stand_.nbesid, rechnungsListe_[std::size_t(row)])) {
            rechnungsListe_.erase(rechnungsListe_.begin() + row);
            rechnungenFuellen(false);
        }
    });
    return w;
}

// With lesen false the list in memory is drawn as it stands, for a caller that has just changed
// it; otherwise it is first read from the database.
void BestellForm::rechnungenFuellen(bool lesen) {
    if (lesen)
        rechnungsListe_ = bestellRechnungen(StandardForm2::session().database(), stand_.nbesid);
    rechnungen_->setRowCount(int(rechnungsListe_.size()));
    for (int i = 0; i < int(rechnungsListe_.size()); ++i) {
        const BestellRechnung& r = rechnungsListe_[std::size_t(i)];
        const QStringList zellen{r.art, r.belegnummer, r.rechnungsnummer, r.datum.toString(QStringLiteral("dd.MM.yyyy")), geld(r.netto),
                                 geld(r.brutto)};
        for (int s = 0; s < zellen.size(); ++s)
            rechnungen_->setItem(i, s, new QTableWidgetItem(zellen.at(s)));
    }
}

void BestellForm::familieFuellen() {
    if (!familie_)
        return;
    familienListe_ = bestellfamilie(StandardForm2::session().database(), stand_.nbesid);
    familie_->setRowCount(int(familienListe_.size()));
    for (int i = 0; i < int(familienListe_.size()); ++i) {
        const Familienmitglied& m = familienListe_[std::size_t(i)];
        familie_->setItem(i, 0, new QTableWidgetItem(m.nummer));
        familie_->setItem(i, 1, new QTableWidgetItem(m.datum.isValid() ? m.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
    }
}

void BestellForm::lieferantenKnoepfeBauen() {
    // The family of requests is found by the document number. A document without one has no family
    // yet, and the row of buttons stays as it is.
    const QString nummer = StandardForm2::session().cursor(kBestell)->value(n(S::bes_nextid)).toString().trimmed();
    if (nummer.isEmpty())
        return;
    anfragen_ = anfrageLieferanten(StandardForm2::session().database(), nummer);
    auto* reihe = static_cast<QHBoxLayout*>(knoepfeAnfragen_->layout());
    // takeAt() takes an entry out of the layout without deleting its widget, so both are deleted
    // by hand. The closing stretch has no widget, and deleting a null pointer does nothing.
    while (QLayoutItem* item = reihe->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (anfragen_.empty()) {
        knoepfeAnfragen_->hide();
        return;
    }
    for (int i = 0; i < int(anfragen_.size()); ++i) {
        auto* b = new QPushButton(anfragen_[std::size_t(i)].name, knoepfeAnfragen_);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        b->setFixedSize(113, 35);
        QFont klein = b->font();
        klein.setPointSize(7);
        b->setFont(klein);
        QPalette farben = b->palette();
        farben.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        b->setPalette(farben);
        b->setToolTip(anfragen_[std::size_t(i)].name);
        reihe->addWidget(b);
        // The index points into anfragen_, so the buttons are valid only together with the list
        // they were made from; both are therefore replaced in one go in this method.
        connect(b, &QPushButton::clicked, this, [this, i] { anfrageWechseln(i); });
    }
    reihe->addStretch(1);
    knoepfeAnfragen_->show();
    // Makes room for the buttons but never narrows the window: a width of 900 becomes 1132, a
    // width of 1400 stays.
    if (width() < 1132)
        resize(1132, height());
}

// Moves the open form to another request of the family instead of opening a second form.
// Everything that depends on the document is brought over one by one: cursors, ids, folder tree,
// attachments, family, tasks, contacts and notes window. A part added to the form that keeps data
// of its own needs its line here as well.
bool BestellForm::anfrageWechseln(int index) {
    bool gewechselt = false;
    frame::geschuetzt(QStringLiteral("Lieferant wechseln"), [&] {
        // The save stands first, so the present request is stored even when the index is then
        // refused. If the save fails, the form stays where it is.
        if (!saveall() || index < 0 || index >= int(anfragen_.size()))
            return;
        db::DataSession& s = StandardForm2::session();
        const qint64 ziel = anfragen_[std::size_t(index)].besid;
        db::Database& database = s.database();
        // The target may have been deleted since the buttons were built. Counting its live rows
        // before any cursor is touched leaves the form intact in that case.
        if (database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", S::kTable, S::bes_nid) + db::liveRows(database), {ziel})
                .toInt() == 0) {
            frame::basemsgbox(QStringLiteral("nicht mehr vorhanden!"), frame::IconExclamation);
            return;
        }
        db::Cursor& c = *s.cursor(kBestell);
        // From here on both cursors, stand_ and doc_ have to change over together. If one stayed
        // behind, positions or a save would belong to the previous request.
        c.requery(db::OpenSpec::byKey(n(S::bes_nid), ziel));
        c.locateById(ziel);
        s.cursor(kPos)->requery(db::OpenSpec::byKey(n(B::bdt_nbesid), ziel));
        s.cursor(kPos)->first();
        stand_.nbesid = stand_.nid = ziel;
        doc_->setNid(ziel);
        // The lookup gives -1 when the categories page was left out; the hidden tree then needs no
        // reload.
        if (seite(QStringLiteral("Kategorien")) >= 0) {
            kategorien_->nzuord = ziel;
            kategorien_->start(nkat_);
            kategorien_->katrefresh();
        }
        if (anhang_)
            anhang_->setFolder(bestellAnhangOrdner(ziel));
        familieFuellen();
        if (aufgaben_)
            aufgabenFuellen();
        // The notes page stays with the document it was built for: closed rather than
        // showing, or filing new notes under, another request.
        if (const int notizen = seite(QStringLiteral("Notizen")); notizen >= 0) {
            seiten_->setTabEnabled(notizen, false);
            seiten_->setTabToolTip(notizen, QStringLiteral("Die Notizen dieser Anfrage zeigt das Formular beim nächsten Öffnen."));
        }
        // The contacts belong to the previous supplier. With the list gone, kontaktVerlassen()
        // cannot match a name against it until the menu has been opened again.
        kontakte_.reset();
        hinweiseZeigen();
        auffrischen();
        // Set as the last step, so a switch that breaks off halfway is reported as false.
        gewechselt = true;
    });
    return gewechselt;
}

ui::BaseButton* BestellForm::befehl(const QString& caption) const {
    for (ui::BaseButton* b : befehle_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

int BestellForm::seite(const QString& caption) const { return int(seitenNamen_.indexOf(caption)); }

void BestellForm::auffrischen() { auffrischen(true); }

// Draws everything that is computed rather than bound, from the buffered cursors, so changes count
// before they are saved. With felder false the bound controls are left alone, which the
// constructor uses right after init() has filled them.
void BestellForm::auffrischen(bool felder) {
    db::DataSession& s = StandardForm2::session();
    db::Cursor& c = *s.cursor(kBestell);
    db::Database& database = s.database();
    // Adds up the position cursor and applies the header's discount and freight; the same call
    // tells whether there is a fixed price.
    const Kopfsummen k = kopfsummen(*s.cursor(kPos), c.id(), c.value(n(S::bes_nrab)).toDecimal(), c.value(n(S::bes_nfracht)).toDecimal());
    const bool verdeckt = frame::appContext().user.ldarfnichtekpreis;
    // Without the right to purchase prices both totals show asterisks instead of the amounts.
    gesamt_->setText(verdeckt ? QStringLiteral("****") : geld(k.bestellt));
    summe_->setText(verdeckt ? QStringLiteral("****") : geld(k.geliefert));
    festpreis_->setChecked(k.hatFestpreis);
    festbetrag_->setEnabled(k.hatFestpreis && !lreadonly());
    festbetrag_->setText(geld(k.festpreis));
    const QString frei = versandkostenfreiText(database, c.value(n(S::bes_nadrid)).toInt());
    versandfrei_->setText(frei);
    versandfrei_->setVisible(!frei.isEmpty());
    namespace A = F::adresse;
    lieferantName_->setText(database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_cname, A::kTable, A::adr_nid),
                                            {c.value(n(S::bes_nadrid)).toInt()})
                                .toString()
                                .trimmed());
    if (felder)
        binder().refresh();
    if (stand_.ltree)
        baumFuellen();
    else
        liste_->refresh();
    // Sent last, when fields and list are up to date, because the command column answers it by
    // reading the same cursors and setting its buttons.
    emit aufgefrischt();
}

void BestellForm::baumFuellen() {
    std::vector<BaumSpalte> spalten;
    // Numbers the columns from 1 in the order of the list. The column "GP" is appended after the
    // loop and gets the next number: with nine columns of the kind it is 10.
    int sort = 0;
    for (const Spalte& s : spaltenDerArt(stand_.nstatus))
        spalten.push_back({QString::fromUtf8(s.caption), n(s.feld), {}, s.numerisch, false,
                           QByteArray(s.caption) == "Artikel" ? 240 : 80, ++sort, s.preisVerdeckt});
    spalten.push_back({QStringLiteral("GP"), {}, [](const QStringList& w) {
                           return gerundet(mal(expr::fn::val(w.at(3)), expr::fn::val(w.at(4))), 2).toString();
                       },
                       true, true, 80, ++sort, true});
    BaumOptionen o;
    o.preisdez = 2;
    o.preiseVerdeckt = frame::appContext().user.ldarfnichtekpreis;
    // The nodes come from the database by the document's id, not from the position cursor that
    // feeds the plain list.
    const std::vector<BaumKnoten> knoten = bestellbaum(StandardForm2::session().database(), stand_.nbesid, spalten, o);
    baum_->clear();
    QStringList kopf;
    for (const BaumSpalte& s : spalten)
        kopf << s.caption;
    // The headings go in before the widths, since they create the columns. A width is stored under
    // its heading's text, the same key that beforeSave() uses; without a stored width the article
    // column gets 240 and the others 80.
    baum_->setHeaderLabels(kopf);
    // Widths per workstation, kept by the save.
    for (int i = 0; i < int(spalten.size()); ++i)
        baum_->setColumnWidth(i, frame::getsetting(spaltenweiteSchluessel(spalten[std::size_t(i)].caption), spalten[std::size_t(i)].weite).toInt());
    QTreeWidgetItem* gruppe = nullptr;
    for (const BaumKnoten& k : knoten) {
        // Relies on the nodes coming in display order. For a heading, two nodes of level 2, one of
        // level 1 and another of level 2, the first two go under the heading; the level 1 node
        // ends the group, so the last one lands at the top level.
        auto* item = k.ebene == 2 && gruppe ? new QTreeWidgetItem(gruppe, k.zellen) : new QTreeWidgetItem(baum_, k.zellen);
        item->setData(0, Qt::UserRole, k.daten);
        for (int i = 0; i < int(spalten.size()); ++i) {
            if (spalten[std::size_t(i)].numerisch)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(i, k.grau ? QColor(241, 241, 241) : QColor(Qt::white));
        }
        if (k.ueberschrift) {
            QFont f = item->font(0);
            f.setBold(true);
            for (int i = 0; i < int(spalten.size()); ++i) {
                item->setFont(i, f);
                item->setForeground(i, QColor(0, 0, 139));
            }
            gruppe = item;
            item->setExpanded(true);
        } else if (k.ebene == 1) {
            gruppe = nullptr;
        }
    }
    baum_->expandAll();
}

// The context holds a pointer to the session's database and so must not outlive the session. The
// posting settings are read at the time of the call; doc_ keeps working with those it got when the
// form was opened.
stock::StockContext BestellForm::lagerKontext() {
    stock::StockContext context;
    context.database = &StandardForm2::session().database();
    context.userId = frame::appContext().user.nuserlogin;
    context.settings = stock::readPostingSettings();
    return context;
}

// What commands call before they build on the document: a new one is numbered first, then the
// form's fields are saved. If either step fails the result is false, and the caller has to stop.
bool BestellForm::vorBuchung() { return nummerZiehen() && saveall(); }

bool BestellForm::nummerZiehen() {
    // A document that already has its id passes at once, so this can be called before every
    // command without numbering twice.
    if (doc_->nid() != 0)
        return true;
    // The first save numbers the document; the editors then work on a stored document.
    if (!doc_->speichern(true))
        return false;
    // The row has its final id only after the save, so it is read here and not before.
    doc_->setNid(StandardForm2::session().cursor(kBestell)->id());
    // Stored now: the standard lock registers it before any editor opens on it.
    if (!holdsLock() && !lreadonly())
        return init(false);
    return true;
}

// A bdtid of 0 asks for a new position; quelle then names the one to copy from, or is 0 for an
// empty start. Commands and double clicks in list and tree all come through here, which keeps
// numbering, reading again and refreshing in one place.
void BestellForm::positionOeffnen(qint64 bdtid, qint64 quelle) {
    db::Cursor& c = *StandardForm2::session().cursor(kBestell);
    if (!nummerZiehen())
        return;
    hinweiseSchliessen();
    doc_->setPruefen(true);
    nbdtid_ = bdtid;
    // The shared id goes both ways: it is set before the editor opens and read back after it has
    // closed.
    positions::nbdtid() = bdtid;
    nav::openEntryForm({QStringLiteral("position2"), {bdtid, c.id(), quelle}, true});
    db::Cursor& liste = *StandardForm2::session().cursor(kPos);
    // Has to come before locateById(), because a position just created is not among the rows read
    // earlier.
    liste.requery();
    // The editor hands back the position it stood on last, a new one included.
    if (const qint64 zurueck = positions::nbdtid(); zurueck > 0) {
        nbdtid_ = zurueck;
        liste.locateById(zurueck);
    }
    auffrischen();
}

// Groups are marked by a negative number: -17 opens group 17 in its own form, 42 opens position 42
// in the editor.
void BestellForm::baumDoppelklick(qint64 daten) {
    if (daten < 0) {
        nav::openEntryForm({QStringLiteral("posgrp"), {-daten, 0, stand_.nbesid}, true});
        auffrischen();
        return;
    }
    positionOeffnen(daten, 0);
}

void BestellForm::positionsbefehl(const QString& caption) {
    // Each branch that runs through ends in the common refresh. A return inside the lambda skips
    // it, for the cases where the user declined or a save failed.
    frame::geschuetzt(caption, [&] {
        db::DataSession& s = StandardForm2::session();
        db::Cursor& c = *s.cursor(kBestell);
        db::Cursor& p = *s.cursor(kPos);
        const QString ausgeloest = QStringLiteral("Vorgang wurde bereits ausgelöst, trotzdem neue Position anlegen?");
        if (caption == u"Neue Position") {
            if (trotzAusgeloest(c, ausgeloest))
                positionOeffnen(0, 0);
        } else if (caption == u"Kopieren") {
            // Source and article are read before the document is numbered and saved, so the copy
            // is taken from the row the user stood on, whatever the save does to the cursor. Off
            // any row both are 0.
            const bool aufZeile = !p.eof() && !p.bof();
            const qint64 quelle = aufZeile ? p.id() : 0;
            const qint64 artikel = aufZeile ? p.value(n(B::bdt_nartid)).toInt() : 0;
            // The order matters: the question comes first, so declining neither numbers nor saves
            // the document.
            if (!trotzAusgeloest(c, ausgeloest) || !nummerZiehen() || !saveall())
                return;
            // Leaving the supplier box afterwards must not start a supplier change.
            lieferant_->changed = false;
            // A source row without an article has no ordered quantity to bring up to date.
            if (artikel)
                stock::bestellmengeAktualisieren(s, artikel);
            positionOeffnen(0, quelle);
        } else if (caption == u"Schnell erfassung") {
            if (doc_->speichern(true)) {
                nav::openEntryForm({QStringLiteral("preisvergleich"), {c.id()}, true});
                // The quick entry stored its positions in a session of its own.
                p.requery();
            }
        } else if (caption == u"Löschen") {
            if (!trotzAusgeloest(c, QStringLiteral("Vorgang wurde bereits ausgelöst, trotzdem Position löschen?")))
                return;
            // Takes over the rows already marked and only asks for a yes or no. Declining gives
            // nullopt, which is different from an empty selection.
            const LoeschDialog dialog = [](const QVector<LoeschZeile>& zeilen) -> std::optional<QVector<qint64>> {
                QVector<qint64> ids;
                for (const LoeschZeile& z : zeilen)
                    if (z.auswahl)
                        ids << z.id;
                if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo + frame::IconQuestion,
                                      QStringLiteral("Löschen")) != frame::ResultYes)
                    return std::nullopt;
                return ids;
            };
            // In the tree the current item decides: -17 deletes group 17. A positive number, no
            // selection or the plain list leads to the deletion of positions through the cursor.
            QTreeWidgetItem* item = stand_.ltree ? baum_->currentItem() : nullptr;
            const qint64 daten = item ? item->data(0, Qt::UserRole).toLongLong() : 0;
            if (daten < 0)
                gruppenLoeschen(s, c.id(), -daten, dialog);
            else
                positionenLoeschen(s, p, c.id(), dialog);
            doc_->setPruefen(true);
        } else if (caption == u"Neu Nummerieren") {
            neuNummerieren(c, p);
        } else if (caption == u"Neue Gruppe") {
            // The group form is handed the document's id, so the document is saved before it
            // opens.
            if (doc_->speichern())
                nav::openEntryForm({QStringLiteral("posgrp"), {0, 0, c.id()}, true});
        }
        auffrischen();
    });
}

// The journal entry is written first and on its own, so the change of date is on record even when
// the user declines to carry it into the positions.
void BestellForm::terminGeaendert() {
    db::DataSession& s = StandardForm2::session();
    db::Cursor& c = *s.cursor(kBestell);
    const QDate termin = c.value(n(S::bes_dldate)).toDate();
    BestellJournalEintrag e;
    e.besid = c.id();
    e.dokumentArt = stand_.nstatus;
    e.art = kJournalLiefertermin;
    e.wert = termin.toString(QStringLiteral("dd.MM.yyyy"));
    frame::geschuetzt(QStringLiteral("Journal"), [&] { bestellJournal(s.database(), e); });
    db::Cursor& p = *s.cursor(kPos);
    if (p.rowCount() == 0 || frame::basemsgbox(QStringLiteral("Diesen Termin in alle Positionen eintragen ?"),
                                               frame::ButtonsYesNo + frame::IconQuestion) != frame::ResultYes)
        return;
    // The rows are written by index, which leaves the current row where it is. Hidden rows are
    // passed over and keep their date.
    for (int row = 0; row < p.rowCount(); ++row)
        if (p.isVisible(row))
            p.setValue(row, p.fieldIndex(n(B::bdt_dldate)), termin);
    auffrischen();
}

void BestellForm::lieferantGeaendert() {
    db::DataSession& s = StandardForm2::session();
    db::Cursor& c = *s.cursor(kBestell);
    const qint64 supplier = c.value(n(S::bes_nadrid)).toInt();
    // A cleared box gives 0: there is no supplier to take anything from, and what the document
    // holds stays.
    if (supplier == 0)
        return;
    namespace A = F::adresse;
    if (s.database().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", A::kTable, A::adr_nid), {supplier}).toInt() == 0) {
        // Nothing is taken over from a supplier that does not exist; the box is cleared.
        frame::basemsgbox(QStringLiteral("Der Lieferant %1 wurde nicht gefunden.").arg(supplier), frame::IconExclamation);
        c.setValue(n(S::bes_nadrid), 0);
        auffrischen();
        return;
    }
    kontakte_.reset();
    // The callback shows the three proposals as check boxes and returns the answers, or nullopt
    // after an abort. lieferantenwechsel() can thus ask in the middle of its work without knowing
    // the window.
    lieferantenwechsel(s, c, *s.cursor(kPos), [this](const std::array<QString, 3>& texte, const std::array<bool, 3>& vorgaben) {
        QVector<bool> werte{vorgaben[0], vorgaben[1], vorgaben[2]};
        bool abbruch = false;
        frame::checkboxen(QStringLiteral("Lieferantenwechsel"), {texte[0], texte[1], texte[2]}, werte, abbruch, this);
        return abbruch ? std::nullopt : std::optional<std::array<bool, 3>>({werte.value(0), werte.value(1), werte.value(2)});
    });
    // The notes are chosen by supplier among other things, so they are fetched anew for the new
    // one.
    hinweiseZeigen();
    auffrischen();
}

// The window is deleted through the event loop, as this may run while one of its own events is
// still being handled. The pointer is cleared at once, so a window made right afterwards is not
// mistaken for the old one.
void BestellForm::hinweiseSchliessen() {
    if (hinweise_)
        hinweise_->deleteLater();
    hinweise_ = nullptr;
}

void BestellForm::hinweiseZeigen() {
    // Closing first means that there is at most one such window. It also takes away the old one
    // when the document now has no notes.
    hinweiseSchliessen();
    db::DataSession& s = StandardForm2::session();
    db::Cursor& c = *s.cursor(kBestell);
    const BestellHinweise h = bestellHinweise(s.database(), stand_.nstatus, c.value(n(S::bes_nadrid)).toInt(), c.id());
    if (h.anzahl == 0)
        return;
    auto* fenster = new QWidget(this, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint);
    fenster->setObjectName(QStringLiteral("WichtigeHinweise"));
    fenster->setWindowTitle(h.caption());
    auto* v = new QVBoxLayout(fenster);
    v->setContentsMargins(0, 0, 0, 0);
    auto* text = new QPlainTextEdit(h.text, fenster);
    text->setReadOnly(true);
    QFont schrift(QStringLiteral("Arial"), 9);
    schrift.setBold(true);
    text->setFont(schrift);
    QPalette farben = text->palette();
    farben.setColor(QPalette::Base, QColor(255, 255, 0));
    farben.setColor(QPalette::Text, Qt::black);
    text->setPalette(farben);
    v->addWidget(text);
    hinweise_ = fenster;
    // During the constructor the form is not on screen and has no position to go by; showEvent()
    // then places the window.
    if (isVisible())
        hinweisePlatzieren();
}

void BestellForm::hinweisePlatzieren() {
    if (!hinweise_ || !seiten_)
        return;
    // As wide as the page frame, 150 high, over its lower edge.
    const QPoint unten = seiten_->mapToGlobal(QPoint(0, seiten_->height()));
    hinweise_->setFixedSize(seiten_->width(), 150);
    // With the page frame's lower edge at 800 the window runs from 650 to 800, covering the lowest
    // strip of the pages.
    hinweise_->move(unten.x(), unten.y() - 150);
    hinweise_->show();
}

bool BestellForm::eventFilter(QObject* watched, QEvent* event) {
    // Clicks on a control go to that control first, so in general only the free surface gets here.
    if (watched == daten_ && event->type() == QEvent::MouseButtonPress)
        hinweiseZeigen();
    // The page asks for a new layout when its parts need more or less room, and the view is
    // resized with the window. Either one changes the height left for the list.
    if ((watched == daten_ && event->type() == QEvent::LayoutRequest) ||
        (datenRolle_ && watched == datenRolle_->viewport() && event->type() == QEvent::Resize))
        listenhoeheAnpassen();
    return StandardForm2::eventFilter(watched, event);
}

// The position list takes the page's free height, never less than a few rows (so that the
// window's first size makes room for them). First measured when the shown window hands the page
// view its size, before the window is fitted: measured while the parts were being built, the
// sizes were all taken again once they were styled. Where the header leaves less (a low screen), the
// list is as high as the page's view less the buttons below it: the page scrolls, and scrolled
// down to the list it shows a page of rows instead of a strip.
void BestellForm::listenhoeheAnpassen() {
    QAbstractScrollArea* liste = stand_.ltree ? static_cast<QAbstractScrollArea*>(baum_) : liste_;
    QLayout* l = daten_ ? daten_->layout() : nullptr;
    // Events arrive while the page is still being built, when the list or the buttons below it do
    // not exist yet. They are passed over; later ones do the measuring.
    if (!liste || !l || !positionsKnoepfe_)
        return;
    constexpr int kZeilen = 6;
    const int zeile = liste_->verticalHeader()->defaultSectionSize();
    // The least height: header, six rows and the frame on both sides. With a header of 26, rows of
    // 24 and a frame of 1 this is 26 + 144 + 2 = 172.
    const int boden = liste_->horizontalHeader()->sizeHint().height() + kZeilen * zeile + 2 * liste->frameWidth();
    const int eigen = liste->minimumSizeHint().height();
    // The height the page needs without the list: its minimum less the list's share in it. That
    // share is the minimum set by an earlier call or the list's own hint, whichever is greater; if
    // it were not taken out, each call would build on the last one.
    const int ohneListe = l->minimumSize().height() - std::max(liste->minimumHeight(), eigen);
    const int sicht = datenRolle_->viewport()->height();
    int unten = l->contentsMargins().bottom() + l->spacing() + positionsKnoepfe_->sizeHint().height();
    if (knoepfeAnfragen_ && !knoepfeAnfragen_->isHidden())
        unten += l->spacing() + knoepfeAnfragen_->sizeHint().height();
    // With 172 as least height and 400 for the rest, a view of 700 leaves 300: the minimum stays
    // 172 and the layout stretches the list. A view of 500 leaves only 100, so with 45 for the
    // buttons the list gets 455 and the page scrolls.
    const int hoehe = sicht - ohneListe >= boden ? boden : std::max(boden, sicht - unten);
    // List and tree get the same minimum; the hidden one does not count in the layout. Setting an
    // unchanged height asks for no new layout, so the call from eventFilter() does not go round in
    // circles.
    for (QWidget* w : {static_cast<QWidget*>(liste_), static_cast<QWidget*>(baum_)})
        if (w)
            w->setMinimumHeight(hoehe);
}

void BestellForm::unloadForm() {
    StandardForm2::unloadForm();
    // Opened for a mail item, the form is the run's only task: closing it ends the run.
    if (stand_.lbeenden)
        emit laufBeendet();
}

void BestellForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    hinweisePlatzieren();
}

void BestellForm::kontakteFuellen() {
    QMenu* menue = kontaktListe_->menu();
    menue->clear();
    db::DataSession& s = StandardForm2::session();
    // The list is kept beside the menu, because kontaktVerlassen() finds the contact's id in it by
    // the text of the box.
    kontakte_ = lieferantenKontakte(s.database(), s.cursor(kBestell)->value(n(S::bes_nadrid)).toInt());
    for (const Kontakt& k : *kontakte_) {
        const QString text = k.ansprech.trimmed();
        menue->addAction(text, this, [this, text] {
            // A name is cut to the length of the box: of 35 characters the first 30 stay. Setting
            // the value does not raise editingFinished, so the step that links the contact is
            // called by hand.
            ansprech_->setValue(db::Value(text.left(ansprech_->maxLength())));
            kontaktVerlassen();
        });
    }
}

void BestellForm::kontaktVerlassen() {
    // Until the menu has been opened for the present supplier there is no list to compare with,
    // and the linked contact stays as it is. The same holds for a text that matches no contact.
    if (!kontakte_)
        return;
    if (const std::optional<qint64> id = kontaktZumText(*kontakte_, ansprech_->text()))
        StandardForm2::session().cursor(kBestell)->setValue(n(S::bes_nadrid3), *id);
}

void BestellForm::projektVerlassen() {
    // Leaving the box as it was shown changes nothing, also for a sales order's number.
    if (projekt_->value() == 0 && !projektGetippt_)
        return;
    // Reset before the lookup, so leaving the box again without typing does not bring up "Nicht
    // gefunden" a second time.
    projektGetippt_ = false;
    db::DataSession& s = StandardForm2::session();
    db::Cursor& c = *s.cursor(kBestell);
    const QString nummer = c.value(n(S::bes_caufnr)).toString().trimmed();
    // Emptying the box also removes the link to the project.
    if (nummer.isEmpty()) {
        c.setValue(n(S::bes_naufid), 0);
        return;
    }
    // An id is there when the project was chosen in the box. With 0 only a number was typed, and
    // the project has to be found by it.
    qint64 id = projekt_->value();
    if (id == 0 && projekt_->search() && projekt_->search()->config().valid()) {
        // Among the offered projects, the one whose number is the text exactly.
        const ui::LookupSearch& suche = *projekt_->search();
        const auto rows = suche.typeAhead(nummer, 50);
        const int idSpalte = rows->columnIndex(suche.config().idField);
        const int nrSpalte = rows->columnIndex(suche.config().numberField);
        // Stops at the first row whose number equals the text in full: a typed 1001 does not link
        // project 10010, although a search while typing may offer it.
        for (int i = 0; i < rows->rowCount() && id == 0; ++i)
            if (rows->value(i, nrSpalte).toString().trimmed() == nummer)
                id = rows->value(i, idSpalte).toInt();
    }
    // Only the link is cleared; the typed number stays in the document.
    if (id == 0) {
        frame::basemsgbox(QStringLiteral("Nicht gefunden"), frame::IconExclamation);
        c.setValue(n(S::bes_naufid), 0);
        return;
    }
    c.setValue(n(S::bes_naufid), id);
}

// Refuses the save when there is no doc_, as after an opening that failed, or when its ok() says
// no.
bool BestellForm::beforeSave() {
    if (!doc_ || !doc_->ok())
        return false;
    // The widths are stored only once the document has passed that check. The key is made from the
    // heading's text, so a renamed column starts again with its default width.
    if (stand_.ltree && baum_->headerItem())
        for (int i = 0; i < baum_->columnCount(); ++i)
            frame::savesetting(spaltenweiteSchluessel(baum_->headerItem()->text(i)), QString::number(baum_->columnWidth(i)));
    return true;
}

}  // namespace mivo::purchase::forms
