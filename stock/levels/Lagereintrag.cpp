/*
 * Loads, presets, prices and saves a single stock entry, passed around as a Lagereintrag value
 * that holds no tie to the database. For pricing, preiseAusStammdaten sets the unit prices,
 * einheitswerte works out quantity and weight per piece, and werteSetzen combines the two, so it
 * has to run last. eintragSpeichern then checks the entry, writes it under the article's lock,
 * recomputes the article's stock and records a movement for the difference. An id of 0 marks an
 * entry not yet stored, which decides between insert and update.
 */
#include "stock/levels/Lagereintrag.h"

#include "articles/MengeBerechnen.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "stock/StockTotals.h"
#include "stock/levels/Rechnen.h"
#include "schema/Fields.h"

namespace mivo::stock::levels {

namespace F = mivo::fields;
namespace A = F::artlager;
namespace R = F::artikel;
namespace L = F::lagerbewegungen;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* f) { return QString::fromLatin1(f); }

// Copies the cursor's current row, so the caller must have positioned it on one. The result is a
// plain value and stays usable after the session that owns the cursor is gone.
Lagereintrag ausZeile(const db::Cursor& c) {
    Lagereintrag e;
    e.id = c.id();
    e.platz = c.value(n(A::ala_nlagid)).toInt();
    e.artikel = c.value(n(A::ala_nartid)).toInt();
    e.bestand = c.value(n(A::ala_nbestand)).toDecimal();
    e.abestand = c.value(n(A::ala_nabestand)).toDecimal();
    e.resmenge = c.value(n(A::ala_nresmenge)).toDecimal();
    e.mbest = c.value(n(A::ala_nmbest)).toDecimal();
    e.h = c.value(n(A::ala_nh)).toDecimal();
    e.b = c.value(n(A::ala_nb)).toDecimal();
    e.dick = c.value(n(A::ala_ndick)).toDecimal();
    e.datum = c.value(n(A::ala_ddatum)).toDate();
    e.adatum = c.value(n(A::ala_dadatum)).toDate();
    e.cser = c.value(n(A::ala_cser)).toString();
    e.ctext = c.value(n(A::ala_ctext)).toString();
    e.ek = c.value(n(A::ala_nek)).toDecimal();
    e.zuschlag = c.value(n(A::ala_nzuschlag)).toDecimal();
    e.ep = c.value(n(A::ala_nep)).toDecimal();
    e.vk = c.value(n(A::ala_nvk)).toDecimal();
    e.vp = c.value(n(A::ala_nvp)).toDecimal();
    e.gew = c.value(n(A::ala_ngew)).toDecimal();
    e.rest = c.value(n(A::ala_lrest)).toBool();
    return e;
}

// The fields the form edits; the stock and the reservation are not among them: the stock is
// written only when changed, the reservation belongs to the postings.
FieldValues bearbeitet(const Lagereintrag& e) {
    // Quantities are stored with 3 places, sizes, prices and weight with 2. eintragSpeichern
    // appends the stock itself when it has to be written; adding it here would overwrite postings
    // made while the form was open.
    return {{A::ala_nlagid, Value(e.platz)},
            {A::ala_nartid, Value(e.artikel)},
            {A::ala_nabestand, Value::numeric(e.abestand, 3)},
            {A::ala_nh, Value::numeric(e.h, 2)},
            {A::ala_nb, Value::numeric(e.b, 2)},
            {A::ala_ndick, Value::numeric(e.dick, 2)},
            {A::ala_ddatum, Value(e.datum)},
            {A::ala_dadatum, Value(e.adatum)},
            {A::ala_cser, Value(e.cser)},
            {A::ala_ctext, Value(e.ctext)},
            {A::ala_nek, Value::numeric(e.ek, 2)},
            {A::ala_nzuschlag, Value::numeric(e.zuschlag, 2)},
            {A::ala_nep, Value::numeric(e.ep, 2)},
            {A::ala_nvk, Value::numeric(e.vk, 2)},
            {A::ala_nvp, Value::numeric(e.vp, 2)},
            {A::ala_ngew, Value::numeric(e.gew, 2)},
            {A::ala_lrest, Value(e.rest)}};
}

