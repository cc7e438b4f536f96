// The print dialog's template entries as the program registers them: `do office with
// 'vorlagen\<type text>\<file>', <type>` fills the letter of the list's current entry and hands it
// to the office program, instead of "office nicht verfügbar".
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/procs/WebLinks.h"
#include "sales/print/Drucklauf.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/office/Paket.h"
#include "tests/app/program/ProgramTenant.h"

#include <QDir>
#include <QUrl>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class OfficeTemplateCallers : public ProgramTenant {};

// A letter of one paragraph.
void briefvorlage(const QString& datei, const QString& text) {
    // Builds the smallest package this test needs, with three parts: the content types, the
    // relationship that names word/document.xml as the main document, and the document itself with
    // a single text run.
    officefile::Paket p;
    p.setzen(s("[Content_Types].xml"),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
    p.setzen(s("_rels/.rels"),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"word/document.xml\"/></Relationships>");
    // The text is escaped before it goes into the XML, because placeholders such as <<nr>> contain
    // angle brackets that would break the markup; <<nr>> is stored as &lt;&lt;nr&gt;&gt;. toUtf8
    // matches the encoding the XML declaration states, which matters for the ü in "für".
    p.setzen(s("word/document.xml"), s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
                                       "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>%1"
                                       "</w:t></w:r></w:p></w:body></w:document>")
                                         .arg(text.toHtmlEscaped())
                                         .toUtf8());
    QString fehler;
    // ASSERT_TRUE needs a function that returns void. A failure here leaves only this helper, and
    // the calling test runs on.
    ASSERT_TRUE(officefile::paketSchreiben(p, datei, fehler)) << fehler.toStdString();
}

TEST_P(OfficeTemplateCallers, TheTemplateEntryFillsTheLetterOfTheListsEntry) {
    frame::ScriptedMessageService messages;
    // The folder lies below the same home path that is later given as the program folder, so the
    // relative template path of the print entry leads to this file.
    ASSERT_TRUE(QDir(home.path()).mkpath(s("vorlagen/Auftraege")));
    briefvorlage(QDir(home.path()).filePath(s("vorlagen/Auftraege/Brief.docx")), s("Auftrag <<nr>> für <<kunde>>"));
    db::DataSession session(*db);
    // The address comes first because the order stores its key in auf_nadrid; that link is where
    // the letter gets its customer name.
    const qint64 adr = session.insertRow(s("adresse"), {{s("adr_cmatch"), s("KUNDE")}});
    const qint64 auf = session.insertRow(s("auftrag"), {{s("auf_cfaufnr"), s("A-77")}, {s("auf_nadrid"), adr}, {s("auf_nstatus"), 11}});
    // Stands in for the result list the print dialog works on: one selected row that carries the
    // keys of the order and of its address.
    db::Cursor& erg = session.createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical},
                                                        {s("interne_id"), db::FieldType::Integer},
                                                        {s("interne_adrid"), db::FieldType::Integer}});
    erg.append();
    erg.setValue(s("auswahl"), db::Value(true));
    erg.setValue(s("interne_id"), db::Value(auf));
    erg.setValue(s("interne_adrid"), db::Value(adr));
    // Places the cursor on the appended row, as the letter is filled for the list's current entry.
    erg.first();

    QStringList geoeffnet;
    // Replaces the opener, so the finished letter's path is recorded and no office program starts.
    // The lambda refers to the local geoeffnet, so the opener has to be reset before the test
    // ends.
    frame::setUrlOpener([&](const QUrl& url) {
        geoeffnet << url.toLocalFile();
        return true;
    });
    sales::print::DruckDialogStand dialog;
    dialog.nstatus = 11;
    dialog.auswahl = 2;
    sales::print::Druckeintrag e;
    e.text = s("Brief.docx");
    // The path and the type sit inside the command text. The doubled backslashes are C++ escapes,
    // so the command holds single ones, and vorlagendatei below must name the same file.
    e.befehl = s("do office with 'vorlagen\\Auftraege\\Brief.docx',11");
    e.status = 11;
    e.vorlagendatei = s("vorlagen\\Auftraege\\Brief.docx");
    dialog.gewaehlt = e;
    sales::print::DruckKontext kontext;
    kontext.print.programFolder = home.path();
    kontext.featureSwitch = [](const QString&) { return s("0"); };
    sales::print::drucken(session, dialog, kontext);
    // Reset before the first ASSERT after the print run, since a failing ASSERT returns at once
    // and would skip it.
    frame::setUrlOpener({});

    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("office nicht verfügbar"))) << t.toStdString();
    // Stops here unless exactly one file was opened, as geoeffnet[0] is read next.
    ASSERT_EQ(geoeffnet.size(), 1) << messages.shownTexts().join(u'|').toStdString();
    QString fehler;
    const std::optional<officefile::Paket> brief = officefile::paketLesen(geoeffnet[0], fehler);
    ASSERT_TRUE(brief.has_value()) << fehler.toStdString();
    // Looks for the filled text in the document part itself: <<nr>> became A-77 from auf_cfaufnr,
    // and <<kunde>> became KUNDE from adr_cmatch.
    EXPECT_TRUE(brief->teil(s("word/document.xml"))->contains("Auftrag A-77 für KUNDE"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OfficeTemplateCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
