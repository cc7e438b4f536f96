/*
 * Opens the purchase form on a session: the cursor `bestell` is put on a stored document or on an
 * appended row with defaults, then the positions are loaded and the form's state is returned.
 * Lookups go straight to the database, while changes to the document and its positions are written
 * through the cursors. The steps build on each other: the kind is settled before the number is
 * drawn, the supplier before the address block, and the currency factor before the foreign prices.
 * A missing document ends the opening before the positions are opened.
 */
#include "purchase/BestellOeffnen.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/BestellArten.h"
#include "purchase/BestellTexte.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Trimmed, so that callers can compare with exact texts such as "1" even when the stored value is
// padded.
QString setting(const QString& key, const QString& fallback, const QString& section = {}) {
    return frame::getglobsetting(key, fallback, section).trimmed();
}

QString auftragsnummer(db::Database& database, qint64 aufid) {
    if (aufid <= 0)
        return {};
    namespace A = F::auftrag;
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid), {aufid})
        .toString()
        .trimmed();
}

// A number counts as taken per kind: the same number under another `bes_nstatus` does not block
// it, nor does a row that `liveRows` filters out. Both sides are trimmed, so padding in the column
// does not hide a match.
bool nummerVergeben(db::Database& database, const QString& nummer, int nstatus) {
    const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE TRIM({}) = ? AND {} = ? AND ", S::kTable, S::bes_nextid,
                                    S::bes_nstatus) +
                        db::liveRows(database);
    return database.scalar(sql, {nummer.trimmed(), nstatus}).toInt() > 0;
}

// The stop message of a document that is gone: its number when only a deleted row is left.
void fehltMeldung(db::Database& database, qint64 nid) {
    // `sqlText` fills the {} places with names; %1 is left for `arg`, because the literal for true
    // comes from the database in use.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nextid, S::kTable,
                                            S::bes_nid)
                                    .arg(database.trueLiteral()),
                                {nid});
    const QString titel = frame::appContext().paths.cdatabase;
    if (q.next())
        frame::basemsgbox(q.value(0).toString().trimmed() + QStringLiteral(" wurde zwischenzeitlich gelöscht"), frame::IconStop, titel);
    else
        frame::basemsgbox(QStringLiteral("%1 nicht gefunden").arg(nid), frame::IconStop, titel);
}

// A notice and nothing more: the opening goes on after it. No address, no row or an unset lock
// flag shows nothing.
void gesperrtMeldung(db::Database& database, qint64 adrid) {
    if (adrid <= 0)
        return;
    namespace A = F::adresse;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::adr_lsperre2, A::adr_msperre, A::kTable, A::adr_nid),
                                {adrid});
    if (q.next() && q.value(0).toBool())
        frame::basemsgbox(QStringLiteral("Lieferant ist gesperrt\n") + q.value(1).toString().trimmed(), frame::IconExclamation,
                          QStringLiteral("Sperre"));
}

// The postal block (`ans_nstans` kind) of an address; empty when it has none.
std::optional<QString> block(db::Database& database, qint64 adrid, int art) {
    namespace N = F::anschrift;
    // With several blocks of the kind, the one with the lowest key wins. A row whose text is empty
    // still returns a value, so nullopt means strictly that no row was found.
    if (const std::optional<QSqlRecord> q =
            database.firstRow(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", N::ans_mans, N::kTable, N::ans_nadrid, N::ans_nstans) +
                                  db::liveRows(database) + db::sqlText(u" ORDER BY {}", N::ans_nid),
                              {adrid, art}))
        return q->value(0).toString();
    return std::nullopt;
}

}  // namespace

qint64 aktuellerUstSatz(db::Database& database, int art, const QDate& heute) {
    namespace U = F::umsatzsteuer;
    qint64 id = 0;
    QDate bester;
    database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", U::ums_nid, U::ums_nguel, U::kTable, U::ums_nart) + db::liveRows(database) +
                      db::sqlText(u" ORDER BY {}", U::ums_nid),
                  {art}, [&](QSqlQuery& q) {
                      // Rows come in key order, and >= lets a later key win when two rates start
                      // on the same day. Example: keys 1, 2, 3 start on 1 January, 1 July and 1
                      // December; for 15 August the loop takes 1, replaces it with 2 and skips 3,
                      // giving 2. Rows without a valid start date are passed over.
                      while (q.next()) {
                          const QDate ab = db::fromVariant(q.value(1)).toDate();
                          if (!ab.isValid() || ab > heute)
                              continue;
                          if (id == 0 || ab >= bester) {
                              id = q.value(0).toLongLong();
                              bester = ab;
                          }
                      }
                  });
    return id;
}

