/*
 * Lets the user pick a WS-Cad .mdb file, turn its parts list into purchase orders, and search,
 * page through or name a parts database. wscadImportForm and wscadBrowserForm read their file
 * before they build a form, so a file that can't be read ends in a message and no form. The forms
 * for searching, browsing and naming share one stored path, read through wscadGesamtliste and
 * written by suchdatei and WscadDateienForm::okClick. The browser starts the search as subsystem
 * "wscad2" and finds the chosen part again by its name. File choices go through wscadDialoge(),
 * and read failures go both to the error log and to a message box.
 */
#include "exchange/forms/WscadForms.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {

const QString kTitel = QStringLiteral("Import WS-Cad Stückliste");
const QString kLetzterOrdner = QStringLiteral("lastmdbpath");
const QString kGesamtliste = QStringLiteral("lastmdbpath2");
constexpr int kProjekttyp = 777;

ui::BaseButton* knopf(const QString& text, const char* name, QWidget* eltern) {
    auto* b = new ui::BaseButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Puts a label in column 0 and an edit field in column 1 of the given row. The grid layout may
// still be without a parent here, so both widgets get eltern as their owner at once.
QLineEdit* feld(QGridLayout* g, int zeile, const QString& text, const char* name, QWidget* eltern) {
    g->addWidget(new ui::BaseLabel(text, eltern), zeile, 0);
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    g->addWidget(e, zeile, 1);
    return e;
}

QTableWidgetItem* zelle(const QString& text, bool rechts = false) {
    auto* z = new QTableWidgetItem(text);
    // Table items are editable by default in Qt. Clearing just this flag keeps the cell
    // selectable, which the row selection in the search needs.
    z->setFlags(z->flags() & ~Qt::ItemIsEditable);
    if (rechts)
        z->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return z;
}

// Why a file could not be read goes to the error log; the user sees the short message.
void protokoll(const QString& text) {
    frame::ErrorLogEntry e;
    e.message = text;
    e.programFile = QStringLiteral("wscad");
    frame::appendErrorLog(e);
}

// A missing price reads as 0.00, so the display doesn't tell it from a real price of zero.
// QString::number ignores the locale: 3.5 becomes "3.50" with a point.
QString preisText(const std::optional<double>& p) { return QString::number(p.value_or(0.0), 'f', 2); }

// The parts database the search and the browser read: the given file, else the stored one when
// it exists, else a file chosen now (and stored).
QString suchdatei(const QString& gegeben) {
    // A given file is returned without a look at the disk, so the caller has to test that it
    // exists.
    if (!gegeben.isEmpty())
        return gegeben;
    // A stored path whose file is gone counts as not stored and leads to the file dialog below.
    if (const QString gespeichert = wscadGesamtliste(); !gespeichert.isEmpty() && QFileInfo::exists(gespeichert))
        return gespeichert;
    // Cancelling gives an empty string, which is returned but not stored, so an earlier setting
    // stays as it was.
    const QString gewaehlt = wscadDialoge().mdbDatei(frame::appContext().paths.cdefpath);
    if (!gewaehlt.isEmpty())
        frame::savesetting(kGesamtliste, gewaehlt);
    return gewaehlt;
}

}  // namespace

// The static object is made on the first call and handed out by reference. Replacing mdbDatei
// therefore changes the dialog for every later caller in the process.
WscadDialoge& wscadDialoge() {
    static WscadDialoge d{[](const QString& start) {
        return frame::dateiOeffnen(nullptr, QStringLiteral("WS-Cad Datei"), start, QStringLiteral("WS-Cad (*.mdb)"));
    }};
    return d;
}

QString wscadGesamtliste() {
    // Trimming comes before the quotes are removed, so blanks inside the quotes stay. A stored
    // "C:\daten\teile.mdb" in quotes comes back as the bare path.
    QString pfad = frame::getsetting(kGesamtliste, QString()).toString().trimmed();
    pfad.remove(QLatin1Char('"'));
    return pfad;
}

// --- wscad -----------------------------------------------------------------------------------

