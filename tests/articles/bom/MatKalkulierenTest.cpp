// The line recalculation: formulas over the owner's measures, price, weight and area; bad input.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/MatKalkulieren.h"
#include "articles/bom/Zeilenpreise.h"

namespace mivo::test {
namespace {

// Holds an owner with known measures and one sheet-metal line, opened in a session. The tests
// change the line in the buffer, recalculate and read the result there.
class MatKalkulieren : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        qm = unit("m²", 2);
        stk = unit("Stk", 4);
        // With 7.85 as the article's weight figure, a sheet of 1 m by 2 m and 3 mm thickness
        // weighs 1 * 2 * 3 * 7.85 = 47.1.
        blech = artikel("BL-3", {{"art_ngewart", 4}, {"art_ngew", 7.85}});
        // These measures are what the formulas see: B is 400, H is 500, T is 20 and P1 is 3.
        owner = artikel("P-1", {{"art_nbreit", 400}, {"art_nhoch", 500}, {"art_ntief", 20}, {"art_nparam1", 3}});
        // The stored unit price 1 is deliberately not the right one, so a recalculated value and
        // an untouched one can be told apart.
        linie = zeile(owner, blech, 1, "10",
                      {{"stu_nbreit", 1000}, {"stu_nhoch", 2000}, {"stu_ndick", 3}, {"stu_neinid", qm}, {"stu_neinid2", stk},
                       {"stu_nek", 10}, {"stu_npreis", 1}, {"stu_cartbez", "Blech"}});
        s = session();
        seiteOeffnen(*s, owner);
    }
    // Line id 0 recalculates the owner's whole bill, any other id that line alone. The owner's
    // measures come from the article cursor of the session, so the page must be open.
    articles::bom::MatKalkErgebnis rechnen(qint64 stuid = 0) {
        articles::MatKalkAufruf a{owner, stuid, true, articles::bom::eignerMasse(*s, QStringLiteral("artikel"), owner), QStringLiteral("stueckliste")};
        return articles::bom::matKalkulieren(*s, a);
    }
    db::Cursor& l() { return *s->cursor("stueckliste"); }
    QString wert(const char* f) {
        l().locateById(linie);
        return dtext(l().value(f));
    }
public:
    // Public because the case table below calls it from lambdas through a MatKalkulieren
    // reference, and a derived test class may not reach protected members that way. It changes the
    // buffer only; nothing is saved.
    void setze(const char* f, const db::Value& v) {
        l().locateById(linie);
        l().setValue(f, v);
    }
    std::unique_ptr<db::DataSession> s;
    qint64 qm = 0, stk = 0, blech = 0, owner = 0, linie = 0;
};

TEST_P(MatKalkulieren, ASheetIsPricedPerSquareMetreAndWeighedFromItsDimensions) {
    const auto e = rechnen();
    EXPECT_EQ(e.berechnet, 1);
    EXPECT_TRUE(e.fehler.isEmpty());
    // 1000 by 2000 mm is 2 m², and at 10 per square metre the price is 20.
    EXPECT_EQ(wert("stu_npreis"), "20");
    EXPECT_EQ(wert("stu_ngew"), "47.1");
    EXPECT_EQ(wert("stu_nqm"), "2");
    EXPECT_FALSE(e.lkalkkunde);
    // The recalculation works in the buffer and leaves saving to its caller, so the database still
    // has the old price.
    EXPECT_EQ(scalar("SELECT stu_npreis FROM stueckliste WHERE stu_nid = ?", {linie}).toDouble(), 1.0) << "nothing committed";
}

