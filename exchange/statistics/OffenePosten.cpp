/*
 * Computes the balance of open receivables, payables, stock and work in progress, and builds the
 * detail lists behind its lines. offenePostenBerechnen loads the open documents, lets the position
 * check refresh the delivery notes if asked, then adds the documents up in five steps and compares
 * them with their bookings. On the way it can write corrected remaining values back to invoices,
 * so a calculation is not purely a read. Stock figures come from a replaceable evaluator, and
 * incoming invoices are read last. The result keeps the documents it loaded, and
 * offenePostenDetails builds its tables from them without querying again.
 */
#include "exchange/statistics/OffenePosten.h"

#include "frame/locks/RecordLocks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/Auftragswert.h"
#include "sales/followup/PosPruefen.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>

namespace mivo::exchange::statistics {

namespace F = mivo::fields;
namespace A = F::auftrag;
using db::Decimal;

// Returns the one shared slot by reference, so assigning to the result installs the evaluator. As
// a local static it is created on first use and can be set from any static initializer, whatever
// the order of the source files.
Bestandsbewerter& offenePostenBestand() {
    static Bestandsbewerter bewerter;
    return bewerter;
}

namespace {

// Declares the slot in the hook catalogue; the lambda reports whether an evaluator is installed at
// the moment it is asked.
const hooks::Declaration kHooks("exchange::statistics", {{"offenePostenBestand", [] { return bool(offenePostenBestand()); }}});

// These helpers turn an optional result into a plain one: where an addition or subtraction has no
// representable result the left operand comes back, and cent keeps the unrounded value if
// rescaling fails.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }
Decimal cent(const Decimal& d) { return d.rescaled(2).value_or(d); }
// Dates in year 1 stand for an empty date in the tables, so 0001-01-01 becomes a null QDate and
// shows as blank.
QDate datum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}

// The sums of a document's bookings.
constexpr const char kSummeNetto[] = "summenetto";
constexpr const char kSummeBrutto[] = "summebrutto";

struct Buchungssumme {
    Decimal netto, brutto;
};

// Net and gross sums of the live bookings per document (the link field `feld`).
QHash<qint64, Buchungssumme> buchungssummen(db::Database& database, const char* feld) {
    namespace B = F::buchungen;
    QHash<qint64, Buchungssumme> summen;
    // `feld` goes into the statement as a column name, not as a parameter, so callers must pass a
    // schema constant. Bookings with link 0 belong to no document and are left out. A document
    // without bookings gets no entry at all, which callers tell apart from a sum of zero by using
    // constFind.
    const QString sql = db::sqlText(u"SELECT {}, SUM({}) AS {}, SUM({}) AS {} FROM {} WHERE \"row_deleted\" = %1 AND {} <> 0 GROUP BY {}",
                                    feld, B::buc_nbetragnetto, kSummeNetto, B::buc_nbetragbrutto, kSummeBrutto, B::kTable, feld, feld)
                            .arg(database.falseLiteral());
    database.read(sql, {}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next())
            summen.insert(row.id(feld), {db::storedDecimal(row.value(kSummeNetto)), db::storedDecimal(row.value(kSummeBrutto))});
    });
    return summen;
}

// Loads all rates once, keyed by row id, so that the correction needs no query per invoice. The
// rates are percentages: 19 means 19 %.
QHash<qint64, Decimal> ustSaetze(db::Database& database) {
    namespace U = F::umsatzsteuer;
    QHash<qint64, Decimal> saetze;
    database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1", U::ums_nid, U::ums_nsatz, U::kTable)
                      .arg(database.falseLiteral()),
                  {}, [&](QSqlQuery& q) {
                      const db::Row row(q);
                      while (q.next())
                          saetze.insert(row.id(U::ums_nid), db::storedDecimal(row.value(U::ums_nsatz)));
                  });
    return saetze;
}

