// The three GAEB readers on small tenders kept with the tests: GAEB 90 records with both OZ
// masks, hints, optional items, two title records and contract conditions; GAEB 2000 with its
// OZ structure from the LVGlied entries (one without a name), needs items and RTF long texts
// against unrtf; GAEB XML against an xmlstarlet extraction, with and without namespace and with
// the attributes in another order; files that are not well formed or reach outside.
#include "exchange/cad/Gaeb.h"
#include "exchange/cad/Gaeb2000.h"
#include "exchange/cad/Gaeb90.h"
#include "exchange/cad/GaebXml.h"
#include "schema/Fields.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo::exchange::cad;
using mivo::sales::outside::AusschreibungsZeile;

namespace {

namespace K = mivo::fields::aufgaeb;
const QString kFixtures = QStringLiteral(MIVO_CAD_FIXTURES) + QStringLiteral("/gaeb/");
QString u8(const char* s) { return QString::fromUtf8(s); }
QString n(const char* s) { return QString::fromUtf8(s); }

GaebLesung lies(const char* name) {
    bool bekannt = false;
    GaebLesung l = gaebLesen(kFixtures + u8(name), bekannt);
    EXPECT_TRUE(bekannt);
    EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
    return l;
}

// One line per row: kind, own key, parent key, level, short text.
QStringList gerippe(const GaebLesung& l) {
    QStringList s;
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen)
        s << QStringLiteral("%1 %2 <%3> %4 %5").arg(z.gruppe ? u8("G") : u8("P"), z.ordinal, z.eltern).arg(z.level).arg(z.kurztext);
    return s;
}

const AusschreibungsZeile& zeile(const GaebLesung& l, const char* ordinal, int welche = 0) {
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen)
        if (z.ordinal == u8(ordinal) && welche-- == 0)
            return z;
    static AusschreibungsZeile leer;
    ADD_FAILURE() << "no row " << ordinal;
    return leer;
}

bool werkzeug(const char* name) { return !QStandardPaths::findExecutable(u8(name)).isEmpty(); }

QByteArray ausfuehren(const QString& programm, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u8("LC_ALL"), u8("C.UTF-8"));  // the tools write UTF-8 then
    p.setProcessEnvironment(env);
    p.start(programm, args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

}  // namespace

TEST(Gaeb90, RowsOfTheMask1122PPPPI) {
    const GaebLesung l = lies("lv1122.D83");
    EXPECT_EQ(gerippe(l), (QStringList{
                              u8("G H20 <H20> 0 Hinweistexte"),
                              u8("P H1 <H20> 1 Hinweistext"),
                              u8("P H1 <H20> 1 Hinweistext"),
                              u8("G 02 <> 0 Rohbau"),
                              u8("G 02.08 <02> 1 Mauerarbeiten"),
                              u8("P H1 <02.08> 2 Hinweistext"),
                              u8("P 02.08.0010. <02.08> 2 Mauerwerk KS 17,5"),
                              u8("P 02.08.0010.1 <02.08> 3 Zulage"),
                              u8("P 02.08.0020. <02.08> 2 Sturz"),
                              u8("G T0 <T0> 0 Vertragsbedingungen"),
                              u8("P T1 <T0> 1 Vertragsbedingungen"),
                              u8("P T1 <T0> 1 Vertragsbedingungen"),
                          }));
    const AusschreibungsZeile& mauer = zeile(l, "02.08.0010.");
    EXPECT_EQ(mauer.menge.toString(), u8("12.345")) << "three implied decimals kept";
    EXPECT_TRUE(mauer.alternativ) << "NEN";
    EXPECT_EQ(mauer.einheit, u8("m2"));
    EXPECT_TRUE(mauer.text.startsWith(u8("Kalksandstein-Mauerwerk, Wanddicke 17,5 cm,")));
    EXPECT_TRUE(mauer.text.contains(u8("Mörtelgruppe II a.")));
    EXPECT_TRUE(mauer.text.contains(u8("Hinweistext:\r\rHinweis drei\r"))) << "the hint after the last long-text line";
    const AusschreibungsZeile& zulage = zeile(l, "02.08.0010.1");
    EXPECT_FALSE(zulage.alternativ);
    EXPECT_EQ(zulage.menge.toString(3), u8("35.000"));
    EXPECT_EQ(zulage.einheit, u8("m²"));
    EXPECT_TRUE(zulage.text.isEmpty()) << "short text only";
    EXPECT_EQ(zeile(l, "02.08.0020.").kurztext, u8("Sturz")) << "no earlier short text carried over";
    EXPECT_EQ(zeile(l, "H1", 2).text, u8("Hinweis im Titel"));
    EXPECT_EQ(zeile(l, "H1", 0).text, u8("Hinweis eins"));
    EXPECT_TRUE(zeile(l, "T1", 0).text.startsWith(u8("Bedingung A")));
    EXPECT_TRUE(zeile(l, "T1", 1).text.startsWith(u8("Bedingung B")));
    EXPECT_EQ(zeile(l, "T1", 1).menge.toString(0), u8("1"));
    EXPECT_TRUE(l.ausschreibung.zeilen.back().name.isEmpty()) << "the last row, a conditions text, has no project label";
    EXPECT_EQ(zeile(l, "02").name, u8("Neubau einer Lagerhalle mit Büro und ").leftJustified(60) + u8("Sozialräumen").leftJustified(60));

    const auto& kopf = l.ausschreibung.kopf;
    EXPECT_EQ(kopf.value(n(K::agb_ccat)), u8("83"));
    EXPECT_EQ(kopf.value(n(K::agb_clblboq)).trimmed(), u8("Rohbauarbeiten Halle 3"));
    EXPECT_EQ(kopf.value(n(K::agb_copendate)), u8("01102026"));
    EXPECT_EQ(kopf.value(n(K::agb_copentime)), u8("10:00"));
    EXPECT_EQ(kopf.value(n(K::agb_cevalend)), u8("31122026"));
    EXPECT_TRUE(kopf.value(n(K::agb_cname1)).startsWith(u8("Stadtwerke Musterstadt GmbH")));
    EXPECT_EQ(l.seite.count(u8(">02.08</td>")), 2) << "one page row per title record";
    EXPECT_TRUE(l.seite.contains(u8("Auftraggeber")));
}

