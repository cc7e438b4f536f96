// The stock postings of the goods receipt, step by step: only the deliveries whose quantity
// changed are posted (each replacing its own earlier posting, an unchanged delivery keeping
// its), a position with partial deliveries keeps no place of its own, the receipt posts the
// kinds and places of its own rules; and the position editor posts each partial delivery at its
// place. After each step: the stock, the live movements and the stored values.
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/PositionBuchungen.h"
#include "schema/Fields.h"
#include "tests/purchase/receipt/ReceiptFixture.h"

#include <QSqlQuery>

#include <functional>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
namespace M = F::lagerbewegungen;
using db::Decimal;
using db::Value;
using namespace purchase::receipt;

// Rows of the list as a step names them.
constexpr int kNeu = 0;     // the row that takes a new delivery
constexpr int kErste = -1;  // the position's first row (position row or takeover)
// 1, 2, ...: the stored partial deliveries, in list order.

// Places as a step names them.
enum Ort { kKeiner = 0, kHaupt = 1, kZweit = 2 };

struct Eingabe {
    int zeile;
    const char* menge;
    Ort ort = kKeiner;  // picked for the row; kKeiner: as the list has it
};

// A live movement of the position: quantity, partial delivery (1, 2, ... in id order; 0: none),
// sales position (1, 2 of the case; 0: none), place.
struct Bewegung {
    const char* menge;
    int teil, auftrag;
    Ort ort;
};

struct Schritt {
    const char* was;
    std::vector<Eingabe> eingaben;
    // afterwards
    const char* bestand;
    std::vector<Bewegung> bewegungen;
    const char* geliefert;
    Ort ort;                          // the position's place
    std::vector<const char*> teile;   // stored partial deliveries, in id order
    int geschrieben;                  // movement rows this step wrote, reversals included
    bool ohnePlatz = false;           // the rows typed into have no place: the store-place question, "Ja"
};

struct Fall {
    const char* name;
    int kind = 0;
    std::vector<const char*> links;  // shares of sales positions
    Ort positionsOrt = kHaupt;
    std::vector<Schritt> schritte;
};

class EingangBuchungenTest : public ReceiptFixture {
public:
    void SetUp() override {
        ReceiptFixture::SetUp();
        zweit_ = f_->place(QStringLiteral("Halle 2"));
    }
    qint64 platz(Ort o) const { return o == kHaupt ? place_ : o == kZweit ? zweit_ : 0; }
    std::vector<qint64> teilIds(qint64 bdtid) {
        std::vector<qint64> out;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", T::tei_nid, T::kTable,
                                            T::tei_nbdtid, T::tei_nid)
                                    .arg(db().falseLiteral()),
                                {bdtid});
        while (q.next())
            out.push_back(q.value(0).toLongLong());
        return out;
    }
    // Every movement row of the position, reversed and deleted ones included.
    int alleZeilen(qint64 bdtid) {
        return db().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", M::kTable, M::lag_nbtdid), {bdtid}).toInt();
    }
    // Live movements as (quantity, partial delivery id, sales position, place), in key order.
    std::vector<std::tuple<Decimal, qint64, qint64, qint64>> live(qint64 bdtid) {
        std::vector<std::tuple<Decimal, qint64, qint64, qint64>> out;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", M::lag_nmenge,
                                            M::lag_nteiid, M::lag_nadtid, M::lag_nplatz, M::kTable, M::lag_nbtdid, M::lag_nid)
                                    .arg(db().falseLiteral()),
                                {bdtid});
        while (q.next())
            out.emplace_back(stock::toDecimal(q.value(0)), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong());
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<1>(a), std::get<2>(a)) < std::tie(std::get<1>(b), std::get<2>(b));
        });
        return out;
    }
    int zeileFinden(const EingangListe& l, qint64 bdtid, int welche) {
        int teil = 0;
        for (std::size_t i = 0; i < l.zeilen().size(); ++i) {
            const EingangZeile& z = l.zeilen()[i];
            if (z.bdtid != bdtid)
                continue;
            if (welche == kErste)
                return int(i);
            if (z.lieferZeile() && ++teil == welche)
                return int(i);
        }
        return welche == kNeu ? neueZeile(l, bdtid) : -1;
    }
    // The list differs from its snapshot.
    static bool bearbeitet(const EingangListe& l) {
        for (std::size_t i = 0; i < l.zeilen().size(); ++i)
            if (i >= l.vorher().size() || l.zeilen()[i].liefermenge != l.vorher()[i].liefermenge)
                return true;
        return l.zeilen().size() != l.vorher().size();
    }
    void leeren() {
        for (const char* table : {B::kTable, T::kTable, F::auftragbestell::kTable, M::kTable, F::artlager::kTable})
            db().exec(db::sqlText(u"DELETE FROM {}", table));
        db().exec(db::sqlText(u"UPDATE {} SET {} = 0", F::artikel::kTable, F::artikel::art_nbestand));
    }
    qint64 zweit_ = 0;
};

