/*
 * Drives the e-mail template editor against a real database, once for each engine that
 * test::engines() lists. The fixture stores two addresses, opens the form on recipient rows that
 * refer to them and supplies the answers to message boxes in advance. Templates are rows of the
 * emails table, mostly inserted before the form is made, because it shows one as soon as it opens.
 * The tests call the form's methods directly instead of clicking, then compare widgets, messages
 * and stored rows. The send hook is shared by the whole process and has to be reset after each
 * test.
 */
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/forms/Email3Form.h"
#include "office/mail/Vorlagenversand.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/office/AufgabenTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/ExecCommands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mivo;
using office::Mailvorlagen;
using office::forms::Email3Form;
using test::AufgabenTenant;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// GoogleTest builds a new fixture for each test, so the member initialisers empty the tenant and
// open a new context before SetUp runs.
class Email3FormTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // forEngine does not empty this table, and the tests count its rows.
        t.db().exec(s("DELETE FROM emails"));
        // The keys 1 and 2 are what interne_id in the recipient rows refers to.
        t.insert(s("adresse"), {{s("adr_nid"), 1}, {s("adr_cmatch"), s("Bau GmbH")}, {s("adr_cfirma"), s("Bau GmbH & Co.")}});
        t.insert(s("adresse"), {{s("adr_nid"), 2}, {s("adr_cmatch"), s("Albers")}, {s("adr_cfirma"), s("Albers Metall")}});
    }
    // A test may leave a lambda here that refers to its own local variables; it must not outlive
    // them.
    void TearDown() override { office::mail::vorlagenversand() = {}; }

    // Builds one recipient row. interne_id links it to adr_nid; together with auswahl it is a
    // technical column that the field list must leave out.
    static QVariantMap zeile(qint64 id, const char* such, const char* mail) {
        return {{s("interne_id"), id}, {s("such"), s(such)}, {s("email"), s(mail)}, {s("Anschrift"), s("Hafenstraße 4")},
                {s("Briefanrede"), s("Sehr geehrte Damen und Herren,")}, {s("auswahl"), true}};
    }
    // The default rows cover three cases: a valid address, an empty one, and a@albers, which is
    // filled in but not accepted. The last two belong to the same address, so one address may
    // appear in several rows.
    std::unique_ptr<Email3Form> form(QList<QVariantMap> zeilen = {zeile(1, "Bau GmbH", "info@bau.example"), zeile(2, "Albers", ""),
                                                                   zeile(2, "Albers", "a@albers")}) {
        ui::FormSetup setup;
        setup.formName = s("email3");
        return std::make_unique<Email3Form>(setup, std::move(zeilen));
    }
    qint64 vorlage(const char* betreff, const QString& html = {}) {
        // The counter runs on over all tests and engines, starting at 101, so later templates get
        // higher keys and no key is used twice.
        static qint64 id = 100;
        return t.insert(s("emails"), {{s("ema_nid"), ++id}, {s("ema_betreff"), s(betreff)}, {s("ema_text"), html}});
    }
    static QStringList anzeigen(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Holds the enabled state of eight buttons, so that one comparison covers them all. The
    // expectations are positional: first, previous, next, last, send, edit, delete, close.
    struct Knoepfe {
        bool erster, vorheriger, naechster, letzter, senden, bearbeiten, loeschen, schliessen;
        bool operator==(const Knoepfe&) const = default;
    };
    // The order here must match the members of Knoepfe, or the flags are compared with the wrong
    // buttons.
    static Knoepfe knoepfe(const Email3Form& f) {
        return {f.cmdErster->isEnabled(),     f.cmdVorheriger->isEnabled(), f.cmdNaechster->isEnabled(), f.cmdLetzter->isEnabled(),
                f.cmdSenden->isEnabled(),     f.cmdBearbeiten->isEnabled(), f.cmdLoeschen->isEnabled(),  f.cmdSchliessen->isEnabled()};
    }

    AufgabenTenant& t = AufgabenTenant::forEngine(GetParam());
    // Uses t, so it has to be declared after it.
    test::AufgabenKontext kontext{t.db(), 7};
    frame::ScriptedMessageService meldungen;
};