TEST(Gaeb90, MaskWithoutSecondLevelAndOrdinalTable) {
    const GaebLesung l = lies("lv11.d81");
    EXPECT_EQ(gerippe(l), (QStringList{u8("G 02 <> 0 Los 2"), u8("P 02.0010. <02> 2 Stunde")}));
    const struct {
        const char *maske, *roh;
        bool position;
        const char* nummer;
        const char* eltern;
        int level;
    } faelle[] = {{"1122PPPPI", "0208", false, "02.08", "02", 1},
                  {"1122PPPPI", "02", false, "02", "", 0},
                  {"1122PPPPI", "02080010", true, "02.08.0010.", "", 2},
                  {"1122PPPPI", "020800101", true, "02.08.0010.1", "", 3},
                  {"11PPPPI", "020010", true, "02.0010.", "", 2}};
    for (const auto& f : faelle) {
        const Gaeb90Ordnung o = gaeb90Ordnung(u8(f.maske), u8(f.roh), f.position);
        EXPECT_EQ(o.nummer, u8(f.nummer)) << f.roh;
        EXPECT_EQ(o.eltern, u8(f.eltern)) << f.roh;
        EXPECT_EQ(o.level, f.level) << f.roh;
    }
}

TEST(Gaeb2000, StructureFromTheEntriesAndTheBillOfQuantities) {
    const GaebLesung l = lies("lv.P83");
    EXPECT_EQ(gerippe(l), (QStringList{
                              u8("G 01. <> 0 Erdarbeiten"),
                              u8("G 01.01. <01.> 1 Aushub"),
                              u8("P 01.01.0010. <01.01.> 2 Boden ausheben"),
                              u8("P 01.01.0020. <01.01.> 2 Schacht"),
                              u8("G 01.02. <01.> 1 Verfüllung"),
                              u8("P 01.02.0010. <01.02.> 2 Verfüllen"),
                          })) << "224 although the second level has no name";
    const AusschreibungsZeile& boden = zeile(l, "01.01.0010.");
    EXPECT_TRUE(boden.alternativ);
    EXPECT_EQ(boden.menge.toString(1), u8("12.5"));
    EXPECT_EQ(boden.einheit, u8("m3"));
    EXPECT_TRUE(boden.text.startsWith(u8("***Bedarfsposition ohne GB***\r")));
    EXPECT_FALSE(zeile(l, "01.01.0020.").alternativ);
    EXPECT_FALSE(zeile(l, "01.01.0020.").text.contains(u8("Bedarf"))) << "the note stays with its position";
    EXPECT_TRUE(zeile(l, "01.02.0010.").text.startsWith(u8("***Bedarfsposition mit GB***\r")));
    EXPECT_FALSE(zeile(l, "01.02.0010.").alternativ);
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen) {
        EXPECT_EQ(z.projekt, u8("Halle 3"));
        EXPECT_EQ(z.name, u8("Neubau einer Lagerhalle"));
        EXPECT_FALSE(z.text.contains(QLatin1Char('\\')) || z.text.contains(QLatin1Char('{'))) << z.text.toStdString();
    }
    const auto& kopf = l.ausschreibung.kopf;
    EXPECT_EQ(kopf.value(n(K::agb_cnameprj)), u8("Halle 3"));
    EXPECT_EQ(kopf.value(n(K::agb_copendate)), u8("01.10.2026"));
    EXPECT_EQ(kopf.value(n(K::agb_csubmloc)), u8("Rathaus, Zimmer 12"));
    EXPECT_EQ(kopf.value(n(K::agb_ccnstend)), u8("30.09.2027"));
    EXPECT_EQ(kopf.value(n(K::agb_ccat)), u8("Öffentliche Ausschreibung"));
    EXPECT_EQ(kopf.value(n(K::agb_clvname)), u8("LV-01"));
    EXPECT_EQ(kopf.value(n(K::agb_clblboq)), u8("Rohbau Halle 3"));
    EXPECT_TRUE(l.seite.contains(u8("Los | ")) && l.seite.contains(u8("LVStufenbez.")));
    EXPECT_TRUE(l.seite.contains(u8("EPAnteile")));
}

