/*
 * Runs the opening of the position editor as one numbered sequence: it loads or appends the
 * position row, opens the document and its side tables in the editor's session, fills in defaults,
 * settles the record lock and decides what the form shows. `positionOeffnen` starts a one-shot
 * `Oeffnung` and turns its exceptions into results, reverting the session's buffers first.
 * Unattended calls also save and finish within that run. A second entry applies a few of the same
 * steps to positions of a batch in the caller's session. The order matters: the document is loaded
 * before the defaults drawn from it, and the lock is settled before an unattended save.
 */
#include "sales/positions/editor/PositionOeffnen.h"

#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "stock/Auftragsbestand.h"
#include "stock/StockSettings.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/ArtikelUebernahme.h"
#include "sales/positions/editor/Beschriftungen.h"
#include "sales/positions/editor/Kalkulationsartikel.h"
#include "sales/positions/editor/Mengenaenderung.h"
#include "sales/positions/editor/Motoren.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/positions/editor/PositionVorgaben.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace A = F::auftrag;

namespace {

constexpr int kRechtNachkalk = 27;
// Must not exceed the size of PositionAnsicht::kugeln (6), which `Oeffnung::kugeln` indexes up to
// this count.
constexpr int kAnzahlKugeln = 6;

// UTF-8 matters here: setting names such as "Änderungen Produktion" hold umlauts.
QString n(const char* name) { return QString::fromUtf8(name); }

// Begins with AND, so the statement it is appended to needs a WHERE condition already; hence the
// `WHERE 1 = 1` in step 35.
QString lebend(db::Database& db) { return QStringLiteral(" AND ") + db::liveRows(db); }

// Compares trimmed text, not a number: with the default arguments only "1" switches on, and "0" is
// passed as the value of an unset key.
bool global(const char* key, const char* wert = "1", const char* fallback = "0") {
    return frame::getglobsetting(n(key), n(fallback)).trimmed() == n(wert);
}

bool schalter(const char* key) { return frame::gettestsetting(n(key)).trimmed() == u"1"; }

bool istAuftrag(int art) { return art == 11; }

// The alias opened afresh on `table` (a previous opening's buffer is dropped).
db::Cursor& oeffnen(db::DataSession& s, const char* alias, const char* table, const db::OpenSpec& spec) {
    if (s.isOpen(n(alias)))
        s.close(n(alias));
    return s.openTable(n(table), n(alias), spec);
}

// The navigator's list rebuilds on its next activation; without a navigator nobody reads it.
void listeNeuAufbauen() { frame::appContext().refresh.laktualisieren = true; }

// An unattended mode saved and the editor closes unseen.
PositionOeffnung erledigt() {
    // A shown editor marks the list in `positionSchliessen`; an unattended run marks it here.
    listeNeuAufbauen();
    return PositionOeffnung::Erledigt;
}

void melden(const char* text) { frame::basemsgbox(n(text), frame::IconExclamation, QStringLiteral("Nicht möglich")); }

const char* const kSchreibgeschuetzt = "Die Position ist schreibgeschützt und wird nicht gespeichert.";

// Step 11: a production order's date for a position without one, and the latest production
// dates of its target times from it.
void lieferterminVorgeben(db::DataSession& s, db::Cursor& pos, const db::Cursor& beleg) {
    const QDate belegTermin = beleg.value(n(A::auf_dldate)).toDate();
    // All conditions must hold, and the last one protects the position: a valid date already on it
    // is not replaced by the document's.
    if (!beleg.value(n(A::auf_lprod)).toBool() || !schalter("soldfertBerechnen") || !belegTermin.isValid() ||
        pos.value(n(P::adt_dldate)).toDate().isValid())
        return;
    // Caught here and not left to `positionOeffnen`, where the same exception would revert the
    // buffers and end the opening.
    try {
        // Fetched before the date is set: when the routine is missing this line throws, and the
        // position's date is still untouched.
        const auto& soldfert = articles::dienst(positionDienste().soldfertBerechnen, "soldfert_berechnen");
        pos.setValue(n(P::adt_dldate), belegTermin);
        soldfert(s, pos.id(), belegTermin);
    } catch (const articles::DienstFehlt& f) {
        // Planning is not there yet: the position keeps its own dates.
        frame::basemsgbox(f.text(), frame::IconExclamation);
    }
}

// Step 12: a locked or booked document is only shown.
bool belegGeschuetzt(const db::Cursor& beleg) {
    // Either mark is enough. A booking time that is empty gives an invalid QDateTime and counts as
    // not booked.
    return beleg.value(n(A::auf_lsperre)).toBool() || beleg.value(n(A::auf_tgebucht)).toDateTime().isValid();
}

// Step 13: documents whose positions show the actual time booked on them.
bool istzeitBeleg(int art) { return art == 11 || art == 777 || art == 1111; }

// Step 15: the document filed in exactly one folder of a plant makes that plant current, and the
// folder the editor's rights are checked in.
void werkUebernehmen(db::Database& db, qint64 aufid, int belegArt, QString& akt_ckey) {
    namespace K = F::kategorien;
    namespace Zo = F::katzuordnung;
    // Links are matched by document id and document kind together. Folders without a plant are
    // filtered out here, so they do not count in the test for exactly one folder. The `%1` takes
    // the database's own spelling of false after `sqlText` has filled in the names.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT k.{}, k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND z.{} = ? AND k.{} <> 0 "
                                      u"AND z.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1",
                                      K::kat_nwerid, K::kat_ckey, Zo::kTable, K::kTable, K::kat_nid, Zo::akt_nkatid, Zo::akt_nzuord,
                                      Zo::akt_nstatus, K::kat_nwerid)
                              .arg(db.falseLiteral()),
                          {aufid, belegArt});
    qint64 werk = 0;
    QString key;
    int ordner = 0;
    // Keeps the last row while counting them all. The values are used only when the count is 1, so
    // the missing ORDER BY does not matter.
    while (q.next()) {
        ++ordner;
        werk = q.value(0).toLongLong();
        key = q.value(1).toString().trimmed();
    }
    // A document in one folder of plant 3 and in one without a plant gives one row and switches to
    // plant 3. Folders of plants 3 and 4, or two folders of plant 3, give two rows and change
    // nothing, as does no row at all.
    if (ordner != 1)
        return;
    // The plant is program-wide navigator state outside the session's buffers, whereas `akt_ckey`
    // belongs to the caller.
    frame::appContext().nav.akt_nwerid = werk;
    akt_ckey = key;
}

