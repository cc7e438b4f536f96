/*
 * Brings a stored or a new sales document into the form's buffers and completes it there.
 * belegAufruf turns a loose argument list into a typed call; belegOeffnen runs one Oeffnung, whose
 * laufen settles kind, customer and VAT rate, then reads or appends the document row, opens the
 * dependent tables and fills in what is missing. The order matters: the dependent tables are
 * filtered by the document's id and customer, and the number preview needs the customer number.
 * Services the form may lack are looked up at run time, and most missing ones are merely noted in
 * nichtVerfuegbar. An opening that does not end in Offen has its buffers reverted.
 */
#include "sales/documents/editor/BelegOeffnen.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/editor/BelegSummen.h"
#include "sales/documents/editor/BelegVorgaben.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Lieferanschrift.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/EntryForms.h"

#include <QDir>
#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace Z = F::auftragzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Compares the trimmed setting with the wanted text. The fallback stands in for a missing setting,
// so asking for "0" is also true when nothing has been configured.
bool global(const char* key, const char* wert, const char* fallback = "0") {
    return frame::getglobsetting(n(key), n(fallback)).trimmed() == n(wert);
}

// Sets a field only when its value differs, so an opening that finds everything in place
// leaves the buffer unchanged.
void setze(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (!(c.value(n(feld)) == wert))
        c.setValue(n(feld), wert);
}

// Closes a table still open under the alias from an earlier opening first, so that the new
// condition applies and no rows of the previous document remain.
db::Cursor& oeffnen(db::DataSession& s, const char* alias, const char* table, const db::OpenSpec& spec) {
    if (s.isOpen(n(alias)))
        s.close(n(alias));
    return s.openTable(n(table), n(alias), spec);
}

db::OpenSpec bedingung(const QString& where, const QVariantList& params) {
    db::OpenSpec spec;
    spec.where = where;
    spec.params = params;
    return spec;
}

// The customer fields the opening needs. With gefunden false the others hold their defaults, so a
// missing customer also counts as not locked.
struct Kunde {
    bool gefunden = false;
    QString kdnr;
    int ustArt = 0;
    qint64 skoid = 0;
    bool gesperrt = false;
    QString sperrgrund;
};

// An id of 0 or below is answered without a query, and a deleted address counts as not found.
Kunde kundeLesen(db::Database& db, qint64 id) {
    Kunde k;
    if (id <= 0)
        return k;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", Ad::adr_ckdnr, Ad::adr_numsart,
                                      Ad::adr_nskoid1, Ad::adr_lsperre, Ad::adr_msperre, Ad::kTable, Ad::adr_nid) +
                              db::liveRows(db),
                          {id});
    if (!q.next())
        return k;
    k.gefunden = true;
    k.kdnr = q.value(0).toString().trimmed();
    k.ustArt = q.value(1).toInt();
    k.skoid = q.value(2).toLongLong();
    k.gesperrt = db::storedBool(q.value(3));
    k.sperrgrund = q.value(4).toString();
    return k;
}

// One run of the opening. It keeps references to the arguments of belegOeffnen and must not
// outlive that call. neu_ and ust_ carry what the early steps decided to the later ones that fill
// the row.
class Oeffnung {
public:
    Oeffnung(SalesDocument& doc, const BelegAufruf& aufruf, const BelegSperre& sperre)
        : d_(doc), a_(aufruf), sperre_(sperre), s_(doc.session()), db_(doc.database()) {}

    BelegOeffnung laufen();

private:
    bool vorhandenerBeleg(db::Cursor& beleg);
    void neuerBeleg(db::Cursor& beleg);
    void abhaengigeOeffnen(qint64 id, int ordnerTyp);
    void nummer(db::Cursor& beleg, bool neu);
    void caption(const db::Cursor& beleg);
    void seitenzeile(qint64 id);
    void fertigungstermine(db::Cursor& beleg, qint64 id);
    // Notes a missing service once, however often the document is opened or the step is reached.
    void fehlt(const QString& was) {
        if (!d_.nichtVerfuegbar.contains(was))
            d_.nichtVerfuegbar << was;
    }

