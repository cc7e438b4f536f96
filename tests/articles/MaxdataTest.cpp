/*
 * Runs the supplier import and the availability query against a loopback server and a test
 * database, once for each database engine. A test fills the supplier address and units, sets the
 * server's reply, starts the import in a session of its own, and then compares table counts and
 * single values. The import finds its supplier through the address row, so that row has to exist
 * first wherever success is expected. Failures come back as a result with a message, and the tests
 * hold them to leaving the tables as they were.
 */
#include "ArticleTenant.h"

#include "articles/import/Maxdata.h"

#include "Lieferantendienst.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DbError.h"

using namespace mivo;
using test::Lieferantendienst;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Builds one article record. The retail price has a decimal comma and the default net price a
// decimal point, so a successful import shows that both spellings are read. The texts go in
// unescaped and must not contain XML special characters.
QByteArray satz(const char* nr, const char* text, const char* hierarchie, const char* preis = "12.50") {
    return QByteArray("<Artikel><MaterialNumber>") + nr + "</MaterialNumber><MaterialDescription>" + text +
           "</MaterialDescription><MaterialLongText>Lang " + text + "</MaterialLongText><RecommendedRetailPrice>19,90</RecommendedRetailPrice>"
           "<NetPriceInternet>" + preis + "</NetPriceInternet><ProductHierarchieDescriptionPart1>" + hierarchie +
           "</ProductHierarchieDescriptionPart1></Artikel>";
}

class Maxdata : public test::ArticleTenant {
protected:
    void SetUp() override {
        // The base set-up has to run first: the next line already works on the database it
        // provides.
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"adresse"});
        frame::appContext().paths.ctempdir = folder.path();
        // Knows type 62 and nothing else; for other types it returns no row, as a registry without
        // such an entry would.
        registry = [](int typ) -> std::optional<ui::LookupTypeRow> {
            if (typ != 62)
                return std::nullopt;
            ui::LookupTypeRow r;
            r.nstatus = 62;
            r.key = s("S1_3");
            r.text = s("Produkte");
            return r;
        };
    }
    // Opens a new session for each run, so a second import finds the articles of the first in the
    // database and not in a session still open.
    articles::MaxdataErgebnis importiere() {
        auto sitzung = session();
        return articles::maxdataImport(*sitzung, dienst.zugang(), registry);
    }
    // Counts rows not marked as deleted. The literal for false comes from the connection because
    // the engines may write it differently.
    int anzahl(const char* table) { return scalar(s("SELECT COUNT(*) FROM %1 WHERE row_deleted = %2").arg(s(table), db->falseLiteral())).toInt(); }
    // Written with plain SQL because the test depends on the fixed id 4, while the type varies.
    void einheitVier(int typ) {
        db->exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (4, 'Vier', ?)"), {typ});
    }
    qint64 maxdataAdresse() { return insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Maxdata GmbH")}}); }

    Lieferantendienst dienst;
    ui::LookupTypeSource registry;
};