// Step 26: the country and the packing unit of a position without them.
void landUndVpeVorgeben(db::Cursor& pos) {
    // Only missing values are filled, so an existing position keeps its own; a country of nothing
    // but blanks counts as missing.
    if (pos.value(n(P::adt_cland)).toString().trimmed().isEmpty())
        pos.setValue(n(P::adt_cland), QStringLiteral("DE"));
    if (pos.value(n(P::adt_nvpe)).toDecimal().isZero())
        pos.setValue(n(P::adt_nvpe), 1);
}

// The opening ends early: the new row and every change of this opening go with the buffers.
struct Abbruch {};
// A labour-leasing document: its own editor takes the call over.
struct Leiharbeit {};

// One run of the opening, built for a single call. It holds references to the editor, its session
// and database and the lock callback, so it must not outlive them.
class Oeffnung {
public:
    Oeffnung(PositionEdit& edit, const PositionAufruf& aufruf, const PositionSperre& sperre)
        : e_(edit), a_(aufruf), sperre_(sperre), s_(edit.session()), db_(edit.database()) {}

    PositionOeffnung laufen();

private:
    void neuePosition();
    bool vorhandenePosition();
    void gruppen();
    void bestand(db::Cursor& pos);
    void kugeln();
    void fremdleistung(qint64 id);
    void motor(db::Cursor& zusatz);
    bool unbeaufsichtigt(db::Cursor& pos);
    SeitenLage seitenLage(const db::Cursor& pos, const db::Cursor& beleg) const;

    PositionEdit& e_;
    // A copy, because step 1 rewrites quantity and group. The caller's own stays as given, and
    // `positionOeffnen` passes that one on to the labour-hours editor.
    PositionAufruf a_;
    const PositionSperre& sperre_;
    db::DataSession& s_;
    db::Database& db_;
    // Read in step 3 but needed only at the end, when `seitenLage` gathers what decides the pages.
    bool arbeitsschritteAbfragen_ = false;
};

