// The arithmetic of an order bill-of-material line and of the positions made from it.
#include "purchase/orderbom/Raster.h"
#include "purchase/orderbom/Zeilenrechnung.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

using db::Decimal;
using namespace purchase::orderbom;

Decimal d(const char* t) { return *Decimal::parse(QString::fromUtf8(t)); }

TEST(Zeilenrechnung, PriceUnitsWeightAndTotalsOfOneLine) {
    struct Fall {
        const char* name;
        Zeilenwerte w;
        const char* einheiten;
        const char* stueckpreis;
        const char* gesamt;
        const char* gewicht;
        const char* gesamtgewicht;
    };
    auto werte = [](const char* b, const char* l, const char* s, const char* ek, const char* m, int typ) {
        Zeilenwerte w;
        w.breite = d(b);
        w.laenge = d(l);
        w.staerke = d(s);
        w.ek = d(ek);
        w.menge = d(m);
        w.einheitTyp = typ;
        return w;
    };
    Zeilenwerte kg = werte("1000", "2000", "10", "2", "1", 3);
    kg.artikel = true;
    kg.gewichtsart = 4;
    kg.artikelgewicht = d("7.85");
    Zeilenwerte manuell = kg;
    manuell.gewichtManuell = true;
    manuell.gewicht = d("150");
    manuell.menge = d("2");
    Zeilenwerte flaeche = kg;
    flaeche.gewichtsart = 2;  // by area: the thickness does not count
    const Fall faelle[] = {
        {"m² 1000 x 2500 at 10, quantity 4", werte("1000", "2500", "0", "10", "4", 2), "2.5", "25", "100", "0", "0"},
        {"running metre by the width", werte("1500", "2500", "0", "4", "1", 1), "1.5", "6", "6", "0", "0"},
        {"running metre by the length alone", werte("0", "2500", "0", "4", "1", 1), "2.5", "10", "10", "0", "0"},
        {"running metre without dimensions", werte("0", "0", "0", "4", "1", 1), "1", "4", "4", "0", "0"},
        {"piece", werte("1000", "2500", "0", "7", "3", 4), "1", "7", "21", "0", "0"},
        {"no price unit counts as one", werte("1000", "2500", "0", "7", "3", 0), "1", "7", "21", "0", "0"},
        {"kind 4 at 7.85: 10 x 2 x 7.85 per kg", kg, "157", "314", "314", "157", "157"},
        {"manual weight 150, quantity 2", manuell, "150", "300", "600", "150", "300"},
        {"kind other than 4 weighs by area", flaeche, "15.7", "31.4", "31.4", "15.7", "15.7"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Zeilenergebnis e = kalkulieren(f.w);
        EXPECT_EQ(e.einheiten, d(f.einheiten));
        EXPECT_EQ(e.stueckpreis, d(f.stueckpreis));
        EXPECT_EQ(e.gesamt, d(f.gesamt));
        EXPECT_EQ(e.gewicht, d(f.gewicht));
        EXPECT_EQ(e.gesamtgewicht, d(f.gesamtgewicht));
    }
}

TEST(Zeilenrechnung, SortNumbersQuantitiesAndPartMarkings) {
    const std::pair<const char*, int> sortierung[] = {{"12", 12}, {"", 0}, {"  7 ", 7}, {"10a", 10}, {"abc", 0}};
    for (const auto& [text, nummer] : sortierung)
        EXPECT_EQ(sortnummer(QString::fromUtf8(text)), nummer) << text;

    EXPECT_EQ(belegmenge(d("2.5"), 0), d("2.5"));
    EXPECT_EQ(belegmenge(d("2.5"), 3), d("7.5"));
    EXPECT_EQ(belegmenge(d("0.333"), 2), d("0.67"));

    EXPECT_EQ(bauteilkennung(QStringLiteral("12345"), QStringLiteral("A4711"), QStringLiteral("10")), QStringLiteral("12345-A4711-10"));
    EXPECT_EQ(bauteilkennung(QStringLiteral("12345   "), QStringLiteral(" ZG-2024-000815 "), QStringLiteral("10  ")),
              QStringLiteral("12345-4-000815-10"));
    EXPECT_EQ(ersteZeile(QStringLiteral("erste\r\nzweite")), QStringLiteral("erste"));
}

TEST(Zeilenrechnung, HeaderClicksSortAscendingThenDescending) {
    Rasteransicht a;
    a = kopfGeklickt(a, Sortierung::Position);
    EXPECT_TRUE(a.absteigend);
    a = kopfGeklickt(a, Sortierung::Position);
    EXPECT_FALSE(a.absteigend);
    a = kopfGeklickt(a, Sortierung::Artikel);
    EXPECT_EQ(a.sortierung, Sortierung::Artikel);
    EXPECT_FALSE(a.absteigend);
}

}  // namespace
}  // namespace mivo