TEST_P(Email3FormTest, RecipientsFieldsAndAnEmptyLibrary) {
    auto f = form();
    EXPECT_EQ(f->windowTitle(), s("E-Mail - Erstellen"));
    EXPECT_EQ(f->anzahl->text(), s("3 Empfänger"));
    ASSERT_EQ(f->empfaengerListe->rowCount(), 3);
    EXPECT_EQ(f->empfaengerListe->item(0, 0)->text(), s("Bau GmbH"));
    // red without an address, green with one, even an invalid one
    EXPECT_GT(f->empfaengerListe->item(0, 1)->background().color().green(), f->empfaengerListe->item(0, 1)->background().color().red());
    // Comparing the colour channels leaves the exact shade of the cell open.
    EXPECT_GT(f->empfaengerListe->item(1, 1)->background().color().red(), f->empfaengerListe->item(1, 1)->background().color().green());
    EXPECT_GT(f->empfaengerListe->item(2, 1)->background().color().green(), f->empfaengerListe->item(2, 1)->background().color().red());

    // The rows' own columns in word case, then the address's fields by their captions; never the technical ones.
    const QStringList felder = anzeigen(f->comboFelder);
    // Column names get a capital first letter, so such appears as Such.
    EXPECT_EQ(felder.mid(0, 4), (QStringList{s("Anschrift"), s("Briefanrede"), s("Email"), s("Such")}));
    EXPECT_TRUE(felder.contains(s("Firma")));
    EXPECT_TRUE(felder.contains(s("Suchbegriff")));
    EXPECT_FALSE(felder.contains(s("Interne_id")));
    EXPECT_FALSE(felder.contains(s("Auswahl")));
    // The form has added the address's columns to the row, found through interne_id 1.
    EXPECT_EQ(f->empfaenger().at(0).value(s("adr_cfirma")).toString().trimmed(), s("Bau GmbH & Co."));

    // The rows without a usable address, by short name, for the error list.
    db::Cursor* fehler = f->session().cursor(s("fehler"));
    ASSERT_TRUE(fehler);
    // The list is stricter than the colours: a@albers has a green cell, yet it is reported along
    // with the empty address.
    ASSERT_EQ(fehler->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(fehler->value(row, fehler->fieldIndex(s("meldung"))).toString(), s("keine bzw. ungültige Mail-Adresse"));
    EXPECT_EQ(fehler->value(1, fehler->fieldIndex(s("email"))).toString(), s("a@albers"));

    EXPECT_TRUE(f->betreff->text().isEmpty());
    EXPECT_TRUE(f->browser->toPlainText().isEmpty());
    // Without a template only closing is possible among these eight; starting a new one stays
    // enabled too.
    EXPECT_EQ(knoepfe(*f), (Knoepfe{false, false, false, false, false, false, false, true}));
    EXPECT_FALSE(f->cmdSuchen->isEnabled());
    EXPECT_FALSE(f->cmdDrucken->isEnabled());
    EXPECT_TRUE(f->cmdNeu->isEnabled());
    EXPECT_FALSE(f->comboFelder->isEnabled());
}

TEST_P(Email3FormTest, NewSaveNavigateEditRestore) {
    vorlage("Angebot");
    auto f = form();
    EXPECT_EQ(f->betreff->text(), s("Angebot"));
    // A single template leaves nowhere to move, so the four navigation buttons stay off.
    EXPECT_EQ(knoepfe(*f), (Knoepfe{false, false, false, false, true, true, true, true}));

    // One method, two meanings: outside edit mode it starts a new template, in edit mode it saves.
    // bearbeitenOderWiederherstellen switches between editing and restoring in the same way.
    f->neuOderSpeichern();
    EXPECT_EQ(f->cstatus(), s("Neu"));
    EXPECT_TRUE(f->editmode());
    EXPECT_EQ(f->cmdNeu->toolTip(), s("Datensatz speichern"));
    EXPECT_EQ(f->cmdBearbeiten->toolTip(), s("Datensatz wiederherstellen"));
    // While editing, only the restore button is left of the eight; even closing is off.
    EXPECT_EQ(knoepfe(*f), (Knoepfe{false, false, false, false, false, true, false, false}));
    EXPECT_TRUE(f->comboFelder->isEnabled());
    EXPECT_TRUE(f->formatierung->isEnabled());
    // Saving without a subject is refused and edit mode stays on, so nothing typed is lost.
    f->neuOderSpeichern();
    EXPECT_EQ(meldungen.shownTexts(), QStringList{s("Geben Sie erst einen Betreff für die E-Mail ein!")});
    EXPECT_EQ(meldungen.shown().back().title, s("Speichern"));
    EXPECT_TRUE(f->editmode());

    f->betreff->setText(s("Einladung"));
    f->browser->setPlainText(s("Guten Tag "));
    // The placeholder goes in at the text cursor, which must therefore stand behind the text
    // first.
    f->browser->moveCursor(QTextCursor::End);
    // Fields are chosen by their index in the combo box; looking it up by caption keeps the test
    // independent of the order.
    f->feldEinfuegen(int(anzeigen(f->comboFelder).indexOf(s("Firma"))));
    f->neuOderSpeichern();
    EXPECT_FALSE(f->editmode());
    EXPECT_EQ(t.count(s("emails")), 2);
    EXPECT_EQ(f->betreff->text(), s("Einladung"));
    EXPECT_TRUE(f->vorlagen().html().contains(s("Guten Tag {Firma}")));
    EXPECT_TRUE(f->browser->isReadOnly());
    // the stored one is the last of two
    EXPECT_EQ(knoepfe(*f), (Knoepfe{true, true, false, false, true, true, true, true}));
    f->gehe(Mailvorlagen::Erster);
    EXPECT_EQ(f->betreff->text(), s("Angebot"));
    EXPECT_EQ(knoepfe(*f), (Knoepfe{false, false, true, true, true, true, true, true}));

    // A new one restored is dropped; an edited one returns to what is stored.
    f->neuOderSpeichern();
    // Dropping the new template brings back the one shown before it.
    f->bearbeitenOderWiederherstellen();
    EXPECT_EQ(f->betreff->text(), s("Angebot"));
    f->bearbeitenOderWiederherstellen();
    EXPECT_EQ(f->cstatus(), s("Bearbeiten"));
    EXPECT_FALSE(f->browser->isReadOnly());
    f->betreff->setText(s("Geändert"));
    f->browser->setPlainText(s("verworfen"));
    f->bearbeitenOderWiederherstellen();
    EXPECT_EQ(f->betreff->text(), s("Angebot"));
    EXPECT_FALSE(f->browser->toPlainText().contains(s("verworfen")));
    // Still the two templates from above: neither the dropped one nor the discarded edit reached
    // the table.
    EXPECT_EQ(t.count(s("emails")), 2);
    EXPECT_EQ(t.count(s("emails"), s("ema_betreff = ?"), {s("Geändert")}), 0);
}

TEST_P(Email3FormTest, DeletingMovesToTheNextOrThePrevious) {
    vorlage("Eins");
    vorlage("Zwei");
    vorlage("Drei");
    auto f = form();
    // Traced: deleting Eins shows Zwei, the next one. Deleting Drei, the last, has no next and
    // falls back to Zwei. Deleting Zwei leaves nothing, so the subject is empty.
    const struct {
        Mailvorlagen::Richtung wohin;
        const char* danach;
    } faelle[] = {{Mailvorlagen::Erster, "Zwei"}, {Mailvorlagen::Letzter, "Zwei"}, {Mailvorlagen::Erster, ""}};
    for (const auto& fall : faelle) {
        f->gehe(fall.wohin);
        // The answer has to be queued first, because loeschen asks and goes on within the same
        // call.
        meldungen.answerMessage(frame::ResultYes);
        f->loeschen();
        EXPECT_EQ(meldungen.shown().back().text, s("Soll dieser Datensatz gelöscht werden?"));
        EXPECT_EQ(f->betreff->text(), s(fall.danach));
    }
    EXPECT_EQ(t.count(s("emails")), 0);
    EXPECT_FALSE(f->vorlagen().aktuell());
    EXPECT_FALSE(f->cmdLoeschen->isEnabled());
    // The button is off by now, but a direct call still has to cope with an empty library and
    // tells the user instead of asking.
    f->loeschen();
    EXPECT_EQ(meldungen.shown().back().text, s("Kein Datensatz zum Löschen vorhanden"));
}

TEST_P(Email3FormTest, FieldCheckStopsAtUnknownAndMisformattedPlaceholders) {
    vorlage("Vorlage");
    auto f = form();
    const struct {
        const char* name;
        const char* html;
        // An unknown name stops the check each time. For inner formatting, each check removes it
        // from one placeholder and returns false, so two such placeholders take two checks and the
        // third passes. An empty pair of braces ends the check early, and the unknown name behind
        // it is not reported.
        QStringList meldungen;  // the messages, one per check until it passes
    } faelle[] = {
        {"known", "<p>Hallo {Firma}, {Such}</p>", {}},
        {"unknown", "<p>Hallo {Firmenname}</p>",
         {s("Das Feld \"Firmenname\" konnte nicht gefunden werden!\nBitte beachten Sie, dass geschweifte Klammern zur Erkennung von "
            "Feldern verwendet werden!")}},
        {"empty ends the check", "<p>{} {Firmenname}</p>", {}},
        {"formatted as a whole", "<p><b>{Firma}</b></p>", {}},
        {"formatted inside, twice", "<p>{Fir<b>ma</b>} und {<i>Firma</i>}</p>",
         {s("Formatierungen vom Feld: \"Firma\" wurden entfernt!\nBitte beachten Sie das nur ganze Felder formatiert werden dürfen! "
            "(Einschließlich der geschweiften Klammern)"),
          s("Formatierungen vom Feld: \"Firma\" wurden entfernt!\nBitte beachten Sie das nur ganze Felder formatiert werden dürfen! "
            "(Einschließlich der geschweiften Klammern)")}},
    };
    for (const auto& fall : faelle) {
        f->browser->setHtml(s(fall.html));
        // Messages pile up over the cases, so each case counts from here.
        const std::size_t vorher = meldungen.shown().size();
        for (const QString& m : fall.meldungen) {
            EXPECT_FALSE(f->checkfields()) << fall.name;
            EXPECT_EQ(meldungen.shown().back().text, m) << fall.name;
            EXPECT_EQ(meldungen.shown().back().title, s("mivo - Error")) << fall.name;
        }
        // The user sends again: a removed formatting lets the check pass, an unknown name does not.
        EXPECT_EQ(f->checkfields(), QByteArray(fall.name) != "unknown") << fall.name;
        // The unknown name is reported once more by the last check: one listed message plus one
        // makes two. The other cases add only their listed ones.
        EXPECT_EQ(meldungen.shown().size(), vorher + std::size_t(fall.meldungen.size()) + (QByteArray(fall.name) == "unknown")) << fall.name;
    }
}

TEST_P(Email3FormTest, SendingHandsTheWholeTemplateToTheSender) {
    vorlage("Neuheiten", s("<html><body><p>Guten Tag {Firma}</p></body></html>"));
    auto f = form();
    // With no sender set, the user gets a message and nothing else happens.
    f->senden();
    EXPECT_EQ(meldungen.shownTexts(), QStringList{s("Der Versand von Vorlagen ist nicht verfügbar.")});

    std::vector<office::mail::Vorlagenmail> gesendet;
    // Keeps a copy of each mail, since the reference is only good for the duration of the call
    // here.
    office::mail::vorlagenversand().senden = [&](const office::mail::Vorlagenmail& m) { gesendet.push_back(m); };
    f->senden();
    ASSERT_EQ(gesendet.size(), 1u);
    const office::mail::Vorlagenmail& m = gesendet.front();
    EXPECT_EQ(m.betreff, s("Neuheiten"));
    EXPECT_TRUE(m.html.contains(s("Guten Tag {Firma}")));
    // The placeholders are still in the text: filling them in for each recipient is left to the
    // sender, which gets the captions and their columns in felder.
    EXPECT_EQ(m.text, s("Guten Tag {Firma}"));
    // All three rows are handed over, including the two without a usable address.
    EXPECT_EQ(m.empfaenger.size(), 3);
    auto firma = std::find_if(m.felder.begin(), m.felder.end(), [](const office::mail::Serienfeld& x) { return x.anzeige == s("Firma"); });
    ASSERT_NE(firma, m.felder.end());
    EXPECT_EQ(firma->feld, s("adr_cfirma"));

    // A body that fails the check sends nothing.
    f->browser->setHtml(s("<p>{Unbekannt}</p>"));
    // The check looks at the body now in the browser, not at the stored template, and stops the
    // call before the sender is reached.
    f->senden();
    EXPECT_EQ(gesendet.size(), 1u);
}

TEST_P(Email3FormTest, HtmlImportCopiesThePicturesAndNamesTheMissingOnce) {
    vorlage("Newsletter");
    QTemporaryDir quelle;
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(quelle.filePath(s("logo.png"))));
    QDir().mkpath(quelle.filePath(s("bilder")));
    ASSERT_TRUE(bild.save(quelle.filePath(s("bilder/kopf.png"))));
    QFile html(quelle.filePath(s("news.htm")));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    // Covers a background attribute, upper-case tags, a url() in a style and a missing file. The
    // umlauts are UTF-8 bytes, and the literal is split before the last "e" because the hex escape
    // would otherwise swallow that letter.
    html.write("<html><body background=\"bilder/kopf.png\"><IMG SRC=\"logo.png\"><img src=\"fehlt.png\">"
               "<p style=\"background:url(bilder/kopf.png)\">Gr\xc3\xbc\xc3\x9f" "e</p></body></html>");
    html.close();

    auto f = form();
    // Stands in for the file dialog, which would block the test.
    f->htmlDateiWaehlen = [&] { return html.fileName(); };
    f->htmlEinlesen();  // only while editing
    // The first call came outside edit mode and must have changed nothing.
    EXPECT_TRUE(f->vorlagen().html().isEmpty());
    f->bearbeitenOderWiederherstellen();
    f->htmlEinlesen();
    // Each template has a picture folder named after its id, so two templates can both hold a
    // logo.png.
    const QString ordner = QDir(frame::appContext().paths.cdefpath).filePath(s("emailbilder/%1").arg(f->vorlagen().id()));
    EXPECT_TRUE(QFile::exists(ordner + s("/logo.png")));
    // The subfolder is not kept: bilder/kopf.png is copied as kopf.png.
    EXPECT_TRUE(QFile::exists(ordner + s("/kopf.png")));
    const QString text = f->vorlagen().html();
    EXPECT_TRUE(text.contains(s("background=\"") + ordner + s("/kopf.png\"")));
    EXPECT_TRUE(text.contains(s("url(") + ordner + s("/kopf.png)")));
    // The reference to the missing picture is rewritten as well, although no file stands behind
    // it.
    EXPECT_TRUE(text.contains(ordner + s("/fehlt.png")));
    EXPECT_FALSE(text.contains(s("\"logo.png\"")));
    EXPECT_TRUE(f->browser->toPlainText().contains(s("Grüße")));
    // Only the missing file gives a message; the copied ones are silent.
    ASSERT_EQ(meldungen.shown().size(), 1u);
    EXPECT_EQ(meldungen.shown().back().text, s("Ein Bild konnte nicht geholt werden: fehlt.png"));
    f->neuOderSpeichern();
    EXPECT_FALSE(f->editmode());
}

