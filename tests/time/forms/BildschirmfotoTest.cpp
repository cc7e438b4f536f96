// Pictures of the model editor, the rounding rules and a person's carry-overs when
// MIVO_ZEIT_SHOTS names a folder (under Xvfb).
#include "tests/time/forms/ZeitFormTenant.h"

#include "tests/support/Bildschirmfoto.h"
#include "time/forms/AzmodellForm.h"
#include "time/forms/RundenForm.h"
#include "time/forms/UebertragForms.h"

#include <QDir>
#include <QTabWidget>

using namespace mivo;

namespace mivo::test {
namespace {

// Adds nothing to the tenant; the type of its own lets the pictures run under their own test name.
class Bildschirmfotos : public ZeitFormTenant {};

TEST_P(Bildschirmfotos, ModelEditorRoundingRulesAndCarryOvers) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // Pictures are taken with SQLite alone. The file names are fixed, so a run with another engine
    // would write over the same files.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 m = modell("Frühschicht", {{8, "06:00", "14:30", 8, "09:00-09:15"}, {6, "06:00", "12:00", 6}, {13, "06:00", "14:00", 8}});
    insert("lohnart", "loh_nid", {{t("loh_cbez"), t("Nachtzuschlag 25 %")}});
    // Written straight into the table, so the times are in their stored form: 2200 to 600 is 22:00
    // to 06:00. Day kind 12 is the one the editor shows first.
    insert("zuschlag", "zus_nid", {{t("zus_nazeid"), m}, {t("zus_ntage"), 12}, {t("zus_nvon"), 2200}, {t("zus_nbis"), 600}});
    {
        // The block destroys the form before the next one is shown at the same place, so the two
        // windows never lie on top of each other.
        time::forms::AzmodellForm f(setup("azmodell_new", 22), m, 0, alleRechte());
        f.move(0, 0);
        f.show();
        bildschirmfoto(QDir(ordner).filePath(t("azmodell_new.png")));
        // Page 1 holds the bands, so the row inserted above is in this second picture.
        f.seiten->setCurrentIndex(1);
        bildschirmfoto(QDir(ordner).filePath(t("azmodell_new_zuschlaege.png")));
    }
    {
        time::forms::RundenForm f(setup("runden"));
        f.move(0, 0);
        f.show();
        bildschirmfoto(QDir(ordner).filePath(t("runden.png")));
    }
    const qint64 p = insert("person", "per_nid", {{t("per_cname"), t("Anna Huber")}});
    insert("lohnart", "loh_nid", {{t("loh_cbez"), t("Gleitzeit")}, {t("loh_ckbez"), t("Gleitzeitkonto")}, {t("loh_nkonto"), 2}});
    // Gives four different months: the first figure falls from 28 to 22 in steps of 2, the second
    // rises from 3.5 to 14.
    for (int monat = 1; monat <= 4; ++monat)
        insert("zeitübertrag", "ztu_nid",
               {{t("ztu_nperid"), p}, {t("ztu_njahr"), QDate::currentDate().year()}, {t("ztu_nmonat"), monat},
                {t("ztu_nresturl"), 30 - 2 * monat}, {t("ztu_nueber"), 3.5 * monat}});
    time::forms::ZeituebertragForm f(setup("zeitübertrag"), p);
    f.move(0, 0);
    f.show();
    bildschirmfoto(QDir(ordner).filePath(t("zeituebertrag.png")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Bildschirmfotos, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
