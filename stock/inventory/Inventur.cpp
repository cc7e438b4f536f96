/*
 * Works out the piece values of stocktaking lines, builds the filtered list with its sums and
 * writes that list to a workbook. listeAufbauen multiplies the piece prices and weight already
 * held in a line by its quantity and does not recompute them, so a caller has to copy the results
 * of zeileBerechnen into the line first. inventurDrucken takes the finished list as it is,
 * including its filter and order. Its cells match the headers of inventurKopfzeile by position
 * only. No state is kept between calls.
 */
#include "stock/inventory/Inventur.h"

#include "articles/MengeBerechnen.h"
#include "frame/core/AppContext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"
#include "platform/office/Arbeitsmappe.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::stock::inventory {

namespace F = mivo::fields;
namespace R = F::artikel;
namespace E = F::mengeneinheit;
namespace P = F::lagerplatz;

// In a common year 1 March minus 60 days is 31 December, so it still gives the previous year; 2
// March is the first day that gives the new one.
int inventurjahr(const QDate& heute) { return heute.addDays(-60).year(); }

// Gaps are not refilled: 1, 2, 5 gives 6. An empty sheet starts at 1, which also keeps max_element
// from being dereferenced at the end.
int naechsteLaufnummer(const std::vector<int>& vorhandene) {
    return vorhandene.empty() ? 1 : *std::max_element(vorhandene.begin(), vorhandene.end()) + 1;
}

namespace {

// A value that cannot be rescaled becomes 0, as does a product that cannot be formed in mal below.
db::Decimal runden(const db::Decimal& d, int stellen) { return d.rescaled(stellen).value_or(db::Decimal()); }
db::Decimal mal(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::mul(a, b).value_or(db::Decimal()); }
// 0 means "not entered": a line width of 0 takes the article's 1200, while an entered 800 wins
// over it.
db::Decimal oder(const db::Decimal& eigen, const db::Decimal& vorgabe) { return eigen.isZero() ? vorgabe : eigen; }

}  // namespace

// The line itself is not changed; the caller gets the values and the messages of the calculation
// back. Without a loadable article the calculation still runs, with id 0 and just the line's own
// dimensions and weight.
Stueckwerte zeileBerechnen(db::DataSession& session, const Inventurposten& z) {
    Stueckwerte w;
    w.gewicht = z.gewicht;
    const std::optional<Article> a = loadArticle(session, z.artikel);
    articles::MengeEingabe e;
    e.nartid = a ? a->id : 0;
    e.ngew = z.gewicht;
    e.larteinheit = true;
    if (a) {
        e.neinid = a->neinid;
        e.neinid2 = a->neinid2;
        // The line's laenge pairs with the article's nhoch, here as in artikelVorgaben and
        // abmessungenFreigeben.
        e.nbreit = oder(z.breite, a->nbreit);
        e.nhoch = oder(z.laenge, a->nhoch);
        e.ndick = oder(z.staerke, a->ndick);
        e.ntief = a->ntief;
        e.ndu = a->ndu;
        e.ndu2 = a->ndu2;
        e.nform = a->nform;
    } else {
        e.nbreit = z.breite;
        e.nhoch = z.laenge;
        e.ndick = z.staerke;
    }
    articles::Kalkulation kalk(session);
    const articles::MengeErgebnis r = kalk.menge_berechnen(e);
    w.preiseinheiten = r.nmenge;
    w.meldungen = r.statustexte;
    // The calculated weight replaces the line's only when an article was loaded; otherwise the
    // entered weight set at the top stays.
    if (a)
        w.gewicht = r.ngew;
    // With ek 2.50 and 0.75 price units in a piece, preis becomes 1.8750.
    w.preis = runden(mal(z.ek, r.nmenge), 4);
    w.preisvk = runden(mal(z.vk, r.nmenge), 4);
    return w;
}

// All values stay 0 when the article cannot be loaded.
Artikelvorgaben artikelVorgaben(db::DataSession& session, qint64 artikel) {
    Artikelvorgaben v;
    if (const std::optional<Article> a = loadArticle(session, artikel)) {
        v.ek = a->nek;
        v.vk = a->nvk;
        v.laenge = a->nhoch;
        v.breite = a->nbreit;
        v.staerke = a->ndick;
    }
    return v;
}

