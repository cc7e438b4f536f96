// The hour positions of a document marked labour leasing, as the program registers their
// dialog, opened the ways its callers open it: the position editor asked for a stored position,
// the document's "Neue Position" in the current group and its "Kopieren" of the selected
// position. Each time the hours are edited and saved. The leased workers' dialog as the
// labour-leasing form opens it by name.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/Kopieren.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/leasing/rates/forms/PosAuelForm.h"
#include "sales/leasing/rates/forms/PosRegForm.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace mivo {
namespace {

// Here even table and column names carry umlauts, such as "stundenzuschläge" and "auf_laül", so
// names passed to SQL depend on the UTF-8 decoding too.
QString s(const char* text) { return QString::fromUtf8(text); }

using sales::leasing::forms::PosAuelForm;
using sales::leasing::forms::PosRegForm;

// Brings its own scratch database with only the tables listed, and points the program's context at
// it. Two documents are marked for leasing, an invoice and a contract; the invoice holds one group
// and one stored position.
class LeasingCallers : public ::testing::TestWithParam<db::Engine> {
protected:
    // Registration is needed once for the whole suite, while the database is made anew for each
    // test.
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        // The order matters: connection, then tables, then the context pointing to the connection,
        // and the rows last.
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"artikel", "adresse", "person", "auftrag", "auftragdetail", "adtzusatz", "auftragzusatz", "posgruppen",
                                       "mengeneinheit", "lohnart", "auftragdetail2", "stundenzuschläge", "umsatzsteuer", "journal",
                                       "histuser", "loeschprotokoll", "sperren", "berechtigungen", "kategorien", "katzuordnung", "nummern",
                                       "ntabelle", "uiconfig", "columnsort", "preisklassen", "preisklasse_auftrag", "buchungen",
                                       "auftragquoten", "anschrift", "waehrung", "skonto", "texte"});
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = db.get();
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = QStringLiteral(MIVO_SOURCE_DIR);
        ctx.user.nuserlogin = 1;
        // The persons' row of the navigator registry, as the start fills it after the login.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            // Only code 8, the persons, has a row; any other code is answered as not registered.
            if (code != 8)
                return std::nullopt;
            ui::LookupTypeRow r;
            r.nstatus = code;
            r.table = s("person");
            r.idField = s("per_nid");
            r.key = s("PER");
            return r;
        });
        const auto neu = [this](const char* t, const char* k, QVariantMap v) { return test::insertKeyedRow(*db, s(t), s(k), std::move(v)); };
        // The only unit of measure in the database. The new position is later expected to carry it
        // without the test choosing one.
        stunde = neu("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Std.")}, {s("ein_ntyp"), 5}});
        // Written with plain SQL because the id is fixed: the position below refers to wage type 5
        // by number.
        db->exec(s("INSERT INTO lohnart (loh_nid, loh_cbez, loh_nsatz) VALUES (5, 'Nachtzuschlag', 25)"));
        const qint64 ust = neu("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 19}});
        rechnung = neu("auftrag", "auf_nid", {{s("auf_nstatus"), 13}, {s("auf_cfaufnr"), s("R-1")}, {s("auf_laül"), true}, {s("auf_nust"), ust}});
        vertrag = neu("auftrag", "auf_nid", {{s("auf_nstatus"), 3011}, {s("auf_cfaufnr"), s("AÜ-1")}, {s("auf_laül"), true}, {s("auf_nust"), ust}});
        gruppe = neu("posgruppen", "pog_nid", {{s("pog_naufid"), rechnung}, {s("pog_cgrp"), s("März")}, {s("pog_nsort"), 1}});
        // The rates fit together: a rebate of -25 % on 40.00 is a surcharge and gives 40.00 x 1.25
        // = 50.00. No group is set, which the copy at the end of the first test relies on.
        position = neu("auftragdetail", "adt_nid",
                       {{s("adt_naufid"), rechnung}, {s("adt_npos"), s("001")}, {s("adt_nlohid"), 5}, {s("adt_nvko"), s("40.00")},
                        {s("adt_nrab"), s("-25")}, {s("adt_nvk"), s("50.00")}, {s("adt_nmenge"), 1}, {s("adt_neinid"), stunde},
                        {s("adt_mpos"), s("Nachtzuschlag")}});
    }
    // The source is held outside the fixture, so it is emptied here to keep it from answering in
    // later tests.
    void TearDown() override { ui::setLookupTypeSource({}); }
    // A column name cannot be bound as a parameter, so it is put into the statement, quoted; the
    // id is bound.
    QVariant feld(const char* f, qint64 id) {
        return db->scalar(QStringLiteral("SELECT \"%1\" FROM \"auftragdetail\" WHERE \"adt_nid\" = ?").arg(s(f)), {id});
    }
    // Runs the call; the hour dialog it opens gets the hours typed and OK. The position the
    // dialog stood on, 0 when none opened.
    qint64 bearbeiten(const std::function<void()>& aufruf, const QString& stunden) {
        qint64 gesehen = 0;
        // Armed before `aufruf`, which blocks while the dialog is open. The locals are taken by
        // reference, as they are filled during that call.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PosRegForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The id and the group are noted before OK, because the dialog is done with after it.
            gesehen = dialog->position().id();
            gruppeGesehen = dialog->position().position().value(s("adt_npogid")).toInt();
            dialog->menge->setText(stunden);
            // The typed text is confirmed like an entry in the box before OK, so that the new
            // hours are what gets saved.
            dialog->menge->confirm();
            dialog->okClick();
        });
        aufruf();
        return gesehen;
    }
    // The sales document form's object on the invoice, its position list on the stored position.
    sales::SalesDocument& beleg() {
        // Each call builds a new document and destroys the former one, so a reference from an
        // earlier call must not be used afterwards.
        doc = std::make_unique<sales::SalesDocument>(*db);
        db::DataSession& ses = doc->session();
        // The three tables are opened under the names the document looks them up by, each limited
        // to the rows of the invoice.
        ses.openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::byKey(s("auf_nid"), rechnung));
        ses.openTable(s("auftragdetail"), s(sales::SalesDocument::kPositionen), db::OpenSpec::byKey(s("adt_naufid"), rechnung));
        ses.openTable(s("posgruppen"), s(sales::SalesDocument::kGruppen), db::OpenSpec::byKey(s("pog_naufid"), rechnung));
        doc->auftrag().first();
        // Makes the stored position the selected one; "Kopieren" takes its source from where this
        // cursor stands.
        doc->cursor(sales::SalesDocument::kPositionen).locateById(position);
        // The state that the form would keep is set by hand: the id in both places, marked as
        // saved, with the status 13 the invoice row has.
        doc->aufnid = rechnung;
        doc->stand.nid = rechnung;
        doc->stand.lsaved = true;
        doc->nstatus = 13;
        return *doc;
    }
    // Members go in reverse order, and this order is needed: the document before the database it
    // refers to, the context before the connection it points to, and the connection before its
    // scratch database.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    frame::ScriptedMessageService messages;
    std::unique_ptr<sales::SalesDocument> doc;
    // `gruppeGesehen` starts at -1 so that a dialog never seen differs from a position without a
    // group, which reads as 0.
    qint64 stunde = 0, rechnung = 0, vertrag = 0, gruppe = 0, position = 0, gruppeGesehen = -1;
};

