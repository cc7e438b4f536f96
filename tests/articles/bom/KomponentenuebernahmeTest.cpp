// The take-over of a chosen component into a bill-of-material line: what the line takes, the
// sub-lines copied beneath it, the refusals, and a line that vanishes during the take-over.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/Komponentenuebernahme.h"

namespace mivo::test {
namespace {

using articles::bom::komponenteUebernehmen;
using articles::bom::UebernahmeArt;

// Keeps one owner article and the session that plays the open page. A test adds a line, takes a
// component over into it, and compares the session's buffer with the database.
class Komponentenuebernahme : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"masartikel"});
        owner = artikel("P-1", {{"art_nfert", 1}});
        s = session();
    }
    // The cursor is fetched anew each time, because neueZeile() replaces the session and a kept
    // reference would then dangle.
    db::Cursor& l() { return *s->cursor("stueckliste"); }
    // Reads a field from the page's buffer, moving the cursor to that line. Numbers are formatted
    // by dtext(), so that 3000 compares as "3000" whatever the column's scale; texts lose their
    // padding.
    QString feld(qint64 id, const char* f) {
        l().locateById(id);
        const db::Value v = l().value(f);
        const auto t = v.type();
        return t == db::FieldType::Numeric || t == db::FieldType::Currency || t == db::FieldType::Double ? dtext(v) : v.toString().trimmed();
    }
    // The line is stored first and the session opened afterwards, so its buffer already contains
    // the line. The set times are opened too, since a take-over can remove them along with the
    // sub-lines.
    qint64 neueZeile(QVariantMap v = {}) {
        const qint64 id = zeile(owner, 0, 4, "010", std::move(v));
        s = session();
        seiteOeffnen(*s, owner);
        s->openTable("sollzeit", "sollzeit", db::OpenSpec::byKey("sol_nartid", owner));
        return id;
    }
    // Counts the stored sub-lines of a line. Deleted rows stay in the table with row_deleted set,
    // so they have to be left out here.
    int unterzeilen(qint64 id) {
        return scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nstuid2 = ? AND row_deleted = ?", {id, false}).toInt();
    }
    std::unique_ptr<db::DataSession> s;
    qint64 owner = 0;
};

