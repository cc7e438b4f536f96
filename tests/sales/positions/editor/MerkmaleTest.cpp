#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "sales/positions/editor/Merkmale.h"

namespace mivo::test {
namespace {

class Merkmale : public EditorseitenTenant {
protected:
    void SetUp() override {
        EditorseitenTenant::SetUp();
        art = artikel("M-1");
        const qint64 mm = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("mm")}});
        breite = merkmal(1, 1, 1, "Breite", {{s("mer_neinid"), mm}});
        hoehe = merkmal(1, 2, 2, "Höhe", {{s("mer_mauswahl"), s("mw > 0\nmw <= 100")}});
        flaeche = merkmal(2, 3, 3, "Fläche", {{s("mer_mformel1"), s("MG(1) * MG(2)")}});
        farbe = merkmal(4, 4, 4, "Farbe");
        rot = merkmal(5, 5, 0, "rot", {{s("mer_nparent"), farbe}});
        blau = merkmal(5, 6, 0, "blau", {{s("mer_nparent"), farbe}});
        lack = merkmal(1, 7, 5, "Lackdicke", {{s("mer_nparent"), rot}});
        ton = merkmal(3, 8, 0, "Farbton", {{s("mer_nparent"), rot}});
        adtid = position(dokument(11), "1", "1", {{s("adt_npos"), s("001")}, {s("adt_nartid"), art}, {s("adt_nartid2"), art}});
    }

public:
    qint64 merkmal(int kind, int sort, int nr, const char* bez, QVariantMap v = {}) {
        v.insert(s("mer_nartid"), art);
        v.insert(s("mer_nart"), kind);
        v.insert(s("mer_nsort"), sort);
        v.insert(s("mer_nnr"), nr);
        v.insert(s("mer_cbez"), s(bez));
        return insert("merkmale", "mer_nid", std::move(v));
    }
    std::vector<qint64> zeilen(const sales::Merkmalwerte& w) {
        std::vector<qint64> z;
        for (const sales::MerkmalZeile& r : w.zeilen())
            z.push_back(r.merkmal);
        return z;
    }
    qint64 art = 0, breite = 0, hoehe = 0, flaeche = 0, farbe = 0, rot = 0, blau = 0, lack = 0, ton = 0, adtid = 0;
};

// MG is sized to the highest number; the product characteristic follows either input.
TEST_P(Merkmale, CalculatedValueFollowsEitherInput) {
    auto e = oeffnen(adtid);
    auto w = sales::Merkmalwerte::oeffnen(*e, art);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->mgGroesse(), 5);
    EXPECT_EQ(w->merkmal(breite)->einheit, s("mm"));
    struct Schritt {
        qint64* merkmal;
        const char* eingabe;
        const char* flaeche;
    } schritte[] = {{&breite, "4", "0"}, {&hoehe, "2,5", "10"}, {&breite, "6", "15"}, {&hoehe, "0,5", "3"}};
    for (const Schritt& st : schritte) {
        EXPECT_TRUE(w->eingabe(*st.merkmal, s(st.eingabe))) << st.eingabe;
        EXPECT_EQ(w->anzeige(flaeche), s(st.flaeche)) << st.eingabe;
    }
    EXPECT_EQ(w->anzeige(hoehe), s("0,5"));
    EXPECT_TRUE(messages.shownTexts().isEmpty());
}

// A value outside its conditions, an uncomputable condition and an uncomputable formula are
// said; the value stays shown, and nothing is saved until they are mended.
TEST_P(Merkmale, InvalidValuesAreShownAndNotSaved) {
    db->exec(s("UPDATE \"merkmale\" SET \"mer_mauswahl\" = ? WHERE \"mer_nid\" = ?"), {s("MG(9) > 1"), breite});
    db->exec(s("UPDATE \"merkmale\" SET \"mer_mformel1\" = ? WHERE \"mer_nid\" = ?"), {s("MG(1) / MG(2)"), flaeche});
    auto e = oeffnen(adtid);
    auto w = sales::Merkmalwerte::oeffnen(*e, art);
    ASSERT_TRUE(w);

    EXPECT_FALSE(w->eingabe(hoehe, s("150")));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Plausibilität nicht erfüllt !\nmw > 0\nmw <= 100"));
    EXPECT_EQ(messages.shown().back().title, s("Plausibilität nicht erfüllt"));
    EXPECT_EQ(w->anzeige(hoehe), s("150"));

    EXPECT_FALSE(w->eingabe(breite, s("3")));
    EXPECT_EQ(letzteMeldung(), s("Bei der Berechnung der Formel ist ein Fehler aufgetreten"));
    EXPECT_EQ(w->anzeige(flaeche), s("0,02"));

    EXPECT_FALSE(w->speichern());
    EXPECT_FALSE(e->session().hasPendingChanges());

    db->exec(s("UPDATE \"merkmale\" SET \"mer_mauswahl\" = '' WHERE \"mer_nid\" = ?"), {breite});
    auto v = sales::Merkmalwerte::oeffnen(*e, art);
    EXPECT_TRUE(v->eingabe(hoehe, s("0")) == false);  // 0 fails "mw > 0"
    EXPECT_TRUE(v->nichtBerechnet(flaeche));           // division by zero
    EXPECT_EQ(v->anzeige(flaeche), sales::Merkmalwerte::nichtBerechnetText());
    EXPECT_TRUE(v->eingabe(hoehe, s("4")));
    EXPECT_FALSE(v->nichtBerechnet(flaeche));
    EXPECT_TRUE(v->speichern());

    // Only the formula language's own functions are callable: anything else is not computed.
    for (const char* formel : {"FILE('c:\\\\boot.ini')", "EVALUATE('1')", "MG(1) + UNBEKANNT(2)", "Aufrunden(MG(1) / 3, 1)"}) {
        db->exec(s("UPDATE \"merkmale\" SET \"mer_mformel1\" = ? WHERE \"mer_nid\" = ?"), {s(formel), flaeche});
        auto f = sales::Merkmalwerte::oeffnen(*e, art);
        f->eingabe(breite, s("1"));
        EXPECT_EQ(f->nichtBerechnet(flaeche), QString::fromUtf8(formel).startsWith(u'A') == false) << formel;
    }
}

