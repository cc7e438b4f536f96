// Customer position lists taken into a sales document: the header recognition, the value
// rules per route (text, XLSX written by LibreOffice, XLS), article found or created, and an
// import that either takes the whole list or leaves nothing behind.
#include "tests/sales/outside/OutsideTenant.h"

#include "platform/db/CommitPipeline.h"
#include "platform/db/DbError.h"
#include "platform/db/TableMeta.h"
#include "sales/followup/PosPruefen.h"
#include "sales/outside/ListenImport.h"
#include "sales/outside/Positionsliste.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/PositionDienste.h"
#include "tests/support/Ausschreibungsdateien.h"
#include "tests/support/InjectedHook.h"
#include "tests/support/Spitzenspeicher.h"

#include <QFileInfo>

namespace mivo::test {
namespace {

using namespace sales::outside;

// The list's headers and cells of one text line each.
Positionsliste liste(std::initializer_list<QStringList> zeilen) {
    Positionsliste l;
    for (const QStringList& z : zeilen) {
        std::vector<QVariant> zellen;
        for (const QString& c : z)
            zellen.emplace_back(c);
        l.zeilen.push_back(std::move(zellen));
    }
    return l;
}

TEST(Positionsliste, HeadersAreFoundTrimmedWithoutCaseAndTheLaterTwinCounts) {
    const Listenspalten sp = listenspalten(liste({{s(" POS. "), s("Art-Nr."), s("bezeichnung"), s("Artikelname"), s("Gesamtmenge"), s("t")}}));
    EXPECT_EQ(sp.position, 0);
    EXPECT_EQ(sp.artikel, 1);
    EXPECT_EQ(sp.bezeichnung, 3);
    EXPECT_EQ(sp.menge, 4);
    EXPECT_EQ(sp.dicke, 5);
    EXPECT_EQ(sp.preis, -1);
    EXPECT_TRUE(fehlendeSpalte(sp).isEmpty());
}

TEST(Positionsliste, TheFirstMissingRequiredColumnIsNamed) {
    const std::pair<QStringList, const char*> faelle[] = {
        {{s("Pos."), s("Bezeichnung"), s("Menge")}, "Artikel-Nr. nicht gefunden - Import nicht möglich"},
        {{s("Pos."), s("Art-Nr."), s("Menge")}, "Artikel-Bezeichnung nicht gefunden - Import nicht möglich"},
        {{s("Menge"), s("Art-Nr."), s("Bezeichnung")}, "Pos.Nr. nicht gefunden - Import nicht möglich"},
        {{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Mengen")}, "Menge nicht gefunden - Import nicht möglich"},
    };
    for (const auto& [koepfe, meldung] : faelle)
        EXPECT_EQ(fehlendeSpalte(listenspalten(liste({koepfe}))), s(meldung)) << koepfe.join(u';').toStdString();
}

class ListenImportTest : public OutsideTenant {
protected:
    void SetUp() override {
        OutsideTenant::SetUp();
        createSchemaTables(*db, {"felder"});
        sales::registerPositionServices();
        // The recheck of delivered quantities the program gives the position editor.
        sales::PositionDienste d = sales::positionDienste();
        d.posPruefen = [](db::DataSession& session, qint64 aufid, qint64 adtid, int, bool) {
            sales::followup::pos_pruefen(session, adtid != 0 ? 0 : aufid, adtid);
        };
        sales::setPositionDienste(std::move(d));
        // "m²" first: a match by prefix or without the exact name would take it.
        qm = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("m²")}});
        meter = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("m  ")}});
    }
    void TearDown() override {
        setXmlAuftragsimport({});
        sales::setPositionDienste({});
        OutsideTenant::TearDown();
    }
    // The checked-in list copied into the tenant's folder (the text route may mend the file).
    QString kopie(const char* name) {
        const QString ziel = pfad(s("import/%1").arg(s(name)));
        QDir().mkpath(QFileInfo(ziel).path());
        QFile::remove(ziel);
        EXPECT_TRUE(QFile::copy(s(MIVO_LISTEN "/") + s(name), ziel));
        return ziel;
    }
    bool importieren(sales::SalesDocument& doc, const QString& datei) {
        return listeImportieren(doc, [datei](const QString&) { return datei; });
    }
    struct Position {
        QString npos, cposlv, ckonr, text;
        qint64 artikel = 0, einheit = 0;
        double menge = 0, preis = 0;
    };
    std::vector<Position> positionen(qint64 auf) {
        std::vector<Position> r;
        QSqlQuery q = db->exec(s("SELECT \"adt_npos\", \"adt_cposlv\", \"adt_ckonr\", \"adt_nartid2\", \"adt_neinid\", \"adt_nmenge\", "
                                 "\"adt_nvk\", \"adt_mpos\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_npos\""),
                               {auf});
        while (q.next())
            r.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                         q.value(7).toString(), q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toDouble(),
                         q.value(6).toDouble()});
        return r;
    }
    // The messages shown, without the progress window's texts.
    QStringList boxen() const {
        QStringList r;
        for (const frame::ShownDialog& d : messages.shown())
            if (d.kind != u"abbruch" && d.kind != u"meldung")
                r << d.text;
        return r;
    }
    int positionenAnzahl() { return count(s("SELECT COUNT(*) FROM \"auftragdetail\"")); }
    // Master articles, without the calculation articles the editor makes per position.
    int artikelAnzahl() { return count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nfert\" NOT IN (3, 4)")); }
    QString artikelText(const char* nummer, const char* feld) {
        return db->scalar(s("SELECT \"%1\" FROM \"artikel\" WHERE \"art_nnr\" = ? AND \"art_nfert\" NOT IN (3, 4)").arg(s(feld)), {s(nummer)})
            .toString()
            .trimmed();
    }

    qint64 qm = 0, meter = 0;
};

