/*
 * Loads addresses with their conditions and bank connections, and lays out the KHK records as
 * lists of text fields. A field's meaning lies solely in its position, so unused places are filled
 * with empty text or "0" and never left out. khkAdressen supplies what the two V40 builders need,
 * while the booking builders take finished values from their callers. The builders report no
 * errors; whether a debtor number or a condition is usable is settled by khkKundennummer and
 * khkAdressKonditionen.
 */
#include "exchange/accounting/KhkSaetze.h"

#include "exchange/accounting/DatevDatei.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;

namespace {

QString l(const char* t) { return QString::fromLatin1(t); }

// `n` fields of "0": the unused tax groups.
void nullen(QStringList& f, int n) {
    for (int i = 0; i < n; ++i)
        f << l("0");
}

// Empty fields hold the places of values that are not supplied, so that those after them do not
// shift.
void leer(QStringList& f, int n) {
    for (int i = 0; i < n; ++i)
        f << QString();
}

// The first two characters are the country and the rest is the number: "DE 123" gives "DE" and
// "123".
QString ustLand(const QString& ust) { return ust.left(2); }
QString ustNummer(const QString& ust) { return ust.mid(2).trimmed(); }

// Bank code, account and bank name; `nullWennNull`: a connection with bank code zero gives "0"
// (second connection) instead of an empty code (first).
void bank(QStringList& f, const std::optional<KhkBank>& b, bool nullWennNull) {
    // Three fields come out with or without a connection, or everything behind them would move.
    if (!b) {
        leer(f, 3);
        return;
    }
    // A bank code of zero gives an empty field for the first connection and "0" for the second;
    // account and bank name are written in both cases.
    f << (b->blz != 0 ? QString::number(b->blz).left(8) : nullWennNull ? l("0") : QString()) << b->konto << b->bank;
}

// Null and unparsable values become a default Decimal instead of an error.
db::Decimal dec(const QVariant& v) {
    if (v.isNull())
        return {};
    return db::Decimal::parse(v.toString()).value_or(db::Decimal());
}

}  // namespace