    SalesDocument& d_;
    const BelegAufruf& a_;
    const BelegSperre& sperre_;
    db::DataSession& s_;
    db::Database& db_;
    NeuerBeleg neu_;
    UstWahl ust_;
};

BelegOeffnung Oeffnung::laufen() {
    frame::AppContext& ctx = frame::appContext();
    // Step 1.
    d_.stand = BelegStand{};
    // Keeps the id of the call, not of the row: it stays 0 for a new document even after the row
    // has got its id, and the text step further down relies on that.
    d_.stand.nid = a_.nid;
    d_.nartid = a_.nartid;
    d_.entryId = a_.entryId;
    // A copy per document, because the navigation key is shared by the whole program.
    // belegAktivieren writes it back when this form becomes active again.
    d_.akt_ckey = ctx.nav.akt_ckey;
    d_.stand.ckey = d_.akt_ckey;
    d_.nkat = a_.nkat;
    d_.lNoCancelButton = a_.lNoCancelButton;
    // Step 2.
    if (global("lockposfunc", "0")) {
        // With the setting missing or "0" the position functions are locked and the shared
        // read-only flag stays as it is. Any other value clears that flag, which is copied into
        // the document further down.
        d_.llockfuncpos = true;
    } else {
        d_.llockfuncpos = false;
        ctx.nav.lreadonly = false;
    }
    // Step 3.
    int art = a_.nart;
    // Both negative values mean kind 0 with the document marked as changed. Only -2 can also set
    // texteSeite, unless "texte_abfragen" is "1".
    if (art == -1 || art == -2) {
        d_.changed = true;
        d_.texteSeite = art == -2 && !global("texte_abfragen", "1");
        art = 0;
    } else if (art == belegart::kTypLeiharbeit) {
        // The type codes for labour leasing and production are no document kinds. They become an
        // invoice and an order plus a marker in neu_; the way back, from the row's flags to the
        // type code, is taken for ordnerTyp.
        art = belegart::kRechnung;
        neu_.leiharbeit = true;
    } else if (art == belegart::kTypProduktion) {
        art = belegart::kAuftrag;
        neu_.produktion = true;
        d_.lprod = true;
    }
    neu_.art = art;
    neu_.kunde = a_.nadrid;
    // Passed as a copy, so d_.akt_ckey keeps its value whatever get_maske does with its argument.
    QString maskenKey = d_.akt_ckey;
    const QString maske = frame::get_maske(db_, maskenKey);
    // Step 4.
    if (a_.nid == 0 && a_.nadrid == 0 && maske.contains(QLatin1Char('Z'))) {
        // Reached only for a new document without a customer whose mask contains "Z". A selection
        // that returns 0 or less leaves the document without a customer, and the opening goes on.
        if (const auto& waehlen = belegformDienste().adresseWaehlen) {
            const qint64 gewaehlt = waehlen(d_);
            neu_.kunde = gewaehlt > 0 ? gewaehlt : 0;
        } else {
            fehlt(QStringLiteral("Adressauswahl"));
        }
    }
    // Step 5.
    if (a_.nid == 0 && maske.contains(QLatin1Char('x')))
        neu_.sparte = frame::input(QStringLiteral("Sparte"), QStringLiteral("Sparte-Nr."), QStringLiteral("1")).toString().trimmed();
    // Step 6.
    const Kunde aufrufKunde = kundeLesen(db_, neu_.kunde);
    UstSuche suche;
    // An unknown customer, or one without a VAT kind, is treated as kind 1.
    suche.ustArt = aufrufKunde.gefunden && aufrufKunde.ustArt > 0 ? aufrufKunde.ustArt : 1;
    // Step 7.
    suche.werk = ctx.nav.akt_nwerid;
    suche.ordnerText = ctx.nav.akt_ckategorie;
    suche.heute = QDate::currentDate();
    // Chosen before the document row is there: a new row receives it with its defaults, and a
    // stored row that has no rate falls back to it.
    ust_ = ustSatzWaehlen(db_, suche);
    neu_.ust = ust_;

    // A new document gets an empty cursor, to which neuerBeleg appends the row.
    db::Cursor& beleg = oeffnen(s_, SalesDocument::kAuftrag, A::kTable,
                                a_.nid > 0 ? db::OpenSpec::byKey(n(A::auf_nid), a_.nid) : db::OpenSpec::none());
    const bool neu = a_.nid <= 0;
    if (!neu) {
        // Step 8.
        if (!vorhandenerBeleg(beleg))
            return BelegOeffnung::Fehlgeschlagen;
        // A stored labour-leasing document is handed to its own form unless the caller asks for it
        // here. Returning Anderswo makes belegOeffnen revert the buffers, including a VAT rate
        // just filled in.
        if (beleg.value(n(A::auf_nstatus)).toInt() == belegart::kLeiharbeit && !a_.leiharbeitHier) {
            nav::openEntryForm({QStringLiteral("auftrag_aül"), {a_.nid}});
            return BelegOeffnung::Anderswo;
        }
    } else {
        // Step 9.
        ctx.refresh.lneuereintrag = true;
        // A new document counts as changed from the start, even before the user has entered
        // something.
        d_.changed = true;
        neuerBeleg(beleg);
    }
    const qint64 id = beleg.id();
    const int kind = int(beleg.value(n(A::auf_nstatus)).toInt());
    // The folder tree files production orders and labour-leasing documents under their type code.
    const int ordnerTyp = beleg.value(n(A::auf_lprod)).toBool()    ? belegart::kTypProduktion
                          : beleg.value(n(A::auf_lauel)).toBool() ? belegart::kTypLeiharbeit
                                                                  : kind;
    d_.ordnerTyp = ordnerTyp;
    abhaengigeOeffnen(id, ordnerTyp);
    const qint64 kundeId = beleg.value(n(A::auf_nadrid)).toInt();
    const Kunde kunde = kundeLesen(db_, kundeId);
    // Taken from the customer in the row, which for a stored document need not be the one in the
    // call. It has to be set before the number step, which passes it on.
    d_.stand.kdnr = kunde.kdnr;
    if (neu) {
        const BelegformDienste& dienste = belegformDienste();
        if (kind == belegart::kAuftrag) {
            if (dienste.createstammauftrag)
                dienste.createstammauftrag(d_);
            else
                fehlt(QStringLiteral("Stammauftrag"));
        }
        if (kunde.gefunden) {
            if (dienste.skonto)
                dienste.skonto(d_, kunde.skoid);
            else
                fehlt(QStringLiteral("Zahlungsbedingungen"));
        }
        // The services get the whole document and may move its cursors. The row is located again
        // before fields are written, here and after the later services, so that no other row is
        // hit.
        beleg.locateById(id);
        // A workstation setting that is not a number converts to 0, meaning no storage location.
        setze(beleg, A::auf_nlplid, qint64(frame::getsetting(QStringLiteral("lagerortvk"), QStringLiteral("0")).toString().trimmed().toLongLong()));
        if (dienste.anschrift)
            dienste.anschrift(d_);
        else
            fehlt(QStringLiteral("Anschrift"));
        beleg.locateById(id);
    }
    // Step 10.
    if (kunde.gefunden && beleg.value(n(A::auf_nskonid)).toInt() == 0 && kunde.skoid != 0)
        beleg.setValue(n(A::auf_nskonid), kunde.skoid);
    // Step 11.
    lieferadressenLesen(d_);
    // Step 12.
    nummer(beleg, neu);
    // Step 13.
    if (!d_.entryId.trimmed().isEmpty()) {
        const auto& tobit = belegformDienste().tobit;
        // Unlike the services above, a missing hand-over service ends the opening instead of being
        // noted.
        if (!tobit) {
            frame::nichtVerfuegbar("tobit", QStringLiteral("Die Übernahme von Fax und Mail ist nicht verfügbar."), frame::IconExclamation);
            return BelegOeffnung::Fehlgeschlagen;
        }
        if (!tobit(d_, d_.entryId)) {
            // Such an opening comes from a start of the program for this hand-over only.
            ctx.run.lquit = true;
            return BelegOeffnung::Fehlgeschlagen;
        }
        beleg.locateById(id);
    }
    // Step 14.
    if (!beleg.value(n(A::auf_dbudat)).toDate().isValid() && beleg.value(n(A::auf_deing)).toDate().isValid())
        beleg.setValue(n(A::auf_dbudat), beleg.value(n(A::auf_deing)));
    // 0 counts as not set in this field and the next one, and both then start at 1. Values other
    // than 0 are left alone.
    if (beleg.value(n(A::auf_nnkstatus)).toInt() == 0)
        beleg.setValue(n(A::auf_nnkstatus), 1);
    if (beleg.value(n(A::auf_nfaktor)).toDecimal().isZero())
        beleg.setValue(n(A::auf_nfaktor), 1);
    // Set only now: the services called further up still see the previous value in nstatus, while
    // later ones and belegLage get the kind of the row.
    d_.nstatus = kind;
    if (kind == belegart::kProjekt)
        d_.projektformOeffnen = nav::openEntryForm({QStringLiteral("projekt"), {id, d_.nkat}});
    // On an order the project number mirrors the document number, so this has to follow the number
    // step. setze avoids marking the row as changed when both already agree.
    if (kind == belegart::kAuftrag)
        setze(beleg, A::auf_cprojnr, beleg.value(n(A::auf_cfaufnr)).toString());
    if (kind == belegart::kRechnung && beleg.value(n(A::auf_nrgtyp)).toInt() == 0)
        beleg.setValue(n(A::auf_nrgtyp), 1);
    // Step 15.
    caption(beleg);
    // Step 16.
    if (d_.stand.nid == 0) {
        if (const auto& texte = belegformDienste().texte)
            texte(d_);
        else
            fehlt(QStringLiteral("Textbausteine"));
        beleg.locateById(id);
    }
    // Step 18.
    if (kunde.gesperrt)
        frame::basemsgbox(QStringLiteral("Kunde ist gesperrt\n") + kunde.sperrgrund, frame::IconExclamation, QStringLiteral("Sperre"));
    // Step 19.
    d_.aufnid = id;
    d_.lreadonly = ctx.nav.lreadonly;
    // The lock is asked for only when the document is not read-only anyway and the caller supplied
    // a callback. A refusal ends the opening; the answer lesend lets it go on without the right to
    // edit.
    if (!d_.lreadonly && sperre_) {
        const SperrAntwort antwort = sperre_(d_);
        if (!antwort.offen)
            return BelegOeffnung::Fehlgeschlagen;
        if (antwort.lesend)
            d_.lreadonly = true;
    }
    // Step 22.
    if (db::Cursor* ust = d_.findCursor(SalesDocument::kUmsatzsteuer))
        ust->locateById(beleg.value(n(A::auf_nust)).toInt());
    // Step 23.
    if (!neu && (kind == belegart::kRechnung || kind == belegart::kGutschrift))
        refreshzahlungen(d_);
    // Step 24.
    const db::Decimal rest = beleg.value(n(A::auf_nrestwert)).toDecimal();
    // Fills the gross open amount from the net one and the document's VAT rate. It acts only while
    // the gross amount is 0 and the net amount is not, so a stored gross amount is never replaced.
    if (beleg.value(n(A::auf_nrestwert2)).toDecimal().isZero() && !rest.isZero())
        beleg.setValue(n(A::auf_nrestwert2), bruttoWert(rest, ustProzent(db_, beleg.value(n(A::auf_nust)).toInt())));
    // Step 25.
    if (kind != belegart::kAnfrage && kind != belegart::kAngebot)
        setze(beleg, A::auf_lstaffel, false);
    // Step 30.
    seitenzeile(id);
    // Step 31.
    if (!beleg.value(n(A::auf_nwert)).toDecimal().isZero() && !beleg.value(n(A::auf_nvwert)).toDecimal().isZero())
        beleg.setValue(n(A::auf_nvwert), db::Decimal(0));
    // Step 32.
    fertigungstermine(beleg, id);
    // The steps before may have moved the cursor; the form takes over with the opened document as
    // the current row.
    beleg.locateById(id);
    return BelegOeffnung::Offen;
}