// One list read by each route: rows 3 and 5 have no position number, "NEU-7" is new twice; the
// first route makes the articles, the others find them.
TEST_P(ListenImportTest, AListBecomesPositionsByEveryRoute) {
    const std::pair<const char*, const char*> routen[] = {{"liste.csv", "12"}, {"liste.xlsx", "00000012"}, {"liste.xls", "00000012"}};
    for (const auto& [name, listenPosition] : routen) {
        SCOPED_TRACE(name);
        const qint64 auf = dokument(11);
        auto doc = geoeffnet(auf);
        const QString datei = kopie(name);
        ASSERT_TRUE(importieren(*doc, datei)) << boxen().join(u'|').toStdString();
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
        const std::vector<Position> p = positionen(auf);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[0].npos, s("001"));
        EXPECT_EQ(p[1].npos, s("003"));
        EXPECT_EQ(p[2].npos, s("005"));
        EXPECT_EQ(p[0].cposlv, s(listenPosition));
        EXPECT_EQ(p[1].cposlv, s(name) == u"liste.csv" ? s("2") : s("00000002"));
        EXPECT_EQ(artikelText("A-100", "art_ckbez"), s("Stahlträger Hea 200"));
        EXPECT_TRUE(p[0].text.startsWith(s("Stahlträger Hea 200"))) << "the editor took the article's text";
        EXPECT_EQ(p[0].einheit, meter) << "\"m\" is not \"m²\"";
        EXPECT_EQ(p[1].einheit, qm);
        EXPECT_EQ(p[2].einheit, stueck);
        EXPECT_DOUBLE_EQ(p[0].menge, 3);
        EXPECT_DOUBLE_EQ(p[1].menge, 2.5);
        EXPECT_DOUBLE_EQ(p[0].preis, 12.5);
        // The new article is made once, as a product of the customer, and found by the next row.
        EXPECT_EQ(artikelAnzahl(), 2);
        EXPECT_NE(p[1].artikel, 0);
        EXPECT_EQ(p[1].artikel, p[2].artikel);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nid\" = ? AND \"art_nfert\" = 1 AND \"art_nadrid\" = ? "
                          "AND \"art_ckbez\" = ?"),
                        {p[1].artikel, kunde, s("Winkel 40x40")}),
                  1);
        // Without an order-number column the file's name stands in for it.
        for (const Position& x : p)
            EXPECT_EQ(x.ckonr, s("liste"));
        EXPECT_EQ(text(*doc, "auf_cbetreff").trimmed(), s("liste"));
        EXPECT_EQ(text(*doc, "auf_ckonr").trimmed(), s("liste"));
        EXPECT_TRUE(text(*doc, "auf_manhang").contains(datei + u'\r'));
        EXPECT_TRUE(doc->changed);
    }
}

TEST_P(ListenImportTest, TheTextRouteMendsABrokenHeaderAndAddsTheFurtherLines) {
    const QString liste = datei(s("import/auftrag 7.csv"),
                                "\"Pos.\nPos\";Art-Nr.;Artikelname;Menge;t;dscc;Bestellung\n"
                                "1;A-100;\"blech; verzinkt\";4;1,256;zweite Zeile; B-77 \n");
    const qint64 auf = dokument(11, {{s("auf_cbetreff"), s("Eigener Betreff")}});
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(importieren(*doc, liste));
    EXPECT_FALSE(lesen(liste).contains(u'\n' + s("Pos\";"))) << "the file holds the mended text";
    EXPECT_TRUE(lesen(liste).startsWith(s("\"Pos.\";")));
    const std::vector<Position> p = positionen(auf);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].ckonr, s("B-77"));
    EXPECT_EQ(artikelText("A-100", "art_cname"), s("Blech; Verzinkt\rt=1,26 mm\rzweite Zeile"));
    EXPECT_EQ(text(*doc, "auf_cbetreff").trimmed(), s("Eigener Betreff")) << "a subject given stays";
    EXPECT_EQ(text(*doc, "auf_ckonr").trimmed(), s("B-77"));
}

