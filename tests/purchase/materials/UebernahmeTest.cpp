// The take-over from purchase orders: the chooser, the quantities dialog's rules, the lines,
// freight and invoiced quantities in one transaction, two workstations at once, and the
// transfer of a line into the article master.
#include "purchase/materials/Bestelluebernahme.h"
#include "purchase/materials/Bestellwahl.h"
#include "purchase/materials/Materialerfassung.h"
#include "purchase/materials/Stammdatenuebernahme.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "tests/purchase/materials/MaterialTenant.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <latch>
#include <thread>

namespace mivo::test {
namespace {

using namespace purchase::materials;

namespace M = mivo::fields::materf;
namespace H = mivo::fields::histuser;

// Adds readers that turn a stored row and its change history into plain text, so a test can
// compare a whole row with one string and a differing field shows up by name.
class UebernahmeTest : public MaterialTest {
protected:
    // The failed expectation does not end the test; an unknown order is recorded as a failure and
    // gives an empty list.
    std::vector<UebernahmeZeile> zeilen(qint64 besid) {
        auto z = posueber3Zeilen(db(), besid);
        EXPECT_TRUE(z.has_value());
        return z.value_or(std::vector<UebernahmeZeile>{});
    }
    // Every field of a stored row as "field=value" (numbers without trailing zeros, marks as
    // ja/nein, dates as dd.MM.yyyy, "-" for the empty one), the ids a case names by their names.
    using Namen = std::map<QString, std::pair<qint64, const char*>>;  // field -> id, its name
    // The result is one string in the cursor's field order. Fields in ohne are left out, which
    // serves keys that differ from run to run.
    std::string alleFelder(const char* table, qint64 id, const Namen& namen, const QStringList& ohne = {}) {
        db::DataSession session(db());
        const QString t = s(table);
        // Opens the row by the key field taken from the table's metadata. A missing row gives
        // "fehlt", so the comparison fails with a readable text.
        db::Cursor& c = session.openTable(t, s("alle"), db::OpenSpec::byKey(session.tableMeta(t).keyField, id));
        if (!c.first())
            return "fehlt";
        QStringList out;
        for (const db::FieldMeta& f : c.fields()) {
            if (ohne.contains(f.name))
                continue;
            const db::Value v = c.value(f.name);
            QString text;
            switch (f.type) {
            case db::FieldType::Logical: text = v.toBool() ? s("ja") : s("nein"); break;
            case db::FieldType::Date: text = v.toDate().isValid() ? v.toDate().toString(s("dd.MM.yyyy")) : s("-"); break;
            case db::FieldType::Integer: {
                const auto name = namen.find(f.name);
                // The name replaces the number just when both the field and the id match. A wrong
                // id therefore appears as a bare number and cannot hide behind the expected name.
                text = name != namen.end() && name->second.first == v.toInt() ? s(name->second.second) : QString::number(v.toInt());
                break;
            }
            case db::FieldType::Numeric:
            case db::FieldType::Currency:
            // Normalising drops trailing zeros, so a stored 6.000 reads as 6 and the expected text
            // does not depend on the scale of the column.
            case db::FieldType::Double: text = v.toDecimal().normalized().toString(); break;
            default: text = v.toString().trimmed();
            }
            out << f.name + u'=' + text;
        }
        return out.join(s(", ")).toStdString();
    }
    // The change history of a row: user and changes of each entry, in the order written; the
    // moment a stamp took stands as <Zeit>.
    std::vector<std::string> historie(const char* table, qint64 id) {
        std::vector<std::string> out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ?")
                                    .arg(s(H::nuser), s(H::changes), s(H::kTable), s(H::ctable), s(H::nid)),
                                {s(table), id});
        // Matches a date followed by a time, such as the stamp of a save. A bare date like
        // 04.03.2026 has no time part and stays in the text, where it can be compared.
        static const QRegularExpression zeit(s("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d"));
        while (q.next())
            out.push_back(QString::number(q.value(0).toInt()).toStdString() + ": " + q.value(1).toString().replace(zeit, s("<Zeit>")).toStdString());
        return out;
    }
};

// Position 001 has 10 ordered and 4 billed, so 6 are offered. Position 002 has 3 ordered and 5
// billed, and the excess is cut to 0 rather than offered as -2. The positions are stored in
// reverse to show that the list is sorted by position.
TEST_P(UebernahmeTest, TheQuantitiesDialogOffersWhatIsNotYetBilledAndAsksOnlyWhenComplete) {
    const qint64 bes = bestellung(lieferant("Stahl AG"));
    bestellposition(bes, "002", "3", {{s("bdt_nueber"), 5}});  // more billed than ordered
    bestellposition(bes, "001", "10", {{s("bdt_nueber"), 4}});
    auto z = zeilen(bes);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].position, s("001"));
    EXPECT_EQ(z[0].menge2, d("6"));
    EXPECT_TRUE(z[0].teilweise()) << "drawn light red";
    EXPECT_EQ(z[1].mengeOrg, d("0"));

    // Taking 5 of the open 6 leaves the order incomplete, so the answer is false without a
    // question.
    z[0].menge2 = d("5");
    {
        frame::ScriptedMessageService m;
        EXPECT_EQ(posueber3Bestaetigen(z), std::optional<bool>(false));
        EXPECT_TRUE(m.shown().empty()) << "incomplete: no question";
    }
    // With 6 of 6 on position 001 and nothing open on 002 the order is complete and the user is
    // asked. No gives false, which means "go on, but the order is not finished"; an empty optional
    // would mean "do not go on".
    z[0].menge2 = d("6");
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        EXPECT_EQ(posueber3Bestaetigen(z), std::optional<bool>(false));
        EXPECT_EQ(m.shownTexts(), QStringList{s("Ist die Bestellung damit vollständig berechnet")});
    }
    alleMengenAufNull(z);
    EXPECT_EQ(z[0].menge2, d("0"));
    EXPECT_FALSE(posueber3Zeilen(db(), 9999).has_value()) << "interner Fehler";

    // A position billed in full offers 0 and still counts as complete, so the question appears
    // here as well, and Yes gives true.
    const qint64 berechnet = bestellung(lieferant("Blech GmbH"));
    bestellposition(berechnet, "001", "10", {{s("bdt_nueber"), 10}});
    auto alle = zeilen(berechnet);
    EXPECT_EQ(alle[0].menge2, d("0"));
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultYes);
    EXPECT_EQ(posueber3Bestaetigen(alle), std::optional<bool>(true));
}