// Two queries share one bound id list: the first creates the addresses with their conditions, the
// second adds the bank connections. Deleted addresses are left out of the result.
std::vector<KhkAdresse> khkAdressen(db::Database& db, const std::vector<qint64>& ids) {
    namespace Ad = F::adresse;
    namespace Sk = F::skonto;
    namespace B = F::bankvbg;
    // An empty list would otherwise produce an IN list without values, which is not valid SQL.
    if (ids.empty())
        return {};
    const QString nein = db.falseLiteral();
    // The map serves twice: the bank rows find their address in it, and walking it at the end
    // gives the list in id order.
    std::map<qint64, KhkAdresse> out;
    QVariantList params;
    for (qint64 id : ids)
        params << id;
    const QString in = db::placeholders(qsizetype(ids.size()));
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{},"
                    u" k.{}, k.{}, k.{}, k.{}, k.{}, k.{} FROM {} a LEFT JOIN {} k ON k.{} = a.{} AND k.\"row_deleted\" = %1"
                    u" WHERE a.\"row_deleted\" = %1 AND a.{} IN (",
                    Ad::adr_nid, Ad::adr_cdeb, Ad::adr_ckred, Ad::adr_cvname, Ad::adr_cname, Ad::adr_cstrasse, Ad::adr_cpostf, Ad::adr_cort,
                    Ad::adr_ctel1, Ad::adr_cfax, Ad::adr_ckdkund, Ad::adr_cmatch, Ad::adr_cust, Ad::adr_cplz, Ad::adr_cpplz, Ad::adr_cmail,
                    Ad::adr_nlimit, Sk::sko_nid, Sk::sko_ntag1, Sk::sko_nsko1, Sk::sko_ntag2, Sk::sko_nsko2, Sk::sko_ntag, Ad::kTable, Sk::kTable,
                    Sk::sko_nid, Ad::adr_nskoid1, Ad::adr_nid)
            .arg(nein) +
        in + QLatin1Char(')');
    db.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            KhkAdresse a;
            a.nid = row.id(Ad::adr_nid);
            a.debitor = row.text(Ad::adr_cdeb);
            a.kreditor = row.text(Ad::adr_ckred);
            a.vorname = row.text(Ad::adr_cvname);
            a.name = row.text(Ad::adr_cname);
            a.strasse = row.text(Ad::adr_cstrasse);
            a.postfach = row.text(Ad::adr_cpostf);
            a.ort = row.text(Ad::adr_cort);
            a.telefon = row.text(Ad::adr_ctel1);
            a.fax = row.text(Ad::adr_cfax);
            a.lieferantennrBeimKunden = row.text(Ad::adr_ckdkund);
            a.kurzname = row.text(Ad::adr_cmatch);
            a.ustid = row.text(Ad::adr_cust);
            a.plz = row.text(Ad::adr_cplz);
            a.postfachPlz = row.text(Ad::adr_cpplz);
            a.email = row.text(Ad::adr_cmail);
            a.kreditlimit = dec(row.value(Ad::adr_nlimit));
            // A null key means that the LEFT JOIN found no condition. `kondition` then stays
            // unset, which khkAdressKonditionen treats differently from a condition whose values
            // are all zero.
            if (!row.value(Sk::sko_nid).isNull())
                a.kondition = KhkKondition{dec(row.value(Sk::sko_ntag1)), dec(row.value(Sk::sko_nsko1)), dec(row.value(Sk::sko_ntag2)),
                                           dec(row.value(Sk::sko_nsko2)), dec(row.value(Sk::sko_ntag))};
            out.emplace(a.nid, std::move(a));
        }
    });
    // The first connection of each kind by its id.
    const QString bsql = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (1, 2) AND {} IN (",
                                     B::ban_nadrid, B::ban_ntyp, B::ban_nblz, B::ban_ckonto, B::ban_cbank, B::kTable, B::ban_ntyp, B::ban_nadrid)
                             .arg(nein) +
                         in + db::sqlText(u") ORDER BY {}", B::ban_nid);
    db.read(bsql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            const auto it = out.find(row.id(B::ban_nadrid));
            // Bank rows are selected by address id alone, so some may belong to an address the
            // first query left out.
            if (it == out.end())
                continue;
            // The query admits only the kinds 1 and 2, so whatever is not 1 is the second
            // connection.
            std::optional<KhkBank>& ziel = row.value(B::ban_ntyp).toInt() == 1 ? it->second.bank1 : it->second.bank2;
            // Rows come ordered by their id, and a place once filled is kept; without the ORDER BY
            // the choice would be arbitrary.
            if (!ziel)
                ziel = KhkBank{row.id(B::ban_nblz), row.text(B::ban_ckonto), row.text(B::ban_cbank)};
        }
    });
    std::vector<KhkAdresse> liste;
    liste.reserve(out.size());
    for (auto& [id, a] : out)
        liste.push_back(std::move(a));
    return liste;
}

// Zero is the answer for "not usable": blank text, text that does not begin with a digit, or a
// number of more than five digits such as 123456. The limit matches the five places the number has
// in the V40 record.
qint64 khkKundennummer(const QString& debitor) {
    const QString t = debitor.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return 0;
    const qint64 n = datevNummer(t);
    return QString::number(n).size() > 5 ? 0 : n;
}

// An address without a condition is no error and gets the fixed text for it. Nullopt comes only
// from a condition that khkZahlungskonditionen rejects.
std::optional<QString> khkAdressKonditionen(const KhkAdresse& a, QString* fehler) {
    if (!a.kondition)
        return kKhkOhneKondition;
    return khkZahlungskonditionen(*a.kondition, fehler);
}