// The demand point goes to its custom field; the originator's field is not defined: said once a row.
TEST_P(ListenImportTest, CustomFieldsAreFilledOrTheirMissingDefinitionIsSaid) {
    const qint64 feld = insert("felder", "fel_nid", {{s("fel_cbez"), s("Abladestelle")}});
    const QString liste = datei(s("import/felder.csv"), "Pos.;Art-Nr.;Bezeichnung;Menge;Bedarfs-AIU;Bedarfsverursacher\n"
                                                       "1;A-1;Blech;1; Tor 3 ;Meier\n2;A-1;Blech;1;Tor 4;Huber\n");
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(importieren(*doc, liste));
    const QString fehlt = s("Feldname: \"Bedarfsverursacher\" nicht gefunden");
    EXPECT_EQ(boxen(), (QStringList{fehlt, fehlt}));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kdfelder\" WHERE \"kdf_nfelid\" = ? AND \"kdf_cvalue\" = ? AND \"kdf_nadtid\" IN "
                      "(SELECT \"adt_nid\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?)"),
                    {feld, s("Tor 3"), auf}),
              1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kdfelder\"")), 2);
    EXPECT_EQ(artikelText("A-1", "art_cname"), s("Blech\r Tor 3 \rMeier")) << "the text line keeps the cell as it is";
}

// Bad input and a failing row: a message, and nothing of the list stays.
TEST_P(ListenImportTest, ABadListOrAFailingRowLeavesNothingBehind) {
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    const int vorher = positionenAnzahl(), artikelVorher = artikelAnzahl();

    EXPECT_FALSE(importieren(*doc, datei(s("import/ohne.csv"), "Pos.;Bezeichnung;Menge\n1;Blech;2\n")));
    EXPECT_EQ(boxen().value(0), s("Artikel-Nr. nicht gefunden - Import nicht möglich"));

    EXPECT_FALSE(importieren(*doc, datei(s("import/kaputt.xlsx"), "kein Arbeitsblatt")));
    EXPECT_EQ(boxen().size(), 2);

    setXmlAuftragsimport({});
    EXPECT_FALSE(importieren(*doc, datei(s("import/bestellung.XML"), "<a/>")));
    EXPECT_EQ(boxen().value(2), s("Der XML-Auftragsimport ist nicht verfügbar."));

    // The third position fails to be written: the two before it and their new article go too.
    struct FailingDrittePosition : db::CommitHook {
        int positionen = 0;
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (c.kind == db::RowChangeKind::Inserted && c.table->name == u"auftragdetail" && ++positionen == 3)
                throw db::DbError(db::DbErrorKind::Other, s("Schreibfehler"));
        }
    } fehler;
    doc->session().pipeline().add(&fehler);
    EXPECT_FALSE(importieren(*doc, kopie("liste.csv")));
    doc->session().pipeline().remove(&fehler);
    EXPECT_TRUE(boxen().value(3).startsWith(s("Der Import wurde abgebrochen, es wurde nichts übernommen.")));
    EXPECT_EQ(positionenAnzahl(), vorher);
    EXPECT_EQ(artikelAnzahl(), artikelVorher);
    EXPECT_TRUE(text(*doc, "auf_manhang").isEmpty());
}

TEST_P(ListenImportTest, ADoneDocumentIsRefusedAndAnXmlFileGoesToTheOrderImport) {
    auto erledigt = geoeffnet(dokument(11, {{s("auf_lber"), true}}));
    bool gefragt = false;
    EXPECT_FALSE(listeImportieren(*erledigt, [&](const QString&) { gefragt = true; return QString(); }));
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(boxen().value(0), s("Vorgang ist bereits abgeschlossen"));

    QString uebergeben, ordner;
    InjectedHook eingesetzt(&setXmlAuftragsimport, XmlAuftragsimport([&](sales::SalesDocument&, const QString& d) {
                         uebergeben = d;
                         return true;
                     }));
    auto doc = geoeffnet(dokument(11));
    const QString xml = datei(s("bestellungen/b1.Xml"), "keine Liste");
    EXPECT_TRUE(listeImportieren(*doc, [&](const QString& o) { ordner = o; return xml; }));
    EXPECT_EQ(uebergeben, xml);
    EXPECT_EQ(ordner, ctx().paths.cdefpath) << "the program folder before any list was chosen";
    EXPECT_EQ(frame::getglobsetting(s("veskpath")), QFileInfo(xml).absolutePath());
}

