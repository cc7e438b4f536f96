#include "frame/core/AppEvents.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/procs/ArticlePrices.h"
#include "frame/procs/DeliveryDate.h"
#include "frame/procs/Environment.h"
#include "frame/procs/Guarantees.h"
#include "frame/procs/ObjectFactory.h"
#include "frame/procs/OwnAddress.h"
#include "frame/procs/ReportCopies.h"
#include "frame/procs/WebLinks.h"
#include "frame/procs/Werktage.h"
#include "platform/os/PathMapper.h"
#include "tests/frame/reminders/TasksTenant.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::frame;
using test::TasksTenant;

namespace {

class ProcsDbTest : public ::testing::TestWithParam<db::Engine> {
protected:
    TasksTenant& t = TasksTenant::forEngine(GetParam());
};

TEST_P(ProcsDbTest, WerktageAcrossWeekendsAndHolidays) {
    t.insert(QStringLiteral("feiertag"), {{"fei_nid", 1}, {"fei_ddate", QDate(2026, 3, 11)}});  // Wednesday
    t.insert(QStringLiteral("feiertag"), {{"fei_nid", 2}, {"fei_ddate", QDate(2026, 3, 14)}});  // Saturday
    t.insert(QStringLiteral("feiertag"), {{"fei_nid", 3}, {"fei_ddate", QDate(2026, 3, 20)}});  // Friday, deleted
    t.db().exec(QStringLiteral("UPDATE feiertag SET row_deleted = %1 WHERE fei_nid = 3").arg(t.db().trueLiteral()));
    const struct {
        QDate from, to;
        int working, holidays;
    } cases[] = {
        {QDate(2026, 3, 9), QDate(2026, 3, 15), 4, 1},   // Monday to Sunday with the Wednesday off
        {QDate(2026, 3, 16), QDate(2026, 3, 22), 5, 0},  // a plain week (the deleted holiday counts not)
        {QDate(2026, 3, 14), QDate(2026, 3, 15), 0, 0},  // a weekend with a Saturday holiday
        {QDate(2026, 3, 13), QDate(2026, 3, 16), 2, 0},  // Friday over the weekend to Monday
        {QDate(2026, 3, 11), QDate(2026, 3, 11), 0, 1},  // the holiday alone
        {QDate(2026, 3, 10), QDate(2026, 3, 9), 0, 0},   // backwards
        {QDate(2026, 3, 2), QDate(2026, 3, 29), 19, 1},  // four weeks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(werktage(t.db(), c.from, c.to), c.working) << c.from.toString().toStdString();
        EXPECT_EQ(werktage(t.db(), c.from, c.to, true), c.holidays) << c.from.toString().toStdString();
    }
}

TEST_P(ProcsDbTest, Werktage2StepsOverWeekendsAndHolidays) {
    t.insert(QStringLiteral("feiertag"), {{"fei_nid", 1}, {"fei_ddate", QDate(2026, 3, 11)}});  // Wednesday
    const struct {
        QDate start;
        double tage;
        QDate result;
    } cases[] = {
        {QDate(2026, 3, 9), 0, QDate(2026, 3, 9)},     // no days: the start itself
        {QDate(2026, 3, 9), 1, QDate(2026, 3, 10)},
        {QDate(2026, 3, 9), 2, QDate(2026, 3, 12)},    // over the Wednesday holiday
        {QDate(2026, 3, 12), 2, QDate(2026, 3, 16)},   // Thursday over the weekend
        {QDate(2026, 3, 14), 1, QDate(2026, 3, 16)},   // from a Saturday
        {QDate(2026, 3, 16), 2.5, QDate(2026, 3, 19)}, // an average rounds half up
        {QDate(2026, 3, 16), 2.4, QDate(2026, 3, 18)},
        {QDate(2026, 3, 16), -3, QDate(2026, 3, 16)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(werktage2(t.db(), c.start, c.tage), c.result) << c.start.toString().toStdString() << " + " << c.tage;
}

TEST_P(ProcsDbTest, PricesClimbThroughBillsOfMaterialAndStopAtCycles) {
    // 1 is used in 2, 2 in 3; 4 and 5 use each other.
    t.insert(QStringLiteral("artikel"), {{"art_nid", 1}, {"art_nek", 12.5}});
    for (int a : {2, 3, 4, 5})
        t.insert(QStringLiteral("artikel"), {{"art_nid", a}, {"art_nek", 1.0}});
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 10}, {"stu_nartid", 2}, {"stu_nuartid", 1}, {"stu_nek", 3.0}});
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 11}, {"stu_nartid", 3}, {"stu_nuartid", 2}, {"stu_nek", 1.0}, {"stu_npreis", 1.0}});
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 12}, {"stu_nartid", 5}, {"stu_nuartid", 4}});
    t.insert(QStringLiteral("stueckliste"), {{"stu_nid", 13}, {"stu_nartid", 4}, {"stu_nuartid", 5}});
    QList<qint64> recomputed;
    setArticlePriceCalculator([&](db::DataSession&, qint64 id, bool) { recomputed << id; });
    db::DataSession s(t.db());
    EXPECT_TRUE(artikel_rekursion(s, 1));
    EXPECT_EQ(recomputed, (QList<qint64>{2, 3}));
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("stueckliste"), 10, QStringLiteral("stu_nek")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("stueckliste"), 10, QStringLiteral("stu_npreis")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("stueckliste"), 11, QStringLiteral("stu_nek")).toDouble(), 1.0);

    recomputed.clear();
    QTemporaryDir logs;
    setErrorLogLocation(logs.path());
    EXPECT_FALSE(artikel_rekursion(s, 4)) << "a cycle ends the climb instead of looping";
    EXPECT_EQ(recomputed, (QList<qint64>{5}));
    setArticlePriceCalculator({});

    // Without the costing the lines still take the price; the status line says once what was left out.
    QStringList status;
    const auto connection =
        QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, [&status](const QString& text) { status << text; });
    frame::forgetStatusTextsTold();
    t.db().exec(QStringLiteral("UPDATE \"artikel\" SET \"art_nek\" = 20 WHERE \"art_nid\" = 1"));
    db::DataSession later(t.db());
    EXPECT_TRUE(artikel_rekursion(later, 1));
    t.db().exec(QStringLiteral("UPDATE \"artikel\" SET \"art_nek\" = 21 WHERE \"art_nid\" = 1"));
    db::DataSession again(t.db());
    EXPECT_TRUE(artikel_rekursion(again, 1));
    QObject::disconnect(connection);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("stueckliste"), 10, QStringLiteral("stu_nek")).toDouble(), 21.0);
    EXPECT_EQ(status, QStringList{QStringLiteral("Beim Speichern ausgelassen: Die Preisberechnung aus der Stückliste ist nicht verfügbar.")});
}