std::unique_ptr<WscadImportForm> wscadImportForm(const ui::FormSetup& setup) {
    // The dialog opens in the last folder if it still exists, otherwise in cdefpath.
    const QString letzter = frame::getsetting(kLetzterOrdner, QString()).toString().trimmed();
    const QString start = !letzter.isEmpty() && QDir(letzter).exists() ? letzter : frame::appContext().paths.cdefpath;
    // A cancelled dialog makes ordner empty below. If a folder was stored, the empty value
    // replaces it and the next import starts in cdefpath.
    const QString datei = wscadDialoge().mdbDatei(start);
    // Stored only when it changes: each write commits the settings file to disk.
    if (const QString ordner = datei.isEmpty() ? QString() : QFileInfo(datei).absolutePath(); ordner != letzter)
        frame::savesetting(kLetzterOrdner, ordner);
    if (datei.isEmpty())
        return nullptr;
    // The dialog function can be replaced, so its answer is tested here before anything tries to
    // read the file.
    if (!QFileInfo::exists(datei)) {
        frame::basemsgbox(QStringLiteral("Datei ") + QDir::toNativeSeparators(datei) + QStringLiteral(" wurde nicht gefunden"),
                          frame::IconExclamation, kTitel);
        return nullptr;
    }
    // Not const, because the list is moved into the form at the end.
    cad::WscadDatei liste = cad::wscadLesen(datei, true);
    if (!liste.gelesen) {
        protokoll(QStringLiteral("wscad: %1: %2").arg(QDir::toNativeSeparators(datei), liste.grund));
        frame::basemsgbox(QStringLiteral("Keine gültige WS-Cad Datei"), frame::IconStop, kTitel);
        return nullptr;
    }
    return std::make_unique<WscadImportForm>(setup, datei, std::move(liste));
}

// Builds one row per supplier found in the list, all ticked at first, with the project choice and
// the price option below. Nothing is written until okClick.
WscadImportForm::WscadImportForm(const ui::FormSetup& setup, QString datei, cad::WscadDatei liste, QWidget* parent)
    : StandardForm(setup, parent), datei_(std::move(datei)), liste_(std::move(liste)) {
    setObjectName(QStringLiteral("wscad"));
    setWindowTitle(kTitel);
    auto* haupt = new QVBoxLayout(this);
    // The parameter liste has been moved from by now, so the parts must come from the member
    // liste_.
    const QStringList lieferanten = cad::wscadLieferanten(liste_.teile);
    grid = new QTableWidget(lieferanten.size(), 2, this);
    grid->setObjectName(QStringLiteral("grid1"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Lieferant"), QStringLiteral("Auswahl")});
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int r = 0; r < lieferanten.size(); ++r) {
        auto* name = zelle(lieferanten[r].isEmpty() ? QStringLiteral("(ohne Lieferant)") : lieferanten[r]);
        // The cell may show the placeholder "(ohne Lieferant)", so the real name, possibly empty,
        // is kept in UserRole. okClick reads it from there; the visible text would match no
        // supplier in the list.
        name->setData(Qt::UserRole, lieferanten[r]);
        grid->setItem(r, 0, name);
        auto* wahl = new QTableWidgetItem;
        // Without ItemIsEditable and ItemIsSelectable the cell does nothing but take the tick. The
        // check state has to be set as well, or Qt draws no box.
        wahl->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        wahl->setCheckState(Qt::Checked);
        grid->setItem(r, 1, wahl);
    }
    haupt->addWidget(grid, 1);

    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("Projekt"), this));
    projekt = new ui::BaseComboText(this);
    projekt->setObjectName(QStringLiteral("projekt"));
    projekt->settings.ntype = kProjekttyp;
    projekt->settings.cnummerfeld = QString::fromUtf8(fields::auftrag::auf_cfaufnr);
    projekt->settings.canzeigefeld = QString::fromUtf8(fields::auftrag::auf_cfaufnr);
    projekt->Init();
    zeile->addWidget(projekt, 1);
    haupt->addLayout(zeile);
    preise = new QCheckBox(QStringLiteral("Preise übernehmen"), this);
    preise->setObjectName(QStringLiteral("preise"));
    preise->setChecked(true);
    haupt->addWidget(preise);

    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(haupt, this);
    ok = knoepfe.ok;
    abbrechen = knoepfe.abbrechen;
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
    resize(520, 420);
}

