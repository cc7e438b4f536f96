// The bill lists as the program registers them: the toolbar of the order bills of material
// shows its four request members there only, "Materialanforderungen" makes one request from the
// marked headers through the pick and attachment lists and opens it, and the menu's "Gewicht
// pro Werkstoff" opens its dialog.
#include "tests/sales/documents/forms/FormTenant.h"

#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "purchase/bomlists/forms/GewichtForm.h"
#include "purchase/bomoutputs/forms/Stuecklistenausgaben.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Drucklauf.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/purchase/bomoutputs/Mappenblatt.h"
#include "tests/support/Bildschirmfoto.h"
#include "purchase/fromsales/Belegablage.h"
#include "navigator/services/EntryToolbar.h"
#include "navigator/services/ToolbarModel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace mivo::test {
namespace {

// The tests enter through the program's own registries and then check the result in the database,
// in the open windows or in the written workbook. The fixture prepares what those paths read: the
// missing tables, the shipped data and program folders, and a number range for the new request.
// Calls that open a modal dialog block until it closes, so a timer started beforehand answers the
// dialog from inside its event loop.
class BomListCallers : public FormTenant {
protected:
    // Runs once before the first test, since each test looks something up that the program has
    // registered: toolbar members, entry forms or print commands.
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        FormTenant::SetUp();
        // Only tables that the base fixture has not made are created, and with none missing the
        // call is skipped.
        QStringList fehlen;
        for (const char* t : {"stueckliste", "stueckliste2", "bestell", "bestelldetails", "mengeneinheit", "artikel", "nummern", "kategorien",
                              "katzuordnung", "aenderung_katzuordnung", "stugrp", "werk"})
            if (!db->tableExists(QString::fromUtf8(t)))
                fehlen << QString::fromUtf8(t);
        if (!fehlen.isEmpty())
            createSchemaTables(*db, fehlen);
        // The macro is a string literal, so it joins with the folder name at compile time. The
        // variable holds for the whole process.
        qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SOURCE_DIR "/shipped/tables");
        // The old path is kept before it is overwritten. This must come before the assertion
        // below: a failed assertion ends SetUp, but TearDown still runs and restores from this
        // field.
        programmordner = frame::appContext().paths.cdefpath;
        frame::appContext().paths.cdefpath = QStringLiteral(MIVO_SOURCE_DIR);  // the shipped navigator registry
        // The number range is found by the key registered for 112, the same number the request
        // test passes to the form opener. An empty key fails here, and GoogleTest then skips the
        // test body.
        const QString schluessel = purchase::fromsales::registerSchluessel(112);
        ASSERT_FALSE(schluessel.isEmpty());
        // The range ends at 99999, five digits for the five # signs of the mask.
        insert("nummern", "num_nid", {{s("num_ckey"), schluessel}, {s("num_cmaske"), s("BMA-#####")}, {s("num_nvon"), 1}, {s("num_nbis"), 99999},
                                      {s("num_ntyp"), 1}});
    }
    // The path goes back before the base class clears up, in the reverse order of SetUp.
    void TearDown() override {
        frame::appContext().paths.cdefpath = programmordner;
        FormTenant::TearDown();
    }
    QString programmordner;
    // The request form is still open when its opener returns, so the test has to close it or it
    // would stand in the next test's window list. topLevelWidgets() returns its own list, so
    // closing windows does not change the loop's range.
    static void fensterSchliessen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow())
                w->close();
    }
};

// Only the name is set on each member; completeEntryMember must supply the rule from it. The rule
// is then asked twice, with 9500 for the list that shows the member and with 11 for another that
// must not.
TEST_P(BomListCallers, RequestMembersShowOnTheOrderBomListOnly) {
    for (const char* name : {"materialanfargen", "Basebutton12", "brennanfrage", "brennauftrag"}) {
        SCOPED_TRACE(name);
        navigator::ToolbarMember m;
        m.name = s(name);
        navigator::completeEntryMember(m);
        // Checked first, because the next lines call the rule.
        ASSERT_TRUE(m.rule);
        navigator::ToolbarContext c;
        c.akt_typ = 9500;
        EXPECT_TRUE(m.rule(c));
        c.akt_typ = 11;
        EXPECT_FALSE(m.rule(c));
    }
}

