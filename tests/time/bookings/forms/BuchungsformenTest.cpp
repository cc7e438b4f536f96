/*
 * Drives the booking list, the two booking editors and the day tree as a user would, then checks
 * the tables behind them. Most tests fill a form's cursor directly and press OK through okClick(),
 * so that saving, linking to working days and making day plans run in full. Message boxes are
 * answered in advance through messages, which also records what was shown. Settings, the logged-in
 * user and navigator handlers are shared beyond a single form, so the tests that change them put
 * them back themselves.
 */
#include "tests/time/bookings/BuchungTenant.h"

#include "app/BookingForms.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/support/Bildschirmfoto.h"
#include "time/Rundung.h"
#include "frame/nav/Subsystems.h"
#include "time/bookings/forms/BuchungseditorForm.h"
#include "time/bookings/forms/BuchungslisteForm.h"
#include "time/bookings/forms/ProjektbuchungseditorForm.h"
#include "time/bookings/Projektbuchung.h"
#include "frame/core/GlobalSettings.h"
#include "ui/base/BaseCombo.h"
#include "time/bookings/forms/TagesbuchungenListe.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/StandardForm.h"

#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTableWidget>

using namespace mivo;
using mivo::test::BuchungTenant;
using mivo::test::t;
using time::bookings::forms::BuchungseditorForm;
using time::bookings::forms::BuchungslisteForm;
using time::bookings::forms::ProjektbuchungseditorForm;

namespace {

// A fixed day in the past, which also lets the list's filter for today come out empty.
const QDate kTag(2024, 6, 5);

class Buchungsformen : public BuchungTenant {
protected:
    // The entry forms are registered here because one test opens them by name. The person's number
    // is the one the list shows in its header.
    void SetUp() override {
        BuchungTenant::SetUp();
        test::createSchemaTables(*db, {"uiconfig", "tagplan", "werk", "arbeitsschritte", "auftrag", "adresse"});
        app::registerBookingForms();
        werker = insert("person", "per_nid", {{t("per_cname"), t("Anna Huber")}, {t("per_cnummer"), t("4711")}});
    }
    // The setup gets a plain pointer to the database, which the fixture keeps, so a form must not
    // outlive the test.
    ui::FormSetup setup(const char* name) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = t(name);
        return s;
    }
    // A table cell that was never filled has no item and reads as an empty string here.
    QStringList zeile(const QTableWidget* tab, int r) {
        QStringList z;
        for (int c = 0; c < tab->columnCount(); ++c)
            z << (tab->item(r, c) ? tab->item(r, c)->text() : QString());
        return z;
    }
    // The editor on a new booking of the person, the warning answered.
    std::unique_ptr<BuchungseditorForm> neuerEditor() {
        // The constructor itself shows the warning, so the answer has to be waiting before the
        // form is made. Booking 0 stands for a new one.
        messages.answerMessage(frame::ResultOk);
        auto f = std::make_unique<BuchungseditorForm>(setup("istzeit2"), 0, werker);
        EXPECT_EQ(messages.shown().front().title, t("Achtung"));
        return f;
    }
    qint64 werker = 0;
};

