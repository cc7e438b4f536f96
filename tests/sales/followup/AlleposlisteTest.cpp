#include "tests/sales/followup/TakeOverTenant.h"

#include "sales/followup/Alleposliste.h"

#include <QFile>

namespace mivo::test {
namespace {

using sales::followup::AlleposAufruf;
using sales::followup::Alleposliste;
using sales::followup::GewaehltePosition;
using sales::followup::KopierErgebnis;
using sales::followup::KopierOptionen;

// The list as "Nr/Pos=Restmenge:übern.Menge" per shown row.
QStringList gezeigt(const Alleposliste& l) {
    QStringList out;
    for (int i = 0; i < l.anzahl(); ++i) {
        const auto& z = l.gezeigt(i);
        out << s("%1/%2=%3:%4").arg(z.nr, z.pos, z.restmenge.toString(3), z.menge.toString(3));
    }
    return out;
}

// Documents of every kind of the customer, each with positions whose stored done quantities
// differ per field, so that each option and target reads exactly one of them; a second
// customer; a target of each kind.
class Allepos : public TakeOverTenant {
protected:
    void SetUp() override {
        TakeOverTenant::SetUp();
        kunde2 = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("ANDERER")}});
        const QVariantMap mengen{{s("adt_ngeliefert"), 1}, {s("adt_nbeschichtet"), 2}, {s("adt_nberechnet"), 3}, {s("adt_nabruf"), 4}};
        auto mit = [&](QVariantMap v) {
            for (auto it = mengen.begin(); it != mengen.end(); ++it)
                if (!v.contains(it.key()))
                    v.insert(it.key(), it.value());
            return v;
        };
        anfrage = beleg(9, "AF-1");
        position(anfrage, "001", "10", mit({}));
        auftrag = beleg(11, "A-1", {{s("auf_nrev"), 0}});
        artikel = insert("artikel", "art_nid", {{s("art_nnr"), s("ST-100")}});
        position(auftrag, "001", "10", mit({{s("adt_nartid2"), artikel}, {s("adt_cartnr"), s("EIGEN")}, {s("adt_cprodukt"), s("Welle")},
                                            {s("adt_czgnr"), s("Z-77")}, {s("adt_ckonr"), s("Kom Nord")}}));
        position(auftrag, "002", "5", mit({{s("adt_ngeliefert"), 7}, {s("adt_cartnr"), s("EIGEN")}, {s("adt_cprodukt"), s("Lager")}}));
        position(auftrag, "003", "3", mit({{s("adt_laktiv"), true}, {s("adt_cprodukt"), s("Alternative")}}));
        const qint64 weg = position(auftrag, "004", "9", mit({}));
        db->exec(s("UPDATE auftragdetail SET row_deleted = %1 WHERE adt_nid = ?").arg(db->trueLiteral()), {weg});
        abruf = beleg(11, "AB-1", {{s("auf_labruf"), true}});
        position(abruf, "001", "10", mit({}));
        erledigt = beleg(11, "A-2", {{s("auf_lber"), true}});
        position(erledigt, "001", "10", mit({}));
        produktion = beleg(11, "FA-1", {{s("auf_lprod"), true}});
        position(produktion, "001", "10", mit({}));
        fremd = beleg(11, "A-9", {{s("auf_nadrid"), kunde2}});
        position(fremd, "001", "10", mit({}));
        beschichtung = beleg(114, "BL-1");
        position(beschichtung, "001", "10", mit({}));
        lieferschein = beleg(14, "LS-1", {{s("auf_lfrei"), true}});
        position(lieferschein, "001", "10", mit({}));
        lieferschein2 = beleg(14, "LS-2");
        position(lieferschein2, "001", "3", mit({}));  // fully invoiced: not shown
        position(lieferschein2, "002", "10", mit({}));
        rechnung = beleg(13, "RE-1");
        zielRechnung = beleg(13, "RE-9");
        zielLieferschein = beleg(14, "LS-9");
        zielBeschichtung = beleg(114, "BL-9");
        zielAuftrag = beleg(11, "A-10");
        ziel(zielRechnung);
    }

