#include "platform/db/Cursor.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/Schnellerfassung.h"
#include "tests/sales/positions/editor/PositionTenant.h"

namespace mivo::test {
namespace {

using db::Decimal;
using sales::Schnellerfassung;

// The position tenant with the program's `vkpreis` and a `pos_pruefen` that records the
// positions it is asked for.
class SchnellTenant : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        sales::registerPositionServices();
        sales::PositionDienste d;
        d.posPruefen = [this](db::DataSession&, qint64, qint64 adtid, int, bool) { geprueft << adtid; };
        sales::setPositionDienste(d);
    }
    void TearDown() override {
        sales::setVkPreisDienst({});
        sales::setPositionDienste({});
        PositionTenant::TearDown();
    }

public:
    std::unique_ptr<Schnellerfassung> oeffnen(qint64 auf) {
        auto e = std::make_unique<Schnellerfassung>(*db);
        EXPECT_TRUE(e->oeffnen(auf, 0));
        return e;
    }
    qint64 pos(qint64 auf, const char* nummer, QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nummer));
        v.insert(s("adt_naufid"), auf);
        if (!v.contains(s("adt_nmenge")))
            v.insert(s("adt_nmenge"), 1);
        return insert("auftragdetail", "adt_nid", std::move(v));
    }
    // The row of position `adtid` made current.
    void gehe(Schnellerfassung& e, qint64 adtid) { ASSERT_TRUE(e.positionen().locateById(adtid)); }
    QString wert(Schnellerfassung& e, const char* f) { return e.positionen().value(s(f)).toString().trimmed(); }
    double zahl(Schnellerfassung& e, const char* f) { return e.positionen().value(s(f)).toDouble(); }
    QString text(const char* table, const char* f, qint64 id) { return field(table, f, "adt_nid", id).toString().trimmed(); }

    QList<qint64> geprueft;
};

using Schnellerfassung_ = SchnellTenant;

TEST_P(Schnellerfassung_, NewNumbersFollowTheWholeNumberRule) {
    struct Fall {
        QStringList vorhanden;
        const char* schritte;
        QStringList erwartet;  // two new positions in a row
    };
    const Fall faelle[] = {
        {{}, "1", {s("001"), s("002")}},
        {{}, "10", {s("010"), s("020")}},
        {{s("995")}, "10", {s("1005"), s("1015")}},
        {{s("999")}, "0", {s("1000"), s("1001")}},
        {{s("2"), s("2.1")}, "1", {s("003"), s("004")}},
        {{s("2"), s("2.5")}, "1", {s("003"), s("004")}},
        {{s("3.9")}, "1", {s("004"), s("005")}},
        {{s("004.600"), s("002")}, "1", {s("005"), s("006")}},
    };
    for (const Fall& f : faelle) {
        frame::saveglobsetting(s("schritte"), s(f.schritte));
        const qint64 auf = dokument(11);
        for (const QString& nr : f.vorhanden)
            pos(auf, nr.toUtf8().constData());
        auto e = oeffnen(auf);
        QStringList neu;
        for (int i = 0; i < 2; ++i) {
            e->neuePosition();
            neu << wert(*e, "adt_npos");
            EXPECT_EQ(e->positionen().value(s("adt_naufid")).toInt(), auf);
            EXPECT_EQ(zahl(*e, "adt_nmenge"), 1.0);
            EXPECT_EQ(zahl(*e, "adt_nvpe"), 1.0);
        }
        EXPECT_EQ(neu, f.erwartet) << f.vorhanden.join(u',').toStdString() << " step " << f.schritte;
        // Nothing is stored before OK.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ?"), {auf}), f.vorhanden.size());
    }
}

TEST_P(Schnellerfassung_, QuantityTiersOfTheChosenArticleSetTheDiscount) {
    const qint64 gestaffelt = artikel("ST-1", {{s("art_nvk"), s("100")},
                                               {s("art_nmeng1"), 5}, {s("art_nrab1"), 3},
                                               {s("art_nmeng2"), 10}, {s("art_nrab2"), 5}});
    const qint64 ohne = artikel("OHNE", {{s("art_nvk"), s("100")}});
    struct Fall {
        qint64 artikel;
        const char* menge;
        double rabatt;  // as typed before
        double erwartet;
    };
    const Fall faelle[] = {{gestaffelt, "10", 0, 5}, {gestaffelt, "7", 0, 3}, {gestaffelt, "12", 1, 5},
                           {gestaffelt, "3", 2, 2},  {ohne, "10", 2, 2}};
    for (const Fall& f : faelle) {
        const qint64 auf = dokument(10);
        const qint64 p = pos(auf, "001", {{s("adt_nmenge"), s(f.menge)}, {s("adt_nrab"), f.rabatt}});
        auto e = oeffnen(auf);
        gehe(*e, p);
        ASSERT_TRUE(e->artikelGewaehlt(f.artikel));
        EXPECT_EQ(zahl(*e, "adt_nrab"), f.erwartet) << "quantity " << f.menge;
        EXPECT_EQ(zahl(*e, "adt_nvko"), 100.0);
        EXPECT_NEAR(zahl(*e, "adt_nvk"), 100.0 * (100 - f.erwartet) / 100, 1e-9);
    }
}