// Goes from an empty database to a come booking and two finished steps, all on one date, so that a
// single working day must serve all three.
TEST_P(Buchungsformen, EditorAttachesComeBookingsToANewWorkingDayAndStepsToDayPlans) {
    {
        auto f = neuerEditor();
        ASSERT_TRUE(f->geoeffnet());
        // OK is not the default button, so that Enter in a text box does not save the form.
        EXPECT_FALSE(f->okButton()->isDefault());
        db::Cursor& b = *f->session().cursor(t("istzeit"));
        b.setValue(t("ist_nart"), 7);
        b.setValue(t("ist_ddatum"), um(kTag, 7, 4));
        ASSERT_TRUE(f->okClick());
    }
    const qint64 tag = scalar(t("SELECT azi_nid FROM arbeitszeitist WHERE azi_nperid = ?"), {werker}).toLongLong();
    ASSERT_GT(tag, 0);
    // The start of the day is the rounded come time. The expected value goes through rundzeit()
    // too, so the test does not depend on the rounding rule; trimmed() drops any padding of the
    // column.
    EXPECT_EQ(scalar(t("SELECT azi_cvon FROM arbeitszeitist WHERE azi_nid = ?"), {tag}).toString().trimmed(), time::rundzeit(um(kTag, 7, 4), false).toString(t("HH:mm")));
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit WHERE ist_naziid = ? AND ist_nart = 7"), {tag}).toInt(), 1);

    // A finished step on a position with a plan of that date: linked, the plan's minutes kept.
    const qint64 plan = insert("tagplan", "tag_nid",
                               {{t("tag_nperid1"), werker}, {t("tag_dfert"), kTag}, {t("tag_nadtid"), 31}, {t("tag_tist"), 12.0}});
    // Position 31 has the plan made above, position 32 has none. The same entries therefore take
    // both paths: linking to a plan and creating one.
    for (qint64 position : {qint64(31), qint64(32)}) {
        auto f = neuerEditor();
        db::Cursor& b = *f->session().cursor(t("istzeit"));
        b.setValue(t("ist_nart"), 2);
        b.setValue(t("ist_ddatum"), um(kTag, 12));
        b.setValue(t("ist_nadtid"), position);
        b.setValue(t("ist_nte"), 1.5);
        ASSERT_TRUE(f->okClick());
    }
    EXPECT_EQ(scalar(t("SELECT ist_ntagid FROM istzeit WHERE ist_nadtid = 31"), {}).toLongLong(), plan);
    // The booking's 1.5 hours must not overwrite the 12 minutes already in the existing plan.
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?"), {plan}).toDouble(), 12.0);
    const qint64 neuerPlan = scalar(t("SELECT ist_ntagid FROM istzeit WHERE ist_nadtid = 32"), {}).toLongLong();
    ASSERT_GT(neuerPlan, 0);
    EXPECT_NE(neuerPlan, plan);
    // The new plan takes its minutes from the booking: 1.5 hours times 60 gives 90.
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?"), {neuerPlan}).toDouble(), 90.0);
    EXPECT_TRUE(scalar(t("SELECT tag_lschnell FROM tagplan WHERE tag_nid = ?"), {neuerPlan}).toBool());
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist"), {}).toInt(), 1);  // the same working day
}

TEST_P(Buchungsformen, EditorRefusesAnEmptyTimeAndSavesNothing) {
    auto f = neuerEditor();
    // The kind is set but ist_ddatum is not, and this is what OK must refuse.
    f->session().cursor(t("istzeit"))->setValue(t("ist_nart"), 2);
    // The first answer was used up by the warning on opening, so the refusal needs its own.
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f->okClick());
    EXPECT_EQ(messages.shownTexts().last(), t("ungültiges Datum"));
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit"), {}).toInt(), 0);
    // The refusal must come before a working day is made, or an empty day would be left behind.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist"), {}).toInt(), 0);
}

TEST_P(Buchungsformen, EditorTakesThePositionPickedInTheNavigator) {
    const qint64 auftrag = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("2024-17")}});
    const qint64 pos = insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auftrag}, {t("adt_npos"), 2}});
    QStringList gefragt;
    qint64 antwort = pos;
    // Stands in for the navigator window: it notes the requested type and returns the chosen order
    // and position. The handler holds references to this test's local variables, so it has to be
    // unregistered before they go.
    nav::registerSubsystem(t("hauptfrm"), [&](const QVariantMap& args, QVariantMap& a) {
        gefragt << t("hauptfrm %1").arg(args.value(t("typ")).toInt());
        a[t("nnummer")] = antwort > 0 ? auftrag : -1;
        a[t("npos")] = antwort;
        return true;
    });
    auto f = neuerEditor();
    db::Cursor& b = *f->session().cursor(t("istzeit"));
    // The handler returns true even now, so the editor has to recognise a cancelled choice by the
    // -1 values and not by the return value.
    antwort = -1;  // cancelled: nothing changes
    f->positionWaehlen();
    EXPECT_EQ(b.value(t("ist_nadtid")).toInt(), 0);
    antwort = pos;
    f->positionWaehlen();
    // Both calls must have asked for type 11, the cancelled one included.
    EXPECT_EQ(gefragt, (QStringList{t("hauptfrm 11"), t("hauptfrm 11")}));
    EXPECT_EQ(b.value(t("ist_nadtid")).toInt(), pos);
    // Picking a position also fills in its order, so the two fields cannot point to different
    // orders.
    EXPECT_EQ(b.value(t("ist_naufid")).toInt(), auftrag);
    nav::registerSubsystem(t("hauptfrm"), {});
}