public:
    void option(int o) { frame::savesetting(s("posoption"), QString::number(o)); }
    void ziel(qint64 id) { aufruf.ziel = id; }
    Alleposliste liste(Alleposliste::Kopieren kopieren = {}) {
        aufruf.adresse = kunde;
        return kopieren ? Alleposliste(*db, aufruf, kopieren) : Alleposliste(*db, aufruf);
    }

    AlleposAufruf aufruf;
    qint64 kunde2 = 0, artikel = 0, anfrage = 0, auftrag = 0, abruf = 0, erledigt = 0, produktion = 0, fremd = 0, beschichtung = 0,
           lieferschein = 0, lieferschein2 = 0, rechnung = 0, zielRechnung = 0, zielLieferschein = 0, zielBeschichtung = 0,
           zielAuftrag = 0;
};

TEST_P(Allepos, OpenQuantityFollowsTheKindOptionAndTheTarget) {
    struct Fall {
        const char* name;
        int option;
        qint64 Allepos::*ziel;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        // Orders into an invoice offer the whole quantity, into a delivery note the undelivered
        // rest (negative when delivered beyond it), into a coating note the uncoated rest.
        {"orders into an invoice", 3, &Allepos::zielRechnung, {s("A-1/001=10.000:10.000"), s("A-1/002=5.000:5.000"), s("A-1/003=3.000:3.000")}},
        {"orders into a delivery note", 3, &Allepos::zielLieferschein,
         {s("A-1/001=9.000:9.000"), s("A-1/002=-2.000:-2.000"), s("A-1/003=2.000:2.000")}},
        {"orders into a coating note", 3, &Allepos::zielBeschichtung,
         {s("A-1/001=8.000:8.000"), s("A-1/002=3.000:3.000"), s("A-1/003=1.000:1.000")}},
        {"call-off orders whatever the target", 4, &Allepos::zielRechnung, {s("AB-1/001=6.000:6.000")}},
        {"inquiries", 1, &Allepos::zielAuftrag, {s("AF-1/001=10.000:10.000")}},
        {"coating notes less delivered", 5, &Allepos::zielLieferschein, {s("BL-1/001=9.000:9.000")}},
        {"delivery notes less invoiced, nothing open not shown", 6, &Allepos::zielRechnung,
         {s("LS-1/001=7.000:7.000"), s("LS-2/002=7.000:7.000")}},
        {"invoices without positions", 7, &Allepos::zielRechnung, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        option(f.option);
        ziel(this->*f.ziel);
        EXPECT_EQ(gezeigt(liste()), f.zeilen);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(Allepos, FiltersNarrowTheDocuments) {
    namespace Fo = sales::followup;
    struct Fall {
        const char* name;
        int option;
        std::function<void(Alleposliste&)> tun;
        QStringList belege;  // "Kunde|Nr/Pos" of the shown rows
    };
    const Fall faelle[] = {
        {"defaults: done and production orders left out", 3, [](Alleposliste&) {},
         {s("|A-1/001"), s("|A-1/002"), s("|A-1/003")}},
        {"done shown", 3, [](Alleposliste& l) { l.setzeErledigteAusblenden(false); },
         {s("|A-1/001"), s("|A-1/002"), s("|A-1/003"), s("|A-2/001")}},
        {"production shown", 3, [](Alleposliste& l) { l.setzeProduktionAusblenden(false); },
         {s("|A-1/001"), s("|A-1/002"), s("|A-1/003"), s("|FA-1/001")}},
        {"every customer, by short name", 3, [](Alleposliste& l) { l.setzeAlleKunden(true); },
         {s("ANDERER|A-9/001"), s("KUNDE|A-1/001"), s("KUNDE|A-1/002"), s("KUNDE|A-1/003")}},
        {"only released delivery notes", 6, [](Alleposliste& l) { l.setzeNurFreigegeben(true); }, {s("|LS-1/001")}},
        {"released flag ignored outside delivery notes", 3, [](Alleposliste& l) { l.setzeNurFreigegeben(true); },
         {s("|A-1/001"), s("|A-1/002"), s("|A-1/003")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        option(f.option);
        ziel(zielRechnung);
        frame::savesetting(s("ausblenden2"), s("1"));
        frame::savesetting(s("ausblenden_prod"), s("1"));
        Alleposliste l = liste();
        f.tun(l);
        QStringList ist;
        for (int i = 0; i < l.anzahl(); ++i)
            ist << s("%1|%2/%3").arg(l.alleAdressen() ? l.gezeigt(i).kunde : QString(), l.gezeigt(i).nr, l.gezeigt(i).pos);
        EXPECT_EQ(ist, f.belege);
        EXPECT_EQ(l.spaltenLayout(), l.alleAdressen() ? s("alleposgrid1.tmp") : s("alleposgrid2.tmp"));
        EXPECT_EQ(l.nurFreigegebenSichtbar(), f.option == 6);
    }
    // The saved filters are read by the next picker.
    option(3);
    {
        Alleposliste l = liste();
        l.setzeErledigteAusblenden(false);
        l.setzeUnterposAusblenden(true);
    }
    EXPECT_EQ(liste().einstellungen().erledigteAusblenden, false);
    EXPECT_EQ(liste().einstellungen().unterposAusblenden, true);
    EXPECT_EQ(Fo::artText(11, true), s("Abrufauftrag"));
}

TEST_P(Allepos, ColumnsCarryTheDocumentAndPositionAndHidePricesWithoutTheRight) {
    option(3);
    {
        Alleposliste l = liste();
        ASSERT_EQ(l.anzahl(), 3);
        const auto& z = l.gezeigt(0);
        EXPECT_EQ(z.art, s("Auftrag"));
        EXPECT_EQ(z.artikel, s("ST-100"));  // the master article's number before the own one
        EXPECT_EQ(l.gezeigt(1).artikel, s("EIGEN"));
        EXPECT_EQ(z.text, s("Welle"));
        EXPECT_EQ(z.datum, QDate(2026, 3, 1));
        EXPECT_EQ(z.vk.toString(2), s("10.00"));
        EXPECT_EQ(z.aufid, auftrag);
        EXPECT_EQ(z.adrid, kunde);
    }
    frame::appContext().user.ldarfnichtpreis = true;
    EXPECT_TRUE(liste().gezeigt(0).vk.isZero());
}

// A business unit keeps the documents filed in one of its folders of the kind; when none of
// them is, the restriction is dropped.
TEST_P(Allepos, BusinessUnitRestrictsOnlyWhenSomeDocumentIsFiledInIt) {
    option(3);
    const qint64 werk1 = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("Werk 1")}, {s("kat_ntyp"), 11}, {s("kat_nwerid"), 1}});
    const qint64 falscherTyp = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("W1 LS")}, {s("kat_ntyp"), 14}, {s("kat_nwerid"), 1}});
    insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), falscherTyp}, {s("akt_nzuord"), auftrag}, {s("akt_nstatus"), 11}});
    frame::appContext().nav.akt_nwerid = 1;
    EXPECT_EQ(liste().anzahl(), 3);  // nothing filed in a unit folder of orders: every order
    const qint64 a3 = beleg(11, "A-3");
    position(a3, "001", "2");
    insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), werk1}, {s("akt_nzuord"), a3}, {s("akt_nstatus"), 11}});
    Alleposliste l = liste();
    ASSERT_EQ(l.anzahl(), 1);
    EXPECT_EQ(l.gezeigt(0).nr, s("A-3"));
    l.setzeAlleBereiche(true);
    EXPECT_EQ(l.anzahl(), 4);
    frame::appContext().nav.akt_nwerid = 2;
    EXPECT_EQ(liste().anzahl(), 4);
}