// `cur_auftrag`: open documents of an existing, not internal customer.
std::vector<OffenerBeleg> offeneBelege(db::Database& database) {
    namespace Ad = F::adresse;
    const QString nein = database.falseLiteral();
    // The inner join drops documents whose address is missing or deleted, and the same false
    // literal serves every flag test. The order by status and id carries over into the detail
    // lists.
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, ad.{} FROM {} a JOIN {} ad ON ad.{} = a.{} AND ad.\"row_deleted\" = %1"
                    u" WHERE a.\"row_deleted\" = %1 AND a.{} IN (13, 14, 51, 114) AND a.{} = %1 AND a.{} = %1 AND ad.{} = %1"
                    u" AND a.{} = %1 AND a.{} = %1 AND a.{} = %1 ORDER BY a.{}, a.{}",
                    A::auf_nid, A::auf_nstatus, A::auf_deing, A::auf_cfaufnr, A::auf_nrestwert, A::auf_lauel, Ad::adr_cmatch, A::kTable,
                    Ad::kTable, Ad::adr_nid, A::auf_nadrid, A::auf_nstatus, A::auf_lber, A::auf_lstorno, Ad::adr_lintern, A::auf_lrev,
                    A::auf_lober, A::auf_lprod, A::auf_nstatus, A::auf_nid)
            .arg(nein);
    std::vector<OffenerBeleg> belege;
    database.read(sql, {}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            OffenerBeleg b;
            b.id = row.id(A::auf_nid);
            b.art = row.value(A::auf_nstatus).toInt();
            b.datum = datum(row.value(A::auf_deing));
            b.nr = row.text(A::auf_cfaufnr).trimmed();
            b.restwert = db::storedDecimal(row.value(A::auf_nrestwert));
            b.auel = db::storedBool(row.value(A::auf_lauel));
            b.name = row.text(Ad::adr_cmatch).trimmed();
            belege.push_back(std::move(b));
        }
    });
    // The amounts are computed in a second pass, after the read has ended, with one call per
    // document.
    for (OffenerBeleg& b : belege)
        b.summe = sales::getauftragswert(database, b.id);
    return belege;
}

// The remaining values an invoice with bookings should carry.
struct Sollwerte {
    Decimal netto, brutto;
};

// Rewrites the stored remaining values of invoices that have bookings. An object keeps the table
// `op_rechnungen` open from construction to destruction, and korrigieren moves in it row by row.
// Session and options are held by reference and must outlive it.
class Restwertkorrektur {
public:
    Restwertkorrektur(db::DataSession& session, const OffenePostenOptionen& o) : session_(session), o_(o) {
        // Opened before the bookings are read: a payment booked meanwhile that writes the same
        // fields is then a conflict, never overwritten.
        const QString nein = session.database().falseLiteral();
        db::OpenSpec spec;
        // Both kinds of invoice, with and without auel, are loaded, because two of the five steps
        // call korrigieren.
        spec.where = db::sqlText(u"{} = 13 AND {} = %1 AND {} = %1", A::auf_nstatus, A::auf_lber, A::auf_lstorno).arg(nein);
        rechnungen_ = &session.openTable(QString::fromLatin1(A::kTable), QStringLiteral("op_rechnungen"), spec);
    }
    ~Restwertkorrektur() { session_.close(QStringLiteral("op_rechnungen")); }

