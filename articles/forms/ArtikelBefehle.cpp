/*
 * Carries out the commands of the article form's buttons and decides which of them are shown. A
 * typical command saves the article first, collects the ids it needs, lets the user pick a folder,
 * article or position, and then opens another entry form or copies a costing. Commands that hand
 * over to another window hide the article form meanwhile and show it again afterwards. The
 * navigation context of the application serves as a shared channel for the current folder and
 * type, so commands set it before a call and mostly restore it after. Session cursors are shared
 * too, which is why the article row is located again by its id before it is read or written.
 */
#include "articles/forms/ArtikelBefehle.h"
#include "articles/forms/ArtikelEtiketten.h"

#include "articles/ArtikelDienste.h"
#include "articles/ArtikelKopie.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Value.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"
#include "ui/base/Binder.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QSqlQuery>

#include <optional>

namespace mivo::articles {

namespace F = mivo::fields;
namespace A = F::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A function-local static is built on first use, so the dialog can be registered during static
// initialisation, whatever order the source files are initialised in.
Druckdialog& druckdialog() {
    static Druckdialog d;
    return d;
}

const QString kKeineKategorie = QStringLiteral("Sie haben keine Kategorie gewählt");

// The arguments are positional: their order in the list is the contract with the opened form. The
// result tells whether the opener could open it.
bool oeffnen(const QString& form, const QVariantList& args, bool modal = true) {
    nav::EntryFormCall call;
    call.form = form;
    call.args = args;
    call.modal = modal;
    return nav::openEntryForm(call);
}

// The navigator as modal picker of a type code; nullopt when cancelled or not there.
std::optional<ui::LookupPick> waehlen(int typ) {
    const ui::LookupPicker& picker = ui::lookupPicker();
    if (!picker) {
        frame::nichtVerfuegbar("lookupPicker", QStringLiteral("nicht verfügbar"), 0, QStringLiteral("mivo"));
        return std::nullopt;
    }
    ui::LookupPickRequest r;
    r.ntype = typ;
    auto pick = picker(r);
    // A pick without a positive id is treated like a cancelled one, so callers need to test
    // nothing but the optional.
    if (pick && pick->id <= 0)
        return std::nullopt;
    return pick;
}

// The folder picker `ordner(type, true)`: the chosen key and folder; nullopt when cancelled.
struct Ordnerwahl {
    // Trimmed folder key. It can be empty although the dialog was confirmed, and callers have to
    // refuse that case themselves.
    QString ckey;
    qint64 nwohin = 0;
};
// The preset key goes into the dialog as `ckey` and also stands in when the answer carries no key
// of its own. A dialog that cannot run and one that reports `labort` both give nullopt.
std::optional<Ordnerwahl> ordnerWaehlen(int typ, const QString& vorgabe = {}) {
    QVariantMap antwort;
    QVariantMap args{{QStringLiteral("typ"), typ}, {QStringLiteral("lnocheck"), true}};
    if (!vorgabe.isEmpty())
        args.insert(QStringLiteral("ckey"), vorgabe);
    if (!nav::runSubsystem(QStringLiteral("ordner"), args, antwort) || antwort.value(QStringLiteral("labort")).toBool())
        return std::nullopt;
    return Ordnerwahl{antwort.value(QStringLiteral("ckey"), vorgabe).toString().trimmed(),
                      antwort.value(QStringLiteral("nwohin")).toLongLong()};
}

// The article's own fields that survive a take-over of another costing.
struct Eigenes {
    // Taken by value before the copy, because copy_artikel() writes into the very row these values
    // come from.
    QString kbez, name, teil;
    int art = 0;
    db::Value nadtid;
    qint64 kunde = 0;
};
// Reads the current row, so the caller must have located the article. The position id stays a
// db::Value and is handed on as it was stored.
Eigenes merken(db::Cursor& a) {
    return {a.value(n(A::art_ckbez)).toString(), a.value(n(A::art_cname)).toString(), a.value(n(A::art_cteil)).toString(),
            int(a.value(n(A::art_nfert)).toInt()), a.value(n(A::art_nadtid)), a.value(n(A::art_nadrid)).toInt()};
}

// A calculation is taken over into the saved article only: what the copy overwrites is
// remembered first and put back afterwards.
std::optional<Eigenes> gespeichertMerken(ArtikelForm& form) {
    // Without a successful save there is no take-over: the copy works on the saved article, and
    // unsaved edits would be lost or mixed with it.
    if (!form.saveall())
        return std::nullopt;
    db::Cursor* a = form.session().cursor(n(A::kTable));
    if (!a || !a->locateById(form.artnid()))
        return std::nullopt;
    return merken(*a);
}

// Source is the picked article, target the edited one. Kind and customer come from the remembered
// values, whereas the position id comes from the form's opening data.
KopieAufruf kalkulationsKopie(ArtikelForm& form, qint64 quelle, const Eigenes& eigen) {
    KopieAufruf k;
    k.ncopy = quelle;
    k.nartikel = form.artnid();
    k.nsubtype = eigen.art;
    k.nadrid = eigen.kunde;
    k.nadtid = form.oeffnung().nadtid;
    k.lartikel = true;
    return k;
}

}  // namespace