// The list for one date follows the shift and not the calendar day. It starts at the come booking
// and runs for 22 hours, here from 22:00 to 20:00 of the next day.
TEST_P(Buchungsformen, ListOfADayANightShiftAndDeletion) {
    const qint64 vortag = buchung(0, werker, 8, {}, um(kTag, 6), 0);  // ends the previous night
    buchung(0, werker, 7, {}, um(kTag, 22), 0);
    const qint64 nacht = buchung(0, werker, 2, um(kTag, 22), um(kTag.addDays(1), 3), 5);
    // One minute before the limit of 20:00, so it has to be listed.
    const qint64 erledigt = buchung(0, werker, -999, {}, um(kTag.addDays(1), 19, 59), 0);
    buchung(0, werker, 2, um(kTag.addDays(1), 20, 30), um(kTag.addDays(1), 21), 0.5);  // past 22 hours
    buchung(0, werker, 0, {}, um(kTag, 23), 0);                                      // kind 0: never listed
    BuchungslisteForm f(setup("istzeit"), werker, kTag);
    EXPECT_EQ(f.windowTitle(), t("Zeiterfassung"));
    EXPECT_EQ(f.nummer->text(), t("4711"));
    // With a date given the box for today is hidden. isHidden() is used because isVisible() is
    // false for any child of a form that was not shown.
    EXPECT_TRUE(f.nurHeute->isHidden());
    QStringList koepfe;
    for (int c = 0; c < f.tabelle->columnCount(); ++c)
        koepfe << f.tabelle->horizontalHeaderItem(c)->text();
    // The kind is in column 5, which the zeile() checks below rely on.
    EXPECT_EQ(koepfe.join(u'|'), t("Auftrag|Pos.|Arbeitsschritt|Datum|Beginn|Buchungsart|Bereich"));
    // From the come at 22:00 up to 20:00 of the next day, latest first.
    ASSERT_EQ(f.tabelle->rowCount(), 3);
    EXPECT_EQ(f.buchungDerZeile(0), erledigt);
    EXPECT_EQ(zeile(f.tabelle, 0)[5], QString());  // kind -999: no kind text
    // The night booking sorts by its end at 03:00, after the come at 22:00 and before 19:59.
    EXPECT_EQ(f.buchungDerZeile(1), nacht);
    EXPECT_NE(zeile(f.tabelle, 1)[5], QString());
    for (int r = 0; r < f.tabelle->rowCount(); ++r)
        EXPECT_NE(f.buchungDerZeile(r), vortag);

    // The row is selected once. After the answer No, the selection must still be there for the
    // second attempt.
    f.tabelle->selectRow(1);
    messages.answerMessage(frame::ResultNo);
    f.loeschen();
    EXPECT_EQ(f.tabelle->rowCount(), 3);
    messages.answerMessage(frame::ResultYes);
    f.loeschen();
    EXPECT_EQ(messages.shown().back().title, t("Löschen"));
    EXPECT_EQ(f.tabelle->rowCount(), 2);
    // Passes whether the row is gone or merely marked with row_deleted.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit WHERE ist_nid = ? AND row_deleted = ?"), {nacht, false}).toInt(), 0);

    BuchungslisteForm alle(setup("istzeit"), werker, {});
    EXPECT_FALSE(alle.nurHeute->isHidden());
    // Without a date the window does not apply. Of six bookings, the deleted one and the one of
    // kind 0 are missing, which leaves 4.
    EXPECT_EQ(alle.tabelle->rowCount(), 4);
    // Checking the box must reload the table at once; there are no bookings of today.
    alle.nurHeute->setChecked(true);
    EXPECT_EQ(alle.tabelle->rowCount(), 0);

    // An unknown person does not stop the form from being built: the name shows the error text and
    // the table stays empty.
    BuchungslisteForm niemand(setup("istzeit"), 999999, {});
    EXPECT_EQ(niemand.werker->text(), t("interner Fehler"));
    EXPECT_EQ(niemand.tabelle->rowCount(), 0);
}

