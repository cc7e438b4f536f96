/*
 * Computes the turnover list for one request, leaves it as tables in the session and returns the
 * name of the plant or area. A Lauf object carries the state of a single run: quota sums and
 * documents are read first, turned into rows, then sorted and reduced to one row per document,
 * kind and quota month. Later steps add the payments and set invoiced amounts against the quotas.
 * The order in run() matters, because steps filter or use up what earlier ones built. The quota
 * sets stay in the session after the run until quotenVerwerfen closes them.
 */
#include "exchange/statistics/UmsatzAbfrage.h"

#include "articles/Rekursion.h"
#include "exchange/statistics/UmsatzBedingungen.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace mivo::exchange::statistics {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace D = F::auftragdetail;
namespace Q = F::auftragquoten;
namespace U = sales::umsatz;
using db::Decimal;
using db::Value;
using sales::minus;
using sales::plus;
using sales::rounded;
using sales::times;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// The alias goes in as it stands and the field name through Database::quote, so the result can be
// placed straight into a statement.
QString qf(const char* alias, const char* field) { return QLatin1String(alias) + QLatin1Char('.') + db::Database::quote(n(field)); }
QString qt(const char* table) { return db::Database::quote(n(table)); }
QString als(const char* alias) { return db::sqlText(u" AS {}", alias); }

// The names of computed columns: the folder text of a filed document, the quota sums by
// document and month, and the documents of the positions an invoice position is linked to.
constexpr const char kOrdnerText[] = "ktext";
constexpr const char kSummeProzent[] = "summeproz";
constexpr const char kSummeWert[] = "summewert";
constexpr const char kAuftragswert[] = "auftragswert";
constexpr const char kPositionsquote[] = "positionsquote";
constexpr const char kZielbeleg2[] = "zielbeleg2";
constexpr const char kZielbeleg3[] = "zielbeleg3";
constexpr const char kZielbeleg4[] = "zielbeleg4";

Decimal dec(const QVariant& v) { return db::storedDecimal(v); }
Decimal hundert() { return Decimal(100); }
// Callers that divide by a document's value test it for zero first; the other divisions are by a
// hundred, by ten or by a hundred plus the VAT rate.
Decimal geteilt(const Decimal& a, const Decimal& b) { return sales::checked(Decimal::div(a, b)); }
QDate datum(const QVariant& v) { return v.toDate(); }

// The result's columns by name, looked up once in the declared order.
struct Spalten {
    // Positions in the value list of a Zeile, which follows the order of U::spalten(). Code that
    // fills or reads a row goes through these numbers, so the declared columns can be reordered
    // without touching it.
    int ktext, nsort, nart, cart, nrArt, nid, nr, creg, deb, kdnr, match, deing, betreff, wert, quotiert, satz, proz, sko, mbem,
        netto, mahn, zahid, intern, status, ausgang, faellig, ber, projnr, mdetails, pos, menge, ueberf, brutto, zahMbem, zahDatum,
        zahBetrag, berecht;
    // The template each new row starts from, one empty value per declared column. The column
    // zah_lberecht starts as NULL instead, so that kurzform can tell a document without a payment
    // from one whose payment has the flag off.
    std::vector<Value> leer;
    static const Spalten& get() {
        // Built at the first call and kept for the life of the program, so the declared columns
        // must not change after that.
        static const Spalten s = [] {
            Spalten s{};
            const std::vector<db::FieldMeta>& f = U::spalten();
            auto i = [&](const char* name) {
                for (std::size_t k = 0; k < f.size(); ++k)
                    if (f[k].name == QLatin1String(name))
                        return int(k);
                // An undeclared name gives -1, which the row accesses would cast to a huge index.
                // Each name looked up below therefore has to exist in U::spalten().
                return -1;
            };
            s.ktext = i(F::kategorien::kat_ctext); s.nsort = i("nsort"); s.nart = i("nart"); s.cart = i("cart");
            s.nrArt = i("nr_art"); s.nid = i(A::auf_nid); s.nr = i(A::auf_cfaufnr); s.creg = i(A::auf_creg);
            s.deb = i(Ad::adr_cdeb); s.kdnr = i(Ad::adr_ckdnr); s.match = i(Ad::adr_cmatch); s.deing = i(A::auf_deing);
            s.betreff = i(A::auf_cbetreff); s.wert = i(A::auf_nwert); s.quotiert = i("quotiert"); s.satz = i(F::umsatzsteuer::ums_nsatz);
            s.proz = i(Q::auq_nproz); s.sko = i(A::auf_nsko); s.mbem = i(A::auf_mbem); s.netto = i(A::auf_nnetto);
            s.mahn = i(A::auf_nmahn); s.zahid = i(A::auf_nzahid); s.intern = i(Ad::adr_lintern); s.status = i(A::auf_nstatus);
            s.ausgang = i("ausgang"); s.faellig = i("faellig"); s.ber = i(A::auf_lber); s.projnr = i(A::auf_cprojnr);
            s.mdetails = i("mdetails"); s.pos = i("pos"); s.menge = i("menge"); s.ueberf = i("ueberfaellig");
            s.brutto = i("rgbrutto"); s.zahMbem = i(F::zahlungen::zah_mbem); s.zahDatum = i(F::zahlungen::zah_ddatum);
            s.zahBetrag = i(F::zahlungen::zah_nbetrag); s.berecht = i(F::zahlungen::zah_lberecht);
            for (const db::FieldMeta& m : f)
                s.leer.push_back(m.type == db::FieldType::Logical && m.name == QLatin1String(F::zahlungen::zah_lberecht)
                                     ? Value::null(m.type)
                                     : Value::empty(m.type));
            return s;
        }();
        return s;
    }
};

// One line of the list in the making. Month and year stay 0 on rows that do not come from a quota;
// they serve as the last sort key and as part of the test for duplicates.
struct Zeile {
    std::vector<Value> v;
    int monat = 0;  // quota rows: the quota's month and year
    int jahr = 0;
    Decimal wert() const { return v[std::size_t(Spalten::get().wert)].toDecimal(); }
};

// Amounts are rounded to two places as they enter a row, so later steps that read a row back work
// with the rounded figure.
Value betrag(const Decimal& d) { return Value::numeric(rounded(d, 2), 2); }

// A document as read with its customer, VAT rate and folder.
struct Beleg {
    qint64 id = 0;
    int status = 0;
    QString nr, creg, betreff, mbem, projnr, deb, kdnr, match, ktext;
    QDate deing, budat;
    Decimal wert, wertv, sko, rab2, satz;
    int netto = 0, mahn = 0, rgtyp = 0;
    qint64 zahid = 0;
    bool storno = false, durch = false, ber = false, intern = false;
};

struct Summe {
    // `proz` is a percentage of the order value and `wert` the amount. zeilenBilden shows both,
    // while verbrauch lowers only `wert`.
    Decimal proz, wert;
};
using Monat = std::pair<int, int>;  // year, month

struct PosQuote {  // a row of curquotpos
    qint64 auf = 0, adt = 0;
    Decimal wert, menge;
    int monat = 1, jahr = 1900;
    QString nr;
};
struct AufQuote {  // a row of curquotauftrag
    qint64 auf = 0;
    QString nr;
    // `anteil` is the percentage of the order value that the quota stands for, and `rab2` the
    // order's discount in percent. verbrauch applies both to the value of an invoice position.
    Decimal rab2, anteil;
    int monat = 0, jahr = 0;
};

// Guards the QDate built from a quota's year and month. Month 0 and the substitute year 1900 both
// fail here, so quotas without a usable month take no part in verbrauch.
bool quotenMonatGueltig(int jahr, int monat) { return jahr >= 1970 && jahr <= 2400 && monat >= 1 && monat <= 12; }

// The ids in slices small enough for one IN list.
template <class Fn>
void inScheiben(const std::vector<qint64>& ids, Fn fn) {
    // 650 ids lead to two calls, with 500 and 150. An empty list leads to none, so no statement
    // with an empty IN list is built, but results of several slices have to be merged by the
    // caller.
    constexpr std::size_t kScheibe = 500;
    for (std::size_t i = 0; i < ids.size(); i += kScheibe) {
        QVariantList p;
        for (std::size_t k = i; k < std::min(ids.size(), i + kScheibe); ++k)
            p << ids[k];
        fn(db::placeholders(p.size()), p);
    }
}

// German notation with two decimals, padded on the left to 14 characters so that the detail lines
// align: 1234.5 becomes "1.234,50" after six blanks. The detour through double serves the display
// only.
QString geldText(const Decimal& d) {
    static const QLocale de(QLocale::German, QLocale::Germany);
    return de.toString(rounded(d, 2).toDouble(), 'f', 2).rightJustified(14);
}

