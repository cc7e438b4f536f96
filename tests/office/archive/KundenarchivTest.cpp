// The customer archive: links of an address, the browser's list from the three kinds of folder,
// the previews and the settings form.
#include "FakeArchivclient.h"
#include "tests/office/mail/MailServers.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/archive/Kundenarchivliste.h"
#include "office/archive/Kundenarchivverweise.h"
#include "office/archive/Vorschau.h"
#include "office/forms/TobEinstForm.h"
#include "office/forms/TobOrdnerDialog.h"
#include "office/forms/TobitForm.h"
#include "office/mail/ImapKonto.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/report/TiffPages.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using office::archive::Eintrag;
using office::archive::Vorschauform;

QString t(const char* text) { return QString::fromUtf8(text); }

// A message with a text body and two attachments. The second attachment's file name contains a
// path, which must not decide where the file is written when it is opened.
const QByteArray kMail =
    "From: \"Erika Muster\" <erika@example.org>\r\nTo: Einkauf <einkauf@example.org>\r\nSubject: Angebot 4711\r\n"
    "Date: Tue, 05 Mar 2024 10:00:00 +0100\r\nMessage-ID: <a1@example.org>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"xx\"\r\n\r\n"
    "--xx\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nAnbei das Angebot.\r\n"
    "--xx\r\nContent-Type: application/pdf; name=\"angebot.pdf\"\r\nContent-Disposition: attachment; filename=\"angebot.pdf\"\r\n"
    "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n"
    "--xx\r\nContent-Type: text/plain; name=\"../notiz.txt\"\r\nContent-Disposition: attachment; filename=\"../notiz.txt\"\r\n\r\nNotiz\r\n"
    "--xx--\r\n";

// Runs the customer archive's forms against a scratch database and the fake client. What the forms
// would open on the desktop or as a further window is collected in lists, so the tests need no
// user.
class KundenarchivTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"adresse", "tobarchiv", "histuser", "loeschprotokoll", "nummern", "ntabelle"});
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = db.get();
        ctx.paths.capplication = t("mivo");
        ctx.paths.cdatapath = ordner.path();
        ctx.paths.cdefpath = ordner.path();
        settings = frame::LocalSettings::open(ordner.filePath(t("settings.db")));
        // The context keeps a plain pointer. TearDown() clears it before the members are
        // destroyed, as settings goes before context.
        ctx.services.localSettings = settings.get();
        adrid = insertKeyedRow(*db, t("adresse"), t("adr_nid"), {{t("adr_cmatch"), t("Muster GmbH")}});
        archiv = std::make_shared<FakeArchivclient>();
    }
    void TearDown() override { context.context().services.localSettings = nullptr; }

    void link(int typ, const QString& id, const QString& name = {}) {
        insertKeyedRow(*db, t("tobarchiv"), t("arc_nid"),
                       {{t("arc_nadrid"), adrid}, {t("arc_ntyp"), typ}, {t("arc_id"), id}, {t("arc_cname"), name}});
    }
    // Counts just the rows that pass liveRows(), so a link removed by a form no longer counts.
    int links(int typ) {
        return db->scalar(t("SELECT COUNT(*) FROM tobarchiv WHERE arc_nadrid = ? AND arc_ntyp = ? AND ") + db::liveRows(*db), {adrid, typ}).toInt();
    }
    QString datei(const QString& name, const QByteArray& inhalt) {
        QFile f(ordner.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }
    // The writer starts with one page, hence no newPage() before the first text. The painter is
    // declared after the writer and so ends first, which completes the file by the time the caller
    // gets the path.
    QString pdf(const QString& name, int seiten) {
        const QString pfad = ordner.filePath(name);
        QPdfWriter w(pfad);
        QPainter p(&w);
        for (int i = 0; i < seiten; ++i) {
            if (i)
                w.newPage();
            p.drawText(200, 200, t("Seite %1").arg(i + 1));
        }
        return pfad;
    }
    QString tiff(const QString& name, int seiten) {
        std::vector<QImage> s;
        for (int i = 0; i < seiten; ++i) {
            QImage img(200, 280, QImage::Format_RGB32);
            img.fill(Qt::white);
            s.push_back(img);
        }
        EXPECT_TRUE(report::writeTiffPages(ordner.filePath(name), s));
        return ordner.filePath(name);
    }
    office::forms::TobDienste dienste() {
        office::forms::TobDienste d;
        // Looks the client up on each call and hands out a shared pointer, so changes a test makes
        // to archiv later are seen by forms that already exist.
        d.archiv = [this] { return std::static_pointer_cast<office::archive::Archivclient>(archiv); };
        d.oeffnen = [this](const QString& f) { geoeffnet << f; };
        d.einstellungenOeffnen = [this](qint64 a) { einstellungen << a; };
        d.browserOeffnen = [this](qint64 a) { browser << a; };
        // Without a function set by the test, a dialog is not shown and counts as not confirmed.
        d.zeigen = [this](QDialog& dlg) { return zeigen ? zeigen(dlg) : false; };
        return d;
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        return s;
    }

    // Declared first and thus removed last, after the settings file and the database connection in
    // the members below are closed.
    QTemporaryDir ordner;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
    std::unique_ptr<frame::LocalSettings> settings;
    frame::ScriptedMessageService meldungen;
    qint64 adrid = 0;
    std::shared_ptr<FakeArchivclient> archiv;
    QStringList geoeffnet;
    QList<qint64> einstellungen;
    QList<qint64> browser;
    std::function<bool(QDialog&)> zeigen;
};