TEST_P(Maxdata, ImportTwiceKeepsTheCountsAndFilesIntoBothFolders) {
    const qint64 lieferant = maxdataAdresse();
    einheitVier(0);  // the unit with id 4 is no piece unit here
    const qint64 stueck = unit(s("Stk"), 4);
    dienst.antwort = "<?xml version=\"1.0\"?><Liste>" + satz("M-1", "Monitor", "Bildschirme") + satz("M-2", "Maus", "Zubehör") + "</Liste>";
    auto r = importiere();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    ASSERT_EQ(dienst.anfragen.size(), 1);
    // Pins the whole request, so the order of the parameters counts as well as their values.
    EXPECT_EQ(dienst.anfragen[0], s("/partner/websrv/dede/artdata.jsp?guid=0123456789ABCDEF0123456789ABCDEF&mode=xml&typ=0&fn=artikel.xml&op=html"));
    EXPECT_EQ(anzahl("artikel"), 2);
    EXPECT_EQ(scalar(s("SELECT art_neinid FROM artikel WHERE art_nnr = 'M-1'")).toLongLong(), stueck);
    // The reply said "19,90"; reading it up to the comma would give 19.
    EXPECT_EQ(scalar(s("SELECT art_nvk FROM artikel WHERE art_nnr = 'M-1'")).toDouble(), 19.9);
    EXPECT_EQ(scalar(s("SELECT art_nfert FROM artikel WHERE art_nnr = 'M-1'")).toInt(), 1);
    EXPECT_EQ(scalar(s("SELECT art_erlkto FROM artikel WHERE art_nnr = 'M-1'")).toString(), s("31"));
    EXPECT_EQ(scalar(s("SELECT arl_npreis FROM artlief WHERE arl_nadrid = ? AND arl_cartnr = 'M-2'"), {lieferant}).toDouble(), 12.5);
    EXPECT_EQ(anzahl("kategorien"), 3);  // MAXDATA and two hierarchy folders
    EXPECT_EQ(anzahl("katzuordnung"), 2);

    // M-1 now comes with another hierarchy and the net price 11, M-2 unchanged. No article or
    // price row may be added. The folders become MAXDATA, Bildschirme, Zubehör and Monitore, and
    // M-1 is filed in two of them, which makes three assignments with M-2.
    dienst.antwort = "<?xml version=\"1.0\"?><Liste>" + satz("M-1", "Monitor", "Monitore", "11") + satz("M-2", "Maus", "Zubehör") + "</Liste>";
    r = importiere();
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(anzahl("artikel"), 2);
    EXPECT_EQ(anzahl("artlief"), 2);
    EXPECT_EQ(anzahl("kategorien"), 4);
    EXPECT_EQ(anzahl("katzuordnung"), 3);  // the changed hierarchy adds a folder, the old one stays
    EXPECT_EQ(scalar(s("SELECT arl_npreis FROM artlief WHERE arl_cartnr = 'M-1'")).toDouble(), 11.0);
}

TEST_P(Maxdata, UnitFourIsTakenOnlyAsPieceUnit) {
    maxdataAdresse();
    unit(s("Stk"), 4);
    // Here the unit with id 4 also has type 4 and is preferred to "Stk", although that is a piece
    // unit too. With type 0, as in the test before, the import goes to "Stk".
    einheitVier(4);
    dienst.antwort = "<L>" + satz("M-1", "Monitor", "") + "</L>";
    ASSERT_TRUE(importiere().ok);
    EXPECT_EQ(scalar(s("SELECT art_neinid FROM artikel")).toLongLong(), 4);
}

TEST_P(Maxdata, FailuresAreToldAndWriteNothing) {
    struct Fall {
        const char* name;
        bool adresse;
        QByteArray antwort;
        bool stumm;
        QString meldung;
    };
    // The order matters: an address once inserted stays for the later cases, so the case without a
    // supplier has to come first.
    const Fall faelle[] = {
        {"no supplier", false, "<L/>", false, articles::kKeineMaxdataAdresse},
        {"time-out", true, "", true, articles::kZeitueberschreitung},
        {"no XML", true, "Interner Fehler <b>", false, s("Die Antwort ist kein XML")},
    };
    for (const Fall& f : faelle) {
        if (f.adresse && anzahl("adresse") == 0)
            maxdataAdresse();
        dienst.antwort = f.antwort;
        dienst.stumm = f.stumm;
        auto sitzung = session();
        // The limit of 300 ms keeps the silent case short; the other two do not wait for it.
        const auto r = articles::maxdataImport(*sitzung, dienst.zugang(300), registry);
        EXPECT_FALSE(r.ok) << f.name;
        // Compared by its beginning, since a message may go on with details such as the place of
        // the XML error.
        EXPECT_TRUE(r.meldung.startsWith(f.meldung)) << f.name << ": " << r.meldung.toStdString();
    }
    EXPECT_EQ(anzahl("artikel"), 0);
    EXPECT_EQ(anzahl("kategorien"), 0);
}