// Step 3 of OK: a stored entry equal in place, dimensions, date and charge holding stock.
bool gleicherEintrag(db::Database& db, const Lagereintrag& e) {
    // Article and place narrow the rows in SQL, the rest is compared on typed values, so 10 and
    // 10.00 count as the same size. An entry with stock 0 does not block a new one of the same
    // kind.
    db::DataSession session(db);
    db::Cursor& c = session.openTable(
        n(A::kTable), QStringLiteral("gleich"),
        db::OpenSpec{db::sqlText(u"{} = ? AND {} = ?", A::ala_nartid, A::ala_nlagid), {e.artikel, e.platz}, {}, {}, true});
    for (c.first(); !c.eof(); c.next()) {
        const Lagereintrag s = ausZeile(c);
        if (s.b == e.b && s.h == e.h && s.dick == e.dick && s.datum == e.datum && s.cser == e.cser && !s.bestand.isZero())
            return true;
    }
    return false;
}

// Shows the message and hands back a Speicherung on which nothing was set, so a check can refuse
// in a single return statement.
Speicherung abgelehnt(const QString& text, int icon, const QString& titel) {
    frame::basemsgbox(text, icon, titel);
    return {};
}

}  // namespace

std::optional<Lagereintrag> eintragLesen(db::Database& db, qint64 id) {
    // Ids from 1 up can be stored entries; 0 stands for a new one, so no query is spent on it.
    if (id <= 0)
        return std::nullopt;
    db::DataSession session(db);
    db::Cursor& c = session.openTable(n(A::kTable), QStringLiteral("eintrag"),
                                      db::OpenSpec{db::sqlText(u"{} = ?", A::ala_nid), {id}, {}, {}, true});
    if (!c.first())
        return std::nullopt;
    return ausZeile(c);
}

Lagereintrag neuerEintrag(db::Database& db, qint64 artikel, const Decimal& zuschlag) {
    Lagereintrag e;
    e.artikel = artikel;
    e.zuschlag = zuschlag;
    db::DataSession session(db);
    // Size and prices start from the article's master data. If the article is not found they keep
    // their initial values and the entry is returned all the same.
    if (const std::optional<Article> a = loadArticle(session, artikel)) {
        e.b = a->nbreit;
        e.h = a->nhoch;
        e.dick = a->ndick;
        e.ek = a->nek;
        e.vk = a->nvk;
    }
    namespace P = F::lagerplatz;
    const std::vector<qint64> plaetze = db.read(
        db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", P::lpl_nid, P::kTable, P::lpl_nid)
            .arg(db.falseLiteral()),
        {}, [](QSqlQuery& q) {
            std::vector<qint64> ids;
            // Two ids are enough to tell a single place from several, so reading stops there.
            while (q.next() && ids.size() < 2)
                ids.push_back(q.value(0).toLongLong());
            return ids;
        });
    // A place is preset just when there is no choice to make. Otherwise the user has to pick one,
    // which eintragSpeichern insists on.
    if (plaetze.size() == 1)
        e.platz = plaetze.front();
    return e;
}

Einheitswerte einheitswerte(db::DataSession& session, const Lagereintrag& e) {
    Einheitswerte w;
    const std::optional<Article> a = loadArticle(session, e.artikel);
    articles::Kalkulation kalkulation(session);
    // Size and weight come from the entry, which may differ from the article's own, while depth,
    // diameters, shape and units are the article's. Without an article those last fields stay at
    // their defaults.
    articles::MengeEingabe in;
    in.nartid = e.artikel;
    in.nbreit = e.b;
    in.nhoch = e.h;
    in.ndick = e.dick;
    in.ngew = e.gew;
    in.lman = false;
    in.larteinheit = false;
    if (a) {
        in.ntief = a->ntief;
        in.ndu = a->ndu;
        in.ndu2 = a->ndu2;
        in.nform = a->nform;
        in.neinid = a->neinid;
        in.neinid2 = a->neinid2;
    }
    const articles::MengeErgebnis r = kalkulation.menge_berechnen(in);
    w.menge = r.nmenge;
    w.gewicht = r.ngew;
    w.preiseinheit = r.preiseinheit.trimmed();
    w.mengeneinheit = r.mengeneinheit.trimmed();
    w.ek = r.nek;
    w.vk = r.nvk;
    w.gewichtsartVier =
        session.database()
            .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_ngewart, R::kTable, R::art_nid), {e.artikel})
            .toInt() == 4;
    return w;
}

