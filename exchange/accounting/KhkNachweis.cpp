/*
 * Produces the four booking reports of a run, prints them, guards their counter and adds the run's
 * rows to the journal. khkNachweisBerichte turns the rows into report tables and reads month and
 * year totals from the journal that khkNachweisAnhaengen fills. The printer callback takes one
 * such table and tells how many pages it used. KhkNachweisZaehler holds a record lock on the
 * counter's row from `sperren` until `freigeben` or its destruction, and `setzen` relies on the
 * row id found by `sperren`.
 */
#include "exchange/accounting/KhkNachweis.h"

#include "frame/data/CounterStore.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;

namespace {

using expr::Value;

// A sum that cannot be formed becomes a default Decimal, so no error reaches the reports.
db::Decimal plus(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::add(a, b).value_or(db::Decimal()); }

// The names pair with the values of `zeile` by position. A column added, removed or moved here
// needs the same change there.
QStringList zeilenSpalten() {
    return {QStringLiteral("rgnr"),    QStringLiteral("regart"), QStringLiteral("regdatum"), QStringLiteral("debnr"),   QStringLiteral("regkunde"),
            QStringLiteral("regort"),  QStringLiteral("ec"),     QStringLiteral("sc"),       QStringLiteral("netto"),   QStringLiteral("mwst"),
            QStringLiteral("brutto"),  QStringLiteral("ustsatz"), QStringLiteral("nettoec"), QStringLiteral("steuertext"), QStringLiteral("datum"),
            QStringLiteral("monat"),   QStringLiteral("jahr")};
}

std::vector<Value> zeile(const KhkNachweis& n) {
    return {Value(n.rgnr),   Value(n.regart), Value(n.regdatum), Value(n.debnr),   Value(n.regkunde),   Value(n.regort),
            Value(n.ec),     Value(n.sc),     Value(n.netto),    Value(n.mwst),    Value(n.brutto),     Value(n.ustsatz),
            Value(n.nettoec), Value(n.steuertext), Value(n.datum), Value(db::Decimal(n.monat)), Value(db::Decimal(n.jahr))};
}

// Sums of `nettoec` in the journal per revenue and tax code, for the month or the whole year.
std::map<std::pair<QString, QString>, db::Decimal> journalSummen(db::Database& db, int monat, int jahr) {
    namespace J = F::buchungsnachweise;
    QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", J::ec, J::sc, J::nettoec, J::kTable, J::jahr);
    QVariantList werte{jahr};
    // A month of 0 leaves the condition out, which gives the total of the whole year.
    if (monat > 0) {
        sql += db::sqlText(u" AND {} = ?", J::monat);
        werte << monat;
    }
    std::map<std::pair<QString, QString>, db::Decimal> out;
    db.read(sql, werte, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            // Keys are trimmed like those of the day's totals in khkNachweisBerichte; otherwise
            // padded codes would not be found there. A new key starts from a default Decimal.
            db::Decimal& s = out[{row.text(J::ec).trimmed(), row.text(J::sc).trimmed()}];
            // Text that does not parse as a number adds nothing to the sum.
            s = plus(s, db::Decimal::parse(row.text(J::nettoec)).value_or(db::Decimal()));
        }
    });
    return out;
}

}  // namespace

