/*
 * Runs the print definition form, the layout editor, the report list and the order dialog against
 * a tenant database, once per engine from test::engines(). The forms are driven without dialogs:
 * file chooser and layout editor are replaced by lambdas set through static hooks, so a test
 * decides which path is chosen and sees which one is opened. Results are then checked where they
 * end up, in uausdrucke rows, in report files in the scratch folder, or in the print list that
 * liste() builds from both. Since the hooks outlive a form, the fixture clears them after each
 * test.
 */
#include "tests/sales/print/DefinitionTenant.h"

#include "sales/print/ModirepListe.h"
#include "sales/print/forms/AusdruckSortieren.h"
#include "sales/print/forms/ModirepEditor.h"
#include "sales/print/forms/ModirepForm.h"
#include "sales/print/forms/UrepsForm.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>

namespace mivo::test {
namespace {

using sales::print::UrepsForm;
using A = ui::ButtonSet;

const QByteArray kLayout = R"({"name": "x", "page": {"width": 210, "height": 297}, "bands": {}})";

class Ureps : public DefinitionTenant {
protected:
    // The installed lambdas capture locals of the test body by reference. Left in place, they
    // would be called by a later test after those locals are gone, so both hooks are emptied
    // before the base class tears down.
    void TearDown() override {
        UrepsForm::setzeDateiwahl({});
        sales::print::setzeVorlagenEditor({});
        DefinitionTenant::TearDown();
    }
    ui::FormSetup setup(db::Database& on) {
        ui::FormSetup s;
        s.database = &on;
        s.formName = u8("ureps");
        return s;
    }
    // One row added and saved with the button set, as the user does.
    static qint64 hinzufuegen(UrepsForm& form, const char* titel) {
        EXPECT_TRUE(form.runAction(A::Add));
        // Read between the two clicks: the new row already has its id while it is still unsaved,
        // and this is the value the caller compares.
        const qint64 id = form.session().cursor(u8("uausdrucke"))->id();
        form.titel->setText(u8(titel));
        EXPECT_TRUE(form.titel->confirm());
        EXPECT_TRUE(form.runAction(A::Add));  // while adding, the button saves
        return id;
    }
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the callers.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(Ureps, TwoWorkstationsAddingAtOnceGetDistinctIds) {
    eigene(13, "Vorhanden", 10, "REPORT FORM reports\\rechnung");
    eigene(14, "Anderer Typ", 10, "REPORT FORM reports\\lieferschein");
    // The second form works over its own connection, so neither form sees the other's unsaved row
    // through a shared one.
    auto second = connect();
    UrepsForm eins(setup(*db), 13);
    UrepsForm zwei(setup(*second), 13);
    ASSERT_TRUE(eins.geoeffnet() && zwei.geoeffnet());
    EXPECT_EQ(eins.titel->text(), u8("Vorhanden"));

    // Both add, then both save, interleaved as two workstations closing at the same time.
    ASSERT_TRUE(eins.runAction(A::Add));
    // Both forms hold an unsaved row before either saves, and they save in the opposite order to
    // adding. An id merely computed as highest plus one at this point would be handed out twice.
    ASSERT_TRUE(zwei.runAction(A::Add));
    eins.titel->setText(u8("Eins"));
    zwei.titel->setText(u8("Zwei"));
    ASSERT_TRUE(eins.titel->confirm() && zwei.titel->confirm());
    ASSERT_TRUE(zwei.runAction(A::Add));
    ASSERT_TRUE(eins.runAction(A::Add));
    const qint64 drei = hinzufuegen(eins, "Drei");
    const qint64 vier = hinzufuegen(zwei, "Vier");
    EXPECT_NE(drei, vier);

    QSet<qint64> ids;
    const QString sql = u8("SELECT \"uau_nid\", \"status\" FROM \"uausdrucke\" WHERE \"row_deleted\" = ? AND \"text\" <> ?");
    QSqlQuery q = db->exec(sql, {false, u8("Anderer Typ")});
    int rows = 0;
    while (q.next()) {
        ++rows;
        ids.insert(q.value(0).toLongLong());
        EXPECT_EQ(q.value(1).toInt(), 13);
        EXPECT_GT(q.value(0).toLongLong(), 0);
    }
    // Five rows are Vorhanden, Eins, Zwei, Drei and Vier; the row of type 14 is filtered out by
    // its text. The set must be just as large, as a repeated id would shrink it.
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(ids.size(), 5);
    EXPECT_TRUE(eins.cancelClick());
    EXPECT_TRUE(zwei.cancelClick());
}

TEST_P(Ureps, ReportFilesAreChosenRelativeAndAppended) {
    UrepsForm form(setup(*db), 51);
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_EQ(form.session().cursor(u8("uausdrucke"))->rowCount(), 0);  // empty, ready to add
    QStringList gewaehlt{folder.filePath(u8("reports/rechnung.report.json")), folder.filePath(u8("reports/lieferschein.report.json")),
                         QString()};
    // Each call of the chooser consumes one entry, so the remaining size tells whether it was
    // asked at all. The null string at the end stands for a cancelled choice.
    UrepsForm::setzeDateiwahl([&](QWidget*, const QString&) { return gewaehlt.takeFirst(); });
    form.reportWaehlen(true);  // browsing: nothing changes
    EXPECT_EQ(gewaehlt.size(), 3);

    ASSERT_TRUE(form.runAction(A::Add));
    form.reportWaehlen(true);
    EXPECT_EQ(form.reports->toPlainText(), u8("reports\\rechnung.report.json"));
    // With false the choice goes on a new line below the existing one. Paths are stored relative
    // to the scratch folder and with backslashes, although they were chosen as absolute paths with
    // slashes.
    form.reportWaehlen(false);
    EXPECT_EQ(form.reports->toPlainText(), u8("reports\\rechnung.report.json\nreports\\lieferschein.report.json"));
    form.reportWaehlen(false);  // cancelled chooser
    EXPECT_EQ(form.reports->toPlainText().count(u8("\n")), 1);

    QString bearbeitet;
    sales::print::setzeVorlagenEditor([&](QWidget*, const QString& pfad) { bearbeitet = pfad; });
    form.reportBearbeiten();
    // Of the two lines the first is opened, turned back into a full path. Canonical paths are
    // compared because the same file may be spelled differently, for example through a linked temp
    // folder.
    EXPECT_EQ(QFileInfo(bearbeitet).canonicalFilePath(), QFileInfo(folder.filePath(u8("reports/rechnung.report.json"))).canonicalFilePath());

    form.titel->setText(u8("Gutschrift eigen"));
    ASSERT_TRUE(form.titel->confirm());
    ASSERT_TRUE(form.runAction(A::Add));
    EXPECT_EQ(db->scalar(u8("SELECT \"status\" FROM \"uausdrucke\" WHERE \"text\" = ?"), {u8("Gutschrift eigen")}).toInt(), 51);
    // The saved definition is offered, its report found.
    EXPECT_TRUE(texte(liste(51)).contains(u8("Gutschrift eigen")));
}

TEST_P(Ureps, ALayoutFailingTheLoadCheckIsNotSaved) {
    const QString path = folder.filePath(u8("reports/angebot.report.json"));
    // The refused texts fail at different depths: cut off JSON, valid JSON that is an array
    // instead of an object, and an object whose band height is a word. The valid layout must stay
    // last, because the editor checks below expect it in the file.
    const struct {
        QByteArray text;
        bool saved;
    } cases[] = {
        {"{ \"name\": ", false},
        {"[1, 2]", false},
        {R"({"bands": {"detail": {"height": "hoch"}}})", false},
        {kLayout, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray before = read(path);
        QString fehler;
        EXPECT_EQ(sales::print::vorlageSpeichern(path, c.text, fehler), c.saved) << fehler.toStdString();
        // A refused save leaves the earlier bytes untouched, and the error text is filled exactly
        // when saving fails.
        EXPECT_EQ(read(path), c.saved ? c.text : before);
        EXPECT_EQ(fehler.isEmpty(), c.saved);
    }
    // The editor says why and keeps the text.
    sales::print::ModirepEditor editor(path);
    EXPECT_EQ(editor.text()->toPlainText().toUtf8(), kLayout);
    editor.text()->setPlainText(u8("kein Layout"));
    // The answer is queued before speichern() because the refusal shows a message that waits for
    // one.
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(editor.speichern());
    ASSERT_FALSE(messages.shownTexts().isEmpty());
    EXPECT_TRUE(messages.shownTexts().last().startsWith(u8("Die Vorlage wurde nicht gespeichert.")));
    EXPECT_EQ(read(path), kLayout);
    QString fehler;
    EXPECT_TRUE(sales::print::vorlageVorschau(path, kLayout, fehler).has_value()) << fehler.toStdString();
}

TEST_P(Ureps, TheFirmFolderReplacesTheReportFolder) {
    file(u8("reports/auftragsbestaetigung.report.json"));
    file(u8("reports/notiz.txt"));
    // Acme has no folder of its own and gets the common reports. Gamma has one without any report,
    // and its list is empty rather than falling back to the common ones. Names come from the file
    // name with each word capitalised, so "rechnung neu.report.json" shows as "Rechnung Neu";
    // notiz.txt is not listed.
    const struct {
        const char* firma;
        const char* firmenbericht;  // null: no folder of the firm
        QStringList names;
    } cases[] = {
        {"", nullptr, {u8("Angebot"), u8("Auftragsbestaetigung"), u8("Lieferschein"), u8("Rechnung")}},
        {"Acme", nullptr, {u8("Angebot"), u8("Auftragsbestaetigung"), u8("Lieferschein"), u8("Rechnung")}},
        {"Beta", "reports.Beta/rechnung neu.report.json", {u8("Rechnung Neu")}},
        {"Gamma", "reports.Gamma/leer.txt", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firma);
        if (c.firmenbericht)
            file(u8(c.firmenbericht));
        context->context().run.cfirma = u8(c.firma);
        sales::print::ModirepForm form;
        QStringList names;
        for (int r = 0; r < form.liste()->count(); ++r)
            names << form.liste()->item(r)->text();
        EXPECT_EQ(names.join(u8("|")).toStdString(), c.names.join(u8("|")).toStdString());
        EXPECT_EQ(form.liste()->currentRow(), c.names.isEmpty() ? -1 : 0);
        QString geoeffnet;
        sales::print::setzeVorlagenEditor([&](QWidget*, const QString& pfad) { geoeffnet = pfad; });
        // With an empty list there is no current row, and the call must leave the editor hook
        // uncalled.
        form.aendern();
        if (!c.names.isEmpty()) {
            EXPECT_EQ(geoeffnet, form.dateien().front().pfad);
        }
        EXPECT_EQ(geoeffnet.isEmpty(), c.names.isEmpty());
    }
}

TEST_P(Ureps, TheOrderListStoresTheDraggedOrder) {
    standard("1;10;A;REPORT FORM reports\\angebot;10;0;0;;1111;0;0\n"
             "2;10;B;REPORT FORM reports\\angebot;20;0;0;;1111;0;0\n");
    eigene(10, "C", 30, "REPORT FORM reports\\angebot");
    file(u8("vorlagen/Angebote/brief.doc"));
    sales::print::setzeVorlagenordner([](int) { return u8("Angebote"); });
    auto list = liste(10);
    ASSERT_EQ(list.size(), 4u);
    auto s = session();
    sales::print::AusdruckSortierenDialog dialog(*s, kUser, list);
    ASSERT_EQ(dialog.liste()->count(), 3);  // the template keeps its place after the definitions
    // takeItem hands the item over to the caller and insertItem gives it back to the list, which
    // together act like dragging C from row 2 to the top.
    QListWidgetItem* c = dialog.liste()->takeItem(2);
    dialog.liste()->insertItem(0, c);
    EXPECT_TRUE(dialog.speichern());
    EXPECT_EQ(texte(liste(10)).join(u8(" ")).toStdString(), "C A B Brief.doc");
    // The same list asked for with 8 keeps A B C, so the order saved for kUser does not spread to
    // it.
    EXPECT_EQ(texte(liste(10, 0, 8)).join(u8(" ")).toStdString(), "A B C Brief.doc");
}

INSTANTIATE_TEST_SUITE_P(Engines, Ureps, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