// Completes a stored row. False means that the id led to no row; the user has been told by then,
// and the opening stops.
bool Oeffnung::vorhandenerBeleg(db::Cursor& beleg) {
    if (!beleg.first()) {
        frame::basemsgbox(QStringLiteral("nicht gefunden"), frame::IconStop);
        return false;
    }
    // Rate and account come from the same choice and are set together. A row that already has a
    // rate keeps its account too.
    if (beleg.value(n(A::auf_nust)).toInt() == 0) {
        beleg.setValue(n(A::auf_nust), ust_.ustId);
        beleg.setValue(n(A::auf_nkonid), ust_.kontoId);
    }
    const qint64 techniker = beleg.value(n(A::auf_nadrid4)).toInt();
    if (techniker != 0) {
        QString text;
        // Accepts only an address that belongs to another one (adr_nadrid not 0) and is not
        // deleted. If none is found the text stays empty, and the stored contact name is cleared
        // below.
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} <> 0 AND ", Ad::adr_canrede,
                                           Ad::adr_cvname, Ad::adr_cname, Ad::kTable, Ad::adr_nid, Ad::adr_nadrid) +
                                   db::liveRows(db_),
                               {techniker});
        if (q.next())
            text = ansprechText(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        setze(beleg, A::auf_cansprech2, text);
    }
    return true;
}

