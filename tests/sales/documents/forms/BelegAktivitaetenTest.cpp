/*
 * Exercises the side pages of the document form: activities, quotas, the type picker on the head
 * page, and the folder tree. The fixture registers factories for the activities and quotas pages,
 * and a test then creates a document, opens it, builds the form on it and brings up a page by its
 * caption. Lambdas take the place of the task editor, the archive filer and the archive search and
 * record their calls in locals of the test. Message answers are queued before the click that asks
 * the question. Several checks leave a page for "Daten" and come back, because activation is what
 * reloads it.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/nav/Subsystems.h"
#include "sales/documents/editor/Aktivitaeten.h"
#include "sales/documents/forms/BelegAktivitaetenSeite.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/BelegQuotenSeite.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/documents/forms/BelegartenAuswahl.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/ArchiveFiling.h"
#include "navigator/services/StartForm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QTreeWidgetItemIterator>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class BelegAktivitaetenTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        // Pages are found by name through a registration outside the fixture, so this has to
        // happen before a form is built.
        forms::registerBelegPanel(s("aktivitaeten"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            return static_cast<forms::BelegSeite*>(new forms::BelegAktivitaetenSeite(k, parent));
        });
        forms::registerBelegPanel(s("quoten"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            return static_cast<forms::BelegSeite*>(new forms::BelegQuotenSeite(k, parent));
        });
    }
    void TearDown() override {
        // An empty function takes a registration back. The editor and filer lambdas hold
        // references to locals of a finished test, so they have to be gone before another test can
        // trigger them.
        forms::registerBelegPanel(s("aktivitaeten"), {});
        forms::registerBelegPanel(s("quoten"), {});
        nav::unregisterEntryForm(s("aufgab"));
        ui::setArchiveFiler({});
        FormTenant::TearDown();
    }
    template <class Seite>
    Seite* zeigen(forms::AuftragForm& f, const char* caption) {
        // Switches the page and returns the widget of the wanted type below its content, or null
        // if the page cannot be shown, has no content or holds another type. Callers therefore
        // assert the result before using it.
        if (!f.seitenrahmen()->zeigen(s(caption)))
            return nullptr;
        forms::BelegSeite* inhalt = f.seitenrahmen()->inhalt(s(caption));
        return inhalt ? inhalt->findChild<Seite*>() : nullptr;
    }
    // The grid's rows as the user sees them: Nr and Text.
    static QStringList zeilen(ui::BaseGrid* g) {
        QStringList out;
        const QAbstractItemModel* m = g->model();
        // Reads the model rather than the painted cells, so rows scrolled out of view count too.
        // Column 0 is the number and column 3 the text, giving for example "AU-5|Neu im Editor".
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString().trimmed() + u'|' + m->index(r, 3).data().toString().trimmed();
        return out;
    }
    qint64 aufgabe(qint64 beleg, const char* betreff, const QDateTime& erinnerung) {
        // auf_naufid ties the task to its document. The returned key is what the editor later
        // receives as its first argument.
        return insert("aufgaben", "auf_nid", {{s("auf_naufid"), beleg}, {s("auf_cbetreff"), s(betreff)}, {s("auf_tnotify"), erinnerung}});
    }
};

// The page lists the tasks of the document and of the documents linked through positions, in
// six columns; deleting (administrator, Yes) empties the row at once, a task added through the
// editor shows with the next activation. The buttons stay usable on a read-only document.
TEST_P(BelegAktivitaetenTest, TheActivitiesPageListsEditsAndDeletesTasks) {
    // Login 1 is the administrator here; without it the delete button would stay disabled and the
    // second half of the test could not run.
    ctx().user.nuserlogin = 1;
    const qint64 angebot = belegMitZusatz(10, {{s("auf_cfaufnr"), s("AN-5")}});
    const qint64 auf = belegMitZusatz(11, {{s("auf_cfaufnr"), s("AU-5")}, {s("auf_ndach"), angebot}});
    // The order position keeps the id of the offer position in adt_nadtid1. This link is what
    // brings the offer's task onto the order's page.
    position(auf, "10", "1", {{s("adt_nadtid1"), position(angebot, "10", "1")}});
    aufgabe(angebot, "Angebot nachfassen", QDateTime(QDate(2027, 1, 2), QTime(8, 0)));
    const qint64 rueckruf = aufgabe(auf, "Rückruf beim Kunden", QDateTime(QDate(2027, 3, 1), QTime(9, 0)));

    std::vector<QVariantList> editor;
    // Stands in for the task editor. A first argument of 0 means a new task, so the lambda stores
    // one itself, as a user saving in the editor would; any other value is the id of the task to
    // edit.
    nav::registerEntryForm(s("aufgab"), [&](const nav::EntryFormCall& c) {
        editor.push_back(c.args);
        if (c.args.value(0).toInt() == 0)
            aufgabe(auf, "Neu im Editor", QDateTime(QDate(2027, 5, 1), QTime(7, 0)));
        return true;
    });

    // The document is declared before the form, so that the form, which works on *doc, is
    // destroyed first. The read-only flag is set in between because the form is to be built with
    // it.
    auto doc = geoeffnet(auf);
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    auto* seite = zeigen<forms::BelegAktivitaetenSeite>(*f, "Aktivitäten");
    ASSERT_TRUE(seite);
    ui::BaseGrid* g = seite->grid();
    // The later reminder stands on top: 1 March 2027 before 2 January 2027. The task the editor
    // adds for 1 May goes above both.
    EXPECT_EQ(zeilen(g), (QStringList{s("AU-5|Rückruf beim Kunden"), s("AN-5|Angebot nachfassen")}));
    QStringList kopf;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        kopf << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(kopf, (QStringList{s("Nr"), s("Datum"), s("Uhrzeit"), s("Text"), s("User"), s("erinnerung")}));
    for (ui::BaseButton* b : {seite->hinzufuegen(), seite->loeschen(), seite->bearbeiten(), seite->ablage()})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();

    g->selectRow(0);
    seite->bearbeiten()->click();
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].value(0).toLongLong(), rueckruf);

    seite->hinzufuegen()->click();
    ASSERT_EQ(editor.size(), 2u);
    // A new task has id 0 and carries the customer and the document in the last two arguments, so
    // that the editor can link it.
    EXPECT_EQ(editor[1], (QVariantList{0, 0, 0, 0, 0, kunde, auf}));
    // The table holds three tasks by now, but the grid still shows the two it loaded.
    EXPECT_EQ(zeilen(g).size(), 2) << "listed after the next activation";
    if (const QString datei = qEnvironmentVariable("MIVO_AKTIVITAETEN_SHOT"); !datei.isEmpty()) {
        f->resize(1100, 700);
        // Only the page change matters here, so the result is ignored. Going away and back reloads
        // the grid and puts the new task into the picture.
        zeigen<forms::BelegAktivitaetenSeite>(*f, "Daten");
        zeigen<forms::BelegAktivitaetenSeite>(*f, "Aktivitäten");
        bildschirmfoto(datei);
    }
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Daten")));
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Aktivitäten")));
    EXPECT_EQ(zeilen(g).first(), s("AU-5|Neu im Editor"));

    // After the reload the rows are the new task, the callback and the offer's task, so row 1 is
    // the callback whose id is checked below.
    g->selectRow(1);
    // The answer must be waiting before the click, as the question is asked while click() is
    // running.
    messages.answerMessage(frame::ResultYes);
    seite->loeschen()->click();
    EXPECT_EQ(messages.shownTexts().back(), s("Wirklich löschen"));
    EXPECT_EQ(zeilen(g), (QStringList{s("AU-5|Neu im Editor"), s("AN-5|Angebot nachfassen")})) << "gone at once";
    // Counts rows not marked as deleted, so the check holds whether the row is removed or only
    // flagged. The engines may spell false differently, hence falseLiteral().
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_nid\" = ? AND \"row_deleted\" = ") + db->falseLiteral(), {rueckruf}), 0);
    EXPECT_TRUE(f->abbrechenClick());
}

// The archive search belongs to the labour-leasing form's page only; it searches the document's
// number (trimmed) under its kind, and says so when the search is not there.
TEST_P(BelegAktivitaetenTest, TheLeasingFormsPageSearchesTheArchive) {
    // The two trailing blanks test the trimming: the search below has to receive "AU-7".
    const qint64 auf = belegMitZusatz(11, {{s("auf_cfaufnr"), s("AU-7  ")}});
    {
        // The inner block closes the first form and document before the same document is opened
        // again.
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        auto* seite = zeigen<forms::BelegAktivitaetenSeite>(*f, "Aktivitäten");
        ASSERT_TRUE(seite);
        EXPECT_TRUE(seite->archiv()->isHidden());
        EXPECT_TRUE(f->abbrechenClick());
    }
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    // The page recognises the leasing form by its object name. The name is set before the page is
    // shown, since the same document under the default name keeps the button hidden.
    f->setObjectName(QString::fromUtf8("auftrag_aül"));
    f->show();
    auto* seite = zeigen<forms::BelegAktivitaetenSeite>(*f, "Aktivitäten");
    ASSERT_TRUE(seite);
    EXPECT_FALSE(seite->archiv()->isHidden());
    messages.answerMessage(frame::ResultOk);
    // No search is registered yet, so this click has to end in the message instead of a call.
    seite->archiv()->click();
    EXPECT_EQ(messages.shownTexts().back(), s("elosuche nicht verfügbar"));
    QVariantMap gesucht;
    nav::registerSubsystem(s("elosuche"), [&](const QVariantMap& args, QVariantMap&) {
        gesucht = args;
        return true;
    });
    seite->archiv()->click();
    // TearDown does not clear this registration, and the lambda writes to the local gesucht, so it
    // is removed right after its only use.
    nav::registerSubsystem(s("elosuche"), {});
    EXPECT_EQ(gesucht.value(s("csuch")).toString(), s("AU-7"));
    EXPECT_EQ(gesucht.value(s("nstatus")).toInt(), 11);
    EXPECT_TRUE(f->abbrechenClick());
}

// Another user than the administrator finds "Löschen" disabled.
TEST_P(BelegAktivitaetenTest, OnlyTheAdministratorMayDelete) {
    const qint64 auf = belegMitZusatz(11);
    // With a task in the list, an empty grid cannot be the reason for the disabled button. The
    // login is left as the fixture sets it.
    aufgabe(auf, "Rückruf", QDateTime(QDate(2027, 3, 1), QTime(9, 0)));
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    auto* seite = zeigen<forms::BelegAktivitaetenSeite>(*f, "Aktivitäten");
    ASSERT_TRUE(seite);
    EXPECT_FALSE(seite->loeschen()->isEnabled());
    EXPECT_TRUE(seite->bearbeiten()->isEnabled());
    EXPECT_TRUE(f->abbrechenClick());
}

// A double click edits the row's task; "ELO-Ablage" files the row's first attachment under the
// document.
TEST_P(BelegAktivitaetenTest, DoubleClickEditsAndTheArchiveTakesTheFirstAttachment) {
    const qint64 auf = belegMitZusatz(11);
    const QString datei = folder.filePath(s("zeichnung.pdf"));
    // Opening for writing creates an empty file, and the temporary closes it at the end of the
    // statement. The second attachment path is not created.
    QFile(datei).open(QIODevice::WriteOnly);
    // auf_manhang holds one path per line, so the first attachment is the text before the line
    // break.
    const qint64 t = insert("aufgaben", "auf_nid",
                            {{s("auf_naufid"), auf}, {s("auf_cbetreff"), s("Zeichnung")}, {s("auf_manhang"), datei + s("\n/weg/zwei.pdf")}});
    std::vector<qint64> bearbeitet;
    nav::registerEntryForm(s("aufgab"), [&](const nav::EntryFormCall& c) {
        bearbeitet.push_back(c.args.value(0).toLongLong());
        return true;
    });
    std::vector<std::pair<qint64, QString>> abgelegt;
    ui::setArchiveFiler([&](qint64 id, const QString& file, int, QString*) {
        abgelegt.emplace_back(id, file);
        return true;
    });
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    auto* seite = zeigen<forms::BelegAktivitaetenSeite>(*f, "Aktivitäten");
    ASSERT_TRUE(seite);
    const QModelIndex zelle = seite->grid()->model()->index(0, 3);
    // Emitting the signal by hand does not move the current cell, so it is set first. The archive
    // button further down works on this row as well.
    seite->grid()->setCurrentIndex(zelle);
    emit seite->grid()->doubleClicked(zelle);
    EXPECT_EQ(bearbeitet, std::vector<qint64>{t});
    seite->ablage()->click();
    // One entry, filed under the document id and not the task id, shows that the second attachment
    // was left out.
    EXPECT_EQ(abgelegt, (std::vector<std::pair<qint64, QString>>{{auf, datei}}));
    EXPECT_TRUE(f->abbrechenClick());
}

// A position quota: the message on every activation, grid and "Hinzufügen" disabled for good;
// otherwise the document's own quotas are listed and the button is usable unless read-only.
TEST_P(BelegAktivitaetenTest, QuotasOfPositionsLockTheQuotasPage) {
    struct Fall {
        const char* name;
        bool positionsquote;
        bool lesend;
    };
    for (const Fall& fall : {Fall{"whole document", false, false}, Fall{"a position quota", true, false}, Fall{"read-only", false, true}}) {
        SCOPED_TRACE(fall.name);
        const qint64 auf = belegMitZusatz(11);
        // auq_nadtid 0 marks a quota for the whole document; the 5 used below makes it a quota of
        // a position. The test adds no such position, as the value in the row is enough.
        insert("auftragquoten", "auq_nid", {{s("auq_naufid"), auf}, {s("auq_nadtid"), 0}, {s("auq_nmonat"), 4}, {s("auq_njahr"), 2027}});
        if (fall.positionsquote)
            insert("auftragquoten", "auq_nid", {{s("auq_naufid"), auf}, {s("auq_nadtid"), 5}, {s("auq_nmonat"), 5}, {s("auq_njahr"), 2027}});
        auto doc = geoeffnet(auf);
        doc->lreadonly = fall.lesend;
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        // Taken after opening and before the first activation, so that the difference below counts
        // only what the page itself reports.
        const std::size_t vorher = messages.shown().size();
        auto* seite = zeigen<forms::BelegQuotenSeite>(*f, "Quoten");
        ASSERT_TRUE(seite);
        // One row is expected in all three cases. With a position quota the table has two rows for
        // the document, of which the page lists only one.
        EXPECT_EQ(seite->grid()->model()->rowCount(), 1);
        EXPECT_EQ(seite->grid()->model()->columnCount(), 4);
        EXPECT_EQ(seite->grid()->isEnabled(), !fall.positionsquote);
        EXPECT_EQ(seite->hinzufuegen()->isEnabled(), !fall.positionsquote && !fall.lesend);
        ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Daten")));
        // Neither a refresh nor a second activation may turn the button on again.
        f->seitenrahmen()->auffrischen();
        ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Quoten")));
        EXPECT_EQ(seite->hinzufuegen()->isEnabled(), !fall.positionsquote && !fall.lesend);
        // The page was activated twice, at zeigen and after the detour to "Daten", which makes two
        // messages with a position quota and none otherwise.
        EXPECT_EQ(messages.shown().size() - vorher, fall.positionsquote ? 2u : 0u) << "told on every activation";
        if (fall.positionsquote)
            EXPECT_EQ(messages.shownTexts().back(), s("Es wurden Positionen diese Auftrages einzeln quotiert\n"
                                                       "Daher ist eine auftragsweise Quotierung nicht mehr zulässig"));
        else if (!fall.lesend) {
            // Left out for the read-only case, where the button is disabled and click() would do
            // nothing.
            seite->hinzufuegen()->click();
            EXPECT_EQ(messages.shownTexts().back(), s("Quote hinzufügen nicht verfügbar"));
        }
        EXPECT_TRUE(f->abbrechenClick());
    }
}

// The document type picker lists the types by text and writes the chosen id into the buffer;
// on a locked document it is disabled.
TEST_P(BelegAktivitaetenTest, TheDocumentTypePicker) {
    for (const auto& [id, text] : {std::pair{4, "Projektauftrag"}, std::pair{1, "Serienfertigung"}})
        db->exec(s("INSERT INTO \"auftragsarten\" (\"aau_nid\", \"aau_ctext\") VALUES (?, ?)"), {id, s(text)});
    for (const bool gesperrt : {false, true}) {
        SCOPED_TRACE(gesperrt ? "locked" : "open");
        const qint64 auf = belegMitZusatz(13, {{s("auf_naauid"), 1}, {s("auf_lsperre"), gesperrt}});
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        forms::BelegartenAuswahl* art = f->kopfseite()->belegart();
        ASSERT_TRUE(art);
        EXPECT_EQ(art->count(), 2);
        EXPECT_EQ(art->currentText().trimmed(), s("Serienfertigung"));
        EXPECT_EQ(art->isEnabled(), !gesperrt);
        if (!gesperrt) {
            // In Qt setCurrentIndex does not raise activated, which is sent only for a user's
            // choice, so the test emits it itself.
            art->setCurrentIndex(1);
            emit art->activated(1);  // as the user picks it
            EXPECT_EQ(doc->auftrag().value(s("auf_naauid")).toInt(), 4);
            // Only the open document has a changed buffer, so only here does Cancel have a
            // question to be answered.
            messages.answerMessage(frame::ResultYes);  // cancel the change
        }
        EXPECT_TRUE(f->abbrechenClick());
    }
}

// The folder page shows the folders of the kind with the document's folder ticked; showing it
// again does not file the document a second time.
TEST_P(BelegAktivitaetenTest, TheFolderPageShowsTheDocumentsFolders) {
    // Both folders belong to kind 11 and should appear, but the document is filed only in the
    // first.
    const qint64 ablage = ordner("11_", "Aufträge 2027", 11);
    ordner("12_", "Reklamationen", 11);
    const qint64 auf = belegMitZusatz(11);
    ablegen(auf, ablage, 11);
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    ASSERT_TRUE(f->seitenrahmen()->seiten().contains(s("Kategorien")));
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Kategorien")));
    ui::KatTreeView* baum = f->kategorien();
    EXPECT_EQ(baum->nodeCount(), 2);
    QStringList angehakt;
    // The iterator also visits nested folders. Partly checked nodes are not counted as ticked.
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            angehakt << (*it)->text(0).trimmed();
    EXPECT_EQ(angehakt, QStringList{s("Aufträge 2027")});
    if (const QString datei = qEnvironmentVariable("MIVO_ORDNER_SHOT"); !datei.isEmpty())
        bildschirmfoto(datei);
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Daten")));
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Kategorien")));
    // Setting the ticks while the page loads must not count as the user filing the document, or
    // Cancel would find changes.
    EXPECT_FALSE(doc->session().hasPendingChanges());
    EXPECT_TRUE(f->abbrechenClick());
    // The single row is the one ablegen wrote; a second filing would make it 2.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"katzuordnung\" WHERE \"akt_nzuord\" = ?"), {auf}), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegAktivitaetenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
