// The hand-over of incoming invoices to Sage KHK: the list and its checks, the lines from the
// cost lines or from the invoice, the run writing the supplier and booking files (read back by
// Python's csv module) and stamping in one transaction, its refusals, and the form.
#include "exchange/accounting/KhkEingang.h"
#include "exchange/accounting/KhkEingangUebergabe.h"
#include "exchange/accounting/KhkSaetze.h"
#include "exchange/forms/KhkEingangForm.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DbError.h"
#include "tests/exchange/accounting/KhkTenant.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTableWidget>

namespace mivo {
namespace {

namespace A = exchange::accounting;

class KhkEingang : public test::KhkTenant {
protected:
    void SetUp() override {
        KhkTenant::SetUp();
        lieferant = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Stahlhandel")}, {s("adr_ckred"), s("70001")}});
        konto = insert(s("konten"), s("kon_nid"), {{s("kon_ckonto"), s("3400")}});
        ust = insert(s("umsatzsteuer"), s("ums_nid"), {{s("ums_nsatz"), 19}, {s("ums_ccode"), s("V19")}, {s("ums_cbez"), s("19 %")}});
        au1 = insert(s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("AU-1")}});
        au2 = insert(s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("AU-2")}});
    }

public:
    qint64 rechnung(const char* netto, int art = 0, const char* nr = "R-1", QVariantMap v = {}) {
        v.insert(s("erg_nrgnetto"), s(netto));
        v.insert(s("erg_nmwst"), s("0"));
        v.insert(s("erg_nrgbrutto"), s(netto));
        v.insert(s("erg_nart"), art);
        v.insert(s("erg_crgnr"), s(nr));
        if (!v.contains(s("erg_nadrid")))
            v.insert(s("erg_nadrid"), lieferant);
        if (!v.contains(s("erg_nkonid")))
            v.insert(s("erg_nkonid"), konto);
        if (!v.contains(s("erg_nust")))
            v.insert(s("erg_nust"), ust);
        v.insert(s("erg_cbukreis"), s("01"));
        v.insert(s("erg_ckostst"), s("100"));
        v.insert(s("erg_ckosttr"), s("KT"));
        return insert(s("eingangsrg"), s("erg_nid"), v);
    }
    void kostenzeile(qint64 erg, const char* preis, const char* menge, qint64 auf, const char* kto = "", const char* kreis = "", const char* code = "") {
        insert(s("materf"), s("maf_nid"), {{s("maf_nergid"), erg}, {s("maf_npreis"), s(preis)}, {s("maf_nmenge"), s(menge)}, {s("maf_naufid"), auf},
                                           {s("maf_ckto"), s(kto)}, {s("maf_cbukreis"), s(kreis)}, {s("maf_ccode"), s(code)}});
    }
    QStringList zeilen(qint64 erg, bool storno = false) {
        const A::KhkEingangsListe l = A::khkEingangsListe(*db, {erg}, storno);
        QStringList out;
        if (l.rechnungen.empty())
            return out;
        const A::KhkEingangsZeilen z = A::khkEingangsZeilen(*db, l.rechnungen.front());
        for (const auto& a : z.aufwand)
            out << s("REE %1 %2 %3 %4").arg(a.konto, a.bukreis, a.steuercode, a.betrag.toString(2));
        for (const auto& k : z.kosten)
            out << s("KKS %1 %2 %3 %4").arg(k.kostenstelle, k.kostentraeger, k.sachkonto, k.betrag.toString(2));
        return out;
    }
    qint64 lieferant = 0, konto = 0, ust = 0, au1 = 0, au2 = 0;
};

// Fails the commit when it reaches the given invoice.
class KhkEingangScheitern : public db::CommitHook {
public:
    explicit KhkEingangScheitern(qint64 id) : id_(id) {}
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.id == id_)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Datensatz gesperrt"));
    }

private:
    qint64 id_;
};

