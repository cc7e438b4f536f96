// A tender read by the viewer taken into an order or an offer: groups and levels per kind, the
// notes group of a GAEB 90 tender, units found without case, items not counted, the selection
// list, the tender header, and a take-over that leaves nothing when cancelled.
#include "tests/sales/outside/OutsideTenant.h"

#include "sales/outside/Ausschreibung.h"
#include "sales/outside/AusschreibungUebernahme.h"

#include "platform/db/StoredValues.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

using namespace sales::outside;

AusschreibungsZeile zeile(const char* eltern, const char* ordinal, const char* kurz, int level, bool gruppe, const char* menge = "0",
                          const char* einheit = "", bool alternativ = false) {
    AusschreibungsZeile z;
    z.projekt = QStringLiteral("Schule Nord");
    z.name = QStringLiteral("Neubau Turnhalle");
    z.eltern = QString::fromUtf8(eltern);
    z.ordinal = QString::fromUtf8(ordinal);
    z.kurztext = QString::fromUtf8(kurz);
    z.text = z.kurztext + QStringLiteral("\rLangtext");
    z.menge = *db::Decimal::parse(QString::fromUtf8(menge));
    z.einheit = QString::fromUtf8(einheit);
    z.level = level;
    z.gruppe = gruppe;
    z.alternativ = alternativ;
    return z;
}

// What the viewer leaves for a GAEB 90 tender whose notes (H1) come without their group.
Ausschreibung gaeb90() {
    Ausschreibung a;
    a.kopf.insert(QStringLiteral("agb_cnameprj"), QStringLiteral("Schule Nord"));
    a.kopf.insert(QStringLiteral("agb_clblboq"), QStringLiteral("LV Fenster und Türen"));
    a.kopf.insert(QStringLiteral("agb_ccity"), QStringLiteral("Kiel"));
    a.zeilen = {zeile("", "01.", "Fenster", 0, true),
                zeile("", "H1", "Hinweistext", 0, false),
                zeile("01.", "01.01.", "Holzfenster", 1, true),
                zeile("01.01.", "01.01.0010.", "Fenster einflügelig", 2, false, "4.00", "St"),
                zeile("01.01.", "01.01.0020.", "Fenster zweiflügelig", 2, false, "2.50", " st ", true),
                zeile("", "02.", "Türen", 0, true),
                zeile("02.", "02.0010.", "Haustür", 1, false, "1.00", "Psch"),
                zeile("", "H1", "Hinweistext", 0, false)};
    return a;
}