// Two headers of different orders, each with one line, are marked together. They must end in one
// request with two lines, not in one request per header.
TEST_P(BomListCallers, MaterialRequestFromMarkedHeadersOpensTheRequest) {
    const qint64 k1 = insert("stueckliste2", "st2_nid", {{s("st2_naufid"), dokument(11, {{s("auf_cfaufnr"), s("4711")}})}, {s("st2_nmenge"), 2}});
    const qint64 k2 = insert("stueckliste2", "st2_nid", {{s("st2_naufid"), dokument(11, {{s("auf_cfaufnr"), s("4712")}})}});
    insert("stueckliste", "stu_nid", {{s("stu_nst2id"), k1}, {s("stu_cpos"), s("1")}, {s("stu_nmenge"), 3}, {s("stu_ndispid"), 2}, {s("stu_cartbez"), s("Lasche")}});
    insert("stueckliste", "stu_nid", {{s("stu_nst2id"), k2}, {s("stu_cpos"), s("1")}, {s("stu_nmenge"), 1}, {s("stu_ndispid"), 5}, {s("stu_cartbez"), s("Rohr")}});
    QStringList gesehen;
    QTimer uhr;
    uhr.setInterval(20);
    // openEntryForm returns only after both dialogs are closed. The timer repeats because they
    // come one after the other; a tick with no modal widget finds a null pointer, fails both casts
    // and does nothing.
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* liste = qobject_cast<frame::AuswahlWindow*>(w)) {
            gesehen << liste->windowTitle();
            liste->ok();
        } else if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == u"anhaenge") {
            gesehen << d->windowTitle();
            d->accept();
        }
    });
    uhr.start();
    // The second argument is one nested list of both ids, not two separate arguments.
    EXPECT_TRUE(nav::openEntryForm({s("matanf"), {112, QVariantList{k1, k2}}}));
    uhr.stop();
    // Compares the whole list, so a missing dialog, a third one or the wrong order fails.
    EXPECT_EQ(gesehen, (QStringList{s("Materialanforderungen"), s("Anhänge")}));
    EXPECT_FALSE(messages.shownTexts().join(u'\n').contains(s("nicht gespeichert"))) << messages.shownTexts().join(u'\n').toStdString();
    // Both order numbers stand in one field, joined by a semicolon in the order the headers were
    // marked.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM bestell WHERE bes_nstatus = 10 AND bes_caufnr = '4711;4712'")), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM bestelldetails")), 2);
    bool formOffen = false;
    // The form is recognised by its object name, so the test needs no header of the form class.
    for (QWidget* w : QApplication::topLevelWidgets())
        formOffen = formOffen || (w->isVisible() && w->objectName() == u"bestell");
    EXPECT_TRUE(formOffen) << "the request is shown in the purchase document form";
    fensterSchliessen();
}

TEST_P(BomListCallers, MenuEntryOpensTheWeightDialog) {
    bool offen = false;
    // Queued before the call and run once the dialog's event loop turns. reject() ends that loop
    // so that openEntryForm can return; if another widget is modal, offen stays false.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<purchase::bomlists::GewichtForm*>(QApplication::activeModalWidget())) {
            offen = d->windowTitle() == u"Gewicht pro Werkstoff";
            d->reject();
        }
    });
    EXPECT_TRUE(nav::openEntryForm({s("gewicht"), {}}));
    EXPECT_TRUE(offen);
}