// Once a position row is in the buffer, failures leave by exception, so that `positionOeffnen`
// reverts the session. The Fehlgeschlagen returns of steps 6 and 7 come before there is a row to
// drop.
PositionOeffnung Oeffnung::laufen() {
    frame::AppContext& ctx = frame::appContext();
    // Step 1: an empty quantity counts as its default; the complaint flag stands in place of
    // the group.
    if (a_.nmenge.isZero())
        a_.nmenge = db::Decimal(1);
    if (a_.reklamation)
        a_.npogid = 0;
    // Step 2.
    e_.limport = a_.limport;
    e_.lneukalk = a_.lneuKalk;
    e_.lclose = a_.lclose;
    e_.reklamation = a_.reklamation;
    e_.nid = a_.nid;
    e_.naufid = a_.naufid;
    // Stays 0 until step 34, apart from the cases in `unbeaufsichtigt`; as long as it is 0,
    // `positionAktivieren` does nothing.
    e_.nadtid = 0;
    e_.neu = false;
    e_.akt_ckey = ctx.nav.akt_ckey;
    e_.lreadonly = ctx.nav.lreadonly;
    // Starts from the defaults again, because several steps set only what departs from them:
    // `bestand`, for one, switches fields off but not on.
    e_.ansicht = PositionAnsicht{};
    // Steps 3 and 4.
    arbeitsschritteAbfragen_ = global("Pos_Arbeitsschritte_abfragen");
    if (global("aufteilung_artikel"))
        e_.ansicht.artikelTyp = 2;
    // Step 5.
    oeffnen(s_, PositionEdit::kBelegZusatz, F::auftragzusatz::kTable,
            a_.naufid != 0 ? db::OpenSpec::byKey(n(F::auftragzusatz::afz_naufid), a_.naufid) : db::OpenSpec::none())
        .first();

    // Steps 6 and 7.
    if (a_.nid == 0) {
        // A new position cannot exist without its document. This call ends without a message.
        if (a_.naufid == 0)
            return PositionOeffnung::Fehlgeschlagen;
        neuePosition();
    } else if (!vorhandenePosition()) {
        melden("Position nicht gefunden");
        return PositionOeffnung::Fehlgeschlagen;
    }
    db::Cursor& pos = e_.position();
    // Kept because later steps may move the cursor; `locateById(id)` brings it back to the edited
    // row.
    const qint64 id = pos.id();
    // Step 8.
    e_.eltern = pos.value(n(P::adt_nadtid)).toInt();

    // Step 9.
    db::Cursor& beleg = oeffnen(s_, PositionEdit::kBeleg, A::kTable, db::OpenSpec::byKey(n(A::auf_nid), pos.value(n(P::adt_naufid)).toInt()));
    if (!beleg.first()) {
        melden("Position kann nicht geöffnet werden");
        throw Abbruch{};
    }
    const qint64 aufid = beleg.id();
    // Step 5 opened this alias in both of its branches, so the pointer is not null.
    db::Cursor& belegZusatz = *s_.cursor(n(PositionEdit::kBelegZusatz));
    // A call that edits an existing position may name no document, and then step 5 opened this
    // table empty. The position now tells its document, whose side row is fetched here.
    if (aufid != a_.naufid)
        belegZusatz.requery(db::OpenSpec::byKey(n(F::auftragzusatz::afz_naufid), aufid));
    belegZusatz.first();
    oeffnen(s_, PositionEdit::kPosition1, P::kTable, db::OpenSpec::byKey(n(P::adt_naufid), aufid));
    pos.locateById(id);

    // Step 10: the labour-hours editor takes over.
    if (beleg.value(n(A::auf_lauel)).toBool())
        throw Leiharbeit{};

    e_.belegArt = int(beleg.value(n(A::auf_nstatus)).toInt());
    const bool produktion = beleg.value(n(A::auf_lprod)).toBool();
    // Steps 11 and 12.
    lieferterminVorgeben(s_, pos, beleg);
    // Only ever sets the flag: a read-only state taken from the navigator in step 2 stays.
    if (belegGeschuetzt(beleg))
        e_.lreadonly = true;
    // Step 13.
    e_.naufid = aufid;
    if (istzeitBeleg(e_.belegArt)) {
        namespace I = F::istzeit;
        // COALESCE turns the NULL that SUM yields without bookings into 0. The sum then replaces
        // the figure held in the position's row.
        const db::Decimal summe = db::storedDecimal(
            db_.scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ?", I::ist_nte, I::kTable, I::ist_nadtid) + lebend(db_),
                       {id}));
        pos.setValue(n(P::adt_tist), summe);
    }
    // Step 14.
    gruppen();
    // Step 15.
    if (a_.nid != 0)
        werkUebernehmen(db_, e_.naufid, e_.belegArt, e_.akt_ckey);
    // Step 16.
    const QString kunde = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_cmatch, F::adresse::kTable,
                                                 F::adresse::adr_nid) + lebend(db_),
                                     {beleg.value(n(A::auf_nadrid)).toInt()})
                              .toString()
                              .trimmed();
    e_.ansicht.quoten = false;
    e_.ansicht.caption = beleg.value(n(A::auf_cfaufnr)).toString().trimmed() + QLatin1Char(' ') + kunde;
    // Step 17.
    beschriftungen(e_.belegArt, e_.ansicht);
    // Step 18.
    if (e_.neu)
        kopfwerteUebernehmen(pos, beleg);
    // Step 19.
    bestand(pos);
    // Step 21.
    if (a_.nid != 0 && istAuftrag(e_.belegArt)) {
        namespace T = F::tagplan;
        // The query selects a constant, so a valid result means that at least one live row exists.
        // Step 35 and `fremdleistung` test the same way.
        e_.ansicht.eingeplant =
            db_.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", T::kTable, T::tag_nadtid) + lebend(db_), {id}).isValid();
    }
    // Step 23.
    if (const auto& druck = positionDienste().druckdefinition)
        e_.ansicht.drucken = druck(10000 + e_.belegArt);
    // Step 25.
    const db::Decimal berechnet = pos.value(n(P::adt_nberechnet)).toDecimal();
    // With quantity 5, an invoiced 0 or 3 gives false, 5 or 6 gives true. The first comparison
    // keeps a position of quantity 0 with nothing invoiced from counting as invoiced.
    e_.ansicht.rechnungErstellt = berechnet > db::Decimal(0) && !(berechnet < pos.value(n(P::adt_nmenge)).toDecimal());
    // Step 26.
    landUndVpeVorgeben(pos);
    // Step 28.
    const QString auswahl = frame::getglobsetting(QStringLiteral("nNeueArtikelAuswahl"), QStringLiteral("0")).trimmed();
    // The global value "2" switches the chooser on by itself, "1" leaves the choice to the setting
    // read by `getsetting`, and other values switch it off. The switch `artikelnr` is needed in
    // both cases.
    e_.ansicht.neueArtikelAuswahl =
        global("artikelnr") &&
        (auswahl == u"2" ||
         (auswahl == u"1" && frame::getsetting(QStringLiteral("neue_Artikelauswahl"), QStringLiteral("0")).toString().trimmed() == u"1"));
    // Step 29.
    e_.ansicht.kurztextOben = global("Kurztext nicht überschreiben");
    // Step 30.
    e_.ansicht.taschenfarbe = pos.value(n(P::adt_ncolor2)).toInt();

    // Step 31: the record lock; a read-only editor takes none.
    if (!e_.lreadonly && sperre_) {
        // Three outcomes: not `offen` ends the opening, `lesend` lets it go on read-only,
        // otherwise the editor stays writable. This must come before the read-only test below,
        // which stops unattended saves. An empty callback means that no lock is asked for.
        const SperrAntwort antwort = sperre_(e_);
        if (!antwort.offen)
            throw Abbruch{};
        if (antwort.lesend)
            e_.lreadonly = true;
    }
    // Step 32.
    db::Cursor* kopiert = s_.cursor(n(PositionEdit::kZusatz));
    // The buffer may already hold a side row of this position, brought by the copy in step 6.6,
    // and that row is kept. A buffer without such a row, for instance one left by another
    // position, is not used as it is: `seitensatz` supplies the row instead.
    const auto eigener = [id](const db::Cursor& c) { return c.value(n(Z::adz_nadtid)).toInt() == id; };
    db::Cursor& zusatz = kopiert && kopiert->locate(eigener) ? *kopiert : seitensatz(s_, n(PositionEdit::kZusatz), id);
    pos.locateById(id);
    // A read-only editor has OK disabled: an unattended save would change a locked or booked
    // document, or a position another workstation holds.
    if (e_.lreadonly && (a_.nartid != 0 || a_.lclose)) {
        melden(kSchreibgeschuetzt);
        throw Abbruch{};
    }
    // Step 33.
    if (a_.nartid != 0)
        return unbeaufsichtigt(pos) ? erledigt() : PositionOeffnung::Fehlgeschlagen;
    // Step 34.
    e_.nadtid = id;
    // Optional: when unset it is skipped, unlike services fetched through `articles::dienst`,
    // which throws. The callback gets only the editor, so `nadtid` is set before it.
    if (const auto& schritte = positionDienste().posschritte)
        schritte(e_);
    // Step 35.
    e_.ansicht.positionstyp =
        db_.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE 1 = 1", F::positionstyp::kTable) + lebend(db_)).isValid();
    // Step 36.
    kugeln();
    // Step 37.
    fremdleistung(id);
    // Step 38.
    motor(zusatz);
    // Step 39.
    e_.ansicht.produktionsmenge = produktion && schalter("Änderungen Produktion");
    // Step 40.
    e_.ansicht.inProduktion = mengeinproduktion(e_);
    // Step 41.
    if (a_.lclose) {
        // The order is reset of the calculation, save, OK, and each failure ends the opening. An
        // import skips the separate save and goes straight to OK.
        if (e_.lneukalk && !kalkulationZuruecksetzen(e_))
            throw Abbruch{};
        if (!e_.limport && !positionSpeichern(e_))
            throw Abbruch{};
        if (!positionOk(e_))
            throw Abbruch{};
        return erledigt();
    }
    // Steps 3, 20, 22, 24, 27 and 42: the pages of this opening.
    e_.ansicht.entfernteSeiten = entfernteSeiten(seitenLage(pos, beleg));
    // Derived from the removed pages, so the flag and the page frame cannot disagree.
    e_.nachkalkGezeigt = !e_.ansicht.entfernteSeiten.contains(QStringLiteral("Nachkalk."));
    // Step 43.
    e_.ansicht.caption += QStringLiteral("     ID ") + QString::number(id);
    return PositionOeffnung::Offen;
}