class AusschreibungTest : public OutsideTenant {
protected:
    void SetUp() override {
        OutsideTenant::SetUp();
        createSchemaTables(*db, {"aufgaeb"});
        klein = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("st")}, {s("ein_ntyp"), 4}});
        setAusschreibungsleser([this](db::DataSession&) -> std::optional<Ausschreibung> {
            ++gelesen;
            return tender;
        });
    }
    void TearDown() override {
        setAusschreibungsleser({});
        OutsideTenant::TearDown();
    }
    // The selection list as the user leaves it: with ordinals named, only those stay ticked.
    Tickliste liste(QStringList nur = {}, bool abbrechen = false) {
        return [this, nur, abbrechen](db::DataSession& session, const QString& caption) {
            listenTitel = caption;
            db::Cursor* c = session.cursor(s("curloeschen"));
            angeboten.clear();
            for (int r = 0; c && r < c->rowCount(); ++r) {
                c->go(r);
                angeboten << c->value(s("pos")).toString() + (c->value(s("auswahl")).toBool() ? s("+") : s("-"));
                if (!nur.isEmpty())
                    c->setValue(s("auswahl"), db::Value(nur.contains(c->value(s("pos")).toString())));
            }
            return abbrechen;
        };
    }
    struct Gruppe {
        qint64 id = 0, eltern = 0, sort = 0;
        QString cpos, name;
        int level = 0;
    };
    std::vector<Gruppe> gruppen(qint64 auf) {
        std::vector<Gruppe> r;
        QSqlQuery q = db->exec(s("SELECT \"pog_nid\", \"pog_npogid\", \"pog_nsort\", \"pog_cpos\", \"pog_cgrp\", \"pog_nlevel\" FROM "
                                 "\"posgruppen\" WHERE \"pog_naufid\" = ? AND \"pog_nstatus\" = 0 ORDER BY \"pog_nid\""),
                               {auf});
        while (q.next())
            r.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toString().trimmed(),
                         q.value(4).toString().trimmed(), q.value(5).toInt()});
        return r;
    }
    struct Posten {
        QString npos, cposlv, produkt;
        qint64 einheit = 0, gruppe = 0;
        double menge = 0;
        bool aktiv = false;
    };
    std::vector<Posten> posten(qint64 auf) {
        std::vector<Posten> r;
        QSqlQuery q = db->exec(s("SELECT \"adt_npos\", \"adt_cposlv\", \"adt_cprodukt\", \"adt_neinid\", \"adt_npogid\", \"adt_nmenge\", "
                                 "\"adt_laktiv\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_nid\""),
                               {auf});
        while (q.next())
            r.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                         q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toDouble(), db::storedBool(q.value(6))});
        return r;
    }
    qint64 gruppeMit(const std::vector<Gruppe>& g, const char* cpos) {
        for (const Gruppe& x : g)
            if (x.cpos == s(cpos))
                return x.id;
        return -1;
    }
    int einheiten() { return count(s("SELECT COUNT(*) FROM \"mengeneinheit\"")); }

    std::optional<Ausschreibung> tender = gaeb90();
    int gelesen = 0;
    qint64 klein = 0;
    QString listenTitel;
    QStringList angeboten;
};

// An order: top-level tender groups one level down under the first commercial group, notes
// offered unticked, and every plain group below the top sorted behind its parent's groups.
TEST_P(AusschreibungTest, AnOrderHangsTheTenderBelowItsCommercialGroup) {
    const qint64 auf = dokument(11);
    const qint64 gewerblich = insert("posgruppen", "pog_nid", {{s("pog_naufid"), auf}, {s("pog_cgrp"), s("Fenster")},
                                                               {s("pog_nstatus"), 1}, {s("pog_nsort"), 2}});
    auto doc = geoeffnet(auf);
    const int einheitenVorher = einheiten();
    ASSERT_TRUE(ausschreibungUebernehmen(*doc, liste())) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(listenTitel, s("Auswahl"));
    EXPECT_EQ(angeboten, (QStringList{s("01.+"), s("H20-"), s("H1-"), s("01.01.+"), s("01.01.0010.+"), s("01.01.0020.+"), s("02.+"),
                                      s("02.0010.+"), s("H1-")}))
        << angeboten.join(u' ').toStdString();
    const std::vector<Gruppe> g = gruppen(auf);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].cpos, s("01."));
    EXPECT_EQ(g[0].level, 1);
    EXPECT_EQ(g[0].eltern, gewerblich);
    EXPECT_EQ(g[1].cpos, s("01.01."));
    EXPECT_EQ(g[1].level, 2);
    EXPECT_EQ(g[1].eltern, g[0].id);
    EXPECT_EQ(g[2].eltern, gewerblich);
    // 01. after the commercial group's other children (02. had 3), 01.01. after its parent.
    EXPECT_EQ(g[0].sort, 4);
    EXPECT_EQ(g[1].sort, 5);
    EXPECT_EQ(g[2].sort, 5);
    const std::vector<Posten> p = posten(auf);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].npos, s("001"));
    EXPECT_EQ(p[2].npos, s("003"));
    EXPECT_EQ(p[0].cposlv, s("01.01.0010."));
    EXPECT_EQ(p[0].produkt, s("Fenster einflügelig"));
    EXPECT_EQ(p[0].gruppe, g[1].id);
    EXPECT_EQ(p[2].gruppe, g[2].id);
    EXPECT_DOUBLE_EQ(p[1].menge, 2.5);
    // "St" and " st " both take the unit "st"; only "Psch" is new.
    EXPECT_EQ(p[0].einheit, klein);
    EXPECT_EQ(p[1].einheit, klein);
    EXPECT_EQ(einheiten(), einheitenVorher + 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"mengeneinheit\" WHERE \"ein_nid\" = ? AND \"ein_cbez\" = 'Psch' AND \"ein_ntyp\" = 0"),
                    {p[2].einheit}),
              1);
    EXPECT_FALSE(p[0].aktiv);
    EXPECT_TRUE(p[1].aktiv) << "the item that does not count in the total";
    // Header and tender header are in the buffer, stored with the document's next save.
    EXPECT_EQ(text(*doc, "auf_cbv").trimmed(), s("Schule Nord"));
    EXPECT_EQ(text(*doc, "auf_cbetreff").trimmed(), s("Neubau Turnhalle"));
    EXPECT_EQ(wert(*doc, "aufgaeb", "agb_clblboq").toString().trimmed(), s("LV Fenster und Türen"));
    EXPECT_EQ(wert(*doc, "aufgaeb", "agb_naufid").toLongLong(), auf);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaeb\"")), 0);
}