void werteSetzen(Lagereintrag& e, const Einheitswerte& w) {
    // The surcharge is a percentage on the purchase side; the sales price goes without it. With
    // quantity 2, purchase price 10 and surcharge 15 this is 2 * 10 * 115 / 100 = 23.00. Rounding
    // comes once, at the end, so the unrounded product is what counts. The prices used are the
    // entry's, not `w.ek` and `w.vk`.
    e.ep = runden(teilen(mal(mal(w.menge, e.ek), plus(Decimal(100), e.zuschlag)), Decimal(100)), 2);
    e.vp = runden(mal(w.menge, e.vk), 2);
    e.gew = runden(w.gewicht, 2);
}

// Counts forward from the stock `abestand` taken on the day `adatum`. With 100 on 1 March, a
// movement of 20 on that same day and one of -5 on 3 March, the result is 95: the day's own
// movements count as contained in the 100. A new entry has no movements and gets `abestand`
// itself. An empty result means the date was invalid and the user has been told.
std::optional<Decimal> bestandBerechnen(db::Database& db, const Lagereintrag& e) {
    if (!e.adatum.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein Datum für den Lagerbestand ein"), frame::IconStop,
                          QStringLiteral("Kein Datum"));
        return std::nullopt;
    }
    Decimal m;
    if (e.id > 0) {
        db::DataSession session(db);
        // A movement without a valid date cannot be placed before or after the count, so it is
        // left out.
        for (const Movement& b : loadMovements(session, db::sqlText(u"{} = ?", L::lag_nalaid), {e.id}))
            if (b.dldate.isValid() && b.dldate > e.adatum)
                m = plus(m, b.nmenge);
    }
    return plus(e.abestand, m);
}

// Replaces both unit prices of the entry, even by 0 when no price is found. `ep` and `vp` still
// hold the old values afterwards, until werteSetzen is called.
void preiseAusStammdaten(db::Database& db, Lagereintrag& e) {
    db::DataSession session(db);
    Decimal p, v;
    if (const std::optional<Article> a = loadArticle(session, e.artikel)) {
        p = a->nek;
        v = a->nvk;
    }
    // A purchase price of 0 in the article counts as not maintained. The price then comes from the
    // live `artlief` row with `arl_lkz` set, the one with the lowest id if there are several; an
    // article that was not found takes this way too.
    if (p.isZero()) {
        namespace S = F::artlief;
        const QVariant haupt = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %2 "
                                                     u"ORDER BY {} LIMIT 1",
                                                     S::arl_npreis, S::kTable, S::arl_nartid, S::arl_lkz, S::arl_nid)
                                             .arg(db.trueLiteral(), db.falseLiteral()),
                                         {e.artikel});
        p = haupt.isValid() && !haupt.isNull() ? toDecimal(haupt) : Decimal();
    }
    e.ek = p;
    e.vk = v;
}