TEST_P(Buchungsformen, RegisteredNamesAndTheMenuEntry) {
    for (const char* name : {"istzeit", "azist4", "istzeit2", "istzeit4"})
        EXPECT_TRUE(nav::entryFormRegistered(t(name))) << name;
    // Without a person, nothing marked and nobody logged in the list says so and does not open.
    frame::AppContext& app = frame::appContext();
    // Clears the marked record. Together with user 0 below, this leaves the form no source for a
    // person.
    app.nav.aid = {0};
    const int benutzer = app.user.nuserlogin;
    app.user.nuserlogin = 0;
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(nav::openEntryForm({t("istzeit"), {}, false}));
    EXPECT_EQ(messages.shownTexts().last(), t("Keine Auswahl"));
    // The menu's entry names no person: the user's own list opens.
    app.user.nuserlogin = int(kUser);
    // The same call as before now succeeds, because the logged-in user supplies the person.
    EXPECT_TRUE(nav::openEntryForm({t("istzeit"), {}, false}));
    auto* eigene = test::offen<BuchungslisteForm>();
    ASSERT_TRUE(eigene);
    // The name must be that of the logged-in user and not Anna Huber from the fixture.
    EXPECT_TRUE(eigene->werker->text().contains(t("Meyer"))) << eigene->werker->text().toStdString();
    eigene->deleteLater();
    QApplication::processEvents();
    app.user.nuserlogin = benutzer;
    QFile menu(t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(menu.readAll());
    // The semicolons on both sides make the command match as a whole field, so istzeit2 could not
    // pass for istzeit.
    for (const char* befehl : {";DO FORM istzeit;", ";DO korr_fehl;", ";DO rep_azi;"})
        EXPECT_TRUE(text.contains(t(befehl))) << befehl;
}

// Builds the tree from a cursor, then checks that chosen columns and widths reach other list
// objects that share nothing with the first but the database and the workstation.
TEST_P(Buchungsformen, DayListColoursNestingAndColumnChoice) {
    const qint64 tag = arbeitstag(werker, kTag, "06:00", "16:00");
    const qint64 zuschlag = insert("lohnart", "loh_nid", {{t("loh_ckbez"), t("Nacht")}, {t("loh_lzuschlag"), true}});
    const qint64 haupt = buchung(tag, werker, 2, um(kTag, 6), um(kTag, 12), 6);
    const qint64 innen = buchung(tag, werker, 2, um(kTag, 7), um(kTag, 8), 1, {{t("ist_nlohid"), zuschlag}});
    const qint64 laeuft = buchung(tag, werker, 1, um(kTag, 13), {}, 0);
    auto s = session();
    db::OpenSpec spec;
    spec.where = t("ist_naziid = ?");
    spec.params = {tag};
    db::Cursor& c = s->openTable(t("istzeit"), t("istzeit"), spec);
    time::bookings::forms::TagesbuchungenListe liste;
    // Building returns the current booking, here the first one, although a later one is still
    // running.
    EXPECT_EQ(liste.aufbauen(*db, c), haupt);
    // Three bookings but two top rows, since the surcharge from 7 to 8 hangs below the booking
    // from 6 to 12.
    ASSERT_EQ(liste.topLevelItemCount(), 2);
    QTreeWidgetItem* erste = liste.topLevelItem(0);
    ASSERT_EQ(erste->childCount(), 1);
    EXPECT_EQ(liste.buchungDerZeile(erste->child(0)), innen);
    QTreeWidgetItem* rot = liste.topLevelItem(1);
    EXPECT_EQ(liste.buchungDerZeile(rot), laeuft);
    EXPECT_EQ(rot->foreground(0).color(), QColor(Qt::red));
    // Row numbers 1 and 3 white, 2 light grey.
    EXPECT_EQ(erste->background(0).color(), QColor(Qt::white));
    // Shading counts rows as they are displayed, children included: the nested row is number 2,
    // which makes the running booking number 3.
    EXPECT_EQ(erste->child(0)->background(0).color(), QColor(228, 228, 228));
    EXPECT_EQ(rot->background(0).color(), QColor(Qt::white));
    EXPECT_EQ(liste.columnCount(), 15);
    // The order given is the order shown. Columns that are not named stay on, so switching off
    // Kunde leaves 14 of 15.
    liste.spaltenWaehlen({{t("Von"), true}, {t("Bezeichung"), true}, {t("Kunde"), false}});
    liste.aufbauen(*db, c);
    EXPECT_EQ(liste.columnCount(), 14);
    EXPECT_EQ(liste.headerItem()->text(0), t("Von"));
    EXPECT_EQ(liste.topLevelItem(0)->text(0), t("06:00"));
    // The list opened next on this workstation has the chosen columns and a dragged width.
    liste.setColumnWidth(0, 77);
    // The rebuild after the drag comes before the second list is built, which must then open with
    // a width of 77.
    liste.aufbauen(*db, c);
    time::bookings::forms::TagesbuchungenListe wieder;
    wieder.aufbauen(*db, c);
    EXPECT_EQ(wieder.columnCount(), 14);
    EXPECT_EQ(wieder.headerItem()->text(0), t("Von"));
    EXPECT_EQ(wieder.columnWidth(0), 77);

    // The last column stretched to a wide window is no width of the user's.
    const int letzte = wieder.columnCount() - 1;
    const int vorher = wieder.columnWidth(letzte);
    // Far wider than the columns need, so that the last one stretches to fill the window.
    wieder.resize(4000, 300);
    wieder.show();
    QApplication::processEvents();
    // Without a real stretch the check at the end would prove nothing, so the test stops here if
    // the width did not grow.
    ASSERT_GT(wieder.columnWidth(letzte), vorher);
    // Rebuilding while stretched is the critical moment: the wide value must not be kept as the
    // user's choice.
    wieder.aufbauen(*db, c);
    time::bookings::forms::TagesbuchungenListe danach;
    danach.aufbauen(*db, c);
    EXPECT_EQ(danach.columnWidth(letzte), vorher);
}

TEST_P(Buchungsformen, Bildschirmfotos) {
    // Pictures are taken if MIVO_ZEIT_SHOTS names a folder, and then for SQLite alone, so that
    // other engines do not write the same files again.
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 auftrag = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("2015-123")}});
    const qint64 pos = insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auftrag}, {t("adt_npos"), 3}, {t("adt_nmenge"), 10}});
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{t("arb_cbez"), t("Schweißen")}});
    insert("werk", "wer_nid", {{t("wer_cbez"), t("Werk Nord")}});
    const QDate heute = QDate::currentDate();
    buchung(0, werker, 7, {}, um(heute, 6, 58), 0);
    const qint64 id = buchung(0, werker, 2, um(heute, 7), um(heute, 11, 30), 4.5,
                              {{t("ist_naufid"), auftrag}, {t("ist_nadtid"), pos}, {t("ist_narbid"), schritt}});
    buchung(0, werker, 1, {}, um(heute, 12), 0, {{t("ist_naufid"), auftrag}, {t("ist_nadtid"), pos}});
    {
        // The block closes the list before the editor is shown at the same place.
        BuchungslisteForm f(setup("istzeit"), werker, {});
        f.move(0, 0);
        f.show();
        test::bildschirmfoto(QDir(ordner).filePath(t("istzeit.png")));
    }
    messages.answerMessage(frame::ResultOk);
    BuchungseditorForm e(setup("istzeit2"), id, werker);
    e.move(0, 0);
    e.show();
    test::bildschirmfoto(QDir(ordner).filePath(t("istzeit2.png")));
    e.close();
    // SetUp does not create stugrp, so each test that opens the project editor adds the table
    // first.
    test::createSchemaTables(*db, {"stugrp"});
    insert("kostst", "kos_nid", {{t("kos_nr"), t("K5")}, {t("kos_cbez"), t("Montage")}, {t("kos_ntyp"), 5}});
    // The project editor shows its project and cost type fields when this setting is on, so they
    // appear in the picture.
    frame::saveglobsetting(t("projektzeiterfassung"), t("1"));
    ProjektbuchungseditorForm p(setup("istzeit4"), id, werker);
    p.move(0, 0);
    p.show();
    test::bildschirmfoto(QDir(ordner).filePath(t("istzeit4.png")));
    frame::saveglobsetting(t("projektzeiterfassung"), t("0"));
}