void Oeffnung::neuePosition() {
    // Step 6.2.
    db::Cursor& pos = oeffnen(s_, PositionEdit::kPosition, P::kTable, db::OpenSpec::none());
    // What the queries below do not find keeps the defaults of NummerLage.
    NummerLage lage;
    {
        // The LEFT JOIN keeps the document's kind even when its customer is missing; the
        // customer's step then reads as 0.
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT a.{}, d.{} FROM {} a LEFT JOIN {} d ON d.{} = a.{} WHERE a.{} = ? AND a.\"row_deleted\" = ",
                                           A::auf_nstatus, F::adresse::adr_nschritte, A::kTable, F::adresse::kTable, F::adresse::adr_nid,
                                           A::auf_nadrid, A::auf_nid) +
                                   db_.falseLiteral(),
                               {a_.naufid});
        if (q.next()) {
            lage.belegArt = q.value(0).toInt();
            lage.kundenSchritt = q.value(1).toLongLong();
        }
    }
    // Step 5 has already opened the document's side table, so it is not queried again; at eof the
    // document has no such row.
    if (const db::Cursor* z = s_.cursor(n(PositionEdit::kBelegZusatz)); z && !z->eof())
        lage.nachtrag = z->value(n(F::auftragzusatz::afz_nna)).toInt();
    // Step 6.3.
    const NeueNummer nummer = neuePositionsnummer(db_, a_, lage);
    // Step 6.4.
    namespace M = F::mengeneinheit;
    // The order by id makes the choice repeatable when several units have type 4. Without any such
    // unit the position gets 0.
    const qint64 einheit =
        db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4", M::ein_nid, M::kTable, M::ein_ntyp) + lebend(db_) +
                   db::sqlText(u" ORDER BY {}", M::ein_nid))
            .toLongLong();
    // Step 6.5.
    const qint64 id = frame::neuer_datensatz(s_, n(PositionEdit::kPosition), n(P::adt_nid));
    // Step 18 takes the document's header values only into a row marked here, never into an
    // existing position.
    e_.neu = true;
    pos.setValue(n(P::adt_naufid), a_.naufid);
    pos.setValue(n(P::adt_npos), nummer.npos);
    // Starts at 1 whatever the call says. The call's quantity is applied later: for a complaint in
    // step 6.7, after the copy so that it has the last word, and for an unattended run in
    // `unbeaufsichtigt`.
    pos.setValue(n(P::adt_nmenge), 1);
    pos.setValue(n(P::adt_neinid), einheit);
    pos.setValue(n(P::adt_npogid), a_.npogid);
    pos.setValue(n(P::adt_nadtid), a_.nadtid2);
    pos.setValue(n(P::adt_cposlv), nummer.cposlv);
    if (a_.nadtid2 != 0)
        pos.setValue(n(P::adt_lintpos), true);
    // Step 6.6: the copy works on this session's buffer.
    if (a_.ncopy != 0) {
        // A missing copy routine throws here; the row appended above then goes when
        // `positionOeffnen` reverts the buffers.
        const auto& kopieren = articles::dienst(positionDienste().posKopieren, "pos_kopieren");
        kopieren(s_, id, a_.ncopy, true, !a_.cNewNumber.trimmed().isEmpty());
        // The copy works on this same buffer and may leave the cursor on another row; the quantity
        // set below must reach the new one.
        if (!pos.locateById(id))
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die neue Position ist nach dem Kopieren nicht mehr vorhanden."));
    }
    // Step 6.7: the complained quantity (1 when none was given).
    if (a_.reklamation)
        pos.setValue(n(P::adt_nmenge), a_.nmenge);
}