// The document's values are computed once at the end of a list: the same as row by row, and
// with every row's list price in them.
TEST_P(ListenImportTest, TheWholeListGivesTheTotalsOfItsRowsTakenOneByOne) {
    const QStringList kopf{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge"), s("Preis")};
    const std::vector<QStringList> zeilen{{s("1"), s("A-1"), s("Blech"), s("1"), s("10")},
                                          {s("2"), s("A-2"), s("Winkel"), s("2"), s("20")},
                                          {s("3"), s("A-1"), s("Blech"), s("3"), s("30")}};
    Positionsliste ganz = liste({kopf});
    for (const QStringList& z : zeilen)
        ganz.zeilen.push_back(liste({z}).zeilen.front());
    const qint64 auf = dokument(10);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(positionenAusListe(*doc, ganz, pfad(s("ganz.csv"))));
    const qint64 einzeln = dokument(10);
    auto doc2 = geoeffnet(einzeln);
    for (const QStringList& z : zeilen) {
        Positionsliste eine = liste({kopf, z});
        ASSERT_TRUE(positionenAusListe(*doc2, eine, pfad(s("eine.csv"))));
    }
    const auto wert = [&](qint64 a) { return db->scalar(s("SELECT \"auf_nwert\" FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {a}).toDouble(); };
    EXPECT_DOUBLE_EQ(wert(auf), 140);
    EXPECT_DOUBLE_EQ(wert(einzeln), wert(auf));
    const std::vector<Position> a = positionen(auf), b = positionen(einzeln);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].artikel, b[i].artikel);
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_DOUBLE_EQ(a[i].menge, b[i].menge);
        EXPECT_DOUBLE_EQ(a[i].preis, b[i].preis);
    }
}

// What one list leaves in the tables, row by row: an existing article with its supplier, short
// text and material, a new article made once and found again, prices, dates and units, the
// custom field, and the document's values over all rows.
TEST_P(ListenImportTest, TheImportWritesEveryValueOfItsRows) {
    const qint64 lieferant = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("LIEFERANT")}});
    const qint64 vorhanden = artikel("B-7", {{s("art_ckbez"), s("Rohr 20")}, {s("art_cname"), s("Rohr 20\rverzinkt")},
                                             {s("art_nfert"), 1}, {s("art_cwerks"), s("S235")}, {s("art_neinid"), stueck}});
    insert("artlief", "arl_nid", {{s("arl_nartid"), vorhanden}, {s("arl_nadrid"), lieferant}, {s("arl_lkz"), true}});
    const qint64 feld = insert("felder", "fel_nid", {{s("fel_cbez"), s("Abladestelle")}});
    const Positionsliste l = liste({{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge"), s("Einheit"), s("Preis"), s("Lieferdatum"),
                                     s("Bedarfs-AIU"), s("Bestellung")},
                                    {s("10"), s("NEU-1"), s("WINKEL 40"), s("2"), s("m"), s("7,5"), s("03.04.2025"), s("Tor 1"), s("B-1")},
                                    {s("20"), s("B-7"), s("ROHR 20"), s("3"), s("Stk"), s("4"), s(""), s("Tor 2"), s("B-1")},
                                    {s(""), s("NEU-9"), s("NICHT"), s("1"), s("Stk"), s("1"), s(""), s(""), s("B-1")},
                                    {s("30"), s("NEU-1"), s("WINKEL 40"), s("1,5"), s("kg"), s("2"), s("1.2.2026"), s(""), s("B-2")}});
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(positionenAusListe(*doc, l, pfad(s("werte.csv")))) << boxen().join(u'|').toStdString();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
    const qint64 neu = db->scalar(s("SELECT \"art_nid\" FROM \"artikel\" WHERE \"art_nnr\" = 'NEU-1' AND \"art_nfert\" = 1")).toLongLong();
    ASSERT_NE(neu, 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nnr\" = 'NEU-9'")), 0) << "a row without a position number makes nothing";
    EXPECT_EQ(artikelAnzahl(), 2);
    const struct {
        const char* npos;
        const char* cposlv;
        const char* ckonr;
        qint64 master;
        const char* cartnr;
        const char* cprodukt;
        const char* material;
        qint64 einheit, adresse;
        double menge, preis;
        QDate liefer;
    } erwartet[] = {
        {"001", "10", "B-1", neu, "NEU-1", "Winkel 40", "", meter, 0, 2, 7.5, QDate(2025, 4, 3)},
        {"002", "20", "B-1", vorhanden, "B-7", "Rohr 20", "S235", stueck, lieferant, 3, 4, {}},
        {"004", "30", "B-2", neu, "NEU-1", "Winkel 40", "", 0, 0, 1.5, 2, QDate(2026, 2, 1)},
    };
    QSqlQuery q = db->exec(s("SELECT \"adt_npos\", \"adt_cposlv\", \"adt_ckonr\", \"adt_nartid2\", \"adt_cartnr\", \"adt_cprodukt\", "
                             "\"adt_cmaterial\", \"adt_neinid\", \"adt_nadrid\", \"adt_nmenge\", \"adt_nvk\", \"adt_nvko\", \"adt_dldate\", "
                             "\"adt_cland\", \"adt_nvpe\", \"adt_nid\", \"adt_nartid\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? "
                             "ORDER BY \"adt_npos\""),
                           {auf});
    std::size_t i = 0;
    for (; q.next(); ++i) {
        ASSERT_LT(i, std::size(erwartet));
        const auto& e = erwartet[i];
        SCOPED_TRACE(e.npos);
        EXPECT_EQ(q.value(0).toString().trimmed(), s(e.npos));
        EXPECT_EQ(q.value(1).toString().trimmed(), s(e.cposlv));
        EXPECT_EQ(q.value(2).toString().trimmed(), s(e.ckonr));
        EXPECT_EQ(q.value(3).toLongLong(), e.master);
        EXPECT_EQ(q.value(4).toString().trimmed(), s(e.cartnr));
        EXPECT_EQ(q.value(5).toString().trimmed(), s(e.cprodukt));
        EXPECT_EQ(q.value(6).toString().trimmed(), s(e.material));
        EXPECT_EQ(q.value(7).toLongLong(), e.einheit) << "the list's unit, none when unknown";
        EXPECT_EQ(q.value(8).toLongLong(), e.adresse) << "the master's marked supplier";
        EXPECT_DOUBLE_EQ(q.value(9).toDouble(), e.menge);
        EXPECT_DOUBLE_EQ(q.value(10).toDouble(), e.preis);
        EXPECT_DOUBLE_EQ(q.value(11).toDouble(), e.preis);
        if (e.liefer.isValid())
            EXPECT_EQ(q.value(12).toDate(), e.liefer);
        else
            EXPECT_LT(q.value(12).toDate().year(), 1900) << "an empty cell sets no date";
        EXPECT_EQ(q.value(13).toString().trimmed(), s("DE"));
        EXPECT_DOUBLE_EQ(q.value(14).toDouble(), 1);
        // Each position has its own extra row and its own calculation article of the master's number.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?"), {q.value(15)}), 1);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nid\" = ? AND \"art_nfert\" IN (3, 4) AND \"art_nnr\" = ?"),
                        {q.value(16), s(e.cartnr)}),
                  1);
    }
    EXPECT_EQ(i, std::size(erwartet));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nfert\" IN (3, 4)")), 3);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kdfelder\" WHERE \"kdf_nfelid\" = ? AND \"kdf_cvalue\" IN ('Tor 1', 'Tor 2', '')"), {feld}), 3);
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT \"auf_nwert\" FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {auf}).toDouble(), 2 * 7.5 + 3 * 4 + 1.5 * 2);
    EXPECT_EQ(text(*doc, "auf_ckonr").trimmed(), s("B-1"));
}

