#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "sales/positions/editor/Herkunftslink.h"

namespace mivo::test {
namespace {

class Herkunftslink : public EditorseitenTenant {
public:
    int linkZeilen(qint64 adtid, qint64 quelle) {
        return count(s("SELECT COUNT(*) FROM \"poszuordnung\" WHERE \"poz_nposid\" = ? AND \"poz_nposid2\" = ? AND "
                       "\"row_deleted\" = ") + db->falseLiteral(),
                     {adtid, quelle});
    }
};

// A typed link resolves to the matched position: the field text is rewritten, the source field
// of the edited document's kind is filled and one link row of that kind is written with the save.
TEST_P(Herkunftslink, TypedLinkFillsTheSourceFieldOfTheKind) {
    struct Fall {
        const char* name;
        int art;             // kind of the edited document
        bool abruf;          // the source document is a call-off frame order
        const char* quelle;  // number of the source document
        const char* text;
        const char* feld;
        const char* danach;
    } faelle[] = {
        {"order from offer 812", 11, false, "812", "812/2", "adt_nadtid1", "812/002"},
        {"order from a call-off frame order", 11, true, "812", "812/2", "adt_nadtid5", "812/002"},
        {"document number found by its beginning", 14, false, "812", "81/1", "adt_nadtid2", "812/001"},
        {"offer", 10, false, "AB-7", "AB-7/001", "adt_nadtid0", "AB-7/001"},
        {"credit note", 51, false, "R-5", "R-5/2", "adt_nadtid4", "R-5/002"},
    };
    for (const Fall& f : faelle) {
        const qint64 quelle = dokument(10, {{s("auf_cfaufnr"), s(f.quelle)}, {s("auf_labruf"), f.abruf}});
        position(quelle, "1", "1", {{s("adt_npos"), s("001")}});
        const qint64 ziel = position(quelle, "1", "1", {{s("adt_npos"), s("002")}});
        const qint64 erste = db->scalar(s("SELECT MIN(\"adt_nid\") FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?"), {quelle}).toLongLong();
        const qint64 erwartet = QString::fromUtf8(f.text).endsWith(u'1') ? erste : ziel;
        const qint64 adtid = position(dokument(f.art, {{s("auf_cfaufnr"), s("N-1")}}), "1", "1", {{s("adt_npos"), s("001")}});
        auto e = oeffnen(adtid);
        EXPECT_EQ(sales::herkunftAufloesen(*e, s(f.text)), sales::HerkunftErgebnis::Verknuepft) << f.name;
        ASSERT_TRUE(commit(*e)) << f.name;
        EXPECT_EQ(field("auftragdetail", f.feld, "adt_nid", adtid).toLongLong(), erwartet) << f.name;
        EXPECT_EQ(field("auftragdetail", "adt_crnr", "adt_nid", adtid).toString().trimmed(), s(f.danach)) << f.name;
        EXPECT_EQ(linkZeilen(adtid, erwartet), 1) << f.name;
        EXPECT_EQ(count(s("SELECT \"poz_nstatus\" FROM \"poszuordnung\" WHERE \"poz_nposid\" = ?"), {adtid}), f.art) << f.name;
        db->exec(s("UPDATE \"auftrag\" SET \"row_deleted\" = ") + db->trueLiteral() + s(" WHERE \"auf_nid\" = ?"), {quelle});
    }
}

// Clearing the link of an invoice position removes its source and its link row; a text that
// matches nothing says so and leaves every link as it was; kinds without typed links ignore it.
TEST_P(Herkunftslink, ClearingUnknownAndIgnoredLinks) {
    const qint64 lieferschein = dokument(14, {{s("auf_cfaufnr"), s("L-9")}});
    const qint64 quelle = position(lieferschein, "1", "1", {{s("adt_npos"), s("001")}});
    const qint64 rechnung = dokument(13, {{s("auf_cfaufnr"), s("R-1")}});
    const qint64 adtid = position(rechnung, "1", "1", {{s("adt_npos"), s("001")}, {s("adt_crnr"), s("L-9/001")}, {s("adt_nadtid3"), quelle}});
    insert("poszuordnung", "poz_nid", {{s("poz_nposid"), adtid}, {s("poz_nposid2"), quelle}, {s("poz_nstatus"), 13}});

    auto e = oeffnen(adtid);
    EXPECT_EQ(sales::herkunftAufloesen(*e, s("999/1")), sales::HerkunftErgebnis::NichtGefunden);
    EXPECT_EQ(letzteMeldung(), s("Auftragsposition nicht gefunden"));
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(field("auftragdetail", "adt_nadtid3", "adt_nid", adtid).toLongLong(), quelle);
    EXPECT_EQ(linkZeilen(adtid, quelle), 1);

    EXPECT_EQ(sales::herkunftAufloesen(*e, QString()), sales::HerkunftErgebnis::Entfernt);
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(field("auftragdetail", "adt_nadtid3", "adt_nid", adtid).toLongLong(), 0);
    EXPECT_EQ(linkZeilen(adtid, quelle), 0);

    for (const int art : {114, 1111}) {
        const qint64 andere = position(dokument(art), "1", "1", {{s("adt_npos"), s("001")}});
        auto a = oeffnen(andere);
        EXPECT_EQ(sales::herkunftAufloesen(*a, s("L-9/001")), sales::HerkunftErgebnis::Unveraendert) << art;
        EXPECT_FALSE(a->session().hasPendingChanges()) << art;
    }
}

// The open button opens the document and the position only when each is the only match.
TEST_P(Herkunftslink, OpenButtonNeedsUniqueMatches) {
    const qint64 einzig = dokument(10, {{s("auf_cfaufnr"), s("700")}});
    const qint64 pos = position(einzig, "1", "1", {{s("adt_npos"), s("003")}});
    position(einzig, "1", "1", {{s("adt_npos"), s("004")}});
    dokument(10, {{s("auf_cfaufnr"), s("701")}});
    dokument(11, {{s("auf_cfaufnr"), s("701")}});
    struct Fall {
        const char* text;
        qint64 aufid;
        qint64 adtid;
    } faelle[] = {
        {"700/3", einzig, pos}, {"700/003", einzig, pos}, {"700", einzig, 0}, {"700/9", einzig, 0},
        {"701/1", 0, 0},        {"/700", 0, 0},
    };
    for (const Fall& f : faelle) {
        const sales::HerkunftZiel z = sales::herkunftZiel(*db, s(f.text));
        EXPECT_EQ(z.aufid, f.aufid) << f.text;
        EXPECT_EQ(z.adtid, f.adtid) << f.text;
    }
    formAufzeichnen({"auftrag", "position"});
    auto e = oeffnen(pos);
    sales::herkunftOeffnen(*e, s("700/3"));
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].form, s("auftrag"));
    EXPECT_EQ(aufrufe[0].args, QVariantList{einzig});
    EXPECT_EQ(aufrufe[1].args, QVariantList{pos});
}

