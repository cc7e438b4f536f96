/*
 * Turns document ids into everything an outgoing hand-over writes: customer master records,
 * booking rows and proof rows. khkRechnungsliste reads the documents and fixes sign, tax and
 * gross; khkBuchungssaetze then takes the ticked ones, has khkErloeszeilen split each net by
 * revenue code, and builds the rows with the record builders of KhkSaetze. khkKundensaetze works
 * from the same list but looks at addresses, not at ticks. Nothing here writes to the database or
 * to a file: records that cannot be built come back as KhkFehler entries, and the caller decides
 * what happens to the rest.
 */
#include "exchange/accounting/KhkRechnungen.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;

namespace {

// Null and unparsable text both end as a default Decimal, the value the sums in this file start
// from, so a bad column never stops the run.
db::Decimal dec(const QVariant& v) {
    if (v.isNull())
        return {};
    return db::Decimal::parse(v.toString()).value_or(db::Decimal());
}

// The Decimal operations return an optional; these wrappers put a default Decimal in place of a
// missing result so that calls can be nested.
db::Decimal mal(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::mul(a, b).value_or(db::Decimal()); }
db::Decimal plus(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::add(a, b).value_or(db::Decimal()); }
db::Decimal cent(const db::Decimal& a) { return a.rescaled(2).value_or(db::Decimal()); }
db::Decimal signiert(const db::Decimal& a, int vorzeichen) { return vorzeichen < 0 ? -a : a; }

// Runs `lesen` over pages of the ids, each page as the bound values of one IN list.
void seitenweise(const std::vector<qint64>& ids, const std::function<void(const QString& in, const QVariantList& werte)>& lesen) {
    // 1200 ids make three calls with 500, 500 and 200 values; an empty list makes none, so no
    // empty IN list is ever sent.
    constexpr std::size_t kSeite = 500;
    for (std::size_t von = 0; von < ids.size(); von += kSeite) {
        QVariantList werte;
        for (std::size_t i = von; i < std::min(ids.size(), von + kSeite); ++i)
            werte << ids[i];
        lesen(db::placeholders(qsizetype(werte.size())), werte);
    }
}

// Runs `lesen` over the sorted ids as conditions on `spalte`: runs of ids lying close together
// as one key range each (an index range scan instead of a long IN list; rows of ids outside
// the list are the caller's to skip), the scattered rest in pages of bound IN lists.
void bereichsweise(const std::vector<qint64>& sortiert, const char* spalte,
                   const std::function<void(const QString& bedingung, const QVariantList& werte)>& lesen) {
    // A run needs at least 16 ids to be worth a range of its own and takes at most 2000. The ids
    // must be ascending and unique: the ranges then cannot overlap, and no id is asked for twice.
    // Rows arrive range by range with the scattered ids last, so a caller must not rely on their
    // order.
    constexpr std::size_t kMindestens = 16, kHoechstens = 2000;
    std::vector<qint64> verstreut;
    for (std::size_t von = 0; von < sortiert.size();) {
        // `bis` is one past the run. With 100 in hand, 102 still joins (2 < 4) but 104 would not
        // (4 < 4 fails). Sixteen ids 100, 102 .. 130 thus become BETWEEN 100 AND 130, which covers
        // 31 keys for 16 wanted ones.
        std::size_t bis = von + 1;
        // At most every second key of the range may be missing from the list.
        while (bis < sortiert.size() && bis - von < kHoechstens && sortiert[bis] - sortiert[von] < qint64(2 * (bis - von + 1)))
            ++bis;
        if (bis - von >= kMindestens)
            lesen(db::sqlText(u"{} BETWEEN ? AND ?", spalte), {sortiert[von], sortiert[bis - 1]});
        else
            verstreut.insert(verstreut.end(), sortiert.begin() + qsizetype(von), sortiert.begin() + qsizetype(bis));
        von = bis;
    }
    // Called even when nothing is scattered; seitenweise then does nothing.
    seitenweise(verstreut, [&](const QString& in, const QVariantList& werte) { lesen(db::sqlText(u"{} IN (", spalte) + in + QLatin1Char(')'), werte); });
}

}  // namespace

QString KhkRechnung::stornoSpalte() const {
    return (storno ? QStringLiteral("Storno") : QString()).leftJustified(11, QLatin1Char(' '));
}