// A row that fails, wherever it fails, takes every row of the list back, the articles made
// before it too; what the document held before stays.
TEST_P(ListenImportTest, ARowFailingAnywhereLeavesTheTablesAsTheyWere) {
    const Positionsliste l = liste({{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge"), s("Bedarfs-AIU")},
                                    {s("1"), s("F-1"), s("Blech"), s("1"), s("Tor 1")},
                                    {s("2"), s("F-2"), s("Winkel"), s("2"), s("Tor 2")},
                                    {s("3"), s("F-3"), s("Rohr"), s("3"), s("Tor 3")}});
    insert("felder", "fel_nid", {{s("fel_cbez"), s("Abladestelle")}});
    struct Stelle : db::CommitHook {
        QString tabelle;
        int nummer = 0, gesehen = 0;
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (c.kind == db::RowChangeKind::Inserted && c.table->name == tabelle && ++gesehen == nummer)
                throw db::DbError(db::DbErrorKind::Other, s("Schreibfehler"));
        }
    };
    const QString abbruch = s("Der Import wurde abgebrochen, es wurde nichts übernommen.");
    const QString positionNicht = s("Die Position konnte nicht gespeichert werden.");
    // The table, which of its inserts fails, and how the user learns of it last.
    const struct {
        const char* tabelle;
        int nummer;
        const QString& meldung;
    } stellen[] = {{"artikel", 2, abbruch}, {"auftragdetail", 3, abbruch}, {"adtzusatz", 2, positionNicht}, {"kdfelder", 3, abbruch}};
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(positionenAusListe(*doc, liste({{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge")}, {s("1"), s("X-1"), s("Alt"), s("1")}}),
                                   pfad(s("alt.csv"))));
    const auto stand = [&] {
        QStringList r;
        for (const char* t : {"artikel", "auftragdetail", "adtzusatz", "kdfelder"})
            r << QString::number(count(s("SELECT COUNT(*) FROM \"%1\"").arg(s(t))));
        r << db->scalar(s("SELECT \"auf_nwert\" FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {auf}).toString();
        return r;
    };
    const QStringList vorher = stand();
    const QString anhang = text(*doc, "auf_manhang");
    for (const auto& [tabelle, nummer, meldung] : stellen) {
        SCOPED_TRACE(tabelle);
        Stelle fehler;
        fehler.tabelle = s(tabelle);
        fehler.nummer = nummer;
        const qsizetype gezeigt = boxen().size();
        // In every session the import writes through: the document's own and any it opens.
        db::DataSession::setSessionSetup([&fehler](db::DataSession& session) { session.pipeline().add(&fehler); });
        doc->session().pipeline().add(&fehler);
        const bool ok = positionenAusListe(*doc, l, pfad(s("fehler.csv")));
        doc->session().pipeline().remove(&fehler);
        db::DataSession::setSessionSetup({});
        EXPECT_FALSE(ok);
        EXPECT_GE(fehler.gesehen, nummer) << "the failure was reached";
        // A failing calculation article tells its own failure first.
        ASSERT_GT(boxen().size(), gezeigt);
        EXPECT_TRUE(boxen().back().startsWith(meldung)) << boxen().back().toStdString();
        EXPECT_EQ(stand(), vorher);
        EXPECT_EQ(text(*doc, "auf_manhang"), anhang);
    }
}

// The editor refusing a row (a read-only document) stops the list: nothing of it is written.
TEST_P(ListenImportTest, ARowTheEditorRefusesWritesNothing) {
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    const int vorher = positionenAnzahl(), artikelVorher = count(s("SELECT COUNT(*) FROM \"artikel\""));
    ctx().nav.lreadonly = true;
    const bool ok = positionenAusListe(*doc, liste({{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge")}, {s("1"), s("R-1"), s("Blech"), s("1")}}),
                                       pfad(s("r.csv")));
    ctx().nav.lreadonly = false;
    EXPECT_FALSE(ok);
    EXPECT_EQ(boxen(), QStringList{s("Die Position ist schreibgeschützt und wird nicht gespeichert.")});
    EXPECT_EQ(positionenAnzahl(), vorher);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\"")), artikelVorher);
    EXPECT_TRUE(text(*doc, "auf_manhang").isEmpty());
}

// Rows of one article number share its master, each position with a calculation article of its
// own; a number longer than the field is stored cut and so is not found again by the next row.
TEST_P(ListenImportTest, RowsOfOneNumberShareTheirMasterEachWithItsOwnCalculation) {
    const qint64 alt = artikel("ALT-1", {{s("art_nfert"), 1}, {s("art_ckbez"), s("Vorhanden")}});
    const QString lang = s("LANG-ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The rows' numbers, which of them share a master (the same mark), and how many are new.
    const struct {
        const char* name;
        QStringList nummern;
        std::vector<int> stamm;
        int neueStaemme;
    } faelle[] = {
        {"a new number twice", {s("NEU-1"), s("NEU-1")}, {1, 1}, 1},
        {"a stored number twice", {s("ALT-1"), s("ALT-1")}, {0, 0}, 0},
        {"a new number around another one", {s("NEU-2"), s("ALT-1"), s("NEU-2")}, {1, 0, 1}, 1},
        {"a number longer than the field twice", {lang, lang}, {1, 2}, 2},
        {"a stored number in the other case, which is another number", {s("alt-1")}, {1}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Positionsliste l = liste({{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge")}});
        for (int i = 0; i < f.nummern.size(); ++i)
            l.zeilen.push_back(liste({{QString::number(i + 1), f.nummern[i], s("Blech"), s("1")}}).zeilen.front());
        const qint64 auf = dokument(11);
        auto doc = geoeffnet(auf);
        const int vorher = artikelAnzahl();
        ASSERT_TRUE(positionenAusListe(*doc, l, pfad(s("gleich.csv")))) << boxen().join(u'|').toStdString();
        EXPECT_EQ(artikelAnzahl() - vorher, f.neueStaemme);
        const std::vector<Position> p = positionen(auf);
        ASSERT_EQ(p.size(), f.stamm.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(field("artikel", "art_nnr", "art_nid", p[i].artikel).toString().trimmed(), f.nummern[qsizetype(i)].left(20));
            EXPECT_EQ(p[i].artikel == alt, f.stamm[i] == 0) << i;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_EQ(p[i].artikel == p[j].artikel, f.stamm[i] == f.stamm[j]) << i << " and " << j;
        }
        // Each position's own calculation article of its master's number, bound to it.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" d JOIN \"artikel\" k ON k.\"art_nid\" = d.\"adt_nartid\" AND "
                          "k.\"art_nadtid\" = d.\"adt_nid\" AND k.\"art_nfert\" = 4 JOIN \"artikel\" m ON m.\"art_nid\" = d.\"adt_nartid2\" "
                          "AND m.\"art_nnr\" = k.\"art_nnr\" WHERE d.\"adt_naufid\" = ?"),
                        {auf}),
                  f.nummern.size());
    }
}

// A row in the middle whose calculation article cannot be copied (its master's bill of material
// needs the explosion, which is not there) tells the copy's failure, then the list is taken back:
// the rows before it and their new articles too.
TEST_P(ListenImportTest, ARowWhoseCalculationCannotBeCopiedTakesTheListBack) {
    const qint64 teil = artikel("T-1", {{s("art_nfert"), 1}});
    insert("stueckliste", "stu_nid", {{s("stu_nartid"), teil}, {s("stu_nuartid"), stueck}, {s("stu_cpos"), s("1")}});
    const qint64 gruppe = artikel("G-1", {{s("art_nfert"), 1}, {s("art_ckbez"), s("Baugruppe")}});
    insert("stueckliste", "stu_nid", {{s("stu_nartid"), gruppe}, {s("stu_nuartid"), teil}, {s("stu_cpos"), s("10")}});
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    const int artikelVorher = count(s("SELECT COUNT(*) FROM \"artikel\""));
    const int zeilenVorher = count(s("SELECT COUNT(*) FROM \"stueckliste\""));
    const bool ok = positionenAusListe(*doc, liste({{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge")},
                                                    {s("1"), s("NEU-1"), s("Blech"), s("1")},
                                                    {s("2"), s("G-1"), s("Baugruppe"), s("1")},
                                                    {s("3"), s("NEU-3"), s("Rohr"), s("1")}}),
                                       pfad(s("mitte.csv")));
    EXPECT_FALSE(ok);
    const QStringList b = boxen();
    ASSERT_EQ(b.size(), 2) << b.join(u'|').toStdString();
    EXPECT_TRUE(b.front().startsWith(s("Der Artikel wurde nicht kopiert."))) << b.front().toStdString();
    EXPECT_TRUE(b.back().startsWith(s("Der Import wurde abgebrochen, es wurde nichts übernommen."))) << b.back().toStdString();
    EXPECT_TRUE(positionen(auf).empty());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\"")), artikelVorher);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"stueckliste\"")), zeilenVorher);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adtzusatz\"")), 0);
    EXPECT_TRUE(text(*doc, "auf_manhang").isEmpty());
}

