/*
 * Adds, copies, deletes, marks and prices an article's supplier rows, working on the current row
 * of the session's "artlief" buffer. Operations that need a current row test it with aktuell and
 * return without a change when there is none. Adding, copying and marking end in festschreiben,
 * which skips the commit while the article is not stored, so these functions need not tell the two
 * cases apart. Deleting a row and choosing a currency change the buffer alone, while a click on
 * the standard box also writes the article's buffer. The remaining functions read the database for
 * labels, the tooltip and the delivery time average.
 */
#include "articles/pages/Lieferantenzeilen.h"

#include "articles/pages/Gruppenpreise.h"

#include "articles/PreiseAktualisieren.h"
#include "articles/Rechnen.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/SaveRoutine.h"
#include "frame/procs/Werktage.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <vector>

namespace mivo::articles::pages {

namespace F = mivo::fields;
namespace L = F::artlief;
namespace A = F::artikel;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

db::Cursor* zeilen(db::DataSession& session) { return session.cursor(kArtlief); }

// A missing buffer, a position before the first or after the last row, and a row marked deleted
// all count as having no current row.
bool aktuell(const db::Cursor* c) { return c && !c->eof() && !c->bof() && !c->isDeleted(); }

// The rows of the article in the buffer, deleted ones left out.
std::vector<int> artikelZeilen(const db::Cursor& c, qint64 artid) {
    // These are row positions in the buffer, not ids, so they can go straight into value, setValue
    // and go.
    std::vector<int> r;
    const int art = c.fieldIndex(n(L::arl_nartid));
    for (int i = 0; i < c.rowCount(); ++i)
        if (c.isVisible(i) && c.value(i, art).toInt() == artid)
            r.push_back(i);
    return r;
}

// Opens the look-up tables the price update reads when the form has not.
void nachschlagOeffnen(db::DataSession& session) {
    for (const char* t : {F::mengeneinheit::kTable, F::waehrung::kTable})
        frame::use_table(session, n(t));
}

}  // namespace

bool LieferantenSitzung::festschreiben(const QString& alias, bool alle) const {
    // Nothing failed here, the rows just wait in the buffer; a result of true is therefore no
    // proof of a commit.
    if (!artikelGespeichert)
        return true;
    return frame::mivo_tblupdate(session, alias, alle);
}

qint64 lieferantHinzufuegen(const LieferantenSitzung& s, qint64 artid) {
    db::Cursor& c = frame::use_table(s.session, n(L::kTable), kArtlief);
    // Looked up before the new row exists. The first supplier of an article finds no mark and
    // becomes the standard; a second one, with the first still marked, does not.
    bool hatStandard = false;
    for (int r : artikelZeilen(c, artid))
        hatStandard = hatStandard || c.value(r, c.fieldIndex(n(L::arl_lkz))).toBool();
    const qint64 id = frame::neuer_datensatz(s.session, kArtlief, n(L::arl_nid));
    c.setValue(n(L::arl_nartid), artid);
    c.setValue(n(L::arl_lkz), !hatStandard);
    c.setValue(n(L::arl_nvpe), 1);
    s.festschreiben(kArtlief);
    return id;
}

qint64 lieferantKopieren(const LieferantenSitzung& s) {
    db::Cursor* c = zeilen(s.session);
    if (!aktuell(c))
        return 0;
    // The values are taken before the new row is made, because that row becomes current and
    // position() would then point at it instead of the source.
    std::vector<db::Value> werte;
    for (int i = 0; i < c->fieldCount(); ++i)
        werte.push_back(c->value(c->position(), i));
    const int key = c->fieldIndex(n(L::arl_nid));
    const qint64 id = frame::neuer_datensatz(s.session, kArtlief, n(L::arl_nid));
    // The key is skipped so the copy keeps its newly drawn id; the other fields, the article id
    // among them, are overwritten.
    for (int i = 0; i < int(werte.size()); ++i)
        if (i != key)
            c->setValue(c->position(), i, werte[std::size_t(i)]);
    // A copy of a standard row would give the article a second mark, so it is cleared before the
    // commit.
    c->setValue(n(L::arl_lkz), false);
    s.festschreiben(kArtlief);
    return id;
}

void lieferantLoeschen(const LieferantenSitzung& s) {
    db::Cursor* c = zeilen(s.session);
    if (!aktuell(c))
        return;
    // Read while the row is still current and unmarked; the search for the remaining rows needs
    // it.
    const qint64 artid = c->value(n(L::arl_nartid)).toInt();
    c->markDeleted();
    const std::vector<int> rest = artikelZeilen(*c, artid);
    // With no row left the cursor is not moved and stays on the deleted row, which aktuell
    // rejects.
    if (!rest.empty())
        c->go(rest.front());
}

void standardlieferantGeklickt(const LieferantenSitzung& s, bool an, const std::function<void()>& vkpreis) {
    db::Cursor* c = zeilen(s.session);
    db::Cursor* art = s.session.cursor(n(A::kTable));
    if (!aktuell(c) || !art || art->eof())
        return;
    c->setValue(n(L::arl_lkz), an);
    s.festschreiben(kArtlief);
    const int hier = c->position();
    art->setValue(n(A::art_nek), db::Value::numeric(c->value(n(L::arl_npreis)).toDecimal(), 2));
    // The callback comes after art_nek is set, since a sales price based on it would otherwise use
    // the old value.
    if ((art->value(n(A::art_lvk)).toBool() || art->value(n(A::art_lvk2)).toBool()) && vkpreis)
        vkpreis();
    // The clicked row is left out of the loop and keeps the value of `an`; switching the box off
    // thus leaves the article without a mark.
    const int kz = c->fieldIndex(n(L::arl_lkz));
    for (int r : artikelZeilen(*c, c->value(n(L::arl_nartid)).toInt()))
        if (r != hier && c->value(r, kz).toBool())
            c->setValue(r, kz, false);
    c->go(hier);
    // All rows are committed this time, since the loop changed rows other than the current one;
    // the earlier call covered just the clicked row.
    s.festschreiben(kArtlief, true);
    c->go(hier);
}

