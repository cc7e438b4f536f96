/*
 * Lays out a price comparison as a workbook. The position rows of the given request fix the rows
 * of the sheet, and the header and positions of each request with the same number fill one block
 * of columns to the right. Positions meet by their trimmed number, not by id or sequence. Every
 * computed line is worked out twice, as a formula for the sheet and as the value stored with it,
 * so a change to one has to be made in the other too.
 */
#include "purchase/commands/Preisvergleich.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "purchase/Anfragelieferanten.h"
#include "platform/office/Arbeitsmappe.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace mivo::purchase::commands {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace E = F::mengeneinheit;

namespace {

// Discount and `tz` are held as percent figures (10 for 10 %) and divided by 100 only when written
// to a percent cell. `z1` and `z2` are written as plain numbers.
struct Zeile {
    QString pos, bestellNr, text, einheit, preiseinheit;
    double menge = 0, preisPe = 0, preisMe = 0, rabatt = 0, tz = 0, z1 = 0, z2 = 0, ep = 0;
};

// One request's header and positions. `rabatt` and `skonto` are percent figures, `fracht` is an
// amount.
struct Anfrage {
    QString anschrift;
    double rabatt = 0, fracht = 0, skonto = 0;
    std::map<QString, Zeile> positionen;  // by position number; the last one read wins
};

// The names of a position's quantity unit and price unit, both read from the units' table.
constexpr const char kMengenEinheit[] = "einheit_menge";
constexpr const char kPreisEinheit[] = "einheit_preis";

double zahl(const QVariant& v) { return stock::toDecimal(v).toString().toDouble(); }
// Rounds to `stellen` decimals, halves away from zero: 12.3456 with 2 becomes 1234.56, then 1235,
// then 12.35.
double runden(double x, int stellen) {
    const double f = std::pow(10.0, stellen);
    return std::round(x * f) / f;
}

std::vector<Zeile> positionen(db::Database& database, qint64 besid) {
    std::vector<Zeile> out;
    // The units' table is joined twice and both names come from the same column, so each needs its
    // own alias to be read back. The left joins keep positions without a unit, whose name is then
    // empty. Sorting by id also decides which of two equal position numbers is read last.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT p.{}, p.{}, e2.{} AS {}, p.{}, p.{}, e1.{} AS {}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{} FROM {} p "
                    u"LEFT JOIN {} e2 ON e2.{} = p.{} LEFT JOIN {} e1 ON e1.{} = p.{} WHERE p.{} = ? AND p.\"row_deleted\" = %1 ORDER BY p.{}",
                    B::bdt_npos, B::bdt_nmenge, E::ein_cbez, kMengenEinheit, B::bdt_cartnr, B::bdt_mpos, E::ein_cbez, kPreisEinheit,
                    B::bdt_npreis2, B::bdt_npreiso,
                    B::bdt_nrab, B::bdt_ntz, B::bdt_ntza, B::bdt_ntzb, B::bdt_npreis, B::kTable, E::kTable, E::ein_nid, B::bdt_neinid2,
                    E::kTable, E::ein_nid, B::bdt_neinid, B::bdt_nbesid, B::bdt_nid)
            .arg(database.falseLiteral()),
        {besid});
    const db::Row row(q);
    while (q.next()) {
        Zeile z;
        z.pos = row.text(B::bdt_npos).trimmed();
        z.menge = zahl(row.value(B::bdt_nmenge));
        z.einheit = row.text(kMengenEinheit).trimmed();
        z.bestellNr = row.text(B::bdt_cartnr).trimmed();
        z.text = row.text(B::bdt_mpos).trimmed();
        z.preiseinheit = row.text(kPreisEinheit).trimmed();
        z.preisPe = zahl(row.value(B::bdt_npreis2));
        z.preisMe = zahl(row.value(B::bdt_npreiso));
        z.rabatt = zahl(row.value(B::bdt_nrab));
        z.tz = zahl(row.value(B::bdt_ntz));
        z.z1 = zahl(row.value(B::bdt_ntza));
        z.z2 = zahl(row.value(B::bdt_ntzb));
        z.ep = zahl(row.value(B::bdt_npreis));
        out.push_back(z);
    }
    return out;
}

}  // namespace