bool Oeffnung::vorhandenePosition() {
    db::Cursor& pos = oeffnen(s_, PositionEdit::kPosition, P::kTable, db::OpenSpec::byKey(n(P::adt_nid), a_.nid));
    return pos.first();
}

void Oeffnung::gruppen() {
    namespace G = F::posgruppen;
    if (s_.isOpen(n(PositionEdit::kGruppen)))
        s_.close(n(PositionEdit::kGruppen));
    db::Cursor& g = s_.select(n(PositionEdit::kGruppen),
                              db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", G::pog_cgrp, G::pog_nid, G::pog_nstatus, G::kTable,
                                          G::pog_naufid) +
                                  lebend(db_) + db::sqlText(u" ORDER BY {}, {}", G::pog_nsort, G::pog_nid),
                              {e_.naufid});
    // Counted before the extra row is appended: a document without groups shows no list at all,
    // not one with only "*ohne*" in it.
    e_.ansicht.gruppen = g.rowCount() > 0;
    if (e_.ansicht.gruppen) {
        g.append();
        g.setValue(n(G::pog_cgrp), QStringLiteral("*ohne*"));
        // Id 0 is what a position without a group holds in `adt_npogid`, so this entry stands for
        // having none.
        g.setValue(n(G::pog_nid), 0);
        g.setValue(n(G::pog_nstatus), 0);
    }
    g.first();
}

