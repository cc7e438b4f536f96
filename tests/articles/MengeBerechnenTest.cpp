/*
 * Checks the calculator that turns dimensions, article data and an optional form formula into a
 * quantity, a weight and unit names. Most cases are rows of a table, built by small helpers from
 * an input and an article and run with fixed units in memory; a final group reads article and
 * units from a database. Status texts travel over the application-wide event object, while formula
 * errors go to a message box and the error log, so the tests install listeners for these before
 * they calculate. Dimensions are in millimetres, and expected values are exact decimals except
 * where pi is involved.
 */
#include "ArticleTenant.h"

#include "articles/MengeBerechnen.h"
#include "frame/core/AppEvents.h"
#include "platform/db/Cursor.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace mivo;
using articles::KalkArtikel;
using articles::MengeEingabe;
using articles::MengeErgebnis;
using db::Decimal;
using test::dec;

namespace {

// These are ids, not the unit types given as third value in the list below: kStueck has id 2 and
// type 4, kQm id 4 and type 2. Mixing up the two would pick another unit.
enum Einheit : qint64 { kStunde = 1, kStueck = 2, kKilo = 3, kQm = 4, kMeter = 5 };

articles::Mengeneinheiten einheiten() {
    articles::Mengeneinheiten u;
    u.add({kStunde, QStringLiteral("Std."), 5});  // not a piece: the first piece unit comes after it
    u.add({kStueck, QStringLiteral("Stück"), 4});
    u.add({kKilo, QStringLiteral("kg"), 3});
    u.add({kQm, QStringLiteral("m²"), 2});
    u.add({kMeter, QStringLiteral("lfdm"), 1});
    return u;
}

// Loaded once and kept until the program ends, so the reference can be handed to any number of
// calculators.
const articles::MaterialFormKatalog& geliefert() {
    static const auto k = articles::MaterialFormKatalog::laden(QStringLiteral(MIVO_SHIPPED_TABLES));
    return k;
}

// Forms of the tests' own: a sheet formula over the thickness, one over an article field, two broken ones.
const articles::MaterialFormKatalog& eigene() {
    // The ids start at 90 because the case table chooses this catalogue by nform >= 90. Row 92
    // does not parse, 93 divides by zero, and 94 yields a text where a number is needed.
    static const auto k = articles::MaterialFormKatalog::ausText(
        QStringLiteral("mf_nid;mf_cform;mf_cformel;mf_cabmess;mf_csymbol;mf_lbreit;mf_ltief;mf_ldu;mf_ldu2;mf_ldick\n"
                       "90;Platte;nbreit / 1000 * nhoch / 1000 + ndick;;;1;0;0;0;1\n"
                       "91;Zuschnitt;nhoch / 1000 * art_nbreit / 1000;;;0;0;0;0;0\n"
                       "92;Kaputt;nhoch * (;;;0;0;0;0;0\n"
                       "93;Null;nhoch / (nbreit - nbreit);;;1;0;0;0;0\n"
                       "94;Text;'Rohr';;;0;0;0;0;0\n"),
        QStringLiteral("test"));
    return k;
}

// Id 1 matches the default nartid of the input helper. The purchase price 12.34 is fixed because
// the case loop expects exactly that value wherever an article is passed.
KalkArtikel artikel(int kind, const char* weight, qint64 preis = kStueck, qint64 menge = kStueck) {
    KalkArtikel a;
    a.nid = 1;
    a.ngewart = kind;
    a.ngew = dec(weight);
    a.neinid = preis;
    a.neinid2 = menge;
    a.nek = dec("12.34");
    a.nvk = dec("19.90");
    a.nnr = QStringLiteral("4711");
    return a;
}

// The unit names default to "Stück", so a row spells them out just where they differ or where a
// later member has to be set. Members are filled by position; a new one belongs at the end.
struct Fall {
    const char* name;
    MengeEingabe in;
    std::optional<KalkArtikel> art;  // none with nartid set: the article was not found
    const char* nmenge;
    const char* ngew;               // exact; empty: compared with `ungefaehr`
    double ungefaehr = 0;
    QString mengeneinheit = QStringLiteral("Stück");
    QString preiseinheit = QStringLiteral("Stück");
    QStringList status = {};
};

// Width, height and thickness come as text so that values like 2345.6 become exact decimals and
// not rounded doubles. The length of a bar is given as height.
MengeEingabe masse(const char* b, const char* h, const char* t, qint64 nartid = 1) {
    MengeEingabe in;
    in.nartid = nartid;
    in.nbreit = dec(b);
    in.nhoch = dec(h);
    in.ndick = dec(t);
    return in;
}

// A piece of 6000 mm with outer diameter, inner diameter and wall. The wall goes into the
// thickness field, and form 0 means that no formula is used.
MengeEingabe rohr(const char* du, const char* du2, const char* wand, qint64 form = 0) {
    MengeEingabe in = masse("0", "6000", wand);
    in.ndu = dec(du);
    in.ndu2 = dec(du2);
    in.nform = form;
    return in;
}

// Takes the input by value and returns the changed copy, so a table row can state its deviation in
// place without touching other rows.
MengeEingabe mit(MengeEingabe in, const std::function<void(MengeEingabe&)>& change) {
    change(in);
    return in;
}

KalkArtikel mitArt(KalkArtikel a, const std::function<void(KalkArtikel&)>& change) {
    change(a);
    return a;
}

// Radii: 60.3 / 2 = 30.15 outside, and 30.15 - 2.9 = 27.25 inside, the same as 54.5 / 2. Wall and
// inner diameter therefore describe one tube, and the cases giving either or both expect the same
// weight of about 24.631.
const double kRohr = 6.0 * (30.15 * 30.15 - 27.25 * 27.25) * std::numbers::pi / 1000 * 7.85;
// The same bar without a bore, about 134.507; expected when neither wall nor inner diameter is
// given.
const double kRund = 6.0 * 30.15 * 30.15 * std::numbers::pi / 1000 * 7.85;

// The sheet rows show how the price unit picks the quantity: 1 m × 2 m × 3 mm × 7.85 weighs 47.1.
// Priced in kg the quantity is 47.1, priced in m² it is 2, and the weight is the same in both.
std::vector<Fall> faelle() {
    return {
        {"ohne Eingaben", MengeEingabe{}, std::nullopt, "1", "0"},
        {"Blech kg", masse("1000", "2000", "3"), artikel(4, "7.85", kKilo), "47.1", "47.1", 0, QStringLiteral("Stück"),
         QStringLiteral("kg")},
        {"Blech m²", masse("1000", "2000", "3"), artikel(4, "7.85", kQm), "2", "47.1", 0, QStringLiteral("Stück"),
         QStringLiteral("m²")},
        {"Rohr mit Wand", rohr("60.3", "0", "2.9"), artikel(4, "7.85"), "1", nullptr, kRohr},
        {"Rohr mit Innen-Ø", rohr("60.3", "54.5", "0"), artikel(4, "7.85"), "1", nullptr, kRohr},
        {"Rohr mit Wand und Innen-Ø", rohr("60.3", "54.5", "2.9"), artikel(4, "7.85"), "1", nullptr, kRohr},
        {"Rundstahl ohne Wand", rohr("60.3", "0", "0"), artikel(4, "7.85"), "1", nullptr, kRund},
        {"Rohrformel mit Innen-Ø", rohr("60.3", "54.5", "0", 3), artikel(4, "7.85"), "1", nullptr, kRohr},
        {"Rohrformel mit Wand", rohr("60.3", "0", "2.9", 3), artikel(4, "7.85"), "1", nullptr, kRohr},
        {"Art 4 ohne Stärke", masse("1000", "2000", "0"), artikel(4, "7.85"), "1", "0", 0, QStringLiteral("Stück"),
         QStringLiteral("Stück"), {QStringLiteral("Es fehlt die Angabe der Stärke 4711")}},
        {"Art 4 mit Stärke des Artikels", masse("1000", "2000", "0"),
         mitArt(artikel(4, "7.85"), [](KalkArtikel& a) { a.ndick = dec("2"); }), "1", "31.4"},
        {"Art 3 nur Länge", masse("0", "2500", "0"), artikel(3, "1"), "1", "2.5", 0, QStringLiteral("Stück"),
         QStringLiteral("Stück"), {QStringLiteral("Es fehlt eine Abmessung")}},
        {"Art 3 Stärke zählt nicht", masse("1000", "2000", "5"), artikel(3, "2"), "1", "4"},
        {"Art 2 ohne Länge", masse("300", "0", "0"), artikel(2, "4.5"), "1", "4.5"},
        {"Art 1", masse("300", "2000", "4"), artikel(1, "0.75"), "1", "0.75"},
        {"Mengeneinheit kg, Gewicht von Hand", mit(masse("1000", "2000", "3"), [](MengeEingabe& in) {
             // With kg as the quantity unit, the weight of 5 entered by hand does not come
             // through: quantity and weight are both 1.
             in.lman = true;
             in.ngew = dec("5");
         }),
         artikel(4, "7.85", kKilo, kKilo), "1", "1", 0, QStringLiteral("kg"), QStringLiteral("kg")},
        {"Preiseinheit lfdm ohne Länge", masse("300", "0", "0"), artikel(1, "1", kMeter), "1", "1", 0,
         QStringLiteral("Stück"), QStringLiteral("lfdm")},
        {"Preiseinheit lfdm", masse("300", "2345.6", "0"), artikel(1, "1", kMeter), "2.346", "1", 0,
         QStringLiteral("Stück"), QStringLiteral("lfdm")},
        {"Preiseinheit m² ohne Breite", masse("0", "2000", "0"), artikel(1, "1", kQm), "0", "1", 0,
         QStringLiteral("Stück"), QStringLiteral("m²")},
        {"Gewicht abfragen", mit(masse("1000", "2000", "3"), [](MengeEingabe& in) { in.ngew = dec("12.5"); }),
         mitArt(artikel(4, "7.85"), [](KalkArtikel& a) { a.lgew = true; }), "1", "12.5"},
        {"Einheiten des Artikels", mit(masse("0", "2000", "0"), [](MengeEingabe& in) {
             // Without larteinheit the caller's units are overruled by those of the article: 2000
             // mm give 2 lfdm, and 2 × 3 gives the weight 6.
             in.neinid = kKilo;
             in.neinid2 = kKilo;
         }),
         artikel(2, "3", kMeter, kStueck), "2", "6", 0, QStringLiteral("Stück"), QStringLiteral("lfdm")},
        {"Einheiten des Aufrufers", mit(masse("0", "2000", "0"), [](MengeEingabe& in) {
             // With larteinheit set the caller's units hold: neinid is the price unit, kg, so the
             // quantity equals the weight of 6, and neinid2 names the quantity unit, m².
             in.neinid = kKilo;
             in.neinid2 = kQm;
             in.larteinheit = true;
         }),
         artikel(2, "3", kMeter, kStueck), "6", "6", 0, QStringLiteral("m²"), QStringLiteral("kg")},
        {"Formel sieht bei Art 3 keine Stärke", mit(masse("1000", "2000", "3"), [](MengeEingabe& in) { in.nform = 90; }),
         artikel(3, "10"), "1", "20"},
        {"Artikel nicht gefunden", mit(masse("1000", "2000", "3", 999), [](MengeEingabe& in) {
             // An article was asked for but not found, so the entered weight 8 and the unit kg are
             // dropped and the piece unit takes over.
             in.ngew = dec("8");
             in.neinid = kKilo;
         }),
         std::nullopt, "1", "0"},
        {"unbekannte Einheit", mit(masse("0", "2000", "0", 0), [](MengeEingabe& in) {
             // With nartid 0 no article is expected and the entered weight 3 stands. The unknown
             // unit 77 gives an empty name and leaves the quantity at 1.
             in.ngew = dec("3");
             in.neinid = 77;
         }),
         std::nullopt, "1", "3", 0, QStringLiteral("Stück"), QString()},
    };
}

// The status texts reach the main window's status line as they arise; none is a box.
TEST(MengeBerechnen, CasesOfTheCalculator) {
    frame::ScriptedMessageService messages;
    QStringList statuszeile;
    QObject listener;
    // The event object outlives this test. The listener as context ends the connection when it is
    // destroyed, which happens before the list it writes to goes, as it is declared later.
    QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, &listener,
                     [&statuszeile](const QString& text) { statuszeile << text; });
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.name);
        const articles::MaterialFormKatalog& formen = f.in.nform >= 90 ? eigene() : geliefert();
        articles::Kalkulation kalk(einheiten(), formen);
        // Cleared right before the calculation, so that texts of the case before are not counted
        // here.
        statuszeile.clear();
        const MengeErgebnis r = kalk.berechnen(f.in, f.art ? &*f.art : nullptr);
        EXPECT_EQ(statuszeile, f.status);
        EXPECT_EQ(r.nmenge, dec(f.nmenge));
        // A null ngew marks the cases involving pi, whose weight cannot be written as an exact
        // decimal.
        if (f.ngew)
            EXPECT_EQ(r.ngew, dec(f.ngew));
        else
            EXPECT_NEAR(r.ngew.toDouble(), f.ungefaehr, 1e-9);
        EXPECT_EQ(r.mengeneinheit, f.mengeneinheit);
        EXPECT_EQ(r.preiseinheit, f.preiseinheit);
        EXPECT_EQ(r.statustexte, f.status);
        EXPECT_TRUE(r.formelfehler.isEmpty()) << r.formelfehler.toStdString();
        EXPECT_EQ(r.nek, f.art ? dec("12.34") : Decimal());
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
}