TEST(Gaeb2000, LongTextsAgreeWithUnrtf) {
    if (!werkzeug("unrtf"))
        GTEST_SKIP() << "unrtf is not installed";
    const GaebLesung l = lies("lv.P83");
    // The RTF of each long text as the file holds it, its lines joined by line breaks.
    QFile f(kFixtures + u8("lv.P83"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression lang(u8("\\[Langtext\\](.*?)\\[end\\]"), QRegularExpression::DotMatchesEverythingOption);
    QStringList erwartet;
    QTemporaryDir dir;
    for (auto it = lang.globalMatch(text); it.hasNext();) {
        QFile r(dir.filePath(u8("t.rtf")));
        ASSERT_TRUE(r.open(QIODevice::WriteOnly | QIODevice::Truncate));
        r.write(it.next().captured(1).toLatin1());
        r.close();
        // unrtf writes the text in the document's code page.
        QStringList zeilen = QString::fromLatin1(ausfuehren(u8("unrtf"), {u8("--text"), r.fileName()})).split(QLatin1Char('\n'));
        while (!zeilen.isEmpty() && !zeilen.front().startsWith(u8("-----")))
            zeilen.removeFirst();
        zeilen.removeFirst();
        QStringList inhalt;
        for (const QString& z : zeilen)
            if (!z.trimmed().isEmpty())
                inhalt << z.trimmed();
        erwartet << inhalt.join(QLatin1Char('\r'));
    }
    QStringList gelesen;
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen)
        if (!z.gruppe) {
            QString t = z.text;
            t.remove(QRegularExpression(u8("^\\*\\*\\*[^\r]*\r")));
            gelesen << t;
        }
    EXPECT_EQ(gelesen.join(u8("|")).toStdString(), erwartet.join(u8("|")).toStdString());
    EXPECT_EQ(gelesen.value(0), u8("Boden abtragen,\rseitlich lagern.")) << "the line break keeps the word after \\par";
}

TEST(Gaeb2000, Getpos) {
    const struct {
        const char *roh, *struktur, *nummer;
    } faelle[] = {{"01", "224", "01."}, {"0102", "224", "01.02."}, {"01020010", "224", "01.02.0010."}, {"01  0010", "224", "01.__.0010."}, {"", "224", ""}};
    for (const auto& f : faelle)
        EXPECT_EQ(getpos(u8(f.roh), u8(f.struktur)), u8(f.nummer)) << f.roh;
}

TEST(GaebXml, CategoriesAndItemsByNameWhateverTheOrderOrNamespace) {
    const GaebLesung l = lies("lv.X83");
    EXPECT_EQ(gerippe(l), (QStringList{
                              u8("G 01. <> 1 Rohbau"),
                              u8("G 01.02. <01.> 2 Mauerwerk"),
                              u8("P 01.02.0010. <01.02.> 3 Wand KS 17,5"),
                              u8("P 01.02.0020. <01.02.> 3 Sturz"),
                              u8("P 01.0030. <01.> 2 Baustelle räumen"),
                              u8("G 03. <> 1 Stahlbau"),
                              u8("P 03.0010. <03.> 2 Stahl S235"),
                              u8("P 9000. <> 1 Stundenlohn"),
                          })) << "items beside sub-categories and at the top are read";
    EXPECT_EQ(gerippe(lies("lv_umgestellt.x83")), gerippe(l));
    const AusschreibungsZeile& wand = zeile(l, "01.02.0010.");
    EXPECT_EQ(wand.menge.toString(), u8("12.345"));
    EXPECT_EQ(wand.text, u8("Kalksandstein,\rWanddicke 17,5 cm"));
    EXPECT_EQ(wand.projekt, u8("Halle 3"));
    EXPECT_EQ(wand.name, u8("Neubau einer Lagerhalle & Büro")) << "by name although the label comes first";
    EXPECT_TRUE(l.ausschreibung.kopf.isEmpty());
    EXPECT_TRUE(l.seite.contains(u8("Neubau einer Lagerhalle &amp; Büro")));
    EXPECT_TRUE(l.seite.contains(u8("Alle Maße prüfen")));
}

TEST(GaebXml, ItemsEqualAnXPathExtraction) {
    if (!werkzeug("xmllint") || !werkzeug("xmlstarlet"))
        GTEST_SKIP() << "xmllint or xmlstarlet is not installed";
    for (const char* name : {"lv.X83", "lv_umgestellt.x83"}) {
        QProcess pruefen;
        pruefen.start(u8("xmllint"), {u8("--noout"), kFixtures + u8(name)});
        pruefen.waitForFinished();
        EXPECT_EQ(pruefen.exitCode(), 0) << name;
        const QString xpath = QString::fromUtf8(ausfuehren(
            u8("xmlstarlet"),
            {u8("sel"), u8("-t"), u8("-m"), u8("//*[local-name()='Item']"), u8("-m"), u8("ancestor::*[local-name()='BoQCtgy']"), u8("-v"),
             u8("@RNoPart"), u8("-o"), u8("."), u8("-b"), u8("-v"), u8("@RNoPart"), u8("-o"), u8(".|"), u8("-v"),
             u8("*[local-name()='Qty']"), u8("-o"), u8("|"), u8("-v"), u8("*[local-name()='QU']"), u8("-o"), u8("|"), u8("-v"),
             u8("normalize-space(.//*[local-name()='TextOutlTxt'])"), u8("-n"), kFixtures + u8(name)}));
        QStringList unsere;
        for (const AusschreibungsZeile& z : lies(name).ausschreibung.zeilen)
            if (!z.gruppe)
                unsere << QStringLiteral("%1|%2|%3|%4").arg(z.ordinal, z.menge.toString(), z.einheit, z.kurztext);
        EXPECT_EQ(unsere, xpath.trimmed().split(QLatin1Char('\n'))) << name;
    }
}

TEST(GaebXml, BrokenOrOutsideReachingFilesTakeNothing) {
    bool bekannt = false;
    const GaebLesung kaputt = gaebLesen(kFixtures + u8("kaputt.X83"), bekannt);
    EXPECT_TRUE(kaputt.ausschreibung.zeilen.empty());
    EXPECT_TRUE(kaputt.fehler.contains(u8("kaputt.X83"))) << kaputt.fehler.toStdString();
    EXPECT_TRUE(kaputt.fehler.contains(u8("Zeile 4"))) << kaputt.fehler.toStdString();

    QTemporaryDir dir;
    QFile geheim(dir.filePath(u8("geheim.txt")));
    ASSERT_TRUE(geheim.open(QIODevice::WriteOnly));
    geheim.write("GEHEIM");
    geheim.close();
    const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE GAEB [<!ENTITY x SYSTEM \"file://" + geheim.fileName().toUtf8() +
                           "\">]><GAEB><PrjInfo><NamePrj>&x;</NamePrj></PrjInfo></GAEB>";
    const GaebLesung aussen = gaebxml(xml, u8("aussen.X83"));
    EXPECT_FALSE(aussen.seite.contains(u8("GEHEIM")));
    EXPECT_FALSE(aussen.fehler.contains(u8("GEHEIM")));
}

TEST(Gaeb, ReaderByTheFirstLetterOfTheExtension) {
    QTemporaryDir dir;
    for (const auto& [name, bekannt] : {std::pair{"angebot.txt", false}, std::pair{"angebot", false}, std::pair{"angebot.DOC", true},
                                        std::pair{"angebot.p81", true}, std::pair{"angebot.x86", true}}) {
        QFile f(dir.filePath(u8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<GAEB/>");
        f.close();
        bool b = !bekannt;
        gaebLesen(f.fileName(), b);
        EXPECT_EQ(b, bekannt) << name;
    }
}