TEST_P(Schnellerfassung_, TakeOverFillsTheRowAndRemovesTheOwnCalculation) {
    const qint64 art = artikel("A-7", {{s("art_nfert"), 1}, {s("art_nvk"), s("12.50")}, {s("art_ckbez"), s("Winkel")},
                                       {s("art_cname"), s("Winkel verzinkt\nzweite Zeile")}, {s("art_neinid"), stueck},
                                       {s("art_nbreit"), 40}, {s("art_nvpe"), 10}});
    const qint64 auf = dokument(11);
    const qint64 p = pos(auf, "001");
    const qint64 kalk = artikel("KALK", {{s("art_nadtid"), p}, {s("art_nfert"), 4}});
    insert("stueckliste", "stu_nid", {{s("stu_nartid"), kalk}});
    auto e = oeffnen(auf);
    gehe(*e, p);
    EXPECT_EQ(e->artikelNummer(s("a-7")), Schnellerfassung::NummerErgebnis::Uebernommen);
    EXPECT_EQ(text("auftragdetail", "adt_cprodukt", p), s("Winkel verzinkt"));
    EXPECT_EQ(field("auftragdetail", "adt_nartid", "adt_nid", p).toInt(), art);
    EXPECT_EQ(field("auftragdetail", "adt_nartid2", "adt_nid", p).toInt(), art);
    EXPECT_EQ(text("auftragdetail", "adt_cartnr", p), s("A-7"));
    EXPECT_EQ(field("auftragdetail", "adt_nvpe", "adt_nid", p).toInt(), 10);
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", p), s("1.25"));
    EXPECT_EQ(field("artikel", "row_deleted", "art_nid", kalk).toBool(), true);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND row_deleted = ") + db->falseLiteral(), {kalk}), 0);
}

TEST_P(Schnellerfassung_, BadInputShowsAMessageAndChangesNothing) {
    const qint64 alt = artikel("ALT", {{s("art_nvk"), s("5")}});
    artikel("DOPPELT", {{s("art_nfert"), 1}});
    artikel("DOPPELT", {{s("art_nfert"), 2}});
    const qint64 auf = dokument(13);
    const qint64 p = pos(auf, "001", {{s("adt_nartid2"), alt}, {s("adt_crnr"), s("X")}});
    struct Fall {
        const char* name;
        std::function<bool(Schnellerfassung&)> eingabe;
        const char* meldung;  // nullptr: no message
    };
    const Fall faelle[] = {
        {"unknown number",
         [](Schnellerfassung& e) { return e.artikelNummer(s("GIBTSNICHT")) == Schnellerfassung::NummerErgebnis::Uebernommen; },
         "Artikel nicht gefunden"},
        {"two exact matches",
         [](Schnellerfassung& e) { return e.artikelNummer(s("DOPPELT")) == Schnellerfassung::NummerErgebnis::Uebernommen; },
         nullptr},
        {"reference without slash", [](Schnellerfassung& e) { return e.referenz(s("LS-100")); }, "Lieferschein-Nr."},
        {"reference with a leading slash", [](Schnellerfassung& e) { return e.referenz(s("/002")); }, "Lieferschein-Nr."},
        {"reference to nothing", [](Schnellerfassung& e) { return e.referenz(s("LS-999/002")); },
         "Auftragsposition nicht gefunden"},
    };
    for (const Fall& f : faelle) {
        auto e = oeffnen(auf);
        gehe(*e, p);
        const std::size_t vorher = messages.shown().size();
        EXPECT_FALSE(f.eingabe(*e)) << f.name;
        EXPECT_FALSE(e->session().hasPendingChanges()) << f.name;
        EXPECT_EQ(field("auftragdetail", "adt_nartid2", "adt_nid", p).toInt(), alt) << f.name;
        const QStringList neu = messages.shownTexts().mid(qsizetype(vorher));
        if (f.meldung) {
            ASSERT_EQ(neu.size(), 1) << f.name;
            EXPECT_TRUE(neu.front().contains(s(f.meldung))) << f.name << ": " << neu.front().toStdString();
        } else {
            EXPECT_TRUE(neu.isEmpty()) << f.name;
        }
    }
}