// Checks three ways into the same dialog. Each time the returned id tells which position the
// dialog stood on, and the table tells whether the hours were saved.
TEST_P(LeasingCallers, EachWayOpensTheHourDialogWhichSaves) {
    ASSERT_TRUE(nav::entryFormRegistered(s("pos_reg")));
    // The position editor hands a stored position over, on the invoice of hours and on the
    // contract (3011) alike.
    const qint64 aufVertrag = test::insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                                                   {{s("adt_naufid"), vertrag}, {s("adt_nmenge"), 1}, {s("adt_neinid"), stunde}});
    // The call names the general form "position", yet the hour dialog must come up. Getting `pos`
    // back proves both the dialog and the row, since 0 would mean that no hour dialog was seen.
    // The quantity then goes from 1 to 6.
    for (const auto& [pos, auf] : {std::pair{position, rechnung}, std::pair{aufVertrag, vertrag}}) {
        EXPECT_EQ(bearbeiten([&] { nav::openEntryForm({s("position"), {pos, auf}, true}); }, s("6")), pos)
            << messages.shownTexts().join(s(" | ")).toStdString();
        EXPECT_DOUBLE_EQ(feld("adt_nmenge", pos).toDouble(), 6.0);
    }

    sales::PositionBefehlUmgebung u;
    // The commands get a callback for saving the document; here it just reports success, as the
    // invoice is already stored.
    u.speichern = [] { return true; };
    // "Neue Position" in the document's current group.
    sales::SalesDocument& d = beleg();
    d.ngroup = gruppe;
    const qint64 neu = bearbeiten([&] { EXPECT_TRUE(sales::neuePosition(d, u)); }, s("3"));
    // Stops if no dialog was seen; the id must also differ from the stored position, or the old
    // row would have been edited.
    ASSERT_GT(neu, 0) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_NE(neu, position);
    // The group comes from `ngroup`, set just before the command, and is already there while the
    // dialog is open.
    EXPECT_EQ(gruppeGesehen, gruppe);
    EXPECT_DOUBLE_EQ(feld("adt_nmenge", neu).toDouble(), 3.0);
    EXPECT_EQ(feld("adt_neinid", neu).toLongLong(), stunde);

    // "Kopieren" of the selected position: its wage type and rates, no group.
    const qint64 kopie = bearbeiten([&] { EXPECT_TRUE(sales::kopieren(beleg(), u)); }, s("2"));
    ASSERT_GT(kopie, 0) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_NE(kopie, position);
    // The source position has no group and the rebuilt document had none set, so the group used a
    // moment ago must not turn up here.
    EXPECT_EQ(gruppeGesehen, 0);
    // Wage type 5 and the rate 50.00 come from the source, while the quantity is the typed 2 and
    // not the copied 1.
    EXPECT_EQ(feld("adt_nlohid", kopie).toInt(), 5);
    EXPECT_DOUBLE_EQ(feld("adt_nvk", kopie).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(feld("adt_nmenge", kopie).toDouble(), 2.0);
}

// Here the dialog is asked for with id 0 and the contract's id, where the position editor was
// given a stored position. An id above 0 seen in the open dialog shows that it stands on a row of
// its own.
TEST_P(LeasingCallers, TheWorkerDialogOpensByItsNameAndSaves) {
    qint64 gesehen = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PosAuelForm*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Kept for the queries after the dialog has closed, which find the saved rows by this id.
        gesehen = dialog->satz().id();
        dialog->normalstunden->setText(s("50,00"));
        dialog->normalstunden->confirm();
        dialog->okClick();
    });
    EXPECT_TRUE(nav::openEntryForm({s("pos_aül"), {0, vertrag}, true}));
    ASSERT_GT(gesehen, 0) << messages.shownTexts().join(s(" | ")).toStdString();
    // The 50,00 entered is not stored as it stands: 40 is expected in `adt_npreis2`, together with
    // exactly one row in "stundenzuschläge" for the same id.
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT adt_npreis2 FROM auftragdetail2 WHERE adt_nid = ?"), {gesehen}).toDouble(), 40.0);
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"stundenzuschläge\" WHERE std_nadtid = ?"), {gesehen}).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, LeasingCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