void registerDruckdialog(Druckdialog dialog) { druckdialog() = std::move(dialog); }

namespace {
// The lambda looks at the dialog when it is asked, not when the declaration is built, so a later
// registration still counts.
const hooks::Declaration kHooks("articles", {{"druckdialog", [] { return static_cast<bool>(druckdialog()); }}});
}  // namespace

int drucktyp(int art) {
    switch (art) {
    case 1: return 62;
    case 2: return 63;
    case 5: return 64;
    default: return 2;
    }
}

ArtikelBefehle::ArtikelBefehle(ArtikelForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("befehle"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    neu("Etikettendruck", [this] { etikettendruck(); });
    neu("Angebot", [this] { neuVorgang(10); });
    neu("Prod.Auftrag", [this] { neuVorgang(2011); });
    neu("Auftrag", [this] { neuVorgang(11); });
    neu("Tab.Kalkulation", [this] { tabKalkulation(); });
    neu("Einkauf", [this] { einkauf(); })
        ->setToolTip(QStringLiteral("Erstellen Sie eine Preisanfrage, Bestellung, Materialanfrage oder Materialanforderung über "
                                    "die Stücklistenteile. Wenn Sie den Artikel selber bestellen möchten, müssen Sie die "
                                    "Schaltfläche Einkauf auf der Lasche Lieferanten verwenden."));
    neu("Drucken", [this] { drucken(); });
    neu("Fertigungsstand", [this] { fertigungsstand(); });
    l->addStretch(1);
    // Given the outer parent instead of this widget, because the form places these two rows
    // elsewhere. The buttons in it are nevertheless created, wired and collected here.
    kalkulation_ = new QWidget(parent);
    kalkulation_->setObjectName(QStringLiteral("kalkulationsbefehle"));
    auto* g = new QGridLayout(kalkulation_);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(3);
    // The buttons occupy columns 0 to 2; the stretch in the empty column 3 keeps them to the left
    // at their natural width.
    g->setColumnStretch(3, 1);
    neu("als neue Position speichern", [this] { alsNeuePosition(); }, kalkulation_, 0, 0);
    neu("Kalkulation aus Artikelverwaltung übernehmen", [this] { kalkulationAusArtikel(); }, kalkulation_, 0, 1);
    neu("Kalkulation von vorh. Position übernehmen", [this] { kalkulationVonPosition(); }, kalkulation_, 0, 2);
    neu("in Artikelverwaltung neu speichern", [this] { artikelverwaltung(false); }, kalkulation_, 1, 0);
    neu("in Artikelverwaltung aktualisieren", [this] { artikelverwaltung(true); }, kalkulation_, 1, 1);
}

// Creates a button in this row or, if `ort` has a grid layout, in the given cell of that grid. Row
// and column are ignored for the bottom row, which simply appends.
QPushButton* ArtikelBefehle::neu(const char* caption, const std::function<void()>& klick, QWidget* ort, int zeile,
                                 int spalte) {
    auto* b = new QPushButton(QString::fromUtf8(caption), ort ? ort : this);
    b->setProperty("Tag", QStringLiteral("bottom"));
    // In a dialog, Qt would otherwise let the Enter key press such a button.
    b->setAutoDefault(false);
    b->setMinimumWidth(b->sizeHint().width());  // captions are never cut
    if (auto* g = ort ? qobject_cast<QGridLayout*>(ort->layout()) : nullptr)
        g->addWidget(b, zeile, spalte);
    else
        layout()->addWidget(b);
    // With this widget as context, the connection ends when the widget is destroyed, so the
    // captured `this` cannot outlive it.
    connect(b, &QPushButton::clicked, this, klick);
    // Holds the buttons of both places in creation order; knopf() searches this list and
    // sichtbar() reports in its order.
    knoepfe_.push_back(b);
    return b;
}

// The caption is the key, compared exactly. A caption changed in the constructor must be changed
// in sichtbarkeit() as well, or that button silently keeps its last visibility.
QPushButton* ArtikelBefehle::knopf(const QString& caption) const {
    for (QPushButton* b : knoepfe_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

QStringList ArtikelBefehle::sichtbar() const {
    QStringList l;
    // isHidden() tells the button's own state. isVisible() would be false for all of them while
    // the form itself is hidden.
    for (QPushButton* b : knoepfe_)
        if (!b->isHidden())
            l << b->text();
    return l;
}

// Locates the article and thereby moves the shared cursor. Without cursor or row the result is 0,
// which the callers treat as article kind 0.
int ArtikelBefehle::artikelArt() const {
    db::Cursor* a = form_.session().cursor(n(A::kTable));
    return a && a->locateById(form_.artnid()) ? int(a->value(n(A::art_nfert)).toInt()) : 0;
}

// Two inputs decide: the kind stored in the record and the kind the form was opened with. With 3
// for both, the new-document buttons, printing and production status disappear, while saving as a
// new position, both take-overs and the new save to the article master appear. Updating the master
// additionally needs a linked article, nartid2 other than 0.
void ArtikelBefehle::sichtbarkeit() {
    const int art = artikelArt();
    const int sub = form_.oeffnung().subtype;
    const bool kalk = art == 3 || art == 4;
    const auto zeigen = [this](const char* caption, bool an) {
        if (QPushButton* b = knopf(QString::fromUtf8(caption)))
            b->setVisible(an);
    };
    zeigen("Angebot", !kalk);
    zeigen("Prod.Auftrag", !kalk);
    zeigen("Auftrag", !kalk);
    zeigen("Drucken", art == 0 || art == 1 || art == 2 || art == 5);
    zeigen("Fertigungsstand", sub != 3 && sub != 4);
    zeigen("als neue Position speichern", sub == 3);
    const bool tauschen = sub == 1 || sub == 3 || sub == 4 || sub == 5;
    zeigen("Kalkulation aus Artikelverwaltung übernehmen", tauschen);
    zeigen("Kalkulation von vorh. Position übernehmen", tauschen);
    zeigen("in Artikelverwaltung neu speichern", kalk);
    zeigen("in Artikelverwaltung aktualisieren", (sub == 3 || sub == 4) && form_.oeffnung().nartid2 != 0);
    // The exchange rows vanish as a whole when none of their buttons is wanted. The test must use
    // isHidden(): once the container is hidden, isVisible() is false for its children and the rows
    // would never return.
    bool eine = false;
    for (QPushButton* b : kalkulation_->findChildren<QPushButton*>())
        eine = eine || !b->isHidden();
    kalkulation_->setVisible(eine);
}

bool ArtikelBefehle::neuVorgang(int art) {
    if (!form_.formSpeichern())
        return false;  // the save told why
    frame::NavContext& nav = frame::appContext().nav;
    // Kept for the scope guard below, which puts the navigator's folder back on every way out.
    const QString vorher = nav.akt_ckey;
    // A production order is an order: it is filed in the order folders.
    const int ordnerTyp = art == 2011 ? 11 : art;
    QString schluessel;
    qint64 ordner = 0;
    bool gefunden = false;
    if (nav.akt_nwerid != 0) {
        namespace K = F::kategorien;
        // The current navigator folder may belong to another type, so the folder of the same name
        // under the same parent is looked up for the document's type.
        db::Database& db = form_.session().database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = ",
                                          K::kat_ckey, K::kTable, K::kat_ntyp, K::kat_nwerid, K::kat_ctext) +
                                  db.falseLiteral(),
                              {ordnerTyp, nav.akt_nwerid, nav.akt_ckategorie.trimmed()});
        QStringList schluessel2;
        while (q.next())
            schluessel2 << q.value(0).toString().trimmed();
        // Exactly one hit is unambiguous and saves the question. With none or several the user
        // chooses. After a hit `ordner` stays 0 and the folder travels in the navigation context
        // alone.
        if (schluessel2.size() == 1) {
            schluessel = schluessel2.front();
            gefunden = true;
        }
    }
    if (!gefunden) {
        const auto wahl = ordnerWaehlen(ordnerTyp);
        if (!wahl)
            return false;
        if (wahl->ckey.isEmpty()) {
            frame::basemsgbox(kKeineKategorie, frame::IconStop);
            return false;
        }
        schluessel = wahl->ckey;
        ordner = wahl->nwohin;
    }
    // The opened form runs with this key as the current folder, so it must be set before the call
    // and not merely passed along.
    nav.akt_ckey = schluessel;
    const auto zurueck = qScopeGuard([&] { frame::appContext().nav.akt_ckey = vorher; });
    if (form_.rechte() && !form_.rechte()(schluessel, 1)) {
        frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop,
                          QStringLiteral("Keine Berechtigung"));
        return false;
    }
    db::Cursor* a = form_.session().cursor(n(A::kTable));
    // The customer comes from the article; 0 is passed when the article row cannot be found.
    const qint64 kunde = a && a->locateById(form_.artnid()) ? a->value(n(A::art_nadrid)).toInt() : 0;
    // `art` is passed unchanged: a production order arrives as 2011 although its folder was looked
    // up under 11.
    return oeffnen(QStringLiteral("auftrag"), {0, ordner, art, kunde, form_.artnid()});
}