// An offer: top levels stay, they hang under the tree's group; the notes get their group H20.
TEST_P(AusschreibungTest, AnOfferKeepsTheLevelsAndTakesTheNotesIntoTheirGroup) {
    const qint64 auf = dokument(10, {{s("auf_cbv"), s("Eigenes Projekt")}});
    const qint64 imBaum = gruppe(auf, "Aktuell");
    auto doc = geoeffnet(auf);
    doc->ngroup = -imBaum;
    ASSERT_TRUE(ausschreibungUebernehmen(*doc, liste()));
    EXPECT_EQ(angeboten.value(1), s("H20+"));
    std::vector<Gruppe> g = gruppen(auf);
    ASSERT_EQ(g.size(), 5u);  // the tree's own and 01., H20, 01.01., 02.
    EXPECT_EQ(g[1].cpos, s("01."));
    EXPECT_EQ(g[1].level, 0);
    EXPECT_EQ(g[1].eltern, imBaum);
    EXPECT_EQ(g[2].cpos, s("H20"));
    EXPECT_EQ(g[2].name, s("Hinweistexte"));
    EXPECT_EQ(g[4].eltern, imBaum);
    const std::vector<Posten> p = posten(auf);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].cposlv, s("H1"));
    EXPECT_EQ(p[0].gruppe, g[2].id);
    EXPECT_EQ(p[4].gruppe, g[2].id);
    EXPECT_EQ(p[0].einheit, 0) << "an item without unit text gets no unit";
    EXPECT_EQ(text(*doc, "auf_cbv").trimmed(), s("Eigenes Projekt")) << "a project given stays";

    // The same tender again: positions from 001 again, items in the earlier groups of their ordinal.
    ASSERT_TRUE(ausschreibungUebernehmen(*doc, liste()));
    const std::vector<Posten> zweite = posten(auf);
    ASSERT_EQ(zweite.size(), 10u);
    EXPECT_EQ(zweite[5].npos, s("001"));
    EXPECT_EQ(zweite[6].gruppe, gruppeMit(g, "01.01."));
    EXPECT_EQ(gruppen(auf).size(), 9u);
}

TEST_P(AusschreibungTest, TickingOnlyTheSecondLevelMakesItTheRoot) {
    const qint64 auf = dokument(10);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(ausschreibungUebernehmen(*doc, liste({s("01.01."), s("01.01.0010."), s("01.01.0020.")})));
    const std::vector<Gruppe> g = gruppen(auf);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].level, 0);
    EXPECT_EQ(g[0].eltern, 0);
    const std::vector<Posten> p = posten(auf);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].gruppe, g[0].id);
    EXPECT_EQ(p[1].npos, s("002"));
}