// The German formula functions.
TEST_P(Merkmale, FormulaFunctions) {
    struct Fall {
        const char* formel;
        const char* ergebnis;
    } faelle[] = {
        {"Wenn(MG(1) > 2, 1, 2)", "1"},     {"Runden(MG(1) / 3, 2)", "2,33"}, {"Aufrunden(MG(1) / 3, 1)", "2,4"},
        {"Abrunden(MG(1) / 3)", "2"},        {"Wenn(Zwischen(MG(1), 1, 9), MG(1) * 2, 0)", "14"},
        {"Aufrunden(MG(1) * 10, -1)", "70"},
    };
    for (const Fall& f : faelle) {
        db->exec(s("UPDATE \"merkmale\" SET \"mer_mformel1\" = ? WHERE \"mer_nid\" = ?"), {s(f.formel), flaeche});
        auto e = oeffnen(adtid);
        auto w = sales::Merkmalwerte::oeffnen(*e, art);
        w->eingabe(breite, s("7"));
        EXPECT_EQ(w->anzeige(flaeche), s(f.ergebnis)) << f.formel;
    }
}

// A stored value naming no option preselects the first; the first choice shows the option's
// sub-characteristics indented below it, a later one adds nothing.
TEST_P(Merkmale, ChoiceBoxAndSubCharacteristics) {
    auto e = oeffnen(adtid);
    insert("aufparam", "adp_nid", {{s("adp_nadtid"), art}, {s("adp_nmerid"), farbe}, {s("adp_cwert"), s("grün")}});
    auto w = sales::Merkmalwerte::oeffnen(*e, art);
    EXPECT_EQ(w->gewaehlteOption(farbe), rot);
    EXPECT_EQ(zeilen(*w), (std::vector<qint64>{breite, hoehe, flaeche, farbe}));
    EXPECT_TRUE(w->auswahl(farbe, rot));
    EXPECT_EQ(zeilen(*w), (std::vector<qint64>{breite, hoehe, flaeche, farbe, lack, ton}));
    EXPECT_TRUE(w->zeilen()[4].eingerueckt);
    EXPECT_TRUE(w->auswahl(farbe, blau));
    EXPECT_EQ(zeilen(*w).size(), 6u);
    EXPECT_EQ(w->gewaehlteOption(farbe), blau);
}

// Saving writes one row per characteristic, options included, keyed by the position's article,
// into the editor's buffer; the editor's save commits them and a reopening shows them.
TEST_P(Merkmale, SaveWritesOneRowPerCharacteristicWithTheEditor) {
    auto e = oeffnen(adtid);
    auto w = sales::Merkmalwerte::oeffnen(*e, art);
    w->eingabe(breite, s("12,5"));
    w->eingabe(hoehe, s("2"));
    w->auswahl(farbe, blau);
    ASSERT_TRUE(w->speichern());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufparam\"")), 0);
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufparam\" WHERE \"adp_nadtid\" = ?"), {art}), 8);
    const auto wert = [&](qint64 m) {
        return db->scalar(s("SELECT \"adp_cwert\" FROM \"aufparam\" WHERE \"adp_nmerid\" = ?"), {m}).toString().trimmed();
    };
    EXPECT_EQ(wert(breite), s("12,5"));
    EXPECT_EQ(wert(flaeche), s("25"));  // the computed value is stored, not the one it had
    EXPECT_EQ(wert(farbe), s("blau"));
    EXPECT_EQ(wert(rot), QString());

    // Saved again: the rows are updated, none added.
    auto v = sales::Merkmalwerte::oeffnen(*e, art);
    EXPECT_EQ(v->anzeige(breite), s("12,5"));
    EXPECT_EQ(v->gewaehlteOption(farbe), blau);
    v->eingabe(breite, s("3"));
    ASSERT_TRUE(v->speichern());
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufparam\"")), 8);
    EXPECT_EQ(wert(flaeche), s("6"));

    const qint64 ohne = artikel("OHNE");
    EXPECT_FALSE(sales::Merkmalwerte::oeffnen(*e, ohne));
}

INSTANTIATE_TEST_SUITE_P(Engines, Merkmale, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