TEST_P(MatKalkulieren, FormulasReadTheOwnersMeasuresAndManualValuesStay) {
    struct Fall {
        const char* name;
        const char* feld;
        const char* formel;
        const char* ziel;
        const char* erwartet;
    };
    // With the owner's measures, H*2 is 1000, B + P1 * 10 is 430 and t/4 is 5, the small letter
    // being accepted too. 500 / 3 rounds to the quantity 167.
    const Fall faelle[] = {
        {"length from H", "stu_mformel2", "H*2", "stu_nhoch", "1000"},
        {"width from B and a parameter", "stu_mformel1", "B + P1 * 10", "stu_nbreit", "430"},
        {"depth from T", "stu_mformel3", "t/4", "stu_ntief", "5"},
        {"quantity", "stu_mmenge", "ROUND(H / 3, 0)", "stu_nmenge", "167"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setze(f.feld, db::Value::memo(f.formel));
        rechnen(linie);
        EXPECT_EQ(wert(f.ziel), f.erwartet);
        // Clearing the formula keeps it out of the next case, but the value it produced stays in
        // the line. The part below relies on this for the width.
        setze(f.feld, db::Value::memo(""));
    }
    // The width the formula left (430) and the length 1000 from the formula: 0.43 m² at 10.00;
    // a manual weight and a manual area stay as typed.
    setze("stu_mformel2", db::Value::memo("H*2"));
    // The two flags mark weight and area as entered by hand; without them the recalculation would
    // replace 12.5 and 9.
    setze("stu_lgew", db::Value(true));
    setze("stu_ngew", db::Value::numeric(dec("12.5"), 4));
    setze("stu_lqm", db::Value(true));
    setze("stu_nqm", db::Value::numeric(dec("9"), 7));
    rechnen(linie);
    EXPECT_EQ(wert("stu_nhoch"), "1000");
    EXPECT_EQ(wert("stu_npreis"), "4.3");
    EXPECT_EQ(wert("stu_ngew"), "12.5");
    EXPECT_EQ(wert("stu_nqm"), "9");
}

TEST_P(MatKalkulieren, BadInputIsNamedAndTheLineStaysAsItWas) {
    struct Fall {
        const char* name;
        std::function<void(MatKalkulieren&)> vorbereiten;
        const char* meldung;
    };
    // Two cases break a formula and two break a reference to another table. All of them must come
    // back as an error of the line, not as an abort of the calculation.
    const Fall faelle[] = {
        {"a formula that does not parse", [](MatKalkulieren& t) { t.setze("stu_mformel2", db::Value::memo("H*")); }, "Fehler in Formel"},
        {"an unknown symbol", [](MatKalkulieren& t) { t.setze("stu_mformel1", db::Value::memo("X*2")); }, "Fehler in Formel"},
        {"a missing component", [](MatKalkulieren& t) { t.setze("stu_nuartid", db::Value(qint64(999999))); }, "Der Artikel 999999 existiert nicht"},
        {"a missing unit", [](MatKalkulieren& t) { t.setze("stu_neinid", db::Value(qint64(888888))); }, "Die Preiseinheit 888888 existiert nicht"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new session drops the previous case's uncommitted change, so each case meets exactly
        // one fault in an otherwise good line.
        s = session();
        seiteOeffnen(*s, owner);
        f.vorbereiten(*this);
        const std::size_t vorher = messages.shown().size();
        const auto e = rechnen();
        EXPECT_EQ(e.berechnet, 0);
        ASSERT_EQ(e.fehler.size(), 1);
        // The message names the position and the text of the line, so that it can be found in a
        // long bill.
        EXPECT_TRUE(e.fehler.front().startsWith("Zeile 10 (Blech): ")) << e.fehler.front().toStdString();
        EXPECT_TRUE(e.fehler.front().contains(f.meldung)) << e.fehler.front().toStdString();
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        // Price, length and width are checked together because a fault found late must not leave
        // the line half recalculated.
        EXPECT_EQ(wert("stu_npreis"), "1") << "the line is left as it was";
        EXPECT_EQ(wert("stu_nhoch"), "2000");
        EXPECT_EQ(wert("stu_nbreit"), "1000");
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_npreis <> 1").toInt(), 0) << "nothing committed";
}

TEST_P(MatKalkulieren, TheAreaFollowsTheDimensionsOrTheComponentsFormula) {
    struct Fall {
        const char* name;
        const char* einseitig;
        const char* beidseitig;
        qint64 beschichtung;
        const char* flaeche;
    };
    // The line measures 1250 by 2500 mm, which is 3.125 m², or 6.25 m² for both sides. L and H
    // both stand for the length here. A formula that cannot be evaluated gives 0 and does not fall
    // back to width times length.
    const Fall faelle[] = {
        {"width times length", "", "", 0, "3.125"},
        {"no coating: the formula is not asked", "", "2*B*L", 0, "3.125"},
        {"coated: the two-sided formula wins", "B*L", "2*B*L", 1, "6.25"},
        {"coated: one side", "B*H", "", 1, "3.125"},
        {"a formula over the depth cannot be evaluated", "T*2", "", 1, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The formulas belong to the component and are changed straight in the database, while the
        // measures and the coating are set in the line's buffer.
        db->exec("UPDATE artikel SET art_cqmformel = ?, art_cqmformel2 = ? WHERE art_nid = ?", {f.einseitig, f.beidseitig, blech});
        setze("stu_nbreit", db::Value::numeric(dec("1250"), 2));
        setze("stu_nhoch", db::Value::numeric(dec("2500"), 2));
        // An id other than 0 means that the line is coated; only then are the component's formulas
        // used.
        setze("stu_nbesid", db::Value(f.beschichtung));
        rechnen(linie);
        EXPECT_EQ(wert("stu_nqm"), f.flaeche);
    }
}

TEST_P(MatKalkulieren, TheRegisteredRoutineIsTheSame) {
    ASSERT_TRUE(articles::kalkDienste().matKalkulieren);
    // The call goes through the registered service and passes no owner measures. That makes no
    // difference here, as the line has no formula, and the price must again be 20.
    articles::kalkDienste().matKalkulieren(*s, articles::MatKalkAufruf{owner, 0, true, {}, QStringLiteral("stueckliste")});
    EXPECT_EQ(wert("stu_npreis"), "20");
}

INSTANTIATE_TEST_SUITE_P(Engines, MatKalkulieren, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