TEST(MengeBerechnen, TheTubeOf6000By60Point3With2Point9Wall) {
    articles::Kalkulation kalk(einheiten(), geliefert());
    const KalkArtikel a = artikel(4, "7.85");
    const MengeErgebnis r = kalk.berechnen(rohr("60.3", "0", "2.9"), &a);
    EXPECT_EQ(*r.ngew.rescaled(3), dec("24.631"));
    // Dividing the weight by 7.85 leads back to the volume: 6 × (30.15² - 27.25²) × pi / 1000 =
    // 3.13770.
    EXPECT_EQ(*Decimal::div(r.ngew, dec("7.85"))->rescaled(5), dec("3.13770"));
    EXPECT_EQ(r.neinid, kStueck);
    EXPECT_EQ(r.neinid2, kStueck);
}

// A calculator reused for the next line keeps nothing of the line before: units, inner
// diameter and article fields all come from the call.
TEST(MengeBerechnen, EveryCallTakesAllItsInputs) {
    frame::ScriptedMessageService messages;
    articles::Kalkulation kalk(einheiten(), eigene());
    // The first call sets everything that could linger: an inner diameter, two units of its own
    // and the switch that makes them count.
    MengeEingabe erste = rohr("60.3", "54.5", "0");
    erste.neinid = kKilo;
    erste.neinid2 = kMeter;
    erste.larteinheit = true;
    const KalkArtikel a = artikel(4, "7.85");
    const MengeErgebnis r1 = kalk.berechnen(erste, &a);
    EXPECT_EQ(r1.mengeneinheit, QStringLiteral("lfdm"));

    // Same outer diameter but no bore: a kept 54.5 would give 24.631 and not 134.507.
    const MengeErgebnis r2 = kalk.berechnen(rohr("60.3", "0", "0"), &a);
    EXPECT_NEAR(r2.ngew.toDouble(), kRund, 1e-9) << "no inner diameter of the line before";
    EXPECT_EQ(r2.mengeneinheit, QStringLiteral("Stück"));
    EXPECT_EQ(r2.preiseinheit, QStringLiteral("Stück"));

    const MengeErgebnis r3 = kalk.berechnen(MengeEingabe{}, nullptr);
    EXPECT_EQ(r3.nmenge, Decimal(1));
    EXPECT_EQ(r3.ngew, Decimal());
    EXPECT_EQ(r3.nek, Decimal()) << "no prices of the article before";
    EXPECT_EQ(r3.neinid, kStueck);
}

