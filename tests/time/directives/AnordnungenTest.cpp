// Company instructions: when they are due, the target and attachment list, the month's report
// rows; the display's two answers, the master form's picker, "..." and the deferred recycle
// bin, the navigator's due check opening the display, and the menu entries.
#include "tests/time/ZeitTenant.h"

#include "app/ProgramCommands.h"
#include "app/ProjectTimeForms.h"
#include "frame/menu/MenuCommands.h"
#include "platform/expr/Commands.h"
#include "time/directives/forms/AnordnungsberichtForm.h"
#include "frame/menu/MenuTable.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/report/PageModel.h"
#include "platform/db/DataSession.h"
#include "time/directives/Anordnungen.h"
#include "time/directives/forms/AnordnungAnzeige.h"
#include "time/directives/forms/AnordnungenForm.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseTextBox.h"
#include "navigator/services/StartForm.h"
#include "navigator/services/StartupNotices.h"

#include "tests/support/Bildschirmfoto.h"

#include <QApplication>
#include <QImage>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

using namespace mivo;
using mivo::test::t;
using namespace mivo::time::directives;

namespace {

// The table pins the edges of the due rule, mostly as the last day that is not due beside the
// first one that is.
TEST(Anordnungsfaelligkeit, IntervalsCountFromTheLastConfirmation) {
    struct Fall {
        int intervall;
        QDate zuletzt, heute;
        bool faellig;
    };
    const QDate montag(2024, 7, 1);
    // Interval 1 is due the next day and interval 2 after seven days: confirmed on 1 July, not due
    // on the 7th, due on the 8th. For interval 3 a confirmation of 31 January is not yet due on
    // the last day of February but on 1 March. Interval 6 is due on the same date a year later,
    // and interval 4 from 2 April is not due on 1 July. Without a confirmation, interval 0 is not
    // due while interval 6 is due at once.
    for (const Fall& f : {Fall{2, montag, QDate(2024, 7, 7), false}, Fall{2, montag, QDate(2024, 7, 8), true},
                          Fall{3, QDate(2024, 1, 31), QDate(2024, 2, 29), false}, Fall{3, QDate(2023, 1, 31), QDate(2023, 2, 28), false},
                          Fall{3, QDate(2023, 1, 31), QDate(2023, 3, 1), true}, Fall{1, montag, montag, false},
                          Fall{1, montag, montag.addDays(1), true}, Fall{0, {}, montag, false}, Fall{6, {}, montag, true},
                          Fall{6, QDate(2023, 7, 1), montag, true}, Fall{4, QDate(2024, 4, 2), montag, false}})
        EXPECT_EQ(navigator::directiveDue(f.intervall, f.zuletzt, f.heute), f.faellig) << f.intervall << " " << f.heute.toString().toStdString();
}

TEST(Anordnungsanhaenge, TargetsAndTheAttachmentList) {
    EXPECT_EQ(zielAusAuswahl(true, 5, 0), 0);  // picker closed without a choice: everybody
    EXPECT_EQ(zielAusAuswahl(false, 5, 0), 5);
    // One number holds each kind of target, told apart by its sign: 5 is person 5, -12 is group
    // 12, and 0 is everybody. Code that reads ano_nperid must therefore look at the sign before it
    // searches for a person.
    EXPECT_EQ(zielAusAuswahl(false, 0, 12), -12);
    EXPECT_EQ(zielAusAuswahl(false, 0, 0), 0);
    // Each entry ends with a carriage return, the last one too. Appending needs no separator
    // check, and removing an entry takes its own terminator along, whether it stands first or
    // last.
    const QString liste = anhangAnfuegen(anhangAnfuegen(QString(), t("a.pdf")), t("b.txt"));
    EXPECT_EQ(liste, t("a.pdf\rb.txt\r"));
    EXPECT_EQ(anhangEntfernen(liste, t("a.pdf")), t("b.txt\r"));
    EXPECT_EQ(anhangEntfernen(liste, t("b.txt")), t("a.pdf\r"));
    // Reading is more tolerant than writing: carriage return and line feed both separate, and the
    // empty pieces between them are dropped, so this mixed text gives just x and y.
    EXPECT_EQ(anhangZeilen(t("x\r\r\ny\n\r")), (QStringList{t("x"), t("y")}));
    // Stored paths are relative and written with backslashes. The leading dot part is dropped and
    // the separators are turned before the program folder is put in front.
    EXPECT_EQ(vollerPfad(t("/prog"), t(".\\Anhänge\\anordnungen\\a.pdf")), t("/prog/Anhänge/anordnungen/a.pdf"));
}

// Fixture for the tests that need a database. Its helpers write instructions and confirmations
// straight into the tables, so a test sets up its state without the forms and then checks what the
// forms or the navigator make of it.
class AnordnungenTest : public test::ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        test::createSchemaTables(*db, {"anordnungen", "anorddf", "uiconfig"});
        frame::AppContext& ctx = frame::appContext();
        // The attachment folder lies below this path, so the files that the forms copy or remove
        // stay inside the test's folder.
        ctx.paths.cdefpath = folder.path();
        app::registerProjectTimeForms();
        // On Linux the user's recycle bin lies under XDG_DATA_HOME. Pointing it into the test
        // folder keeps trashed attachments out of the real one.
        qputenv("XDG_DATA_HOME", folder.filePath(t("xdg")).toUtf8());
    }
    ui::FormSetup setup(const char* name, int typ = 0) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = t(name);
        s.typeCode = typ;
        return s;
    }
    // ziel follows the sign rule: a person's id, a negated group id, or 0 for everybody. An
    // invalid ab leaves ano_ddatum out of the row altogether, which is how a test gets an
    // instruction without a valid-from date.
    qint64 anordnung(const char* bez, qint64 ziel, int intervall, const QDate& ab = QDate(2024, 1, 1), const QString& anhang = {}) {
        QVariantMap m = {{t("ano_cbez"), t(bez)}, {t("ano_nperid"), ziel}, {t("ano_nivall"), intervall}, {t("ano_manhang"), anhang}};
        if (ab.isValid())
            m.insert(t("ano_ddatum"), ab);
        return insert("anordnungen", "ano_nid", m);
    }
    // Stores a confirmation for one user at a chosen moment, which the display itself could not do
    // for a past date or another user.
    void bestaetigt(qint64 ano, qint64 user, const QDateTime& wann) {
        insert("anorddf", "adf_nid", {{t("adf_nanoid"), ano}, {t("adf_nuser"), user}, {t("adf_ddatum"), time::stempel(wann)}});
    }
    // Counts the confirmations of all instructions and users together, so the expected numbers
    // grow through a test.
    int bestaetigungen() { return scalar(t("SELECT COUNT(*) FROM \"anorddf\"")).toInt(); }
    // Creates a small file in the test folder, or overwrites it, and returns its full path. The
    // file is closed when f goes out of scope, so callers can copy it right away.
    QString datei(const char* name) {
        QFile f(folder.filePath(t(name)));
        f.open(QIODevice::WriteOnly);
        f.write("Anordnung");
        return f.fileName();
    }
};

