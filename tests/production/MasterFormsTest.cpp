// The forms of production groups, workplaces, capacity groups, machines and stages: opened,
// edited, saved, reopened; the planning folders a group's save brings up to date; the display
// number's limit; the step trees' questions; the weekly dialog of a missing group.
#include "tests/production/ProduktionTenant.h"

#include "platform/db/Cursor.h"
#include "production/forms/ArbeitsplatzForm.h"
#include "production/forms/FertgrpForm.h"
#include "production/forms/FertstufeForm.h"
#include "production/forms/KapagrpForm.h"
#include "production/forms/KapamanDialog.h"
#include "production/forms/MaschinenForm.h"
#include "production/forms/Schrittbaum.h"
#include "production/forms/Werkerbaum.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/BaseTreeView.h"
#include "ui/base/KatTreeView.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSqlQuery>

using namespace mivo;

namespace mivo::test {
namespace {

using namespace production::forms;

// Opens the master-data forms on a scratch database, edits their boxes and trees, presses OK or
// cancel, and compares the tables or a reopened form with what was entered. A new record is opened
// with id 0, and its id is read from the form before the OK so that later queries can find the
// row. Ticks in the step and worker trees wait in the form until okClick. Where a form asks a
// question, the answer has to be queued in messages before the step that raises it.
class Stammformen : public ProduktionTenant {
protected:
    // Enters a text as a finished input: set, then confirmed. The ASSERT leaves this helper alone,
    // so a refused text is recorded as a failure while the calling test runs on.
    static void eingeben(ui::BaseTextBox* box, const char* text) {
        box->setText(t(text));
        ASSERT_TRUE(box->confirm());
    }
    qint64 schritt(const char* name, QVariantMap mehr = {}) {
        mehr[t("arb_ckbez")] = t(name);
        mehr[t("arb_cbez")] = t(name);
        return insert("arbeitsschritte", "arb_nid", mehr);
    }
    // Reads the planning folder (kind 40) tied to a production group. Without such a row the map
    // stays empty, which is how a test recognises a missing folder. It takes the first row found;
    // that there is a single one needs its own count.
    QVariantMap planungsordner(qint64 gruppe) {
        QVariantMap r;
        db->read(t("SELECT kat_ctext, kat_ckey, kat_cparent, kat_nid2, kat_nwerid FROM kategorien WHERE kat_ntyp = 40 AND kat_nfgrid = ?"),
                 {gruppe}, [&](QSqlQuery& q) {
                     if (q.next())
                         r = {{t("text"), q.value(0).toString().trimmed()}, {t("key"), q.value(1).toString().trimmed()},
                              {t("parent"), q.value(2).toString().trimmed()}, {t("nid2"), q.value(3).toLongLong()},
                              {t("werk"), q.value(4).toLongLong()}};
                     return 0;
                 });
        return r;
    }
};

TEST_P(Stammformen, AGroupsSaveGivesEveryNamedGroupItsPlanningFolderUnderItsPlantsOrderFolder) {
    // The parent of a planning folder is PL_1 plus the key of its plant's order folder, so plant 2
    // with AUF_W2 leads to PL_1AUF_W2 and plant 0 with AUF_ to PL_1AUF_.
    const qint64 auftraege0 = ordner(11, "Aufträge", 0, "AUF_");
    const qint64 auftraege2 = ordner(11, "Aufträge Werk 2", 2, "AUF_W2");
    const qint64 gruppenWerk2 = ordner(33, "Gruppen Werk 2", 2);
    const qint64 alt = insert("fertgrp", "fgr_nid", {{t("fgr_cbez"), t("Lackiererei")}});
    const qint64 ohneName = insert("fertgrp", "fgr_nid", {{t("fgr_cbez"), t("")}});
    // A kind 41 row of the older group. Saving a different group must clear it too: the count of
    // undeleted kind 41 rows further down covers the whole table.
    insert("kategorien", "kat_nid", {{t("kat_ntyp"), 41}, {t("kat_nfgrid"), alt}, {t("kat_ctext"), t("alt")}});
    qint64 id = 0;
    {
        FertgrpForm f(setup("fertgrp", 33), 0, gruppenWerk2, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        id = f.id();
        eingeben(f.bezeichnung, "Schlosserei");
        // Set without confirm, so the limit is met by the OK itself. The refused save writes no
        // row and puts the box back to 0, which is why the 6 is set again for the direct check.
        f.anzeige->setText(t("6"));
        EXPECT_FALSE(f.okClick()) << "a display number above 5 is refused";
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM fertgrp WHERE fgr_nid = ?", {id}), 0);
        EXPECT_EQ(f.anzeige->text(), t("0")) << "the box shows what stands";
        f.anzeige->setText(t("6"));
        EXPECT_FALSE(f.anzeigePruefen());
        f.anzeige->setText(t("x"));
        EXPECT_FALSE(f.anzeigePruefen());
        f.anzeige->setText(t("5"));
        EXPECT_TRUE(f.anzeigePruefen());
        ASSERT_TRUE(f.okClick());
    }
    // The plant was never entered: it comes from the folder given to the constructor, which
    // belongs to plant 2.
    EXPECT_EQ(scalar("SELECT fgr_nwerid FROM fertgrp WHERE fgr_nid = ?", {id}).toLongLong(), 2);
    EXPECT_EQ(scalar("SELECT fgr_nanzeige FROM fertgrp WHERE fgr_nid = ?", {id}).toInt(), 5);
    EXPECT_EQ(planungsordner(id), (QVariantMap{{t("text"), t("Schlosserei")}, {t("key"), t("fgr%1_").arg(id)},
                                               {t("parent"), t("PL_1AUF_W2")}, {t("nid2"), auftraege2}, {t("werk"), 2}}));
    EXPECT_EQ(planungsordner(alt), (QVariantMap{{t("text"), t("Lackiererei")}, {t("key"), t("fgr%1_").arg(alt)},
                                                {t("parent"), t("PL_1AUF_")}, {t("nid2"), auftraege0}, {t("werk"), 0}}));
    EXPECT_TRUE(planungsordner(ohneName).isEmpty());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM kategorien WHERE kat_ntyp = 41 AND row_deleted = ?", {false}), 0);
    // A new name renames the folder; a second plant is told and the first one kept.
    const qint64 gruppenWerk3 = ordner(33, "Gruppen Werk 3", 3);
    // The group now lies in kind 33 folders of plants 2 and 3. The next OK reports this and still
    // saves.
    ablegen(gruppenWerk3, id, 33);
    {
        FertgrpForm f(setup("fertgrp", 33), id, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        eingeben(f.bezeichnung, "Schlosserei Nord");
        ASSERT_TRUE(f.okClick());
    }
    EXPECT_EQ(messages.shown().back().text, t("Sie haben mehr als einen Unternehmensbereich zugeordnet"));
    EXPECT_EQ(messages.shown().back().title, t("Eingabefehler"));
    EXPECT_EQ(planungsordner(id).value(t("text")).toString(), t("Schlosserei Nord"));
    // Counts deleted rows as well, so the rename has to change the existing folder row; marking it
    // deleted and adding another would give 2.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM kategorien WHERE kat_ntyp = 40 AND kat_nfgrid = ?", {id}), 1);
    // The group's workers: ticked into its planning folder, stored with the OK.
    const qint64 p = werker("Wolf", "Willi");
    {
        FertgrpForm f(setup("fertgrp", 33), id, 0, alleRechte());
        ASSERT_TRUE(f.werker->ankreuzen(t("_%1").arg(p), true));
        ASSERT_TRUE(f.okClick());
    }
    FertgrpForm wieder(setup("fertgrp", 33), id, 0, alleRechte());
    ASSERT_TRUE(wieder.geoeffnet());
    EXPECT_EQ(wieder.anzeige->text(), t("5"));
    EXPECT_EQ(wieder.werker->baum()->node(t("_%1").arg(p))->checkState(0), Qt::Checked);
}

TEST_P(Stammformen, AWorkplaceTakesItsShortcutFromTheNameAndAsksBeforeTakingAnotherPlacesStep) {
    const qint64 anderer = insert("arbeitsplatz", "apl_nid", {{t("apl_cbez"), t("Halle 1")}});
    const qint64 frei = schritt("Bohren");
    const qint64 belegt = schritt("Fräsen", {{t("arb_naplid"), anderer}});
    qint64 id = 0;
    {
        ArbeitsplatzForm f(setup("arbeitsplatz", 23), 0, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        id = f.id();
        // setText does not leave the box, so nameVerlassen is called by hand. Montage gives the
        // shortcut M; once MO has been entered, the change of name to Lager no longer touches it.
        f.bezeichnung->setText(t("Montage"));
        f.nameVerlassen();
        EXPECT_EQ(f.shortcut->text(), t("M"));
        eingeben(f.shortcut, "MO");
        f.bezeichnung->setText(t("Lager"));
        f.nameVerlassen();
        EXPECT_EQ(f.shortcut->text(), t("MO")) << "an entered shortcut stays";
        ASSERT_TRUE(f.schritte->ankreuzen(t("_%1").arg(frei), true));
        // Queued first because ankreuzen asks at once. After No it returns false and the node
        // stays unticked; after Yes, in the reopened form below, the step moves to this workplace
        // with the OK.
        messages.answerMessage(frame::ResultNo);
        EXPECT_FALSE(f.schritte->ankreuzen(t("_%1").arg(belegt), true));
        EXPECT_EQ(messages.shown().back().text, t("Arbeitschritt ist bereits einem anderen Arbeitsplatz zugeordnet\nMöchten Sie dies ändern"));
        EXPECT_EQ(messages.shown().back().title, t("Gruppe"));
        EXPECT_EQ(f.schritte->node(t("_%1").arg(belegt))->checkState(0), Qt::Unchecked);
        // anzahl reads a column as a number here instead of counting: a null link and a link of 0
        // both come out as 0.
        EXPECT_EQ(anzahl("SELECT arb_naplid FROM arbeitsschritte WHERE arb_nid = ?", {frei}), 0) << "buffered until OK";
        ASSERT_TRUE(f.okClick());
    }
    EXPECT_EQ(scalar("SELECT arb_naplid FROM arbeitsschritte WHERE arb_nid = ?", {frei}).toLongLong(), id);
    EXPECT_EQ(scalar("SELECT arb_naplid FROM arbeitsschritte WHERE arb_nid = ?", {belegt}).toLongLong(), anderer);
    ArbeitsplatzForm f(setup("arbeitsplatz", 23), id, 0, alleRechte());
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.shortcut->text(), t("MO"));
    EXPECT_EQ(f.schritte->topLevelItem(0)->text(0), t("Bohren     Bohren")) << "the place's steps first";
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(f.schritte->ankreuzen(t("_%1").arg(belegt), true));
    // Marks the step deleted behind the open form, whose tree still shows it. The untick must
    // notice this, report it and return false, while the other pending tick still goes through
    // with the OK.
    db->exec(t("UPDATE arbeitsschritte SET row_deleted = ? WHERE arb_nid = ?"), {true, frei});
    EXPECT_FALSE(f.schritte->ankreuzen(t("_%1").arg(frei), false));
    EXPECT_EQ(messages.shown().back().text, t("Arbeitsschritt nicht mehr vorhanden"));
    ASSERT_TRUE(f.okClick());
    EXPECT_EQ(scalar("SELECT arb_naplid FROM arbeitsschritte WHERE arb_nid = ?", {belegt}).toLongLong(), id);
}

TEST_P(Stammformen, ACapacityGroupKeepsColourStepsAndMembersWithItsOkAndDropsThemOnCancel) {
    const qint64 s1 = schritt("Schweißen");
    const qint64 p = werker("Wolf", "Willi");
    qint64 id = 0;
    // Cancel runs before OK, because its checks expect tables that no save has filled yet. Both
    // passes work on a new group, since the cancel branch sets id back to 0; after the OK pass id
    // keeps the saved group for the checks below the loop.
    for (bool speichern : {false, true}) {
        SCOPED_TRACE(speichern ? "OK" : "Abbrechen");
        KapagrpForm f(setup("kapagrp", 39), id, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        id = f.id();
        eingeben(f.bezeichnung, "Schweißerei");
        f.farbwahl = [](const QColor&) { return QColor(255, 0, 0); };
        f.farbeClick();
        ASSERT_TRUE(f.schritte->ankreuzen(t("_%1").arg(s1), true));
        ASSERT_TRUE(f.werker->ankreuzen(t("_%1").arg(p), true));
        if (speichern) {
            ASSERT_TRUE(f.okClick());
        } else {
            messages.answerMessage(frame::ResultYes);
            ASSERT_TRUE(f.cancelClick());
            EXPECT_EQ(anzahl("SELECT COUNT(*) FROM persontätig"), 0);
            EXPECT_EQ(anzahl("SELECT arb_nkgrid FROM arbeitsschritte WHERE arb_nid = ?", {s1}), 0);
            id = 0;
        }
    }
    // Red sits in the high byte: 255 * 65536 = 16711680 = 0xFF0000.
    EXPECT_EQ(scalar("SELECT kgr_ncolor FROM kapagrp WHERE kgr_nid = ?", {id}).toLongLong(), 0xFF0000);
    EXPECT_EQ(scalar("SELECT arb_nkgrid FROM arbeitsschritte WHERE arb_nid = ?", {s1}).toLongLong(), id);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM persontätig WHERE pet_ntatid = ? AND pet_nperid = ?", {id, p}), 1);
    EXPECT_EQ(scalar("SELECT per_nkgrid FROM person WHERE per_nid = ?", {p}).toLongLong(), id);
    KapagrpForm f(setup("kapagrp", 39), id, 0, alleRechte());
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.bezeichnung->text().trimmed(), t("Schweißerei"));
    EXPECT_EQ(f.schritte->node(t("_%1").arg(s1))->checkState(0), Qt::Checked);
    EXPECT_EQ(f.werker->baum()->node(t("_%1").arg(p))->checkState(0), Qt::Checked);
    // A default QColor is invalid and stands for a dialog closed without a choice. The check also
    // shows that opening a stored group leaves nothing pending.
    f.farbwahl = [](const QColor&) { return QColor(); };
    f.farbeClick();
    EXPECT_FALSE(f.session().hasPendingChanges()) << "no choice keeps the colour";
}

TEST_P(Stammformen, MachinesAndStagesAreSavedAndReopenedAndAMissingOneDoesNotOpen) {
    qint64 m = 0, st = 0;
    {
        MaschinenForm f(setup("maschinen", 24), 0, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        m = f.id();
        eingeben(f.bezeichnung, "Laser 1");
        eingeben(f.kosten[3], "12,5");
        ASSERT_TRUE(f.okClick());
    }
    {
        FertstufeForm f(setup("fertstufe", 30), 0, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        st = f.id();
        eingeben(f.bezeichnung, "Endmontage");
        eingeben(f.kurz, "EM");
        // The third button, index 2, is read back as value 3 after reopening, so the group's
        // values count from 1.
        f.art->findChildren<QRadioButton*>().at(2)->click();
        f.verfolgen->click();
        ASSERT_TRUE(f.okClick());
    }
    MaschinenForm maschine(setup("maschinen", 24), m, 0, alleRechte());
    ASSERT_TRUE(maschine.geoeffnet());
    EXPECT_EQ(maschine.bezeichnung->text().trimmed(), t("Laser 1"));
    EXPECT_EQ(scalar("SELECT mas_nrzeit FROM maschinen WHERE mas_nid = ?", {m}).toDouble(), 12.5);
    FertstufeForm stufe(setup("fertstufe", 30), st, 0, alleRechte());
    ASSERT_TRUE(stufe.geoeffnet());
    EXPECT_EQ(stufe.art->value(), 3);
    EXPECT_TRUE(stufe.verfolgen->isChecked());
    EXPECT_EQ(scalar("SELECT fer_ckurz FROM fertigungsstufe WHERE fer_nid = ?", {st}).toString().trimmed(), t("EM"));
    // oeffnen is a function so that each form is built inside the loop; its message is then the
    // last one shown when the text is compared.
    struct Fall {
        const char* form;
        std::function<bool()> oeffnen;
        const char* text;
    };
    const Fall faelle[] = {
        {"maschinen", [&] { return MaschinenForm(setup("maschinen", 24), m + 99, 0, alleRechte()).geoeffnet(); }, "Nicht gefunden"},
        {"fertstufe", [&] { return FertstufeForm(setup("fertstufe", 30), st + 99, 0, alleRechte()).geoeffnet(); }, "Nicht gefunden"},
        {"fertgrp", [&] { return FertgrpForm(setup("fertgrp", 33), 999, 0, alleRechte()).geoeffnet(); }, "Nicht gefunden"},
        {"arbeitsplatz", [&] { return ArbeitsplatzForm(setup("arbeitsplatz", 23), 999, 0, alleRechte()).geoeffnet(); }, "nicht gefunden"},
        {"kapagrp", [&] { return KapagrpForm(setup("kapagrp", 39), 999, 0, alleRechte()).geoeffnet(); }, "nicht gefunden"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.form);
        EXPECT_FALSE(f.oeffnen());
        EXPECT_EQ(messages.shown().back().text, t(f.text));
    }
}

TEST_P(Stammformen, TheWeeklyDialogOfAMissingGroupDoesNotOpenAndLogsIt) {
    const qint64 g = insert("kapagrp", "kgr_nid", {{t("kgr_cbez"), t("Montage")}});
    KapamanDialog da(setup("kapaman", 39), g, 12, 2025);
    ASSERT_TRUE(da.geoeffnet());
    EXPECT_EQ(da.gruppe->text().trimmed(), t("Montage"));
    EXPECT_EQ(da.woche->text(), t("12/2025"));
    EXPECT_TRUE(da.gruppe->locked());
    const int gezeigt = int(messages.shown().size());
    KapamanDialog fehlt(setup("kapaman", 39), g + 50, 12, 2025);
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_EQ(int(messages.shown().size()), gezeigt) << "no box, the error log";
    // The log lies in the fixture's temporary folder, so a line found in it was written during
    // this test.
    QFile log(frame::errorLogPath(QDate::currentDate().year()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(t("Gruppe nicht gefunden")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Stammformen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
