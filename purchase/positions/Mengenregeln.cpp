/*
 * Pure quantity rules of the position editor, without database or dialogs: quantity from packs,
 * display text, warnings and the share of an additional link. Callers supply the values and act on
 * the result.
 */
#include "purchase/positions/Mengenregeln.h"

#include "purchase/Betraege.h"

namespace mivo::purchase::positions {

std::optional<db::Decimal> packungsMenge(const db::Decimal& packs, const db::Decimal& proPack, qint64 vpeid, bool stueckArtikel) {
    if (packs.sign() <= 0 || proPack.sign() <= 0 || vpeid <= 0)
        return std::nullopt;
    // 3 packs of 25 give 75 for an article counted in pieces, else 3.
    return stueckArtikel ? mal(packs, proPack) : packs;
}

QString mengeText(const db::Decimal& menge) {
    QString t = menge.toString();
    // Zeros are cut only behind a decimal point, so "100" stays whole; "12.500" becomes "12.5" and
    // "10.000" becomes "10".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

QStringList mengenWarnungen(const Mengenpruefung& p) {
    QStringList out;
    // Sizes of 1 and below need no check, and a size of 0 never reaches the division.
    if (p.nvpe > 1) {
        const auto rest = db::Decimal::mod(p.menge, db::Decimal(p.nvpe));
        if (rest && !rest->isZero())
            out << QStringLiteral("Achtung ! Menge sollte vielfaches von VPE sein!");
    }
    if (p.mitArtikel) {
        if (p.menge < p.mindestmenge)
            out << QStringLiteral("Achtung ! Mindestbestellmenge von wird unterschritten, es fehlt eine Menge von ") +
                       mengeText(minus(p.mindestmenge, p.menge));
        if (p.kontingent && p.menge > *p.kontingent)
            out << QStringLiteral("Achtung ! Kontingent wird überschritten");
        // Stock equal to the quantity is already enough for this hint.
        if (p.lagerWarnung && p.belegart == 0 && p.menge.sign() > 0 && !(p.menge > p.bestand))
            out << QStringLiteral("Es ist genügend Material am Lager!");
    }
    return out;
}

db::Decimal zusatzVerknuepfung(const std::vector<db::Decimal>& anteile, const db::Decimal& menge) {
    if (anteile.empty())
        return {};
    db::Decimal summe;
    for (const db::Decimal& a : anteile)
        summe = plus(summe, a);
    // Shares of 6 and 1 for a quantity of 10 give 3. The test of the first share matters when a
    // later one is negative: 10 and -2 give 0, although the sum is only 8.
    if (summe < menge && anteile.front() < menge)
        return minus(menge, summe);
    return {};
}

}  // namespace mivo::purchase::positions