// Taking the full ordered quantities of a partly billed order would charge its billed part
// twice: the over-quantity question comes first.
TEST_P(UebernahmeTest, TakingEverythingOfAPartlyBilledOrderAsksAboutTheExcess) {
    const qint64 bes = bestellung(lieferant("Stahl AG"));
    bestellposition(bes, "001", "10", {{s("bdt_nueber"), 4}});
    bestellposition(bes, "002", "2");
    auto z = zeilen(bes);
    // Sets the full ordered quantities: 10 on position 001, where 6 are open, and 2 on position
    // 002, where 2 are open. Just the first is reported as exceeding.
    allesUebernehmen(z);
    EXPECT_EQ(ueberschritteneMengen(z), QStringList{s("Pos. 001 Menge wird überschritten")});
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        // Refusing gives an empty optional, not false. The single message shown proves that the
        // completeness question is not asked once the user has stopped.
        EXPECT_FALSE(posueber3Bestaetigen(z).has_value());
        ASSERT_EQ(m.shown().size(), 1u);
        EXPECT_EQ(m.shown()[0].title, s("Menge überschritten"));
        EXPECT_TRUE(m.shown()[0].text.endsWith(s("Trotzdem fortsetzen ?")));
    }
}

TEST_P(UebernahmeTest, TheChooserListsTheOrdersOfTheSalesDocumentOnce) {
    const qint64 stahl = lieferant("Stahl AG"), blech = lieferant("Blech GmbH");
    const qint64 a = auftrag();
    const qint64 pos = position(a, "001");
    // This order belongs to the sales document in two ways, through its position and through an
    // auftragbestell row, and must still appear once.
    const qint64 beide = bestellung(stahl, {{s("bes_nextid"), s("B-1")}});
    bestellposition(beide, "001", "1", {{s("bdt_nadtid"), pos}});
    insert("auftragbestell", "aub_nid", {{s("aub_nbesid"), beide}, {s("aub_naufid"), a}});
    // The remaining orders are tied to the document by their header. The one with status 1 is a
    // price request and is left out of the lists; the one with bes_lueber set drops out when the
    // third argument is true.
    const qint64 kopf = bestellung(blech, {{s("bes_naufid"), a}});
    const qint64 anfrage = bestellung(stahl, {{s("bes_naufid"), a}, {s("bes_nstatus"), 1}});
    const qint64 berechnet = bestellung(stahl, {{s("bes_naufid"), a}, {s("bes_lueber"), true}});
    bestellung(stahl);  // of another document

    const auto ids = [](const std::vector<BestellWahlZeile>& l) {
        std::vector<qint64> r;
        for (const auto& z : l)
            r.push_back(z.besid);
        return r;
    };
    // The vectors are compared as a whole, so the order of the entries is checked along with their
    // ids. A supplier of 0 means no restriction.
    EXPECT_EQ(ids(uebbestellListe(db(), a, false, 0)), (std::vector<qint64>{beide, kopf, berechnet}));
    EXPECT_EQ(ids(uebbestellListe(db(), a, true, 0)), (std::vector<qint64>{beide, kopf}));
    EXPECT_EQ(ids(uebbestellListe(db(), a, true, blech)), std::vector<qint64>{kopf});
    // Document 0 lifts the restriction to one document: of the five orders stored, all but the
    // price request remain.
    EXPECT_EQ(uebbestellListe(db(), 0, false, 0).size(), 4u) << "every order, no price request";
    // The supplier filter ignores case, so "BLECH" finds "Blech GmbH".
    EXPECT_EQ(ids(nachLieferant(uebbestellListe(db(), a, false, 0), s("BLECH"))), std::vector<qint64>{kopf});
    (void)anfrage;
}