    // remaining net = amount - booked net; remaining gross = amount with VAT, to the cent, - booked gross
    void korrigieren(const OffenerBeleg& b, const Decimal& gebuchtNetto, const Decimal& gebuchtBrutto,
                     const QHash<qint64, Decimal>& saetze, OffenePosten& ergebnis) {
        // An invoice that is not in the opened set, for instance because it was closed between the
        // two reads, is passed over without a message.
        db::Cursor& c = *rechnungen_;
        if (!c.locateById(b.id))
            return;
        // A missing VAT row gives a remaining gross value without VAT.
        const Decimal satz = saetze.value(c.value(QString::fromLatin1(A::auf_nust)).toInt());
        // With a rate of 19 the factor is 119 / 100 = 1.19. An invoice of 1000 net is then 1190.00
        // gross; bookings of 400 net and 476 gross leave 600 and 714.
        const Decimal faktor = Decimal::div(plus(Decimal(100), satz), Decimal(100)).value_or(Decimal(1));
        // The gross amount is rounded to the cent before the bookings are taken off, so that a
        // fully paid invoice ends at exactly zero and not at a fraction of a cent.
        const Sollwerte soll{minus(b.summe, gebuchtNetto), minus(cent(Decimal::mul(b.summe, faktor).value_or(b.summe)), gebuchtBrutto)};
        const QString netto = QString::fromLatin1(A::auf_nrestwert), brutto = QString::fromLatin1(A::auf_nrestwert2);
        const bool nettoAnders = c.value(netto).toDecimal() != soll.netto;
        const bool bruttoAnders = c.value(brutto).toDecimal() != soll.brutto;
        // Nothing is locked or written when both stored values already agree, so repeated runs
        // leave correct invoices untouched.
        if (!nettoAnders && !bruttoAnders)
            return;
        const QString name = QStringLiteral("Rechnung %1").arg(b.nr);
        bool gehalten = false;
        // The lock is optional. Without a lock service, the conflict check at commit is what
        // protects a change made by someone else.
        if (o_.sperren) {
            const frame::RecordLocks::Claim claim =
                o_.sperren->claim(QString::fromLatin1(A::kTable), b.id, o_.benutzer, QDateTime::currentDateTime());
            // An invoice held elsewhere is reported and skipped; the calculation goes on with the
            // next one.
            if (claim.status != frame::RecordLocks::Status::Held) {
                ergebnis.nichtKorrigiert << name + QStringLiteral(": wird gerade bearbeitet, Restwert nicht korrigiert");
                return;
            }
            gehalten = true;
        }
        // Only the field that differs is set, which keeps the other one out of the change.
        if (nettoAnders)
            c.setValue(netto, db::Value(soll.netto));
        if (bruttoAnders)
            c.setValue(brutto, db::Value(soll.brutto));
        // Commits this one row, so a failure affects a single invoice and not the corrections
        // already made.
        const db::CommitResult r = session_.commit(c, db::CommitScope::CurrentRow);
        // The lock is given back before the result is looked at, so success and failure both
        // release it. `gehalten` keeps this from running when no lock was claimed.
        if (gehalten)
            o_.sperren->release(QString::fromLatin1(A::kTable), b.id);
        if (r.ok) {
            ++ergebnis.korrigiert;
            return;
        }
        // Takes the refused values out of the buffer, so that they do not stay pending in a cursor
        // used for the following invoices.
        c.revert(db::CommitScope::CurrentRow);
        // A conflict means that the row was changed after the table was opened and gets its own
        // wording; other failures carry the database's error text.
        ergebnis.nichtKorrigiert << name + (r.conflicts.empty() ? QStringLiteral(": ") + r.error
                                                                : QStringLiteral(": inzwischen geändert, Restwert nicht korrigiert"));
    }

private:
    db::DataSession& session_;
    const OffenePostenOptionen& o_;
    db::Cursor* rechnungen_ = nullptr;
};

// One step of the calculation: the document type and auel flag that select its documents, and the
// name shown as progress.
struct Belegschritt {
    int art;
    bool auel;
    const char* name;
};
// The position in this table picks the total in offenePostenBerechnen, so its order must match the
// arrays `zeilen` and `teilzahlungen` there. Only invoices have a step with auel set; documents of
// the other types with that flag go into no total.
constexpr Belegschritt kSchritte[] = {{kRechnung, false, "Ausgangsrechnungen"},
                                      {kLieferschein, false, "Lieferscheine"},
                                      {kGutschrift, false, "Gutschriften an Kunden"},
                                      {kBeschichtungslieferschein, false, "Beschichtungslieferscheine"},
                                      {kRechnung, true, "Ausgangsrechnungen AÜL"}};

// Progress is optional; without a callback the calculation runs silently.
void melden(const OffenePostenOptionen& o, int wert, const QString& text) {
    if (o.fortschritt)
        o.fortschritt(wert, text);
}

// Delivery notes after the position check: their remaining values as the check left them.
void lieferscheineAktualisieren(db::DataSession& session, std::vector<OffenerBeleg>& belege) {
    std::vector<qint64> ids;
    for (const OffenerBeleg& b : belege)
        if ((b.art == kLieferschein || b.art == kBeschichtungslieferschein) && !b.auel)
            ids.push_back(b.id);
    // Without matching delivery notes the position check is not started at all.
    if (ids.empty())
        return;
    sales::followup::pos_pruefen(session, ids);
    db::Database& database = session.database();
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nrestwert, A::kTable, A::auf_nid);
    // Reads the values back with the same filter that chose the ids. The copies in `belege` were
    // loaded before the check and would otherwise feed old remaining values into the totals.
    for (OffenerBeleg& b : belege)
        if ((b.art == kLieferschein || b.art == kBeschichtungslieferschein) && !b.auel)
            b.restwert = db::storedDecimal(database.scalar(sql, {b.id}));
}