// `geladen` is the stock the form started with; comparing against it tells a stock the user
// changed from one that merely went stale. On success `eingabe` receives the saved state including
// a new id, on refusal it stays untouched.
Speicherung eintragSpeichern(StockContext& context, Lagereintrag& eingabe, const Decimal& geladen) {
    db::Database& db = *context.database;
    // Worked on a copy: a rollback leaves the form's entry as it was, a new one still new.
    Lagereintrag e = eingabe;
    const QString meldung = QStringLiteral("Meldung");
    if (e.platz <= 0)
        return abgelehnt(QStringLiteral("Bitte wählen Sie einen Lagerort"), frame::IconExclamation, meldung);
    if (e.id == 0 && gleicherEintrag(db, e))
        return abgelehnt(QStringLiteral("Lagerort ist bereits zugeordnet"), frame::IconExclamation, meldung);
    // Asked before the transaction starts, so that the article's lock is not held while the user
    // thinks. The question comes for a stock of 0 even if it was 0 before.
    if (e.bestand.isZero() && frame::basemsgbox(QStringLiteral("Lagerbestand auf 0 setzen ?"),
                                                frame::ButtonsYesNo + frame::IconQuestion,
                                                QStringLiteral("Null")) != frame::ResultYes)
        return {};

    db::DataSession session(db);
    frame::attachStandardHooks(session, context.userId);
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    db::DataSession::ServerTimeScope zeit(session);
    // Taking the article's lock first makes the stock read next the one that the difference is
    // measured against.
    const std::optional<Article> artikel = loadArticle(session, e.artikel, true);
    if (!artikel)
        return abgelehnt(QStringLiteral("Artikel nicht gefunden"), frame::IconStop, meldung);
    Decimal alt;  // the entry's stock as stored now, under the lock
    // Example: loaded 10, meanwhile posted down to 8. If the user changed only the text, the 8
    // stays and is copied into the entry. If the user typed 12, then 12 is stored and the movement
    // is 12 - 8 = 4, not 2.
    bool bestandGeaendert = e.id == 0 || e.bestand != geladen;
    // For a new entry `alt` stays 0, so its movement carries the whole stock.
    if (e.id == 0) {
        FieldValues v = bearbeitet(e);
        v.push_back({A::ala_nbestand, Value::numeric(e.bestand, 3)});
        e.id = insertRow(session, A::kTable, v);
    } else {
        const std::optional<Parcel> gespeichert = loadParcel(session, e.id);
        if (!gespeichert)
            return abgelehnt(QStringLiteral("Datensatz wurde nicht gefunden!"), frame::IconStop, meldung);
        alt = gespeichert->bestand;
        if (!bestandGeaendert)
            e.bestand = alt;
        FieldValues v = bearbeitet(e);
        if (bestandGeaendert)
            v.push_back({A::ala_nbestand, Value::numeric(e.bestand, 3)});
        updateRow(session, A::kTable, A::ala_nid, e.id, v);
    }
    Speicherung s;
    s.gespeichert = true;
    s.id = e.id;
    s.bestandAlt = artikel->nbestand;
    // Runs after the entry is written, since the total has to include it. `bestandAlt` was read
    // under the lock before that, so the pair shows the effect of this save.
    s.bestandNeu = recomputeTotals(db, e.artikel).nbestand;
    if (s.bestandNeu != s.bestandAlt)
        updateRow(session, R::kTable, R::art_nid, e.artikel, {{R::art_nbestand, Value::numeric(s.bestandNeu, 3)}});
    const Decimal menge = minus(e.bestand, alt);
    // No movement for a new entry with stock 0, nor when the typed stock equals what is stored by
    // now.
    if (bestandGeaendert && !menge.isZero()) {
        const QDate heute = session.serverTime().date();
        // Quantity, place and size describe the entry, whereas the old and new stock are those of
        // the whole article. The text is cut to 20 characters, and the date is the server's, so a
        // wrong client clock does not matter.
        s.bewegung = insertRow(session, L::kTable,
                               {{L::lag_nartid, Value(e.artikel)},
                                {L::lag_nmenge, Value::numeric(menge, 3)},
                                {L::lag_nplatz, Value(e.platz)},
                                {L::lag_dldate, Value(heute)},
                                {L::lag_nbjahr, Value(heute.year())},
                                {L::lag_nlnr, Value(QStringLiteral("Bestandsänderung"))},
                                {L::lag_nbreit, Value::numeric(e.b, 2)},
                                {L::lag_nhoch, Value::numeric(e.h, 2)},
                                {L::lag_ndick, Value::numeric(e.dick, 2)},
                                {L::lag_nalaid, Value(e.id)},
                                {L::lag_cvorgang, Value(e.ctext.left(20))},
                                {L::lag_nbestandalt, Value::numeric(s.bestandAlt, 2)},
                                {L::lag_nbestandneu, Value::numeric(s.bestandNeu, 2)}});
    }
    tx.commit();
    // Handed back after the commit, so a failure before it leaves the form's entry new and a
    // second attempt inserts again.
    eingabe = e;
    return s;
}

bool preiseAktualisieren(StockContext& context, qint64 eintrag) {
    std::optional<Lagereintrag> e = eintragLesen(*context.database, eintrag);
    if (!e)
        return false;
    // Passing the stock just read as the loaded one makes the save treat it as unchanged: prices
    // and weight are written, but no stock and no movement. An entry with stock 0 still brings up
    // the question in eintragSpeichern, and any answer but yes ends in false.
    const Decimal geladen = e->bestand;
    preiseAusStammdaten(*context.database, *e);
    db::DataSession session(*context.database);
    werteSetzen(*e, einheitswerte(session, *e));
    return eintragSpeichern(context, *e, geladen).gespeichert;
}

}  // namespace mivo::stock::levels