TEST_P(AnordnungenTest, GroupMembersAreDueSeparatelyAndFutureOrEmptyDatesAsTold) {
    const qint64 gruppe = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Werkstatt")}, {t("kat_ntyp"), 8}});
    const qint64 anna = person("Anna", 0), bernd = person("Bernd", 0);
    for (qint64 p : {anna, bernd})
        insert("katzuordnung", "akt_nid", {{t("akt_nzuord"), p}, {t("akt_nkatid"), gruppe}, {t("akt_nstatus"), 8}});
    const QDate heute(2024, 7, 8);
    // The negated id addresses the whole group with a single row, yet each member has to confirm
    // for himself.
    const qint64 werkstatt = anordnung("Staplerschein", -gruppe, 2);
    anordnung("Brandschutz", 0, 1, heute.addDays(1));  // valid only from tomorrow
    // Interval 0 without a confirmation is not due, so this row must turn up for nobody, although
    // it is meant for everybody.
    anordnung("Ruhend", 0, 0);
    const qint64 sofort = anordnung("Sofort", kUser, 6, QDate());  // no valid-from date: valid at once
    // Only Anna confirms, on the very day that is checked. She then has nothing due, while Bernd,
    // in the same group, still has.
    bestaetigt(werkstatt, anna, QDateTime(heute, QTime(7, 0)));
    // The caller passes the user's group targets in, as dueDirectives takes them as an argument of
    // its own. Only the ids are kept, which lets the checks compare complete lists and so notice a
    // row too many.
    const auto faellig = [&](qint64 user) {
        QList<qint64> ids;
        for (const navigator::DueDirective& d : navigator::dueDirectives(*db, int(user), navigator::userGroupTargets(*db, int(user)), heute))
            ids << d.ano_nid;
        return ids;
    };
    EXPECT_TRUE(faellig(anna).isEmpty());
    EXPECT_EQ(faellig(bernd), (QList<qint64>{werkstatt}));
    // kUser was not put into the group, so of the four instructions only the one addressed to him
    // remains.
    EXPECT_EQ(faellig(kUser), QList<qint64>{sofort});
    EXPECT_EQ(zielText(*db, -gruppe), t("Werkstatt"));
    EXPECT_EQ(zielText(*db, anna), t("Anna"));
    EXPECT_EQ(zielText(*db, 0), t("Jeder"));
}