TEST_P(UebernahmeTest, AnInvoiceTakeOverWritesLinesFreightAndTheInvoicedQuantitiesTogether) {
    const qint64 stahl = lieferant("Stahl AG");
    // Neither the purchase order nor the invoice names this document by id. It is found through
    // the order number: " P-100" in the purchase order matches "P-100" here in spite of the
    // leading blank.
    const qint64 a = auftrag(11, {{s("auf_cfaufnr"), s("P-100")}});
    const qint64 art = insert("artikel", "art_nid", {{s("art_ckbez"), s("Blech 2 mm")}, {s("art_ngrpid"), 4}});
    const qint64 bes = bestellung(stahl, {{s("bes_caufnr"), s(" P-100")}, {s("bes_nrab"), 10}, {s("bes_nfracht"), 20}, {s("bes_nust"), 3}});
    // The values make the results easy to trace: 10 ordered less 4 billed leaves 6, 12 less the
    // order's 10 % is 10.8, and 30 for a pack of 2 gives a purchase price of 15.
    const qint64 p1 = bestellposition(bes, "001", "10", {{s("bdt_nueber"), 4}, {s("bdt_nartid"), art}, {s("bdt_npreis"), 12}, {s("bdt_npreis2"), 30},
                                                         {s("bdt_nvpe"), 2}, {s("bdt_nbreit"), 1000}, {s("bdt_ckonto"), s("5400")}});
    const qint64 p2 = bestellposition(bes, "002", "4", {{s("bdt_mpos"), s("Zuschnitt\r\nnach Zeichnung")}, {s("bdt_npreis"), 5}});
    // Three kinds of earlier line refer to position p1, and the first, with 4 on an invoice, is
    // the one that counts as billed. The line with the negated position id and the one without an
    // invoice must stay out, or the total would not be 10.
    const qint64 frueher = rechnung(stahl, "R-1");
    zeile({{s("maf_nergid"), frueher}, {s("maf_nbdtid"), p1}, {s("maf_nmenge"), 4}, {s("maf_cregnr"), s("R-1")}});
    zeile({{s("maf_nbdtid"), -p1}, {s("maf_nmenge"), 99}});  // interim check
    zeile({{s("maf_naufid"), a}, {s("maf_nbdtid"), p1}, {s("maf_nmenge"), 7}});  // an order line, no invoice
    // More freight charged than the order carries: the rest is offered negative.
    zeile({{s("maf_nbesid"), bes}, {s("maf_lfracht"), true}, {s("maf_nmenge"), 1}, {s("maf_npreis"), 25}});
    // The order carries 20 of freight and 25 are already charged, so 20 - 25 = -5 is still open.
    // The freight line counts although it has no invoice, because it is found through the order's
    // id.
    EXPECT_EQ(offeneFracht(db(), bes), d("-5"));
    EXPECT_TRUE(frachtFrage(d("-5")).startsWith(s("Es sind ")));
    EXPECT_TRUE(frachtFrage(d("-5")).endsWith(s(" € Fracht noch nicht berechnet, übernehmen?")));

    // This invoice shares its number with the earlier one but has its own id, so the position ends
    // up with two invoices and one number.
    const qint64 rg = rechnung(stahl, "R-1");  // a second invoice of the same number
    auto z = zeilen(bes);
    UebernahmeErgebnis r;
    {
        frame::ScriptedMessageService m;
        // The answers are used up in the order they are queued, so they must follow the order of
        // the questions: first the freight, then whether the invoice was checked.
        m.answerMessage(frame::ResultYes);  // freight
        m.answerMessage(frame::ResultYes);  // checked
        // The braces hold document, sales position and invoice; with just the last one set, the
        // lines go to the invoice.
        r = ausBestellungUebernehmen(db(), {0, 0, rg}, bes, z, false);
        EXPECT_EQ(m.shown().size(), 2u);
    }
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    // One line for each of the two positions, then the freight line last; the checks below rely on
    // this order.
    ASSERT_EQ(r.zeilen.size(), 3u);
    const auto feld = [&](qint64 id, const char* f) { return wert("materf", "maf_nid", id, f); };
    EXPECT_EQ(feld(r.zeilen[0], "maf_naufid").toLongLong(), a) << "the document of the order's number";
    EXPECT_EQ(feld(r.zeilen[0], "maf_nergid").toLongLong(), rg);
    EXPECT_EQ(feld(r.zeilen[0], "maf_cregnr").toString().trimmed(), s("R-1"));
    EXPECT_DOUBLE_EQ(feld(r.zeilen[0], "maf_nmenge").toDouble(), 6);
    EXPECT_DOUBLE_EQ(feld(r.zeilen[0], "maf_npreis").toDouble(), 10.8);
    EXPECT_DOUBLE_EQ(feld(r.zeilen[0], "maf_nek").toDouble(), 15);
    EXPECT_EQ(feld(r.zeilen[0], "maf_cbez").toString().trimmed(), s("Blech 2 mm"));
    EXPECT_EQ(feld(r.zeilen[0], "maf_ngrpid").toInt(), 4);
    // The position names no unit, so the line falls back to the default unit created by SetUp.
    EXPECT_EQ(feld(r.zeilen[0], "maf_neinid").toLongLong(), stueck);
    EXPECT_EQ(feld(r.zeilen[0], "maf_ckto").toString().trimmed(), s("5400"));
    EXPECT_EQ(feld(r.zeilen[0], "maf_nust").toInt(), 3);
    EXPECT_EQ(feld(r.zeilen[0], "maf_clief").toString().trimmed(), s("Stahl AG"));
    // Without an article the short text is the first line of the position's text, while maf_mbez
    // keeps all of it.
    EXPECT_EQ(feld(r.zeilen[1], "maf_cbez").toString().trimmed(), s("Zuschnitt"));
    EXPECT_TRUE(feld(r.zeilen[1], "maf_mbez").toString().startsWith(s("Zuschnitt\r\nnach")));
    // Overcharged freight becomes a credit: a quantity of 1 at the negative price.
    EXPECT_DOUBLE_EQ(feld(r.zeilen[2], "maf_npreis").toDouble(), -5);
    EXPECT_TRUE(feld(r.zeilen[2], "maf_lfracht").toBool());
    EXPECT_EQ(feld(r.zeilen[2], "maf_cbez").toString().trimmed(), s("Fracht"));

    EXPECT_DOUBLE_EQ(wert("bestelldetails", "bdt_nid", p1, "bdt_nueber").toDouble(), 10) << "invoice lines only: 4 + 6";
    EXPECT_EQ(wert("bestelldetails", "bdt_nid", p1, "bdt_crgnr").toString().trimmed(), s("R-1")) << "one number, not diverse";
    EXPECT_TRUE(wert("bestelldetails", "bdt_nid", p1, "bdt_lgeprueft").toBool());
    EXPECT_DOUBLE_EQ(wert("bestelldetails", "bdt_nid", p2, "bdt_nueber").toDouble(), 4);
    EXPECT_FALSE(wert("bestell", "bes_nid", bes, "bes_lueber").toBool());
}