report::Rows ArtikelBefehle::etikettZeilen() const {
    // By the edited article, never by the id the caller passed: that is 0 for a new article
    // and the copy source for a copy.
    return etikettenZeilen(form_.session(), {form_.artnid()});
}

void ArtikelBefehle::etikettendruck() {
    etikettenDrucken(etikettZeilen());  // only an article with an extension record has a label
}

void ArtikelBefehle::tabKalkulation() {
    // The article id is handed over negated, article 50 as -50. A refused save opens nothing.
    if (form_.formSpeichern())
        oeffnen(QStringLiteral("kalkulation"), {-form_.artnid()});
}

void ArtikelBefehle::einkauf() {
    form_.formSpeichern();  // its result does not matter here
    const ArtikelOeffnung& o = form_.oeffnung();
    // An article opened from a document or position is purchased through these ids, and the
    // article argument becomes 0. Unbound, article 77 gives {0, 0, 77}; bound to document 5 and
    // position 9 it gives {5, 9, 0}.
    const bool gebunden = o.naufid != 0 || o.nadtid != 0;
    oeffnen(QStringLiteral("einkauf"), {o.naufid, o.nadtid, gebunden ? 0 : form_.artnid()});
}

void ArtikelBefehle::alsNeuePosition() {
    if (!form_.saveall())
        return;
    const ArtikelOeffnung& o = form_.oeffnung();
    // The ids are copied before okClick() closes the form, so the call below does not depend on
    // the form any more.
    const qint64 artikel = form_.artnid();
    const qint64 beleg = o.naufid;
    const qint64 position = o.nadtid;
    form_.hide();
    // The position editor opens only for a calculation that was saved; a refused save brings
    // the form back with its edits.
    if (!form_.okClick()) {
        form_.show();
        return;
    }
    oeffnen(QStringLiteral("position4"), {0, beleg, artikel, position});
}