TEST_P(AnordnungenTest, ReportListsTheMonthsConfirmationsAndInstructionsWithoutOne) {
    const qint64 a = anordnung("Staplerschein", 0, 3);
    const qint64 b = anordnung("Leitern", 0, 3);
    // The trailing blanks after the surname are there on purpose: the report must cut them before
    // it adds the comma and the first name.
    db->exec(t("UPDATE \"person\" SET \"per_cnachname\" = 'Meyer  ', \"per_cvorname\" = 'Eva' WHERE \"per_nid\" = ?"), {kUser});
    const qint64 weg = person("Gegangen", 0);
    bestaetigt(a, kUser, QDateTime(QDate(2024, 6, 30), QTime(23, 59, 30)));  // the month's last moment
    bestaetigt(a, kUser, QDateTime(QDate(2024, 7, 1), QTime(0, 0)));         // the next month
    bestaetigt(a, weg, QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
    // The person is marked as deleted only after confirming. The confirmation from 3 June is still
    // stored, but the report must leave it out.
    db->exec(t("UPDATE \"person\" SET \"row_deleted\" = %1 WHERE \"per_nid\" = ?").arg(db->trueLiteral()), {weg});
    // Any day of the month will do, the 15th stands for the whole of June. Two rows are expected:
    // Meyer's confirmation for the first instruction, and one row without a date for the second,
    // which nobody confirmed.
    const std::vector<Berichtszeile> z = monatsbericht(*db, QDate(2024, 6, 15));
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].nid, a);
    // The name comes as a column of fixed width, filled up with blanks to 50 characters, so a
    // comparison with the bare name would fail.
    EXPECT_EQ(z[0].person, t("Meyer,Eva").leftJustified(50));
    EXPECT_EQ(z[0].bestaetigt.date(), QDate(2024, 6, 30));
    EXPECT_EQ(z[1].nid, b);
    EXPECT_FALSE(z[1].bestaetigt.isValid());
    // The proposed month is the one before: 5 July gives 25 June, which is ten days back.
    EXPECT_EQ(berichtsmonatVorgabe(QDate(2024, 7, 5)), QDate(2024, 6, 25));

    // The dialog hands these rows to the shipped layout, which lays them out.
    forms::AnordnungsberichtForm dialog(setup("anord3"));
    // The dialog is set to the first of the month while the direct call used the 15th, and both
    // must find the same two rows.
    dialog.zeitraum->setDate(QDate(2024, 6, 1));
    const report::Rows rows = dialog.berichtsdaten();
    ASSERT_EQ(rows.count(), 2);
    output::PrintContext druck;
    // The layout's relative name is looked up from the source tree, so the shipped report is used
    // and not a copy made for the test.
    druck.programFolder = t(MIVO_SOURCE_ROOT);
    druck.values.set(t("cmonat"), expr::Value(t("06.2024")));
    output::ReportData daten;
    // Only the address is handed over, so rows must stay alive until the preview has been made.
    daten.rows = &rows;
    output::ReportArgs args;
    args.creport = t("reports\\anord");
    QString fehler;
    const std::optional<report::Document> seiten = output::renderPreview(druck, daten, args, fehler);
    ASSERT_TRUE(seiten.has_value()) << fehler.toStdString();
    EXPECT_FALSE(seiten->pages.empty());
}