// Every field of a taken-over line and of its freight line, and the change history the
// take-over leaves on the lines and on the position.
TEST_P(UebernahmeTest, EveryFieldOfTheLinesAndTheirHistory) {
    // Signs in user 7 for the history entries and puts the earlier user back on leaving the test.
    // The member initialiser saves the old value before the constructor body overwrites it, and
    // the destructor also runs when an ASSERT returns early.
    struct Benutzer {
        int vorher = frame::appContext().user.nuserlogin;
        Benutzer() { frame::appContext().user.nuserlogin = 7; }
        ~Benutzer() { frame::appContext().user.nuserlogin = vorher; }
    } benutzer;
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 a = auftrag(11);
    const qint64 kg = einheit("kg", 3);
    const qint64 art = insert("artikel", "art_nid", {{s("art_ckbez"), s("Blech 2 mm")}, {s("art_ngrpid"), 4}});
    // The supplier row marked with arl_lkz provides the price date that the cost line takes over.
    insert("artlief", "arl_nid", {{s("arl_nartid"), art}, {s("arl_lkz"), true}, {s("arl_dpreis"), QDate(2026, 3, 4)}});
    const qint64 bes = bestellung(stahl, {{s("bes_naufid"), a}, {s("bes_nrab"), 10}, {s("bes_nfracht"), 20}, {s("bes_nust"), 3}});
    // The expected 11.115 in maf_npreisf is 90 % of 12.35, so the price of 12.345 is already
    // rounded to two decimals when the discount is taken; maf_npreis then rounds 11.115 to 11.12.
    // The position's own bdt_nrab of 2.5 is copied to the line and does not lower the price again.
    const qint64 p = bestellposition(bes, "001", "10",
                                     {{s("bdt_nartid"), art}, {s("bdt_npreis"), s("12.345")}, {s("bdt_npreis2"), 30}, {s("bdt_nvpe"), 4},
                                      {s("bdt_neinid2"), kg}, {s("bdt_nbreit"), s("1000.25")}, {s("bdt_nhoch"), s("2000.75")},
                                      {s("bdt_ckonto"), s(" 5400 ")}, {s("bdt_ckostst"), s("KS1")}, {s("bdt_cbukreis"), s("B1")},
                                      {s("bdt_ngew"), s("7.125")}, {s("bdt_lman"), true}, {s("bdt_nrab"), s("2.5")}, {s("bdt_ntz"), s("1.5")},
                                      {s("bdt_ntza"), s("0.1234")}, {s("bdt_ntzb"), s("0.5678")}, {s("bdt_mpos"), s("Blech\r\nzweite Zeile")}});
    const qint64 rg = rechnung(stahl, "R-7", {{s("erg_naufid"), a}});
    // The take-over is filled in by hand instead of through the dialogs, so no questions have to
    // be answered. The freight amount and the checked mark are what the user's answers would
    // otherwise supply.
    Uebernahme u;
    u.modus = {0, 0, rg};
    u.besid = bes;
    u.zeilen = zeilen(bes);
    u.zeilen[0].menge2 = d("6");
    u.frachtUebernehmen = true;
    u.fracht = d("20");
    u.geprueft = true;
    const UebernahmeErgebnis r = uebernehmen(db(), u);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    ASSERT_EQ(r.zeilen.size(), 2u);
    // Ids differ between runs and engines, so the expected text uses these names. A field has one
    // entry here, which is why maf_neinid2 is named for the kg of the first line and appears as a
    // number in the freight line.
    const Namen namen{{s(M::maf_naufid), {a, "Auftrag"}},     {s(M::maf_nadrid), {stahl, "Lieferant"}}, {s(M::maf_nergid), {rg, "Rechnung"}},
                      {s(M::maf_nbdtid), {p, "Position"}},    {s(M::maf_nbesid), {bes, "Bestellung"}},  {s(M::maf_neinid), {stueck, "Stück"}},
                      {s(M::maf_neinid2), {kg, "kg"}},        {s(M::maf_nartid), {art, "Artikel"}}};
    const QStringList ohne{s(M::maf_nid)};
    // The price less the order's 10 % discount, the purchase price per pack of 4, the dimensions
    // to one decimal, the price date of the article's marked supplier row.
    EXPECT_EQ(alleFelder(M::kTable, r.zeilen[0], namen, ohne),
              "maf_nartid=Artikel, maf_naufid=Auftrag, maf_nadrid=Lieferant, maf_cbez=Blech 2 mm, maf_clief=Stahl AG, maf_nmenge=6, "
              "maf_neinid=Stück, maf_ddatum=-, maf_b=1000.3, maf_h=2000.8, maf_npreis=11.12, maf_nfracht=0, maf_cnotiz=, maf_ckauszug=, "
              "maf_nkosid=0, maf_cbu=, maf_nbdtid=Position, maf_cregnr=R-7, maf_nergid=Rechnung, maf_nek=7.5, maf_ngew=7.125, maf_ngrpid=4, "
              "maf_neinid2=kg, maf_dpreis=04.03.2026, maf_nkalk3=0, maf_lman=ja, maf_ckto=5400, maf_cbukreis=B1, maf_ckostst=KS1, maf_ccode=, "
              "maf_npreiso=0, maf_nvpe=4, maf_lfracht=nein, maf_nbesid=Bestellung, maf_nadtid=0, maf_narbid=0, maf_ntz=1.5, maf_ntza=0.1234, "
              "maf_ntzb=0.5678, maf_nrab=2.5, maf_npreisf=11.115, maf_nust=3, maf_ngesgew=0, maf_nlz=0, maf_nsz=0, "
              "maf_mbez=Blech\r\nzweite Zeile, maf_naubid=0");
    // The freight line has no article and no position and is tied to the purchase order by
    // maf_nbesid alone. Its amount of 20 stands in all four price fields, and the default unit
    // stands in both unit fields.
    EXPECT_EQ(alleFelder(M::kTable, r.zeilen[1], namen, ohne),
              "maf_nartid=0, maf_naufid=Auftrag, maf_nadrid=Lieferant, maf_cbez=Fracht, maf_clief=Stahl AG, maf_nmenge=1, maf_neinid=Stück, "
              "maf_ddatum=-, maf_b=0, maf_h=0, maf_npreis=20, maf_nfracht=0, maf_cnotiz=, maf_ckauszug=, maf_nkosid=0, maf_cbu=, maf_nbdtid=0, "
              "maf_cregnr=R-7, maf_nergid=Rechnung, maf_nek=20, maf_ngew=0, maf_ngrpid=0, maf_neinid2=" +
                  std::to_string(stueck) +
                  ", maf_dpreis=-, maf_nkalk3=0, maf_lman=nein, maf_ckto=, maf_cbukreis=, maf_ckostst=, maf_ccode=, maf_npreiso=20, "
                  "maf_nvpe=1, maf_lfracht=ja, maf_nbesid=Bestellung, maf_nadtid=0, maf_narbid=0, maf_ntz=0, maf_ntza=0, maf_ntzb=0, maf_nrab=0, "
                  "maf_npreisf=20, maf_nust=0, maf_ngesgew=0, maf_nlz=0, maf_nsz=0, maf_mbez=, maf_naubid=0");
    // A new line lists the fields it was given that are not empty.
    const auto ids = [&](QString t) {
        // Fills the ids of this run into the placeholders. The text is taken by value, so
        // replacing in place does not touch the caller's string.
        return t.replace(s("<zeile>"), QString::number(r.zeilen[0]))
            .replace(s("<fracht>"), QString::number(r.zeilen[1]))
            .replace(s("<art>"), QString::number(art))
            .replace(s("<auf>"), QString::number(a))
            .replace(s("<adr>"), QString::number(stahl))
            .replace(s("<stk>"), QString::number(stueck))
            .replace(s("<kg>"), QString::number(kg))
            .replace(s("<pos>"), QString::number(p))
            .replace(s("<rg>"), QString::number(rg))
            .replace(s("<bes>"), QString::number(bes))
            .toStdString();
    };
    // Comparing with a vector of one element also proves that a new line leaves a single history
    // entry. Numbers keep the scale of their column here, 6.000 and 11.1150, because the history
    // text is not normalised.
    EXPECT_EQ(historie(M::kTable, r.zeilen[0]),
              std::vector<std::string>{ids(s("7: neu/1MAF_NID: -><zeile>\rMAF_NARTID: -><art>\rMAF_NAUFID: -><auf>\rMAF_NADRID: -><adr>\r"
                                             "MAF_CBEZ: ->Blech 2 mm\rMAF_CLIEF: ->Stahl AG\rMAF_NMENGE: ->6.000\rMAF_NEINID: -><stk>\r"
                                             "MAF_B: ->1000.3\rMAF_H: ->2000.8\rMAF_NPREIS: ->11.12\rMAF_NBDTID: -><pos>\rMAF_CREGNR: ->R-7\r"
                                             "MAF_NERGID: -><rg>\rMAF_NEK: ->7.500\rMAF_NGEW: ->7.125\rMAF_NGRPID: ->4\rMAF_NEINID2: -><kg>\r"
                                             "MAF_DPREIS: ->04.03.2026\rMAF_LMAN: ->.T.\rMAF_CKTO: ->5400\rMAF_CBUKREIS: ->B1\r"
                                             "MAF_CKOSTST: ->KS1\rMAF_NVPE: ->4\rMAF_NBESID: -><bes>\rMAF_NTZ: ->1.50\rMAF_NTZA: ->0.1234\r"
                                             "MAF_NTZB: ->0.5678\rMAF_NRAB: ->2.50\rMAF_NPREISF: ->11.1150\rMAF_NUST: ->3\r"
                                             "MAF_MBEZ: ->Blech\r\nzweite Zeile\r"))});
    // Fields that stay at zero or empty are missing from the entry, so the freight line's history
    // is much shorter than its field list.
    EXPECT_EQ(historie(M::kTable, r.zeilen[1]),
              std::vector<std::string>{ids(s("7: neu/1MAF_NID: -><fracht>\rMAF_NAUFID: -><auf>\rMAF_NADRID: -><adr>\rMAF_CBEZ: ->Fracht\r"
                                             "MAF_CLIEF: ->Stahl AG\rMAF_NMENGE: ->1.000\rMAF_NEINID: -><stk>\rMAF_NPREIS: ->20.00\r"
                                             "MAF_CREGNR: ->R-7\rMAF_NERGID: -><rg>\rMAF_NEK: ->20.000\rMAF_NEINID2: -><stk>\r"
                                             "MAF_NPREISO: ->20.0000\rMAF_LFRACHT: ->.T.\rMAF_NBESID: -><bes>\rMAF_NPREISF: ->20.0000\r"))});
    // The checked mark, the invoice number, the billed quantity and the time stamp arrive in one
    // entry, so the position is saved once per take-over and not once per field.
    EXPECT_EQ(historie(mivo::fields::bestelldetails::kTable, p),
              std::vector<std::string>{"7: BDT_DERST:-><Zeit>\rBDT_LGEPRUEFT:.F.->.T.\rBDT_CRGNR:->R-7\rBDT_NUEBER:0.000->6.000\r"});
}