TEST(MengeBerechnen, AFailingFormulaIsReportedAndTheQuantityBeforeItStands) {
    QTemporaryDir logs;
    // Sends the error log to a temporary folder, so the entries checked below come from this test.
    frame::setErrorLogLocation(logs.path(), QStringLiteral("mivo"));
    struct Fehler {
        qint64 form;
        const char* name;
    };
    // The three forms fail at different stages, in parsing, in calculating and in the type of the
    // result, yet are reported the same way.
    for (const Fehler& f : {Fehler{92, "Kaputt"}, Fehler{93, "Null"}, Fehler{94, "Text"}}) {
        SCOPED_TRACE(f.name);
        // Created anew for each form, so the count of exactly one message is not raised by the
        // form before.
        frame::ScriptedMessageService messages;
        articles::Kalkulation kalk(einheiten(), eigene());
        const KalkArtikel a = artikel(3, "2");
        const MengeErgebnis r = kalk.berechnen(mit(masse("1000", "2000", "0"), [&](MengeEingabe& in) { in.nform = f.form; }), &a);
        EXPECT_EQ(r.ngew, dec("4")) << "q = 2 m² before the formula";
        EXPECT_FALSE(r.formelfehler.isEmpty());
        ASSERT_EQ(messages.shown().size(), 1u);
        const QString lead = QStringLiteral("Fehler in Formel der Materialform \"%1\"").arg(QString::fromLatin1(f.name));
        EXPECT_TRUE(messages.shown().front().text.contains(lead)) << messages.shown().front().text.toStdString();
        QFile log(frame::errorLogPath(QDate::currentDate().year()));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The log keeps growing over the three forms; the form's name in the searched text ties
        // the entry to this round.
        EXPECT_TRUE(QString::fromLocal8Bit(log.readAll()).contains(lead));
    }
}