// Month and year totals cover what the journal table holds at the time of the call. The rows
// passed in are part of them only if they have already been added to it.
std::vector<KhkNachweisBericht> khkNachweisBerichte(db::Database& db, const std::vector<KhkNachweis>& nachweis, int monat, int jahr) {
    // Two orders over the same rows, held as pointers to avoid copies; they are valid as long as
    // the caller's vector is unchanged.
    std::vector<const KhkNachweis*> nachBeleg, nachKonto;
    for (const KhkNachweis& n : nachweis) {
        nachBeleg.push_back(&n);
        nachKonto.push_back(&n);
    }
    // Orders by invoice number, document, revenue code and tax code. Reports 1 and 3 both use this
    // order.
    std::stable_sort(nachBeleg.begin(), nachBeleg.end(), [](const KhkNachweis* a, const KhkNachweis* b) {
        return std::tie(a->rgnr, a->beleg, a->ec, a->sc) < std::tie(b->rgnr, b->beleg, b->ec, b->sc);
    });
    std::stable_sort(nachKonto.begin(), nachKonto.end(),
                     [](const KhkNachweis* a, const KhkNachweis* b) { return std::tie(a->ec, a->rgnr) < std::tie(b->ec, b->rgnr); });

    std::vector<KhkNachweisBericht> out;
    // 1: one row per document and tax code with the header values.
    report::Rows eins(QStringLiteral("curnachweis1"), zeilenSpalten());
    // The first row of each document and tax code wins, which after the sort is the one with the
    // lowest revenue code. A document with rows 8400/A, 8401/A and 8402/B gives two rows in report
    // 1 and three in report 3.
    std::set<std::pair<qint64, QString>> gesehen;
    for (const KhkNachweis* n : nachBeleg)
        if (gesehen.insert({n->beleg, n->sc}).second)
            eins.addRow(zeile(*n));
    out.push_back({QStringLiteral("reports\\nachweis1"), std::move(eins)});
    // Report 2 has every row, ordered by revenue code and then invoice number.
    report::Rows zwei(QStringLiteral("curnachweis2"), zeilenSpalten());
    for (const KhkNachweis* n : nachKonto)
        zwei.addRow(zeile(*n));
    out.push_back({QStringLiteral("reports\\nachweis2"), std::move(zwei)});
    report::Rows drei(QStringLiteral("curnachweis3"), zeilenSpalten());
    for (const KhkNachweis* n : nachBeleg)
        drei.addRow(zeile(*n));
    out.push_back({QStringLiteral("reports\\nachweis3"), std::move(drei)});

    struct Summe {
        QString steuertext;
        db::Decimal tag;
    };
    // The run's own totals per revenue and tax code, in key order, which is also the row order of
    // report 4.
    std::map<std::pair<QString, QString>, Summe> tag;
    for (const KhkNachweis& n : nachweis) {
        Summe& s = tag[{n.ec.trimmed(), n.sc.trimmed()}];
        // Overwritten by each row, so the text of the last row with this pair of codes is shown.
        s.steuertext = n.steuertext;
        s.tag = plus(s.tag, n.nettoec);
    }
    const auto monatlich = journalSummen(db, monat, jahr);
    const auto jaehrlich = journalSummen(db, 0, jahr);
    // Looks up without inserting, as the maps are const; a pair that the journal lacks yields a
    // default Decimal.
    const auto summe = [](const auto& m, const std::pair<QString, QString>& k) {
        const auto it = m.find(k);
        return it == m.end() ? db::Decimal() : it->second;
    };
    report::Rows vier(QStringLiteral("curnachweis4"), {QStringLiteral("ec"), QStringLiteral("sc"), QStringLiteral("steuertext"), QStringLiteral("tagesumsatz"),
                                                      QStringLiteral("monatsumsatz"), QStringLiteral("jahresumsatz")});
    // Only pairs that occur in this run get a row. A pair with turnover in the journal but none
    // today does not appear.
    for (const auto& [k, s] : tag)
        vier.addRow({Value(k.first), Value(k.second), Value(s.steuertext), Value(s.tag), Value(summe(monatlich, k)), Value(summe(jaehrlich, k))});
    out.push_back({QStringLiteral("reports\\nachweis4"), std::move(vier)});
    return out;
}

// The returned function gives the number of pages printed, or no value when printing failed before
// any page.
KhkBerichtDrucker khkBerichtDrucker() {
    return [](const QString& bericht, const report::Rows& rows, int nseite) -> std::optional<int> {
        output::PrintContext druck;
        output::programmDruckkontext(druck);
        druck.values.set(QStringLiteral("nseite"), Value(db::Decimal(nseite)));
        output::ReportData daten;
        // Only a pointer is passed on, so the caller's rows must live until the report has run.
        daten.rows = &rows;
        output::ReportArgs args;
        args.creport = bericht;
        // Remembered because the result is the difference, not the counter itself: from 2 to 5
        // means three pages.
        const int vorher = druck.npagecount;
        // A false result counts as a failure only if the page count did not move. Pages already
        // printed are reported in spite of it, so the caller can count them.
        if (!output::prg_report(druck, daten, args) && druck.npagecount == vorher)
            return std::nullopt;
        return druck.npagecount - vorher;
    };
}