TEST_P(Schnellerfassung_, TheReferenceNamesExactlyThatPosition) {
    const qint64 ls = dokument(14, {{s("auf_cfaufnr"), s("LS-1")}});
    const qint64 ls10 = dokument(14, {{s("auf_cfaufnr"), s("LS-10")}});
    const qint64 p20 = pos(ls, "020");  // found first by id
    const qint64 p10_2 = pos(ls10, "002");
    const qint64 p2 = pos(ls, "002");
    const qint64 p21 = pos(ls, "002.001");
    const qint64 rg = dokument(13, {{s("auf_cfaufnr"), s("RG-1")}});
    const qint64 zeile = pos(rg, "001");
    struct Fall {
        const char* eingabe;
        qint64 treffer;
        const char* text;
    };
    const Fall faelle[] = {{"LS-1/2", p2, "LS-1/002"},       {"ls-1/020", p20, "LS-1/020"},
                           {"LS-10/2", p10_2, "LS-10/002"},  {" LS-1 / 2.1 ", p21, "LS-1/002.001"}};
    for (const Fall& f : faelle) {
        auto e = oeffnen(rg);
        EXPECT_TRUE(e->referenzSichtbar());
        gehe(*e, zeile);
        EXPECT_TRUE(e->referenz(s(f.eingabe))) << f.eingabe;
        EXPECT_EQ(e->positionen().value(s("adt_nadtid3")).toInt(), f.treffer) << f.eingabe;
        EXPECT_EQ(wert(*e, "adt_crnr"), s(f.text));
    }
    EXPECT_FALSE(oeffnen(ls)->referenzSichtbar());
}

// An order with an internal and an ordinary position, each taken into an open delivery note and
// the internal one also into a locked one. OK under "nur interne Positionen" checks and passes
// on only the internal position; the locked delivery note is named and left alone.
TEST_P(Schnellerfassung_, OkWithTheInternalFilterChecksAndPassesOnOnlyThose) {
    const qint64 auf = dokument(11);
    const qint64 intern = pos(auf, "001", {{s("adt_lintpos"), true}, {s("adt_nvko"), s("10")}, {s("adt_nvk"), s("10")}});
    const qint64 normal = pos(auf, "002", {{s("adt_nvko"), s("20")}, {s("adt_nvk"), s("20")}});
    const qint64 ls = dokument(14, {{s("auf_cfaufnr"), s("LS-5")}});
    const qint64 gesperrt = dokument(14, {{s("auf_cfaufnr"), s("LS-6")}, {s("auf_lsperre"), true}});
    const qint64 l1 = pos(ls, "001", {{s("adt_nadtid2"), intern}, {s("adt_nvko"), s("10")}});
    const qint64 l2 = pos(ls, "002", {{s("adt_nadtid2"), normal}, {s("adt_nvko"), s("20")}});
    const qint64 l3 = pos(gesperrt, "001", {{s("adt_nadtid2"), intern}, {s("adt_nvko"), s("10")}});
    const qint64 kalk = artikel("K-1", {{s("art_nadtid"), intern}, {s("art_nfert"), 4}, {s("art_nvk"), s("10")}});

    auto e = oeffnen(auf);
    e->filterSetzen(sales::schnellfilter::kNurIntern);
    EXPECT_TRUE(e->sichtbar(0));
    EXPECT_FALSE(e->sichtbar(1));
    for (const qint64 p : {intern, normal}) {
        gehe(*e, p);
        e->positionen().setValue(s("adt_nvko"), db::Value(Decimal(50)));
        e->positionen().setValue(s("adt_nrab"), db::Value(Decimal(10)));
    }
    ASSERT_TRUE(e->ok());
    EXPECT_EQ(geprueft, QList<qint64>{intern});
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", intern), s("45.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", normal), s("45.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", l1), s("50.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", l1), s("45.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", l2), s("20.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", l3), s("10.00"));
    EXPECT_EQ(amount("artikel", "art_nvk", "art_nid", kalk), s("50.00")) << "the own calculation carries the base price";
    EXPECT_TRUE(messages.shownTexts().join(u'|').contains(s("LS-6 Pos. 001"))) << messages.shownTexts().join(u'|').toStdString();
    // The totals count the ordinary position only.
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auf), s("45.00"));
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", ls), s("45.00"));
    // The filter is kept for the workstation.
    EXPECT_EQ(oeffnen(auf)->filter(), sales::schnellfilter::kNurIntern);
}