TEST_P(AnordnungenTest, ConfirmedWritesOneRowNotConfirmedNone) {
    frame::appContext().tenant.database = db.get();
    const qint64 a = anordnung("Staplerschein", 0, 1);
    const QString text = datei("hinweis.txt");
    {
        // The second attachment does not exist on disk. It gets its tab all the same, and the tabs
        // are labelled by position, so the second one reads 2.
        forms::AnordnungAnzeige f(setup("anord2"), {text, t("fehlt.pdf")}, a);
        f.show();
        ASSERT_EQ(f.seiten->count(), 2);
        EXPECT_EQ(f.seiten->tabText(1), t("2"));
        EXPECT_NE(f.seiten->widget(0)->findChild<QWidget*>(t("browser")), nullptr);
        EXPECT_TRUE(f.cancelClick());
    }
    EXPECT_EQ(bestaetigungen(), 0);
    {
        // An instruction without attachments can be confirmed too: OK writes its row for the
        // logged-in user.
        forms::AnordnungAnzeige f(setup("anord2"), {}, a);
        f.show();
        EXPECT_TRUE(f.okClick());
    }
    EXPECT_EQ(bestaetigungen(), 1);
    EXPECT_EQ(scalar(t("SELECT \"adf_nuser\" FROM \"anorddf\"")).toInt(), kUser);

    // The navigator's start shows each due instruction in the display, one after the other.
    QStringList gezeigt;
    // Stands in for the user. It looks for a visible display, notes its name and presses OK, and
    // while there is none it tries again every 10 ms. After one hit it does not set the timer
    // again, so it answers exactly one display. It refers to itself and to gezeigt by reference,
    // so both must outlive the timer.
    std::function<void()> schliessen = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<forms::AnordnungAnzeige*>(w); d && d->isVisible()) {
                gezeigt << d->objectName();
                d->okClick();
                return;
            }
        QTimer::singleShot(10, schliessen);
    };
    anordnung("Leitern", 0, 1);
    // The timer has to be set before the call, because the displays open inside it and the test's
    // next line is reached only afterwards.
    QTimer::singleShot(0, schliessen);
    navigator::noticesAfterGroups(*db, QDate::currentDate(), {});
    EXPECT_EQ(gezeigt, (QStringList{t("anord2")}));  // the first was confirmed today already
    // One confirmation from the OK above and one from the display the navigator opened.
    EXPECT_EQ(bestaetigungen(), 2);
}

TEST_P(AnordnungenTest, PickerCancelledMeansEverybodyAndTheFileDialogCancelledStillSaves) {
    frame::appContext().tenant.database = db.get();
    // The first 0 means there is no stored instruction to open, so the form begins a new one.
    forms::AnordnungenForm f(setup("anordnungen", forms::AnordnungenForm::kTyp), 0, 0);
    ASSERT_TRUE(f.geoeffnet());
    f.show();
    // The new record exists only in the form's cursor so far; the table is empty until something
    // saves it.
    EXPECT_EQ(session()->openTable(t("anordnungen")).rowCount(), 0);
    db::Cursor& c = *f.session().cursor(t("anordnungen"));
    EXPECT_EQ(c.value(t("ano_nivall")).toInt(), 2);
    // An arbitrary target other than 0. Without it the check after the cancelled picker would pass
    // even if the picker had changed nothing.
    c.setValue(t("ano_nperid"), 9);
    // An empty optional is the picker closed without an answer. Replacing the function keeps a
    // real dialog from opening and waiting for input.
    f.zielWaehlen = [] { return std::optional<frame::UserauswahlAnswer>(); };
    f.zielAuswahl();
    EXPECT_EQ(c.value(t("ano_nperid")).toInt(), 0);
    EXPECT_EQ(f.ziel->text(), t("Jeder"));
    f.bezeichnung->setFocus();
    f.bezeichnung->setText(t("Staplerschein"));
    // setText alone does not count as an entry; confirm() takes the typed text over, as leaving
    // the box would.
    ASSERT_TRUE(f.bezeichnung->confirm());
    // An empty path stands for the cancelled file dialog. The record is saved all the same, so the
    // query below already finds it under the form's id.
    f.dateiWaehlen = [] { return QString(); };
    f.dateiHinzufuegen();
    EXPECT_EQ(scalar(t("SELECT \"ano_cbez\" FROM \"anordnungen\" WHERE \"ano_nid\" = ?"), {f.id()}).toString().trimmed(), t("Staplerschein"));
    // A file is copied into the attachment folder; the same name again is refused.
    const QString quelle = datei("plan.pdf");
    f.dateiHinzufuegen(quelle);
    EXPECT_TRUE(QFile::exists(folder.filePath(t("Anhänge/anordnungen/plan.pdf"))));
    // The list holds the stored, relative form of the path and not the place the file was copied
    // from.
    EXPECT_EQ(anhangZeilen(c.value(t("ano_manhang")).toString()), QStringList{gespeicherterPfad(t("plan.pdf"))});
    f.dateiHinzufuegen(quelle);
    EXPECT_TRUE(messages.shownTexts().contains(t("Datei ist bereits vorhanden oder kann nicht kopiert werden!")));
    f.cancelClick();
}

