// The cells of the position tree as the purchase document form shows them: texts trimmed,
// dates in German notation, plain and formatted numbers, computed cells over the row's values,
// masked prices, headings with their totals, and the order of groups and positions; a plain
// number shows the decimals its field declares on either engine.
#include "platform/db/SqlText.h"
#include "platform/expr/Functions.h"
#include "purchase/Bestellbaum.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace G = F::posgruppen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The columns of the cases: every kind of cell the tree makes.
std::vector<purchase::BaumSpalte> spalten() {
    const auto werte = [](const QStringList& w) { return w.join(u'|'); };
    const auto gesamt = [](const QStringList& w) { return purchase::mal(expr::fn::val(w.at(3)), expr::fn::val(w.at(4))).toString(); };
    // Listed out of their order: the sort number orders them.
    return {
        {QStringLiteral("Werte"), {}, werte, false, false, 80, 9, false},
        {QStringLiteral("Pos"), n(B::bdt_npos), {}, false, false, 40, 1, false},
        {QStringLiteral("Anzahl"), n(B::bdt_nmenge), {}, true, false, 60, 2, false},
        {QStringLiteral("Artikel"), n(B::bdt_mpos), {}, false, false, 200, 3, false},
        {QStringLiteral("Termin"), n(B::bdt_ddatum), {}, false, false, 80, 4, false},
        {QStringLiteral("Breite"), n(B::bdt_nbreit), {}, true, false, 60, 5, false},
        {QStringLiteral("EP"), n(B::bdt_npreis), {}, true, false, 60, 6, true},
        {QStringLiteral("Listenpreis"), n(B::bdt_npreis2), {}, true, false, 60, 7, false},
        {QStringLiteral("GP"), {}, gesamt, true, true, 60, 8, true},
        {QStringLiteral("Menge"), n(B::bdt_nmenge), {}, true, true, 60, 10, false},
    };
}

struct Pos {
    const char* name;
    const char* npos;
    const char* menge;
    const char* preis;
    const char* gruppe;  // name of the case's group; nullptr: none, "weg": a group that is gone
    const char* text = "Blech";
    QDate termin = {};
    const char* breite = "0";
    const char* listenpreis = "0";
};

struct Gruppe {
    const char* name;
    int sort;
};

struct Fall {
    const char* name;
    std::vector<Gruppe> gruppen;
    std::vector<Pos> positionen;
    purchase::BaumOptionen optionen;
    // Each node: what it stands for (position or group name, "-" for none), level, "U" for a
    // heading, "g" for grey, then its cells from the sorted columns.
    std::vector<std::string> knoten;
};

class BestellbaumTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
    }
    db::Database& db() { return tenant_->db(); }

    std::vector<std::string> baum(const Fall& fall) {
        const qint64 besid = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
        std::map<std::string, qint64> gruppen;
        std::map<qint64, std::string> namen{{0, "-"}};
        for (const Gruppe& g : fall.gruppen) {
            const qint64 id = f_->insert(G::kTable, {{G::pog_nbesid, Value(besid)}, {G::pog_cgrp, Value(g.name)}, {G::pog_nsort, Value(g.sort)},
                                                     {G::pog_cpos, Value(QString::number(g.sort))}});
            gruppen[g.name] = id;
            namen[-id] = g.name;
        }
        for (const Pos& p : fall.positionen) {
            const qint64 gruppe = !p.gruppe ? 0 : std::string(p.gruppe) == "weg" ? 99999 : gruppen.at(p.gruppe);
            const qint64 id = f_->insert(B::kTable, {{B::bdt_nbesid, Value(besid)}, {B::bdt_npos, Value(p.npos)},
                                                     {B::bdt_nmenge, Value::numeric(dec(p.menge), 3)},
                                                     {B::bdt_npreis, Value::numeric(dec(p.preis), 2)}, {B::bdt_npogid, Value(gruppe)},
                                                     {B::bdt_mpos, Value::memo(QString::fromUtf8(p.text))}, {B::bdt_ddatum, Value(p.termin)},
                                                     {B::bdt_nbreit, Value::numeric(dec(p.breite), 2)},
                                                     {B::bdt_npreis2, Value::numeric(dec(p.listenpreis), 2)}});
            namen[id] = p.name;
        }
        std::vector<std::string> out;
        for (const purchase::BaumKnoten& k : purchase::bestellbaum(db(), besid, spalten(), fall.optionen)) {
            // Ids and the group number vary by engine and case: the computed cell names them.
            QStringList zellen = k.zellen;
            if (zellen.size() == 10) {
                QStringList w = zellen[8].split(u'|');
                if (w.size() > 2) {
                    w[0] = QString::fromStdString(namen.at(w[0].toLongLong()));
                    w[1] = QString::fromStdString(namen.count(-w[1].toLongLong()) ? namen.at(-w[1].toLongLong()) : "weg");
                }
                zellen[8] = w.join(u'|');
            }
            out.push_back(namen.at(k.daten) + " " + std::to_string(k.ebene) + (k.ueberschrift ? "U" : "") + (k.grau ? "g" : "") + ": " +
                          zellen.join(QStringLiteral(" ; ")).toStdString());
        }
        return out;
    }

    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
};