// The row has to be appended first, since the defaults are written into the current row.
// lneuerdatensatz is what nachAbbrechen later checks to decide whether a cancelled document may be
// removed.
void Oeffnung::neuerBeleg(db::Cursor& beleg) {
    frame::neuer_datensatz(s_, n(SalesDocument::kAuftrag), n(A::auf_nid));
    vorgabenSetzen(db_, beleg, neu_, d_.akt_ckey);
    d_.lneuerdatensatz = true;
}

// Opens the tables that belong to the document. The document cursor must already stand on its row,
// because the customer is read from there; for a new document this is why the defaults come first.
void Oeffnung::abhaengigeOeffnen(qint64 id, int ordnerTyp) {
    namespace D = F::auftragdetail;
    namespace DZ = F::adtzusatz;
    namespace G = F::posgruppen;
    namespace J = F::journal;
    namespace K = F::katzuordnung;
    oeffnen(s_, SalesDocument::kZusatz, Z::kTable, db::OpenSpec::byKey(n(Z::afz_naufid), id)).first();
    oeffnen(s_, SalesDocument::kPositionen, D::kTable, db::OpenSpec::byKey(n(D::adt_naufid), id)).first();
    // These side rows know only their position, not the document, so they are selected through the
    // document's undeleted positions.
    oeffnen(s_, SalesDocument::kPosZusatz, DZ::kTable,
            bedingung(db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = ? AND ", DZ::adz_nadtid, D::adt_nid, D::kTable, D::adt_naufid) +
                          db::liveRows(db_) + QLatin1Char(')'),
                      {id}))
        .first();
    oeffnen(s_, SalesDocument::kGruppen, G::kTable, db::OpenSpec::byKey(n(G::pog_naufid), id)).first();
    const qint64 kunde = s_.cursor(n(SalesDocument::kAuftrag))->value(n(A::auf_nadrid)).toInt();
    // Loads the customer and the addresses below it. Without a customer the second value is -1
    // instead of 0: a search for adr_nadrid = 0 would bring in every address that has no parent.
    oeffnen(s_, SalesDocument::kAdresse, Ad::kTable,
            bedingung(db::sqlText(u"{} = ? OR {} = ?", Ad::adr_nid, Ad::adr_nadrid), {kunde, kunde > 0 ? kunde : qint64(-1)}))
        .first();
    oeffnen(s_, SalesDocument::kJournal, J::kTable, db::OpenSpec::byKey(n(J::jou_naufid), id));
    // Opened without a condition, as the opening afterwards locates the document's rate in it by
    // id.
    oeffnen(s_, SalesDocument::kUmsatzsteuer, F::umsatzsteuer::kTable, {});
    // Uses the folder type, not the plain kind: a production order is filed under kTypProduktion
    // although its kind is kAuftrag.
    oeffnen(s_, SalesDocument::kKatzuordnung, K::kTable,
            bedingung(db::sqlText(u"{} = ? AND {} = ?", K::akt_nzuord, K::akt_nstatus), {id, ordnerTyp}));
    s_.cursor(n(SalesDocument::kAuftrag))->locateById(id);
}