class KhkEingangLauf : public KhkEingang {
protected:
    void SetUp() override {
        KhkEingang::SetUp();
        context->context().paths.cdatapath = folder.path();
        programm = folder.filePath(s("programm"));
        ordner = programm + s("/austausch");
        QDir().mkpath(ordner);
        einstellen("OPDEBIT.DIF", "OPCREDIT.DIF", "EXPORT.DIF");
    }

public:
    void einstellen(const char* kunden, const char* lieferanten, const char* buchungen) {
        frame::saveglobsetting(s("verzeichnis"), s("austausch"), s("Datev"));
        frame::saveglobsetting(s("kunden"), s(kunden), s("Datev"));
        frame::saveglobsetting(s("lieferanten"), s(lieferanten), s("Datev"));
        frame::saveglobsetting(s("buchungen"), s(buchungen), s("Datev"));
    }
    A::KhkEingangsErgebnis uebergeben(const std::vector<qint64>& ids, bool storno = false, db::DataSession* sitzung = nullptr) {
        A::KhkEingangsLauf lauf;
        lauf.rechnungen = A::khkEingangsListe(*db, ids, storno).rechnungen;
        lauf.storno = storno;
        lauf.programmordner = programm;
        lauf.zeitpunkt = QDateTime(QDate(2024, 3, 8), QTime(10, 30));
        if (sitzung)
            return A::khkEingangUebergeben(*sitzung, lauf);
        auto ses = session();
        return A::khkEingangUebergeben(*ses, lauf);
    }
    QString datei(const char* name) const { return ordner + u'/' + s(name); }
    // Every record as Python's csv module reads it from cp1252: "<count>|<field>|...".
    QStringList csv(const char* name) {
        QProcess python;
        python.start(s("python3"), {s("-c"), s("import csv,sys\nsys.stdout.reconfigure(encoding='utf-8')\n"
                                               "for r in csv.reader(open(sys.argv[1],encoding='cp1252',newline='')):\n"
                                               "  print('|'.join([str(len(r))]+r))"),
                                    datei(name)});
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The fields of a record by their layout numbers (1-based).
    static QString felder(const QString& zeile, std::initializer_list<int> nummern) {
        const QStringList f = zeile.split(u'|');
        QStringList out{f.value(0)};
        for (int n : nummern)
            out << f.value(n);
        return out.join(u'|');
    }
    bool gestempelt(qint64 id) {
        return scalar(s("SELECT \"erg_tgebucht\" FROM \"eingangsrg\" WHERE \"erg_nid\" = ?"), {id}).toDateTime().date().year() > 1;
    }
    QString programm, ordner;
};

TEST_P(KhkEingang, LinesFromCostLinesOrFromTheInvoice) {
    const qint64 kurz = rechnung("100");
    kostenzeile(kurz, "33.33", "3", au1);  // 99.99: a cent short
    EXPECT_EQ(zeilen(kurz), (QStringList{s("REE 3400000000 01 V19 100.00"), s("KKS 100 KT 3400000000 100.00")}))
        << "one line of the invoice, the account in one form in both";

    const qint64 gruppen = rechnung("300", 0, "R-2");
    kostenzeile(gruppen, "100", "1", au1);
    kostenzeile(gruppen, "50", "2", au1, "3400", "01", "V19");
    kostenzeile(gruppen, "100", "1", au2, "4980", "", "V7");
    EXPECT_EQ(zeilen(gruppen), (QStringList{s("REE 3400000000 01 V19 200.00"), s("REE 4980000000 01 V7 100.00"),
                                            s("KKS 100 AU-1 3400000000 200.00"), s("KKS 100 AU-2 4980000000 100.00")}));

    const qint64 ohneAuftrag = rechnung("10", 1, "G-1");
    kostenzeile(ohneAuftrag, "10", "1", 0);
    EXPECT_EQ(zeilen(ohneAuftrag), (QStringList{s("REE 3400000000 01 V19 -10.00"), s("KKS 100 KT 3400000000 -10.00")}))
        << "a credit note in a normal run; the invoice's cost unit";
    EXPECT_EQ(zeilen(gruppen, true).value(0), s("REE 3400000000 01 V19 -200.00")) << "an invoice in a cancellation run";
    EXPECT_EQ(zeilen(ohneAuftrag, true).value(0), s("REE 3400000000 01 V19 10.00"));
}

TEST_P(KhkEingang, ListLeavesOutIncompleteInvoicesAndNamesThem) {
    const qint64 ok1 = rechnung("10", 0, "R-9");
    const qint64 ohneKonto = rechnung("10", 0, "R-1", {{s("erg_nkonid"), 0}});
    const qint64 ohneAlles = rechnung("10", 1, "G-2", {{s("erg_nkonid"), 0}, {s("erg_nadrid"), 0}, {s("erg_nust"), 0}});
    const qint64 zweite = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Alu")}});
    const qint64 ok2 = rechnung("10", 0, "R-9", {{s("erg_nadrid"), zweite}});
    const A::KhkEingangsListe l = A::khkEingangsListe(*db, {ok1, ohneKonto, ohneAlles, ok2}, false);
    EXPECT_EQ(l.fehlend, s("Rechnung R-1 hat kein Aufwandskonto\nGutschrift G-2 hat kein Aufwandskonto\n"
                           "Gutschrift G-2 hat keinen Lieferanten\nGutschrift G-2 hat keine Umsatzsteuer\n"));
    ASSERT_EQ(l.rechnungen.size(), 2u) << "two invoices of one number both stay";
    EXPECT_EQ(l.rechnungen[0].nid, ok2) << "by the supplier's short name";
    EXPECT_EQ(l.rechnungen[1].storno, QString(11, u' '));
    EXPECT_EQ(A::khkEingangsListe(*db, {ok1}, true).rechnungen.front().storno, s("Storno     "));
}

// Supplier file, header, expense and cost-centre lines, stamps; then a cancellation run.
TEST_P(KhkEingangLauf, HandsOverAndStampsThenCancels) {
    db->exec(s("UPDATE \"adresse\" SET \"adr_cvname\" = 'Stahl, \"Nord\"', \"adr_cname\" = 'Handel' WHERE \"adr_nid\" = ?"), {lieferant});
    const qint64 rg = rechnung("100", 0, "R-1", {{s("erg_ddatum"), QDate(2024, 3, 1)}, {s("erg_dnetto"), QDate(2024, 3, 31)},
                                                 {s("erg_nskt1"), 14}, {s("erg_nskonto1"), s("2")}});
    kostenzeile(rg, "60", "1", au1);
    kostenzeile(rg, "40", "1", au2);
    const qint64 gu = rechnung("10", 1, "G-1");
    QFile alt(datei("OPDEBIT.DIF"));  // left by an outgoing hand-over
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("\"V40\"\r\n");
    alt.close();
    messages.answerMessage(frame::ResultYes);

    const A::KhkEingangsErgebnis e = uebergeben({rg, gu});
    ASSERT_TRUE(e.gebucht);
    EXPECT_TRUE(e.geschlossen);
    EXPECT_FALSE(QFile::exists(datei("OPDEBIT.DIF"))) << "the customer file of the earlier run is deleted too";
    const QStringList stamm = csv("OPCREDIT.DIF");
    ASSERT_EQ(stamm.size(), 1);
    EXPECT_EQ(felder(stamm[0], {1, 2, 3, 4}), s("60|V40|70001|Stahl  'Nord'|Handel")) << "quote to apostrophe, comma to blank";
    const QStringList b = csv("EXPORT.DIF");
    const QString nullen = s("|0").repeated(36);
    ASSERT_EQ(b.size(), 7);
    // By number within the supplier: the credit note first, negative, with the invoice's own lines.
    EXPECT_EQ(felder(b[0], {1, 2, 3, 4, 5, 8, 9, 13, 17, 19, 20, 23, 88}),
              s("88|REK40|Stahlhandel|EGG-1|G-1|000000|70001|01|000000000000000|000000|-10,00|-10,00|V19|F"));
    EXPECT_EQ(b[1], s("43|REE40|3400000000||01|V19|-10,00|-10,00") + nullen);
    EXPECT_EQ(b[2], s("11|KKS40|100|KT|3400000000|G-1|000000|||-10,00|EUR|01"));
    EXPECT_EQ(felder(b[3], {1, 3, 5, 8, 13, 17, 19, 20, 23, 88}), s("88|REK40|ERR-1|010324|70001|014200000000030|310324|100,00|100,00|V19|F"));
    EXPECT_EQ(b[4], s("43|REE40|3400000000||01|V19|100,00|100,00") + nullen);
    EXPECT_EQ(b.mid(5), (QStringList{s("11|KKS40|100|AU-1|3400000000|R-1|010324|||60,00|EUR|01"),
                                     s("11|KKS40|100|AU-2|3400000000|R-1|010324|||40,00|EUR|01")}))
        << "two sales documents, two cost-centre lines";
    EXPECT_TRUE(gestempelt(rg));
    EXPECT_TRUE(gestempelt(gu));
    EXPECT_EQ(QDir(programm + s("/dasifibu")).entryList({s("buchung*.txt")}, QDir::Files), QStringList{s("buchung08032024103000.txt")});

    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(uebergeben({rg}, true).gebucht);
    const QStringList storno = csv("EXPORT.DIF");
    ASSERT_EQ(storno.size(), 4) << "the earlier files were deleted on Yes";
    EXPECT_EQ(felder(storno[0], {2, 3, 20}), s("88|Stahlhandel|Storno ERR-1|-100,00"));
    EXPECT_EQ(felder(storno[2], {3, 9}), s("11|AU-1|-60,00"));
    EXPECT_FALSE(gestempelt(rg)) << "a cancellation clears the stamp";
    EXPECT_TRUE(gestempelt(gu));
}

// Every refusal before the files leaves files and stamps as they were; a failing stamp takes
// the bookings out of the file again.
TEST_P(KhkEingangLauf, RefusalsWriteAndStampNothing) {
    const qint64 rg = rechnung("100");
    const qint64 ohneKreditor = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Alu")}, {s("adr_cvname"), s("Alu")}, {s("adr_cdeb"), s("10001")}});
    const qint64 rg2 = rechnung("50", 0, "R-2", {{s("erg_nadrid"), ohneKreditor}});
    const qint64 zuHoch = rechnung("70", 0, "R-3", {{s("erg_nskonto1"), s("12")}, {s("erg_nskt1"), 10}});

    ASSERT_TRUE(QDir(ordner).removeRecursively());
    A::KhkEingangsErgebnis e = uebergeben({rg});
    EXPECT_FALSE(e.geschlossen);
    EXPECT_TRUE(messages.shown().back().text.startsWith(s("Das Austauschverzeichnis"))) << "a missing exchange folder is named";
    EXPECT_FALSE(QDir(ordner).exists()) << "and never created";
    QDir().mkpath(ordner);

    e = uebergeben({rg, rg2});
    EXPECT_FALSE(e.geschlossen);
    ASSERT_EQ(e.fehler.size(), 1u);
    EXPECT_EQ(e.fehler[0].name1 + u'|' + e.fehler[0].fehler, s("Alu|keine Kreditor-Nr."));

    e = uebergeben({zuHoch});
    EXPECT_FALSE(e.geschlossen);
    EXPECT_TRUE(messages.shown().back().text.contains(s("Rechnung R-3"))) << messages.shown().back().text.toStdString();

    {
        auto ses = session();
        KhkEingangScheitern scheitern(rg);
        ses->pipeline().add(&scheitern);
        e = uebergeben({rg}, false, ses.get());
        ses->pipeline().remove(&scheitern);
    }
    EXPECT_TRUE(e.geschlossen);
    EXPECT_FALSE(e.gebucht);
    EXPECT_TRUE(messages.shown().back().text.contains(s("Datensatz gesperrt")));
    EXPECT_FALSE(QFile::exists(datei("EXPORT.DIF"))) << "the run's bookings taken out again";
    EXPECT_TRUE(QFile::remove(datei("OPCREDIT.DIF"))) << "the supplier file stays";

    einstellen("", "", "");
    e = uebergeben({rg});
    EXPECT_FALSE(e.geschlossen);
    EXPECT_EQ(messages.shown().back().text, s("Kein Dateiname für Buchungen eingerichtet"));

    for (const char* f : {"OPCREDIT.DIF", "EXPORT.DIF", "OPDEBIT.DIF"})
        EXPECT_FALSE(QFile::exists(datei(f))) << f;
    for (qint64 id : {rg, rg2, zuHoch})
        EXPECT_FALSE(gestempelt(id)) << id;

    // Without a supplier file the run goes on, told, and the header carries the debtor account.
    einstellen("", "", "EXPORT.DIF");
    ASSERT_TRUE(uebergeben({rg2}).gebucht);
    EXPECT_EQ(messages.shown().back().text, s("Kein Dateiname für Lieferanten eingerichtet"));
    EXPECT_EQ(felder(csv("EXPORT.DIF").value(0), {8}), s("88|10001"));
    einstellen("", "OPCREDIT.DIF", "EXPORT.DIF");
    messages.answerMessage(frame::ResultNo);
    e = uebergeben({rg});
    EXPECT_FALSE(e.geschlossen) << "No to the earlier files: the form stays open";
    EXPECT_EQ(csv("EXPORT.DIF").size(), 3);
    EXPECT_FALSE(gestempelt(rg));
}

// The form: a row whose tick is cleared stays out of the run; the form closes after it.
TEST_P(KhkEingangLauf, FormBooksTheTickedRows) {
    const qint64 a = rechnung("100", 0, "R-1"), b = rechnung("20", 0, "R-2");
    auto ses = session();
    ui::FormSetup setup;
    setup.sharedSession = ses.get();
    setup.database = db.get();
    exchange::forms::KhkEingangForm form(setup, A::khkEingangsListe(*db, {a, b}, false).rechnungen, false, programm);
    ASSERT_EQ(form.raster->rowCount(), 2);
    EXPECT_EQ(form.raster->item(1, 6)->text(), s("Ja"));
    form.raster->item(1, 6)->setCheckState(Qt::Unchecked);
    if (const QString bilder = qEnvironmentVariable("MIVO_KHK_SCREENSHOTS"); !bilder.isEmpty()) {
        form.show();
        form.raise();
        form.activateWindow();
        QApplication::processEvents();
        form.grab().save(QDir(bilder).filePath(s("erg_buchen_khk.png")));
    }
    form.okClick();
    EXPECT_TRUE(form.ergebnis().gebucht);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(gestempelt(a));
    EXPECT_FALSE(gestempelt(b));
}

INSTANTIATE_TEST_SUITE_P(Engines, KhkEingangLauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, KhkEingang, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
