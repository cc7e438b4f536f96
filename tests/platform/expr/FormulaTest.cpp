// The formulas users store for areas, quantities and characteristics, with the figures
// the business cases expect.
#include "ExprTestSupport.h"

#include "platform/expr/Functions.h"

#include <cmath>

using namespace mivo::expr;
using namespace mivo::expr::test;

namespace {

// Area symbols of a bill-of-material line: B, L and H in metres, D and S in millimetres;
// there is no T.
void setAreaSymbols(Variables& v, double widthMm, double lengthMm, double diameterMm, double thicknessMm) {
    v.set("B", Value(widthMm / 1000));
    v.set("L", Value(lengthMm / 1000));
    v.set("H", Value(lengthMm / 1000));
    v.set("D", Value(diameterMm));
    v.set("S", Value(thicknessMm));
}

TEST(Formulas, AreaFormulasOfALine) {
    Variables line;
    setAreaSymbols(line, 1250, 2500, 50, 3);
    struct Case {
        const char* formula;
        double area;
    } cases[] = {
        {"ROUND(B * L, 3)", 3.125},
        {"2*B*L", 6.25},                 // both sides
        {"2 * b * l", 6.25},             // symbols in lower case
        {"PI()*D*L", M_PI * 50 * 2.5},   // round tube: D stays in mm
        {"IIF(B > 1, CEILING(B * H), FLOOR(B * H))", 4},
        {"IIF(BETWEEN(S, 2, 5), B * L * 2, B * L)", 6.25},
        {"ROUND((B + L) * 2 * S / 1000, 2)", 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_NEAR(eval(QString::fromLatin1(c.formula), line).asNumber(), c.area, 1e-9);
    }
    // Area formulas may use these functions and no others.
    const FunctionLibrary areaFunctions = FunctionLibrary::only({"IIF", "ROUND", "CEILING", "FLOOR", "BETWEEN", "PI"});
    CompileOptions area;
    area.functions = &areaFunctions;
    EXPECT_NEAR(eval("ROUND(PI() * D * L, 2)", line, area).asNumber(), 392.7, 1e-9);
    EXPECT_EQ(errorOf("LEN('abc') * B", line, area), "Unbekannte Funktion: LEN");
    // The depth T is not among the symbols: the formula fails (the caller shows
    // "Fehler bei der Formelberechnung" and takes area 0).
    EXPECT_EQ(errorOf("2 * T +2 * B * L", line), "Variable 'T' nicht gefunden");
}

TEST(Formulas, QuantityAndWeightFromDimensions) {
    Variables dims;
    dims.set("nbreit", Value(1000));
    dims.set("nhoch", Value(2000));
    dims.set("ndick", Value(3));
    dims.set("ndu", Value(0));
    dims.set("ndu2", Value(0));
    dims.set("ntief", Value(0));
    dims.set("nmenge", Value(1));
    // Sheet: m² × mm gives dm³; times 7.85 kg/dm³ the weight.
    EXPECT_DOUBLE_EQ(eval("nbreit/1000 * nhoch/1000 * ndick", dims).asNumber(), 6);
    EXPECT_DOUBLE_EQ(eval("ROUND(nbreit/1000 * nhoch/1000 * ndick * 7.85, 3)", dims).asNumber(), 47.1);
    // Tube of 50 mm outer diameter and 2 mm wall, 2 m long: length × ring area.
    dims.set("ndu", Value(50));
    dims.set("ndick", Value(2));
    const double ring = (25.0 * 25 - 23.0 * 23) * M_PI / 1000;
    EXPECT_NEAR(eval("nhoch/1000 * ((ndu/2)^2 * PI() / 1000 - ((ndu - 2*ndick)/2)^2 * PI() / 1000)", dims).asNumber(),
                2 * ring, 1e-12);
    // A formula that sees a thickness of 0 still evaluates (the quantity is then 0).
    dims.set("ndick", Value(0));
    EXPECT_DOUBLE_EQ(eval("nbreit/1000 * nhoch/1000 * ndick", dims).asNumber(), 0);
}

TEST(Formulas, ArticleDimensionsAndParameters) {
    Variables art;
    art.set("B", Value(600));
    art.set("H", Value(2100));
    art.set("T", Value(40));
    for (int i = 1; i <= 6; ++i)
        art.set(QString("P%1").arg(i), Value(i * 10));
    EXPECT_EQ(eval("B - 2 * P1", art), Value(580));
    EXPECT_EQ(eval("IIF(H > 2000, ROUND(H / 3, 0), H)", art), Value(700));
    EXPECT_EQ(eval("T + P6", art), Value(100));
}

TEST(Formulas, CharacteristicsByNumberAndTheValueJustEntered) {
    Variables v;
    v.setArray("MG", {Value(4), Value(2.5), Value(0), Value(0), Value(0)});
    v.set("mw", Value(12));
    CompileOptions o;
    o.arrays = {"MG"};
    EXPECT_EQ(eval("MG(1) * MG(2)", v, o), Value(10));
    EXPECT_EQ(eval("mw > 0 .AND. mw <= 100", v, o), Value(true));
    EXPECT_EQ(eval("BETWEEN(mw, MG(1), 10)", v, o), Value(false));  // a failed plausibility line
    EXPECT_EQ(eval("IIF(MG(3) = 0, MG(1), MG(1) / MG(3))", v, o), Value(4));
    EXPECT_THROW(eval("MG(6)", v, o), ExprError);  // sized to the article's characteristics
}

TEST(Formulas, MergeFieldTexts) {
    Variables v;
    v.set("adt_nmenge", Value(12.5));
    v.set("adt_cbez", Value("Blech  "));
    v.set("auf_dldate", Value(QDate(2025, 3, 7)));
    EXPECT_EQ(eval("ALLTRIM(adt_cbez) + ', ' + ALLTRIM(STR(adt_nmenge, 10, 2)) + ' Stk'", v), Value("Blech, 12.50 Stk"));
    EXPECT_EQ(eval("'Liefertermin: ' + DTOC(auf_dldate)", v), Value("Liefertermin: 07.03.2025"));
    EXPECT_EQ(eval("'KW ' + TRANSFORM(WEEK(auf_dldate, 2, 2))", v), Value("KW 10"));
}

}  // namespace

#include "platform/expr/MergeTemplate.h"

namespace {

TEST(MergeTemplates, FieldsBetweenAnglesAreEvaluated) {
    Variables v;
    v.set("adr_cname", Value("Müller GmbH"));
    v.set("nbetrag", Value(1234.5));
    v.set("dvon", Value(QDate(2025, 1, 31)));
    const MergeTemplate t = MergeTemplate::compile(
        "An <<ALLTRIM(adr_cname)>>: <<TRANSFORM(nbetrag, '#,###.##')>> EUR bis <<dvon>>, <<nbetrag > 1000>> << offen");
    EXPECT_TRUE(t.hasFields());
    EXPECT_EQ(t.render(v), "An Müller GmbH: 1.234,50 EUR bis 31.01.2025, .T. << offen");
    EXPECT_FALSE(MergeTemplate::compile("kein Feld").hasFields());
    // A missing name fails the whole text; the caller writes "Feld nicht vorhanden".
    EXPECT_THROW(MergeTemplate::compile("<<gibtsnicht>>").render(v), ExprError);
    try {
        MergeTemplate::compile("abc <<1 +>>");
        ADD_FAILURE();
    } catch (const ExprError& e) {
        EXPECT_EQ(e.position(), 10);
    }
}

}  // namespace