// Gives the document a number if it has none. A stored number is kept, a stored document without
// one gets the placeholder, and a new document shows a preview from the number range.
void Oeffnung::nummer(db::Cursor& beleg, bool neu) {
    const QString bisher = beleg.value(n(A::auf_cfaufnr)).toString().trimmed();
    if (!neu && !bisher.isEmpty())
        return;
    QString key = d_.akt_ckey;
    if (frame::get_maske(db_, key).isEmpty())
        return;  // no range: the document keeps an empty number
    if (!neu) {
        // A stored document without a number draws its final one in the next save's transaction.
        beleg.setValue(n(A::auf_cfaufnr), kNeueNummer);
        return;
    }
    BelegNummer b;
    b.ckey = d_.akt_ckey;
    b.datum = beleg.value(n(A::auf_deing)).toDate();
    b.nstatus = int(beleg.value(n(A::auf_nstatus)).toInt());
    b.naufid = beleg.id();
    b.kdnr = d_.stand.kdnr;
    const QString vorgang = beleg.value(n(A::auf_cvorgang)).toString().trimmed();
    // The value of auf_cvorgang takes precedence; the project number is used only when that is
    // blank.
    b.projekt = vorgang.isEmpty() ? beleg.value(n(A::auf_cprojnr)).toString().trimmed() : vorgang;
    b.sparte = beleg.value(n(A::auf_csparte)).toString().trimmed();
    const Ziehung z = vorschauNummer(db_, b);
    // A failed preview is reported but does not end the opening; the number field stays as it was.
    if (!z.ok()) {
        frame::basemsgbox(z.fehler, frame::IconExclamation);
        return;
    }
    if (!z.nummer.isEmpty())
        beleg.setValue(n(A::auf_cfaufnr), z.nummer);
}