TEST_P(UebernahmeTest, AnOrderTakeOverCountsOnlyInvoiceLinesAndNamesSeveralNumbersDiverse) {
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 a = auftrag();
    const qint64 pos = position(a, "001");
    const qint64 bes = bestellung(stahl);
    const qint64 p = bestellposition(bes, "001", "10", {{s("bdt_npreis"), 1}});
    // Two invoices already cover 2 and 1 of this position under different numbers.
    zeile({{s("maf_nergid"), rechnung(stahl, "R-1")}, {s("maf_nbdtid"), p}, {s("maf_nmenge"), 2}, {s("maf_cregnr"), s("R-1")}});
    zeile({{s("maf_nergid"), rechnung(stahl, "R-2")}, {s("maf_nbdtid"), p}, {s("maf_nmenge"), 1}, {s("maf_cregnr"), s("R-2")}});
    Uebernahme u;
    // With a document and no invoice the line is charged to the order. A sales position is passed
    // too, yet the check below expects it not to reach maf_nadtid.
    u.modus = {a, pos, 0};
    u.besid = bes;
    u.zeilen = zeilen(bes);
    u.lueber = true;
    const UebernahmeErgebnis r = uebernehmen(db(), u);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    ASSERT_EQ(r.zeilen.size(), 1u);
    EXPECT_EQ(wert("materf", "maf_nid", r.zeilen[0], "maf_naufid").toLongLong(), a);
    EXPECT_EQ(wert("materf", "maf_nid", r.zeilen[0], "maf_nadtid").toLongLong(), 0) << "charged to the order, not the position";
    // The new line of 10 has no invoice and is left out of the count, so the sum is 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(wert("bestelldetails", "bdt_nid", p, "bdt_nueber").toDouble(), 3);
    // R-1 and R-2 differ and the field holds one text, so "diverse" stands for both. The checked
    // mark stays off because u.geprueft was not set.
    EXPECT_EQ(wert("bestelldetails", "bdt_nid", p, "bdt_crgnr").toString().trimmed(), s("diverse"));
    EXPECT_FALSE(wert("bestelldetails", "bdt_nid", p, "bdt_lgeprueft").toBool());
    EXPECT_TRUE(wert("bestell", "bes_nid", bes, "bes_lueber").toBool());

    // Runs the same take-over with zero quantities. It succeeds and adds nothing, so the count
    // stays at the two invoice lines plus the one just taken over.
    Uebernahme nichts = u;
    alleMengenAufNull(nichts.zeilen);
    ASSERT_TRUE(uebernehmen(db(), nichts).ok);
    EXPECT_EQ(anzahl("materf"), 3) << "quantities of 0 make no line";
    // An order id that does not exist gives an error text in the result.
    Uebernahme weg = u;
    weg.besid = 9999;
    EXPECT_EQ(uebernehmen(db(), weg).fehler, s("Bestellung nicht gefunden"));
}