// Nothing ticked, the list cancelled, the viewer cancelled or missing, the progress cancelled.
TEST_P(AusschreibungTest, WhatIsNotTakenOverLeavesNoGroupOrPosition) {
    const qint64 auf = dokument(10);
    {
        auto doc = geoeffnet(auf);
        ausschreibungUebernehmen(*doc, liste({s("keine")}));
        EXPECT_EQ(text(*doc, "auf_cbetreff").trimmed(), s("Neubau Turnhalle")) << "the header is filled all the same";
        EXPECT_EQ(wert(*doc, "aufgaeb", "agb_ccity").toString().trimmed(), s("Kiel"));
    }
    {
        auto doc = geoeffnet(auf);
        EXPECT_FALSE(ausschreibungUebernehmen(*doc, liste({}, true)));
        EXPECT_EQ(text(*doc, "auf_cbv").trimmed(), s("Schule Nord"));
    }
    {
        messages.cancelProgressAt(2);
        auto doc = geoeffnet(auf);
        EXPECT_FALSE(ausschreibungUebernehmen(*doc, liste()));
        messages.cancelProgressAt(0);
    }
    tender.reset();
    {
        auto doc = geoeffnet(auf);
        EXPECT_FALSE(ausschreibungUebernehmen(*doc, liste()));
        EXPECT_TRUE(text(*doc, "auf_cbv").trimmed().isEmpty()) << "a cancelled viewer changes nothing";
    }
    setAusschreibungsleser({});
    {
        auto doc = geoeffnet(auf);
        EXPECT_FALSE(ausschreibungUebernehmen(*doc, liste()));
        EXPECT_EQ(messages.shownTexts().last(), s("Das Einlesen von GAEB-Dateien ist nicht verfügbar."));
    }
    EXPECT_TRUE(gruppen(auf).empty());
    EXPECT_TRUE(posten(auf).empty());
}

// Beyond 999 ticked items the numbers take four digits.
TEST_P(AusschreibungTest, AThousandItemsAreNumberedWithFourDigits) {
    tender->zeilen.clear();
    for (int i = 1; i <= 1000; ++i)
        tender->zeilen.push_back(zeile("", "0010.", "Posten", 0, false, "1", "St"));
    const qint64 auf = dokument(10);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(ausschreibungUebernehmen(*doc, liste()));
    const std::vector<Posten> p = posten(auf);
    ASSERT_EQ(p.size(), 1000u);
    EXPECT_EQ(p[0].npos, s("0001"));
    EXPECT_EQ(p[999].npos, s("1000"));
}

// The selection list carries the viewer's project cursor in its order, with the parent's title
// cBez of every row.
TEST_P(AusschreibungTest, TheSelectionListCarriesTheProjectCursorWithItsParentTitles) {
    for (AusschreibungsZeile& z : tender->zeilen)
        z.bez = z.eltern.isEmpty() ? QString() : s("Titel ") + z.eltern;
    auto doc = geoeffnet(dokument(10));
    QStringList felder, bez;
    EXPECT_FALSE(ausschreibungUebernehmen(*doc, [&](db::DataSession& session, const QString&) {
        db::Cursor* c = session.cursor(s("curloeschen"));
        for (const db::FieldMeta& f : c->fields())
            felder << f.name;
        for (int r = 0; r < c->rowCount(); ++r) {
            c->go(r);
            bez << c->value(s("pos")).toString() + s("=") + c->value(s("cbez")).toString();
        }
        return true;
    }));
    EXPECT_EQ(felder, (QStringList{s("auswahl"), s("pos"), s("kurztext"), s("npid"), s("cprojekt"), s("cname"), s("nid"), s("cbez"),
                                   s("dmenge"), s("nme"), s("nuid"), s("ckurztext"), s("ctext"), s("lalternativ"), s("nlevel"),
                                   s("lgruppe"), s("nauswahl")}));
    EXPECT_EQ(bez, (QStringList{s("01.="), s("H20="), s("H1="), s("01.01.=Titel 01."), s("01.01.0010.=Titel 01.01."),
                                s("01.01.0020.=Titel 01.01."), s("02.="), s("02.0010.=Titel 02."), s("H1=")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, AusschreibungTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
