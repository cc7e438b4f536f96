#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "frame/rights/Rights.h"
#include "sales/positions/editor/Motoren.h"
#include "sales/positions/editor/Positionsdaten.h"

#include <QDate>

namespace mivo::test {
namespace {

class Positionsdaten : public EditorseitenTenant {
protected:
    void SetUp() override {
        EditorseitenTenant::SetUp();
        auf = dokument(11);
        p = position(auf, "1", "1", {{s("adt_npos"), s("001")}});
    }

public:
    int journale() { return count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_nstatus\" = 1234511")); }
    qint64 auf = 0, p = 0;
};

// The requirement text switches "kein Prüfzeugnis" or no state to "Prüfzeugnis erforderlich"
// with one journal entry of its caption; other states and an empty text stay.
TEST_P(Positionsdaten, CertificateStateFollowsTheRequirementText) {
    struct Fall {
        int status;
        const char* text;
        int danach;
        int eintraege;
    } faelle[] = {{1, "mit Werkszeugnis 3.1", 2, 1}, {0, "3.1", 2, 1}, {3, "3.1", 3, 0}, {1, "  ", 1, 0}, {4, "x", 4, 0}};
    for (const Fall& f : faelle) {
        const qint64 id = position(auf, "1", "1", {{s("adt_npos"), s("002")}});
        insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), id}, {s("adz_nzeugnis"), f.status}, {s("adz_mzeugnis"), s(f.text)}});
        auto e = oeffnen(id);
        const int vorher = journale();
        EXPECT_EQ(sales::zeugnisAuffrischen(*e), f.eintraege == 1) << f.status << f.text;
        sales::zeugnisAuffrischen(*e);  // a second refresh changes nothing more
        ASSERT_TRUE(commit(*e));
        EXPECT_EQ(field("adtzusatz", "adz_nzeugnis", "adz_nadtid", id).toInt(), f.danach) << f.status << f.text;
        EXPECT_EQ(journale() - vorher, f.eintraege) << f.status << f.text;
    }
    EXPECT_EQ(db->scalar(s("SELECT \"jou_mbem\" FROM \"journal\" WHERE \"jou_nstatus\" = 1234511")).toString(),
              s("Prüfzeugnis erforderlich"));

    // A picked certificate text replaces the requirement and sets the state.
    const qint64 text = insert("texte", "txt_nid", {{s("txt_mtxt"), s("Abnahmeprüfzeugnis 3.1 nach EN 10204")}, {s("txt_ntyp"), 403}});
    sales::PositionDienste d;
    d.navigatorWaehlen = [text](int, const QVariantList&) { return std::optional<sales::NavigatorWahl>({text, 0}); };
    sales::setPositionDienste(d);
    auto e = oeffnen(p);
    EXPECT_TRUE(sales::zeugnisTextWaehlen(*e));
    EXPECT_EQ(e->zusatz().value(s("adz_mzeugnis")).toString(), s("Abnahmeprüfzeugnis 3.1 nach EN 10204"));
    EXPECT_EQ(e->zusatz().value(s("adz_nzeugnis")).toInt(), 2);
    sales::zeugnisSetzen(*e, 3);
    ASSERT_TRUE(commit(*e));
    EXPECT_TRUE(sales::zeugnisHistorie(*e).contains(s("Prüfzeugnis erhalten")));
}