QString vorlaeufigeBestellnummer(db::Database& database, const QString& ckey, int nstatus, const QDate& datum, QString& caufnr) {
    frame::NeueNummer args;
    args.ckey = ckey;
    args.ddatum = datum;
    args.nzentrale = 0;
    args.cprojekt = caufnr;
    QString nummer = frame::neue_nummer(database, args);
    // Read back before the empty check, so the caller gets the project number even when no
    // document number was drawn.
    caufnr = args.cprojekt;
    if (nummer.isEmpty())
        return nummer;
    // A number already stored for the kind is used up; the last one drawn stays unchecked.
    for (int pruefung = 1; pruefung < 99 && nummerVergeben(database, nummer, nstatus); ++pruefung) {
        // Each draw works on a fresh copy, so nothing written into it reaches the next round or
        // `caufnr`.
        frame::NeueNummer ziehen = args;
        ziehen.lentguelt = true;
        const QString naechste = frame::neue_nummer(database, ziehen);
        if (naechste.isEmpty())
            break;
        nummer = naechste;
    }
    return nummer;
}

bool waehrung(db::Database& database, db::Cursor& bestell, qint64 waeid) {
    // Without a currency just the factor is written; `bes_nwaeid` keeps its value.
    if (waeid <= 0) {
        bestell.setValue(n(S::bes_nfaktor), db::Value(dezimal(1)));
        return false;
    }
    namespace W = F::waehrung;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", W::wae_nid, W::wae_nfaktor, W::kTable, W::wae_nid),
                                {waeid});
    const bool gefunden = q.next();
    bestell.setValue(n(S::bes_nwaeid), gefunden ? q.value(0).toLongLong() : qint64(0));
    bestell.setValue(n(S::bes_nfaktor), gefunden ? db::fromVariant(q.value(1)).toDecimal() : dezimal(0));
    return gefunden;
}

// Fills gaps without overwriting: a nonzero `bdt_npreis2w` or a zero `bdt_npreis2` skips the
// position. With factor 1.25, a price of 8 and a list price of 10 become 10 and 12.50. Since the
// list price then is nonzero, a second run leaves the position alone. The loop moves the cursor
// with `go`, so the row it stood on is restored at the end.
void fremdpreiseRechnen(db::Cursor& p, qint64 besid, const db::Decimal& faktor) {
    // `waehrung` leaves the factor 0 for an unknown currency; taking 1 here keeps the foreign
    // prices from becoming zero.
    const db::Decimal f = faktor.isZero() ? dezimal(1) : faktor;
    const int pos = p.position();
    for (int row = 0; row < p.rowCount(); ++row) {
        if (!p.isVisible(row) || !p.go(row) || p.value(n(B::bdt_nbesid)).toInt() != besid)
            continue;
        if (!p.value(n(B::bdt_npreis2w)).toDecimal().isZero() || p.value(n(B::bdt_npreis2)).toDecimal().isZero())
            continue;
        p.setValue(n(B::bdt_npreisw), mal(p.value(n(B::bdt_npreis)).toDecimal(), f));
        p.setValue(n(B::bdt_npreis2w), mal(p.value(n(B::bdt_npreis2)).toDecimal(), f));
        p.setValue(n(B::bdt_npreisow), mal(p.value(n(B::bdt_npreiso)).toDecimal(), f));
    }
    if (pos >= 0)
        p.go(pos);
}

void anschrift(db::Database& database, db::Cursor& bestell, bool lansprech) {
    namespace A = F::adresse;
    // `lansprech` changes just the source of the postal block. Shipping kind and delivery terms
    // below are read through `bes_nadrid` in both cases.
    const qint64 adrid = bestell.value(n(lansprech ? S::bes_nadrid3 : S::bes_nadrid)).toInt();
    bestell.setValue(n(S::bes_mans), block(database, adrid, 0).value_or(QString()));
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::adr_nvsdid2, A::adr_nlbdid2, A::kTable, A::adr_nid),
                                {bestell.value(n(S::bes_nadrid)).toInt()});
    const bool da = q.next();
    bestell.setValue(n(S::bes_nvsdid), da ? q.value(0).toLongLong() : qint64(0));
    bestell.setValue(n(S::bes_nlbdid), da ? q.value(1).toLongLong() : qint64(0));
}

void anschrift2(db::Database& database, db::Cursor& bestell) {
    const qint64 adrid = bestell.value(n(S::bes_nadrid2)).toInt();
    // The fallback depends on the row, not on its text: a delivery block that exists but is empty
    // is used as it is.
    std::optional<QString> b = block(database, adrid, 2);
    if (!b)
        b = block(database, adrid, 0);
    bestell.setValue(n(S::bes_mlans), b.value_or(QString()));
}