// `f` comes in as the current state and is changed step by step: thickness is closed first, then
// the unit type decides length and width, then the article's own flags override both. An article
// that is not found, or is marked deleted, therefore keeps the old length and width but loses
// thickness.
Abmessungsfreigabe abmessungenFreigeben(db::Database& db, qint64 artikel, Abmessungsfreigabe f) {
    f.staerke = false;
    // The LEFT JOIN keeps an article without a unit in the result; its type is then null and reads
    // as 0. The braces are filled by sqlText, %1 by the arg call after it.
    const QString sql = db::sqlText(u"SELECT e.{}, r.{}, r.{}, r.{}, r.{} FROM {} r LEFT JOIN {} e ON e.{} = r.{} "
                                    u"WHERE r.{} = ? AND r.\"row_deleted\" = %1",
                                    E::ein_ntyp, R::art_lbreit, R::art_lhoch, R::art_ltief, R::art_ldick, R::kTable, E::kTable,
                                    E::ein_nid, R::art_neinid, R::art_nid)
                            .arg(db.falseLiteral());
    QSqlQuery q = db.exec(sql, {artikel});
    if (!q.next())
        return f;
    const int typ = q.value(0).toInt();
    // Type 0 leaves length and width as they came in.
    if (typ > 0) {
        switch (typ) {
        case 2: f.laenge = f.breite = true; break;
        case 1: f.laenge = true; f.breite = false; break;
        case 4:
        case 5: f.laenge = f.breite = false; break;
        default: f.laenge = f.breite = true;
        }
    }
    const bool breit = q.value(1).toBool(), hoch = q.value(2).toBool(), tief = q.value(3).toBool(), dick = q.value(4).toBool();
    // One set flag is enough to make the flags decide alone. With unit type 2 and only art_lhoch
    // set, length stays open but the width opened above closes again. art_ltief has no box of its
    // own, yet it counts as a set flag here.
    if (breit || hoch || tief || dick) {
        f.laenge = hoch;
        f.breite = breit;
        f.staerke = dick;
    }
    return f;
}

namespace {

// What the list needs of an article, held once per id while listeAufbauen runs.
struct Artikelzeile {
    QString nnr, ckbez, einheit;
    int typ = 0;
};

}  // namespace

// Article and place names are looked up once per id through the two hashes, so many lines of one
// article cost one query. The unit table is joined twice: the type comes from the unit in
// art_neinid, the unit name from the one in art_neinid2.
Inventurliste listeAufbauen(db::Database& db, const std::vector<Inventurposten>& posten, const QString& suche) {
    const QString artikelSql = db::sqlText(u"SELECT r.{}, r.{}, e.{}, m.{} FROM {} r LEFT JOIN {} e ON e.{} = r.{} "
                                           u"LEFT JOIN {} m ON m.{} = r.{} WHERE r.{} = ?",
                                           R::art_nnr, R::art_ckbez, E::ein_ntyp, E::ein_cbez, R::kTable, E::kTable, E::ein_nid,
                                           R::art_neinid, E::kTable, E::ein_nid, R::art_neinid2, R::art_nid);
    const QString platzSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::lpl_cbez, P::kTable, P::lpl_nid);
    QHash<qint64, Artikelzeile> artikel;
    QHash<qint64, QString> plaetze;
    const QString such = suche.trimmed();
    Inventurliste l;
    for (const Inventurposten& p : posten) {
        Artikelzeile a;
        if (p.artikel != 0) {
            auto it = artikel.find(p.artikel);
            if (it == artikel.end()) {
                Artikelzeile neu;
                QSqlQuery& q = db.execCached(artikelSql, {p.artikel});
                // An article that is not found is stored with empty texts too, so it is not
                // queried again. The initialiser follows the member order of Artikelzeile, which
                // is why column 3 comes before column 2.
                if (q.next())
                    neu = {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(3).toString().trimmed(),
                           q.value(2).toInt()};
                // The cached query is used again for the next article, so its result is released
                // once the row is read.
                q.finish();
                it = artikel.insert(p.artikel, neu);
            }
            a = *it;
        }
        // Filtering comes before the sums, so a hidden line adds nothing to summeEk and summeVk.
        if (!such.isEmpty() && (p.artikel == 0 || !a.ckbez.contains(such, Qt::CaseInsensitive)))
            continue;
        if (p.platz != 0 && !plaetze.contains(p.platz))
            plaetze.insert(p.platz, db.scalar(platzSql, {p.platz}).toString().trimmed());
        Inventurzeile z;
        z.lfd = p.lfd;
        z.inventar = p.inventar;
        z.artnr = a.nnr;
        z.artikel = a.ckbez;
        z.laenge = p.laenge;
        z.breite = p.breite;
        z.staerke = p.staerke;
        z.menge = p.menge;
        z.vk = p.vk;
        z.ek = p.ek;
        z.preis = p.preis;
        z.preisvk = p.preisvk;
        // Each row is rounded before it is added, so the sums match the shown rows: 3 × 1.2345 =
        // 3.7035 enters as 3.70.
        z.gesamt = runden(mal(p.menge, p.preis), 2);
        z.gesamtvk = runden(mal(p.menge, p.preisvk), 2);
        z.gesamtgewicht = runden(mal(p.menge, p.gewicht), 2);
        z.notiz = p.notiz;
        z.lagerplatz = plaetze.value(p.platz);
        z.id = p.id;
        z.artikelId = p.artikel;
        z.einheitstyp = a.typ;
        z.mengeneinheit = a.einheit;
        l.summeEk = plus(l.summeEk, z.gesamt);
        l.summeVk = plus(l.summeVk, z.gesamtvk);
        l.zeilen.push_back(z);
    }
    // Stable, so lines sharing a running number keep the order of `posten`.
    std::stable_sort(l.zeilen.begin(), l.zeilen.end(), [](const Inventurzeile& a, const Inventurzeile& b) { return a.lfd < b.lfd; });
    return l;
}