TEST_P(KundenarchivTest, AddressWithoutLinksOpensTheSettings) {
    // No link and no automatic search: start() reports false, which tells the caller not to show
    // the browser, and the settings are requested for this address instead.
    office::forms::TobitForm ohne(setup(), adrid, dienste());
    EXPECT_FALSE(ohne.start());
    EXPECT_EQ(einstellungen, QList<qint64>{adrid});

    office::forms::TobitForm fremd(setup(), 999999, dienste());
    EXPECT_FALSE(fremd.start());
    EXPECT_TRUE(meldungen.shownTexts().contains(t("Adresse nicht gefunden")));

    // Linked but empty: the browser opens with an empty list.
    QDir(ordner.path()).mkpath(t("leer"));
    link(office::archive::kMailablage, ordner.filePath(t("leer")));
    office::forms::TobitForm leer(setup(), adrid, dienste());
    EXPECT_TRUE(leer.start());
    EXPECT_TRUE(leer.zeilen().isEmpty());
    // Still one entry, from the first form. Neither the unknown address nor the linked but empty
    // folder has asked for the settings.
    EXPECT_EQ(einstellungen.size(), 1);
    leer.einstellungen();  // the button: the settings of the same address
    EXPECT_EQ(einstellungen, (QList<qint64>{adrid, adrid}));
}