// Reads the documents in ranges and pages, derives the signed amounts per row and sorts at the
// end. All rows of one call carry the same `storno`, which the run later relies on when it looks
// only at the first document.
std::vector<KhkRechnung> khkRechnungsliste(db::Database& db, const std::vector<qint64>& ids, bool storno) {
    namespace A = F::auftrag;
    namespace U = F::umsatzsteuer;
    namespace Ad = F::adresse;
    // Sorted and unique for two reasons: bereichsweise requires it, and the binary search below
    // filters with it.
    std::vector<qint64> eindeutig = ids;
    std::sort(eindeutig.begin(), eindeutig.end());
    eindeutig.erase(std::unique(eindeutig.begin(), eindeutig.end()), eindeutig.end());
    std::vector<KhkRechnung> out;
    const QString nein = db.falseLiteral();
    // The text ends in "r." because the condition from bereichsweise begins with the bare column
    // name and is appended directly. The one arg() call fills every %1 with the database's literal
    // for false.
    const QString kopf =
        db::sqlText(u"SELECT r.{}, r.{}, r.{}, r.{}, r.{}, r.{}, r.{}, r.{}, r.{}, r.{}, r.{}, r.{}, u.{}, u.{}, u.{}, u.{}, a.{}, a.{}, a.{}, a.{}"
                    u" FROM {} r JOIN {} u ON u.{} = r.{} AND u.\"row_deleted\" = %1 JOIN {} a ON a.{} = r.{} AND a.\"row_deleted\" = %1"
                    u" WHERE r.\"row_deleted\" = %1 AND r.",
                    A::auf_nid, A::auf_nstatus, A::auf_cfaufnr, A::auf_nwert, A::auf_nadrid, A::auf_lfestpreis, A::auf_deing, A::auf_nsktag,
                    A::auf_nsko, A::auf_nsktag2, A::auf_nsko2, A::auf_nnetto, U::ums_cerlkto, U::ums_nsatz, U::ums_ccode, U::ums_cbez,
                    Ad::adr_cmatch, Ad::adr_cdeb, Ad::adr_cplz, Ad::adr_cort, A::kTable, U::kTable, U::ums_nid, A::auf_nust, Ad::kTable,
                    Ad::adr_nid, A::auf_nadrid)
            .arg(nein);
    bereichsweise(eindeutig, A::auf_nid, [&](const QString& bedingung, const QVariantList& werte) {
        db.read(kopf + bedingung, werte, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next()) {
                const qint64 nid = row.id(A::auf_nid);
                if (!std::binary_search(eindeutig.begin(), eindeutig.end(), nid))
                    continue;  // a document inside a key range that is not in the list
                KhkRechnung r;
                r.nid = nid;
                r.status = row.value(A::auf_nstatus).toInt();
                r.regnr = row.text(A::auf_cfaufnr);
                r.tmppreis = dec(row.value(A::auf_nwert));
                r.adresse = row.id(A::auf_nadrid);
                r.festpreis = row.value(A::auf_lfestpreis).toBool();
                r.datum = row.value(A::auf_deing).toDate();
                r.kondition = {dec(row.value(A::auf_nsktag)), dec(row.value(A::auf_nsko)), dec(row.value(A::auf_nsktag2)),
                               dec(row.value(A::auf_nsko2)), dec(row.value(A::auf_nnetto))};
                r.erloeskonto = row.text(U::ums_cerlkto).trimmed();
                r.satz = dec(row.value(U::ums_nsatz));
                r.steuercode = row.text(U::ums_ccode).trimmed();
                r.steuertext = row.text(U::ums_cbez);
                r.name = row.text(Ad::adr_cmatch);
                r.debitor = row.text(Ad::adr_cdeb);
                r.plz = row.text(Ad::adr_cplz);
                r.ort = row.text(Ad::adr_cort);
                r.storno = storno;
                // Must be set before vorzeichen() is asked. Invoice 13 and cancelled credit note
                // -51 give plus; credit note 51 and cancelled invoice -13 give minus.
                r.buchArt = storno ? -r.status : r.status;
                const int v = r.vorzeichen();
                // The rate is a percentage: net 150.00 at 19 gives 28.50 tax and 178.50 gross. Tax
                // is rounded on the unsigned value and the sign put on afterwards, so a credit
                // note over the same net shows exactly -150.00, -28.50 and -178.50. `tmppreis`
                // itself stays unsigned, and khkErloeszeilen counts on that.
                const db::Decimal mwst = cent(mal(r.tmppreis, mal(r.satz, db::Decimal::fromParts(1, 2))));
                r.betraege = {signiert(r.tmppreis, v), signiert(mwst, v), signiert(plus(r.tmppreis, mwst), v)};
                out.push_back(std::move(r));
            }
        });
    });
    // Numbers compare as text, so "1000" sorts before "999". The id breaks ties, since std::sort
    // would otherwise leave documents sharing a number in no fixed order.
    std::sort(out.begin(), out.end(), [](const KhkRechnung& a, const KhkRechnung& b) { return a.regnr != b.regnr ? a.regnr < b.regnr : a.nid < b.nid; });
    return out;
}

