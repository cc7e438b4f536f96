// Unit price, entry checks, quantity tiers and the price block of a position (pure rules).
#include "sales/positions/Preisblock.h"
#include "sales/positions/Stueckpreis.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace mivo::sales {
namespace {

Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

struct PreisFall {
    const char* name;
    const char *vko, *tk, *rab, *tz;
    qint64 vpe;
    bool leistungsstand;
    const char* fort;
    const char* erwartet;
};

TEST(Stueckpreis, Formel) {
    const PreisFall faelle[] = {
        {"Preiseinheit 100", "100", "0", "0", "0", 100, false, "0", "1.00"},
        {"Preiseinheit 0 wie 1", "100", "0", "0", "0", 0, false, "0", "100.00"},
        {"Rabatt und Zuschlag", "100", "0", "10", "10", 1, false, "0", "99.00"},
        {"Transportanteil vor dem Rabatt", "90", "10", "10", "0", 1, false, "0", "90.00"},
        {"Rundung halb weg von 0", "0.05", "0", "0", "0", 2, false, "0", "0.03"},
        {"Schlussrechnung 30 %", "33.33", "0", "0", "0", 1, true, "30", "10.00"},
        {"Schlussrechnung 0 %", "33.33", "0", "0", "0", 1, true, "0", "0.00"},
        {"Leistungsstand ausserhalb von Schlussrechnungen ohne Wirkung", "33.33", "0", "0", "0", 1, false, "30", "33.33"},
    };
    for (const PreisFall& f : faelle) {
        PreisEingabe e;
        e.vko = d(f.vko);
        e.tk = d(f.tk);
        e.rab = d(f.rab);
        e.tz = d(f.tz);
        e.vpe = f.vpe;
        e.mitLeistungsstand = f.leistungsstand;
        e.fort = d(f.fort);
        EXPECT_EQ(stueckpreis(e).toString(2), QString::fromUtf8(f.erwartet)) << f.name;
    }
    EXPECT_EQ(zeilenwert(d("0.33"), d("3.333")).toString(), QStringLiteral("1.10"));
}

TEST(Stueckpreis, UeberlaufIstFehlerStattFalscherZahl) {
    PreisEingabe e;
    e.vko = d("99999999999999999999999999999999999");
    e.rab = d("-99999999");
    EXPECT_THROW(stueckpreis(e), std::overflow_error);
}

TEST(Stueckpreis, RechnungsartenMitLeistungsstand) {
    for (int typ : {0, 1, 4})
        EXPECT_FALSE(rechnungMitLeistungsstand(typ)) << typ;
    for (int typ : {2, 3})
        EXPECT_TRUE(rechnungMitLeistungsstand(typ)) << typ;
}

TEST(Preiseingaben, VpeUndMindestpreis) {
    EXPECT_EQ(vpeFehler(0).value_or(QString()), QStringLiteral("VPE 0 ist nicht möglich"));
    EXPECT_TRUE(vpeFehler(-1).has_value());
    EXPECT_FALSE(vpeFehler(1).has_value());
    // The minimum binds the typed base price, not the unit price after discount.
    EXPECT_EQ(mindestpreisFehler(d("50"), d("80")).value_or(QString()), QStringLiteral("Mindestpreis wird unterschritten"));
    EXPECT_FALSE(mindestpreisFehler(d("100"), d("80")).has_value());
    EXPECT_FALSE(mindestpreisFehler(d("80"), d("80")).has_value());
    EXPECT_FALSE(mindestpreisFehler(d("1"), d("0")).has_value()) << "no minimum set";
}

Staffeln staffeln(std::initializer_list<std::pair<const char*, const char*>> stufen) {
    Staffeln s{};
    std::size_t i = 0;
    for (const auto& [menge, rabatt] : stufen)
        s[i++] = {d(menge), d(rabatt)};
    return s;
}

TEST(Staffelrabatt, GroessteStufeBisZurMengeInJederReihenfolge) {
    struct Fall {
        const char* name;
        Staffeln stufen;
        const char* menge;
        const char* rabatt;
        std::optional<const char*> neu;
        bool markeDanach;
    };
    const Fall faelle[] = {
        {"aufsteigend gespeichert", staffeln({{"10", "5"}, {"20", "10"}}), "25", "0", "10", false},
        {"absteigend gespeichert", staffeln({{"20", "10"}, {"10", "5"}}), "25", "0", "10", false},
        {"Lücke in den Stufen", staffeln({{"0", "0"}, {"20", "10"}, {"0", "0"}, {"10", "5"}}), "15", "0", "5", false},
        {"unter jeder Stufe bleibt der Rabatt", staffeln({{"10", "5"}, {"20", "10"}}), "5", "3", std::nullopt, true},
        {"Stufe gleich der Menge zählt", staffeln({{"10", "5"}}), "10", "0", "5", false},
        {"schon der Stufenrabatt", staffeln({{"10", "5"}}), "12", "5", std::nullopt, true},
    };
    for (const Fall& f : faelle) {
        StaffelZustand z{true, false};
        const auto neu = staffelrabatt(f.stufen, d(f.menge), d(f.rabatt), z);
        ASSERT_EQ(neu.has_value(), f.neu.has_value()) << f.name;
        if (neu) {
            EXPECT_EQ(*neu, d(*f.neu)) << f.name;
        }
        EXPECT_EQ(z.marke, f.markeDanach) << f.name;
    }
}

TEST(Staffelrabatt, FallendeMengeFolgtDenStufenBisAufNull) {
    const Staffeln s = staffeln({{"10", "5"}, {"20", "10"}});
    StaffelZustand z{true, false};
    Decimal rabatt = d("0");
    rabatt = staffelrabatt(s, d("25"), rabatt, z).value();
    EXPECT_EQ(rabatt, d("10"));
    z.marke = true;  // the quantity change sets the mark again
    rabatt = staffelrabatt(s, d("15"), rabatt, z).value();
    EXPECT_EQ(rabatt, d("5"));
    z.marke = true;
    rabatt = staffelrabatt(s, d("5"), rabatt, z).value();
    EXPECT_EQ(rabatt, d("0"));
    EXPECT_TRUE(z.marke) << "a later larger quantity still adjusts";
    EXPECT_EQ(staffelrabatt(s, d("12"), rabatt, z).value(), d("5"));
    // Without the mark nothing is adjusted, and a typed discount is never reset.
    EXPECT_FALSE(staffelrabatt(s, d("25"), rabatt, z).has_value());
    StaffelZustand getippt{true, false};
    EXPECT_FALSE(staffelrabatt(s, d("5"), d("7"), getippt).has_value());
}

TEST(Preisblock, AnzeigenUndBearbeitbarkeit) {
    PositionsPreisDaten p;
    p.preis.vko = d("100");
    p.preis.rab = d("10");
    p.preis.tz = d("10");
    p.menge = d("3");
    p.stammartikel = 0;
    p.mindestpreis = d("80");
    p.stammpreis = d("120");
    Preisblock b = preisblock(p);
    EXPECT_EQ(b.stueckpreis, d("99"));
    EXPECT_EQ(b.gesamtwert, d("297"));
    EXPECT_EQ(b.mindestpreis, d("0")) << "no master article";
    EXPECT_EQ(b.stammpreis, d("0"));
    EXPECT_FALSE(b.stammTasten);
    EXPECT_TRUE(b.transportSichtbar);
    EXPECT_FALSE(b.leistungsstandSichtbar);

    p.stammartikel = 7;
    p.zwischensumme = true;
    b = preisblock(p);
    EXPECT_EQ(b.mindestpreis, d("80"));
    EXPECT_TRUE(b.stammTasten);
    EXPECT_FALSE(b.grundpreisEditierbar);
    EXPECT_FALSE(b.fixEditierbar);
    EXPECT_FALSE(b.transportSichtbar);

    PositionsPreisDaten r;
    r.preis.vko = d("33.33");
    r.preis.fort = d("30");
    r.menge = d("1");
    r.auftragsart = 13;
    r.rgtyp = 2;
    b = preisblock(r);
    EXPECT_EQ(b.stueckpreis, d("10"));
    EXPECT_TRUE(b.leistungsstandSichtbar);
    EXPECT_TRUE(b.leistungsstandEditierbar);
    r.auftragsart = 11;  // only invoices and credit notes show the progress field
    b = preisblock(r);
    EXPECT_FALSE(b.leistungsstandSichtbar);
    r.eltern = 5;
    EXPECT_FALSE(preisblock(r).transportSichtbar) << "sub-positions are not counted";
}

}  // namespace
}  // namespace mivo::sales