void ArtikelBefehle::kalkulationAusArtikel() {
    // The article's own names, kind, position and customer are secured before anything is
    // overwritten; null here means the save was refused or the row was not found.
    const std::optional<Eigenes> gemerkt = gespeichertMerken(form_);
    if (!gemerkt)
        return;
    const Eigenes& eigen = *gemerkt;
    db::DataSession& s = form_.session();
    form_.hide();
    // Kinds 3 and 5 choose from type 64, the others from 62. These are the same codes that
    // drucktyp() gives for kinds 5 and 1.
    const auto wahl = waehlen(eigen.art == 3 || eigen.art == 5 ? 64 : 62);
    if (wahl) {
        // A result of 0 means nothing was copied, so nothing is put back. The form reappears in
        // either case, also after a cancelled pick.
        if (copy_artikel(s, kalkulationsKopie(form_, wahl->id, eigen)) != 0)
            form_.nachUebernahme(eigen.kbez, eigen.name, eigen.teil, eigen.art, eigen.nadtid);
    }
    form_.show();
}

void ArtikelBefehle::kalkulationVonPosition() {
    const std::optional<Eigenes> gemerkt = gespeichertMerken(form_);
    if (!gemerkt)
        return;
    const Eigenes& eigen = *gemerkt;
    db::DataSession& s = form_.session();
    frame::PickResult& pick = frame::appContext().pick;
    // The pick result is shared by the whole application; it is reset so that an earlier selection
    // cannot be mistaken for this one.
    pick.nnummer = -1;
    pick.npos = -1;
    form_.hide();
    const auto wahl = waehlen(998);
    form_.show();
    // An entry can be picked without a position; then there is nothing to look up.
    if (!wahl || wahl->pos <= 0)
        return;
    db::Database& db = s.database();
    // A position's calculation is the article row whose art_nadtid points to it, so the picked
    // position id has to be translated into an article id first.
    const QVariant kalk = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::art_nid, A::kTable,
                                                A::art_nadtid) +
                                        db.falseLiteral(),
                                    {wahl->pos});
    // No row and id 0 both mean that the position has no calculation. Unlike in
    // kalkulationAusArtikel(), nachUebernahme() below runs in this case too.
    if (!kalk.isValid() || kalk.toLongLong() == 0) {
        frame::basemsgbox(QStringLiteral("Position hat keine Kalkulation"));
    } else {
        if (copy_artikel(s, kalkulationsKopie(form_, kalk.toLongLong(), eigen)) != 0)
            frame::basemsgbox(QStringLiteral("Kalkulation wurde kopiert"));
    }
    // The bound position is the form's, whatever the copy left.
    form_.nachUebernahme(eigen.kbez, eigen.name, eigen.teil, eigen.art, db::Value(form_.oeffnung().nadtid));
}