// Returns with the cursors open in the session; storing the document is left to the caller.
std::optional<BestellStand> bestellOeffnen(db::DataSession& session, const BestellAufruf& aufruf, const BestellUmgebung& u) {
    db::Database& database = session.database();
    const QDate heute = u.heute.isValid() ? u.heute : QDate::currentDate();
    BestellStand st;
    st.nid = aufruf.nid > 0 ? aufruf.nid : 0;
    st.ckey = u.ckey;
    st.abbrechenGesperrt = aufruf.nkat < 0;
    st.ltree = setting(QStringLiteral("baumeinkauf"), QStringLiteral("0")) == u"1";
    st.lbeenden = aufruf.mail;

    // `naufid2` takes precedence for the number, even if its lookup yields an empty text. The link
    // stored in `bes_naufid` below still comes from `naufid`.
    QString caufnr = auftragsnummer(database, aufruf.naufid);
    if (aufruf.naufid2 > 0)
        caufnr = auftragsnummer(database, aufruf.naufid2);
    // The clerk can be set per type code, for example under the key "ansprech12" for type 12. A
    // missing, zero or non-numeric setting falls back to the logged-in user.
    int bearb = setting(QStringLiteral("ansprech%1").arg(u.aktTyp), QStringLiteral("0"), QStringLiteral("Ansprechpartner")).toInt();
    if (bearb == 0)
        bearb = u.user;
    const qint64 ust = aktuellerUstSatz(database, 1, heute);

    // A cursor already open in the session is reused. Otherwise it is opened without rows, since
    // the branches below requery or append.
    db::Cursor* bestellZeiger = session.cursor(n(S::kTable));
    if (!bestellZeiger)
        bestellZeiger = &session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::none());
    db::Cursor& c = *bestellZeiger;
    if (st.nid > 0) {
        c.requery(db::OpenSpec::byKey(n(S::bes_nid), st.nid));
        if (!c.locateById(st.nid)) {
            fehltMeldung(database, st.nid);
            return std::nullopt;
        }
        // A stored document without a VAT rate gets today's; one that has a rate keeps it,
        // whatever is current.
        if (c.value(n(S::bes_nust)).toInt() == 0)
            c.setValue(n(S::bes_nust), ust);
        st.nstatus = c.value(n(S::bes_nstatus)).toInt();
        st.typ = typVonStatus(st.nstatus);
        if (aufruf.ltexte)
            bestellTexte(database, c, st.typ);
    } else {
        st.neu = true;
        c.appendWithDefaults(true);
        c.setValue(n(S::bes_naufid), aufruf.naufid);
        c.setValue(n(S::bes_nadrid), aufruf.nadrid);
        c.setValue(n(S::bes_dbdate), heute);
        c.setValue(n(S::bes_nust), ust);
        st.lstatusneu = setting(QStringLiteral("Bestellung in Folge von Mangel"), QStringLiteral("0")) == u"1";
        st.nstatus = statusVonTyp(u.aktTyp);
        st.typ = u.aktTyp;
        c.setValue(n(S::bes_nstatus), st.nstatus);
        // `caufnr` goes in as the project and may come back changed, so it is stored after this
        // call. An empty result is stored as an empty number.
        const QString nummer = vorlaeufigeBestellnummer(database, u.ckey, st.nstatus, heute, caufnr);
        c.setValue(n(S::bes_nextid), nummer);
        c.setValue(n(S::bes_caufnr), caufnr);
        c.setValue(n(S::bes_nbearb), bearb);
    }
    if (st.neu && u.kosid != 0) {
        namespace K = F::kostst;
        c.setValue(n(S::bes_ckostst),
                   database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kos_nr, K::kTable, K::kos_nid), {u.kosid}).toString());
    }
    if (st.neu) {
        // Reads the supplier from `bes_nadrid`, so it has to follow the branch that sets it.
        anschrift(database, c, false);
        bestellTexte(database, c, st.typ);
    }
    // For a new document `st.nid` stays 0 while this holds the appended row's id, the key its
    // positions are loaded by.
    st.nbesid = c.id();
    // Runs for stored documents too, so each opening takes the factor from the currency table
    // anew. It must come before `fremdpreiseRechnen`, which gets `bes_nfaktor`.
    waehrung(database, c, c.value(n(S::bes_nwaeid)).toInt());

    db::Cursor& p = session.openTable(n(B::kTable), QString::fromLatin1(kPositionen), db::OpenSpec::byKey(n(B::bdt_nbesid), st.nbesid));
    if (st.nid > 0)
        fremdpreiseRechnen(p, st.nbesid, c.value(n(S::bes_nfaktor)).toDecimal());
    p.setOrder(n(B::bdt_npos));
    p.first();

    st.caption = QString::fromUtf8(bestellArt(st.nstatus).caption);
    gesperrtMeldung(database, c.value(n(S::bes_nadrid)).toInt());
    const QString kugeln = QStringLiteral("Kugeln");
    // The keys combine mark number and type code: mark 1 of type 12 reads "x1_12_langbezeichnung"
    // and "x1_12_sichtbar". A mark shows when the latter is exactly "T"; a missing setting hides
    // it.
    for (int j = 1; j <= 5; ++j) {
        FreieMarke& m = st.marken[std::size_t(j - 1)];
        m.caption = frame::getglobsetting(QStringLiteral("x%1_%2_langbezeichnung").arg(j).arg(st.typ), {}, kugeln);
        m.sichtbar = frame::getglobsetting(QStringLiteral("x%1_%2_sichtbar").arg(j).arg(st.typ), {}, kugeln).trimmed() == u"T";
    }
    return st;
}

}  // namespace mivo::purchase