// The database refuses one article of the reply.
class VerweigerterArtikel : public db::CommitHook {
public:
    explicit VerweigerterArtikel(QString nummer) : nummer_(std::move(nummer)) {}
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table->name != s("artikel"))
            return;
        // The index is negative if the change does not carry the article number; such a change
        // passes, because there is nothing to compare.
        const int i = change.fieldIndex(s("art_nnr"));
        if (i >= 0 && change.newValue(i).toString().trimmed() == nummer_)
            throw db::DbError(db::DbErrorKind::Constraint, s("Wert verletzt die Prüfbedingung"));
    }

private:
    QString nummer_;
};

// A reply that fails after some of its articles were written takes them all back: the stored
// article keeps its price, no new article, price row or folder is left, and the message names
// where it broke off.
TEST_P(Maxdata, AReplyFailingPartWayLeavesNothingHalfWritten) {
    const qint64 lieferant = maxdataAdresse();
    unit(s("Stk"), 4);
    dienst.antwort = "<L>" + satz("M-1", "Monitor", "Bildschirme", "10") + "</L>";
    ASSERT_TRUE(importiere().ok);
    const int kategorienVorher = anzahl("kategorien");
    const int ordnerVorher = anzahl("katzuordnung");

    // M-1 comes with a new price and a new folder and M-2 is new, so both a change and an
    // insertion come before the refused M-3. That is what makes the rollback visible.
    const QByteArray vier = satz("M-1", "Monitor", "Monitore", "99") + satz("M-2", "Maus", "Zubehör") +
                            satz("M-3", "Kabel", "Kabel") + satz("M-4", "Tastatur", "Zubehör");
    struct Fall {
        const char* name;
        QByteArray antwort;
        const char* verweigert;  // the article the database refuses
        QStringList meldung;     // parts of the message
    };
    // The refusal strikes during writing, the broken reply during reading. Cutting 40 bytes from
    // the 46 that close the last record leaves "</Prod", so three whole records still precede the
    // break, and none of them may be imported.
    const Fall faelle[] = {
        {"third record refused", "<L>" + vier + "</L>", "M-3",
         {s("Der Artikel \"M-3\" (Satz 3) konnte nicht gespeichert werden; es wurde nichts importiert."),
          s("Wert verletzt die Prüfbedingung")}},
        {"reply broken off", "<L>" + vier.left(vier.size() - 40), "", {s("Die Antwort ist kein XML (Zeile 1")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dienst.antwort = f.antwort;
        auto sitzung = session();
        // The pipeline is given a pointer, so the hook has to live until the import returns. It
        // hangs on this session alone. An empty number matches no article of the reply, which
        // switches the refusal off for the second case.
        VerweigerterArtikel verweigern{s(f.verweigert)};
        sitzung->pipeline().add(&verweigern);
        const auto r = articles::maxdataImport(*sitzung, dienst.zugang(), registry);
        EXPECT_FALSE(r.ok);
        for (const QString& teil : f.meldung)
            EXPECT_TRUE(r.meldung.contains(teil)) << r.meldung.toStdString();
        EXPECT_EQ(anzahl("artikel"), 1);
        // The reply offered 99; a price of 10 shows that the update of M-1 was undone as well.
        EXPECT_EQ(scalar(s("SELECT art_nek FROM artikel WHERE art_nnr = 'M-1'")).toDouble(), 10.0);
        EXPECT_EQ(scalar(s("SELECT arl_npreis FROM artlief WHERE arl_nadrid = ?"), {lieferant}).toDouble(), 10.0);
        EXPECT_EQ(anzahl("artlief"), 1);
        EXPECT_EQ(anzahl("kategorien"), kategorienVorher);
        EXPECT_EQ(anzahl("katzuordnung"), ordnerVorher);
    }
    // The same reply without the refusal goes in whole.
    dienst.antwort = "<L>" + vier + "</L>";
    // This import opens a session without the hook. M-1 is updated and three articles are added,
    // which gives four.
    ASSERT_TRUE(importiere().ok);
    EXPECT_EQ(anzahl("artikel"), 4);
}

TEST_P(Maxdata, AvailabilityOfTheSuppliersArticle) {
    const qint64 maxdata = maxdataAdresse();
    const qint64 andere = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("ANDERE")}});
    const qint64 artikel = insert(s("artikel"), s("art_nid"), {{s("art_nnr"), s("1")}});
    const qint64 ohne = insert(s("artikel"), s("art_nid"), {{s("art_nnr"), s("2")}});
    // The other supplier's row is inserted first, so a lookup that took the first price row of the
    // article would return "FALSCH".
    insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), artikel}, {s("arl_nadrid"), andere}, {s("arl_cartnr"), s("FALSCH")}});
    insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), artikel}, {s("arl_nadrid"), maxdata}, {s("arl_cartnr"), s("MX 7/1")}});
    EXPECT_EQ(articles::maxdataArtikelnummer(*db, artikel), s("MX 7/1"));
    EXPECT_EQ(articles::maxdataArtikelnummer(*db, ohne), std::nullopt);

    dienst.antwort = "<L><A><AvailabilityIndicator>0</AvailabilityIndicator><EstimatedGoodsReceiptAmount>5</EstimatedGoodsReceiptAmount>"
                     "<EstimatedGoodsReceiptDate>2015-06-30</EstimatedGoodsReceiptDate></A></L>";
    const auto antwort = articles::maxdataHolen(dienst.zugang(), s("MX 7/1"));
    ASSERT_TRUE(antwort);
    // Blank and slash in the article number have to be percent-encoded, or they would break the
    // request line or the parameter.
    EXPECT_TRUE(dienst.anfragen.last().endsWith(s("&op=html&mat=MX%207%2F1"))) << dienst.anfragen.last().toStdString();
    const auto v = articles::verfuegbarkeitAus(*antwort);
    ASSERT_TRUE(v);
    // With nothing in stock, the ordered amount and its date are shown, the ISO date turned into
    // day, month, year.
    EXPECT_EQ(articles::verfuegbarAnzeige(*v).text, s("5 bestellt\nTermin: 30.06.2015"));

    struct Fall {
        const char* xml;
        const char* text;
        const char* bild;
    };
    // Stock comes before orders. An unreadable date drops the "Termin" line but keeps the amount,
    // and with neither value the article counts as not available. The blank after "12 verfügbar"
    // belongs to the expected text.
    const Fall faelle[] = {
        {"<L><A><AvailabilityIndicator>12</AvailabilityIndicator></A></L>", "12 verfügbar ", "symbole/box_add.bmp"},
        {"<L><A><AvailabilityIndicator>0</AvailabilityIndicator><EstimatedGoodsReceiptAmount>2,5</EstimatedGoodsReceiptAmount>"
         "<EstimatedGoodsReceiptDate>kein Datum</EstimatedGoodsReceiptDate></A></L>",
         "2,5 bestellt", "symbole/box_into.bmp"},
        {"<L><A/></L>", "nicht verfügbar", "symbole/box_delete.bmp"},
    };
    for (const Fall& f : faelle) {
        const auto w = articles::verfuegbarkeitAus(QByteArray(f.xml));
        ASSERT_TRUE(w) << f.xml;
        EXPECT_EQ(articles::verfuegbarAnzeige(*w).text, s(f.text));
        EXPECT_EQ(articles::verfuegbarAnzeige(*w).bild, s(f.bild));
    }
    EXPECT_FALSE(articles::verfuegbarkeitAus("kein XML <"));
    // Without a reply the fetch ends after 200 ms with an empty result, so callers have to test it
    // before parsing.
    dienst.stumm = true;
    EXPECT_FALSE(articles::maxdataHolen(dienst.zugang(200), s("MX 7/1")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Maxdata, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