void Oeffnung::bestand(db::Cursor& pos) {
    e_.nartikel = pos.value(n(P::adt_nartid2)).toInt();
    // Without a master article both stock displays are hidden and nothing is queried.
    if (e_.nartikel == 0) {
        e_.ansicht.bestand = false;
        e_.ansicht.auftragsbestand = false;
        return;
    }
    namespace Ar = F::artikel;
    const bool lager = db::storedBool(
        db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Ar::art_llager, Ar::kTable, Ar::art_nid) + lebend(db_), {e_.nartikel}));
    // Only an article kept in stock has its order stock worked out. Any other article hides just
    // that display; the plain stock field stays.
    if (lager)
        stock::auftragsbestand(db_, frame::appContext().user.nuserlogin, stock::readOpenOrderSettings(), e_.nartikel);
    else
        e_.ansicht.auftragsbestand = false;
}

void Oeffnung::kugeln() {
    const QString abschnitt = QStringLiteral("Kugeln");
    for (int i = 0; i < kAnzahlKugeln; ++i) {
        // For the first entry and document kind 11 the keys are "x1_11_Langbezeichnung" and
        // "x1_11_Position".
        const QString k = QStringLiteral("x%1_%2").arg(i + 1).arg(e_.belegArt);
        const QString text = frame::getglobsetting(k + QStringLiteral("_Langbezeichnung"), {}, abschnitt).trimmed();
        PositionAnsicht::Kugel& kugel = e_.ansicht.kugeln[std::size_t(i)];
        // Shown only when the flag is "T", in either case, and a text exists. Otherwise the entry
        // keeps a numbered caption such as "Freie Kugel 1".
        kugel.gezeigt = frame::getglobsetting(k + QStringLiteral("_Position"), {}, abschnitt).trimmed().toUpper() == u"T" && !text.isEmpty();
        kugel.caption = kugel.gezeigt ? text : QStringLiteral("Freie Kugel %1").arg(i + 1);
    }
}