TEST_P(EingangBuchungenTest, OnlyTheDeliveriesChangedArePosted) {
    const std::vector<Fall> faelle = {
        {"a position with partial deliveries keeps no place of its own",
         0,
         {},
         kHaupt,
         {
             {"4 received at Halle 2: the position takes the row's place", {{kNeu, "4", kZweit}}, "4", {{"4", 0, 0, kZweit}}, "4", kZweit, {}, 1},
             {"3 more at Hauptlager: two partial deliveries, each at its place",
              {{kNeu, "3", kHaupt}},
              "7",
              {{"4", 1, 0, kZweit}, {"3", 2, 0, kHaupt}},
              "7",
              kKeiner,
              {"4", "3"},
              3},
             {"the second changed to 5: the position still has no place",
              {{2, "5"}},
              "9",
              {{"4", 1, 0, kZweit}, {"5", 2, 0, kHaupt}},
              "9",
              kKeiner,
              {"4", "5"},
              2},
             {"the first changed to 2, at its own place", {{1, "2"}}, "7", {{"2", 1, 0, kZweit}, {"5", 2, 0, kHaupt}}, "7", kKeiner, {"2", "5"}, 2},
         }},
        {"an unchanged delivery keeps its posting",
         0,
         {},
         kHaupt,
         {
             {"4 received", {{kNeu, "4"}}, "4", {{"4", 0, 0, kHaupt}}, "4", kHaupt, {}, 1},
             {"3 more: the 4 becomes the first partial delivery and takes its posting along",
              {{kNeu, "3"}},
              "7",
              {{"4", 1, 0, kHaupt}, {"3", 2, 0, kHaupt}},
              "7",
              kKeiner,
              {"4", "3"},
              3},
             {"the 3 changed to 5: its posting alone replaced, no empty row",
              {{2, "5"}},
              "9",
              {{"4", 1, 0, kHaupt}, {"5", 2, 0, kHaupt}},
              "9",
              kKeiner,
              {"4", "5"},
              2},
             {"saved as it is: nothing posted", {}, "9", {{"4", 1, 0, kHaupt}, {"5", 2, 0, kHaupt}}, "9", kKeiner, {"4", "5"}, 0},
             {"the 5 cleared: its partial delivery and its posting leave", {{2, "0"}}, "4", {{"4", 1, 0, kHaupt}}, "4", kKeiner, {"4"}, 1},
         }},
        {"with two sales positions a changed delivery gives up the shares it no longer covers",
         0,
         {"5", "5"},
         kHaupt,
         {
             {"6 received: 5 and 1", {{kNeu, "6"}}, "6", {{"5", 0, 1, kHaupt}, {"1", 0, 2, kHaupt}}, "6", kHaupt, {}, 2},
             {"4 more: the 6 keeps 5 and 1, the 4 goes to the second",
              {{kNeu, "4"}},
              "10",
              {{"5", 1, 1, kHaupt}, {"1", 1, 2, kHaupt}, {"4", 2, 2, kHaupt}},
              "10",
              kKeiner,
              {"6", "4"},
              5},
             {"the 4 changed to 2: the 6 is left as posted",
              {{2, "2"}},
              "8",
              {{"5", 1, 1, kHaupt}, {"1", 1, 2, kHaupt}, {"2", 2, 2, kHaupt}},
              "8",
              kKeiner,
              {"6", "2"},
              2},
             {"the 6 changed to 3: 3 to the first, its share of the second reversed, the 2 left",
              {{1, "3"}},
              "5",
              {{"3", 1, 1, kHaupt}, {"2", 2, 2, kHaupt}},
              "5",
              kKeiner,
              {"3", "2"},
              3},
         }},
        {"a call-off is posted", 5, {}, kHaupt, {{"4 received", {{kNeu, "4"}}, "4", {{"4", 0, 0, kHaupt}}, "4", kHaupt, {}, 1}}},
        {"a stock request is not posted by the receipt", 4, {}, kHaupt, {{"4 received", {{kNeu, "4"}}, "0", {}, "4", kHaupt, {}, 0}}},
        {"a row without place: the posting routine chooses it",
         0,
         {},
         kKeiner,
         {
             {"4 received without place: the standard place", {{kNeu, "4"}}, "4", {{"4", 0, 0, kHaupt}}, "4", kKeiner, {}, 1, true},
             {"3 more at Halle 2, the position without place: each delivery at its own",
              {{kNeu, "3", kZweit}},
              "7",
              {{"4", 1, 0, kHaupt}, {"3", 2, 0, kZweit}},
              "7",
              kKeiner,
              {"4", "3"},
              3},
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 b = beleg(fall.kind);
        const qint64 p = position(b, "001", "20", {{B::bdt_nlplid, Value(platz(fall.positionsOrt))}});
        std::vector<qint64> auftraege;
        for (const char* anteil : fall.links) {
            auftraege.push_back(f_->orderPosition(article_));
            link(p, auftraege.back(), anteil);
        }
        for (const Schritt& s : fall.schritte) {
            SCOPED_TRACE(s.was);
            frame::ScriptedMessageService messages;
            if (s.ohnePlatz)
                messages.answerMessage(frame::ResultYes);
            auto liste = oeffnen(b);
            for (const Eingabe& e : s.eingaben) {
                const int z = zeileFinden(*liste, p, e.zeile);
                ASSERT_GE(z, 0);
                if (e.ort != kKeiner) {
                    ASSERT_TRUE(liste->lagerortGewaehlt(z, platz(e.ort)));
                }
                if (s.ohnePlatz)
                    liste->zeilen()[std::size_t(z)].lplid = 0;
                liste->mengeGeaendert(z, dec(e.menge));
            }
            const int vorher = alleZeilen(p);
            const SpeicherErgebnis r = speichern(b, *liste);
            ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
            EXPECT_TRUE(r.abgelehnt.isEmpty()) << r.abgelehnt.join(u'\n').toStdString();
            EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();

            EXPECT_EQ(bestand(), dec(s.bestand));
            const std::vector<qint64> ids = teilIds(p);
            std::vector<std::tuple<Decimal, qint64, qint64, qint64>> erwartet;
            for (const Bewegung& m : s.bewegungen)
                erwartet.emplace_back(dec(m.menge), m.teil == 0 ? 0 : ids.at(std::size_t(m.teil - 1)),
                                      m.auftrag == 0 ? 0 : auftraege.at(std::size_t(m.auftrag - 1)), platz(m.ort));
            std::sort(erwartet.begin(), erwartet.end(), [](const auto& x, const auto& y) {
                return std::tie(std::get<1>(x), std::get<2>(x)) < std::tie(std::get<1>(y), std::get<2>(y));
            });
            EXPECT_EQ(live(p), erwartet);
            EXPECT_EQ(alleZeilen(p) - vorher, s.geschrieben) << "movement rows written";
            EXPECT_EQ(f_->count(M::kTable, db::sqlText(u"{} = ? AND {} = 0", M::lag_nbtdid, M::lag_nmenge), {p}), 0) << "no empty row";
            EXPECT_EQ(f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal(), dec(s.geliefert));
            EXPECT_EQ(qint64(f_->value(B::kTable, p, B::bdt_nlplid).toInt()), platz(s.ort));
            std::vector<Decimal> teile;
            for (qint64 t : ids)
                teile.push_back(f_->value(T::kTable, t, T::tei_nmenge).toDecimal());
            std::vector<Decimal> teileErwartet;
            for (const char* t : s.teile)
                teileErwartet.push_back(dec(t));
            EXPECT_EQ(teile, teileErwartet);
            invariantenPruefen();
        }
        leeren();
    }
}

// A list built before another workstation stored: what the other stored stays, a row left alone
// is not written over it, a stored delivery changed at both is refused with the new state shown,
// and a new delivery that the other's makes an over-delivery asks first.
TEST_P(EingangBuchungenTest, WhatAnotherStoredMeanwhileIsKept) {
    struct Anders {
        const char* name;
        std::vector<const char*> vorher;  // received one after the other before the lists are built
        std::function<void(EingangBuchungenTest&, qint64 besid, qint64 bdtid)> anderswo;  // stored after this list was built
        std::vector<Eingabe> hier;        // typed into this list
        int antwort;                      // to the message shown; 0: none expected
        bool gespeichert;
        QString meldung;                  // start of the message shown
        const char* geliefert;
        std::vector<const char*> teile;
    };
    const QString frage = QStringLiteral("Inzwischen wurde an einem anderen Arbeitsplatz geliefert");
    const QString geaendert = QStringLiteral("Die Lieferung zu Pos. 001 wurde inzwischen an einem anderen Arbeitsplatz geändert.");
    const auto andereListe = [](std::vector<Eingabe> eingaben) {
        return [eingaben](EingangBuchungenTest& t, qint64 b, qint64 p) {
            auto l = t.oeffnen(b);
            for (const Eingabe& e : eingaben)
                l->mengeGeaendert(t.zeileFinden(*l, p, e.zeile), dec(e.menge));
            ASSERT_TRUE(t.speichern(b, *l).gespeichert);
        };
    };
    const Anders faelle[] = {
        {"the position editor corrected the delivery, this list adds one",
         {"4"},
         [](EingangBuchungenTest& t, qint64, qint64 p) {
             t.db().exec(db::sqlText(u"UPDATE {} SET {} = 5 WHERE {} = ?", B::kTable, B::bdt_nmenge2, B::bdt_nid), {p});
             db::DataSession session(t.db());
             stock::StockContext ctx = stockContext(t.db());
             EXPECT_TRUE(purchase::positionBuchen(session, ctx, p, {0, false, t.supplier_, 0, false}).isEmpty());
         },
         {{kNeu, "6"}},
         frame::ResultYes,
         true,
         frage,
         "11",
         {"5", "6"}},
        {"another receipt corrected the earlier delivery, this list adds one: Ja", {"4"}, andereListe({{kErste, "5"}}), {{kNeu, "6"}},
         frame::ResultYes, true, frage, "11", {"5", "6"}},
        {"the same, Nein: nothing written, the list shows the other's", {"4"}, andereListe({{kErste, "5"}}), {{kNeu, "6"}}, frame::ResultNo,
         false, frage, "5", {"5"}},
        {"another receipt added one, this list corrects the earlier delivery", {"4"}, andereListe({{kNeu, "6"}}), {{kErste, "5"}}, frame::ResultOk, false,
         geaendert, "10", {"4", "6"}},
        {"another receipt changed the first delivery, this list the second", {"4", "3"}, andereListe({{1, "2"}}), {{2, "5"}}, 0, true, {}, "7",
         {"2", "5"}},
    };
    for (const Anders& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frame::ScriptedMessageService messages;
        const qint64 b = beleg();
        const qint64 p = position(b, "001", "10");
        for (const char* m : fall.vorher)
            ASSERT_TRUE(empfangen(b, p, m).gespeichert);
        auto liste = oeffnen(b);
        fall.anderswo(*this, b, p);
        for (const Eingabe& e : fall.hier)
            liste->mengeGeaendert(zeileFinden(*liste, p, e.zeile), dec(e.menge));
        if (fall.antwort != 0)
            messages.answerMessage(fall.antwort);
        const int gezeigt = int(messages.shownTexts().size());
        const SpeicherErgebnis r = speichern(b, *liste);
        EXPECT_EQ(r.gespeichert, fall.gespeichert);
        EXPECT_EQ(r.neuGelesen, !fall.gespeichert);
        const QStringList texte = messages.shownTexts().mid(gezeigt);
        if (fall.meldung.isEmpty()) {
            EXPECT_TRUE(texte.isEmpty()) << texte.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(texte.size(), 1) << texte.join(u'\n').toStdString();
            EXPECT_TRUE(texte.value(0).startsWith(fall.meldung)) << texte.value(0).toStdString();
        }
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
        if (!fall.gespeichert) {
            // The list as stored now: its first row shows the other's delivery.
            EXPECT_GE(zeileFinden(*liste, p, kErste), 0);
            EXPECT_FALSE(bearbeitet(*liste));
        }
        EXPECT_EQ(f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal(), dec(fall.geliefert));
        std::vector<Decimal> teile, soll;
        for (qint64 t : teilIds(p))
            teile.push_back(f_->value(T::kTable, t, T::tei_nmenge).toDecimal());
        for (const char* t : fall.teile)
            soll.push_back(dec(t));
        EXPECT_EQ(teile, soll);
        Decimal gebucht;
        for (const auto& [m, t, a, o] : live(p)) {
            gebucht = *Decimal::add(gebucht, m);
            EXPECT_NE(t, 0) << "every posting names its partial delivery";
        }
        EXPECT_EQ(gebucht, dec(fall.geliefert));
        EXPECT_EQ(bestand(), dec(fall.geliefert));
        invariantenPruefen();
        leeren();
    }
}

// The position editor's postings: each partial delivery at its own place, else the position's;
// only a posting left without either is "kein Lagerort".
TEST_P(EingangBuchungenTest, ThePositionEditorPostsEachPartialDeliveryAtItsPlace) {
    struct Teil {
        const char* menge;
        Ort ort;
    };
    struct Editor {
        const char* name;
        Ort positionsOrt;
        std::vector<Teil> teile;
        QString hinweis;
        std::vector<std::pair<const char*, Ort>> bewegungen;
    };
    const QString keinLagerort = QStringLiteral("Sie haben keinen Lagerort eingegeben, es werden keine Lagerbuchungen durchgeführt!");
    const Editor faelle[] = {
        {"the position without place, its deliveries with theirs", kKeiner, {{"4", kZweit}, {"3", kHaupt}}, {}, {{"4", kZweit}, {"3", kHaupt}}},
        {"a delivery without place takes the position's", kZweit, {{"4", kKeiner}, {"3", kHaupt}}, {}, {{"4", kZweit}, {"3", kHaupt}}},
        {"a delivery left without any place", kKeiner, {{"4", kZweit}, {"3", kKeiner}}, keinLagerort, {}},
    };
    for (const Editor& e : faelle) {
        SCOPED_TRACE(e.name);
        const qint64 b = beleg();
        Decimal summe;
        for (const Teil& t : e.teile)
            summe = *Decimal::add(summe, dec(t.menge));
        const qint64 p = position(b, "001", "10", {{B::bdt_nlplid, Value(platz(e.positionsOrt))}, {B::bdt_nmenge2, Value::numeric(summe, 3)}});
        for (const Teil& t : e.teile) {
            const qint64 id = teil(p, t.menge);
            db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", T::kTable, T::tei_nlplid, T::tei_nid), {platz(t.ort), id});
        }
        db::DataSession session(db());
        stock::StockContext ctx = stockContext(db());
        const purchase::BuchungsBeleg bb{0, false, supplier_, 0, false};
        EXPECT_EQ(purchase::positionBuchen(session, ctx, p, bb), e.hinweis);
        std::vector<std::pair<Decimal, qint64>> ist, soll;
        for (const auto& [m, t, a, o] : live(p))
            ist.emplace_back(m, o);
        for (const auto& [m, o] : e.bewegungen)
            soll.emplace_back(dec(m), platz(o));
        EXPECT_EQ(ist, soll);
        invariantenPruefen();
        leeren();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EingangBuchungenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
