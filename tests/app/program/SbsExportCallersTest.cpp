// "Export SBS" as the program registers it, on a new tenant: the member shown on the person
// list, the routine with the marked persons and the asked month writes the month file into
// the exchange folder, and the day form of that month then warns that it was handed over.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "time/day/forms/AzistForm.h"
#include "time/payroll/Sbsexport.h"
#include "navigator/ToolbarMembers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Drives the payroll export end to end against a tenant database that the fixture fills with
// persons, a working-time model and recorded days. The first test looks up the toolbar member,
// runs the subsystem with two person keys, compares the written file byte by byte and then opens
// one of the exported days to see the warning. The second answers the month question with nothing
// and checks that neither the folder nor the table sbs has gained an entry. Both answer the date
// question through a scripted message service, which has to exist before the subsystem runs.
QString s(const char* t) { return QString::fromUtf8(t); }

class SbsExportCallers : public ProgramTenant {
protected:
    void TearDown() override {
        // The first test leaves its day form open, so it is closed before the base class takes the
        // tenant down.
        alleSchliessen<time::day::forms::AzistForm>();
        ProgramTenant::TearDown();
    }
    qint64 zeile(const char* table, const char* key, const QVariantMap& v) { return insertKeyedRow(*db, s(table), s(key), v); }
    qint64 person(const char* nummer, const char* nachname, qint64 modell) {
        return zeile("person", "per_nid",
                     {{s("per_cnummer"), s(nummer)}, {s("per_cnachname"), s(nachname)}, {s("per_cvorname"), s("Eva")},
                      {s("per_cname"), s(nachname)}, {s("per_nazeid"), modell}});
    }
    qint64 tag(qint64 person, const QDate& d, const char* von, const char* bis) {
        return zeile("arbeitszeitist", "azi_nid",
                     {{s("azi_nperid"), person}, {s("azi_ddatum"), d}, {s("azi_cvon"), s(von)}, {s("azi_cbis"), s(bis)}, {s("azi_npause"), 0}});
    }
};

TEST_P(SbsExportCallers, TheMarkedPersonsMonthIsHandedOverAndTheDayFormWarns) {
    // Stays null when no member carries the name, which the assertion below turns into a stop
    // before the pointer is used.
    const navigator::MemberCommand* member = nullptr;
    for (const navigator::MemberCommand& m : navigator::memberCommands())
        if (m.name == s("Basebutton37"))
            member = &m;
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->caption, s("Export SBS"));
    navigator::ToolbarContext personen;
    personen.akt_typ = 8;
    EXPECT_TRUE(member->rule(personen));

    const qint64 modell = zeile("arbeitszeit", "aze_nid", {{s("aze_cbez"), s("Tag")}});
    zeile("arbeitszeitdetails", "azd_nid",
          {{s("azd_nazeid"), modell}, {s("azd_nwotag"), 8}, {s("azd_cvon"), s("07:00")}, {s("azd_cbis"), s("15:00")}, {s("azd_nstunden"), 8}});
    const qint64 anna = person("11", "Abel", modell);
    const qint64 bert = person("12", "Berg", modell);
    const qint64 annasTag = tag(anna, QDate(2015, 3, 2), "07:00", "15:00");
    tag(bert, QDate(2015, 3, 3), "07:00", "11:30");
    // This value comes back as the second field of each exported line.
    frame::saveglobsetting(s("Normalstunden"), s("1000"), s("SBS"));
    const QString ordner = home.filePath(s("sbs"));
    QDir().mkpath(ordner);
    frame::saveglobsetting(s("sbs-verzeichnis"), ordner);

    frame::ScriptedMessageService m;
    // A day in the middle of the month is enough: the file is looked up below under the name for 1
    // March.
    m.answerDatum(QDate(2015, 3, 10));
    QVariantMap antwort;
    ASSERT_TRUE(nav::runSubsystem(s("export_sbs"), {{s("ids"), QVariantList{anna, bert}}}, antwort)) << m.shownTexts().join(u'|').toStdString();
    QFile f(QDir(ordner).filePath(time::sbs::dateiname(QDate(2015, 3, 1))));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Opened without the text flag, so the CRLF line ends are compared as written. Abel's 07:00 to
    // 15:00 without a pause gives 8,00 and Berg's 07:00 to 11:30 gives 4,50, with a decimal comma.
    EXPECT_EQ(f.readAll(), QByteArray("11;1000;8,00\r\n12;1000;4,50\r\n"));

    ASSERT_TRUE(nav::openEntryForm({s("azist"), {annasTag}}));
    EXPECT_TRUE(m.shownTexts().contains(s("Die Daten vom März 2015 wurden von Eva Abel bereits übertragen!")))
        << m.shownTexts().join(u'|').toStdString();
}

TEST_P(SbsExportCallers, CancellingTheMonthWritesNothing) {
    const QString ordner = home.filePath(s("sbs"));
    QDir().mkpath(ordner);
    frame::saveglobsetting(s("sbs-verzeichnis"), ordner);
    frame::ScriptedMessageService m;
    // An empty optional plays the user cancelling the date question; the run must then report
    // false.
    m.answerDatum(std::nullopt);
    QVariantMap antwort;
    EXPECT_FALSE(nav::runSubsystem(s("export_sbs"), {{s("ids"), QVariantList{qint64(1)}}}, antwort));
    EXPECT_TRUE(QDir(ordner).isEmpty());
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"sbs\"")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SbsExportCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