TEST_P(Allepos, ChangedQuantityScalesTheSubPositionsOfTheSameDocument) {
    const qint64 bg = beleg(10, "AN-5");
    position(bg, "001", "1");
    position(bg, "002", "2");
    position(bg, "002.1", "1");
    position(bg, "002.1.1", "0.667");
    position(bg, "0021", "5");  // no sub-position: no point after the number
    const qint64 rev = beleg(10, "AN-5", {{s("auf_nrev"), 1}});
    position(rev, "002", "2");
    position(rev, "002.1", "1");
    option(2);
    ziel(zielAuftrag);
    auto mengen = [](const Alleposliste& l) {
        QStringList out;
        for (int i = 0; i < l.anzahl(); ++i)
            out << s("%1r%2/%3=%4").arg(l.gezeigt(i).nr).arg(l.gezeigt(i).rev).arg(l.gezeigt(i).pos, l.gezeigt(i).menge.toString(3));
        return out;
    };
    Alleposliste l = liste();
    ASSERT_EQ(mengen(l), (QStringList{s("AN-5r0/001=1.000"), s("AN-5r0/002=2.000"), s("AN-5r0/002.1=1.000"), s("AN-5r0/002.1.1=0.667"),
                                      s("AN-5r0/0021=5.000"), s("AN-5r1/002=2.000"), s("AN-5r1/002.1=1.000")}));
    l.setzeMenge(1, dec("4"));
    EXPECT_EQ(mengen(l), (QStringList{s("AN-5r0/001=1.000"), s("AN-5r0/002=4.000"), s("AN-5r0/002.1=2.000"), s("AN-5r0/002.1.1=1.334"),
                                      s("AN-5r0/0021=5.000"), s("AN-5r1/002=2.000"), s("AN-5r1/002.1=1.000")}));
    // Rounded to three decimals; the new quantity is the next reference.
    l.setzeMenge(1, dec("3"));
    EXPECT_EQ(l.gezeigt(2).menge.toString(3), s("1.500"));
    EXPECT_EQ(l.gezeigt(3).menge.toString(3), s("1.001"));
    // To or from 0 scales nothing.
    l.setzeMenge(1, dec("0"));
    EXPECT_EQ(l.gezeigt(2).menge.toString(3), s("1.500"));
    l.setzeMenge(1, dec("6"));
    EXPECT_EQ(l.gezeigt(2).menge.toString(3), s("1.500"));
    // The feature switch turns the scaling off.
    ASSERT_TRUE(frame::savetestsetting(s("Baugruppen in Posueber"), s("1")));
    l.setzeMenge(1, dec("12"));
    EXPECT_EQ(l.gezeigt(2).menge.toString(3), s("1.500"));
}