void eingaengeLesen(db::Database& database, OffenePosten& e) {
    namespace E = F::eingangsrg;
    namespace Ad = F::adresse;
    // The left join keeps an incoming document whose address is missing or deleted and gives it an
    // empty name, unlike the inner join for the sales documents.
    const QString sql = db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, COALESCE(ad.{}, '') AS {} FROM {} e LEFT JOIN {} ad ON ad.{} = e.{}"
                                    u" AND ad.\"row_deleted\" = %1 WHERE e.\"row_deleted\" = %1 AND e.{} <= ? AND e.{} <> 0"
                                    u" ORDER BY e.{}, e.{}",
                                    E::erg_nid, E::erg_nart, E::erg_crgnr, E::erg_ddatum, E::erg_nrgnetto, Ad::adr_cmatch, Ad::adr_cmatch,
                                    E::kTable, Ad::kTable, Ad::adr_nid, E::erg_nadrid, E::erg_dbezahlt, E::erg_nid, E::erg_nart, E::erg_nid)
                            .arg(database.falseLiteral());
    // The parameter is the empty date: a paid date no later than 0001-01-01 means that the
    // document is still open.
    database.read(sql, {QDate(1, 1, 1)}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            OffenerEingang g;
            g.id = row.id(E::erg_nid);
            g.art = row.value(E::erg_nart).toInt();
            g.nr = row.text(E::erg_crgnr).trimmed();
            g.datum = datum(row.value(E::erg_ddatum));
            g.netto = db::storedDecimal(row.value(E::erg_nrgnetto));
            g.name = row.text(Ad::adr_cmatch).trimmed();
            e.eingaenge.push_back(std::move(g));
        }
    });
    const QHash<qint64, Buchungssumme> gebucht = buchungssummen(database, F::buchungen::buc_nergid);
    for (OffenerEingang& g : e.eingaenge) {
        // Credit notes count in full in their own total; bookings are not set against them.
        if (g.art == 1) {
            e.eingu = plus(e.eingu, g.netto);
            continue;
        }
        // Kinds other than 0 and 1 stay in the list but enter no total.
        if (g.art != 0)
            continue;
        // einrg holds what is still owed: an invoice of 500 with 200 booked adds 300. Without
        // bookings the full net amount stays and bezahlt keeps its initial value.
        e.einrg = plus(e.einrg, g.netto);
        const auto it = gebucht.constFind(g.id);
        if (it == gebucht.constEnd())
            continue;
        g.bezahlt = it->netto;
        e.einrg = minus(e.einrg, g.bezahlt);
        // An overpaid invoice still counts with its negative rest, so 500 with 550 booked adds
        // -50, and it is reported with its id as well.
        if (g.bezahlt > g.netto)
            e.fehler.emplace_back(QStringLiteral("Überzahlung bei Rechnung %1").arg(g.nr), g.id);
    }
}

}  // namespace

// Receivables, supplier credit notes, stock and work in progress count as plus; customer credit
// notes, supplier invoices and part payments as minus. tz and tz2 are subtracted because ausrg and
// ausrg2 hold full invoice amounts, while einrg already has its payments taken off. With ausrg
// 1000, tz 300 and einrg 200 the balance is 500.
Decimal OffenePosten::saldo() const {
    Decimal s;
    for (const Decimal* d : {&ausrg, &ausrg2, &ls, &bls, &eingu, &lager, &teilfertig})
        s = plus(s, *d);
    for (const Decimal* d : {&ausgu, &einrg, &tz, &tz2})
        s = minus(s, *d);
    return s;
}