TEST(ProjektbuchungArt, TheCostCentreTypeGivesTheKind) {
    const struct {
        int typ, art, erwartet;
    } faelle[] = {{2, 1, 9}, {4, 1, 10}, {5, 2, 10}, {6, 1, 11}, {7, 1, 12}, {8, 1, 13}, {3, 1, 14}, {1, 2, 2}, {0, 7, 7}, {9, 8, 8}};
    // The type is added to the message because all rows fail on the same line.
    for (const auto& f : faelle)
        EXPECT_EQ(time::bookings::artDerKostenstelle(f.typ, f.art), f.erwartet) << f.typ;
}

// The project editor treats days differently from the other editor: it writes the time into a
// working day that exists, but neither creates a day nor links the booking to it.
TEST_P(Buchungsformen, ProjectEditorCarriesComeAndGoIntoAnExistingWorkingDayOnly) {
    test::createSchemaTables(*db, {"stugrp"});
    const qint64 kos = insert("kostst", "kos_nid", {{t("kos_nr"), t("K5")}, {t("kos_cbez"), t("Montage")}, {t("kos_ntyp"), 5}});
    const qint64 buero = insert("kostst", "kos_nid", {{t("kos_nr"), t("K1")}, {t("kos_cbez"), t("Büro")}, {t("kos_ntyp"), 1}});
    const QDate ohneTag = kTag.addDays(1);
    // The day has no times yet, so a start found later can only come from saving the come booking.
    const qint64 tag = arbeitstag(werker, kTag, "", "");
    const qint64 kommt = buchung(0, werker, 7, {}, um(kTag, 7, 4), 0);
    // Lies on the following date, for which there is no working day.
    const qint64 geht = buchung(0, werker, 8, {}, um(ohneTag, 16), 0);
    frame::saveglobsetting(t("projektzeiterfassung"), t("0"));
    {
        ProjektbuchungseditorForm f(setup("istzeit4"), kommt, werker);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_FALSE(f.okButton()->isDefault());
        EXPECT_TRUE(f.projekt->isHidden());
        EXPECT_TRUE(f.kostenart->isHidden());
        db::Cursor& b = *f.session().cursor(t("istzeit"));
        b.setValue(t("ist_nkosid"), buero);  // type 1: the kind stays a come booking
        // Setting the cursor alone does not adjust the kind; this call does, as after a choice in
        // the form.
        f.kostenstelleGewaehlt();
        EXPECT_EQ(b.value(t("ist_nart")).toInt(), 7);
        ASSERT_TRUE(f.okClick());
    }
    EXPECT_EQ(scalar(t("SELECT azi_cvon FROM arbeitszeitist WHERE azi_nid = ?"), {tag}).toString().trimmed(),
              time::rundzeit(um(kTag, 7, 4), false).toString(t("HH:mm")));
    EXPECT_EQ(scalar(t("SELECT ist_naziid FROM istzeit WHERE ist_nid = ?"), {kommt}).toLongLong(), 0);  // never linked here
    {
        ProjektbuchungseditorForm f(setup("istzeit4"), geht, werker);
        ASSERT_TRUE(f.okClick());
    }
    // The one day counted is the one made for the come booking's date.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist"), {}).toInt(), 1);  // no working day made for the go booking

    frame::saveglobsetting(t("projektzeiterfassung"), t("1"));
    {
        ProjektbuchungseditorForm f(setup("istzeit4"), 0, werker);
        EXPECT_FALSE(f.projekt->isHidden());
        EXPECT_FALSE(f.kostenart->isHidden());
        db::Cursor& b = *f.session().cursor(t("istzeit"));
        b.setValue(t("ist_nart"), 1);
        b.setValue(t("ist_ddatum"), um(kTag, 9));
        b.setValue(t("ist_nkosid"), kos);
        f.kostenstelleGewaehlt();
        // Cost centre type 5 turns kind 1 into 10, the same rule as in the table test above.
        EXPECT_EQ(b.value(t("ist_nart")).toInt(), 10);
        ASSERT_TRUE(f.okClick());
    }
    frame::saveglobsetting(t("projektzeiterfassung"), t("0"));
    // Counting by kind and cost centre proves that the adjusted kind was stored and did not just
    // stand in the cursor.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ? AND ist_nart = 10 AND ist_nkosid = ?"), {werker, kos}).toInt(), 1);
}