TEST_P(AnordnungenTest, ADeletedAttachmentIsTrashedOnlyWhenOkSaves) {
    frame::appContext().tenant.database = db.get();
    QDir().mkpath(anhangOrdner(folder.path()));
    const QString gespeichert = gespeicherterPfad(t("regel.pdf"));
    const QString pfad = vollerPfad(folder.path(), gespeichert);
    // Puts the file where the stored path leads, because the record below is written directly and
    // not through the form that would have copied it.
    QFile(datei("regel.pdf")).copy(pfad);
    const qint64 a = anordnung("Leitern", 0, 2, QDate(2024, 1, 1), anhangAnfuegen({}, gespeichert));
    // The order matters: the cancelled pass must leave both file and record untouched, so that the
    // second pass can start from the same state and save.
    for (const bool ok : {false, true}) {
        forms::AnordnungenForm f(setup("anordnungen", forms::AnordnungenForm::kTyp), a, 0);
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        f.anhaenge->setCurrentRow(0);
        // The answer has to be queued before the call that asks the question.
        messages.answerMessage(frame::ResultYes);
        f.dateiEntfernen();
        EXPECT_TRUE(QFile::exists(pfad)) << ok;  // still listed in the stored record
        if (ok) {
            EXPECT_TRUE(f.okClick());
        } else {
            // Removing the entry has changed the record, so cancelling asks once more, and Yes
            // leaves without saving.
            messages.answerMessage(frame::ResultYes);
            EXPECT_TRUE(f.cancelClick());
        }
        // After cancel the file is still in its folder; after OK it is gone. Moving it any earlier
        // would leave a cancelled record pointing to a missing file.
        EXPECT_EQ(QFile::exists(pfad), !ok) << ok;
    }
    EXPECT_TRUE(scalar(t("SELECT \"ano_manhang\" FROM \"anordnungen\" WHERE \"ano_nid\" = ?"), {a}).toString().trimmed().isEmpty());
}