class MengeAusDatenbank : public test::ArticleTenant {};

// The article comes from the database, its fields reach the formula, and a line without an
// article cannot see the fields of the one before.
TEST_P(MengeAusDatenbank, TheArticleIsReadForEachCall) {
    const qint64 qm = unit(QStringLiteral("m²"), 2);
    const qint64 stueck = unit(QStringLiteral("Stück"), 4);
    const qint64 id = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                             {{QStringLiteral("art_nnr"), QStringLiteral("A-1")},
                              {QStringLiteral("art_ngewart"), 3},
                              {QStringLiteral("art_ngew"), 10},
                              {QStringLiteral("art_nbreit"), 500},
                              {QStringLiteral("art_neinid"), qm},
                              {QStringLiteral("art_neinid2"), stueck},
                              {QStringLiteral("art_nek"), 3.5}});
    auto s = session();
    articles::Kalkulation kalk(*s, eigene());
    // The width is left at 0 so that it can come from nowhere but the article: 2000 / 1000 × 500 /
    // 1000 = 1, times the weight of 10.
    MengeEingabe in = masse("0", "2000", "0", id);
    in.nform = 91;
    const MengeErgebnis r = kalk.menge_berechnen(in);
    EXPECT_TRUE(r.formelfehler.isEmpty()) << r.formelfehler.toStdString();
    EXPECT_EQ(r.ngew, Decimal(10)) << "q = 2 m × 0.5 m from the article's width";
    EXPECT_EQ(r.preiseinheit, QStringLiteral("m²"));
    EXPECT_EQ(r.nek, dec("3.5"));

    // Changed behind the calculator's back with plain SQL. The same object has to return 20 for
    // the same input; a kept article would still give 10.
    db->exec(QStringLiteral("UPDATE artikel SET art_ngew = 20"));
    EXPECT_EQ(kalk.menge_berechnen(in).ngew, Decimal(20)) << "read again, not kept";

    // Form 91 needs art_nbreit, which exists only with an article. The error proves that the 500
    // of the call before is gone.
    in.nartid = 0;
    const MengeErgebnis ohne = kalk.menge_berechnen(in);
    EXPECT_FALSE(ohne.formelfehler.isEmpty()) << "art_nbreit is no longer known";
    EXPECT_EQ(ohne.nek, Decimal());

    // No row has this id. The unit falls back to "Stück", so the m² of the article read earlier is
    // not carried over either.
    in.nartid = id + 100;
    const MengeErgebnis unbekannt = kalk.menge_berechnen(in);
    EXPECT_EQ(unbekannt.ngew, Decimal()) << "an unknown article weighs nothing";
    EXPECT_EQ(unbekannt.preiseinheit, QStringLiteral("Stück"));
}

INSTANTIATE_TEST_SUITE_P(Engines, MengeAusDatenbank, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