// The state of one run. rows_ is the list being built, summe_ holds the quota amounts still
// available, and zahlungen_ the payments by id; the private steps pass their results on through
// these members and not through return values. An object is meant for one run(), since the members
// are filled and not reset.
class Lauf {
public:
    // The session, the request and the column table are held by reference and must outlive the
    // object. The false and true literals are fetched once, because nearly all statements splice
    // them in.
    Lauf(db::DataSession& s, const U::Anfrage& a, const QDate& heute)
        : s_(s), db_(s.database()), a_(a), heute_(heute), sp_(Spalten::get()), f_(db_.falseLiteral()), t_(db_.trueLiteral()) {}

    // quotenSumme comes before belegeLesen, which reads orders only when quotas were found.
    // zeilenBilden copies the quota amounts into rows before verbrauch reduces them. zahlungsstand
    // removes duplicates before verbrauch, so that an invoice cannot use up a quota twice, and it
    // also supplies the gross amounts and payments that zahlungen needs.
    QString run() {
        // The short status texts of the steps, cleared at the end also when a step fails.
        struct Status {
            // A destructor clears the text, so it also runs when a step leaves by an exception.
            ~Status() { frame::setStatusText(QString()); }
            void operator()(const char* text) const { frame::setStatusText(QString::fromUtf8(text)); }
        } status;
        bereichLesen();
        status("Quotierung wird ermittelt");
        if (a_.lteilfertig)
            quotenSumme();
        status("Rechnungen werden abgerufen");
        belegeLesen();
        status("Rechnungen und Quotierungen werden berechnet");
        zeilenBilden();
        if (a_.lteilfertig && !a_.lschrott) {
            status("Schrottgutschriften werden abgerufen");
            schrott();
        }
        // Applied before the payments are read, so payments of documents with another level are
        // not fetched. The test covers all rows present, including quota rows and scrap credits;
        // the latter carry the column's empty value.
        if (a_.mahnstufe)
            std::erase_if(rows_, [&](const Zeile& z) { return z.v[std::size_t(sp_.mahn)].toInt() != *a_.mahnstufe; });
        status("Zahlungseingang wird abgerufen");
        zahlungsstand();
        if (a_.lzahlung) {
            status("Zahlungen werden abgerufen");
            zahlungen();
        }
        if (a_.lteilfertig && quotenVorhanden()) {
            status("Teilfertige Arbeiten werden ermittelt");
            verbrauch();
        }
        // Called without a condition: without open-quota rows it returns at once. kurzform
        // follows, since it has to see the payment rows as well as the documents.
        offeneQuoten();
        if (a_.lkurz)
            kurzform();
        schreiben();
        return cwerk_;
    }

private:
    // ---- the plant or area argument --------------------------------------------------------
    void bereichLesen() {
        // The request names either a plant by id or an area by text. Plant id 0 and a blank text
        // both mean no restriction, and mitOrdner() is then false. A plant's name is looked up for
        // the return value, whereas an area returns its own trimmed text.
        if (const qint64* w = std::get_if<qint64>(&a_.bereich)) {
            werk_ = *w;
            if (werk_ != 0)
                cwerk_ = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", F::werk::wer_ckbez,
                                                F::werk::kTable, F::werk::wer_nid)
                                        .arg(f_),
                                    {werk_})
                             .toString()
                             .trimmed();
        } else {
            bereich_ = std::get<QString>(a_.bereich).trimmed();
            cwerk_ = bereich_;
        }
    }
    // When true, the statements get an inner join on the folders, so documents filed in none of
    // them drop out.
    bool mitOrdner() const { return werk_ != 0 || !bereich_.isEmpty(); }

    // The folders of the plant or the area, one text per filed document and kind: a document
    // filed in several gives one row (the lowest text). Area texts are compared whole.
    QString ordnerJoin(const QString& belegId, const QString& belegArt, QVariantList& p, int festeArt = 0) const {
        namespace K = F::kategorien;
        namespace Z = F::katzuordnung;
        // Grouping by entry and kind makes the subquery give at most one row for a document, so
        // the join cannot multiply its amount.
        QString sql = QStringLiteral("JOIN (SELECT %1 AS fnid, %2 AS fst, MIN(%3)%9 FROM %4 z JOIN %5 k ON %6 = %7 AND "
                                     "k.\"row_deleted\" = %8 WHERE z.\"row_deleted\" = %8")
                          .arg(qf("z", Z::akt_nzuord), qf("z", Z::akt_nstatus), qf("k", K::kat_ctext), qt(Z::kTable), qt(K::kTable),
                               qf("k", K::kat_nid), qf("z", Z::akt_nkatid), f_, als(kOrdnerText));
        // The values are appended in the order in which their placeholders stand in the text: the
        // fixed kind first, then the plant or the area. The caller must put this join ahead of its
        // own placeholders.
        if (festeArt != 0) {
            sql += QStringLiteral(" AND %1 = ?").arg(qf("z", Z::akt_nstatus));
            p << festeArt;
        }
        if (werk_ != 0) {
            sql += QStringLiteral(" AND %1 = ?").arg(qf("k", K::kat_nwerid));
            p << werk_;
        } else {
            sql += QStringLiteral(" AND TRIM(%1) = ?").arg(qf("k", K::kat_ctext));
            p << bereich_;
        }
        // Id and kind both have to match, because sales documents and incoming invoices live in
        // separate tables and may share an id.
        sql += QStringLiteral(" GROUP BY %1, %2) f ON f.fnid = %3 AND f.fst = %4")
                   .arg(qf("z", Z::akt_nzuord), qf("z", Z::akt_nstatus), belegId, belegArt);
        return sql;
    }

    // ---- step 1: the quota summary -----------------------------------------------------------
    void quotenSumme() {
        // Document quotas and position quotas summed in one pass, told apart by the last column.
        const QString art = QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE 1 END").arg(qf("q", Q::auq_nadtid));
        // Quotas without a document or with a zero amount are left out. The grouping ends with the
        // column that tells document quotas from position quotas, so a month having both comes
        // back as two rows. The second arg() call fills the markers from %10 on, as the first one
        // used up %1 to %9.
        const QString sql = QStringLiteral("SELECT %1, %2, %3, SUM(%4)%12, SUM(%5)%13, MAX(%6)%14, %11%15 FROM %7 q JOIN %8 o ON %9 = %1 AND "
                                           "o.\"row_deleted\" = %10 WHERE q.\"row_deleted\" = %10 AND %1 <> 0 AND %5 <> 0 "
                                           "GROUP BY %1, %2, %3, %11")
                                .arg(qf("q", Q::auq_naufid), qf("q", Q::auq_njahr), qf("q", Q::auq_nmonat), qf("q", Q::auq_nproz),
                                     qf("q", Q::auq_nwert), qf("o", A::auf_nwert), qt(Q::kTable), qt(A::kTable), qf("o", A::auf_nid))
                                .arg(f_, art, als(kSummeProzent), als(kSummeWert), als(kAuftragswert), als(kPositionsquote));
        QSqlQuery q = db_.exec(sql);
        const db::Row row(q);
        // Position sums wait here until all rows are read, because they must replace a document
        // quota of the same month whichever row arrives first. Positions worth 250 in an order
        // worth 1000 give 25 percent, rounded to a whole number. With an order value of 0 no
        // percentage can be formed, and the entry stays as it was.
        std::vector<std::tuple<qint64, Monat, Decimal, Decimal>> positionen;
        while (q.next()) {
            const qint64 auf = row.id(Q::auq_naufid);
            const Monat m{row.value(Q::auq_njahr).toInt(), row.value(Q::auq_nmonat).toInt()};
            if (row.value(kPositionsquote).toInt() == 0)
                summe_[auf][m] = {dec(row.value(kSummeProzent)), dec(row.value(kSummeWert))};
            else
                positionen.emplace_back(auf, m, dec(row.value(kSummeWert)), dec(row.value(kAuftragswert)));
        }
        // A month with position quotas counts with their sum.
        for (const auto& [auf, m, pos, wert] : positionen)
            if (!wert.isZero())
                summe_[auf][m] = {rounded(times(geteilt(pos, wert), hundert()), 0), pos};
    }

    // ---- step 2: the documents ---------------------------------------------------------------
    void belegeLesen() {
        // The choice of date affects invoices and credit notes. Orders are taken without a date
        // test, since the months of their quotas decide in zeilenBilden.
        const QString datumsfeld = qf("a", a_.ldatart ? A::auf_dbudat : A::auf_deing);
        QVariantList p;
        QString sql = QStringLiteral("SELECT %1").arg(QStringList{
            qf("a", A::auf_nid), qf("a", A::auf_nstatus), qf("a", A::auf_cfaufnr), qf("a", A::auf_creg), qf("a", A::auf_deing),
            qf("a", A::auf_dbudat), qf("a", A::auf_cbetreff), qf("a", A::auf_nwert), qf("a", A::auf_nwertv), qf("a", A::auf_nsko),
            qf("a", A::auf_mbem), qf("a", A::auf_nnetto), qf("a", A::auf_nmahn), qf("a", A::auf_nzahid), qf("a", A::auf_lstorno),
            qf("a", A::auf_ldurch), qf("a", A::auf_lber), qf("a", A::auf_nrab2), qf("a", A::auf_cprojnr), qf("a", A::auf_nrgtyp),
            qf("c", Ad::adr_cdeb), qf("c", Ad::adr_ckdnr), qf("c", Ad::adr_cmatch), qf("c", Ad::adr_lintern),
            qf("u", F::umsatzsteuer::ums_nsatz), mitOrdner() ? qf("f", kOrdnerText) : QStringLiteral("''")}.join(u", "));
        sql += QStringLiteral(" FROM %1 a JOIN %2 c ON %3 = %4 AND c.\"row_deleted\" = %5 JOIN %6 u ON %7 = %8 AND u.\"row_deleted\" = %5 ")
                   .arg(qt(A::kTable), qt(Ad::kTable), qf("c", Ad::adr_nid), qf("a", A::auf_nadrid), f_, qt(F::umsatzsteuer::kTable),
                        qf("u", F::umsatzsteuer::ums_nid), qf("a", A::auf_nust));
        // The join's values go into `p` first, because its placeholders precede those of the WHERE
        // clause.
        if (mitOrdner())
            sql += ordnerJoin(qf("a", A::auf_nid), qf("a", A::auf_nstatus), p);
        // belegBedingungen apply to invoices, credit notes and orders alike and stand outside the
        // OR. rechnungsBedingungen stand inside its first branch and so leave the orders
        // untouched.
        const expr::SqlCondition beide = bedingungenSql(s_, a_.belegBedingungen);
        const expr::SqlCondition rechnungen = bedingungenSql(s_, a_.rechnungsBedingungen);
        sql += QStringLiteral(" WHERE a.\"row_deleted\" = %1 AND ((%2 IN (13, 51) AND %3 >= ? AND %3 <= ?").arg(f_, qf("a", A::auf_nstatus), datumsfeld);
        p << a_.von << a_.bis;
        if (!rechnungen.sql.isEmpty()) {
            sql += QStringLiteral(" AND (%1)").arg(rechnungen.sql);
            p += rechnungen.params;
        }
        sql += QLatin1Char(')');
        // Orders join in only when quotenSumme found something; otherwise the statement stays
        // limited to kinds 13 and 51.
        if (a_.lteilfertig && !summe_.empty())
            // A correlated test on the quota's document index: a large IN list of quotas would be
            // searched row by row on PostgreSQL once it outgrows the working memory.
            sql += QStringLiteral(" OR (%1 = 11 AND EXISTS (SELECT 1 FROM %4 q WHERE %3 = %2 AND q.\"row_deleted\" = %5 AND %6 <> 0))")
                       .arg(qf("a", A::auf_nstatus), qf("a", A::auf_nid), qf("q", Q::auq_naufid), qt(Q::kTable), f_, qf("q", Q::auq_nwert));
        sql += QLatin1Char(')');
        if (!beide.sql.isEmpty()) {
            sql += QStringLiteral(" AND (%1)").arg(beide.sql);
            p += beide.params;
        }
        QSqlQuery q = db_.exec(sql, p);
        const db::Row row(q);
        while (q.next()) {
            Beleg b;
            b.id = row.id(A::auf_nid);
            b.status = row.value(A::auf_nstatus).toInt();
            b.nr = row.text(A::auf_cfaufnr);
            b.creg = row.text(A::auf_creg);
            b.deing = datum(row.value(A::auf_deing));
            b.budat = datum(row.value(A::auf_dbudat));
            b.betreff = row.text(A::auf_cbetreff);
            b.wert = dec(row.value(A::auf_nwert));
            b.wertv = dec(row.value(A::auf_nwertv));
            b.sko = dec(row.value(A::auf_nsko));
            b.mbem = row.text(A::auf_mbem);
            b.netto = row.value(A::auf_nnetto).toInt();
            b.mahn = row.value(A::auf_nmahn).toInt();
            b.zahid = row.id(A::auf_nzahid);
            b.storno = db::storedBool(row.value(A::auf_lstorno));
            b.durch = db::storedBool(row.value(A::auf_ldurch));
            b.ber = db::storedBool(row.value(A::auf_lber));
            b.rab2 = dec(row.value(A::auf_nrab2));
            b.projnr = row.text(A::auf_cprojnr);
            b.rgtyp = row.value(A::auf_nrgtyp).toInt();
            b.deb = row.text(Ad::adr_cdeb);
            b.kdnr = row.text(Ad::adr_ckdnr);
            b.match = row.text(Ad::adr_cmatch);
            b.intern = db::storedBool(row.value(Ad::adr_lintern));
            b.satz = dec(row.value(F::umsatzsteuer::ums_nsatz));
            // Without a folder restriction the text is ten blanks. The rows then share one first
            // sort key, and the trimmed text adds nothing to the group caption.
            b.ktext = mitOrdner() ? row.text(kOrdnerText) : QString(10, QLatin1Char(' '));
            belege_.push_back(std::move(b));
        }
    }

    // ---- steps 3 and 4: the rows ---------------------------------------------------------------
    Zeile neueZeile(const Beleg& b, int nart) const {
        // Starts from the empty template, so columns not set here, such as payments and product
        // lines, hold their empty values until a later step fills them. The amount is also left to
        // the caller.
        Zeile z;
        z.v = sp_.leer;
        auto set = [&](int i, Value v) { z.v[std::size_t(i)] = std::move(v); };
        static const char* const kArten[] = {"", "Rechnungen ", "fertige Arbeiten ", "offene Quotierungen ", "", "Gutschriften "};
        // Both tables are indexed by `nart`, which must lie between 0 and 5. Kind 5 has sort
        // number 2, which places credit notes directly behind the invoices with 1, ahead of
        // finished work with 3 and open quotas with 4.
        static const int kSort[] = {0, 1, 3, 4, 5, 2};
        set(sp_.ktext, Value(b.ktext));
        set(sp_.nsort, Value(qint64(kSort[nart])));
        set(sp_.nart, Value(qint64(nart)));
        set(sp_.cart, Value(n(kArten[nart]) + b.ktext.trimmed()));
        set(sp_.nrArt, Value(nart == 1 ? QStringLiteral("Rechnung-Nr.") : nart == 5 ? QStringLiteral("Gutschrift-Nr.") : QStringLiteral("Auftrag-Nr.")));
        set(sp_.nid, Value(b.id));
        set(sp_.nr, Value(b.nr));
        set(sp_.creg, Value(b.creg));
        set(sp_.deb, Value(b.deb));
        set(sp_.kdnr, Value(b.kdnr));
        set(sp_.match, Value(b.match));
        // The booking date is shown only on invoices and credit notes selected by it. Quota rows
        // get their month and year in this column afterwards.
        const QDate gezeigt = a_.ldatart && (nart == 1 || nart == 5) ? b.budat : b.deing;
        set(sp_.deing, Value(gezeigt.isValid() ? gezeigt.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
        set(sp_.betreff, Value(b.betreff));
        set(sp_.satz, Value::numeric(b.satz, 2));
        set(sp_.sko, Value::numeric(b.sko, 2));
        set(sp_.mbem, Value::memo(b.mbem));
        set(sp_.netto, Value(qint64(b.netto)));
        set(sp_.mahn, Value(qint64(b.mahn)));
        set(sp_.zahid, Value(b.zahid));
        set(sp_.intern, Value(b.intern));
        set(sp_.status, Value(qint64(b.status)));
        set(sp_.ausgang, Value(b.deing));
        // The due date counts from auf_deing even when the list goes by booking date: 10 March
        // plus 30 days is 9 April. The overdue days run from there to the day of the run and are
        // negative before the due date. They are 0 when the `ber` flag is set or there is no date,
        // and zahlungsstand replaces them once a payment date is known.
        const QDate faellig = b.deing.isValid() ? b.deing.addDays(b.netto) : QDate();
        set(sp_.faellig, Value(faellig));
        set(sp_.ber, Value(b.ber));
        set(sp_.projnr, Value(b.projnr));
        set(sp_.ueberf, Value(qint64(b.ber || !faellig.isValid() ? 0 : faellig.daysTo(heute_))));
        return z;
    }

    void zeilenBilden() {
        const bool abschlag = frame::gettestsetting(QStringLiteral("umsatzabschlag")).trimmed() == u"1";
        const bool ohneWert = frame::getglobsetting(QStringLiteral("Rechnung_ohne_wert"), QStringLiteral("0")).trimmed() == u"1";
        // Rows worth 0 after rounding are dropped unless the setting asks for them. The amount
        // therefore has to be in the row before this is called.
        auto aufnehmen = [&](Zeile z) {
            if (ohneWert || !z.wert().isZero())
                rows_.push_back(std::move(z));
        };
        for (const Beleg& b : belege_) {
            if (b.status == 13 || b.status == 51) {
                // Cancelled or `durch` documents give no row. For orders the cancel flag is tested
                // further down and only affects quotas from before the period.
                if (b.storno || b.durch)
                    continue;
                Zeile z = neueZeile(b, b.status == 13 ? U::kRechnung : U::kGutschrift);
                // Credit notes take `wert`, and so does an invoice of type 3 unless the setting
                // umsatzabschlag is 1. The other invoices take `wertv`.
                const Decimal w = b.status == 51 ? b.wert : (b.rgtyp == 3 && !abschlag ? b.wert : b.wertv);
                z.v[std::size_t(sp_.wert)] = betrag(w);
                aufnehmen(std::move(z));
                continue;
            }
            // An order without an entry in summe_ produces nothing. One with quotas in three
            // months can produce three rows with the same document id, told apart by month and
            // year.
            const auto it = summe_.find(b.id);
            if (it == summe_.end())
                continue;
            for (const auto& [monat, summe] : it->second) {
                // A quota is dated to the first of its month. An impossible month such as 0 gives
                // an invalid date and is passed over.
                const QDate erster(monat.first, monat.second, 1);
                if (!erster.isValid() || summe.wert.isZero())
                    continue;
                // With a period from 1 February to 31 March, a quota of February is finished work,
                // one of January an open quota, and one of April gives no row. With a start on 15
                // February the February quota is dated before it and counts as open. A cancelled
                // order keeps its finished work but loses its open quotas.
                int art = 0;
                if (erster >= a_.von && erster <= a_.bis)
                    art = U::kFertig;
                else if (erster < a_.von && !b.storno)
                    art = U::kOffeneQuote;
                if (art == 0)
                    continue;
                Zeile z = neueZeile(b, art);
                z.monat = monat.second;
                z.jahr = monat.first;
                z.v[std::size_t(sp_.wert)] = betrag(summe.wert);
                z.v[std::size_t(sp_.proz)] = Value::numeric(rounded(summe.proz, 2), 2);
                // Overwrites the date set by neueZeile, giving a text such as 3/2024.
                z.v[std::size_t(sp_.deing)] = Value(QStringLiteral("%1/%2").arg(monat.second).arg(monat.first, 4, 10, QLatin1Char('0')));
                aufnehmen(std::move(z));
            }
        }
        produktzeilen();
    }

    // ---- step 5: product lines of quota rows ---------------------------------------------------
    void produktzeilen() {
        // Collects the orders whose kind of row was asked for with product lines, each once, so
        // that an order with several quota months has its positions read a single time.
        std::vector<qint64> auftraege;
        QSet<qint64> gesehen;
        for (const Zeile& z : rows_) {
            const int art = int(z.v[std::size_t(sp_.nart)].toInt());
            const qint64 id = z.v[std::size_t(sp_.nid)].toInt();
            if (((art == U::kFertig && a_.nfertarb) || (art == U::kOffeneQuote && a_.noffquot)) && !gesehen.contains(id)) {
                gesehen.insert(id);
                auftraege.push_back(id);
            }
        }
        if (auftraege.empty())
            return;
        struct Pos {
            qint64 id, artikel;
            QString text, menge, einheit;
            Decimal anzahl;
        };
        QHash<qint64, std::vector<Pos>> positionen;
        // The unit comes through a left join, so a position without one is still listed. The order
        // by document and position id fixes the sequence of the product lines.
        inScheiben(auftraege, [&](const QString& marken, const QVariantList& p) {
            QSqlQuery q = db_.exec(QStringLiteral("SELECT %1, %2, %3, %4, e.%5, %6 FROM %7 d LEFT JOIN %8 e ON e.%9 = %10 AND e.\"row_deleted\" = %11 "
                                                  "WHERE d.\"row_deleted\" = %11 AND %1 IN (%12) ORDER BY %1, %2")
                                       .arg(qf("d", D::adt_naufid), qf("d", D::adt_nid), qf("d", D::adt_mpos), qf("d", D::adt_nmenge),
                                            db::Database::quote(n(F::mengeneinheit::ein_cbez)), qf("d", D::adt_nartid), qt(D::kTable),
                                            qt(F::mengeneinheit::kTable), db::Database::quote(n(F::mengeneinheit::ein_nid)))
                                       .arg(qf("d", D::adt_neinid), f_, marken),
                                   p);
            const db::Row row(q);
            while (q.next()) {
                const Decimal m = dec(row.value(D::adt_nmenge));
                // Only the first line of the position text is used. A carriage return inside it is
                // removed, because that character ends a line in the texts built below.
                positionen[row.id(D::adt_naufid)].push_back(
                    {row.id(D::adt_nid), row.id(D::adt_nartid), row.text(D::adt_mpos).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')),
                     m.normalized().toString(), row.text(F::mengeneinheit::ein_cbez).trimmed(), m});
            }
        });
        for (Zeile& z : rows_) {
            const int art = int(z.v[std::size_t(sp_.nart)].toInt());
            const bool erste = art == U::kFertig ? a_.nfertarb : art == U::kOffeneQuote && a_.noffquot;
            if (!erste)
                continue;
            const bool stueckliste = art == U::kFertig ? a_.nfertarb2 : a_.noffquot2;
            // Products and quantities go into two separate memos that are read side by side.
            // Whatever adds a line to one must add a line to the other, or quantities end up
            // beside the wrong product.
            QString pos = QStringLiteral("Produkt\r"), menge = QStringLiteral("Menge\r");
            for (const Pos& p : positionen.value(z.v[std::size_t(sp_.nid)].toInt())) {
                pos += p.text + QLatin1Char('\r');
                menge += (p.einheit.isEmpty() ? p.menge : p.menge + QLatin1Char(' ') + p.einheit) + QLatin1Char('\r');
                if (stueckliste)
                    aufloesen(p.id, p.artikel, p.anzahl, pos, menge);
            }
            z.v[std::size_t(sp_.pos)] = Value::memo(pos.trimmed());
            z.v[std::size_t(sp_.menge)] = Value::memo(menge.trimmed());
        }
    }

    // Appends the parts list of one position to both texts. When no article is known, the
    // breakdown is not available or it gives no rows, both stay unchanged and the position stands
    // alone.
    void aufloesen(qint64 adtId, qint64 artikel, const Decimal& menge, QString& pos, QString& mengen) {
        namespace Ar = F::artikel;
        // An article attached to this very position through art_nadtid takes precedence over the
        // article the position names.
        const QVariant kalk = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", Ar::art_nid, Ar::kTable, Ar::art_nadtid).arg(f_),
                                         {adtId});
        const qint64 art = kalk.isValid() && kalk.toLongLong() != 0 ? kalk.toLongLong() : artikel;
        if (art == 0 || !articles::rekursionVerfuegbar() || !articles::rekursion(s_, 0, art, menge))
            return;
        // The breakdown delivers its result through this session table, so it has to be read
        // before the next position is resolved.
        const db::Cursor* st = s_.cursor(QStringLiteral("curStckl"));
        if (!st || st->rowCount() == 0)
            return;
        // Two lines go into each text: "bestehend aus" and "Menge" on one side, a blank line and
        // "Artikel" on the other. Changing one side alone would shift all lines after it.
        mengen += QStringLiteral("bestehend aus\r");
        pos += QStringLiteral("\rArtikel\r");
        mengen += QStringLiteral("Menge\r");
        const int fArt = st->fieldIndex(n(F::stueckliste::stu_nuartid)), fMenge = st->fieldIndex(n(F::stueckliste::stu_nmenge));
        for (int r = 0; r < st->rowCount(); ++r) {
            if (!st->isVisible(r))
                continue;
            const qint64 teil = fArt >= 0 ? st->value(r, fArt).toInt() : 0;
            const auto zeile = db_.firstRow(QStringLiteral("SELECT %1, e.%2 FROM %3 t LEFT JOIN %4 e ON e.%5 = %6 WHERE %7 = ?")
                                                .arg(qf("t", Ar::art_ckbez), db::Database::quote(n(F::mengeneinheit::ein_cbez)), qt(Ar::kTable),
                                                     qt(F::mengeneinheit::kTable), db::Database::quote(n(F::mengeneinheit::ein_nid)),
                                                     qf("t", Ar::art_neinid), qf("t", Ar::art_nid)),
                                            {teil});
            // An article that is not found still adds a line, left blank, so that the quantity
            // added next keeps its partner.
            pos += (zeile ? zeile->value(0).toString().section(QLatin1Char('\n'), 0, 0).trimmed() : QString()) + QLatin1Char('\r');
            const QString m = fMenge >= 0 ? st->value(r, fMenge).toDecimal().normalized().toString() : QString();
            const QString e = zeile ? zeile->value(1).toString().trimmed() : QString();
            mengen += (e.isEmpty() ? m : m + QLatin1Char(' ') + e) + QLatin1Char('\r');
        }
        // A blank line and fresh headings on both sides separate the parts from the position that
        // follows.
        pos += QStringLiteral("\rProdukt\r");
        mengen += QStringLiteral("\rMenge\r");
    }

    // ---- step 6: incoming scrap credits --------------------------------------------------------
    void schrott() {
        namespace E = F::eingangsrg;
        // The join restricts the folders to filings of kind 1032, and the constant stands in for a
        // kind column. As in belegeLesen, its values precede the dates of the period.
        QVariantList p;
        QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 e JOIN %8 c ON %9 = %10 AND c.\"row_deleted\" = %11 ")
                          .arg(qf("e", E::erg_nid), qf("e", E::erg_crgnr), qf("e", E::erg_nrgnetto), qf("e", E::erg_nmwst), qf("c", Ad::adr_cmatch),
                               mitOrdner() ? qf("f", kOrdnerText) : QStringLiteral("''"), qt(E::kTable), qt(Ad::kTable), qf("c", Ad::adr_nid))
                          .arg(qf("e", E::erg_nadrid), f_);
        if (mitOrdner())
            sql += ordnerJoin(qf("e", E::erg_nid), QStringLiteral("1032"), p, 1032);
        sql += QStringLiteral(" WHERE e.\"row_deleted\" = %1 AND %2 = %3 AND %4 >= ? AND %4 <= ?").arg(f_, qf("e", E::erg_lschrott), t_, qf("e", E::erg_ddatum));
        p << a_.von << a_.bis;
        QSqlQuery q = db_.exec(sql, p);
        const db::Row row(q);
        const QString name = werk_ != 0 ? cwerk_ : bereich_;
        while (q.next()) {
            Zeile z;
            z.v = sp_.leer;
            auto set = [&](int i, Value v) { z.v[std::size_t(i)] = std::move(v); };
            // The VAT rate is not read but worked back from the amounts: 38 tax on 200 net gives
            // 19.0, rounded to one decimal. A net amount of 0 gives rate 0, which avoids the
            // division. Sort number 5 puts these rows behind the open quotas.
            const Decimal netto = dec(row.value(E::erg_nrgnetto));
            set(sp_.ktext, Value(mitOrdner() ? row.text(kOrdnerText) : QString(30, QLatin1Char(' '))));
            set(sp_.nsort, Value(qint64(5)));
            set(sp_.nart, Value(qint64(U::kSchrott)));
            set(sp_.cart, Value(QStringLiteral("Eingangsgutschriften ") + name));
            set(sp_.nrArt, Value(QStringLiteral("Gutschrift-Nr.")));
            set(sp_.nid, Value(row.id(E::erg_nid)));
            set(sp_.status, Value(qint64(1032)));
            set(sp_.nr, Value(row.text(E::erg_crgnr)));
            set(sp_.match, Value(row.text(Ad::adr_cmatch)));
            set(sp_.wert, betrag(netto));
            set(sp_.satz, Value::numeric(netto.isZero() ? Decimal(0) : rounded(times(geteilt(dec(row.value(E::erg_nmwst)), netto), hundert()), 1), 2));
            rows_.push_back(std::move(z));
        }
    }

    // ---- step 8: order, payment state, one row per document, kind and quota month --------------
    void zahlungsstand() {
        if (!a_.lteilfertig)
            std::erase_if(rows_, [&](const Zeile& z) {
                const qint64 art = z.v[std::size_t(sp_.nart)].toInt();
                return art != U::kRechnung && art != U::kGutschrift;
            });
        // Several documents can name the same payment, so the ids are reduced to distinct ones
        // before the read. Id 0 stands for no payment.
        std::vector<qint64> zahIds;
        for (const Zeile& z : rows_)
            if (const qint64 id = z.v[std::size_t(sp_.zahid)].toInt(); id != 0)
                zahIds.push_back(id);
        std::sort(zahIds.begin(), zahIds.end());
        zahIds.erase(std::unique(zahIds.begin(), zahIds.end()), zahIds.end());
        namespace Z = F::zahlungen;
        inScheiben(zahIds, [&](const QString& marken, const QVariantList& p) {
            QSqlQuery q = db_.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE \"row_deleted\" = %7 AND %1 IN (%8)")
                                       .arg(db::Database::quote(n(Z::zah_nid)), db::Database::quote(n(Z::zah_ddatum)),
                                            db::Database::quote(n(Z::zah_nbetrag)), db::Database::quote(n(Z::zah_mbem)),
                                            db::Database::quote(n(Z::zah_lberecht)), qt(Z::kTable), f_, marken),
                                   p);
            const db::Row row(q);
            while (q.next())
                zahlungen_[row.id(Z::zah_nid)] = {datum(row.value(Z::zah_ddatum)), dec(row.value(Z::zah_nbetrag)), row.text(Z::zah_mbem),
                                                  db::storedBool(row.value(Z::zah_lberecht))};
        });
        for (Zeile& z : rows_) {
            const Decimal w = z.wert();
            const Decimal satz = z.v[std::size_t(sp_.satz)].toDecimal();
            // Net 200.00 at 19 percent gives 238.00 gross. This is set for rows without a payment
            // too.
            z.v[std::size_t(sp_.brutto)] = betrag(geteilt(times(w, plus(hundert(), satz)), hundert()));
            const auto it = zahlungen_.find(z.v[std::size_t(sp_.zahid)].toInt());
            if (it == zahlungen_.end())
                continue;
            z.v[std::size_t(sp_.zahMbem)] = Value::memo(it->second.mbem);
            z.v[std::size_t(sp_.zahDatum)] = Value(it->second.datum);
            z.v[std::size_t(sp_.berecht)] = Value(it->second.berecht);
            // With a payment, lateness is measured to the payment date and not to the day of the
            // run. Due on 9 April and paid on the 14th gives 5; paid on the 1st gives 0, since
            // early payment does not count below zero.
            const QDate faellig = z.v[std::size_t(sp_.faellig)].toDate();
            if (it->second.datum.isValid() && faellig.isValid())
                z.v[std::size_t(sp_.ueberf)] = Value(qint64(std::max<qint64>(faellig.daysTo(it->second.datum), 0)));
        }
        // Folder text and kind lead the order whatever the request asks for, so groups remain
        // together. The requested columns follow.
        std::vector<int> schluessel{sp_.ktext, sp_.nsort, sp_.nart};
        bool eigene = false;
        for (const QString& name : a_.corder.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString t = name.trimmed().toLower();
            const std::vector<db::FieldMeta>& f = U::spalten();
            // Names are compared in lower case with the declared columns, and unknown ones are
            // ignored. If none is recognised, the document id takes their place and keeps the
            // order definite.
            for (std::size_t k = 0; k < f.size(); ++k)
                if (f[k].name == t) {
                    schluessel.push_back(int(k));
                    eigene = true;
                }
        }
        if (!eigene)
            schluessel.push_back(sp_.nid);
        // Sort keys read once per row: texts, numbers and dates compared as such.
        struct Schluessel {
            // Each list takes the values of its kind in the order of the key columns. The
            // comparison walks the lists with one counter per kind, which works because a column
            // holds the same kind of value in each row.
            std::vector<QString> texte;
            std::vector<Decimal> zahlen;
            std::vector<qint64> tage;
        };
        using T = db::FieldType;
        auto art = [](const Value& v) {
            switch (v.type()) {
            case T::Character:
            case T::Memo: return 0;
            case T::Date:
            case T::DateTime: return 2;
            default: return 1;
            }
        };
        std::vector<Schluessel> keys(rows_.size());
        for (std::size_t r = 0; r < rows_.size(); ++r)
            for (int k : schluessel) {
                const Value& v = rows_[r].v[std::size_t(k)];
                switch (art(v)) {
                case 0: keys[r].texte.push_back(v.toString()); break;
                // Rows without a date sort ahead of all dated ones.
                case 2: keys[r].tage.push_back(v.toDate().isValid() ? v.toDate().toJulianDay() : std::numeric_limits<qint64>::min()); break;
                default: keys[r].zahlen.push_back(v.toDecimal()); break;
                }
            }
        // Row numbers are sorted and the rows stay in place, so keys[r] keeps belonging to
        // rows_[r] throughout the sort.
        std::vector<std::size_t> folge(rows_.size());
        for (std::size_t r = 0; r < folge.size(); ++r)
            folge[r] = r;
        std::stable_sort(folge.begin(), folge.end(), [&](std::size_t x, std::size_t y) {
            std::size_t t = 0, z = 0, d = 0;
            for (int k : schluessel) {
                int c = 0;
                switch (art(rows_[x].v[std::size_t(k)])) {
                case 0: c = keys[x].texte[t].compare(keys[y].texte[t]); ++t; break;
                case 2: c = keys[x].tage[d] < keys[y].tage[d] ? -1 : keys[x].tage[d] > keys[y].tage[d] ? 1 : 0; ++d; break;
                default: c = Decimal::compare(keys[x].zahlen[z], keys[y].zahlen[z]); ++z; break;
                }
                if (c != 0)
                    return c < 0;
            }
            // Equal keys are decided by the quota's year, then its month: 12/2023 comes before
            // 1/2024. What is still equal keeps its former order, as the sort is stable.
            return std::pair(rows_[x].jahr, rows_[x].monat) < std::pair(rows_[y].jahr, rows_[y].monat);
        });
        std::vector<Zeile> sortiert;
        sortiert.reserve(rows_.size());
        // The first row in sort order wins for each document, kind, year and month. Rows without a
        // quota month have 0 for both, so a document appears once per kind. This protects the
        // later steps from counting an amount twice.
        std::set<std::tuple<qint64, qint64, int, int>> gesehen;
        for (std::size_t r : folge) {
            Zeile& z = rows_[r];
            // emplace reports through `second` whether the combination was new. Kept rows are
            // moved out of rows_, which is replaced right afterwards.
            if (gesehen.emplace(z.v[std::size_t(sp_.nid)].toInt(), z.v[std::size_t(sp_.nart)].toInt(), z.jahr, z.monat).second)
                sortiert.push_back(std::move(z));
        }
        rows_ = std::move(sortiert);
    }

    // ---- step 9: payment rows ------------------------------------------------------------------
    void zahlungen() {
        // Payments are worked through in ascending id, and within a payment the documents in the
        // order of the list, so the distribution of an amount depends on the sorting done before.
        std::vector<qint64> ids;
        for (const auto& [id, _] : zahlungen_)
            ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        std::vector<Zeile> neu;
        // Documents that already have a payment row; each gets one at most.
        QSet<QString> erste;
        for (qint64 zid : ids) {
            const Zahlung& zah = zahlungen_[zid];
            Decimal vergeben(0);
            for (Zeile& z : rows_) {
                const qint64 art = z.v[std::size_t(sp_.nart)].toInt();
                if ((art != U::kRechnung && art != U::kGutschrift) || z.v[std::size_t(sp_.zahid)].toInt() != zid)
                    continue;
                const QString key = QString::number(z.v[std::size_t(sp_.nid)].toInt());
                if (erste.contains(key))
                    continue;
                erste.insert(key);
                const Decimal satz = z.v[std::size_t(sp_.satz)].toDecimal();
                const Decimal brutto = z.v[std::size_t(sp_.brutto)].toDecimal();
                // A payment above the document's gross amount is spread over its documents. A
                // payment of 300 on invoices of 200 and 150 gross gives the first min(300 - 0,
                // 200) = 200 and the second min(300 - 200, 150) = 100. `vergeben` carries what has
                // been handed out so far.
                Decimal teil = zah.betrag;
                if (teil > brutto)
                    teil = std::min(minus(zah.betrag, vergeben), brutto);
                vergeben = plus(vergeben, teil);
                z.v[std::size_t(sp_.zahBetrag)] = betrag(teil);
                // The payment row repeats the document's id and number, and kurzform relies on
                // that id to remove both together. Its net amount is worked back from the share:
                // 238.00 at 19 percent gives 200.00.
                Zeile p;
                p.v = sp_.leer;
                auto set = [&](int i, Value v) { p.v[std::size_t(i)] = std::move(v); };
                set(sp_.ktext, Value(QStringLiteral("Zahlungen")));
                set(sp_.nsort, Value(qint64(9)));
                set(sp_.nart, Value(qint64(U::kZahlung)));
                set(sp_.cart, Value(QStringLiteral("Zahlung")));
                set(sp_.nrArt, Value(QStringLiteral("Rechnung-Nr.")));
                set(sp_.nid, z.v[std::size_t(sp_.nid)]);
                set(sp_.nr, z.v[std::size_t(sp_.nr)]);
                set(sp_.deb, z.v[std::size_t(sp_.deb)]);
                set(sp_.match, z.v[std::size_t(sp_.match)]);
                set(sp_.deing, Value(zah.datum.isValid() ? zah.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
                set(sp_.wert, betrag(geteilt(times(teil, hundert()), plus(hundert(), satz))));
                set(sp_.brutto, betrag(teil));
                set(sp_.satz, z.v[std::size_t(sp_.satz)]);
                set(sp_.mbem, Value::memo(zah.mbem));
                set(sp_.zahid, Value(zid));
                // Gathered in a list of its own, because adding to rows_ would invalidate the
                // reference `z` in the loop. It also keeps payment rows out of the quota steps
                // that still walk rows_.
                neu.push_back(std::move(p));
            }
        }
        zahlungsZeilen_ = std::move(neu);
    }

    // ---- step 10: work in progress consumed by invoices ----------------------------------------
    bool quotenVorhanden() {
        // Fetches one row at most, as the question is merely whether quotas exist; no row gives an
        // invalid value.
        return db_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"row_deleted\" = %2 LIMIT 1").arg(qt(Q::kTable), f_)).isValid();
    }

    static std::vector<db::FieldMeta> posFelder() {
        using T = db::FieldType;
        // The column order is a contract with quotenSaetze, which appends values in this order and
        // reads them back by number, 0 to 6. The same holds for aufFelder with 0 to 8.
        return {{QStringLiteral("auf_id"), T::Integer, 0, 0, {}, {}},       {n(Q::auq_nadtid), T::Integer, 0, 0, {}, {}},
                {n(Q::auq_nwert), T::Numeric, 14, 2, {}, {}},              {n(Q::auq_nmenge), T::Numeric, 14, 3, {}, {}},
                {n(Q::auq_nmonat), T::Integer, 0, 0, {}, {}},              {n(Q::auq_njahr), T::Integer, 0, 0, {}, {}},
                {n(A::auf_cfaufnr), T::Character, 20, 0, {}, {}}};
    }
    static std::vector<db::FieldMeta> aufFelder() {
        using T = db::FieldType;
        return {{n(A::auf_nid), T::Integer, 0, 0, {}, {}},        {n(A::auf_cfaufnr), T::Character, 20, 0, {}, {}},
                {n(A::auf_nwert), T::Numeric, 14, 2, {}, {}},     {n(A::auf_deing), T::Date, 0, 0, {}, {}},
                {n(A::auf_nstatus), T::Integer, 0, 0, {}, {}},    {n(A::auf_nrab2), T::Numeric, 6, 2, {}, {}},
                {n(Q::auq_nmonat), T::Integer, 0, 0, {}, {}},
                {n(Q::auq_njahr), T::Integer, 0, 0, {}, {}},      {n(Q::auq_nproz), T::Numeric, 8, 2, {}, {}}};
    }

    // The kept quota sets: built when the session has none, else read as they stand.
    void quotenSaetze(std::vector<PosQuote>& pos, std::vector<AufQuote>& auf) {
        db::Cursor* cp = s_.cursor(n(kQuotenPositionen));
        db::Cursor* ca = s_.cursor(n(kQuotenAuftraege));
        // The two sets belong together: if either is absent, both are built again. Sets that exist
        // are taken without a look at the database, so quotas changed since then show up only
        // after quotenVerwerfen.
        if (!cp || !ca) {
            db::Cursor& np = s_.createCursor(n(kQuotenPositionen), posFelder());
            QSqlQuery q = db_.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, o.%7 FROM %8 q LEFT JOIN %9 o ON %10 = %1 AND o.\"row_deleted\" = %11 "
                                                  "WHERE q.\"row_deleted\" = %11 AND %2 <> 0")
                                       .arg(qf("q", Q::auq_naufid), qf("q", Q::auq_nadtid), qf("q", Q::auq_nwert), qf("q", Q::auq_nmenge),
                                            qf("q", Q::auq_nmonat), qf("q", Q::auq_njahr), db::Database::quote(n(A::auf_cfaufnr)), qt(Q::kTable),
                                            qt(A::kTable))
                                       .arg(qf("o", A::auf_nid), f_));
            const db::Row row(q);
            while (q.next()) {
                // A quota without a year is stored under 1900, which quotenMonatGueltig later
                // rejects. One with a year but no month counts as January of that year.
                const int monat = row.value(Q::auq_nmonat).toInt(), jahr = row.value(Q::auq_njahr).toInt();
                np.appendAsRead({Value(row.id(Q::auq_naufid)), Value(row.id(Q::auq_nadtid)), Value::numeric(dec(row.value(Q::auq_nwert)), 2),
                                 Value::numeric(dec(row.value(Q::auq_nmenge)), 3), Value(qint64(monat == 0 ? 1 : monat)),
                                 Value(qint64(jahr == 0 ? 1900 : jahr)), Value(row.text(A::auf_cfaufnr))});
            }
            // One row per document-level quota of an order without position quotas; the order's
            // positions are reached through the invoices' links, which name their document.
            db::Cursor& na = s_.createCursor(n(kQuotenAuftraege), aufFelder());
            // Reads document quotas only, as the position id must be 0, and only for orders of
            // kind 11. The position set has to be complete by now, because it decides below which
            // orders are left out.
            QSqlQuery qa = db_.exec(
                QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 q JOIN %11 o ON %12 = %1 AND %5 = 11 AND o.\"row_deleted\" = %13 "
                               "WHERE q.\"row_deleted\" = %13 AND %14 = 0 AND %7 <> 0 AND %8 <> 0 ORDER BY %1")
                    .arg(qf("q", Q::auq_naufid), qf("o", A::auf_cfaufnr), qf("o", A::auf_nwert), qf("o", A::auf_deing), qf("o", A::auf_nstatus),
                         qf("o", A::auf_nrab2), qf("q", Q::auq_nmonat), qf("q", Q::auq_njahr), qf("q", Q::auq_nwert))
                    .arg(qt(Q::kTable), qt(A::kTable), qf("o", A::auf_nid), f_, qf("q", Q::auq_nadtid)));
            // An order with any position quota has no document-level shares.
            QSet<qint64> mitPositionsquoten;
            for (int r = 0; r < np.rowCount(); ++r)
                mitPositionsquoten.insert(np.value(r, 0).toInt());
            const db::Row ra(qa);
            while (qa.next()) {
                const qint64 auf = ra.id(Q::auq_naufid);
                if (mitPositionsquoten.contains(auf))
                    continue;
                const Decimal wert = dec(ra.value(A::auf_nwert));
                // A quota of 500 in an order worth 2000 gives 25.00 percent. An order worth 0 gets
                // share 0 and so takes nothing from an invoice.
                const Decimal anteil = wert.isZero() ? Decimal(0) : rounded(times(geteilt(dec(ra.value(Q::auq_nwert)), wert), hundert()), 2);
                na.appendAsRead({Value(auf), Value(ra.text(A::auf_cfaufnr)), Value::numeric(wert, 2), Value(datum(ra.value(A::auf_deing))),
                                 Value(qint64(ra.value(A::auf_nstatus).toInt())), Value::numeric(dec(ra.value(A::auf_nrab2)), 2),
                                 Value(qint64(ra.value(Q::auq_nmonat).toInt())), Value(qint64(ra.value(Q::auq_njahr).toInt())),
                                 Value::numeric(anteil, 2)});
            }
            cp = &np;
            ca = &na;
        }
        // The cursors are read by column number, and rows not visible in them are passed over.
        for (int r = 0; r < cp->rowCount(); ++r)
            if (cp->isVisible(r))
                pos.push_back({cp->value(r, 0).toInt(), cp->value(r, 1).toInt(), cp->value(r, 2).toDecimal(), cp->value(r, 3).toDecimal(),
                               int(cp->value(r, 4).toInt()), int(cp->value(r, 5).toInt()), cp->value(r, 6).toString()});
        for (int r = 0; r < ca->rowCount(); ++r)
            if (ca->isVisible(r))
                auf.push_back({ca->value(r, 0).toInt(), ca->value(r, 1).toString(), ca->value(r, 5).toDecimal(), ca->value(r, 8).toDecimal(),
                               int(ca->value(r, 6).toInt()), int(ca->value(r, 7).toInt())});
    }

    // Works out how much of earlier quotas each invoice uses up. It gathers the quotas from before
    // the period, reads the order positions the invoices are linked to, and then walks the
    // invoices in list order. Position quotas and document quotas take separate routes to an
    // amount, and both are limited by what summe_ still holds for the month.
    void verbrauch() {
        std::vector<PosQuote> posQuoten;
        std::vector<AufQuote> aufQuoten;
        quotenSaetze(posQuoten, aufQuoten);
        // Remaining position quota of months before the period, per order position.
        struct Rest {
            qint64 auf = 0;
            QString nr;
            Decimal wert, menge;
            int monat = 0, jahr = 0;
        };
        std::map<qint64, Rest> rest;
        for (const PosQuote& p : posQuoten) {
            // Only quotas from before the period and above zero are available for use. With a
            // start on 1 March, 300 from January and 200 from February add up to 500 for the
            // position, while a quota of March is left out.
            if (!quotenMonatGueltig(p.jahr, p.monat) || QDate(p.jahr, p.monat, 1) >= a_.von || p.wert.sign() <= 0)
                continue;
            Rest& r = rest[p.adt];
            r.auf = p.auf;
            r.nr = p.nr;
            r.wert = plus(r.wert, p.wert);
            r.menge = plus(r.menge, p.menge);
            r.monat = std::max(r.monat, p.monat);
            r.jahr = std::max(r.jahr, p.jahr);
        }
        // Holds pointers into aufQuoten, which must not grow or move from here on.
        QHash<qint64, std::vector<const AufQuote*>> aufNachAuftrag;
        for (const AufQuote& q : aufQuoten)
            if (quotenMonatGueltig(q.jahr, q.monat) && QDate(q.jahr, q.monat, 1) < a_.von)
                aufNachAuftrag[q.auf].push_back(&q);
        // With nothing to use up, the linked positions need not be read, and the invoices keep
        // empty details.
        if (rest.empty() && aufNachAuftrag.isEmpty())
            return;
        // The invoices' linked positions.
        struct Link {
            qint64 ziel, zielBeleg;
            Decimal menge, preis;
        };
        QHash<qint64, std::vector<Link>> links;
        std::vector<qint64> rechnungen;
        // Credit notes are left out; they give no quota back.
        for (const Zeile& z : rows_)
            if (z.v[std::size_t(sp_.nart)].toInt() == U::kRechnung)
                rechnungen.push_back(z.v[std::size_t(sp_.nid)].toInt());
        // An invoice position can name up to three others, in adt_nadtid2 to adt_nadtid4. The left
        // joins find the document of each one and keep the row even if a target is deleted.
        // Cancelled positions and those without any link are excluded.
        inScheiben(rechnungen, [&](const QString& marken, const QVariantList& p) {
            // Each link with the document of the position it names.
            QSqlQuery q = db_.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, z2.%12%14, z3.%12%15, z4.%12%16 FROM %7 d "
                                                  "LEFT JOIN %7 z2 ON z2.%13 = %2 AND z2.\"row_deleted\" = %8 "
                                                  "LEFT JOIN %7 z3 ON z3.%13 = %3 AND z3.\"row_deleted\" = %8 "
                                                  "LEFT JOIN %7 z4 ON z4.%13 = %4 AND z4.\"row_deleted\" = %8 "
                                                  "WHERE d.\"row_deleted\" = %8 AND %9 = %8 AND %1 IN (%10) "
                                                  "AND (%2 <> 0 OR %3 <> 0 OR %4 <> 0) ORDER BY %1, %11")
                                       .arg(qf("d", D::adt_naufid), qf("d", D::adt_nadtid2), qf("d", D::adt_nadtid3), qf("d", D::adt_nadtid4),
                                            qf("d", D::adt_nmenge), qf("d", D::adt_nvk), qt(D::kTable), f_, qf("d", D::adt_lstorno))
                                       .arg(marken, qf("d", D::adt_nid), db::Database::quote(n(D::adt_naufid)), db::Database::quote(n(D::adt_nid)),
                                            als(kZielbeleg2), als(kZielbeleg3), als(kZielbeleg4)),
                                   p);
            // Each linked position with the column of its document.
            static constexpr std::pair<const char*, const char*> kZiele[] = {
                {D::adt_nadtid2, kZielbeleg2}, {D::adt_nadtid3, kZielbeleg3}, {D::adt_nadtid4, kZielbeleg4}};
            const db::Row row(q);
            while (q.next()) {
                // Taken anew for each row, as adding an entry to the hash may move the others.
                std::vector<Link>& l = links[row.id(D::adt_naufid)];
                const Decimal m = dec(row.value(D::adt_nmenge)), pr = dec(row.value(D::adt_nvk));
                for (const auto& [position, beleg] : kZiele) {
                    const qint64 ziel = row.id(position);
                    if (ziel == 0)
                        continue;
                    // The same target with equal quantity and price counts once per invoice. A
                    // position naming target 77 in two of its link columns therefore yields a
                    // single link.
                    const bool doppelt = std::any_of(l.begin(), l.end(), [&](const Link& x) { return x.ziel == ziel && x.menge == m && x.preis == pr; });
                    if (!doppelt)
                        l.push_back({ziel, row.id(beleg), m, pr});
                }
            }
        });
        // Invoices draw on the same remainders one after the other, so those higher in the list
        // are served first.
        for (Zeile& z : rows_) {
            if (z.v[std::size_t(sp_.nart)].toInt() != U::kRechnung)
                continue;
            const auto lit = links.find(z.v[std::size_t(sp_.nid)].toInt());
            if (lit == links.end())
                continue;
            struct Eintrag {
                qint64 auf;
                QString nr;
                Decimal anteil;
                int monat, jahr;
            };
            std::vector<Eintrag> eintraege;
            // A position quota is drawn on once per invoice, by the first link that names it.
            // Document quotas are not covered by this and are applied for each link.
            QSet<qint64> genommen;
            for (const Link& l : *lit) {
                if (auto r = rest.find(l.ziel); r != rest.end() && !genommen.contains(l.ziel)) {
                    genommen.insert(l.ziel);
                    Rest& re = r->second;
                    Decimal anteil(0);
                    if (re.wert.sign() > 0) {
                        // An invoice takes its position value or the remainder, whichever is less.
                        // With 500 left, 3 at 100 takes 300 and leaves 200; the next invoice over
                        // the same amount gets 200 and leaves 0. Later ones still get an entry
                        // with 0, so the order stays visible in their details.
                        anteil = std::min(times(l.menge, l.preis), re.wert);
                        re.wert = std::max(minus(re.wert, anteil), Decimal(0));
                        re.menge = std::max(minus(re.menge, l.menge), Decimal(0));
                    }
                    eintraege.push_back({re.auf, re.nr, anteil, re.monat, re.jahr});
                }
                for (const AufQuote* q : aufNachAuftrag.value(l.zielBeleg)) {
                    // The share comes first, then the order's discount, each rounded to two
                    // places: 2 at 100 with a share of 25 percent is 50.00, and a discount of 10
                    // percent leaves 45.00.
                    const Decimal brutto = rounded(geteilt(times(times(l.menge, l.preis), q->anteil), hundert()), 2);
                    const Decimal anteil = rounded(times(brutto, minus(Decimal(1), geteilt(q->rab2, hundert()))), 2);
                    eintraege.push_back({q->auf, q->nr, anteil, q->monat, q->jahr});
                }
            }
            Decimal summe(0);
            QString details;
            // Second limit: an entry cannot take more than the month's quota sum still holds, and
            // it lowers that sum for the entries after it. If summe_ has no such order or month,
            // the amount stands as computed.
            for (Eintrag& e : eintraege) {
                auto s = summe_.find(e.auf);
                if (s != summe_.end()) {
                    auto m = s->second.find({e.jahr, e.monat});
                    if (m != s->second.end()) {
                        Decimal& bleibt = m->second.wert;
                        if (bleibt.sign() <= 0) {
                            e.anteil = Decimal(0);
                        } else {
                            e.anteil = std::min(e.anteil, bleibt);
                            bleibt = minus(bleibt, e.anteil);
                            // A remainder of up to 0.10 is treated as used up, so rounding
                            // differences do not linger: 100.05 less 100.00 leaves 0.05, which
                            // becomes 0.
                            if (bleibt <= geteilt(Decimal(1), Decimal(10)))
                                bleibt = Decimal(0);
                        }
                    }
                }
                details += e.nr.trimmed() + QStringLiteral("  ") + geldText(e.anteil) + QLatin1Char('\r');
                // Entries without a month or year appear in the details but do not add to the
                // total.
                if (e.monat != 0 && e.jahr != 0)
                    summe = plus(summe, e.anteil);
            }
            z.v[std::size_t(sp_.mdetails)] = Value::memo(details);
            // The total is kept from going below zero, which negative quantities or prices could
            // otherwise cause.
            z.v[std::size_t(sp_.quotiert)] = betrag(std::max(rounded(summe, 2), Decimal(0)));
        }
    }

    // ---- step 12: open quotas, less what invoices of the period took of the order --------------
    void offeneQuoten() {
        // Compares the open quotas with what has been invoiced for the order. Without open-quota
        // rows there is nothing to read.
        std::vector<qint64> auftraege;
        for (const Zeile& z : rows_)
            if (z.v[std::size_t(sp_.nart)].toInt() == U::kOffeneQuote)
                auftraege.push_back(z.v[std::size_t(sp_.nid)].toInt());
        if (auftraege.empty())
            return;
        std::sort(auftraege.begin(), auftraege.end());
        auftraege.erase(std::unique(auftraege.begin(), auftraege.end()), auftraege.end());
        QHash<qint64, Decimal> berechnet;
        inScheiben(auftraege, [&](const QString& marken, const QVariantList& p) {
            // The date goes first because its placeholder stands in the join, ahead of the id
            // list. There is no lower date limit: invoices up to the end of the period count, also
            // those from before it.
            QVariantList params{a_.bis};
            params += p;
            QSqlQuery q = db_.exec(QStringLiteral("SELECT %1, %2, %3 FROM %4 d JOIN %5 r ON %6 = %7 AND %8 = 13 AND %9 <= ? AND r.\"row_deleted\" = %10 "
                                                  "JOIN %4 o ON %11 = %12 AND o.\"row_deleted\" = %10 WHERE d.\"row_deleted\" = %10 AND %1 IN (%13)")
                                       .arg(qf("o", D::adt_naufid), qf("d", D::adt_nmenge), qf("d", D::adt_nvk), qt(D::kTable), qt(A::kTable),
                                            qf("r", A::auf_nid), qf("d", D::adt_naufid), qf("r", A::auf_nstatus), qf("r", A::auf_deing))
                                       .arg(f_, qf("o", D::adt_nid), qf("d", D::adt_nadtid2), marken),
                                   params);
            const db::Row row(q);
            while (q.next()) {
                Decimal& b = berechnet[row.id(D::adt_naufid)];
                // Each position is rounded to two places before it is added. The sum belongs to
                // the order, reached through the position named in adt_nadtid2.
                b = plus(b, rounded(times(dec(row.value(D::adt_nmenge)), dec(row.value(D::adt_nvk))), 2));
            }
        });
        qint64 letzter = -1;
        Decimal bleibt(0);
        for (Zeile& z : rows_) {
            if (z.v[std::size_t(sp_.nart)].toInt() != U::kOffeneQuote)
                continue;
            const qint64 id = z.v[std::size_t(sp_.nid)].toInt();
            // The invoiced sum is loaded when the order changes and carried on while consecutive
            // open-quota rows name the same one. With 300 invoiced and quotas of 200 and 150, the
            // first is covered in full and the second by 100, which leaves 50 open.
            if (id != letzter) {
                letzter = id;
                bleibt = berechnet.value(id, Decimal(0));
            }
            const Decimal q = std::max(std::min(z.wert(), bleibt), Decimal(0));
            bleibt = minus(bleibt, q);
            z.v[std::size_t(sp_.quotiert)] = betrag(q);
        }
        // Open quotas covered in full disappear from the list; other kinds of rows are not
        // touched.
        std::erase_if(rows_, [&](const Zeile& z) {
            return z.v[std::size_t(sp_.nart)].toInt() == U::kOffeneQuote && minus(z.wert(), z.v[std::size_t(sp_.quotiert)].toDecimal()).isZero();
        });
    }

    // ---- step 13: short form ------------------------------------------------------------------
    void kurzform() {
        QSet<qint64> weg;
        std::erase_if(rows_, [&](const Zeile& z) {
            // NULL means that no payment was read for the row, and such rows stay. Only a payment
            // with the flag off removes its document, and the id is remembered for the payment
            // rows.
            const Value& f = z.v[std::size_t(sp_.berecht)];
            if (!f.isNull() && !f.toBool()) {
                weg.insert(z.v[std::size_t(sp_.nid)].toInt());
                return true;
            }
            return false;
        });
        // A payment row goes with its document.
        std::erase_if(zahlungsZeilen_, [&](const Zeile& z) { return weg.contains(z.v[std::size_t(sp_.nid)].toInt()); });
    }

    void schreiben() {
        // Writes the rows in the order they have by now; values are appended as they stand, so
        // they must match the declared columns in number and order.
        db::Cursor& c = U::ergebnisAnlegen(s_);
        Decimal summe(0);
        for (const Zeile& z : rows_) {
            if (z.v[std::size_t(sp_.nart)].toInt() == U::kFertig)
                summe = plus(summe, z.wert());
            c.appendAsRead(z.v);
        }
        // Payment rows come last, behind all documents, whatever order was requested.
        for (const Zeile& z : zahlungsZeilen_)
            c.appendAsRead(z.v);
        c.first();
        // A table with a single row for the total of finished work. It is created on each run and
        // holds 0 if there was none.
        db::Cursor& k = s_.createCursor(n(kSummeQuoten), {{QStringLiteral("summe"), db::FieldType::Numeric, 16, 2, {}, {}}});
        k.appendAsRead({Value::numeric(summe, 2)});
    }

    struct Zahlung {
        QDate datum;
        Decimal betrag;
        QString mbem;
        bool berecht = false;
    };

    db::DataSession& s_;
    db::Database& db_;
    const U::Anfrage& a_;
    QDate heute_;
    const Spalten& sp_;
    QString f_, t_;
    // At most one of werk_ and bereich_ restricts the run; 0 and an empty text mean that neither
    // does.
    qint64 werk_ = 0;
    QString bereich_;
    QString cwerk_;
    // Filled by quotenSumme and lowered by verbrauch, so after that step it holds what is left and
    // no longer what was booked.
    std::map<qint64, std::map<Monat, Summe>> summe_;  // curquotauf
    std::vector<Beleg> belege_;
    std::vector<Zeile> rows_;
    std::vector<Zeile> zahlungsZeilen_;
    // Payments by id, filled in zahlungsstand and used again by zahlungen, which would find
    // nothing if called earlier.
    std::map<qint64, Zahlung> zahlungen_;
};

}  // namespace

// The object lives for this one expression, so its references to session and request stay valid.
// The day is passed in and not read from the clock, which keeps the overdue days reproducible.
QString umsaetze(db::DataSession& session, const U::Anfrage& anfrage, const QDate& heute) { return Lauf(session, anfrage, heute).run(); }

// To be called when quotas have changed: the next run that needs the sets finds them closed and
// reads them again from the database.
void quotenVerwerfen(db::DataSession& session) {
    session.close(n(kQuotenPositionen));
    session.close(n(kQuotenAuftraege));
}

}  // namespace mivo::exchange::statistics