TEST_P(ProcsDbTest, DeliveryDateColourReadsOnlyAndSaveUpdatesTheDocument) {
    const QDate today(2026, 3, 10);
    t.insert(QStringLiteral("auftrag"), {{"auf_nid", 1}, {"auf_dldate", QDate(2026, 3, 20)}});
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 10}, {"adt_naufid", 1}, {"adt_dldate", QDate(2026, 3, 5)},
                                               {"adt_nmenge", 2}, {"adt_ngeliefert", 2}});  // delivered
    EXPECT_EQ(color_ltermin(t.db(), 1, {}, today), 0x000000u) << "all delivered: the document's own date";
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 11}, {"adt_naufid", 1}, {"adt_dldate", QDate(2026, 3, 10)},
                                               {"adt_nmenge", 2}, {"adt_ngeliefert", 1}});
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 12}, {"adt_naufid", 1}, {"adt_dldate", QDate(2026, 3, 12)},
                                               {"adt_nmenge", 2}});
    EXPECT_EQ(color_ltermin(t.db(), 1, {}, today), 0xFF0000u) << "an open position due today";
    EXPECT_TRUE(orderDeliveryDate(t.db(), 1).severalDates);
    EXPECT_EQ(t.value(QStringLiteral("auftrag"), 1, QStringLiteral("auf_dldate")).toDate(), QDate(2026, 3, 20))
        << "painting does not write";
    EXPECT_EQ(color_ltermin(t.db(), 99, {}, today), 0xFF0000u) << "no document, empty date";
    EXPECT_EQ(color_ltermin(t.db(), 99, QDate(2026, 4, 1), today), 0x000000u);

    db::DataSession s(t.db());
    EXPECT_TRUE(updateOrderDeliveryDate(s, 1));
    EXPECT_EQ(t.value(QStringLiteral("auftrag"), 1, QStringLiteral("auf_dldate")).toDate(), QDate(2026, 3, 10));
    EXPECT_FALSE(updateOrderDeliveryDate(s, 1));
}

