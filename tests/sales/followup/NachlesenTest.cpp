// A take-over re-reads the open quantities inside its transaction: what another workstation took
// since the dialog opened is not taken again.
#include "tests/sales/followup/TakeOverTenant.h"

#include "tests/support/Arbeitsplaetze.h"

namespace mivo::test {
namespace {

using sales::followup::Aufruf;
using sales::followup::Ergebnis;
using sales::followup::TakeOver;

class Nachlesen : public TakeOverTenant {
public:
    Aufruf rechnungAus(qint64 auftrag) {
        Aufruf a;
        a.nid = auftrag;
        a.nstatus = 13;
        a.ddatum = QDate(2026, 3, 10);
        return a;
    }
    QString berechnet(qint64 auftrag, qint64 pos) {
        return sales::followup::uebernommeneMengen(*db, auftrag, 11, 13).value(pos).toString(3);
    }
};

// Both dialogs opened on the whole order, both answered "Nein": the later OK finds nothing open.
TEST_P(Nachlesen, TheSecondOfTwoOpenDialogsInvoicesNothingTwice) {
    const qint64 auftrag = beleg(11, "A-500");
    const qint64 p1 = position(auftrag, "001", "10"), p2 = position(auftrag, "002", "5");
    auto zweite = connect();
    TakeOver a(*db), b(*zweite);
    ASSERT_TRUE(a.starten(rechnungAus(auftrag)));
    ASSERT_TRUE(b.starten(rechnungAus(auftrag)));
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(a.ok().ok);
    messages.answerMessage(frame::ResultNo);
    const int rechnungen = count(s("SELECT COUNT(*) FROM auftrag WHERE auf_nstatus = 13"));
    EXPECT_FALSE(b.ok().ok);
    EXPECT_TRUE(messages.shownTexts().contains(
        s("Die gewählten Positionen wurden inzwischen an einem anderen Arbeitsplatz vollständig übernommen. Es wurde nichts gespeichert.")));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag WHERE auf_nstatus = 13")), rechnungen);
    EXPECT_EQ(berechnet(auftrag, p1), s("10.000"));
    EXPECT_EQ(berechnet(auftrag, p2), s("5.000"));
    // OK again after the refusal still takes nothing.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(b.ok().ok);
    EXPECT_EQ(berechnet(auftrag, p1), s("10.000"));
}

// What is still open is taken, and the user is told which positions were reduced.
TEST_P(Nachlesen, ATakenQuantityIsReducedAndTheRowsNamed) {
    const qint64 auftrag = beleg(11, "A-501");
    const qint64 p1 = position(auftrag, "001", "10"), p2 = position(auftrag, "002", "5");
    auto zweite = connect();
    TakeOver a(*db), b(*zweite);
    ASSERT_TRUE(a.starten(rechnungAus(auftrag)));
    ASSERT_TRUE(b.starten(rechnungAus(auftrag)));
    a.liste()[0].menge2 = dec("4");
    a.liste()[1].auswahl = false;
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(a.ok().ok);
    messages.answerMessage(frame::ResultNo);
    const Ergebnis e = b.ok();
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(messages.shownTexts().contains(s("Von diesen Positionen wurde inzwischen an einem anderen Arbeitsplatz übernommen; "
                                                 "übernommen wurde nur die noch offene Menge:\n001")));
    EXPECT_EQ(berechnet(auftrag, p1), s("10.000"));
    EXPECT_EQ(berechnet(auftrag, p2), s("5.000"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ?"), {e.nauftrag}), 2);
}

// Two workstations in processes of their own press OK at the same moment, both answering "Nein";
// one refused presses OK again. No position is invoiced beyond its quantity.
TEST_P(Nachlesen, TwoProcessesTakingOverOneOrderAtOnce) {
    const db::ConnectionInfo& info = scratch->info();
    const bool pg = info.engine == db::Engine::PostgreSQL;
    for (int runde = 0; runde < 6; ++runde) {
        SCOPED_TRACE(runde);
        const qint64 auftrag = beleg(11, "A-600");
        const qint64 p1 = position(auftrag, "001", "10"), p2 = position(auftrag, "002", "5");
        const QStringList arbeitsplatz{pg ? s("postgres") : s("sqlite"), pg ? info.database : info.path, folder.path(),
                                       QString::number(auftrag)};
        const QStringList antworten = zugleichFreigeben(s(MIVO_UEBERNAHME_WORKER), {arbeitsplatz, arbeitsplatz});
        EXPECT_EQ(antworten.filter(s("ok")).size(), 1) << antworten.join(u'|').toStdString();
        EXPECT_TRUE(antworten.contains(s("nein nein"))) << antworten.join(u'|').toStdString();
        EXPECT_EQ(berechnet(auftrag, p1), s("10.000"));
        EXPECT_EQ(berechnet(auftrag, p2), s("5.000"));
    }
}

// The list reads the done and the taken quantities together, once where they are the same
// aggregate: for every pair they are what each reads apart.
TEST_P(Nachlesen, DoneAndTakenReadTogetherAreWhatEachReadsApart) {
    const qint64 auftrag = beleg(11, "A-520");
    const qint64 p1 = position(auftrag, "001", "10");
    position(auftrag, "002", "5");
    TakeOver a(*db);
    ASSERT_TRUE(a.starten(rechnungAus(auftrag)));
    a.liste()[0].menge2 = dec("4");
    a.liste()[1].auswahl = false;
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(a.ok().ok);
    const struct {
        int ziel, quelle;
    } paare[] = {{14, 11}, {13, 11}, {11, 11}, {214, 11}, {1414, 11}};
    for (const auto& p : paare) {
        SCOPED_TRACE(p.ziel);
        const auto beide = sales::followup::erledigteUndUebernommeneMengen(*db, auftrag, p.ziel, p.quelle);
        EXPECT_EQ(beide.erledigt, sales::followup::erledigteMengen(*db, auftrag, p.ziel, p.quelle));
        EXPECT_EQ(beide.uebernommen, sales::followup::uebernommeneMengen(*db, auftrag, p.quelle, p.ziel));
    }
    EXPECT_EQ(sales::followup::erledigteUndUebernommeneMengen(*db, auftrag, 13, 11).uebernommen.value(p1).toString(3), s("4.000"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Nachlesen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