TEST_P(AnordnungenTest, MenusReachTheForms) {
    const nav::MenuBaumLoad load = nav::readMenuBaum(t(MIVO_SOURCE_ROOT "/menu/menubaum.csv"));
    // The navigator finds the form through the type number in the menu tree, so this row links
    // 1099 to the form's name.
    const nav::MenuBaumRow* row = nav::findType(load.rows, 1099);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->formular, t("anordnungen"));
    const std::vector<frame::MenuTableRow> rows = frame::readMenuTable(t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    // The row is found by its exact command text, and that same text is run below, so the test
    // follows the path of a click in the menu bar.
    const auto eintrag = std::find_if(rows.begin(), rows.end(), [](const frame::MenuTableRow& r) { return r.befehl == t("DO FORM anord3"); });
    ASSERT_NE(eintrag, rows.end());
    expr::CommandRegistry befehle;
    app::registerProgramCommands(befehle, nullptr, t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    QString fehler;
    ASSERT_TRUE(frame::runMenuCommand(befehle, eintrag->befehl, nullptr, &fehler)) << fehler.toStdString();
    forms::AnordnungsberichtForm* bericht = nullptr;
    // The command gives back no pointer to the form, so it is searched for among the visible
    // top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<forms::AnordnungsberichtForm*>(w); b && b->isVisible())
            bericht = b;
    ASSERT_NE(bericht, nullptr);
    EXPECT_EQ(bericht->monat(), berichtsmonatVorgabe(QDate::currentDate()));
    bericht->close();
    // Forms are reached by name, so a missing registration would show only when somebody opens the
    // entry.
    for (const char* form : {"anordnungen", "anord2", "anord3", "azist2", "istzeit3", "istzeit5", "zeiterfassung"})
        EXPECT_TRUE(nav::entryFormRegistered(t(form))) << form;
    // The navigator's node opens an instruction of its list in the master form.
    frame::appContext().tenant.database = db.get();
    const qint64 a = anordnung("Leitern", 0, 2);
    navigator::StartFormContext ctx;
    ctx.db = db.get();
    // Points into load, which must therefore live as long as the context is used.
    ctx.registry = &load.rows;
    ctx.akt_typ = 1099;
    ctx.akt_key = row->key;
    ctx.nuser = kUser;
    // Grants every request, so that rights cannot be the reason if the form does not open.
    ctx.berechtigung = [](const QString&, int) { return true; };
    ASSERT_TRUE(navigator::startform(ctx, a, false).opened) << messages.shownTexts().join(t("|")).toStdString();
    forms::AnordnungenForm* offen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<forms::AnordnungenForm*>(w); f && f->isVisible())
            offen = f;
    ASSERT_NE(offen, nullptr);
    EXPECT_EQ(offen->id(), a);
    EXPECT_EQ(offen->bezeichnung->text().trimmed(), t("Leitern"));
    offen->cancelClick();
}

TEST_P(AnordnungenTest, PicturesOfTheMasterFormAndTheDisplay) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // Pictures are taken only on request and on one engine, as a second engine would write the
    // same file names again.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    frame::appContext().tenant.database = db.get();
    QDir().mkpath(anhangOrdner(folder.path()));
    QFile html(vollerPfad(folder.path(), gespeicherterPfad(t("stapler.htm"))));
    html.open(QIODevice::WriteOnly);
    html.write(t("<h1>Sicheres Fahren mit dem Gabelstapler</h1><p>Vor Fahrtbeginn Bremsen, Hupe und Gabel prüfen.</p>"
                 "<ul><li>Last tief führen</li><li>Schrittgeschwindigkeit in der Halle</li></ul>")
                   .toUtf8());
    html.close();
    QImage bild(400, 240, QImage::Format_RGB32);
    bild.fill(QColor(250, 200, 40));
    bild.save(vollerPfad(folder.path(), gespeicherterPfad(t("zeichen.png"))));
    // The order of the list is the order of the display's tabs: the page comes first, the picture
    // second.
    const QString liste = anhangAnfuegen(anhangAnfuegen({}, gespeicherterPfad(t("stapler.htm"))), gespeicherterPfad(t("zeichen.png")));
    const qint64 a = anordnung("Unterweisung Gabelstapler", 0, 6, QDate(2024, 1, 15), liste);
    {
        forms::AnordnungenForm f(setup("anordnungen", forms::AnordnungenForm::kTyp), a, 0);
        ASSERT_TRUE(f.geoeffnet());
        f.move(0, 0);
        f.show();
        test::bildschirmfoto(QDir(ordner).filePath(t("anordnungen.png")));
        f.cancelClick();
    }
    forms::AnordnungAnzeige d(setup("anord2"), anhangZeilen(liste), a);
    d.show();
    test::bildschirmfoto(QDir(ordner).filePath(t("anord2.png")));
    // Index 1 is the picture, the second entry of the list. The shot before this one shows the
    // page on the first tab.
    d.seiten->setCurrentIndex(1);
    test::bildschirmfoto(QDir(ordner).filePath(t("anord2_bild.png")));
    d.cancelClick();
}

// Each TEST_P above runs once for each engine, with the engine in the test's name. The two plain
// tests at the top need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, AnordnungenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