// The motor status label follows the chosen motor's place; a fourth motor and the empty entry
// show "Status: -"; the empty entry stores -1; "Motor anzeigen" opens the motor's address.
TEST_P(Positionsdaten, MotorStatusAndChoice) {
    db->exec(s("UPDATE \"adresse\" SET \"adr_nm1s\" = 1, \"adr_nm2s\" = 2, \"adr_nm3s\" = 3 WHERE \"adr_nid\" = ?"), {kunde});
    std::vector<qint64> zeilen;
    for (int i = 0; i < 4; ++i)
        zeilen.push_back(insert("zpositionen", "zpo_nid", {{s("zpo_nadrid"), kunde}}));
    const QVector<sales::MotorEintrag> liste = sales::motoren(*db, kunde);
    ASSERT_EQ(liste.size(), 5);
    struct Fall {
        qint64 wert;
        const char* text;
        const char* farbe;
    } faelle[] = {{zeilen[0], "Status: Unvollständige ID", "orange"}, {zeilen[1], "Status: Vollständige ID", "green"},
                  {zeilen[2], "Status: Unvollständige ID", "red"},    {zeilen[3], "Status: -", "black"},
                  {-1, "Status: -", "black"}};
    for (const Fall& f : faelle) {
        const sales::MotorStatus m = sales::motorStatus(*db, kunde, liste, f.wert);
        EXPECT_EQ(m.text, s(f.text)) << f.wert;
        EXPECT_EQ(m.farbe, s(f.farbe)) << f.wert;
    }
    formAufzeichnen({"adresse"});
    auto e = oeffnen(p);
    sales::motorWaehlen(*e, zeilen[1]);
    EXPECT_TRUE(sales::motorAnzeigen(*e, zeilen[1]));
    EXPECT_FALSE(sales::motorAnzeigen(*e, -1));
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].args, (QVariantList{kunde, 0, 0, 0, 0, zeilen[1]}));
    sales::motorWaehlen(*e, -1);
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(field("adtzusatz", "adz_nmotorid", "adz_nadtid", p).toInt(), -1);
}

// A chosen picture leaves only its path in the attachment list; deleting empties it; "FL" with
// no type text stores kind 2 and an empty text.
TEST_P(Positionsdaten, PictureAndProductionKind) {
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_mdatei\" = ? WHERE \"adt_nid\" = ?"),
             {s("C:\\a.pdf\r\nC:\\b.dxf\r\nC:\\c.png"), p});
    auto e = oeffnen(p);
    sales::bildSetzen(*e, s("C:\\Bilder\\teil.png"));
    sales::produktionsart(*e, 2);
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(field("auftragdetail", "adt_mdatei", "adt_nid", p).toString(), s("C:\\Bilder\\teil.png"));
    EXPECT_EQ(field("adtzusatz", "adz_nprodtyp", "adz_nadtid", p).toInt(), 2);
    EXPECT_EQ(field("adtzusatz", "adz_cprodtyp", "adz_nadtid", p).toString().trimmed(), QString());
    sales::bildLoeschen(*e);
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(field("auftragdetail", "adt_mdatei", "adt_nid", p).toString(), QString());
}

// Production dates per work step: a changed date is written without a question; a changed buffer
// asks once for several rows and Yes recomputes; without right 66 on "PROD1" nothing changes.
TEST_P(Positionsdaten, ProductionDatesPerWorkStep) {
    const qint64 kalk = artikel("K", {{s("art_nadtid"), p}, {s("art_nfert"), 4}});
    const qint64 a = insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_dfert"), QDate(2026, 3, 2)}, {s("sol_npuffer"), 1}});
    const qint64 b = insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_dfert"), QDate(2026, 3, 4)}, {s("sol_npuffer"), 1}});
    std::vector<qint64> berechnet;
    sales::PositionDienste d;
    d.soldfertBerechnen = [&](db::DataSession&, qint64 id, const QDate&) { berechnet.push_back(id); };
    sales::setPositionDienste(d);
    auto e = oeffnen(p);
    EXPECT_EQ(sales::sollzeitenSchreiben(*e, {{a, QDate(2026, 3, 3), 1}, {b, QDate(2026, 3, 4), 1}}), 1);
    EXPECT_TRUE(messages.shown().empty());
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(sales::sollzeitenSchreiben(*e, {{a, QDate(2026, 3, 3), 2}, {b, QDate(2026, 3, 4), 3}}), 2);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(berechnet, std::vector<qint64>{p});
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(field("sollzeit", "sol_dfert", "sol_nid", a).toDate(), QDate(2026, 3, 3));
    EXPECT_EQ(field("sollzeit", "sol_npuffer", "sol_nid", b).toInt(), 3);

    insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("PROD1")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), 66}});
    frame::invalidateRights();
    EXPECT_EQ(sales::sollzeitenSchreiben(*e, {{a, QDate(2026, 4, 1), 9}}), 0);
    EXPECT_FALSE(sales::fertigungstermineBerechnen(*e));
    EXPECT_FALSE(e->session().hasPendingChanges());
    EXPECT_EQ(berechnet.size(), 1u);
    frame::invalidateRights();
}

INSTANTIATE_TEST_SUITE_P(Engines, Positionsdaten, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