// Saves a calculation into the article master, either as a new article or over the linked one, and
// stores the resulting id in art_nartid2 of the calculation.
void ArtikelBefehle::artikelverwaltung(bool aktualisieren) {
    if (!form_.saveall())
        return;
    db::DataSession& s = form_.session();
    db::Cursor* a = s.cursor(n(A::kTable));
    if (!a || !a->locateById(form_.artnid()))
        return;
    const qint64 artikel = form_.artnid();
    const qint64 kunde = a->value(n(A::art_nadrid)).toInt();
    const bool laser = a->value(n(A::art_nfert)).toInt() == 3;
    // Article kind and folder type belong together: a calculation of kind 3 becomes an article of
    // kind 5 under type 64, any other becomes kind 1 under type 62.
    const int zielArt = laser ? 5 : 1;
    const int ordnerTyp = laser ? 64 : 62;
    const QString vorgabe = laser && !aktualisieren ? QStringLiteral("S1_3a") : QStringLiteral("S1_3");
    const auto wahl = ordnerWaehlen(ordnerTyp, vorgabe);
    if (!wahl)
        return;
    if (wahl->ckey.isEmpty()) {
        frame::basemsgbox(kKeineKategorie, frame::IconStop);
        return;
    }
    frame::NavContext& nav = frame::appContext().nav;
    const QString vorher = nav.akt_ckey;
    // Set for the time of the second form and restored right after it.
    nav.akt_ckey = wahl->ckey;
    qint64 ziel = 0;
    if (aktualisieren) {
        const qint64 stamm = form_.oeffnung().nartid2;
        // 0 makes the second form create a new article. A link that points to the calculation
        // itself is treated the same, so it never becomes its own target.
        ziel = stamm == artikel ? 0 : stamm;
    }
    form_.hide();
    const qint64 neuArtikel = form_.zweiteForm(ziel, wahl->nwohin, zielArt, kunde, artikel);
    nav.akt_ckey = vorher;
    // The second form ran in between and the cursor is shared, so the row is located again before
    // it is written.
    if (a->locateById(artikel)) {
        a->setValue(n(A::art_nartid2), neuArtikel);
        if (laser && !aktualisieren && neuArtikel != 0) {
            // Read from the database, because the new article was saved by the other form and need
            // not be in this form's cursor. The number is offered just for a newly saved
            // calculation of kind 3.
            const QString nummer = s.database()
                                       .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nnr, A::kTable, A::art_nid),
                                               {neuArtikel})
                                       .toString()
                                       .trimmed();
            if (!nummer.isEmpty() &&
                frame::basemsgbox(QStringLiteral("Mächten Sie die Artikelnummer von dem neuen Artikel übernehmen?"),
                                  frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) == frame::ResultYes)
                a->setValue(n(A::art_nnr), nummer);
        }
    }
    // Writes the link and, if accepted, the number; the refresh then shows them before the form
    // returns.
    form_.saveall();
    form_.binder().refresh();
    form_.show();
}