// The order stock of a stock article counts the quantities the list gives its positions, not
// the article's minimum quantity the take-over gave them before.
TEST_P(ListenImportTest, TheOrderStockCountsTheListsQuantities) {
    const qint64 lager = artikel("L-1", {{s("art_nfert"), 1}, {s("art_llager"), true}, {s("art_nmime"), 10}});
    const qint64 alt = dokument(11);
    position(alt, "5", "2", {{s("adt_npos"), s("001")}, {s("adt_nartid2"), lager}});
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(positionenAusListe(*doc, liste({{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge")},
                                                {s("1"), s("L-1"), s("Lager"), s("3")},
                                                {s("2"), s("NEU-1"), s("Blech"), s("1")},
                                                {s("3"), s("L-1"), s("Lager"), s("4")}}),
                                   pfad(s("lager.csv"))))
        << boxen().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(field("artikel", "art_naufbest", "art_nid", lager).toDouble(), 2 + 3 + 4);
}

// The progress window's cancel takes the whole list back.
TEST_P(ListenImportTest, CancellingTheProgressLeavesNothingImported) {
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    const int artikelVorher = artikelAnzahl();
    messages.cancelProgressAt(2);
    EXPECT_FALSE(importieren(*doc, kopie("liste.csv")));
    messages.cancelProgressAt(0);
    EXPECT_EQ(messages.shown().front().title, s("Positionen importieren"));
    EXPECT_TRUE(positionen(auf).empty());
    EXPECT_EQ(artikelAnzahl(), artikelVorher);
    EXPECT_TRUE(text(*doc, "auf_manhang").isEmpty());
}

// More than 999 data rows: the numbers widen to four digits, all of them alike, so they sort.
TEST_P(ListenImportTest, ALongListWidensItsPositionNumbers) {
    Positionsliste l = liste({{s("Pos."), s("Art-Nr."), s("Bezeichnung"), s("Menge")}});
    // Rows without a position number count all the same; only the first and the last are made.
    for (int i = 1; i <= 1000; ++i)
        l.zeilen.push_back({i == 1 || i == 1000 ? QVariant(double(i)) : QVariant(), QVariant(s("A-100")), QVariant(s("Träger")), QVariant(1.0)});
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(positionenAusListe(*doc, l, pfad(s("lang.xlsx"))));
    const std::vector<Position> p = positionen(auf);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p.front().npos, s("0001"));
    EXPECT_EQ(p.back().npos, s("1000"));
}

