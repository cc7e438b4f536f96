#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/StoredValues.h"
#include "sales/positions/editor/Fertigungsstatus.h"
#include "sales/positions/editor/PositionOeffnen.h"

namespace mivo::test {
namespace {

class Fertigungsstatus : public EditorseitenTenant {
public:
    bool planok(qint64 adtid) { return db::storedBool(field("auftragdetail", "adt_lplanok", "adt_nid", adtid)); }
    qint64 pos(qint64 auf, const char* nummer, bool fertig, const char* menge = "4") {
        return position(auf, "1", menge, {{s("adt_npos"), s(nummer)}, {s("adt_lplanok"), fertig}, {s("adt_ninfert"), 2}});
    }
    // Ticks or clears the box the way the form does: the bound field first, then the cascade.
    sales::PlanokErgebnis klicken(sales::PositionEdit& e, bool v) {
        e.position().setValue(s("adt_lplanok"), v);
        return sales::fertigungAbgeschlossen(e, v);
    }
    int fragen() const {
        int n = 0;
        for (const auto& d : messages.shown())
            n += d.text.startsWith(s("Soll ")) ? 1 : 0;
        return n;
    }
};

// Setting the mark on 002 with open 002.001 and 002.002 asks once and finishes both; another open
// position of the order keeps the document question away.
TEST_P(Fertigungsstatus, SubPositionsFollowWithOneQuestion) {
    const qint64 auf = dokument(11);
    pos(auf, "001", false);
    const qint64 p = pos(auf, "002", false);
    const qint64 u1 = pos(auf, "002.001", false, "3");
    const qint64 u2 = pos(auf, "002.002", false, "5");
    auto e = oeffnen(p);
    messages.answerMessage(frame::ResultYes);
    const sales::PlanokErgebnis r = klicken(*e, true);
    EXPECT_EQ(r.unterpositionen, 2);
    EXPECT_FALSE(r.beleg);
    EXPECT_EQ(fragen(), 1);
    EXPECT_EQ(messages.shownTexts().value(0),
              s("Soll bei den untergeordneten Positionen der Haken \"Fertigung abgeschlossen\" gesetzt werden?"));
    EXPECT_FALSE(planok(u1));  // buffered until the save
    ASSERT_TRUE(commit(*e));
    for (const auto& [id, menge] : {std::pair{u1, 3.0}, std::pair{u2, 5.0}, std::pair{p, 4.0}}) {
        EXPECT_TRUE(planok(id));
        EXPECT_EQ(field("auftragdetail", "adt_ngefertigt", "adt_nid", id).toDouble(), menge);
        EXPECT_EQ(field("auftragdetail", "adt_ninfert", "adt_nid", id).toDouble(), 0.0);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// The document question: asked when the edited position is the last of another state or the mark
// is cleared; Yes sets the document's mark with one journal note; No for the sub-positions still
// leads to it; the feature switch leaves only the field.
TEST_P(Fertigungsstatus, DocumentQuestion) {
    struct Fall {
        const char* name;
        bool belegFertig;
        bool andereFertig;
        bool setzen;
        int fragen;
        bool belegDanach;
    } faelle[] = {
        {"last open position", false, true, true, 1, true},
        {"another position open", false, false, true, 0, false},
        {"clearing on a finished order", true, true, false, 1, false},
    };
    for (const Fall& f : faelle) {
        const qint64 auf = dokument(11, {{s("auf_lplanok"), f.belegFertig}});
        pos(auf, "001", f.andereFertig);
        const qint64 p = pos(auf, "002", !f.setzen);
        auto e = oeffnen(p);
        const int vorher = fragen();
        if (f.fragen)
            messages.answerMessage(frame::ResultYes);
        const sales::PlanokErgebnis r = klicken(*e, f.setzen);
        EXPECT_EQ(fragen() - vorher, f.fragen) << f.name;
        EXPECT_EQ(r.beleg, f.fragen == 1) << f.name;
        ASSERT_TRUE(commit(*e)) << f.name;
        EXPECT_EQ(db::storedBool(field("auftrag", "auf_lplanok", "auf_nid", auf)), f.belegDanach) << f.name;
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_naufid\" = ? AND \"jou_ctag\" = 'Fertigung abgeschlossen'"),
                        {auf}),
                  f.fragen)
            << f.name;
    }