TEST_P(Komponentenuebernahme, TheLineTakesTheComponentsData) {
    const qint64 kostenart = insert("stugrp", "grp_nid", {{"grp_cbez", "Blech"}, {"grp_nsatz", 15}});
    const qint64 lieferant = 4711;
    // Ten characters longer than what the line keeps of a drawing number.
    const QString zg40 = QString("Z").repeated(40);
    const qint64 mitLieferant = artikel("K-1", {{"art_nek", 100}, {"art_nekzu", 10}, {"art_nbreit", 2500}, {"art_nhoch", 3000},
                                                 {"art_ndick", 0}, {"art_ndu", 0}, {"art_cteil", zg40}, {"art_ngrpid", kostenart}});
    // The mark arl_lkz makes this the main supplier; the second article has no such entry, and its
    // take-over is expected to set the line's supplier to 0.
    insert("artlief", "arl_nid", {{"arl_nartid", mitLieferant}, {"arl_nadrid", lieferant}, {"arl_lkz", true}});
    const qint64 ohne = artikel("K-2", {{"art_nek", 8}, {"art_ndick", 3}, {"art_cteil", ""}});
    struct Fall {
        const char* name;
        QVariantMap zeile;
        qint64 komponente;
        UebernahmeArt art;
        std::vector<std::pair<const char*, QString>> erwartet;
    };
    // Empty braces leave the take-over's switches at their defaults, where the line keeps its cost
    // type. With {true, true} the cost type comes from the component, and its rate 15 becomes the
    // factor 1.15. The price 110 is the article's 100 with its surcharge 10.
    const Fall faelle[] = {
        {"a set width stays, an empty one takes the article's", {{"stu_nbreit", 1000}}, mitLieferant, {},
         {{"stu_nbreit", "1000"}, {"stu_nhoch", "3000"}, {"stu_nek", "110"}, {"stu_nadrid", "4711"}}},
        {"width 0 takes 2500", {}, mitLieferant, {}, {{"stu_nbreit", "2500"}}},
        {"thickness 0 leaves the line's, diameters 0 clear", {{"stu_ndick", 5}, {"stu_ndu", 30}}, mitLieferant, {},
         {{"stu_ndick", "5"}, {"stu_ndu", "0"}}},
        {"a 40-character drawing number is cut to 30", {}, mitLieferant, {}, {{"stu_cteil", zg40.left(30)}}},
        {"no drawing number leaves the line's", {{"stu_cteil", "ALT-1"}}, ohne, {}, {{"stu_cteil", "ALT-1"}, {"stu_ndick", "3"}}},
        {"the cost type's surcharge 15 gives 1.15", {{"stu_ngrpid", 99}, {"stu_nkalk1", 1}}, mitLieferant, {true, true},
         {{"stu_ngrpid", QString::number(kostenart)}, {"stu_nkalk1", "1.15"}}},
        {"a line's cost type stays without the setting", {{"stu_ngrpid", 99}}, mitLieferant, {}, {{"stu_ngrpid", "99"}}},
        {"no main supplier sets the supplier to 0", {{"stu_nadrid", 17}}, ohne, {}, {{"stu_nadrid", "0"}, {"stu_nek", "8"}}},
        {"the cost type of a component without one gives factor 1", {{"stu_nkalk1", 1.3}}, ohne, {true, true},
         {{"stu_ngrpid", "0"}, {"stu_nkalk1", "1"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case gets its own line and session, so nothing taken over in one case can satisfy
        // the next.
        const qint64 id = neueZeile(f.zeile);
        const auto e = komponenteUebernehmen(*s, owner, id, f.komponente, f.art);
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        for (const auto& [name, wert] : f.erwartet)
            EXPECT_EQ(feld(id, name), wert) << name;
        EXPECT_FALSE(l().hasPendingChanges()) << "the line is committed";
        // The fields above were read from the buffer; this one comes from the database and proves
        // that the take-over was stored.
        EXPECT_EQ(scalar("SELECT stu_nuartid FROM stueckliste WHERE stu_nid = ?", {id}).toLongLong(), f.komponente);
    }
}

TEST_P(Komponentenuebernahme, AnAssemblyBringsItsLinesAndAMaterialTakesThemAway) {
    const qint64 baugruppe = artikel("BG-1", {{"art_nfert", 2}, {"art_cdatei", "bg.pdf"}});
    const qint64 a = artikel("A"), b = artikel("B"), c = artikel("C"), blech = artikel("Blech");
    zeile(baugruppe, a, 1, "001");
    zeile(baugruppe, b, 2, "002");
    zeile(baugruppe, c, 3, "003");
    // This line has quantity 4 and position 010; both return in the copied sub-lines.
    const qint64 id = neueZeile();
    ASSERT_TRUE(komponenteUebernehmen(*s, owner, id, baugruppe, {}).ok);
    // The value -1 marks a line that has sub-lines. The sub-lines carry the line's own id in the
    // same field, and 0 means neither.
    EXPECT_EQ(feld(id, "stu_nstuid2"), "-1");
    QStringList pos;
    for (int r = 0; r < l().rowCount(); ++r)
        if (l().value(r, l().fieldIndex("stu_nstuid2")).toInt() == id)
            pos << l().value(r, l().fieldIndex("stu_cpos")).toString().trimmed();
    // Only the set of positions matters here, not the order in which the buffer holds the copies.
    // Each is the line's position, a dot and the position within the assembly.
    pos.sort();
    EXPECT_EQ(pos, (QStringList{"010.001", "010.002", "010.003"})) << "the buffer reads the copies";
    // The copies keep the quantity of the line above them, 4, in stu_nmenge2.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nstuid2 = ? AND stu_nmenge2 = 4", {id}).toInt(), 3);
    EXPECT_EQ(s->cursor("artikel")->value("art_cdatei").toString(), "bg.pdf") << "the attachment joins the owner's list";
    // A set time of the copied structure, then a material without a bill of material.
    zeit(owner, 2, {{"sol_nstuid2", id}, {"sol_nstuid", id}});
    // The set time was written past the session, so the cursor must read again before the
    // take-over can find and remove it.
    s->cursor("sollzeit")->requery();
    ASSERT_TRUE(komponenteUebernehmen(*s, owner, id, blech, {}).ok);
    EXPECT_EQ(unterzeilen(id), 0);
    EXPECT_EQ(feld(id, "stu_nstuid2"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sollzeit WHERE sol_nstuid2 = ? AND row_deleted = ?", {id, false}).toInt(), 0)
        << "the set times of the copied structure go with it";
}

TEST_P(Komponentenuebernahme, TheOwnerAndWhatHoldsItAreRefused) {
    const qint64 halter = artikel("H-1", {{"art_nfert", 2}});
    zeile(halter, owner, 1, "001");  // H-1 holds the owner
    // Both would close a circle: the owner would contain itself, directly in the first case and
    // through H-1 in the second.
    for (const qint64 k : {owner, halter}) {
        const qint64 id = neueZeile({{"stu_cartbez", "frei"}});
        const auto e = komponenteUebernehmen(*s, owner, id, k, {});
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.fehler.isEmpty());
        // The refusal comes before anything is written into the line, so the component is still 0
        // and no change is pending.
        EXPECT_EQ(feld(id, "stu_nuartid"), "0") << "the line is unchanged";
        EXPECT_FALSE(l().hasPendingChanges());
    }
    // One message for each refusal, and none besides.
    EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_P(Komponentenuebernahme, ALineThatVanishesLeavesTheBillAsItWas) {
    const qint64 baugruppe = artikel("BG-1", {{"art_nfert", 2}});
    zeile(baugruppe, artikel("A"), 1, "001");
    zeile(baugruppe, artikel("B"), 1, "002");
    const qint64 material = artikel("M-1", {{"art_nek", 3}});
    const qint64 id = neueZeile();
    ASSERT_TRUE(komponenteUebernehmen(*s, owner, id, baugruppe, {}).ok);
    ASSERT_EQ(unterzeilen(id), 2);
    // Another workstation deletes the line while this one still shows it.
    auto andere = session();
    // The deletion goes through a second session, so the first one's buffer still shows the line
    // and only the attempt to store it can fail.
    ASSERT_EQ(andere->deleteWhere("stueckliste", "stu_nid = ?", {id}), 1);
    const auto e = komponenteUebernehmen(*s, owner, id, material, {});
    EXPECT_FALSE(e.ok);
    // Changing to a material removes the old sub-lines. As the line itself can no longer be saved,
    // that removal must not remain either.
    EXPECT_EQ(unterzeilen(id), 2) << "the old sub-lines stay stored";
    EXPECT_EQ(feld(id, "stu_nuartid"), QString::number(baugruppe)) << "the buffer holds the line as before";
    // The material costs 3; the 0 shows that its price was taken back out of the buffer too.
    EXPECT_EQ(feld(id, "stu_nek"), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, Komponentenuebernahme, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