// The order of the first steps matters: the invoice table is opened, the documents are loaded, the
// delivery notes are checked, and only then are the bookings summed.
OffenePosten offenePostenBerechnen(db::DataSession& session, const OffenePostenOptionen& o) {
    db::Database& database = session.database();
    OffenePosten e;
    Restwertkorrektur korrektur(session, o);
    e.belege = offeneBelege(database);
    if (o.positionspruefung)
        lieferscheineAktualisieren(session, e.belege);
    // Summed once for all documents, so the loops below only look them up.
    const QHash<qint64, Buchungssumme> gebucht = buchungssummen(database, F::buchungen::buc_naufid);
    const QHash<qint64, Decimal> saetze = ustSaetze(database);
    // Both arrays run parallel to kSchritte. The null entries belong to steps that are not
    // invoices, and the kRechnung test below keeps them from being dereferenced.
    Decimal* zeilen[] = {&e.ausrg, &e.ls, &e.ausgu, &e.bls, &e.ausrg2};
    Decimal* teilzahlungen[] = {&e.tz, nullptr, nullptr, nullptr, &e.tz2};
    for (int s = 0; s < 5; ++s) {
        const Belegschritt& schritt = kSchritte[s];
        melden(o, s + 1, QString::fromUtf8(kBerechnungLaeuft) + QLatin1Char(' ') + QString::fromUtf8(schritt.name));
        // Each step goes through the whole list again, which keeps the totals separate while the
        // progress text names one type at a time.
        for (const OffenerBeleg& b : e.belege) {
            if (b.art != schritt.art || b.auel != schritt.auel)
                continue;
            if (schritt.art == kRechnung) {
                if (const auto it = gebucht.constFind(b.id); it != gebucht.constEnd()) {
                    *teilzahlungen[s] = plus(*teilzahlungen[s], it->netto);
                    // With cumulative down payments the stored remaining values are left alone;
                    // the booked net still goes into the part-payment total.
                    if (!o.abschlagKumuliert)
                        korrektur.korrigieren(b, it->netto, it->brutto, saetze, e);
                }
            }
            // Delivery notes count with their remaining value, invoices and credit notes with
            // their full amount. For invoices the payments are shown in a separate line instead.
            const bool lieferung = schritt.art == kLieferschein || schritt.art == kBeschichtungslieferschein;
            *zeilen[s] = plus(*zeilen[s], lieferung ? b.restwert : b.summe);
        }
    }
    // Without an evaluator the stock and work-in-progress lines keep their initial values, and
    // hinweis tells the user why.
    if (const Bestandsbewerter& bewerter = offenePostenBestand()) {
        e.bestand = bewerter(database);
        e.lager = e.bestand.lager;
        e.teilfertig = e.bestand.teilfertig;
    } else {
        e.hinweis = QString::fromUtf8(kBestandNichtVerfuegbar);
    }
    // Reports the value 5 a second time, since the fifth sales step used it too; only the text
    // changes.
    melden(o, 5, QStringLiteral("Eingangsrechnungen"));
    eingaengeLesen(database, e);
    return e;
}

namespace {

// Shortens the column definitions below; width and decimals stay 0 for types that need none.
db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0, int stellen = 0) {
    return {QString::fromLatin1(name), typ, breite, stellen};
}

// Each row must hold number, date, name, amount, remaining value and id, in this order. The code
// relies on positions: the sums are taken from entries 3 and 4.
void belegliste(db::DataSession& session, const std::vector<std::vector<db::Value>>& zeilen, bool summen) {
    using T = db::FieldType;
    db::Cursor& d = session.createCursor(QStringLiteral("details"), {feld("lfd", T::Integer), feld("nr", T::Character, 50),
                                                                     feld("datum", T::Date), feld("name", T::Character, 60),
                                                                     feld("summe", T::Numeric, 12, 2),
                                                                     feld("restwert", T::Numeric, 12, 2), feld("id", T::Integer)});
    Decimal summe, rest;
    int lfd = 0;
    for (const std::vector<db::Value>& z : zeilen) {
        d.append();
        d.setValue(QStringLiteral("lfd"), db::Value(++lfd));
        // The values are shifted by one column because column 0 holds the running number.
        for (int i = 0; i < int(z.size()); ++i)
            d.setValue(d.position(), i + 1, z[std::size_t(i)]);
        summe = plus(summe, z[3].toDecimal());
        rest = plus(rest, z[4].toDecimal());
    }
    // Appending leaves the cursor on the last row; this puts it back on the first for display.
    d.first();
    if (!summen)
        return;
    // Has the same columns as `details`, so that the totals stand under the list's columns.
    db::Cursor& s = session.createCursor(QStringLiteral("cursummen"), {feld("lfd", T::Integer), feld("nr", T::Character, 50),
                                                                      feld("datum", T::Date), feld("name", T::Character, 60),
                                                                      feld("summe", T::Numeric, 12, 2),
                                                                      feld("restwert", T::Numeric, 12, 2), feld("id", T::Integer)});
    s.append();
    s.setValue(QStringLiteral("name"), db::Value(QStringLiteral("Summen")));
    s.setValue(QStringLiteral("summe"), db::Value::numeric(summe, 2));
    s.setValue(QStringLiteral("restwert"), db::Value::numeric(rest, 2));
}

}  // namespace