// Enter in a box of either editor presses no button: the form stays open, nothing is stored
// and no cancel question comes; the kinds read as words, interrupted and resumed not offered.
TEST_P(Buchungsformen, EnterPressesNoButtonAndTheKindsReadAsWords) {
    test::createSchemaTables(*db, {"stugrp"});
    // Takes the common base class so that one check serves both editors; arten is the number of
    // kinds the editor offers. A failed ASSERT leaves just this lambda, and the trace names the
    // form concerned.
    auto pruefen = [&](ui::StandardForm2& f, int arten) {
        SCOPED_TRACE(f.objectName().toStdString());
        auto* stunden = f.findChild<ui::BaseTextBox*>(t("ist_nte"));
        ASSERT_NE(stunden, nullptr);
        // Opening an editor may already have shown a warning, so the count is compared with this
        // value and not with zero.
        const std::size_t vorher = messages.shown().size();
        test::tippen(stunden, t("1,5"), Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(messages.shown().size(), vorher) << messages.shownTexts().join(u'\n').toStdString();
        // If Return had pressed OK, a booking or an error message would show up here.
        EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit"), {}).toInt(), 0);
        auto* art = f.findChild<ui::BaseCombo*>(t("ist_nart"));
        ASSERT_NE(art, nullptr);
        ASSERT_EQ(art->count(), arten);
        auto* model = qobject_cast<QStandardItemModel*>(art->model());
        ASSERT_NE(model, nullptr);
        for (int k = 1; k <= arten; ++k) {
            EXPECT_FALSE(model->item(k - 1)->text().startsWith(QLatin1Char('\\'))) << k;
            // Kinds count from 1 and items from 0. Kinds 3 and 4 stay in the list but are
            // disabled, so positions still match the numbers.
            EXPECT_EQ(model->item(k - 1)->isEnabled(), k != 3 && k != 4) << k;
        }
        // Index 2 is kind 3: it cannot be chosen, but its text is still readable.
        EXPECT_EQ(art->itemText(2), t("Unterbrochen"));
    };
    {
        auto f = neuerEditor();
        ASSERT_TRUE(f->geoeffnet());
        // The block closes this editor before the project editor is opened. The two differ in the
        // number of kinds, 8 here and 11 there.
        pruefen(*f, 8);
    }
    ProjektbuchungseditorForm f(setup("istzeit4"), 0, werker);
    ASSERT_TRUE(f.geoeffnet());
    pruefen(f, 11);
}

// Repeats the form tests for each engine; the cost centre table test needs no database and runs
// once.
INSTANTIATE_TEST_SUITE_P(Engines, Buchungsformen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