void Oeffnung::fremdleistung(qint64 id) {
    // Links stay one level deep. If position 2 hands its service to position 1, then 1 is a
    // target: its own choice is disabled, and the list below does not offer 2 to other positions.
    const bool istZiel =
        db_.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", Z::kTable, Z::adz_nadtid2) + lebend(db_), {id}).isValid();
    e_.ansicht.fremdleistungGesperrt = istZiel;
    if (s_.isOpen(n(PositionEdit::kFremdleistung)))
        s_.close(n(PositionEdit::kFremdleistung));
    // A target's own link is cleared in the buffer. The side row must be open by now, which step
    // 32 sees to; otherwise `zusatz()` throws.
    if (istZiel)
        e_.zusatz().setValue(n(Z::adz_nadtid2), 0);
    // The other positions that hand no outside service on themselves.
    const QString sql =
        db::sqlText(u"SELECT p.{}, p.{}, p.{} FROM {} p WHERE p.{} = ? AND p.{} <> ? AND p.\"row_deleted\" = %1 AND NOT EXISTS "
                    u"(SELECT 1 FROM {} z WHERE z.{} = p.{} AND z.{} <> 0 AND z.\"row_deleted\" = %1) ORDER BY p.{}, p.{}",
                    P::adt_npos, P::adt_cprodukt, P::adt_nid, P::kTable, P::adt_naufid, P::adt_nid, Z::kTable, Z::adz_nadtid,
                    P::adt_nid, Z::adz_nadtid2, P::adt_npos, P::adt_nid)
            .arg(db_.falseLiteral());
    // The values follow the order of the question marks: the document, then the position itself,
    // which must not be offered as its own target.
    db::Cursor& liste = s_.select(n(PositionEdit::kFremdleistung), sql, {e_.naufid, id});
    // The empty row clears the choice.
    liste.append();
    liste.setValue(n(P::adt_nid), 0);
    // The appended row lies outside the query's ORDER BY, so the buffer is given an order of its
    // own to sort it in.
    liste.setOrder(n(P::adt_npos));
    liste.first();
}

void Oeffnung::motor(db::Cursor& zusatz) {
    const qint64 kunde = e_.beleg().value(n(A::auf_nadrid)).toInt();
    e_.ansicht.motoren = motoren(db_, kunde);
    const qint64 gespeichert = zusatz.value(n(Z::adz_nmotorid)).toInt();
    // If this answers -1 for a stored motor 7, the box shows the empty entry while
    // `e_.motorAuswahl` keeps 7. A stored 0 with the answer -1 leaves both at -1.
    e_.ansicht.motor = motorAuswahl(e_.ansicht.motoren, gespeichert);
    e_.motorSeiteAktiv = true;
    // The choice's change handler: an unlisted stored motor stays until the user picks one.
    e_.motorAuswahl = e_.ansicht.motor != -1 || gespeichert <= 0 ? e_.ansicht.motor : gespeichert;
}

bool Oeffnung::unbeaufsichtigt(db::Cursor& pos) {
    const qint64 id = pos.id();
    // The sign decides: above 0 the article is taken over with the quantity, below 0 only the
    // quantity is set. Zero does not get here, because step 33 tests for it.
    if (a_.nartid > 0) {
        pos.setValue(n(P::adt_nartid2), a_.nartid);
        // Step 34 has not run yet, so `nadtid` is still 0 at this point. In these two cases it
        // must be set before `artNeu`, which receives the editor.
        if ((e_.beleg().value(n(A::auf_lprod)).toBool() && schalter("Änderungen Produktion")) || e_.limport)
            e_.nadtid = id;
        if (!artNeu(e_, a_.nartid, a_.nmenge))
            throw Abbruch{};
    } else {
        pos.setValue(n(P::adt_nmenge), a_.nmenge);
    }
    // OK runs only after a successful save. Failure leaves by exception, so the function returns
    // nothing but true.
    if (!positionSpeichern(e_) || !positionOk(e_))
        throw Abbruch{};
    return true;
}

SeitenLage Oeffnung::seitenLage(const db::Cursor& pos, const db::Cursor& beleg) const {
    SeitenLage l;
    l.belegArt = e_.belegArt;
    // Uses the folder key as step 15 left it: the document's plant folder if there was exactly
    // one, otherwise the navigator's.
    l.nachkalkRecht = frame::berechtigung(e_.akt_ckey, kRechtNachkalk);
    l.darfNichtPreis = frame::appContext().user.ldarfnichtpreis;
    l.staffel = beleg.value(n(A::auf_lstaffel)).toBool();
    l.nummer = pos.value(n(P::adt_npos)).toString();
    l.arbeitsschritteAbfragen = arbeitsschritteAbfragen_;
    l.neueFertigungsstufen = schalter("neueFertigungsstufen");
    return l;
}

// Drops what the failed opening put into the buffers; nothing of it was written.
void verwerfen(PositionEdit& edit) {
    // Reverting also drops a row appended by this opening, so both members that refer to it are
    // reset along with it.
    edit.session().revertAll();
    edit.neu = false;
    edit.nadtid = 0;
}

}  // namespace