// Collects the ticked suppliers, has the user choose a folder, and creates the orders in one call.
// Every early return leaves the form open with the user's choices intact; finish() is reached only
// after success.
bool WscadImportForm::okClick() {
    frame::NavContext& nav = frame::appContext().nav;
    frame::appContext().refresh.laktualisieren = true;
    // A value of 0 means no project is chosen.
    if (projekt->value() == 0) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie ein Projekt"), frame::IconExclamation, kTitel);
        return false;
    }
    // The folder choice runs with an empty akt_ckey. The previous key is kept here and put back on
    // both ways out, after a cancelled choice and after wscadBestellen, so the rest of the program
    // finds its old key again.
    const QString vorher = nav.akt_ckey;
    nav.akt_ckey.clear();
    QVariantMap antwort;
    // Both tests are needed: the subsystem can fail to run, or it can run and report through
    // "labort" that the user gave up.
    const bool gewaehlt = nav::runSubsystem(QStringLiteral("ordner"),
                                            {{QStringLiteral("typ"), kTyp}, {QStringLiteral("lnocheck"), true},
                                             {QStringLiteral("lnummer"), true}, {QStringLiteral("ckey"), QString()}},
                                            antwort) &&
                          !antwort.value(QStringLiteral("labort")).toBool();
    if (!gewaehlt) {
        // Without a folder there is no number range: nothing is written, the choice stays open.
        nav.akt_ckey = vorher;
        return false;
    }
    cad::WscadAuftrag a;
    // The whole parts list is handed over, including parts of unticked suppliers; a.lieferanten
    // carries the selection. With suppliers A, B and C and B unticked, it holds A and C.
    a.teile = liste_.teile;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1)->checkState() == Qt::Checked)
            a.lieferanten << grid->item(r, 0)->data(Qt::UserRole).toString();
    a.projekt = projekt->value();
    a.projektnr = projekt->displayValue().trimmed();
    a.preise = preise->isChecked();
    // The key and the target folder come from the folder dialog's answer, not from the navigation
    // state, which was cleared above.
    a.schluessel = antwort.value(QStringLiteral("ckey")).toString().trimmed();
    a.ordner = antwort.value(QStringLiteral("nwohin")).toLongLong();
    a.bearbeiter = frame::appContext().user.nuserlogin;
    const cad::WscadBestellungen e = cad::wscadBestellen(session(), a);
    nav.akt_ckey = vorher;
    // An empty error text is the sign of success. Otherwise the text goes to the log and into the
    // message, and bestellungen_ keeps its old content.
    if (!e.fehler.isEmpty()) {
        protokoll(QStringLiteral("wscad: %1").arg(e.fehler));
        frame::basemsgbox(QStringLiteral("Die Bestellungen konnten nicht angelegt werden; es wurde nichts gespeichert.\n") + e.fehler,
                          frame::IconStop, kTitel);
        return false;
    }
    bestellungen_ = e.ids;
    // The orders exist at this point, so each one is opened by its id before this form closes.
    for (qint64 id : bestellungen_)
        nav::openEntryForm({QStringLiteral("bestell"), {id, -1}});
    finish(QDialog::Accepted);
    return true;
}

void WscadImportForm::cancelClick() { finish(QDialog::Rejected); }

// --- wscad2 ----------------------------------------------------------------------------------

QVariantMap wscadAntwort(const cad::WscadTeil& t) {
    // Name and maker share one value, split by a carriage return: "Klemme" from "Muster" gives
    // "Klemme\rMuster". WscadBrowserForm::suchen takes the part before the first \r, so the
    // separator must stay the same in both places. A missing price is sent as 0.0.
    return {{QStringLiteral("cartikel"), t.bauteilname.trimmed() + QLatin1Char('\r') + t.hersteller.trimmed()},
            {QStringLiteral("cnr"), t.artikel.trimmed()},
            {QStringLiteral("npreis"), t.preis.value_or(0.0)}};
}