// Works unsigned until the last step: sum the positions per code, reconcile with the net, then
// apply the sign. Each document may appear only once in `rechnungen`, because its lines are
// collected under its id. Every document passed in gets an entry with at least one line.
std::map<qint64, std::vector<KhkErloes>> khkErloeszeilen(db::Database& db, const std::vector<KhkRechnung>& rechnungen) {
    namespace P = F::auftragdetail;
    namespace Ar = F::artikel;
    std::map<qint64, const KhkRechnung*> offen;  // documents priced by their positions
    for (const KhkRechnung& r : rechnungen)
        if (!r.festpreis)
            offen.emplace(r.nid, &r);
    // Unsigned sums per document and code; codes ascending.
    std::map<qint64, std::map<QString, db::Decimal>> summen;
    // Walking the map yields the ids ascending and unique, as bereichsweise needs them.
    std::vector<qint64> ids;
    for (const auto& [id, r] : offen)
        ids.push_back(id);
    const QString nein = db.falseLiteral();
    // A position counts when adt_laktiv is false or null; true leaves it out. The LEFT JOIN keeps
    // positions whose article is absent or deleted, and these fall back to the rate's code below.
    const QString kopf = db::sqlText(u"SELECT p.{}, p.{}, p.{}, a.{} FROM {} p LEFT JOIN {} a ON a.{} = p.{} AND a.\"row_deleted\" = %1"
                                     u" WHERE p.\"row_deleted\" = %1 AND (p.{} = %1 OR p.{} IS NULL) AND p.",
                                     P::adt_naufid, P::adt_nvk, P::adt_nmenge, Ar::art_erlkto, P::kTable, Ar::kTable, Ar::art_nid,
                                     P::adt_nartid2, P::adt_laktiv, P::adt_laktiv)
                             .arg(nein);
    bereichsweise(ids, P::adt_naufid, [&](const QString& bedingung, const QVariantList& werte) {
        db.read(kopf + bedingung, werte, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next()) {
                const qint64 auf = row.id(P::adt_naufid);
                const auto it = offen.find(auf);
                if (it == offen.end())
                    continue;  // a document inside a key range that is not in the list
                const KhkRechnung& r = *it->second;
                QString konto = row.text(Ar::art_erlkto).trimmed();
                if (konto.isEmpty())
                    konto = r.erloeskonto;
                db::Decimal& summe = summen[auf][konto];
                // Each position is rounded to cents before it is added, one source of the
                // difference settled below.
                summe = plus(summe, cent(mal(db::storedDecimal(row.value(P::adt_nvk)), db::storedDecimal(row.value(P::adt_nmenge)))));
            }
        });
    });
    std::map<qint64, std::vector<KhkErloes>> out;
    for (const KhkRechnung& r : rechnungen) {
        std::vector<KhkErloes>& zeilen = out[r.nid];
        if (!r.festpreis)
            for (const auto& [konto, betrag] : summen[r.nid])
                zeilen.push_back({konto, betrag});
        db::Decimal summe;
        for (const KhkErloes& z : zeilen)
            summe = plus(summe, z.netto);
        // Net 95.00 with lines of 60.00 and 40.00 leaves a rest of -5.00, so the lines become
        // 55.00 and 40.00 and add up to the net again.
        const db::Decimal rest = db::Decimal::sub(r.tmppreis, summe).value_or(db::Decimal());
        // Fixed-price documents arrive here too, as no positions were collected for them.
        if (zeilen.empty()) {
            zeilen.push_back({r.erloeskonto, r.tmppreis});
        } else if (!rest.isZero()) {
            // Largest by absolute value, so a big negative line can take the rest; on a tie the
            // first one, the lowest code, gets it.
            auto groesste = std::max_element(zeilen.begin(), zeilen.end(), [](const KhkErloes& a, const KhkErloes& b) { return a.netto.abs() < b.netto.abs(); });
            groesste->netto = plus(groesste->netto, rest);
        }
        // Only now may the sign go on, because the rest was measured against the unsigned
        // `tmppreis`.
        for (KhkErloes& z : zeilen)
            z.netto = signiert(z.netto, r.vorzeichen());
    }
    return out;
}