// OK refuses a changed row whose discount leaves 0 to 100 %: the row is named and made current,
// nothing is written; the limits themselves are allowed.
TEST_P(Schnellerfassung_, OkRefusesADiscountOutOfRange) {
    struct Fall {
        const char* rabatt;
        bool gespeichert;
    };
    for (const Fall& f : {Fall{"150", false}, Fall{"-5", false}, Fall{"100.01", false}, Fall{"100", true}, Fall{"0", true}}) {
        SCOPED_TRACE(f.rabatt);
        const qint64 auf = dokument(10);
        const qint64 gut = pos(auf, "001", {{s("adt_nvko"), s("20")}, {s("adt_nvk"), s("20")}});
        const qint64 schlecht = pos(auf, "002", {{s("adt_nvko"), s("30")}, {s("adt_nvk"), s("30")}});
        auto e = oeffnen(auf);
        gehe(*e, gut);
        e->positionen().setValue(s("adt_nvko"), db::Value(Decimal(25)));
        gehe(*e, schlecht);
        e->positionen().setValue(s("adt_nrab"), db::Value(*Decimal::parse(s(f.rabatt))));
        gehe(*e, gut);
        const std::size_t vorher = messages.shown().size();
        EXPECT_EQ(e->ok(), f.gespeichert);
        if (f.gespeichert) {
            EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", gut), s("25.00"));
            continue;
        }
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, s("Position 002: Der Rabatt muss zwischen 0 und 100 % liegen."));
        EXPECT_EQ(e->positionen().id(), schlecht) << "the row in question becomes current";
        EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", gut), s("20.00")) << "nothing is written";
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", schlecht), s("30.00"));
        EXPECT_TRUE(e->session().hasPendingChanges()) << "the edits stay in the buffer";
    }
}

TEST_P(Schnellerfassung_, MissingRoutinesAndAMissingDocumentWriteNothing) {
    const std::size_t vorher = messages.shown().size();
    Schnellerfassung leer(*db);
    EXPECT_FALSE(leer.oeffnen(987654, 0));
    EXPECT_TRUE(messages.shownTexts().mid(qsizetype(vorher)).contains(s("interner Fehler")));

    const qint64 art = artikel("B-1", {{s("art_nvk"), s("3")}});
    const qint64 auf = dokument(11);
    const qint64 p = pos(auf, "001");
    sales::setVkPreisDienst({});
    auto e = oeffnen(auf);
    gehe(*e, p);
    EXPECT_FALSE(e->artNeu(art));
    EXPECT_TRUE(messages.shownTexts().contains(s("Die Ermittlung des Verkaufspreises ist nicht verfügbar.")));
    EXPECT_EQ(field("auftragdetail", "adt_nartid2", "adt_nid", p).toInt(), 0);

    sales::setPositionDienste({});
    e->positionen().setValue(s("adt_nvko"), db::Value(Decimal(7)));
    EXPECT_FALSE(e->ok());
    EXPECT_TRUE(messages.shownTexts().contains(s("Die Prüfung der Positionen ist nicht verfügbar.")));
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", p), s("0.00"));
}

// No record lock: a position another workstation saved meanwhile makes OK report the conflict
// and store nothing, the edits staying in the buffer.
TEST_P(Schnellerfassung_, AnotherWorkstationsSaveMeanwhileIsReported) {
    const qint64 auf = dokument(11);
    const qint64 p = pos(auf, "001", {{s("adt_nvko"), s("10")}});
    const qint64 q = pos(auf, "002", {{s("adt_nvko"), s("10")}});
    auto e = oeffnen(auf);
    for (const qint64 id : {p, q}) {
        gehe(*e, id);
        e->positionen().setValue(s("adt_nvko"), db::Value(Decimal(30)));
    }
    auto zweite = connect();
    auto andere = session(zweite.get());
    ASSERT_EQ(andere->updateWhere(s("auftragdetail"), {{s("adt_nvko"), s("99")}}, s("adt_nid = ?"), {p}), 1);
    EXPECT_FALSE(e->ok());
    EXPECT_TRUE(messages.shownTexts().join(u'|').contains(s("inzwischen"))) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", p), s("99.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", q), s("10.00"));
    EXPECT_TRUE(e->session().hasPendingChanges());
}

INSTANTIATE_TEST_SUITE_P(Engines, Schnellerfassung_, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