// The order has to match the array `werte` in inventurDrucken, and the prefix "Gesamt" is what
// gives a column a total there.
QStringList inventurKopfzeile() {
    return {QStringLiteral("Lfd"),     QStringLiteral("Inventar"), QStringLiteral("Artnr"),  QStringLiteral("Artikel"),
            QStringLiteral("Länge"),   QStringLiteral("Breite"),   QStringLiteral("Stärke"), QStringLiteral("Menge"),
            QStringLiteral("Vk"),      QStringLiteral("Ek"),       QStringLiteral("Preis"),  QStringLiteral("Preisvk"),
            QStringLiteral("Gesamt"),  QStringLiteral("Gesamtvk"), QStringLiteral("Gesamtgewicht")};
}

namespace {

QVariant zahl(const db::Decimal& d) { return d.isZero() ? QVariant() : QVariant(d.toDouble()); }
// Leading blanks stay; a text of blanks alone becomes an empty cell.
QVariant text(const QString& s) {
    QString t = s;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

// Rows and columns are counted from 1 here, as in the sheet, while the workbook calls count from
// 0; hence the "- 1" in them.
bool inventurDrucken(const Inventurliste& liste, int jahr, const QString& blatt, const QDate& datum, const QString& pfad,
                     QString* fehler) {
    using Stil = officefile::Arbeitsmappe::Stil;
    officefile::Arbeitsmappe m;
    const QStringList kopf = inventurKopfzeile();
    std::vector<double> summen(std::size_t(kopf.size()), 0);
    constexpr int kKopf = 7;
    std::vector<double> breiten(std::size_t(kopf.size()), 0);
    // Tracks the widest text of a column plus 2 characters of margin; empty cells do not count.
    const auto merken = [&](int spalte, const QVariant& v) {
        if (v.isValid())
            breiten[std::size_t(spalte - 1)] = std::max(breiten[std::size_t(spalte - 1)], double(v.toString().size()) + 2);
    };
    int zeile = kKopf;
    for (const Inventurzeile& z : liste.zeilen) {
        ++zeile;
        const QVariant werte[] = {zahl(db::Decimal(z.lfd)), text(z.inventar), z.artikelId ? text(z.artnr) : QVariant(),
                                  z.artikelId ? text(z.artikel) : QVariant(), zahl(z.laenge), zahl(z.breite), zahl(z.staerke),
                                  zahl(z.menge), zahl(z.vk), zahl(z.ek), zahl(z.preis), zahl(z.preisvk), zahl(z.gesamt),
                                  zahl(z.gesamtvk), zahl(z.gesamtgewicht)};
        for (int s = 1; s <= kopf.size(); ++s) {
            // The headers are written along with the first data row, so an empty list yields just
            // the three title lines.
            if (zeile == kKopf + 1) {
                m.text(kKopf - 1, s - 1, kopf[s - 1], Stil::Fett);
                merken(s, kopf[s - 1]);
            }
            m.wert(zeile - 1, s - 1, werte[s - 1]);
            // Only numeric cells are summed; texts and the empty cells of zero values are skipped.
            if (werte[s - 1].typeId() == QMetaType::Double)
                summen[std::size_t(s - 1)] += werte[s - 1].toDouble();
            merken(s, werte[s - 1]);
        }
    }
    const int daten = zeile - kKopf;
    if (daten > 0) {
        // This picks columns 13 to 15. With three rows `zeile` ends at 10, so column 13 gets
        // SUM(M8:M10), and the 0-based row 10 puts it in sheet row 11, right below the data. The
        // total added up in the loop is passed along with the formula.
        for (int s = 1; s <= kopf.size(); ++s)
            if (kopf[s - 1].startsWith(QStringLiteral("gesamt"), Qt::CaseInsensitive)) {
                const QString sp = officefile::spaltenname(s);
                m.formel(zeile, s - 1, QStringLiteral("SUM(%1%2:%1%3)").arg(sp).arg(kKopf + 1).arg(zeile), summen[std::size_t(s - 1)],
                         Stil::Fett);
            }
        for (int s = 1; s <= kopf.size(); ++s)
            m.breite(s - 1, breiten[std::size_t(s - 1)]);
    }
    m.text(0, 0, QStringLiteral("Inventur: %1").arg(jahr), Stil::Titel);
    m.text(1, 0, QStringLiteral("Blatt: %1").arg(blatt.trimmed()), Stil::Fett);
    m.text(2, 0, QStringLiteral("Datum: %1").arg(datum.toString(frame::appContext().session.dateFormat)), Stil::Fett);
    QString grund;
    const bool ok = m.schreiben(pfad, grund);
    if (!ok && fehler)
        *fehler = grund;
    return ok;
}

}  // namespace mivo::stock::inventory