// Two workstations take over from one order for two invoices at the same moment; the
// position is held, so each counts the other's committed lines.
TEST_P(UebernahmeTest, TwoWorkstationsTakingOverAtOnceCountBothLines) {
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 a = auftrag();
    const qint64 bes = bestellung(stahl, {{s("bes_naufid"), a}});
    const qint64 p = bestellposition(bes, "001", "10", {{s("bdt_npreis"), 1}});
    const qint64 rg[2] = {rechnung(stahl, "R-1", {{s("erg_naufid"), a}}), rechnung(stahl, "R-2", {{s("erg_naufid"), a}})};
    // Holds both threads until each has connected and read the position, so neither has seen the
    // other's lines when the take-overs begin.
    std::latch start(2);
    QString fehler[2];
    auto platz = [&](int i) {
        // A Qt database connection may be used just in the thread that created it, so each
        // workstation opens its own here rather than sharing db().
        auto verbindung = scratch().connect();
        verbindung->setCatalog(&schema::Registry::instance());
        Uebernahme u;
        u.modus = {0, 0, rg[i]};
        u.besid = bes;
        // Read before the latch on purpose: both plans are based on a position with nothing billed
        // yet, as with two dialogs open side by side.
        u.zeilen = *posueber3Zeilen(*verbindung, bes);
        u.zeilen[0].menge2 = i == 0 ? d("3") : d("4");
        start.arrive_and_wait();
        const UebernahmeErgebnis r = uebernehmen(*verbindung, u);
        // Each thread writes to its own slot, and the slots are read after both joins, so no lock
        // is needed. The "?" keeps a failure without a text from looking like success, since empty
        // means success.
        fehler[i] = r.ok ? QString() : (r.fehler.isEmpty() ? s("?") : r.fehler);
    };
    std::thread erste(platz, 0), zweite(platz, 1);
    erste.join();
    zweite.join();
    EXPECT_TRUE(fehler[0].isEmpty()) << fehler[0].toStdString();
    EXPECT_TRUE(fehler[1].isEmpty()) << fehler[1].toStdString();
    // 3 + 4 = 7. If one take-over had missed the other's committed line, the later write would
    // have left 3 or 4 here, and one invoice number instead of "diverse".
    EXPECT_DOUBLE_EQ(wert("bestelldetails", "bdt_nid", p, "bdt_nueber").toDouble(), 7);
    EXPECT_EQ(wert("bestelldetails", "bdt_nid", p, "bdt_crgnr").toString().trimmed(), s("diverse"));
}