void ArtikelBefehle::drucken() {
    frame::NavContext& nav = frame::appContext().nav;
    nav.akt_ckey = form_.stand().ckey;  // stays the article's folder after printing
    const int typ = drucktyp(artikelArt());
    const int vorher = nav.akt_ntyp;
    // Unlike the folder key, the type code is put back at the end.
    nav.akt_ntyp = typ;
    form_.formSpeichern();  // prints the article as last saved even when refused
    // The print dialog works on a selection cursor, as if records had been marked in a list. Here
    // it receives one marked row with the article's id; the address and document ids are left
    // unset.
    db::Cursor& erg = form_.session().createCursor(
        QStringLiteral("curerg"), {{QStringLiteral("auswahl"), db::FieldType::Logical, 0, 0, {}, {}},
                                   {QStringLiteral("interne_id"), db::FieldType::Integer, 0, 0, {}, {}},
                                   {QStringLiteral("interne_adrid"), db::FieldType::Integer, 0, 0, {}, {}},
                                   {QStringLiteral("interne_adrid2"), db::FieldType::Integer, 0, 0, {}, {}},
                                   {QStringLiteral("interne_aufid"), db::FieldType::Integer, 0, 0, {}, {}}});
    erg.append();
    erg.setValue(QStringLiteral("auswahl"), true);
    erg.setValue(QStringLiteral("interne_id"), form_.artnid());
    if (const Druckdialog& d = druckdialog())
        d(typ, QString(), erg);
    else
        frame::basemsgbox(nichtVerfuegbar(QStringLiteral("ausdruck")), 0, QStringLiteral("mivo"));
    // The print run may have moved the shared cursor; without locating the article again the
    // refresh would show whichever row it stopped on.
    if (db::Cursor* a = form_.session().cursor(n(A::kTable)))
        a->locateById(form_.artnid());
    form_.binder().refresh();
    nav.akt_ntyp = vorher;
}

void ArtikelBefehle::fertigungsstand() {
    // The result is not tested: the production status opens even after a refused save.
    form_.saveall();
    oeffnen(QStringLiteral("fertigung4"), {form_.artnid()});
}

}  // namespace mivo::articles