// Does not check the debtor number: an unusable one is written as ten zeros, so the caller must
// test khkKundennummer itself and drop the record, as khkKundensaetze does.
QStringList khkV40Kunde(const KhkAdresse& a, const QString& konditionen, const QDate& heute) {
    const qint64 nr = khkKundennummer(a.debitor);
    // The limit is written in whole thousands by integer division: 12500 becomes 12 and 999
    // becomes 0. A value that does not convert counts as zero.
    const std::optional<qint64> limit = a.kreditlimit.toInt64();
    QStringList f;
    f.reserve(kKhkV40KundeFelder);
    // The number is padded to five digits and five zeros are appended: 123 becomes "0012300000".
    f << l("V40") << QString::number(nr).rightJustified(5, QLatin1Char('0')) + l("00000") << a.vorname << a.name << a.strasse
      << khkText(a.postfach, 6) << khkText(a.ort, 45) << khkText(a.telefon, 20) << khkText(a.fax, 20);
    leer(f, 2);  // anprechpartner, briefcode
    // This run starts at field 11, counted from zero, which puts the short name at 22, the limit
    // at 23 and the conditions at 24. khkKundensaetze writes the conditions by that index, so a
    // field added or removed further up breaks it.
    f << l("010100") << l("999") << l("99") << l("0") << l("1") << l("EUR") << l("0") << QString() << l("1") << l("KUND") << QString()
      << khkText(a.kurzname, 28) << QString::number(limit.value_or(0) / 1000) << konditionen << QString() << l("0.00") << QString() << l("0")
      << l("0") << l("0") << l("0.00") << khkDatum(heute) << QString() << QString() << kKhkOhneKondition << l("0") << l("0") << QString()
      << l("0") << l("0.00") << QString() << ustLand(a.ustid) << ustNummer(a.ustid) << l("0") << l("1");
    bank(f, a.bank1, false);
    bank(f, a.bank2, true);
    f << a.plz.trimmed();
    leer(f, 5);  // iata_code_land .. postf_ort
    f << a.postfachPlz.trimmed() << QString() << l("0") << QString() << QString() << l("999");
    leer(f, 9);  // iban .. ZKD2
    f << l("J");
    return f;
}

// Not the customer layout with another number: the conditions stand at field 21, there is no
// credit limit, and the e-mail address and our number at the supplier's side are written as well.
// Changes to one V40 builder therefore cannot simply be copied to the other.
QStringList khkV40Lieferant(const KhkAdresse& a, const QString& konditionen, const QDate& heute) {
    QStringList f;
    f.reserve(kKhkV40LieferantFelder);
    f << l("V40") << khkText(a.kreditor, 10) << khkText(a.vorname, 50) << khkText(a.name, 50) << khkText(a.strasse, 50) << khkText(a.postfach, 6)
      << khkText(a.ort, 45) << khkText(a.telefon, 20) << khkText(a.fax, 20);
    leer(f, 3);  // anprechpartner, briefcode, kurzsymbol
    f << l("0") << l("1") << l("EUR") << l("0") << QString() << QString() << khkText(a.lieferantennrBeimKunden, 10) << QString()
      << khkText(a.kurzname, 28) << konditionen << l("0") << l("0") << l("0.00") << khkDatum(heute) << l("0") << kKhkOhneKondition << l("0")
      << l("0") << l("00") << l("0") << ustLand(a.ustid) << ustNummer(a.ustid) << l("0") << l("1");
    // As for customers, only the second connection shows a zero bank code as "0".
    bank(f, a.bank1, false);
    bank(f, a.bank2, true);
    f << a.plz.trimmed();
    leer(f, 3);  // iata_code_land, adresszusatz, urlhomepage
    f << khkText(a.email, 50) << QString() << a.postfachPlz.trimmed();
    leer(f, 10);  // iata_code_pf_land .. ZKD2
    f << l("J");
    return f;
}

// The text is cut at 20 characters from the right. The cancellation prefix takes 12 and "GU" two
// more, so a cancelled credit note 1234567 reads "Storno      GU123456"; the header record carries
// the number in a field of its own as well.
QString khkAusgangsText(bool storno, bool gutschrift, const QString& nummer) {
    return ((storno ? l("Storno      ") : QString()) + (gutschrift ? l("GU") : QString()) + nummer.trimmed()).left(20);
}

// Here invoices are marked too, with "ER", and the shorter prefix leaves eleven characters for the
// number of a cancelled document.
QString khkEingangsText(bool storno, bool gutschrift, const QString& nummer) {
    return ((storno ? l("Storno ") : QString()) + (gutschrift ? l("EG") : l("ER")) + nummer.trimmed()).left(20);
}