// Hostile lists: cut off inside a field or inside the header, bytes turned over, far too large,
// in UTF-16, nothing but NULs. Each says in German what is wrong, writes no position, no
// article and not the file, and takes next to no memory.
TEST_P(ListenImportTest, HostileListsAreRefusedInGermanAndWriteNothing) {
    const QByteArray gut = positionslisteDatei(200);
    const auto utf16 = [](const QByteArray& utf8) {
        const QString t = QString::fromUtf8(utf8);
        return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    };
    QByteArray umgedreht = gut;
    for (char& c : umgedreht)
        c = char(~c);
    const struct {
        const char* name;
        QByteArray inhalt;
        qint64 groesse;  // a sparse file of this size instead
        const char* meldung;
    } faelle[] = {
        {"cut inside a quoted field", gut.left(gut.indexOf("HEA 150")), 0, "ist unvollständig: Zeile 51 endet mitten in einem Feld"},
        {"cut inside the header", gut.left(20), 0, "Artikel-Bezeichnung nicht gefunden - Import nicht möglich"},
        {"bytes turned over", umgedreht, 0, "Zeile 1 enthält Zeichen, die in einer Textdatei nicht vorkommen"},
        {"too large", {}, 65LL * 1024 * 1024, "ist größer als 64 MB und wird nicht eingelesen"},
        {"UTF-16", utf16(gut), 0, "Zeile 1 enthält Zeichen, die in einer Textdatei nicht vorkommen"},
        {"NULs", QByteArray(4096, '\0'), 0, "Zeile 1 enthält Zeichen"},
        {"a NUL in row 7", gut.left(gut.indexOf("\n7;") + 3) + QByteArray(1, '\0') + gut.mid(gut.indexOf("\n7;") + 3), 0,
         "Zeile 8 enthält Zeichen"},
    };
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    const int vorher = positionenAnzahl(), artikelVorher = artikelAnzahl();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const qsizetype gezeigt = boxen().size();
        const QString liste = datei(s("import/feindlich.csv"), f.inhalt);
        if (f.groesse > 0) {
            QFile d(liste);
            ASSERT_TRUE(d.resize(f.groesse));
        }
        const QByteArray davor = f.groesse > 0 ? QByteArray() : f.inhalt;
        spitzeZuruecksetzen();
        const qint64 basis = spitzenspeicher();
        EXPECT_FALSE(importieren(*doc, liste));
        EXPECT_LT(spitzenspeicher() - basis, 16LL * 1024 * 1024) << "peak memory added";
        const QStringList neu = boxen().mid(gezeigt);
        ASSERT_EQ(neu.size(), 1) << neu.join(u'|').toStdString();
        EXPECT_TRUE(neu.front().contains(s(f.meldung))) << neu.front().toStdString();
        for (const char* englisch : {"rror", "No such", "denied", "nvalid"})
            EXPECT_FALSE(neu.front().contains(s(englisch))) << neu.front().toStdString();
        EXPECT_EQ(positionenAnzahl(), vorher);
        EXPECT_EQ(artikelAnzahl(), artikelVorher);
        if (f.groesse == 0) {
            QFile d(liste);
            ASSERT_TRUE(d.open(QIODevice::ReadOnly));
            EXPECT_EQ(d.readAll(), davor) << "the file stays as it was";
        }
    }
    EXPECT_TRUE(text(*doc, "auf_manhang").isEmpty());
}