TEST_P(Allepos, SearchHidesRowsAndKeepsTheirTicksAndOkHandsOverTheTickedShownRows) {
    struct Aufruf {
        qint64 ziel;
        std::vector<GewaehltePosition> zeilen;
        KopierOptionen optionen;
        QString posoption;  // as saved when the copy starts
    };
    std::vector<Aufruf> aufrufe;
    bool gelingt = false;
    auto kopieren = [&](db::Database&, qint64 z, const std::vector<GewaehltePosition>& zeilen, const KopierOptionen& o) {
        aufrufe.push_back({z, zeilen, o, frame::getsetting(s("posoption")).toString()});
        KopierErgebnis e;
        e.ok = gelingt;
        return e;
    };
    option(3);
    aufruf.revision = 2;
    aufruf.elternGruppe = 55;
    Alleposliste l = liste(kopieren);
    auto positionen = [&l] {
        QStringList out;
        for (int i = 0; i < l.anzahl(); ++i)
            out << l.gezeigt(i).pos + (l.gezeigt(i).auswahl ? s("+") : QString());
        return out;
    };
    struct Suche {
        const char* text;
        QStringList pos;
    };
    // Text, drawing, commission, article (master or own) and number, as plain text.
    const Suche suchen[] = {{" welle ", {s("001")}}, {"z-7", {s("001")}},  {"nord", {s("001")}}, {"st-1", {s("001")}},
                            {"eigen", {s("002")}},   {"a-1", {s("001"), s("002"), s("003")}}, {"%", {}}, {"_", {}}, {"'", {}},
                            {"", {s("001"), s("002"), s("003")}}};
    for (const Suche& su : suchen) {
        SCOPED_TRACE(su.text);
        l.suchen(s(su.text));
        EXPECT_EQ(positionen(), su.pos);
    }
    l.setzeAuswahl(0, true);
    l.setzeAuswahl(2, true);
    l.setzeMenge(2, dec("1.5"));
    l.suchen(s("eigen"));
    l.auswahlUmkehren();  // the shown rows only
    EXPECT_EQ(positionen(), QStringList{s("002+")});
    l.suchen(QString());
    EXPECT_EQ(positionen(), (QStringList{s("001+"), s("002+"), s("003+")}));
    l.suchen(s("lager"));
    l.auswahlUmkehren();
    l.suchen(QString());
    EXPECT_EQ(positionen(), (QStringList{s("001+"), s("002"), s("003+")}));

    l.setzePosnummern(true);
    l.setzePosstruktur(true);
    l.setzeGruppen(true);
    l.suchen(s("er"));  // "Lager", "Alternative"; the ticked 001 hidden
    l.setzeAuswahl(0, true);
    frame::savesetting(s("posoption"), s("1"));
    EXPECT_FALSE(l.ok().ok);  // the copy failed: the picker stays
    ASSERT_EQ(aufrufe.size(), 1u);
    const Aufruf& a = aufrufe[0];
    EXPECT_EQ(a.ziel, zielRechnung);
    ASSERT_EQ(a.zeilen.size(), 2u);
    EXPECT_EQ(a.zeilen[0].beleg, auftrag);
    EXPECT_EQ(a.zeilen[0].position, l.gezeigt(0).adtid);
    EXPECT_EQ(a.zeilen[1].position, l.gezeigt(1).adtid);
    EXPECT_EQ(a.zeilen[0].menge.toString(3), s("5.000"));
    EXPECT_EQ(a.zeilen[1].menge.toString(3), s("1.500"));
    EXPECT_TRUE(a.optionen.posnummern && a.optionen.gruppen);
    EXPECT_FALSE(a.optionen.posstruktur);  // only while the numbers are not kept
    EXPECT_EQ(a.optionen.revision, 2);
    EXPECT_EQ(a.optionen.elternGruppe, 55);
    EXPECT_EQ(a.posoption, s("3"));
    // The next picker reads the copy options; "Gruppen anlegen" lives under the form's own path.
    EXPECT_EQ(frame::getsetting(s("Gruppen anlegen"), s("x")).toString(), s("x"));
    EXPECT_TRUE(liste().einstellungen().gruppen);
    EXPECT_TRUE(liste().einstellungen().posnummern);

    // Nothing ticked among the rows shown: the message, no copy.
    l.suchen(s("lager"));
    l.setzeAuswahl(0, false);
    l.suchen(s("alternative"));
    l.setzeAuswahl(0, false);
    l.suchen(s("er"));
    const std::size_t vorher = messages.shown().size();
    EXPECT_FALSE(l.ok().ok);
    EXPECT_EQ(aufrufe.size(), 1u);
    ASSERT_EQ(messages.shown().size(), vorher + 1);
    EXPECT_EQ(messages.shown().back().text, s("Sie haben keine Auswahl getroffen"));
    EXPECT_EQ(messages.shown().back().title, s("Keine Auswahl"));
    gelingt = true;
    l.suchen(QString());
    EXPECT_TRUE(l.ok().ok);
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[1].zeilen.size(), 1u);  // 001
}

