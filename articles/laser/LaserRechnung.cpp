/*
 * Costs one laser-cut part from a filled LaserEingaben and returns the figures as a LaserErgebnis,
 * without touching a database or a form. eingabeFehler checks the input, and rechnen throws its
 * message instead of starting on bad values. rechnen then goes from the quantity over plate,
 * cutting lengths, times, gas and set-up to the totals; later steps read what earlier ones stored,
 * so their order matters. Costs are rounded to two decimals as they arise, and the following steps
 * continue with the rounded figures.
 */
#include "articles/laser/LaserRechnung.h"

#include "articles/Rechnen.h"

#include <stdexcept>

namespace mivo::articles::laser {

using namespace rechnen;

namespace {

const Decimal& pi() {
    static const Decimal p = *Decimal::parse(u"3.14159265358979323846");
    return p;
}
Decimal dez(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

// floor(10 × usable / (part + allowance)) / 10; 0 without a part size.
Decimal teileQuer(const Decimal& platte, const Decimal& rand, const Decimal& teil, const Decimal& zugabe) {
    // With a plate of 3000, an edge of 10, a part of 100 and an allowance of 5 this is floor(29900
    // / 105) = 284, so 28.4 parts. An edge larger than the plate gives 0, not a negative count.
    const Decimal nenner = add(teil, zugabe);
    if (teil.isZero() || nenner.sign() <= 0)
        return Decimal();
    const Decimal x = div(mul(zahl(10), sub(platte, rand)), nenner).floor();
    return x.sign() < 0 ? Decimal() : runden(div(x, zahl(10)), 1);
}

bool negativ(const Decimal& d) { return d.sign() < 0; }

}  // namespace

QString eingabeFehler(const LaserEingaben& e) {
    const Decimal* groessen[] = {&e.platteB, &e.platteH, &e.rand, &e.zugabe, &e.b, &e.h, &e.menge, &e.konturB,
                                 &e.konturH, &e.duAussen, &e.duInnen, &e.gesamtLaenge, &e.wege, &e.geschw1,
                                 &e.geschw2, &e.st2, &e.stueck};
    for (const Decimal* d : groessen)
        if (negativ(*d))
            return QStringLiteral("Maße, Geschwindigkeiten, Zugaben und Stückzahlen dürfen nicht negativ sein.");
    for (int i = 0; i < 4; ++i)
        if (negativ(e.lochAnzahl[i]) || negativ(e.lochDu[i]))
            return QStringLiteral("Maße, Geschwindigkeiten, Zugaben und Stückzahlen dürfen nicht negativ sein.");
    for (int i = 0; i < 3; ++i)
        if (negativ(e.ausAnzahl[i]) || negativ(e.ausB[i]) || negativ(e.ausH[i]))
            return QStringLiteral("Maße, Geschwindigkeiten, Zugaben und Stückzahlen dürfen nicht negativ sein.");
    // At 100 the divisor 1 - skonto / 100 in step 11 would be zero.
    if (e.skonto >= zahl(100))
        return QStringLiteral("Skonto muss unter 100 % liegen");
    return {};
}

QString minutenSekunden(const Decimal& minuten) {
    const Decimal ganz = minuten.floor();
    Decimal sek = runden(mul(sub(minuten, ganz), zahl(60)), 0);
    qint64 m = ganz.toInt64().value_or(0);
    qint64 s = sek.toInt64().value_or(0);
    if (s >= 60) {  // 2.9999 minutes read 3'0'', not 2'60''
        ++m;
        s -= 60;
    }
    return QStringLiteral("%1'%2''").arg(m).arg(s);
}

LaserErgebnis rechnen(const LaserEingaben& e) {
    if (const QString f = eingabeFehler(e); !f.isEmpty())
        throw std::invalid_argument(f.toStdString());
    LaserErgebnis r;
    const Decimal q = e.mengeLeer ? Decimal() : e.menge;
    // q stays 0 for an empty field, which makes total minutes and gas 0; q1 serves as a divisor
    // and is never 0.
    const Decimal q1 = q.isZero() ? zahl(1) : q;

    // 1. Quantity costed
    r.st1 = e.st1.isZero() ? q1 : e.st1;

    // 2. Plate figures: one orientation, the plate's weight spread over the parts on it
    r.plattenGewicht = mul(mul(div(e.platteB, zahl(1000)), div(e.platteH, zahl(1000))), e.gewichtQm);
    r.x = teileQuer(e.platteB, e.rand, e.b, e.zugabe);
    r.y = teileQuer(e.platteH, e.rand, e.h, e.zugabe);
    // Only whole parts count: 28.4 by 9.7 gives 28 × 9 = 252, although x and y keep their tenths.
    r.vorschlagStueck = mul(r.x.floor(), r.y.floor());
    r.stueck = e.stueck.isZero() ? r.vorschlagStueck : e.stueck;
    r.gewichtVorschlag = r.stueck.isZero() ? Decimal() : runden(div(r.plattenGewicht, r.stueck), 2);
    r.gewicht = e.gewichtGetippt ? e.gewicht : r.gewichtVorschlag;
    r.materialKosten = e.preisKg.isZero() ? Decimal() : runden(mul(r.gewicht, e.preisKg), 2);

    // 3. Cutting lengths per speed
    std::array<Decimal, 2> laenge;
    // A speed other than 1 or 2 adds no length, yet the contour still counts as a pierce in step
    // 5.
    auto zu = [&](int geschw, const Decimal& mm) {
        if (geschw == 1 || geschw == 2)
            laenge[geschw - 1] = add(laenge[geschw - 1], mm);
    };
    // 4 holes of 10 mm with a lead-in of 5 mm come to 4 × 10 × π + 4 × 5 = 145.66 mm.
    for (int i = 0; i < 4; ++i)
        zu(e.lochGeschw[i], add(mul(mul(e.lochAnzahl[i], e.lochDu[i]), pi()), mul(e.lochAnzahl[i], e.wege)));
    for (int i = 0; i < 3; ++i)
        zu(e.ausGeschw[i], mul(mul(zahl(2), e.ausAnzahl[i]), add(e.ausB[i], e.ausH[i])));
    zu(e.konturGeschw, mul(zahl(2), add(e.konturB, e.konturH)));
    // Without this test an unused diameter would still add the lead-in path.
    if (!e.duAussen.isZero())
        zu(e.aussenGeschw, add(mul(e.duAussen, pi()), e.wege));
    if (!e.duInnen.isZero())
        zu(e.innenGeschw, add(mul(e.duInnen, pi()), e.wege));
    zu(e.gesamtGeschw, e.gesamtLaenge);
    for (int k = 0; k < 2; ++k) {
        r.laengeMm[k] = laenge[k];
        // Rounded before the times use it: 1234 mm count as 1.23 m.
        r.laengeM[k] = runden(div(laenge[k], zahl(1000)), 2);
    }

    // 4. Cutting times and costs
    r.satz1 = r.satz2 = runden(div(e.stundensatz, zahl(60)), 2);
    r.zeit1Vorschlag = e.geschw1.isZero() ? Decimal() : runden(div(r.laengeM[0], e.geschw1), 2);
    r.zeit1 = e.zeitGetippt ? e.schneiden : r.zeit1Vorschlag;
    r.kosten1 = runden(mul(r.zeit1, r.satz1), 2);
    r.zeit2 = e.geschw2.isZero() ? Decimal() : runden(div(r.laengeM[1], e.geschw2), 2);
    r.kosten2 = runden(mul(r.zeit2, r.satz2), 2);

    // 5. Pierces: every hole and cut-out, whatever its speed, and each contour once
    Decimal anz;
    for (const Decimal& n : e.lochAnzahl)
        anz = add(anz, n);
    for (const Decimal& c : e.ausAnzahl)
        anz = add(anz, c);
    int einzeln = 0;
    if (!e.konturB.isZero() || !e.konturH.isZero())
        ++einzeln;
    einzeln += !e.duAussen.isZero();
    einzeln += !e.duInnen.isZero();
    einzeln += !e.gesamtLaenge.isZero();
    anz = add(anz, zahl(einzeln));
    r.anstiche = int(anz.toInt64().value_or(0));
    r.anstichZeit = runden(div(mul(e.anstichSek, anz), zahl(60)), 2);
    r.anpulsZeit = runden(div(mul(e.anpulsSek, anz), zahl(60)), 2);
    r.anstichKostenTeil = runden(mul(r.anstichZeit, e.anstichKosten), 2);
    r.anpulsKostenTeil = runden(mul(r.anpulsZeit, e.anpulsKosten), 2);

    // 6. Machine time
    r.minutenJeTeil = add(add(add(r.zeit1, r.zeit2), r.anstichZeit), r.anpulsZeit);
    r.gesamtMinuten = runden(mul(q, r.minutenJeTeil), 0);
    r.zeitJeTeil = minutenSekunden(r.minutenJeTeil);

    // 7. Gas litres of the whole quantity
    if (e.gasBekannt)
        r.gasLiter = mul(add(mul(mul(mul(e.duese, e.duese), dez("0.785")), e.druck), dez("1.013")), r.gesamtMinuten);

    // 8. Set-up and gas per part, spread over the pieces per set-up
    Decimal n = q;
    // For 500 pieces at 120 per plate the set-up is spread over 120, unless st2 is filled. If n
    // ends up 0, the set-up and gas figures keep their zero instead of being divided by it.
    if (r.stueck < n)
        n = r.stueck;
    r.st2 = e.st2.isZero() ? n : e.st2;
    n = r.st2;
    if (!n.isZero()) {
        r.ruestKosten = runden(div(div(mul(e.ruestSatz, e.ruestZeit), zahl(60)), n), 2);
        r.ruestMinuten = runden(div(e.ruestZeit, n), 2);
        r.gasLiterTeil = runden(div(r.gasLiter, n), 2);
        r.gasKosten = runden(mul(r.gasLiterTeil, e.gaspreis), 2);
    }

    // 9. Programming per part, left out when shown separately
    r.programmKosten = e.ausweisen ? Decimal() : runden(div(e.programmKosten, r.st1), 2);

    // 10. Further work steps, each rounded before adding
    const Decimal qs = e.schrittMenge ? (e.schrittMenge->isZero() ? zahl(1) : *e.schrittMenge) : q1;
    // te is multiplied by menge, while tr is shared by qs pieces: te 2, menge 1, tr 30, qs 10 and
    // a rate of 60 give (2 + 3) × 60 / 60 = 5.00.
    for (const WeitererSchritt& s : e.schritte)
        r.weitere = add(r.weitere,
                        runden(div(mul(add(mul(s.te, s.menge), div(s.tr, qs)), s.satz), zahl(60)), 2));

    // 11. Totals: the distribution time on the time costs only
    r.zeitkosten = add(add(add(add(add(add(add(r.kosten1, r.kosten2), r.anstichKostenTeil), r.anpulsKostenTeil),
                                   r.ruestKosten),
                               r.programmKosten),
                           r.gasKosten),
                       r.weitere);
    r.verteilzeit = runden(div(mul(r.zeitkosten, e.verteilzeit), zahl(100)), 2);
    r.zwischensumme = add(r.zeitkosten, r.materialKosten);
    // Time costs of 10.00, material 5.00, distribution 10 %, material surcharge 20 %, zuschlag 10
    // % and skonto 2 % run through 16.00, 17.00 and 18.70 to 19.08.
    Decimal laufend = add(r.zwischensumme, r.verteilzeit);
    r.materialAufschlag = runden(div(mul(r.materialKosten, e.materialAufschlag), zahl(100)), 2);
    laufend = add(laufend, r.materialAufschlag);
    r.zuschlag = runden(div(mul(laufend, e.zuschlag), zahl(100)), 2);
    laufend = add(laufend, r.zuschlag);
    // Dividing, not multiplying, lets the amount survive the later deduction: 98.00 at 2 % becomes
    // 100.00, a share of 2.00. The extra amount is added after it and carries no percentage.
    r.skonto = sub(runden(div(laufend, sub(zahl(1), div(e.skonto, zahl(100)))), 2), laufend);
    laufend = add(laufend, r.skonto);
    r.summe = add(laufend, e.extra);
    return r;
}

}  // namespace mivo::articles::laser