// The link button writes the picked document and position as the link text and resolves it.
TEST_P(Herkunftslink, LinkButtonResolvesThePick) {
    const qint64 angebot = dokument(10, {{s("auf_cfaufnr"), s("55  ")}});
    const qint64 quelle = position(angebot, "1", "1", {{s("adt_npos"), s("002")}});
    const qint64 adtid = position(dokument(11, {{s("auf_cfaufnr"), s("900")}}), "1", "1", {{s("adt_npos"), s("001")}});
    std::vector<int> typen;
    sales::PositionDienste d;
    std::optional<sales::NavigatorWahl> antwort = sales::NavigatorWahl{angebot, quelle};
    d.navigatorWaehlen = [&](int typ, const QVariantList&) {
        typen.push_back(typ);
        return antwort;
    };
    sales::setPositionDienste(d);
    auto e = oeffnen(adtid);
    EXPECT_TRUE(sales::herkunftWaehlen(*e));
    EXPECT_EQ(e->position().value(s("adt_crnr")).toString().trimmed(), s("55/002"));
    EXPECT_EQ(e->position().value(s("adt_nadtid1")).toInt(), quelle);
    antwort = std::nullopt;  // cancelled: nothing changes
    EXPECT_FALSE(sales::herkunftWaehlen(*e));
    EXPECT_EQ(e->position().value(s("adt_nadtid1")).toInt(), quelle);
    EXPECT_EQ(typen, (std::vector<int>{998, 998}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Herkunftslink, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
