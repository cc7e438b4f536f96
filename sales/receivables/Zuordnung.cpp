#include "sales/receivables/Zuordnung.h"

#include "sales/documents/SqlWerte.h"

namespace mivo::sales {

using db::Decimal;

namespace {
const Decimal& minD(const Decimal& a, const Decimal& b) { return b < a ? b : a; }
}  // namespace

const Decimal& Zuordnung::wert(Zuordnungszeile& z) {
    if (!z.auftragswert)
        z.auftragswert = auftragswert ? auftragswert(z.aufNid) : Decimal();
    return *z.auftragswert;
}

void Zuordnung::schritt(int i, bool behalten) {
    for (Zuordnungszeile& z : zeilen)
        if (!z.zuordnen) {
            z.betragbrutto = Decimal();
            z.betragskonto = Decimal();
        }
    if (i < 0 || i >= int(zeilen.size()))
        return;
    Zuordnungszeile& z = zeilen[std::size_t(i)];
    if (!z.zuordnen)
        return;
    Decimal r = betraege.betrag;
    for (int k = 0; k < int(zeilen.size()); ++k)
        if (k != i && zeilen[std::size_t(k)].zuordnen)
            r = minus(r, minus(zeilen[std::size_t(k)].betragbrutto, zeilen[std::size_t(k)].betragskonto));
    const Decimal offen = z.offenBrutto();
    Decimal s;
    if (behalten) {
        s = z.betragskonto;
    } else {
        s = minus(offen, z.faelligerBetrag);
        const Decimal& w = wert(z);
        Decimal q;
        if (!z.brutto.isZero() && !w.isZero())
            q = checked(Decimal::div(s, w));
        if (r < minus(w, s))
            s = rounded(times(r, q));
        if (r < plus(z.faelligerBetrag, s))
            s = Decimal();
    }
    // A payment that already covers what the document needs leaves no room for a discount; on a
    // credit note the same holds in its negative direction.
    const int v = z.vorzeichen();
    Decimal raum = minus(offen, r);
    if (v < 0)
        raum = -raum;
    if (raum.sign() < 0)
        raum = Decimal();
    const Decimal gerichtet = v < 0 ? -s : s;
    if (raum < gerichtet)
        s = v < 0 ? -raum : raum;
    z.betragbrutto = minD(plus(r, s), offen);
    z.betragskonto = s;
}

void Zuordnung::ankreuzen(int i, bool an) {
    if (i < 0 || i >= int(zeilen.size()))
        return;
    zeilen[std::size_t(i)].zuordnen = an;
    schritt(i, false);
}

Zuordnungssummen Zuordnung::summen() const {
    Zuordnungssummen s;
    Decimal skonti, sonstige;
    for (const Zuordnungszeile& z : zeilen) {
        if (!z.zuordnen)
            continue;
        s.rgBetraege = plus(s.rgBetraege, z.offenBrutto());
        s.skontoabzug = plus(s.skontoabzug, zahlungstabelle && auswahlAnzeigen ? z.gewSkonto
                                                                               : minus(z.offenBrutto(), z.faelligerBetrag));
        skonti = plus(skonti, z.betragskonto);
        sonstige = plus(sonstige, z.sonstigerabzug);
    }
    s.differenz = plus(plus(plus(plus(betraege.abzuege, betraege.betrag), betraege.bonus), betraege.sonst), Decimal());
    s.differenz = plus(minus(s.differenz, s.rgBetraege), plus(skonti, sonstige));
    return s;
}

bool Zuordnung::skontoGewaehrbar(int i) const {
    return i >= 0 && i < int(zeilen.size()) && zeilen[std::size_t(i)].zuordnen && !zeilen[std::size_t(i)].skonto1.isZero();
}

void Zuordnung::skontoGewaehren(int i) {
    if (i < 0 || i >= int(zeilen.size()))
        return;
    Zuordnungszeile& z = zeilen[std::size_t(i)];
    z.betragskonto = zahlungstabelle ? z.skonto1 : minus(z.skonto1, z.gewSkonto);
    schritt(i, true);
}

void Zuordnung::berechnen(int i) {
    if (i < 0 || i >= int(zeilen.size()))
        return;
    Zuordnungszeile& z = zeilen[std::size_t(i)];
    z.sonstigerabzug = minus(z.offenBrutto(), z.betragbrutto).abs();
    schritt(i, true);
}

void Zuordnung::zuweisen() {
    for (int i = 0; i < int(zeilen.size()); ++i) {
        zeilen[std::size_t(i)].zuordnen = true;
        schritt(i, true);
    }
}

int Zuordnung::nrSuchen(const QString& text) const {
    if (zeilen.empty())
        return -1;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (zeilen[std::size_t(i)].nr.contains(t, Qt::CaseInsensitive))
            return i;
    return -1;
}

}  // namespace mivo::sales