TEST_P(ProcsDbTest, GuaranteeMilestonesAndLabels) {
    t.insert(QStringLiteral("bürgschaft"), {{"brg_nid", 1}, {"brg_naufid", 7}});
    t.insert(QStringLiteral("bürgschaft"), {{"brg_nid", 2}, {"brg_naufid", 7}});
    t.insert(QStringLiteral("bürgschaft"), {{"brg_nid", 3}, {"brg_naufid", 8}});
    db::DataSession s(t.db());
    EXPECT_FALSE(setMeilenStein(s, QString(), 7, 0, true));
    EXPECT_FALSE(setMeilenStein(s, QStringLiteral("brg_lgibtsnicht; DROP TABLE x"), 7, 0, true));
    EXPECT_TRUE(setMeilenStein(s, QStringLiteral("brg_lsrg_mst1"), 7, 0, true));
    EXPECT_TRUE(setMeilenStein(s, QStringLiteral("brg_lantrag_mst2"), 0, 3, true));
    auto flag = [&](qint64 id, const char* f) { return t.value(QStringLiteral("bürgschaft"), id, QString::fromLatin1(f)).toBool(); };
    EXPECT_TRUE(flag(1, "brg_lsrg_mst1") && flag(2, "brg_lsrg_mst1"));
    EXPECT_FALSE(flag(3, "brg_lsrg_mst1"));
    EXPECT_TRUE(flag(3, "brg_lantrag_mst2"));

    t.db().exec(QStringLiteral("DELETE FROM meilenstein_eigenschaften"));
    t.insert(QStringLiteral("meilenstein_eigenschaften"), {{"mse_nid", 1}, {"mse_nfield", 1}, {"mse_ckz", "SR"}, {"mse_ccaption", "Schlussrechnung"}});
    t.insert(QStringLiteral("meilenstein_eigenschaften"), {{"mse_nid", 2}, {"mse_nfield", 2}, {"mse_ccaption", "Antrag"}});
    EXPECT_EQ(getBuergKz(t.db(), 1), QStringLiteral("SR"));
    EXPECT_EQ(getBuergKz(t.db(), 1, true), QStringLiteral("Schlussrechnung"));
    EXPECT_EQ(getBuergKz(t.db(), 2), QStringLiteral("Antrag"));
    EXPECT_EQ(getBuergKz(t.db(), 9), QString());
    EXPECT_EQ(bank(t.db(), QString()), QString(50, QLatin1Char(' ')));
    EXPECT_EQ(bank(t.db(), QStringLiteral("63050000")).size(), 50);
}

TEST_P(ProcsDbTest, OwnAddressesFollowTheBusinessUnit) {
    t.db().exec(QStringLiteral("DELETE FROM anschrift"));
    t.insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_cmatch", "EIGEN1"}, {"adr_leigen", true}});
    t.insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_cmatch", "EIGEN2"}, {"adr_leigen", true}});
    t.insert(QStringLiteral("adresse"), {{"adr_nid", 3}, {"adr_cmatch", "KUNDE"}});
    t.insert(QStringLiteral("anschrift"), {{"ans_nid", 1}, {"ans_nadrid", 1}, {"ans_mans", "Eigen GmbH\rUlm"}});
    t.insert(QStringLiteral("kategorien"), {{"kat_nid", 10}, {"kat_ctext", "Werk Ulm"}, {"kat_nwerid", 5}});
    t.insert(QStringLiteral("kategorien"), {{"kat_nid", 11}, {"kat_ctext", "Werk Bonn"}, {"kat_nwerid", 6}});
    t.insert(QStringLiteral("katzuordnung"), {{"akt_nid", 1}, {"akt_nzuord", 1}, {"akt_nkatid", 10}, {"akt_nstatus", 1}});
    t.insert(QStringLiteral("katzuordnung"), {{"akt_nid", 2}, {"akt_nzuord", 2}, {"akt_nkatid", 11}, {"akt_nstatus", 1}});
    db::DataSession s(t.db());
    db::Cursor& all = GetOwnAdress(s);
    ASSERT_EQ(all.rowCount(), 2);
    EXPECT_EQ(all.value(0, all.fieldIndex(QStringLiteral("ans_mans"))).toString(), QStringLiteral("Eigen GmbH\rUlm"));
    EXPECT_EQ(all.value(1, all.fieldIndex(QStringLiteral("kat_ctext"))).toString().trimmed(), QStringLiteral("Werk Bonn"));
    db::Cursor& ulm = GetOwnAdress(s, QStringLiteral("curOwnAdress"), 5);
    ASSERT_EQ(ulm.rowCount(), 1);
    EXPECT_EQ(ulm.value(0, ulm.fieldIndex(QStringLiteral("adr_nid"))).toInt(), 1);
    EXPECT_EQ(GetOwnAdress(s, QStringLiteral("curOwnAdress"), 9).rowCount(), 0) << "the unit's result replaces the first";
}