bool waehrungSetzen(db::DataSession& session, qint64 waehrung) {
    db::Cursor* c = zeilen(session);
    if (waehrung == 0 || !aktuell(c))
        return false;
    namespace W = F::waehrung;
    db::Database& database = session.database();
    const QVariant gefunden =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", W::wae_nid, W::kTable, W::wae_nid) +
                            db::liveRows(database),
                        {waehrung});
    // An id without a live currency row is stored as 0, and the function still returns true.
    c->setValue(n(L::arl_nwaeid), gefunden.isValid() && !gefunden.isNull() ? gefunden.toLongLong() : 0);
    return true;
}

bool lieferantenwaehrungUebernehmen(db::DataSession& session, qint64 lieferant) {
    db::Cursor* c = zeilen(session);
    if (lieferant == 0 || !aktuell(c))
        return false;
    namespace Ad = F::adresse;
    db::Database& database = session.database();
    const qint64 waehrung =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", Ad::adr_nwaeid, Ad::kTable, Ad::adr_nid) +
                            db::liveRows(database),
                        {lieferant})
            .toLongLong();
    // A missing address or one without a currency yields 0 and stops here. Example: with currency
    // 1 in the row, a supplier currency of 3 is passed on, while 1 returns false without a write.
    if (waehrung <= 0 || waehrung == c->value(n(L::arl_nwaeid)).toInt())
        return false;
    return waehrungSetzen(session, waehrung);
}

bool lieferantAuffrischen(const LieferantenSitzung& s, QString& cmsg) {
    db::Cursor* c = zeilen(s.session);
    if (!aktuell(c))
        return false;
    nachschlagOeffnen(s.session);
    // One id serves both steps; when the price update fails, the previous net price is not
    // recomputed.
    const qint64 id = c->id();
    if (!preise_aktualisieren(s.session, id, s.artikelGespeichert, cmsg))
        return false;
    vorherpreis_berechnen(s.session, id);
    return true;
}

QString legierungsTip(db::DataSession& session) {
    db::Cursor* c = zeilen(session);
    db::Cursor* art = session.cursor(n(A::kTable));
    if (!aktuell(c) || !art || art->eof())
        return QString();
    nachschlagOeffnen(session);
    namespace E = F::mengeneinheit;
    const int typ = session.database()
                        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", E::ein_ntyp, E::kTable, E::ein_nid),
                                {art->value(n(A::art_neinid)).toInt()})
                        .toInt();
    static const char* const namen[] = {"lfdm", "m²", "kg", "Stck", "Std"};
    // Example: factor 2.5 and arl_nlz2 0.42 give 1.05, which for unit kind 3 reads
    // "Legierungszuschlag 1,05 per kg".
    const Decimal betrag = runden(mul(preisGewichtsfaktor(session, *art), c->value(n(L::arl_nlz2)).toDecimal()), 2);
    // The range test must come before the access to namen, whose five entries stand for the kinds
    // 1 to 5.
    if (typ < 1 || typ > 5 || !(betrag > zahl(0)))
        return QString();
    return QStringLiteral("Legierungszuschlag %1 per %2")
        .arg(betrag.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')), QString::fromUtf8(namen[typ - 1]));
}

std::optional<Decimal> lieferzeitSchnitt(db::Database& database, qint64 artid, qint64 lieferant) {
    namespace B = F::bestell;
    namespace D = F::bestelldetails;
    // The query gives one row per order line, so an order holding the article on two lines counts
    // twice in the average.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT b.{}, d.{} FROM {} d JOIN {} b ON b.{} = d.{} WHERE d.{} = ? AND b.{} = ? AND b.{} = 0 AND ",
                    B::bes_dbdate, D::bdt_dldate2, D::kTable, B::kTable, B::bes_nid, D::bdt_nbesid, D::bdt_nartid,
                    B::bes_nadrid, B::bes_nstatus) +
            db::liveRows(database, "d") + QStringLiteral(" AND ") + db::liveRows(database, "b"),
        {artid, lieferant});
    Decimal summe;
    int anzahl = 0;
    while (q.next()) {
        // An empty date is stored as the first day of year 1.
        const QDate von = db::Value(q.value(0).toDate()).toDate(), bis = db::Value(q.value(1).toDate()).toDate();
        // Lines lacking either date are left out of both sum and count, so they do not pull the
        // average down.
        if (!von.isValid() || !bis.isValid() || von.year() <= 1 || bis.year() <= 1)
            continue;
        summe = add(summe, zahl(frame::werktage(database, von, bis)));
        ++anzahl;
    }
    if (anzahl == 0)
        return std::nullopt;
    // Example: 7, 8 and 8 working days give 23 / 3, rounded to 7.7.
    return runden(div(summe, zahl(anzahl)), 1);
}

QString listenpreisLabel(db::Database& database, qint64 waehrung) {
    namespace W = F::waehrung;
    const QString kurz = database
                             .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", W::wae_ckbez, W::kTable, W::wae_nid),
                                     {waehrung})
                             .toString()
                             .trimmed();
    return QStringLiteral("Listenpreis (%1)").arg(kurz);
}

QString preisEinheit(db::Database& database, qint64 einheit) {
    const QString name = einheitText(database, einheit);
    return name.isEmpty() ? QStringLiteral("Stück") : name;
}

}  // namespace mivo::articles::pages