// Only builds the form; no file is read until suchen() runs. A double click on a row does the same
// as OK.
WscadSucheForm::WscadSucheForm(const ui::FormSetup& setup, QString datei, QWidget* parent)
    : StandardForm(setup, parent), datei_(std::move(datei)) {
    setObjectName(QStringLiteral("wscad2"));
    setWindowTitle(kTitel);
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    artikel = feld(g, 0, QStringLiteral("Artikel"), "artikel", this);
    nummer = feld(g, 1, QStringLiteral("Nummer"), "nummer", this);
    hersteller = feld(g, 2, QStringLiteral("Hersteller"), "hersteller", this);
    lieferant = feld(g, 3, QStringLiteral("Lieferant"), "lieferant", this);
    suchenKnopf = knopf(QStringLiteral("Suchen"), "suchen", this);
    g->addWidget(suchenKnopf, 3, 2);
    haupt->addLayout(g);
    grid = new QTableWidget(0, 5, this);
    grid->setObjectName(QStringLiteral("grid1"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Artikel"), QStringLiteral("Nummer"), QStringLiteral("Preis"),
                                     QStringLiteral("Hersteller"), QStringLiteral("Lieferant")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    haupt->addWidget(grid, 1);
    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(haupt, this);
    ok = knoepfe.ok;
    abbrechen = knoepfe.abbrechen;
    connect(suchenKnopf, &QPushButton::clicked, this, [this] { suchen(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { okClick(); });
    resize(760, 460);
}

// Reads the database anew on each search, filters it by the four fields and fills the table.
// treffer_ and the table are filled in the same order, and okClick relies on that to get from a
// row to its part.
void WscadSucheForm::suchen() {
    const QString datei = suchdatei(datei_);
    // Also covers a cancelled file choice, which ends the search without a message. The hits of an
    // earlier search stay in the table.
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return;
    // Remembered so that the next search uses the same file and doesn't ask again.
    datei_ = datei;
    const cad::WscadDatei liste = cad::wscadLesen(datei, false);
    if (!liste.gelesen) {
        protokoll(QStringLiteral("wscad2: %1: %2").arg(QDir::toNativeSeparators(datei), liste.grund));
        frame::basemsgbox(QStringLiteral("Keine WS-Cad Datei"), frame::IconStop, kTitel);
        return;
    }
    frame::setStatusText(QStringLiteral("Abfrage wird durchgeführt"));
    treffer_ = cad::wscadSuchen(liste.teile, {artikel->text(), nummer->text(), hersteller->text(), lieferant->text()});
    // Old rows go before the test for hits, so an empty result leaves an empty table in step with
    // the empty treffer_.
    grid->setRowCount(0);
    if (treffer_.empty()) {
        // The status text is cleared before the message box, which would otherwise stand in front
        // of a search that still looks busy.
        frame::setStatusText(QString());
        frame::basemsgbox(QStringLiteral("Es wurde nichts gefunden!"), frame::IconInformation, kTitel);
        return;
    }
    grid->setRowCount(int(treffer_.size()));
    for (int r = 0; r < int(treffer_.size()); ++r) {
        const cad::WscadTeil& t = treffer_[size_t(r)];
        // Progress is shown on every 200th row only: with 450 hits at rows 0, 200 and 400.
        if (r % 200 == 0)
            frame::setStatusText(QStringLiteral("%1/%2").arg(r).arg(treffer_.size()));
        // The texts are cut for display only. treffer_ keeps them in full, so the chosen part is
        // not shortened.
        grid->setItem(r, 0, zelle(t.bauteilname.left(100)));
        grid->setItem(r, 1, zelle(t.artikel.left(30)));
        grid->setItem(r, 2, zelle(preisText(t.preis), true));
        grid->setItem(r, 3, zelle(t.hersteller.left(30)));
        grid->setItem(r, 4, zelle(t.lieferant.left(30)));
    }
    frame::setStatusText(QString());
    grid->resizeColumnsToContents();
    // Makes the first hit the current row, so OK without a click takes it.
    grid->setCurrentCell(0, 0);
}

// Without a current row, as before the first search, gewaehlt stays empty and the form still
// closes as accepted. A caller has to test gewaehlt, not just the dialog result.
void WscadSucheForm::okClick() {
    const int r = grid->currentRow();
    // The row number is used directly as an index into treffer_. Sorting the table would break
    // this link.
    if (r >= 0 && r < int(treffer_.size()))
        gewaehlt = treffer_[size_t(r)];
    finish(QDialog::Accepted);
}

void WscadSucheForm::cancelClick() { finish(QDialog::Rejected); }

// --- wscad3 ----------------------------------------------------------------------------------

std::unique_ptr<WscadBrowserForm> wscadBrowserForm(const ui::FormSetup& setup) {
    const QString datei = wscadGesamtliste();
    const cad::WscadDatei liste = datei.isEmpty() ? cad::WscadDatei{} : cad::wscadLesen(datei, false);
    if (!liste.gelesen) {
        // With no stored path there was no file to read, so nothing is logged and only the message
        // appears.
        if (!datei.isEmpty())
            protokoll(QStringLiteral("wscad3: %1: %2").arg(QDir::toNativeSeparators(datei), liste.grund));
        frame::basemsgbox(QStringLiteral("Keine WS-Cad Datei"), frame::IconStop, QStringLiteral("WS-Cad"));
        return nullptr;
    }
    // A readable file without parts is no failure: the message comes first, then the form opens in
    // front of the empty list.
    if (liste.teile.empty())
        frame::basemsgbox(QStringLiteral("Es wurde nichts gefunden!"), frame::IconInformation, QStringLiteral("WS-Cad"));
    return std::make_unique<WscadBrowserForm>(setup, datei, liste.teile);
}

// Takes over the parts already read, so paging never goes back to the file.
WscadBrowserForm::WscadBrowserForm(const ui::FormSetup& setup, QString datei, std::vector<cad::WscadTeil> teile, QWidget* parent)
    : StandardForm(setup, parent), datei_(std::move(datei)), teile_(std::move(teile)) {
    setObjectName(QStringLiteral("wscad3"));
    setWindowTitle(QStringLiteral("WS-Cad"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    artikel = feld(g, 0, QStringLiteral("Artikel"), "artikel", this);
    nummer = feld(g, 1, QStringLiteral("Nummer"), "nummer", this);
    hersteller = feld(g, 2, QStringLiteral("Hersteller"), "hersteller", this);
    lieferant = feld(g, 3, QStringLiteral("Lieferant"), "lieferant", this);
    preis = feld(g, 4, QStringLiteral("Preis"), "preis", this);
    preis->setAlignment(Qt::AlignRight);
    // mdbtools reads Access files but cannot write them: the fields only show.
    for (QLineEdit* e : {artikel, nummer, hersteller, lieferant, preis})
        e->setReadOnly(true);
    haupt->addLayout(g);
    auto* hinweis = new ui::BaseLabel(QStringLiteral("Änderungen an der WS-Cad-Datenbank sind hier nicht möglich"), this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    haupt->addWidget(hinweis);
    auto* knoepfe = new QHBoxLayout;
    ersterKnopf = knopf(QStringLiteral("|<"), "erster", this);
    vorigerKnopf = knopf(QStringLiteral("<"), "voriger", this);
    naechsterKnopf = knopf(QStringLiteral(">"), "naechster", this);
    letzterKnopf = knopf(QStringLiteral(">|"), "letzter", this);
    suchenKnopf = knopf(QStringLiteral("Suchen"), "suchen", this);
    schliessen = knopf(QStringLiteral("Schliessen"), "schliessen", this);
    for (ui::BaseButton* b : {ersterKnopf, vorigerKnopf, naechsterKnopf, letzterKnopf})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(suchenKnopf);
    knoepfe->addWidget(schliessen);
    haupt->addLayout(knoepfe);
    connect(ersterKnopf, &QPushButton::clicked, this, [this] { erster(); });
    connect(vorigerKnopf, &QPushButton::clicked, this, [this] { voriger(); });
    connect(naechsterKnopf, &QPushButton::clicked, this, [this] { naechster(); });
    connect(letzterKnopf, &QPushButton::clicked, this, [this] { letzter(); });
    connect(suchenKnopf, &QPushButton::clicked, this, [this] { suchen(); });
    connect(schliessen, &QPushButton::clicked, this, [this] { finish(QDialog::Accepted); });
    // Must come after the fields are created, because zeigen writes into them. The count is taken
    // from teile_, as the parameter has been moved from.
    zeigen(teile_.empty() ? -1 : 0);
    resize(520, 260);
}

// Stores the position and fills the fields. Positions -1 and size() are valid and show an empty
// part; the callers keep pos within these bounds, since nothing is clamped here.
void WscadBrowserForm::zeigen(int pos) {
    pos_ = pos;
    const bool teil = pos >= 0 && pos < int(teile_.size());
    // t is a reference to this local or to an element of teile_, so no part is copied. leer has to
    // be declared outside the expression to live as long as t.
    const cad::WscadTeil leer;
    const cad::WscadTeil& t = teil ? teile_[size_t(pos)] : leer;
    artikel->setText(t.bauteilname);
    nummer->setText(t.artikel);
    hersteller->setText(t.hersteller);
    lieferant->setText(t.lieferant);
    preis->setText(preisText(t.preis));
}

void WscadBrowserForm::erster() { zeigen(teile_.empty() ? -1 : 0); }
// Stops one place in front of the first part: from 0 to -1, and from there it stays at -1.
void WscadBrowserForm::voriger() { zeigen(std::max(pos_ - 1, -1)); }
// Stops one place behind the last part. With three parts it goes from 2 to 3 and stays there;
// voriger then leads back to 2. In an empty list it moves from -1 to 0, which is size().
void WscadBrowserForm::naechster() { zeigen(std::min(pos_ + 1, int(teile_.size()))); }
void WscadBrowserForm::letzter() { zeigen(teile_.empty() ? -1 : int(teile_.size()) - 1); }

// Runs the search on the browser's own file and jumps to the part chosen there. If the search is
// cancelled or ends without a part, the position doesn't change.
void WscadBrowserForm::suchen() {
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("wscad2"), {{QStringLiteral("datei"), datei_}}, antwort) ||
        !antwort.contains(QStringLiteral("cartikel")))
        return;
    // Cuts off the maker that wscadAntwort put behind the carriage return.
    const QString name = antwort.value(QStringLiteral("cartikel")).toString().section(QLatin1Char('\r'), 0, 0);
    // The answer carries a trimmed name, so names with blanks around them match only through the
    // trimmed comparison. The first match wins: of several parts with the same name, the one
    // earliest in the list is shown, whichever was chosen.
    for (int i = 0; i < int(teile_.size()); ++i)
        if (teile_[size_t(i)].bauteilname == name || teile_[size_t(i)].bauteilname.trimmed() == name) {
            zeigen(i);
            return;
        }
    frame::basemsgbox(QStringLiteral("nix gefunden"), frame::IconInformation, QStringLiteral("WS-Cad"));
    erster();
}

// --- wscad4 ----------------------------------------------------------------------------------

WscadDateienForm::WscadDateienForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("wscad4"));
    setWindowTitle(kTitel);
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("Dateien für WS-Cad Import"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    haupt->addWidget(titel);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("Gesamtliste"), this));
    gesamtliste = new QLineEdit(this);
    gesamtliste->setObjectName(QStringLiteral("gesamtliste"));
    gesamtliste->setReadOnly(true);
    gesamtliste->setMinimumWidth(360);
    const QString gespeichert = wscadGesamtliste();
    // A stored path whose file no longer exists is shown as empty. The setting itself is not
    // touched until OK.
    gesamtliste->setText(!gespeichert.isEmpty() && QFileInfo::exists(gespeichert) ? gespeichert : QString());
    zeile->addWidget(gesamtliste, 1);
    punkte = knopf(QStringLiteral("..."), "punkte", this);
    zeile->addWidget(punkte);
    haupt->addLayout(zeile);
    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(haupt, this);
    ok = knoepfe.ok;
    abbrechen = knoepfe.abbrechen;
    connect(punkte, &QPushButton::clicked, this, [this] { waehlen(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

void WscadDateienForm::waehlen() {
    // Starts in the folder of the file shown, so "C:/daten/teile.mdb" opens "C:/daten"; with an
    // empty field it starts in cdefpath. Cancelling keeps the text.
    const QString datei = wscadDialoge().mdbDatei(gesamtliste->text().isEmpty() ? frame::appContext().paths.cdefpath
                                                                                 : QFileInfo(gesamtliste->text()).absolutePath());
    if (!datei.isEmpty())
        gesamtliste->setText(datei);
}

void WscadDateienForm::okClick() {
    // The choice becomes permanent only here. An empty field is stored as well; a search without a
    // given file then asks for one.
    frame::savesetting(kGesamtliste, gesamtliste->text().trimmed());
    finish(QDialog::Accepted);
}

}  // namespace mivo::exchange::forms