INSTANTIATE_TEST_SUITE_P(Engines, ProcsDbTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

TEST(WebLinks, TextsAreEncodedIntoTheQuery) {
    EXPECT_EQ(googleSearchUrl(QStringLiteral("  Müller & Söhne+Co ")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.google.de/search?q=M%C3%BCller%20%26%20S%C3%B6hne%2BCo"));
    EXPECT_EQ(googlemapsUrl(QStringLiteral("Hauptstr. 1"), QStringLiteral("89073"), QStringLiteral("Ulm#2")).toString(QUrl::FullyEncoded).toStdString(),
              "https://maps.google.de/maps?f=q&source=s_q&hl=de&geocode=&q=Hauptstr.%201%2C89073%20Ulm%232");
    EXPECT_TRUE(onlineHelpUrl(QString()).toString().endsWith(QLatin1String("/index.html")));
    EXPECT_TRUE(onlineHelpUrl(QStringLiteral("Adresse")).toString().endsWith(QLatin1String("/adresse.htm")));

    QList<QUrl> opened;
    setUrlOpener([&](const QUrl& u) { opened << u; return false; });
    ScriptedMessageService messages;
    GoogleSearch(QStringLiteral("x"));
    onlinehilfe(QStringLiteral("adresse"));
    EXPECT_EQ(opened.size(), 2);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Onlinehilfe konnte nicht aufgerufen werden!\n\n")));
    setUrlOpener({});

    const std::vector<HelpIndexRow> index{{"adresse", 1, 0, "", "Adr"}, {"adresse", 1, 2, "", "adr_bank"},
                                          {"hauptfrm", 0, 0, "VERTRIEB", "vertrieb"}};
    EXPECT_EQ(helpTopic(index, QStringLiteral("Adresse"), 1, {}, 2), QStringLiteral("adr_bank"));
    EXPECT_EQ(helpTopic(index, QStringLiteral("adresse"), 1, {}, 3), QStringLiteral("adr")) << "falls back to page 0";
    EXPECT_EQ(helpTopic(index, QStringLiteral("hauptfrm"), 0, QStringLiteral("VERTRIEB"), 0), QStringLiteral("vertrieb"));
    EXPECT_EQ(helpTopic(index, QStringLiteral("artikel"), 1, {}, 0), QString());
}

TEST(Environment, PathsFilesAndPerUserValues) {
    os::PathMapper mapper;
    mapper.addRule(QStringLiteral("O:"), QStringLiteral("/mnt/o"));
    mapper.addRule(QStringLiteral("\\\\srv\\apps"), QStringLiteral("/srv/apps"));
    EXPECT_EQ(getuncpath(QStringLiteral("/mnt/o/bilder/a.jpg"), mapper), QStringLiteral("O:\\bilder\\a.jpg"));
    EXPECT_EQ(getuncpath(QStringLiteral("/srv/apps/mivo"), mapper), QStringLiteral("\\\\srv\\apps\\mivo"));
    EXPECT_EQ(getuncpath(QStringLiteral("/mnt/other/x"), mapper), QStringLiteral("/mnt/other/x"));
    EXPECT_EQ(getuncpath(QStringLiteral("/mnt/ohne"), mapper), QStringLiteral("/mnt/ohne")) << "prefix of a name only";
    EXPECT_EQ(getuncpath(QString(), mapper), QString());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    setfattrib(file, false);
    EXPECT_FALSE(QFile::permissions(file) & QFile::WriteOwner);  // isWritable() is always true for root
    setfattrib(file, true);
    EXPECT_TRUE(QFile::permissions(file) & QFile::WriteOwner);
    setfattrib(dir.filePath(QStringLiteral("fehlt")), true);

    const QString name = GetFileName(dir.path(), QStringLiteral("pdf"));
    EXPECT_TRUE(name.endsWith(QLatin1String(".PDF")));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_NE(GetFileName(dir.path(), QStringLiteral(".pdf")), name);
    EXPECT_EQ(GetFileName(dir.filePath(QStringLiteral("fehlt")), QStringLiteral("pdf")), QString());
    EXPECT_EQ(GetFileName(dir.path(), QString()), QString());

    setRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    EXPECT_FALSE(getreg(QStringLiteral("Database"), 0, QString()).has_value());
    EXPECT_FALSE(savereg(QStringLiteral("Database"), 1, QString()));
    EXPECT_EQ(getreg(QStringLiteral("Database"), QStringLiteral("leer"), QStringLiteral("Software\\Tessavorn\\mivo"))->toString(),
              QStringLiteral("leer"));
    EXPECT_TRUE(savereg(QStringLiteral("Database"), QStringLiteral("daten.ä"), QStringLiteral("Software\\Tessavorn\\mivo")));
    EXPECT_EQ(getreg(QStringLiteral("Database"), {}, QStringLiteral("Software\\Tessavorn\\mivo"))->toString(),
              QStringLiteral("daten.ä"));
    setRegistryFile({});

    int beeped = 0;
    setBeepHandler([&](int f, int ms) { beeped += f + ms; });
    Beep1(1000);
    EXPECT_EQ(beeped, 1090);
    setBeepHandler({});
    EXPECT_EQ(uebersetzen(QStringLiteral("Datei")), QStringLiteral("Datei"));
}

TEST(ObjectFactory, ObjectsOnlyFromLoadedLibraries) {
    resetClassLibraries();
    registerClass(QStringLiteral("Zeitding"), QStringLiteral("libs\\zeit.vcx"), [](const QVariantList& args) {
        auto o = std::make_unique<QObject>();
        o->setObjectName(args.value(0).toString());
        return o;
    });
    registerClass(QStringLiteral("immer"), QString(), [](const QVariantList&) { return std::make_unique<QObject>(); });
    EXPECT_EQ(makeobject(QStringLiteral("zeitding")), nullptr) << "library not loaded";
    EXPECT_NE(makeobject(QStringLiteral("immer")), nullptr);
    EXPECT_EQ(makeobject(QStringLiteral("unbekannt")), nullptr);
    set_classlib(QStringLiteral("ZEIT"));
    set_classlib(QStringLiteral("zeit.vcx"));
    EXPECT_EQ(loadedClassLibraries(), QStringList{QStringLiteral("ZEIT")});
    auto made = makeobject(QStringLiteral("ZeitDing"), {}, {QStringLiteral("terminal")});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), QStringLiteral("terminal"));
    EXPECT_EQ(makeobject(QStringLiteral("zeitding"), QStringLiteral("andere")), nullptr);
    resetClassLibraries();
}

TEST(ReportCopies, SecondPrintedPassIsTheFirstCopy) {
    ReportCopies job;
    letzte_seite(job, 3, false);
    EXPECT_EQ(job.ngedruckt, 1);
    EXPECT_EQ(job.nkopie, 0);
    letzte_seite(job, 3, true);
    EXPECT_EQ(job.ngedruckt, 2);
    EXPECT_EQ(job.ckopie, QString());
    letzte_seite(job, 3, true);
    EXPECT_EQ(job.ckopie, QStringLiteral("1. Kopie"));
    letzte_seite(job, 4, true);
    EXPECT_EQ(job.ckopie, QStringLiteral("2. Kopie"));
    EXPECT_EQ(job.lastpage, 4);
}

}  // namespace