QString getletter(int spalte) { return officefile::spaltenname(spalte); }

PreisvergleichErgebnis preisvergleich(db::Database& database, qint64 besid, const QString& datei) {
    PreisvergleichErgebnis ergebnis;
    const QString nummer =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::bes_nextid, S::kTable, S::bes_nid), {besid}).toString().trimmed();
    const std::vector<Zeile> links = positionen(database, besid);
    std::vector<Anfrage> anfragen;
    for (const Anfragelieferant& a : anfrageLieferanten(database, nummer)) {
        Anfrage x;
        QSqlQuery k = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", S::bes_mans, S::bes_nrab, S::bes_nfracht,
                                                S::bes_nsk1, S::kTable, S::bes_nid),
                                    {a.besid});
        // A request whose header is not found still gets its block, with an empty address and
        // zeros for discount, freight and cash discount.
        if (k.next()) {
            const db::Row kopf(k);
            // Only the first line of the address heads the block; the carriage return goes, so
            // "Lieferant A\r\nOrt" gives "Lieferant A".
            x.anschrift = kopf.text(S::bes_mans).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed();
            x.rabatt = zahl(kopf.value(S::bes_nrab));
            x.fracht = zahl(kopf.value(S::bes_nfracht));
            x.skonto = zahl(kopf.value(S::bes_nsk1));
        }
        for (Zeile& z : positionen(database, a.besid))
            x.positionen[z.pos] = z;
        anfragen.push_back(std::move(x));
    }

    using Stil = officefile::Arbeitsmappe::Stil;
    officefile::Arbeitsmappe m;
    m.text(0, 0, QStringLiteral("Preisvergleich Anfrage-Nr.:") + nummer);
    m.verbinden(0, 0, 2);
    const QStringList kopfLinks{QStringLiteral("Pos."),        QStringLiteral("Menge"),       QStringLiteral("Mengeneinheit"),
                                QStringLiteral("Bestell-Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Preiseinheit")};
    for (int i = 0; i < kopfLinks.size(); ++i)
        m.text(2, i, kopfLinks.at(i));
    for (int i = 0; i < int(links.size()); ++i) {
        const Zeile& z = links[std::size_t(i)];
        m.text(3 + i, 0, z.pos);
        m.zahl(3 + i, 1, z.menge);
        m.text(3 + i, 2, z.einheit);
        m.text(3 + i, 3, z.bestellNr);
        m.text(3 + i, 4, z.text);
        m.text(3 + i, 5, z.preiseinheit);
    }
    // Rows and columns from 0 here; the letters of a formula count from 1.
    const int s = 3 + int(links.size());  // the subtotal's row
    m.text(s, 3, QStringLiteral("Zwischensumme"));
    m.zahl(s + 1, 1, 1);
    m.text(s + 1, 3, QStringLiteral("Gesamtrabatt"));
    m.zahl(s + 2, 1, 1);
    m.text(s + 2, 3, QStringLiteral("Frachtkosten etc."));
    m.text(s + 3, 3, QStringLiteral("Skonto"));
    m.text(s + 4, 3, QStringLiteral("Gesamt"));
    const QStringList kopfBlock{QStringLiteral("Preis/PE"), QStringLiteral("Preis/ME"), QStringLiteral("Rabatt"), QStringLiteral("TZ"),
                                QStringLiteral("Z1"),       QStringLiteral("Z2"),       QStringLiteral("EP"),     QStringLiteral("GP")};
    for (int k = 1; k <= int(anfragen.size()); ++k) {
        const Anfrage& a = anfragen[std::size_t(k - 1)];
        // Block 1 starts at column 8 counted from 1, so `c0` is 7 (H), `ep` 13 (N) and `gp` 14
        // (O). Blocks are nine columns apart but eight wide, which leaves one empty column between
        // them.
        const int c0 = blockSpalte(k) - 1;
        const int ep = c0 + 6, gp = c0 + 7;
        m.text(1, c0, a.anschrift);
        m.verbinden(1, c0, gp);
        for (int i = 0; i < kopfBlock.size(); ++i)
            m.text(2, c0 + i, kopfBlock.at(i));
        double zwischensumme = 0;
        for (int i = 0; i < int(links.size()); ++i) {
            // A position this request lacks leaves its cells empty and adds nothing to the
            // subtotal. One that only this request has appears nowhere, as the rows come from the
            // left side.
            const auto it = a.positionen.find(links[std::size_t(i)].pos);
            if (it == a.positionen.end())
                continue;
            const Zeile& z = it->second;
            const int r = 3 + i;
            m.zahl(r, c0, z.preisPe, Stil::Zahl);
            m.zahl(r, c0 + 1, z.preisMe, Stil::Zahl);
            m.zahl(r, c0 + 2, z.rabatt / 100, Stil::Prozent);
            m.zahl(r, c0 + 3, z.tz / 100, Stil::Prozent);
            m.zahl(r, c0 + 4, z.z1, Stil::Zahl);
            m.zahl(r, c0 + 5, z.z2, Stil::Zahl);
            m.zahl(r, ep, z.ep, Stil::Zahl);
            // The quantity is that of this request, not the one shown on the left. Each line is
            // rounded before it is added, so the subtotal matches the amounts shown.
            const double gesamt = runden(z.menge * z.ep, 2);
            m.zahl(r, gp, gesamt, Stil::Zahl);
            zwischensumme += gesamt;
        }
        const QString spalte = getletter(gp + 1), epSpalte = getletter(ep + 1);
        // Takes a row counted from 0 and writes it counted from 1: "O" and 5 give O6.
        const auto zelle = [](const QString& sp, int zeile) { return sp + QString::number(zeile + 1); };
        // The lines below the positions compute from the subtotal the sheet computes, so that
        // a price changed in the sheet carries through.
        m.formel(s, gp, QStringLiteral("SUM(%1:%2)").arg(zelle(spalte, 2), zelle(spalte, s - 1)), zwischensumme, Stil::FettZahl);
        m.zahl(s + 1, ep, a.rabatt / 100, Stil::Prozent);
        // Discount and cash discount are stored as negative amounts, so that the total is a plain
        // sum of the four lines above it.
        const double rabatt = -runden(zwischensumme * a.rabatt / 100, 2);
        m.formel(s + 1, gp, QStringLiteral("-ROUND(%1*%2,2)").arg(zelle(spalte, s), zelle(epSpalte, s + 1)), rabatt, Stil::Zahl);
        m.zahl(s + 2, gp, a.fracht, Stil::Zahl);
        m.zahl(s + 3, ep, a.skonto / 100, Stil::Prozent);
        // Taken from the subtotal after discount and freight, and not rounded. With 1000, 10 %
        // discount, 50 freight and 2 % cash discount: -(1000 - 100 + 50) * 0.02 = -19, which makes
        // the total 931.
        const double skonto = -(zwischensumme + rabatt + a.fracht) * a.skonto / 100;
        m.formel(s + 3, gp,
                 QStringLiteral("-(%1+%2+%3)*%4").arg(zelle(spalte, s), zelle(spalte, s + 1), zelle(spalte, s + 2), zelle(epSpalte, s + 3)), skonto,
                 Stil::Zahl);
        m.formel(s + 4, gp, QStringLiteral("SUM(%1:%2)").arg(zelle(spalte, s), zelle(spalte, s + 3)), zwischensumme + rabatt + a.fracht + skonto,
                 Stil::FettZahl);
        ++ergebnis.bloecke;
    }
    m.zeileStil(0, Stil::Fett);
    m.zeileStil(1, Stil::Fett);
    // Columns fitted to what they hold, up to four columns past the start of the last block.
    const int bis = anfragen.empty() ? 5 : blockSpalte(int(anfragen.size())) - 1 + 4;
    // Two characters of margin are added, and the width is kept between 6 and 60 so that long
    // texts do not stretch the sheet.
    for (int c = 0; c <= bis; ++c)
        m.breite(c, std::clamp(m.inhaltsbreite(c) + 2, 6, 60));
    QString fehler;
    // `bloecke` is already counted when writing fails, so success is read from `ok()`, not from
    // the number of blocks.
    if (!m.schreiben(datei, fehler))
        ergebnis.fehler = fehler;
    return ergebnis;
}

}  // namespace mivo::purchase::commands