// A long list below the limit takes little more memory than its file, and every cell reads as
// it did when the whole file was split at once.
TEST(Positionsliste, ALongTextListTakesMemoryInProportionToItsFile) {
    QTemporaryDir dir;
    const QByteArray inhalt = positionslisteDatei(200000);
    QFile f(dir.filePath(s("lang.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    f.close();
    spitzeZuruecksetzen();
    const qint64 basis = spitzenspeicher();
    ListeLesen r = leseTextliste(f.fileName());
    const qint64 mehr = spitzenspeicher() - basis;
    ASSERT_TRUE(r.liste) << r.fehler.toStdString();
    EXPECT_LT(mehr, 5 * inhalt.size()) << mehr / 1024 / 1024 << " MB for a file of " << inhalt.size() / 1024 / 1024 << " MB";
    const Positionsliste& l = *r.liste;
    ASSERT_EQ(l.zeilenAnzahl(), 200001);
    EXPECT_EQ(l.spaltenAnzahl(0), 19);
    EXPECT_EQ(l.text(123, 2), s("TRÄGER; HEA 223"));
    EXPECT_EQ(l.text(123, 6), s("12,50"));
    EXPECT_FALSE(l.zelle(123, 7).isValid()) << "beyond the line's fields";
    EXPECT_TRUE(l.zelle(123, 6).isValid());
}

// The cells of the text route as the format gives them, line by line from the file.
TEST(Positionsliste, TextCellsByQuotesSemicolonsAndLength) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray zeile;
        QStringList zellen;
    } faelle[] = {
        {"plain", "a;b;c", {s("a"), s("b"), s("c")}},
        {"quoted with a semicolon", "\"a;b\";c", {s("a;b"), s("c")}},
        {"a doubled quote inside", "\"a\"\"b\";c", {s("a\"b"), s("c")}},
        {"blanks before the quote", "  \"a\" x;c", {s("a x"), s("c")}},
        {"a quote inside plain text", "a\"b;c", {s("a\"b"), s("c")}},
        {"empty fields", ";;x", {s(""), s(""), s("x")}},
        {"CR before LF", "a;b\r", {s("a"), s("b")}},
        {"cut to 100", QByteArray(120, 'x') + ";y", {QString(100, u'x'), s("y")}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile d(dir.filePath(s("z.csv")));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(f.zeile + "\n");
        d.close();
        const ListeLesen r = leseTextliste(d.fileName());
        ASSERT_TRUE(r.liste) << r.fehler.toStdString();
        QStringList gelesen;
        for (int c = 0; c < r.liste->spaltenAnzahl(0) && r.liste->zelle(0, c).isValid(); ++c)
            gelesen << r.liste->text(0, c);
        EXPECT_EQ(gelesen, f.zellen);
    }
    // Twenty fields: the twentieth is not taken.
    QFile d(dir.filePath(s("z.csv")));
    ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
    d.write("1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20\n");
    d.close();
    const ListeLesen r = leseTextliste(d.fileName());
    ASSERT_TRUE(r.liste);
    EXPECT_EQ(r.liste->text(0, 18), s("19"));
    EXPECT_FALSE(r.liste->zelle(0, 19).isValid());
}

// A file the system cannot read to its end is no list of what was read before the fault.
TEST(Positionsliste, AReadErrorIsToldAndNoListIsTaken) {
    // Reading this process's memory from address 0 fails at the first block.
    const ListeLesen r = leseTextliste(s("/proc/self/mem"));
    EXPECT_FALSE(r.liste);
    EXPECT_EQ(r.fehler, s("mem: Die Datei kann ab Zeile 1 nicht gelesen werden."));
}

INSTANTIATE_TEST_SUITE_P(Engines, ListenImportTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