KhkNachweisZaehler::KhkNachweisZaehler(db::Database& db) : db_(db) {}

// Gives the lock back even when the owner's scope is left by an exception.
KhkNachweisZaehler::~KhkNachweisZaehler() { freigeben(); }

// Returns false both when the lock is held elsewhere and when a database call throws; no exception
// of a standard type leaves it.
bool KhkNachweisZaehler::sperren() {
    namespace N = F::ntabelle;
    try {
        frame::withLockedCounter(db_, kKhkNachweisZaehler, [](qint64) { return std::nullopt; });
        zeile_ = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", N::nta_nid, N::kTable, N::nta_ctabelle), {kKhkNachweisZaehler}).toLongLong();
        // Opened on first use and kept, so a later attempt uses the same service.
        if (!locks_)
            locks_ = db::RecordLockService::open(db_.connectionInfo());
        // On refusal `gesperrt_` is not set, so `freigeben` will not try to release a lock that
        // this object does not hold.
        if (!locks_->tryLock(db::RecordLockService::RecordLock, db::RecordLockService::recordLockId(QString::fromLatin1(N::kTable), zeile_)))
            return false;
        // Set before the value is read: if that read throws, the handler below sees the flag and
        // releases the lock.
        gesperrt_ = true;
        // Read under the lock, so that no other holder of it can change the value between reading
        // and `setzen`.
        wert_ = frame::counterValue(db_, kKhkNachweisZaehler);
        return true;
    } catch (const std::exception&) {
        freigeben();
        return false;
    }
}

// Needs a successful `sperren` first, since `zeile_` comes from there. If the update throws,
// `wert_` keeps its old value.
void KhkNachweisZaehler::setzen(db::DataSession& session, qint64 wert) {
    namespace N = F::ntabelle;
    session.updateWhere(QString::fromLatin1(N::kTable), {{QString::fromLatin1(N::nta_nwert), wert}}, db::sqlText(u"{} = ?", N::nta_nid), {zeile_});
    wert_ = wert;
}

// May be called repeatedly: clearing the flag makes a second call, such as the destructor's, do
// nothing.
void KhkNachweisZaehler::freigeben() {
    if (gesperrt_ && locks_)
        locks_->release(db::RecordLockService::RecordLock, db::RecordLockService::recordLockId(QString::fromLatin1(F::ntabelle::kTable), zeile_));
    gesperrt_ = false;
}

// Inserts one journal row per entry through the session. The debtor number is cut to ten
// characters here, while the reports show it uncut. Amounts are handed over as text, and
// journalSummen parses `nettoec` back from text.
void khkNachweisAnhaengen(db::DataSession& session, const std::vector<KhkNachweis>& nachweis) {
    namespace J = F::buchungsnachweise;
    const QString tabelle = QString::fromLatin1(J::kTable);
    const auto n = [](const char* f) { return QString::fromLatin1(f); };
    for (const KhkNachweis& z : nachweis)
        session.insertRow(tabelle, {{n(J::rgnr), z.rgnr},
                                    {n(J::regart), z.regart},
                                    {n(J::regdatum), z.regdatum},
                                    {n(J::debnr), z.debnr.left(10)},
                                    {n(J::regkunde), z.regkunde},
                                    {n(J::regort), z.regort},
                                    {n(J::ec), z.ec},
                                    {n(J::sc), z.sc},
                                    {n(J::netto), z.netto.toString()},
                                    {n(J::mwst), z.mwst.toString()},
                                    {n(J::brutto), z.brutto.toString()},
                                    {n(J::ustsatz), z.ustsatz.toString()},
                                    {n(J::nettoec), z.nettoec.toString()},
                                    {n(J::steuertext), z.steuertext},
                                    {n(J::datum), z.datum},
                                    {n(J::monat), z.monat},
                                    {n(J::jahr), z.jahr}});
}

}  // namespace mivo::exchange::accounting