    // Clearing on a finished order: No for the sub-positions still leads to the document question.
    const qint64 auf = dokument(11, {{s("auf_lplanok"), true}});
    const qint64 p = pos(auf, "001", true);
    const qint64 u = pos(auf, "001.001", true);
    auto e = oeffnen(p);
    messages.answerMessage(frame::ResultNo);
    messages.answerMessage(frame::ResultNo);
    const int vorher = fragen();
    klicken(*e, false);
    EXPECT_EQ(fragen() - vorher, 2);
    ASSERT_TRUE(commit(*e));
    EXPECT_TRUE(planok(u));
    EXPECT_TRUE(db::storedBool(field("auftrag", "auf_lplanok", "auf_nid", auf)));

    ASSERT_TRUE(frame::savetestsetting(s("Fertigung abgeschlossen"), s("1")));
    const qint64 q = pos(auf, "002", false);
    pos(auf, "002.001", false);
    auto g = oeffnen(q);
    const int davor = fragen();
    klicken(*g, true);
    EXPECT_EQ(fragen(), davor);
    EXPECT_EQ(g->position().value(s("adt_ngefertigt")).toInt(), 0);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// The delivery date: a journal entry of kind 2010, the reason asked only when a date was there on
// an order, the production dates recomputed with the opening id, and the date marked changed.
TEST_P(Fertigungsstatus, DeliveryDateJournalAndRecomputation) {
    const qint64 auf = dokument(11, {{s("auf_deing"), QDate(2026, 3, 10)}});
    const qint64 p = pos(auf, "001", false);
    std::vector<std::pair<qint64, QDate>> berechnet;
    sales::PositionDienste d;
    d.soldfertBerechnen = [&](db::DataSession&, qint64 id, const QDate& datum) { berechnet.push_back({id, datum}); };
    sales::setPositionDienste(d);
    auto e = oeffnen(p);
    // An order refuses a date before its document date.
    EXPECT_TRUE(sales::lieferterminAnnehmen(*e, QDate(2026, 3, 12)));
    EXPECT_FALSE(sales::lieferterminAnnehmen(*e, QDate(2026, 3, 9)));
    EXPECT_EQ(letzteMeldung(), s("Der Liefertermin darf nicht vor dem Auftragsdatum (10.03.2026) liegen."));
    EXPECT_TRUE(sales::lieferterminGeaendert(*e, QString(), QDate(2026, 3, 12)));
    EXPECT_TRUE(e->ldatechanged);
    EXPECT_TRUE(e->geaenderteTermine.contains(s("adt_dldate")));
    ASSERT_EQ(berechnet.size(), 1u);
    EXPECT_EQ(berechnet[0], (std::pair<qint64, QDate>{p, QDate(2026, 3, 12)}));
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_nadtid\" = ? AND \"jou_nstatus\" = 2010"), {p}), 1);
    EXPECT_EQ(field("journal", "jou_mbem", "jou_nadtid", p).toString(), s("12.03.2026"));
    EXPECT_FALSE(sales::lieferterminHistorie(*e).isEmpty());

    sales::terminGeaendert(*e, s("adt_dvon"));
    EXPECT_TRUE(e->geaenderteTermine.contains(s("adt_dvon")));

    sales::setPositionDienste({});
}

// "Rechnung erstellt" is ticked at opening only when the whole quantity is invoiced.
TEST_P(Fertigungsstatus, InvoicedTicksOnlyWhenComplete) {
    const qint64 auf = dokument(11);
    struct Fall {
        const char* berechnet;
        bool haken;
    } faelle[] = {{"4", false}, {"10", true}, {"12", true}, {"0", false}};
    for (const Fall& f : faelle) {
        const qint64 p = position(auf, "1", "10", {{s("adt_npos"), s("001")}, {s("adt_nberechnet"), s(f.berechnet)}});
        sales::PositionEdit e(*db);
        sales::PositionAufruf a;
        a.nid = p;
        ASSERT_EQ(sales::positionOeffnen(e, a), sales::PositionOeffnung::Offen) << f.berechnet;
        EXPECT_EQ(e.ansicht.rechnungErstellt, f.haken) << f.berechnet;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Fertigungsstatus, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