TEST_P(Email3FormTest, AttachmentsAreCopiedAndStoredAtOnce) {
    const qint64 id = vorlage("Preisliste");
    QTemporaryDir quelle;
    QFile datei(quelle.filePath(s("Preise 2026.pdf")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("%PDF");
    datei.close();
    auto f = form();
    f->anhaenge->addFiles({datei.fileName()});
    // Lets work that is still waiting in the event loop run before the results are checked.
    QCoreApplication::processEvents();
    const QString kopie = QDir(frame::appContext().paths.cdefpath).filePath(s("Anhänge/EMAIL%1/Preise 2026.pdf").arg(id));
    EXPECT_TRUE(QFile::exists(kopie));
    // The row holds the path of the copy, not of the chosen file, and neither edit mode nor saving
    // was needed to store it.
    EXPECT_EQ(t.value(s("emails"), id, s("ema_anhang")).toString().trimmed(), kopie);
}

TEST_P(Email3FormTest, LeavingWhileEditingAsksAndYesSaves) {
    vorlage("Alt");
    auto f = form();
    // Shown first, since the check for invisibility below would mean nothing on a form that never
    // appeared.
    f->show();
    f->bearbeitenOderWiederherstellen();
    f->betreff->setText(s("Neu"));
    // Queued before close, which asks its question and acts on the answer within the call.
    meldungen.answerMessage(frame::ResultYes);
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(meldungen.shown().back().text, s("Wollen Sie die Änderungen speichern?"));
    EXPECT_EQ(t.count(s("emails"), s("ema_betreff = ?"), {s("Neu")}), 1);
}

// A picture of the editor with a template and a few recipients (MIVO_SHOT_EMAIL3 names the file; under Xvfb).
TEST_P(Email3FormTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_EMAIL3");
    // Limited to one engine, so the picture is not taken again for each of the others.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    vorlage("Einladung zur Hausmesse",
            s("<html><body><p>{Briefanrede}</p><p>wir laden Sie, <b>{Firma}</b>, herzlich zu unserer Hausmesse am 14. März ein.</p>"
              "<p>Mit freundlichen Grüßen</p></body></html>"));
    auto f = form({zeile(1, "Bau GmbH", "info@bau.example"), zeile(2, "Albers", "einkauf@albers.example"), zeile(2, "Albers", ""),
                   zeile(1, "Bau GmbH", "technik@bau.example")});
    f->move(0, 0);
    f->show();
    f->bearbeitenOderWiederherstellen();
    test::bildschirmfoto(datei);
    // Restoring ends edit mode, so no changes are left open when the form is hidden.
    f->bearbeitenOderWiederherstellen();
    f->hide();
}

// Runs every test above once per engine, with the engine as the parameter behind GetParam.
INSTANTIATE_TEST_SUITE_P(Engines, Email3FormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