TEST_P(KundenarchivTest, ArchiveFoldersListEachDocumentOnceAndStepInAndOut) {
    const QString a = pdf(t("a.pdf"), 1);
    // Each entry is an id with its name, folder flag, path and date. Folder 10 has no date of its
    // own and takes the default.
    archiv->eintraege = {{10, {t("Kundenordner"), true}},
                         {11, {t("Rechnung"), false, a, t("03.01.2024")}},
                         {12, {t("Unterordner"), true, {}, t("02.01.2024")}},
                         {13, {t("Lieferschein"), false, datei(t("b.txt"), "Inhalt B"), t("05.01.2024")}}};
    // Document 11 lies in folder 10 and again in its subfolder 12, which is the duplicate that the
    // form has to drop.
    archiv->inhalt = {{10, {11, 12}}, {12, {11, 13}}};
    archiv->treffer = {10};
    // No link is stored in this test. With this setting the form searches the archive itself and
    // links the one hit, folder 10.
    settings->savesetting(t("eloset"), t("1"));
    office::forms::TobitForm f(setup(), adrid, dienste());
    ASSERT_TRUE(f.start());
    EXPECT_EQ(archiv->gezeigt, 11);  // the client follows the previewed entry
    // The automatic link under the short name, without blanks.
    EXPECT_EQ(archiv->gesucht, t("Muster GmbH"));
    // Trimmed because ids are stored padded with blanks on the left.
    EXPECT_EQ(db->scalar(t("SELECT arc_id FROM tobarchiv WHERE arc_ntyp = 1")).toString().trimmed(), t("10"));
    ASSERT_EQ(f.zeilen().size(), 2);
    EXPECT_EQ(f.zeilen().at(0).betreff, t("Rechnung"));  // newest first

    f.doppelklick(1, office::forms::TobitForm::kBetreff);  // the subject cell of a folder does not enter it
    EXPECT_EQ(f.ebene(), 0);
    f.doppelklick(1, office::forms::TobitForm::kArt);
    // The level is the id of the folder entered, and 0 stands for the top list.
    ASSERT_EQ(f.ebene(), 12);
    QStringList betreffe;
    for (const Eintrag& e : f.zeilen())
        betreffe << e.betreff;
    EXPECT_EQ(betreffe, (QStringList{t("Ebene höher"), t("Lieferschein")}));  // "Rechnung" stays at the top only
    EXPECT_EQ(f.zeilen().at(1).typ, t("TXT"));
    EXPECT_EQ(f.zeilen().at(1).text, t("Inhalt B"));
    f.doppelklick(1, office::forms::TobitForm::kBetreff);  // a text document opens nothing
    EXPECT_TRUE(geoeffnet.isEmpty());
    // Below the top, row 0 is the entry that leads back up, so the documents start at row 1.
    f.doppelklick(0, office::forms::TobitForm::kArt);
    EXPECT_EQ(f.ebene(), 0);

    // Sorting by subject; a document opens with the desktop.
    f.sortieren(office::forms::TobitForm::kBetreff);
    EXPECT_EQ(f.zeilen().at(0).betreff, t("Rechnung"));
    // The date cell opens a document just as well, and the original path is passed on because
    // local copies are not switched on here.
    f.doppelklick(0, office::forms::TobitForm::kDatum);
    EXPECT_EQ(geoeffnet, QStringList{QFileInfo(a).absoluteFilePath()});

    // A folder that cannot be shown says so; the rest is listed.
    archiv->fehlerhafteOrdner = {12};
    office::forms::TobitForm g(setup(), adrid, dienste());
    ASSERT_TRUE(g.start());
    g.zeigeZeile(1);
    // The exception must end inside the form, leaving the folder's content table empty.
    EXPECT_TRUE(g.inhalt()->rowCount() == 0);
}

TEST_P(KundenarchivTest, ArchiveMissingSaysNotAvailable) {
    link(office::archive::kOrdnerarchiv, t("10"));
    office::forms::TobDienste d = dienste();
    // An empty function, not one that returns no client. The form has to test for it before
    // calling.
    d.archiv = nullptr;
    office::forms::TobitForm f(setup(), adrid, d);
    // True because a link exists. The missing archive is told in a message and does not lead to
    // the settings.
    EXPECT_TRUE(f.start());
    EXPECT_TRUE(meldungen.shownTexts().join(u'|').contains(t("Archiv nicht verfügbar")));
}