// The shipped print definition of the order bills exports every marked bill once: the tick
// list opens once and the one filled workbook holds the lines of both.
TEST_P(BomListCallers, PrintDefinitionExportsTheMarkedBillsOnce) {
    const auto definitionen = output::ladeStandarddefinitionen(QStringLiteral(MIVO_SOURCE_DIR "/menu/ausdrucke.csv"));
    // Takes the first definition with status 9500. Its text and command are copied below, so the
    // test runs the command as shipped.
    const auto it = std::find_if(definitionen.begin(), definitionen.end(), [](const auto& d) { return d.status == 9500; });
    ASSERT_NE(it, definitionen.end());
    const qint64 k1 = insert("stueckliste2", "st2_nid", {{s("st2_naufid"), dokument(11, {{s("auf_cfaufnr"), s("4711")}})}});
    const qint64 k2 = insert("stueckliste2", "st2_nid", {{s("st2_naufid"), dokument(11, {{s("auf_cfaufnr"), s("4712")}})}});
    // The positions run against the marking order: the first bill's line has position 2, the
    // second bill's line position 1. This shows below whether the lines are sorted across the
    // bills.
    insert("stueckliste", "stu_nid", {{s("stu_nst2id"), k1}, {s("stu_cpos"), s("2")}, {s("stu_nmenge"), 3}, {s("stu_cartbez"), s("Lasche")}});
    insert("stueckliste", "stu_nid", {{s("stu_nst2id"), k2}, {s("stu_cpos"), s("1")}, {s("stu_nmenge"), 1}, {s("stu_cartbez"), s("Rohr")}});
    db::DataSession session(*db);
    // No bill id is passed to drucken itself; the ids reach it through this cursor of the session,
    // one ticked row per bill.
    db::Cursor& erg = session.createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical, 1, 0, {}, {}},
                                                         {s("interne_id"), db::FieldType::Integer, 4, 0, {}, {}}});
    for (const qint64 k : {k1, k2}) {
        erg.append();
        erg.setValue(s("auswahl"), db::Value(true));
        erg.setValue(s("interne_id"), db::Value(k));
    }
    sales::print::DruckDialogStand dialog;
    dialog.nstatus = 9500;
    dialog.auswahl = 2;
    sales::print::Druckeintrag e;
    e.text = it->text;
    e.befehl = it->befehl;
    e.status = it->status;
    e.standard = true;
    dialog.gewaehlt = e;
    sales::print::DruckKontext kontext;
    kontext.nuserlogin = frame::appContext().user.nuserlogin;
    QStringList gezeigt;
    // A copy of the current hooks. The replacement records the file instead of showing it and
    // refers to the local gezeigt, so it must not outlive this test.
    const purchase::bomoutputs::Ausgabedialoge vorher = purchase::bomoutputs::ausgabedialoge();
    purchase::bomoutputs::ausgabedialoge().zeigen = [&](const QString& d) { gezeigt << d; };
    int listen = 0;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (auto* liste = qobject_cast<frame::AuswahlWindow*>(QApplication::activeModalWidget())) {
            ++listen;
            // Stopped at the first list, so that no later tick counts the same list again while it
            // is open.
            uhr.stop();
            // A picture is taken only when the variable names a folder; a normal run skips it.
            if (const QString ordner = qEnvironmentVariable("MIVO_BOM_SHOTS"); !ordner.isEmpty())
                bildschirmfoto(QDir(ordner).filePath(s("stueckliste2_auswahl.png")));
            liste->ok();
        }
    });
    uhr.start();
    sales::print::drucken(session, dialog, kontext, 0, 0, nullptr);
    uhr.stop();
    // Put back before the ASSERT below, which would leave the function on failure with the hook
    // still set.
    purchase::bomoutputs::ausgabedialoge() = vorher;
    EXPECT_EQ(listen, 1);
    ASSERT_EQ(gezeigt.size(), 1) << messages.shownTexts().join(u'\n').toStdString();
    const auto blatt = test::lesen(gezeigt.front());
    // Rohr has position 1 and comes first although its bill was marked second; Lasche with
    // position 2 follows in the next row. Both lines in one workbook prove the single export.
    EXPECT_EQ(blatt.at(8).value(2), s("Rohr"));
    EXPECT_EQ(blatt.at(9).value(2), s("Lasche"));
    // Removes the workbook's whole folder, not just the file.
    QDir(QFileInfo(gezeigt.front()).path()).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(Engines, BomListCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