TEST_P(Allepos, RefreshingQuantitiesKeepsAChangedQuantity) {
    option(3);
    ziel(zielLieferschein);
    const qint64 a = beleg(11, "A-5");
    const qint64 p1 = position(a, "001", "10");
    const qint64 p2 = position(a, "002", "10");
    const qint64 p3 = position(a, "003", "10");
    const qint64 ls = beleg(14, "LS-5");
    position(ls, "001", "4", {{s("adt_nadtid2"), p1}});
    position(ls, "002", "4", {{s("adt_nadtid2"), p2}});
    position(ls, "003", "10", {{s("adt_nadtid2"), p3}});
    Alleposliste l = liste();
    l.suchen(s("A-5"));
    ASSERT_EQ(gezeigt(l), (QStringList{s("A-5/001=10.000:10.000"), s("A-5/002=10.000:10.000"), s("A-5/003=10.000:10.000")}));
    l.setzeMenge(1, dec("3"));
    std::vector<std::pair<int, int>> schritte;
    l.mengenAktualisieren([&](int n, int von) { schritte.emplace_back(n, von); });
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    // 003 is delivered in full and leaves the list.
    EXPECT_EQ(gezeigt(l), (QStringList{s("A-5/001=6.000:6.000"), s("A-5/002=6.000:3.000")}));
    EXPECT_EQ(adt(p1, "adt_ngeliefert").toDouble(), 4.0);
    l.suchen(QString());
    EXPECT_EQ(l.anzahl(), 5);  // A-1's rows were not shown while refreshing and keep theirs
}

TEST_P(Allepos, StoredKindOptionOutsideTheOptionsAsksForOne) {
    for (const char* gespeichert : {"0", "9", "-1", "x", ""}) {
        SCOPED_TRACE(gespeichert);
        frame::savesetting(s("posoption"), s(gespeichert));
        const std::size_t vorher = messages.shown().size();
        Alleposliste l = liste();
        EXPECT_EQ(l.anzahl(), 0);
        EXPECT_TRUE(l.zeilen().empty());
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, s("Bitte wählen Sie mindestens eine Vorgangsart aus"));
        l.setzeOption(3);
        EXPECT_EQ(l.anzahl(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Allepos, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