TEST_P(KundenarchivTest, Previews) {
    QProcess lo;
    const QString txt = datei(t("brief.txt"), "Sehr geehrte Damen und Herren");
    const QString docx = ordner.filePath(t("brief.docx"));
    // The profile inside the test folder keeps this run apart from a LibreOffice that is already
    // open, since two runs cannot share one profile.
    lo.start(t("soffice"), {t("-env:UserInstallation=file://") + ordner.filePath(t("lo")), t("--headless"), t("--convert-to"),
                           t("docx:MS Word 2007 XML"), t("--outdir"), ordner.path(), txt});
    // False when the program is missing or takes more than two minutes; the DOCX check further
    // down is then left out while the other previews are still tested.
    const bool mitOffice = lo.waitForFinished(120000) && QFileInfo::exists(docx);
    // One row per kind of preview. The broken PDF and the unknown file must come back as a
    // message, not as an exception or an empty preview.
    const struct {
        const char* name;
        int art;
        QString datei;
        Vorschauform form;
        int seiten;         // pages of the picture preview
        const char* enthaelt;  // in the text, html or message
    } faelle[] = {
        {"fax with two pages", office::archive::kFax, tiff(t("fax.tif"), 2), Vorschauform::Bild, 2, ""},
        {"pdf", office::archive::kPdf, pdf(t("zwei.pdf"), 2), Vorschauform::Seiten, 2, ""},
        {"text", office::archive::kText, txt, Vorschauform::Text, 0, "Sehr geehrte"},
        {"web page", office::archive::kWeb, datei(t("s.html"), "<p>Hallo <b>Welt</b></p>"), Vorschauform::Html, 0, "Welt"},
        {"broken pdf", office::archive::kPdf, datei(t("kaputt.pdf"), "%PDF-1.4 kaputt"), Vorschauform::Keine, 0,
         "lässt sich nicht anzeigen"},
        {"unknown", office::archive::kSonstige, datei(t("x.bin"), "123"), Vorschauform::Keine, 0, "Keine Vorschau verfügbar"},
    };
    QTemporaryDir arbeit;
    for (const auto& f : faelle) {
        Eintrag e;
        e.art = f.art;
        e.datei = f.datei;
        const office::archive::Vorschau v = office::archive::vorschauFuer(e, f.datei, arbeit.path());
        EXPECT_EQ(v.form, f.form) << f.name;
        // The number of pages is compared for previews made of page pictures.
        if (f.form == Vorschauform::Seiten) {
            EXPECT_EQ(v.seiten.size(), f.seiten) << f.name;
        }
        // Text, html and message are joined because the expected words stand in a different one
        // for each form, so one check serves all rows.
        EXPECT_TRUE((v.text + v.html + v.meldung).contains(t(f.enthaelt))) << f.name << " " << (v.text + v.html + v.meldung).toStdString();
    }
    if (mitOffice) {
        Eintrag e;
        e.art = office::archive::artNachEndung(t("DOCX"));
        // The ending alone gives the same kind as the unknown file above. The preview still turns
        // the document into pages, so it must look at more than the kind.
        EXPECT_EQ(e.art, office::archive::kSonstige);
        const office::archive::Vorschau v = office::archive::vorschauFuer(e, docx, arbeit.path());
        EXPECT_EQ(v.form, Vorschauform::Seiten);
        EXPECT_EQ(v.seiten.size(), 1);
    }

    // In the form: the fax's pages as a picture, a broken TIFF as a German message.
    datei(t("kaputt.tif"), "II*\0kaputt");
    QDir(ordner.path()).mkpath(t("ablage"));
    link(office::archive::kOrdnerarchiv, t("10"));
    // The dates fix the rows: the newer fax is row 0 and the broken file row 1.
    archiv->eintraege = {{21, {t("Fax"), false, ordner.filePath(t("fax.tif")), t("02.01.2024")}},
                         {22, {t("Kaputt"), false, ordner.filePath(t("kaputt.tif")), t("01.01.2024")}}};
    archiv->inhalt = {{10, {21, 22}}};
    office::forms::TobitForm form(setup(), adrid, dienste());
    ASSERT_TRUE(form.start());
    form.zeigeZeile(0);
    // Page 0 of the stack holds the picture. For a message the stack changes to a page that is
    // itself a label, which is why the cast below works on the current widget.
    EXPECT_EQ(form.vorschaubereich()->currentIndex(), 0);
    EXPECT_FALSE(form.bildfeld()->pixmap().isNull());
    form.zeigeZeile(1);
    auto* hinweis = qobject_cast<QLabel*>(form.vorschaubereich()->currentWidget());
    ASSERT_NE(hinweis, nullptr);
    EXPECT_FALSE(hinweis->text().isEmpty());
    // A damaged file must give its own explanation, different from the text for kinds that have no
    // preview.
    EXPECT_NE(hinweis->text(), office::archive::kKeineVorschau);
}