TEST_P(UebernahmeTest, AFreeTextLineBecomesAnArticleFiledInTheChosenFolderAndLinked) {
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 a = auftrag();
    const qint64 id = zeile({{s("maf_naufid"), a}, {s("maf_cbez"), s("Sonderprofil")}, {s("maf_nek"), 4.25}, {s("maf_nadrid"), stahl}});
    // The transfer works on the line selected in the capture form, so the document has to be
    // opened and the line chosen first.
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    ASSERT_TRUE(e.zeileWaehlen(id));
    // The folder chooser returns nothing, as when the user cancels. The result is 0 and no article
    // is created.
    EXPECT_EQ(inStammdatenSpeichern(e, [] { return std::optional<Artikelordner>(); }), 0) << "no folder: nothing made";
    EXPECT_EQ(anzahl("artikel"), 0);

    // The chosen folder supplies both numbers of the katzuordnung row checked below: 55 as its
    // category and 62 as its status.
    const qint64 art = inStammdatenSpeichern(e, [] { return std::optional<Artikelordner>(Artikelordner{{}, 55, 62}); });
    ASSERT_NE(art, 0);
    EXPECT_EQ(wert("artikel", "art_nid", art, "art_ckbez").toString().trimmed(), s("Sonderprofil"));
    EXPECT_EQ(wert("artikel", "art_nid", art, "art_nfert").toInt(), 1);
    EXPECT_DOUBLE_EQ(wert("artikel", "art_nid", art, "art_nek").toDouble(), 4.25);
    EXPECT_EQ(anzahl("katzuordnung", s("\"akt_nkatid\" = 55 AND \"akt_nzuord\" = ? AND \"akt_nstatus\" = 62"), {art}), 1);
    EXPECT_EQ(anzahl("artlief", s("\"arl_nartid\" = ? AND \"arl_nadrid\" = ? AND \"arl_npreis\" = 4.25"), {art, stahl}), 1);
    // The line is linked to its new article; the second call below relies on this to update the
    // article instead of creating another.
    EXPECT_EQ(wert("materf", "maf_nid", id, "maf_nartid").toLongLong(), art);

    // An existing article: only its purchase price and the supplier's row change, the old values kept.
    e.zeile().setValue(s("maf_nek"), db::Value(d("5")));
    // No chooser is passed, since the line already has an article and no folder is needed. The
    // changed price comes from the form's current line.
    ASSERT_EQ(inStammdatenSpeichern(e, {}), art);
    EXPECT_EQ(anzahl("artikel"), 1);
    // The supplier's row is updated in place: the new price 5 goes into arl_npreis and the former
    // 4.25 moves to arl_npreis4.
    EXPECT_EQ(anzahl("artlief", s("\"arl_nartid\" = ? AND \"arl_npreis\" = 5 AND \"arl_npreis4\" = 4.25"), {art}), 1);
    EXPECT_DOUBLE_EQ(wert("artikel", "art_nid", art, "art_nek").toDouble(), 5);
}