QStringList khkRad40(const KhkAusgang& r) {
    const KhkBetraege& b = r.betraege;
    const QString nr = khkText(r.nummer, 10);
    // The value date is the document date plus the net days: 20 January and 30 days give 19
    // February. Year 1 stands for an empty date, as in the document stamps, so no date is
    // calculated from it.
    const QDate valuta = r.datum.isValid() && r.datum.year() > 1 ? r.datum.addDays(r.nettotage) : QDate();
    QStringList f;
    f.reserve(kKhkRad40Felder);
    // Number and amounts are repeated because several fields of the record take the same value.
    // The last five fields, tax code and twice net and tax, form the one tax group in use.
    f << l("RAD40") << khkText(r.buchungstext, 20) << QString() << nr << khkDatum(r.datum) << nr << nr << r.debitor << l("01") << l("0") << QString()
      << QString() << r.konditionen << l("EUR") << l("1") << l("2") << khkDatum(valuta) << QString() << QString() << QString() << l("1")
      << khkBetrag(b.brutto) << khkBetrag(b.netto) << khkBetrag(b.brutto) << khkBetrag(b.netto) << r.steuercode << khkBetrag(b.netto)
      << khkBetrag(b.mwst) << khkBetrag(b.netto) << khkBetrag(b.mwst);
    // Eight unused groups of five fields follow, 40 zeros, since a document has a single tax code.
    nullen(f, 8 * 5);
    return f;
}

// The fixed "01" stands where the incoming records take `buchungskreis`, and it has to agree with
// the "01" in khkRad40. A group has three fields here, code and twice the net, so 24 zeros fill
// the other eight.
QStringList khkRae40(const QString& erloeskonto, const QString& steuercode, const db::Decimal& netto) {
    QStringList f;
    f.reserve(kKhkRae40Felder);
    f << l("RAE40") << erloeskonto << QString() << l("01") << steuercode << khkBetrag(netto) << khkBetrag(netto);
    nullen(f, 8 * 3);
    return f;
}

// The incoming counterpart of khkRad40, with differences that matter: the due date comes ready
// from the caller instead of being calculated, twelve unused tax groups follow instead of eight,
// and a closing "F" comes after them.
QStringList khkRek40(const KhkEingang& r) {
    const KhkBetraege& b = r.betraege;
    const QString nr = khkText(r.nummer, 20);
    QStringList f;
    f.reserve(kKhkRek40Felder);
    f << l("REK40") << khkText(r.kurzname, 20) << khkText(r.buchungstext2, 20) << nr << khkDatum(r.datum) << nr << nr << r.konto << r.buchungskreis
      << l("0") << QString() << QString() << r.konditionen << l("EUR") << l("1") << l("2") << khkDatum(r.faellig) << l("1") << khkBetrag(b.brutto)
      << khkBetrag(b.netto) << khkBetrag(b.brutto) << khkBetrag(b.netto) << r.steuercode << khkBetrag(b.netto) << khkBetrag(b.mwst)
      << khkBetrag(b.netto) << khkBetrag(b.mwst);
    nullen(f, 12 * 5);
    f << l("F");
    return f;
}

QStringList khkRee40(const QString& konto, const QString& buchungskreis, const QString& steuercode, const db::Decimal& netto) {
    QStringList f;
    f.reserve(kKhkRee40Felder);
    // The account is filled with zeros on the right to ten places, so "4400" becomes "4400000000";
    // a longer one is not cut. khkRae40, by contrast, writes its code as given.
    f << l("REE40") << konto.trimmed().leftJustified(10, QLatin1Char('0')) << QString() << buchungskreis << steuercode << khkBetrag(netto)
      << khkBetrag(netto);
    nullen(f, 12 * 3);
    return f;
}

// A flat record of eleven fields without tax groups; the two empty ones after the date keep the
// amount in its place.
QStringList khkKks40(const QString& kostenstelle, const QString& kostentraeger, const QString& sachkonto, const QString& belegnr,
                     const QDate& datum, const db::Decimal& betrag, const QString& buchungskreis) {
    return {l("KKS40"),  kostenstelle, kostentraeger, sachkonto, belegnr, khkDatum(datum), QString(), QString(), khkBetrag(betrag), l("EUR"),
            buchungskreis};
}

}  // namespace mivo::exchange::accounting