KhkKundensaetze khkKundensaetze(db::Database& db, const std::vector<KhkRechnung>& rechnungen, const QDate& heute) {
    std::vector<qint64> ids;
    for (const KhkRechnung& r : rechnungen)
        ids.push_back(r.adresse);
    // Several documents may share a customer; each address must give one record only.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    KhkKundensaetze out;
    for (const KhkAdresse& a : khkAdressen(db, ids)) {
        // Built before the checks and without conditions, because its fields 2 and 3, first name
        // and name, also label the error entries.
        QStringList felder = khkV40Kunde(a, QString(), heute);
        if (khkKundennummer(a.debitor) == 0) {
            out.fehler.push_back({felder[2], felder[3], QStringLiteral("keine Debitor-Nr.")});
            continue;
        }
        QString fehler;
        const std::optional<QString> kond = khkAdressKonditionen(a, &fehler);
        if (!kond) {
            out.fehler.push_back({felder[2], felder[3], fehler});
            continue;
        }
        // Index 24, counted from zero, is the place of the conditions in khkV40Kunde; the two must
        // change together.
        felder[24] = *kond;
        out.saetze.push_back(std::move(felder));
    }
    return out;
}

// A document is written whole or not at all: its conditions are checked before its header is
// appended. `belege` therefore lists exactly the documents that have rows in `zeilen`.
KhkBuchungssaetze khkBuchungssaetze(db::Database& db, const std::vector<KhkRechnung>& rechnungen, const QDateTime& jetzt, int monat, int jahr) {
    std::vector<KhkRechnung> gebucht;
    for (const KhkRechnung& r : rechnungen)
        if (r.buchen)
            gebucht.push_back(r);
    const std::map<qint64, std::vector<KhkErloes>> erloese = khkErloeszeilen(db, gebucht);
    KhkBuchungssaetze out;
    for (const KhkRechnung& r : gebucht) {
        QString fehler;
        const std::optional<QString> kond = khkZahlungskonditionen(r.kondition, &fehler);
        if (!kond) {
            out.fehler.push_back({r.regnr.trimmed(), r.name, fehler});
            continue;
        }
        KhkAusgang kopf;
        kopf.buchungstext = khkAusgangsText(r.storno, r.gutschrift(), r.regnr);
        kopf.nummer = r.regnr;
        kopf.debitor = r.debitor;
        kopf.steuercode = r.steuercode;
        kopf.konditionen = *kond;
        kopf.datum = r.datum;
        kopf.nettotage = int(r.kondition.nettotage.toInt64().value_or(0));
        kopf.betraege = r.betraege;
        out.zeilen.push_back(khkRad40(kopf));
        // at() finds every document here, because khkErloeszeilen was given this same list; each
        // header so has at least one revenue line behind it.
        for (const KhkErloes& e : erloese.at(r.nid)) {
            out.zeilen.push_back(khkRae40(e.konto, r.steuercode, e.netto));
            KhkNachweis n;
            n.beleg = r.nid;
            n.rgnr = r.regnr;
            n.regart = r.gutschrift() ? QStringLiteral("GU") : QStringLiteral("RG");
            n.regdatum = r.datum;
            n.debnr = r.debitor;
            n.regkunde = r.name;
            n.regort = r.plz.trimmed() + QLatin1Char(' ') + r.ort;
            // The proof shows three characters of the code, while the booking row above carries it
            // in full.
            n.ec = e.konto.left(3);
            n.sc = r.steuercode.left(3);
            // Net, tax and gross are those of the whole document and repeat on each of its rows;
            // only `nettoec` belongs to the line. A net of 95.00 split into 55.00 and 40.00 gives
            // two rows that both show 95.00, so totals by code must use `nettoec`.
            n.netto = r.betraege.netto;
            n.mwst = r.betraege.mwst;
            n.brutto = r.betraege.brutto;
            n.ustsatz = r.satz;
            n.nettoec = e.netto;
            n.steuertext = r.steuertext;
            n.datum = jetzt;
            n.monat = monat;
            n.jahr = jahr;
            out.nachweis.push_back(std::move(n));
        }
        out.belege.push_back(r.nid);
    }
    return out;
}

}  // namespace mivo::exchange::accounting