// The article exists with a price of 1 but has no artlief row for this supplier, so the transfer
// must ask before adding one.
TEST_P(UebernahmeTest, AnExistingArticleWithoutTheSuppliersRowAsksBeforeWritingOne) {
    const qint64 stahl = lieferant("Stahl AG");
    const qint64 a = auftrag();
    const qint64 art = insert("artikel", "art_nid", {{s("art_ckbez"), s("Winkel")}, {s("art_nek"), 1}});
    const qint64 id = zeile({{s("maf_naufid"), a}, {s("maf_nartid"), art}, {s("maf_nek"), 2.5}, {s("maf_nadrid"), stahl}});
    Materialerfassung e(db());
    ASSERT_TRUE(e.oeffnen(a));
    ASSERT_TRUE(e.zeileWaehlen(id));
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        // Answering No still returns the article's id, because the refusal concerns the supplier's
        // row and not the transfer.
        EXPECT_EQ(inStammdatenSpeichern(e, {}), art);
        EXPECT_EQ(m.shownTexts(), QStringList{s("Lieferant für diesen Artikel nicht vorhanden, anlegen ?")});
    }
    EXPECT_DOUBLE_EQ(wert("artikel", "art_nid", art, "art_nek").toDouble(), 2.5) << "the purchase price is set all the same";
    EXPECT_EQ(anzahl("artlief"), 0);
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultYes);
    // The refusal is not remembered: a second transfer of the same line asks again, and with Yes
    // the row for article and supplier is written.
    EXPECT_EQ(inStammdatenSpeichern(e, {}), art);
    EXPECT_EQ(anzahl("artlief", s("\"arl_nartid\" = ? AND \"arl_nadrid\" = ?"), {art, stahl}), 1);
}

// Runs the whole suite once for each engine that engines() returns; the parameter is what SetUp
// uses to choose the database.
INSTANTIATE_TEST_SUITE_P(Engines, UebernahmeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