// The return value tells the caller what kind of document the rows' ids belong to: the document
// type itself for sales documents, 32 for incoming ones, 2 for stock and 11 for work in progress.
int offenePostenDetails(db::DataSession& session, const OffenePosten& p, OffenePostenListe liste) {
    using L = OffenePostenListe;
    using T = db::FieldType;
    // The stock and work-in-progress lists have no totals row, so one from an earlier list has to
    // go first.
    session.close(QStringLiteral("cursummen"));
    std::vector<std::vector<db::Value>> zeilen;
    // Without a value for `auel` the flag is not tested and both kinds are listed. Only the two
    // invoice lists separate them.
    auto belege = [&](int art, std::optional<bool> auel) {
        for (const OffenerBeleg& b : p.belege)
            if (b.art == art && (!auel || b.auel == *auel))
                zeilen.push_back({db::Value(b.nr), db::Value(b.datum), db::Value(b.name), db::Value::numeric(b.summe, 2),
                                  db::Value::numeric(b.restwert, 2), db::Value(b.id)});
        belegliste(session, zeilen, true);
        return art;
    };
    // The remaining value is net less paid. For credit notes bezahlt is never filled, so it equals
    // the net amount.
    auto eingaenge = [&](int art) {
        for (const OffenerEingang& g : p.eingaenge)
            if (g.art == art)
                zeilen.push_back({db::Value(g.nr), db::Value(g.datum), db::Value(g.name), db::Value::numeric(g.netto, 2),
                                  db::Value::numeric(minus(g.netto, g.bezahlt), 2), db::Value(g.id)});
        belegliste(session, zeilen, true);
        return 32;
    };
    switch (liste) {
    case L::Ausgangsrechnungen: return belege(kRechnung, false);
    case L::AuelRechnungen: return belege(kRechnung, true);
    case L::Lieferscheine: return belege(kLieferschein, std::nullopt);
    case L::Beschichtungslieferscheine: return belege(kBeschichtungslieferschein, std::nullopt);
    case L::GutschriftenKunden: return belege(kGutschrift, std::nullopt);
    case L::Eingangsrechnungen: return eingaenge(0);
    case L::GutschriftenLieferanten: return eingaenge(1);
    case L::Lagerbestand: {
        db::Cursor& d = session.createCursor(QStringLiteral("details"),
                                             {feld("lfd", T::Integer), feld("nr", T::Character, 50), feld("datum", T::Date),
                                              feld("name", T::Character, 60), feld("bestand", T::Numeric, 12, 2),
                                              feld("einzelpreis", T::Numeric, 12, 2), feld("wert", T::Numeric, 12, 2), feld("id", T::Integer)});
        int lfd = 0;
        for (const Lagerlos& l : p.bestand.lose) {
            d.append();
            // Filled by position: the order must follow the column list above, and the loop bound
            // is the number of columns.
            const db::Value werte[] = {db::Value(++lfd), db::Value(l.nr), db::Value(l.datum), db::Value(l.name),
                                       db::Value::numeric(l.bestand, 2), db::Value::numeric(l.einzelpreis, 2),
                                       db::Value::numeric(l.wert, 2), db::Value(l.artid)};
            for (int i = 0; i < 8; ++i)
                d.setValue(d.position(), i, werte[i]);
        }
        d.first();
        return 2;
    }
    case L::Teilfertig: {
        db::Cursor& d = session.createCursor(
            QStringLiteral("details"),
            {feld("lfd", T::Integer), feld("nr", T::Character, 50), feld("menge", T::Numeric, 12, 3), feld("geliefert", T::Numeric, 12, 3),
             feld("berechnet", T::Numeric, 12, 3), feld("ekpreis", T::Numeric, 12, 2), feld("vkpreis", T::Numeric, 10, 2),
             feld("lohn", T::Numeric, 10, 2), feld("id", T::Integer)});
        int lfd = 0;
        for (const TeilfertigerPosten& t : p.bestand.positionen) {
            d.append();
            // Quantities keep three decimals and prices two, as the columns declare. The nine
            // values must stay in column order.
            const db::Value werte[] = {db::Value(++lfd),
                                       db::Value(t.nr),
                                       db::Value::numeric(t.menge, 3),
                                       db::Value::numeric(t.geliefert, 3),
                                       db::Value::numeric(t.berechnet, 3),
                                       db::Value::numeric(t.ekpreis, 2),
                                       db::Value::numeric(t.vkpreis, 2),
                                       db::Value::numeric(t.lohn, 2),
                                       db::Value(t.aufid)};
            for (int i = 0; i < 9; ++i)
                d.setValue(d.position(), i, werte[i]);
        }
        d.first();
        return 11;
    }
    }
    // Reached only for a value outside the listed cases; no table has been built then.
    return 0;
}

}  // namespace mivo::exchange::statistics