// Each handler reverts the buffers before it shows or opens anything. `Abbruch` adds no message
// here, a missing service shows its own text, and a runtime_error goes to the error report.
// Exceptions of other types pass on to the caller.
PositionOeffnung positionOeffnen(PositionEdit& edit, const PositionAufruf& aufruf, const PositionSperre& sperre) {
    try {
        return Oeffnung(edit, aufruf, sperre).laufen();
    } catch (const Abbruch&) {
        verwerfen(edit);
        return PositionOeffnung::Fehlgeschlagen;
    } catch (const Leiharbeit&) {
        // Reverted before the other form opens, so this session holds no pending row while that
        // one works.
        verwerfen(edit);
        nav::openEntryForm({QStringLiteral("pos_reg"), leiharbeitArgumente(aufruf)});
        return PositionOeffnung::Leiharbeit;
    } catch (const articles::DienstFehlt& f) {
        verwerfen(edit);
        frame::basemsgbox(f.text(), frame::IconExclamation);
        return PositionOeffnung::Fehlgeschlagen;
    } catch (const std::runtime_error&) {
        verwerfen(edit);
        frame::reportError(QStringLiteral("Die Position kann nicht geöffnet werden."), std::current_exception(),
                           QStringLiteral("position.init"));
        return PositionOeffnung::Fehlgeschlagen;
    }
}

PositionOeffnung stapelpositionOeffnen(db::DataSession& session, db::Cursor& beleg, db::Cursor& pos, const PositionAufruf& aufruf,
                                       bool erste) {
    // What depends on the document alone runs once, for the first position: the cursor test, the
    // labour-leasing switch, the plant and the write protection. The date, actual time, country
    // and packing unit are set on each position.
    if (erste) {
        // The caller's cursor must stand on a document row, since the values below are read from
        // the current row.
        if (beleg.position() < 0 || beleg.eof()) {
            melden("Position kann nicht geöffnet werden");
            return PositionOeffnung::Fehlgeschlagen;
        }
        if (beleg.value(n(A::auf_lauel)).toBool()) {
            nav::openEntryForm({QStringLiteral("pos_reg"), leiharbeitArgumente(aufruf)});
            return PositionOeffnung::Leiharbeit;
        }
    }
    lieferterminVorgeben(session, pos, beleg);
    const int art = int(beleg.value(n(A::auf_nstatus)).toInt());
    // A new position has no time booked on it yet.
    if (istzeitBeleg(art))
        pos.setValue(n(P::adt_tist), db::Decimal(0));
    if (erste) {
        QString ordner;  // the batch's saves check no folder rights
        werkUebernehmen(session.database(), beleg.id(), art, ordner);
    }
    landUndVpeVorgeben(pos);
    // Nothing is reverted on refusal: the session, and what the steps above put into its buffers,
    // belong to the caller.
    if (erste && (frame::appContext().nav.lreadonly || belegGeschuetzt(beleg))) {
        melden(kSchreibgeschuetzt);
        return PositionOeffnung::Fehlgeschlagen;
    }
    return PositionOeffnung::Offen;
}

void positionSchliessen(PositionEdit& edit) {
    listeNeuAufbauen();
    // Marks the editor as no longer positioned, so a later `positionAktivieren` returns at once.
    // The session and its buffers are left as they are.
    edit.nadtid = 0;
}

// True means that the row was read afresh; false covers an editor that is not positioned, pending
// edits and a failed requery.
bool positionAktivieren(PositionEdit& edit) {
    if (edit.nadtid == 0 || !edit.session().isOpen(QString::fromLatin1(PositionEdit::kPosition)))
        return false;
    db::Database& db = edit.database();
    // Asks the database and not the buffered document, because the lock may have been set since
    // the opening. It comes before the test for pending edits, so it takes effect even when the
    // row is not re-read, and it never lifts an existing read-only state.
    if (db::storedBool(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_lsperre, A::kTable, A::auf_nid), {edit.naufid})))
        edit.lreadonly = true;
    db::Cursor& pos = edit.position();
    // Pending edits stay: the position is read afresh only when nothing waits to be saved.
    if (pos.hasPendingChanges() || !pos.requery(db::OpenSpec::byKey(QString::fromUtf8(P::adt_nid), edit.nadtid)))
        return false;
    pos.locateById(edit.nadtid);
    return true;
}

}  // namespace mivo::sales