// Builds the window title from number, kind text and an optional suffix: number "100", text
// "Auftrag" and a Vorgang of "7" give "100 Auftrag - Vorgang:7". A kind that the menu file does
// not list leaves the previous title in place.
void Oeffnung::caption(const db::Cursor& beleg) {
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(datei).rows;
    const nav::MenuBaumRow* row = nav::findType(rows, int(beleg.value(n(A::auf_nstatus)).toInt()));
    if (!row)
        return;
    QString text = beleg.value(n(A::auf_cfaufnr)).toString().trimmed() + QLatin1Char(' ') + row->text.trimmed();
    const QString vorgang = beleg.value(n(A::auf_cvorgang)).toString().trimmed();
    if (!vorgang.isEmpty())
        text += QStringLiteral(" - Vorgang:") + vorgang;
    d_.caption = text;
}

// Makes sure the document has its side row, appending and linking one if the table came up empty.
// The production dates rely on this, as they set a field in that row.
void Oeffnung::seitenzeile(qint64 id) {
    db::Cursor& zusatz = d_.cursor(SalesDocument::kZusatz);
    if (zusatz.first())
        return;
    frame::neuer_datensatz(s_, n(SalesDocument::kZusatz), n(Z::afz_nid));
    zusatz.setValue(n(Z::afz_naufid), id);
}

