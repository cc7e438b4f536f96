// The document folder of the page "Ordner": its name by the rules of kind, case and family, the
// stored path, scan names and copying a file into it.
#include "tests/sales/outside/OutsideTenant.h"

#include "sales/outside/Belegordner.h"
#include "sales/outside/Scanner.h"

#include <QImage>

namespace mivo::test {
namespace {

using namespace sales::outside;

class BelegordnerTest : public OutsideTenant {};

TEST_P(BelegordnerTest, TheFolderNameFollowsNumberCaseAndTheFamilysOrder) {
    const qint64 auftrag = dokument(11, {{s("auf_cfaufnr"), s("A-1")}});
    struct Fall {
        const char* name;
        int art;
        QVariantMap werte;
        const char* ordnerSchalter;
        const char* vertriebSchalter;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"number", 10, {{s("auf_cfaufnr"), s(" AN-5 ")}, {s("auf_cprojnr"), s("P-5")}}, "0", "0", "AN-5"},
        {"order number when switched", 10, {{s("auf_cfaufnr"), s("AN-5")}, {s("auf_cprojnr"), s("P-5")}}, "1", "0", "P-5"},
        {"case", 10, {{s("auf_cfaufnr"), s("AN-5")}, {s("auf_cvorgang"), s("V-2")}}, "0", "0", "V-2"},
        {"invoice of the family's order", 13, {{s("auf_cfaufnr"), s("R-5")}, {s("auf_cvorgang"), s("V-2")}, {s("auf_ndach"), auftrag}},
         "0", "0", "A-1"},
        {"invoice on its own", 13, {{s("auf_cfaufnr"), s("R-5")}, {s("auf_ndach"), auftrag}}, "0", "1", "R-5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::savetestsetting(s("Änderungen für Ordner"), s(f.ordnerSchalter));
        frame::savetestsetting(s("anpassvertriebpfad"), s(f.vertriebSchalter));
        auto doc = geoeffnet(dokument(f.art, f.werte));
        EXPECT_EQ(ordnerName(*doc), s(f.erwartet));
    }
}

TEST_P(BelegordnerTest, AStoredFolderIsKeptWhileItExists) {
    frame::saveglobsetting(s("documentpath"), pfad(s("ablage")));
    QDir().mkpath(pfad(s("eigen")));
    auto doc = geoeffnet(dokument(10, {{s("auf_cfaufnr"), s("AN-5")}, {s("auf_mordner"), pfad(s("eigen"))}}));
    EXPECT_EQ(ordnerBestimmen(*doc), pfad(s("eigen")));

    doc->auftrag().setValue(s("auf_mordner"), db::Value::memo(pfad(s("weg"))));
    EXPECT_EQ(ordnerBestimmen(*doc), pfad(s("ablage/AN-5")));
    EXPECT_EQ(QDir::fromNativeSeparators(text(*doc, "auf_mordner")), pfad(s("ablage/AN-5"))) << "stored again";

    frame::savetestsetting(s("Änderungen für Ordner"), s("1"));
    doc->auftrag().setValue(s("auf_mordner"), db::Value::memo(pfad(s("weg"))));
    EXPECT_EQ(ordnerBestimmen(*doc), pfad(s("ablage/AN-5")));
    EXPECT_TRUE(text(*doc, "auf_mordner").isEmpty()) << "never stored with the switch";
}

TEST(Scanname, SignsBecomeUnderscoresAndSeparatorsAreDropped) {
    struct Fall {
        const char* eingabe;
        const char* name;
    };
    const Fall faelle[] = {
        {" Lieferschein 12/3.PDF ", "Lieferschein 12_3.PDF"},
        {"Scan vom 01.02.2026 10:11:12.TIF", "Scan vom 01.02.2026 10_11_12.TIF"},
        {"a;b,c<d>e|f.JPG", "abcdef.JPG"},
        {"!\"§$%&()=?+*#.TIF", "_____________.TIF"},
        {"..\\..\\x.TIF", ".._.._x.TIF"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(scanName(s(f.eingabe)), s(f.name)) << f.eingabe;
}

TEST_P(BelegordnerTest, CopyingAFileAsksBeforeReplacingAndNeverOntoItself) {
    const QString quelle = datei(s("quelle/plan.pdf"), "neu");
    const QString ziel = pfad(s("ziel"));
    QDir().mkpath(ziel);
    EXPECT_TRUE(dateiKopieren(quelle, ziel));
    EXPECT_EQ(lesen(QDir(ziel).filePath(s("plan.pdf"))), s("neu"));

    datei(s("quelle/plan.pdf"), "neuer");
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(dateiKopieren(quelle, ziel));
    EXPECT_EQ(lesen(QDir(ziel).filePath(s("plan.pdf"))), s("neu"));
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(dateiKopieren(quelle, ziel));
    EXPECT_EQ(lesen(QDir(ziel).filePath(s("plan.pdf"))), s("neuer"));

    messages.answerMessage(frame::ResultYes);
    EXPECT_FALSE(dateiKopieren(quelle, pfad(s("quelle"))));
    EXPECT_EQ(messages.shownTexts().last(), s("Datei kann nicht auf sich selbst kopiert werden"));
    EXPECT_EQ(lesen(quelle), s("neuer")) << "the file is untouched";
}

TEST(ScanSpeichern, TheFileTypeDecidesTheFormat) {
    QTemporaryDir dir;
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    const QString scan = dir.filePath(s("scan.png"));
    ASSERT_TRUE(bild.save(scan));
    struct Fall {
        const char* name;
        const char* kopf;  // the first bytes of the file written; empty: refused
    };
    const Fall faelle[] = {{"a.TIF", "II*"}, {"b.tiff", "II*"}, {"c.JPG", "\xFF\xD8"}, {"d.pdf", "%PDF"}, {"e.BMP", ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QString fehler;
        const QString ziel = dir.filePath(s(f.name));
        const bool ok = scanSpeichern(scan, ziel, &fehler);
        EXPECT_EQ(ok, *f.kopf != 0);
        if (!ok) {
            EXPECT_EQ(fehler, s("Format (noch) nicht unterstützt"));
            continue;
        }
        QFile file(ziel);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(f.kopf));
    }
}

// A device that hands over one green page.
class BildScanner : public Scanner {
public:
    bool vorhanden() const override { return true; }
    QStringList quellen(QString*) override { return {s("test:0")}; }
    bool scannen(const QString&, const QString& bilddatei, QString*) override {
        QImage bild(30, 20, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        return bild.save(bilddatei, "PNG");
    }
};
class KeinScanner : public Scanner {
public:
    bool vorhanden() const override { return false; }
    QStringList quellen(QString* f) override {
        *f = scannenFehlt();
        return {};
    }
    bool scannen(const QString&, const QString&, QString*) override { return false; }
};

TEST_P(BelegordnerTest, AScanIsWrittenUnderTheCleanedNameAndTheChosenType) {
    BildScanner geraet;
    setScanner(&geraet);
    const QString ordner = pfad(s("ablage"));
    QDir().mkpath(ordner);
    messages.answerInput2({s("Lieferschein 12/3; Kunde"), 3});
    EXPECT_EQ(scannenNach(ordner), QDir(ordner).filePath(s("Lieferschein 12_3 Kunde.PDF")));
    QFile pdf(QDir(ordner).filePath(s("Lieferschein 12_3 Kunde.PDF")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().title, s("Scannen"));
    EXPECT_EQ(messages.shown().back().text, s("Bitte geben Sie einen Namen für die zu scannende Datei ein (ohne Endung!)"));

    KeinScanner keiner;
    setScanner(&keiner);
    EXPECT_TRUE(scannenNach(ordner).isEmpty());
    EXPECT_EQ(messages.shownTexts().last(), scannenFehlt());
    setScanner(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegordnerTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