TEST_P(KundenarchivTest, SavedMessagesWithAttachments) {
    QDir(ordner.path()).mkpath(t("ablage"));
    const QString ablage = ordner.filePath(t("ablage"));
    QFile f(QDir(ablage).filePath(t("angebot.eml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kMail);
    // Closed before the form starts, as buffered bytes would otherwise be missing when it reads
    // the message.
    f.close();
    link(office::archive::kMailablage, ablage);
    office::forms::TobitForm form(setup(), adrid, dienste());
    ASSERT_TRUE(form.start());
    ASSERT_EQ(form.zeilen().size(), 1);
    // Subject and date come from the message's headers and not from the file's name or time.
    EXPECT_EQ(form.zeilen().at(0).betreff, t("Angebot 4711"));
    EXPECT_EQ(form.zeilen().at(0).datum, QDate(2024, 3, 5));
    // The sender appears by display name without the address.
    EXPECT_EQ(form.absender()->text(), t("Erika Muster"));
    EXPECT_TRUE(form.empfaenger()->text().contains(t("einkauf@example.org")));
    EXPECT_TRUE(form.textfeld()->toPlainText().contains(t("Anbei das Angebot.")));
    // The body part does not count as an attachment.
    ASSERT_EQ(form.anhaenge()->count(), 2);
    EXPECT_EQ(form.anhaenge()->item(0)->text(), t("angebot.pdf"));
    // An attachment goes to the form's own folder under its bare name, even one naming a path.
    form.anhangOeffnen(1);
    ASSERT_EQ(geoeffnet.size(), 1);
    // "../notiz.txt" is reduced to "notiz.txt". Used as it is, it would land one level above the
    // form's own folder.
    EXPECT_EQ(QFileInfo(geoeffnet.at(0)).fileName(), t("notiz.txt"));
    EXPECT_EQ(QFileInfo(geoeffnet.at(0)).absolutePath(), form.arbeitsordner());
}

TEST_P(KundenarchivTest, LocalCopiesGoWithTheForm) {
    const QString pdfDatei = pdf(t("orig.pdf"), 1);
    // Makes the form copy a document into its working folder before showing it.
    settings->savesetting(t("elolokal"), t("1"));
    link(office::archive::kOrdnerarchiv, t("10"));
    archiv->eintraege = {{31, {t("Original"), false, pdfDatei}}};
    archiv->inhalt = {{10, {31}}};
    // Declared outside the block, so the path can still be checked once the form is gone.
    QString kopie;
    {
        office::forms::TobitForm form(setup(), adrid, dienste());
        ASSERT_TRUE(form.start());
        kopie = QDir(form.arbeitsordner()).filePath(t("orig.pdf"));
        // The copy exists right after start(), because the first row is previewed without a click.
        EXPECT_TRUE(QFileInfo::exists(kopie));
        EXPECT_NE(QFileInfo(kopie).absolutePath(), QFileInfo(pdfDatei).absolutePath());
    }
    EXPECT_FALSE(QFileInfo::exists(kopie));
    // Cleaning up must remove the copy alone; the archive's own file stays.
    EXPECT_TRUE(QFileInfo::exists(pdfDatei));
}

TEST_P(KundenarchivTest, PickerTicksAndLinks) {
    link(office::archive::kPostfachordner, t("Kunden/Alt"), t("Alt"));
    link(office::archive::kOrdnerarchiv, t("10"), t("Archiv"));
    db::DataSession s(*db);
    // The dialog works on this cursor. Its ticks become changes in the cursor, and they reach the
    // database when the session commits.
    db::Cursor& c = office::archive::verweiseOeffnen(s, adrid);
    // 60 characters, longer than the 50 that are kept of a name, as the check after the commit
    // shows.
    const QString lang(60, u'L');
    office::forms::TobOrdnerDialog d({t("Kunden"), t("Kunden/Alt"), t("Kunden/") + lang}, adrid, {}, 1, &c);
    // Confirms that the start folder was found; the last line of this test passes one that is not
    // in the list and expects false.
    ASSERT_TRUE(d.startGefunden());
    EXPECT_EQ(d.knoten(t("Kunden/Alt"))->checkState(0), Qt::Checked);
    // A ticked subfolder leaves its parent unticked, so "Kunden" does not become a link by itself.
    EXPECT_EQ(d.knoten(t("Kunden"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(d.knoten(t("Kunden/Alt"))->parent(), d.knoten(t("Kunden")));
    d.knoten(t("Kunden/Alt"))->setCheckState(0, Qt::Unchecked);
    d.knoten(t("Kunden/") + lang)->setCheckState(0, Qt::Checked);
    d.accept();
    ASSERT_TRUE(s.commit(c).ok);
    // One link was unticked and another ticked, so the count is 1 again. A count of 2 would mean
    // that the old row was not removed.
    EXPECT_EQ(links(office::archive::kPostfachordner), 1);
    EXPECT_EQ(db->scalar(t("SELECT arc_cname FROM tobarchiv WHERE arc_ntyp = 0 AND ") + db::liveRows(*db)).toString().trimmed(), QString(50, u'L'));
    // The cursor also holds links of other kinds, and the dialog must leave those alone.
    EXPECT_EQ(links(office::archive::kOrdnerarchiv), 1);

    // Mode 2: one folder for the caller; unchanged without a selection, empty after cancel.
    office::forms::TobOrdnerDialog keine({t("Kunden")}, -1, {}, 2, nullptr);
    keine.accept();
    // The argument is the caller's present value and comes back when nothing was selected.
    // Cancelling returns an empty string, so a caller must tell the two cases apart.
    EXPECT_EQ(keine.carchiveid(t("vorher")), t("vorher"));
    office::forms::TobOrdnerDialog eins({t("Kunden")}, -1, {}, 2, nullptr);
    eins.baum()->setCurrentItem(eins.knoten(t("Kunden")));
    eins.accept();
    EXPECT_EQ(eins.carchiveid(t("vorher")), t("Kunden"));
    office::forms::TobOrdnerDialog ab({t("Kunden")}, -1, {}, 2, nullptr);
    ab.reject();
    EXPECT_EQ(ab.carchiveid(t("vorher")), QString());
    EXPECT_FALSE(office::forms::TobOrdnerDialog({t("Kunden")}, -1, t("Fehlt"), 2, nullptr).startGefunden());
}

TEST_P(KundenarchivTest, SettingsKeepOneLinkPerKind) {
    // Ids are stored right-aligned to ten characters: 5 is nine blanks and a digit, and 40,
    // checked below, is eight blanks and two digits.
    link(office::archive::kOrdnerarchiv, t("         5"), t("Alt"));
    archiv->eintraege = {{40, {t("Neuer Ordner"), true}}};
    // gewaehlt is what the folder chooser returns: 0 for cancelled, a negative number for an error
    // and a positive one for the folder's id. The first two must keep the old link. "chosen"
    // stands last because it replaces "Alt", which the rows before it expect.
    const struct {
        const char* name;
        qint64 gewaehlt;
        const char* meldung;
        const char* danach;
    } faelle[] = {{"cancelled", 0, "Kein Verzeichnis gewählt", "Alt"}, {"error", -3, "Fehler         -3", "Alt"},
                  {"chosen", 40, "", "Neuer Ordner"}};
    for (const auto& f : faelle) {
        archiv->gewaehlt = f.gewaehlt;
        office::forms::TobEinstForm e(setup(), adrid, dienste());
        e.seiteAktiviert(1);
        EXPECT_EQ(e.archivLoginBox()->text(), t("Archivar")) << f.name;
        e.archivWaehlen();
        EXPECT_EQ(e.archivBox()->text(), t(f.danach)) << f.name;
        if (*f.meldung) {
            EXPECT_TRUE(meldungen.shownTexts().contains(t(f.meldung))) << f.name;
        }
        ASSERT_TRUE(e.ok()) << f.name;
    }
    // The new folder took over the existing link; adding a second row would give 2.
    EXPECT_EQ(links(office::archive::kOrdnerarchiv), 1);
    EXPECT_EQ(db->scalar(t("SELECT arc_id FROM tobarchiv WHERE arc_ntyp = 1")).toString(), t("        40"));
    // ok() opened the browser once in each of the three rounds, also where the link had not
    // changed.
    EXPECT_EQ(browser.size(), 3);

    // The local folder; "Abbrechen" keeps nothing; no address means address 1.
    office::forms::TobDienste d = dienste();
    // Stands in for the folder dialog, so ablegeWaehlen() gets an answer at once.
    d.ablageWaehlen = [this](QWidget*) { return ordner.path(); };
    office::forms::TobEinstForm weg(setup(), adrid, d);
    weg.ablageWaehlen();
    EXPECT_FALSE(weg.ablageBox()->text().isEmpty());
    weg.reject();
    // The box was filled in, but until ok() nothing of it is stored.
    EXPECT_EQ(links(office::archive::kMailablage), 0);
    EXPECT_EQ(office::forms::TobEinstForm(setup(), 0, dienste()).adrid(), 1);

    // Without an archive client, or without a login.
    d.archiv = nullptr;
    office::forms::TobEinstForm ohne(setup(), adrid, d);
    ohne.seiteAktiviert(1);
    EXPECT_EQ(ohne.archivLoginBox()->text(), t("Archiv nicht verfügbar"));
    // The fake reports this as the active user; the form takes -1 as not logged in.
    archiv->benutzer = -1;
    office::forms::TobEinstForm abgemeldet(setup(), adrid, dienste());
    abgemeldet.seiteAktiviert(1);
    EXPECT_EQ(abgemeldet.archivLoginBox()->text(), t("Sie sind nicht bei Elo angemeldet"));
    // Choosing a folder without a login asks the user to log in first.
    abgemeldet.archivWaehlen();
    EXPECT_TRUE(meldungen.shownTexts().contains(t("Bitte erst anmelden")));
}

TEST_P(KundenarchivTest, ServerFoldersAndADeadOne) {
    if (Dovecot::get().port == 0)
        GTEST_SKIP() << "no throw-away Dovecot (dovecot-imapd): " << Dovecot::get().server->grund.toStdString();
    office::mail::ImapZugang z;
    z.server = t("127.0.0.1:%1").arg(Dovecot::get().port);
    z.benutzer = t("mivo");
    z.kennwort = t("geheim");
    // The engines' runs may share one mail server, so each gets a folder name of its own. With a
    // common one, a later run would find the earlier run's message as well and list two.
    z.postausgang = t("Kunde%1").arg(int(GetParam()));
    office::mail::ImapKonto konto(z);
    // Stored on the server beforehand, so that the folder exists and holds one message when the
    // form reads it.
    const auto abgelegt = konto.ablegen(kMail, t("<a1@example.org>"), false);
    ASSERT_TRUE(abgelegt.ok()) << abgelegt.fehler.toStdString();
    link(office::archive::kPostfachordner, z.postausgang);
    link(office::archive::kPostfachordner, t("Gibtsnicht"));
    office::forms::TobDienste d = dienste();
    // Connects anew for each folder and passes the error text on. z is captured by value, and the
    // parameter ordner hides the fixture's member of that name.
    d.postfach = [z](const QString& ordner, QString& fehler) {
        office::mail::ImapKonto k(z);
        const auto uids = k.eintraege(ordner);
        fehler = uids.fehler;
        QList<QByteArray> mails;
        for (qint64 uid : uids.wert)
            mails << k.lesen(ordner, uid).wert;
        return mails;
    };
    // Set before start(), which runs into the folder that cannot be opened and asks about it.
    // Nobody could answer later.
    meldungen.answerMessage(frame::ResultYes);
    office::forms::TobitForm form(setup(), adrid, d);
    ASSERT_TRUE(form.start());
    // The dead folder does not stop the run; the message of the good one is listed.
    ASSERT_EQ(form.zeilen().size(), 1);
    EXPECT_EQ(form.zeilen().at(0).betreff, t("Angebot 4711"));
    EXPECT_EQ(form.zeilen().at(0).quelle, t("TOB"));
    EXPECT_TRUE(meldungen.shownTexts().join(u'|').contains(t("Das Archiv Gibtsnicht konnte nicht geöffnet werden !")));
    // Answering yes removed the link to "Gibtsnicht" and left the working one.
    EXPECT_EQ(links(office::archive::kPostfachordner), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, KundenarchivTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