// Has the production dates worked out once per document: only for production orders, only with the
// setting at "1", and only while the flag in the side row is not set.
void Oeffnung::fertigungstermine(db::Cursor& beleg, qint64 id) {
    db::Cursor& zusatz = d_.cursor(SalesDocument::kZusatz);
    zusatz.first();
    if (!beleg.value(n(A::auf_lprod)).toBool() || frame::gettestsetting(QStringLiteral("soldfertberechnen")).trimmed() != u"1" ||
        zusatz.value(n(Z::afz_lsoldfertberechnet)).toBool())
        return;
    const auto& berechnen = positionDienste().soldfertBerechnen;
    // Returns without setting the flag, so a later opening with the service present still does the
    // calculation.
    if (!berechnen) {
        fehlt(QStringLiteral("Fertigungstermine"));
        return;
    }
    namespace D = F::auftragdetail;
    const QDate belegTermin = beleg.value(n(A::auf_dldate)).toDate();
    // Ids and dates are collected before the first calculation. The service works on the same
    // session, and changes it makes there could disturb a loop still running over the position
    // cursor.
    std::vector<std::pair<qint64, QDate>> oben;
    db::Cursor& pos = d_.cursor(SalesDocument::kPositionen);
    for (bool ok = pos.first(); ok; ok = pos.next()) {
        // A dot in the position number marks a subposition: "2" is taken, "2.1" is skipped.
        if (pos.isDeleted() || pos.value(n(D::adt_npos)).toString().trimmed().contains(QLatin1Char('.')))
            continue;
        const QDate eigener = pos.value(n(D::adt_dldate)).toDate();
        // A position without a date of its own uses the delivery date of the document.
        oben.emplace_back(pos.id(), eigener.isValid() ? eigener : belegTermin);
    }
    for (const auto& [adtid, termin] : oben)
        berechnen(s_, adtid, termin);
    // The service may have moved the side-row cursor, so it is put back before the flag is
    // written.
    zusatz.first();
    zusatz.setValue(n(Z::afz_lsoldfertberechnet), true);
    beleg.locateById(id);
}

}  // namespace

// Reverts the session's buffers unless the document is open, so a row appended or completed
// halfway cannot reach a later save. Fields already set in doc itself are not reset by this.
BelegOeffnung belegOeffnen(SalesDocument& doc, const BelegAufruf& aufruf, const BelegSperre& sperre) {
    const BelegOeffnung o = Oeffnung(doc, aufruf, sperre).laufen();
    if (o != BelegOeffnung::Offen)
        doc.session().revertAll();
    return o;
}

// Reads the arguments by position and tolerates a short list. If one of the first five is not a
// whole number, the user is told which one and nothing is returned, so no wrong document is
// opened.
std::optional<BelegAufruf> belegAufruf(const QVariantList& args) {
    const auto zahl = [&](int i, qint64& out) {
        // QVariantList::value gives an invalid variant beyond the end of the list. Missing, null
        // and blank arguments thus all become 0.
        const QVariant v = args.value(i);
        if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) {
            out = 0;
            return true;
        }
        // Has to come before the text conversion, where "true" would be rejected as not a number.
        if (v.typeId() == QMetaType::Bool) {
            out = v.toBool() ? 1 : 0;
            return true;
        }
        bool ok = false;
        out = v.toString().trimmed().toLongLong(&ok);
        if (!ok) {
            // Second try for numbers passed as floating point: "12.0" is accepted as 12, while
            // "12.5" differs from its whole part and is refused.
            const double d = v.toString().trimmed().toDouble(&ok);
            if (ok && d == double(qint64(d)))
                out = qint64(d);
            else
                ok = false;
        }
        return ok;
    };
    // Names for the message, in the order of the arguments; they must stay aligned with werte and
    // the assignments below.
    static const char* namen[] = {"Beleg-Nr.", "Ordner", "Belegart", "Adresse", "Artikel"};
    qint64 werte[5] = {};
    for (int i = 0; i < 5; ++i) {
        if (!zahl(i, werte[i])) {
            frame::basemsgbox(QStringLiteral("Der Wert \"%1\" für %2 ist keine Zahl; der Beleg wird nicht geöffnet.")
                                  .arg(args.value(i).toString(), n(namen[i])),
                              frame::IconStop);
            return std::nullopt;
        }
    }
    BelegAufruf a;
    a.nid = werte[0];
    a.nkat = werte[1];
    a.nart = int(werte[2]);
    a.nadrid = werte[3];
    a.nartid = werte[4];
    // The last two arguments are not checked: when absent they give an empty text and false, which
    // means no hand-over and a normal cancel button.
    a.entryId = args.value(5).toString();
    a.lNoCancelButton = args.value(6).toBool();
    return a;
}

}  // namespace mivo::sales