TEST_P(BestellbaumTest, CellsHeadingsAndOrder) {
    const Fall faelle[] = {
        {"no position", {}, {}, {}, {"- 1: Keine Position"}},
        {"one position: every kind of cell",
         {},
         {{"P1", "001", "2.5", "1234.5", nullptr, "  Blech Ü 2mm \n", QDate(2026, 12, 20), "1250.5", "99.99"}},
         {2, false},
         {"P1 1: 001 ; 2.500 ; Blech Ü 2mm ; 20.12.2026 ; 1250.50 ; 1.234,50 ; 99,99 ; 3.086,25 ; "
          "P1|-|001|2.500|1234.50|Blech Ü 2mm|20.12.2026|1250.50|99.990 ; 2,50"}},
        {"three price decimals, masked prices, negative and zero amounts",
         {},
         {{"P1", "001", "-1", "0.004", nullptr}, {"P2", "002", "3", "-1000", nullptr}},
         {3, true},
         {"P1 1: 001 ; -1.000 ; Blech ;  ; 0.00 ; ***** ; 0,000 ; **** ; P1|-|001|-1.000|0.00|Blech||0.00|0.000 ; -1,00",
          "P2 1g: 002 ; 3.000 ; Blech ;  ; 0.00 ; ********** ; 0,000 ; ********* ; P2|-|002|3.000|-1000.00|Blech||0.00|0.000 ; 3,00"}},
        {"groups by their sort number under headings with the unrounded total, ungrouped and orphaned first",
         {{"Rohre", 2}, {"Bleche", 1}},
         {{"R1", "004", "1", "1.005", "Rohre"},
          {"B2", "003", "2", "0.333", "Bleche"},
          {"F1", "010", "1", "5", nullptr},
          {"B1", "001", "3", "0.333", "Bleche"},
          {"W1", "002", "1", "7", "weg"},
          {"R2", "005", "1", "2", "Rohre"}},
         {2, false},
         // The group that is gone counts as a node of its own for the grey rows.
         {"F1 1: 010 ; 1.000 ; Blech ;  ; 0.00 ; 5,00 ; 0,00 ; 5,00 ; F1|-|010|1.000|5.00|Blech||0.00|0.000 ; 1,00",
          "W1 1: 002 ; 1.000 ; Blech ;  ; 0.00 ; 7,00 ; 0,00 ; 7,00 ; W1|weg|002|1.000|7.00|Blech||0.00|0.000 ; 1,00",
          "Bleche 1Ug: 1 ;  ; Bleche ;  ;  ;  ;  ; 1,65 ;  ; ",
          "B1 2: 001 ; 3.000 ; Blech ;  ; 0.00 ; 0,33 ; 0,00 ; 0,99 ; B1|Bleche|001|3.000|0.33|Blech||0.00|0.000 ; 3,00",
          "B2 2g: 003 ; 2.000 ; Blech ;  ; 0.00 ; 0,33 ; 0,00 ; 0,66 ; B2|Bleche|003|2.000|0.33|Blech||0.00|0.000 ; 2,00",
          "Rohre 1U: 2 ;  ; Rohre ;  ;  ;  ;  ; 3,01 ;  ; ",
          "R1 2g: 004 ; 1.000 ; Blech ;  ; 0.00 ; 1,01 ; 0,00 ; 1,01 ; R1|Rohre|004|1.000|1.01|Blech||0.00|0.000 ; 1,00",
          "R2 2: 005 ; 1.000 ; Blech ;  ; 0.00 ; 2,00 ; 0,00 ; 2,00 ; R2|Rohre|005|1.000|2.00|Blech||0.00|0.000 ; 1,00"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::vector<std::string> k = baum(fall);
        EXPECT_EQ(k, fall.knoten);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BestellbaumTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
