/*
 * Prints documents through the print run and checks what a print leaves behind: stock postings,
 * flags, stamps, activities, journal entries and the questions asked. A test creates its records,
 * queues the user's answers with messages.answerMessage(), prints, and then reads the database and
 * the recorded messages, mails and lists. Answers have to be queued before the print, since the
 * questions come up while it runs. Settings in global, the dialog and the recorded messages last
 * for a whole test. Loops therefore reset what they use, note the message count before printing
 * and empty the activity table after each case.
 */
#include "tests/sales/print/NachdruckTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/print/Lagerbuchungauftrag.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>

namespace mivo::test {
namespace {

using frame::ResultNo;
using frame::ResultYes;

// Adds nothing to its base; it gives the tests a suite name that the instantiation at the end
// binds to the engines.
class Druckstatus : public NachdruckTenant {};

// Counts the messages that begin with the given text since the test started, not since the last
// print. To judge a single print, take the count before and after it.
int fragen(const frame::ScriptedMessageService& m, const QString& anfang) {
    int n = 0;
    for (const QString& text : m.shownTexts())
        n += text.startsWith(anfang) ? 1 : 0;
    return n;
}

// Stock follows the print, not its confirmation: a preview of a delivery note posts, a second
// print leaves one posting, and an article left below zero is listed.
TEST_P(Druckstatus, LagerbuchungDesLieferscheins) {
    const qint64 schraube = lagerartikel("Schraube", 10);
    const qint64 ls = belegMitArtikel(14, "LS-1", schraube, "3");
    // With this off, showing the document does not count as a confirmed print: no activity is
    // written, yet the stock already falls from 10 to 7.
    outputs.previewPrints = false;
    ASSERT_TRUE(einzeldruck(14, ls, 1, 0));  // shown only
    EXPECT_DOUBLE_EQ(bestand(schraube), 7);
    EXPECT_EQ(aktivitaeten(), 0);
    ASSERT_TRUE(einzeldruck(14, ls, 1, 1));  // written as PDF: confirmed without a question
    // Still 7 and not 4: the second print finds the delivery note posted already.
    EXPECT_DOUBLE_EQ(bestand(schraube), 7);
    EXPECT_EQ(aktivitaeten(), 1);
    EXPECT_TRUE(fehlerlisten.empty());

    // Without the setting, or with another role, nothing is posted.
    const qint64 ls2 = belegMitArtikel(14, "LS-2", schraube, "1");
    // The value "0" switches posting off. Without the entry it is on, as LS-3 shows further down,
    // where it has been erased.
    global[s("lagerbuchenls")] = s("0");
    ASSERT_TRUE(einzeldruck(14, ls2, 1, 1));
    // Taken out again so that the next print is stopped by its role 2 alone and not by the
    // setting.
    global.erase(s("lagerbuchenls"));
    ASSERT_TRUE(einzeldruck(14, ls2, 2, 1));
    EXPECT_DOUBLE_EQ(bestand(schraube), 7);

    // More than is on stock: posted, and the article listed with its stock.
    const qint64 ls3 = belegMitArtikel(14, "LS-3", schraube, "9");
    ASSERT_TRUE(einzeldruck(14, ls3, 1, 1));
    // 7 on stock less 9 delivered gives -2. A shortage does not stop the posting; it only adds the
    // article to the error list.
    EXPECT_DOUBLE_EQ(bestand(schraube), -2);
    ASSERT_EQ(fehlerlisten.size(), 1u);
    ASSERT_EQ(fehlerlisten[0].size(), 1);
    EXPECT_TRUE(fehlerlisten[0][0].startsWith(s("Schraube Lagerbestand ist -2"))) << fehlerlisten[0][0].toStdString();
}

// Invoices post only under their own setting.
TEST_P(Druckstatus, LagerbuchungDerRechnung) {
    const qint64 blech = lagerartikel("Blech", 5);
    const qint64 re = belegMitArtikel(13, "RE-1", blech, "2");
    // One Yes for each of the two prints. The first is confirmed and still posts nothing, so
    // confirmation alone does not move stock for an invoice.
    messages.answerMessage(ResultYes);
    ASSERT_TRUE(einzeldruck(13, re, 1, 1));
    EXPECT_DOUBLE_EQ(bestand(blech), 5);
    global[s("lagerbuchenrechnung")] = s("1");
    messages.answerMessage(ResultYes);
    ASSERT_TRUE(einzeldruck(13, re, 1, 1));
    // The first print left the invoice unposted, so printing it again under the setting takes the
    // 2 off the 5.
    EXPECT_DOUBLE_EQ(bestand(blech), 3);
}

// The flags of sales documents per kind, role, output and settings.
TEST_P(Druckstatus, VerkaufsflaggenJeFall) {
    // status2 is the role of the print definition. nformat 0 only shows the document and 1 writes
    // it out. The entry's text matters too, since some flags depend on it.
    struct Fall {
        const char* name;
        int kind, status2, nformat;
        const char* text;
        std::map<QString, QString> settings;
        std::vector<int> antworten;
        const char* flagge;
        bool gesetzt;
        int fragen;       // message boxes shown
        bool aktivitaet;  // the print counted as confirmed
    };
    // With druckok the print is confirmed without a question, but not if it was only shown. Credit
    // notes are locked by default; GutschriftSperren "0" turns that off, and the setting for open
    // items locks them all the same. "Angebot Standard" sets the offer flag and "Preisliste" does
    // not, though both are confirmed. A negative role writes the activity but no flag.
    const Fall faelle[] = {
        {"Rechnung mit druckok", 13, 1, 1, "Rechnung", {{s("druckok"), s("1")}}, {}, "auf_lsperre", true, 0, true},
        {"Rechnung nur gezeigt", 13, 1, 0, "Rechnung", {{s("druckok"), s("1")}}, {}, "auf_lsperre", false, 0, false},
        {"Rechnung nicht bestätigt", 13, 1, 1, "Rechnung", {}, {ResultNo}, "auf_lsperre", false, 1, false},
        {"Gutschrift Vorgabe", 51, 0, 1, "Gutschrift", {}, {ResultYes}, "auf_lsperre", true, 1, true},
        {"Gutschrift ohne Sperre", 51, 0, 1, "Gutschrift", {{s("GutschriftSperren"), s("0")}}, {ResultYes}, "auf_lsperre", false, 1, true},
        {"Gutschrift OP", 51, 0, 1, "Gutschrift", {{s("GutschriftSperren"), s("0")}, {s("Gesperrte Rechnungen in OP"), s("1")}},
         {ResultYes}, "auf_lsperre", true, 1, true},
        {"Angebot nach Text", 10, 0, 1, "Angebot Standard", {}, {ResultYes}, "auf_lan", true, 1, true},
        {"Angebot andere Rolle", 10, 0, 1, "Preisliste", {}, {ResultYes}, "auf_lan", false, 1, true},
        {"Auftrag gedruckt", 11, 2, 1, "Auftrag", {}, {ResultYes}, "auf_lau", true, 1, true},
        {"Negative Rolle", 13, -1, 1, "Rechnung", {{s("druckok"), s("1")}}, {}, "auf_lsperre", false, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Replaces the whole map, so no setting of the case before remains.
        global = f.settings;
        const qint64 id = dokument(f.kind, "B-1", adresse());
        for (int a : f.antworten)
            messages.answerMessage(a);
        const size_t vorher = messages.shown().size();
        ASSERT_TRUE(einzeldruck(f.kind, id, f.status2, f.nformat, f.text));
        EXPECT_EQ(flag("auftrag", f.flagge, id), f.gesetzt);
        EXPECT_EQ(int(messages.shown().size() - vorher), f.fragen);
        EXPECT_EQ(aktivitaeten(), f.aktivitaet ? 1 : 0);
        // The activities are counted over the whole table. Without this the next case would start
        // at 1.
        db->exec(s("DELETE FROM \"aufgaben\""));
    }
}

// An offer mailed gets the sent stamps; on paper only "Angebot gedruckt".
TEST_P(Druckstatus, AngebotPerMail) {
    const qint64 papier = dokument(10, "AN-1", adresse()), mail = dokument(10, "AN-2", adresse());
    messages.answerMessage(ResultYes);
    ASSERT_TRUE(einzeldruck(10, papier, 0, 1, "Angebot"));
    messages.answerMessage(ResultYes);
    dialog = {};
    dialog.nstatus = 10;
    dialog.nid = mail;
    definition(s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"));
    dialog.gewaehlt->text = s("Angebot");
    QString file = folder.filePath(s("Angebot.pdf"));
    // The true asks for the print to be mailed. einzeldruck() is not used here because the dialog
    // and the file name have to be set for it.
    ASSERT_TRUE(sales::print::drucken(*caller, dialog, kontext, 1, 4, &file, true, 0));
    EXPECT_TRUE(flag("auftrag", "auf_lan", papier));
    EXPECT_FALSE(flag("auftrag", "auf_lfrei", papier));
    // The paper offer was confirmed as well, so the missing date and release flag come from the
    // way it went out, not from a missing Yes.
    EXPECT_NE(field("auftrag", "auf_dsdatum", "auf_nid", papier).toDate(), QDate::currentDate());
    EXPECT_TRUE(flag("auftrag", "auf_lan", mail));
    EXPECT_TRUE(flag("auftrag", "auf_lfrei", mail));
    EXPECT_EQ(field("auftrag", "auf_nsuser", "auf_nid", mail).toInt(), kUser);
    EXPECT_EQ(field("auftrag", "auf_dsdatum", "auf_nid", mail).toDate(), QDate::currentDate());
    ASSERT_EQ(mails.size(), 1u);
    // The subject carries the number without its hyphen: AN-2 becomes AN2.
    EXPECT_EQ(mails[0].betreff, s("Angebot AN2"));
}

// A mail the user cancelled (or that failed) ends the print: no question follows, and no stamp
// or activity is written. The same mail handed over is confirmed and stamped.
TEST_P(Druckstatus, NichtGesendeteMailBeendetDenDruck) {
    bool uebergeben = false;
    // Stands in for the mail service and records the draft even when it reports failure. The flag
    // is captured by reference, so each pass can switch the answer without replacing the service.
    sales::print::nachdruckdienste().email1 = [&](const sales::print::Mailentwurf& m) {
        mails.push_back(m);
        return uebergeben;
    };
    struct Fall {
        const char* name;
        int kind, status2;
        const char* text;
        const char* flagge;  // the stamp of a confirmed mail; the address list has none
        int aktivitaeten;    // written for a mail handed over
    };
    // The address list prints two marked records and so writes two activities. It has no flag
    // column, hence the null pointer, which is tested before the flag is read.
    const Fall faelle[] = {{"Angebot", 10, 0, "Angebot", "auf_lfrei", 1},
                           {"Auftrag", 11, 2, "Auftrag", "auf_lau", 1},
                           {"Rechnung", 13, 1, "Rechnung", "auf_lsperre", 1},
                           {"Adressliste", 1, 0, "Adressen", nullptr, 2}};
    for (const Fall& f : faelle)
        for (const bool gesendet : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (gesendet ? ": gesendet" : ": abgebrochen"));
            uebergeben = gesendet;
            dialog = {};
            dialog.nstatus = f.kind;
            qint64 id = 0;
            if (f.kind == 1) {
                // Selection mode 2 takes the records from the marked rows of the cursor "curerg"
                // and not from dialog.nid, which stays unset for the address list.
                dialog.auswahl = 2;
                db::Cursor& erg = caller->createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical},
                                                                     {s("interne_id"), db::FieldType::Integer}});
                for (int i = 0; i < 2; ++i) {
                    erg.append();
                    erg.setValue(s("auswahl"), db::Value(true));
                    erg.setValue(s("interne_id"), db::Value(adresse()));
                }
                definition(s("REPORT FORM testliste"));
            } else {
                id = dokument(f.kind, "M-1", adresse());
                dialog.nid = id;
                definition(s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"), {}, f.status2);
            }
            dialog.gewaehlt->text = s(f.text);
            // The question is expected only for a sales document whose mail was handed over. The
            // address list is confirmed without one, so no answer is queued for it.
            const bool frage = gesendet && f.kind != 1;
            if (frage)
                messages.answerMessage(ResultYes);
            mails.clear();
            const size_t vorher = messages.shown().size();
            QString file = folder.filePath(s("Mail.pdf"));
            // The print run passes the mail's outcome on: a mail that was not handed over makes
            // the whole print return false.
            EXPECT_EQ(sales::print::drucken(*caller, dialog, kontext, 1, 4, &file, true, 0), gesendet);
            const QStringList gezeigt = messages.shownTexts().mid(int(vorher));
            // The draft reaches the mail service once in both passes, so the cancelled one got as
            // far as the mail and ended there.
            EXPECT_EQ(mails.size(), 1u);
            EXPECT_EQ(gezeigt.filter(s("Ausdruck OK?")).size(), frage ? 1 : 0) << gezeigt.join(s(" | ")).toStdString();
            // Cancelling is quiet: neither the question nor an error message appears.
            if (!gesendet) {
                EXPECT_TRUE(gezeigt.isEmpty()) << gezeigt.join(s(" | ")).toStdString();
            }
            if (f.flagge) {
                EXPECT_EQ(flag("auftrag", f.flagge, id), gesendet);
            }
            EXPECT_EQ(aktivitaeten(), gesendet ? f.aktivitaeten : 0);
            // The expected numbers hold for one pass, so the rows of this one have to go before
            // the next.
            db->exec(s("DELETE FROM \"aufgaben\""));
        }
}

// An order confirmation printed twice writes its journal entry once.
TEST_P(Druckstatus, AuftragsbestaetigungEinJournaleintrag) {
    const qint64 ab = dokument(11, "AB-1", adresse());
    // Both prints are confirmed with Yes, so the single journal entry is not due to an unconfirmed
    // second print.
    for (int i = 0; i < 2; ++i) {
        messages.answerMessage(ResultYes);
        ASSERT_TRUE(einzeldruck(11, ab, 1, 1, "Auftragsbestätigung"));
    }
    EXPECT_TRUE(flag("auftrag", "auf_lab", ab));
    // Counts by order and text, since the journal may hold other entries for the same order.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_naufid\" = ? AND \"jou_ctag\" = ?"),
                    {ab, s("Auftragsbestätigung gedruckt")}),
              1);
}

// A down-payment invoice opens the order's schedule only when exactly one order has its number.
TEST_P(Druckstatus, AbschlagsplanNurBeiEinemAuftrag) {
    const qint64 eins = beleg(11, {{s("auf_cfaufnr"), s("AU-7")}});
    beleg(11, {{s("auf_cfaufnr"), s("AU-8")}});
    beleg(11, {{s("auf_cfaufnr"), s("AU-8")}});
    struct Fall {
        const char* auftrag;
        int status2;
        std::vector<qint64> erwartet;
    };
    // The invoice names its order in auf_cprojnr, which is matched with the order's auf_cfaufnr.
    // AU-7 exists once and is opened, AU-8 exists twice and AU-9 not at all, so neither opens
    // anything. The last case shows that role 1 leaves even the unique order alone.
    const Fall faelle[] = {{"AU-7", 3, {eins}}, {"AU-8", 3, {}}, {"AU-9", 3, {}}, {"AU-7", 1, {}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.auftrag);
        // The fixture collects the opened schedules across prints, so the list is emptied to hold
        // this case's alone.
        abschlaege.clear();
        const qint64 re = dokument(13, "AR-1", adresse(), {{s("auf_cprojnr"), s(f.auftrag)}});
        // Answers the confirmation without a message box, so no Yes has to be queued.
        global[s("druckok")] = s("1");
        ASSERT_TRUE(einzeldruck(13, re, f.status2, 1));
        EXPECT_EQ(abschlaege, f.erwartet);
    }
}

// Purchase orders ask whether they were sent, then whether to update the date; a price
// request printed again asks nothing and keeps its date.
TEST_P(Druckstatus, Bestellstempel) {
    const qint64 bes = insert("bestell", "bes_nid", {{s("bes_nextid"), s("B-1")}, {s("bes_lfrei"), true}});
    const qint64 anf = insert("bestell", "bes_nid", {{s("bes_nextid"), s("P-1")}, {s("bes_lfrei"), true}});
    global[s("druckabfrage")] = s("1");
    // The navigator's list: marked ids without a sales document column.
    auto drucke = [&](int kind, qint64 id) {
        // Rebuilt for every print with one marked row. The purchase order is found through
        // interne_id, as dialog.nid is not set.
        db::Cursor& erg = caller->createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical},
                                                             {s("interne_id"), db::FieldType::Integer}});
        erg.append();
        erg.setValue(s("auswahl"), db::Value(true));
        erg.setValue(s("interne_id"), db::Value(id));
        dialog = {};
        dialog.nstatus = kind;
        dialog.auswahl = 2;
        definition(s("REPORT FORM testliste FOR m.nid = m.nid TO PRINTER"), {}, 1);
        dialog.gewaehlt->text = s("Bestellung");
        QString file = folder.filePath(s("b.pdf"));
        return sales::print::drucken(*caller, dialog, kontext, 1, 4, &file, false, 0);
    };
    // The records carry no sales document column: the purchase question settles the print.
    for (int i = 0; i < 2; ++i) {
        messages.answerMessage(ResultYes);
        ASSERT_TRUE(drucke(12, bes));
    }
    // Two prints with one Yes each, and in total each question has come up once. The sent question
    // is not repeated once the order is marked as sent.
    EXPECT_EQ(fragen(messages, s("Haben Sie die Bestellung versandt ?")), 1);
    EXPECT_EQ(fragen(messages, s("Datum in Bestellung aktualisieren ?")), 1);
    EXPECT_TRUE(flag("bestell", "bes_lbestellt", bes));
    // A Yes also records the user and sets the processed flag, not just the order flag.
    EXPECT_EQ(field("bestell", "bes_nbearb2", "bes_nid", bes).toInt(), kUser);
    EXPECT_TRUE(flag("bestell", "bes_lbearb", bes));

    messages.answerMessage(ResultYes);
    ASSERT_TRUE(drucke(19, anf));
    // A fixed day in place of the stamped one. If the reprint wrote a date of its own, the
    // comparison at the end would show it.
    db->exec(s("UPDATE \"bestell\" SET \"bes_dbdate\" = ? WHERE \"bes_nid\" = ?"), {QDate(2026, 1, 2), anf});
    // Taken after the first print, because the purchase order above has already added to this
    // count.
    const int vorher = fragen(messages, s("Datum in"));
    ASSERT_TRUE(drucke(19, anf));
    EXPECT_EQ(fragen(messages, s("Datum in")), vorher);
    EXPECT_EQ(field("bestell", "bes_dbdate", "bes_nid", anf).toDate(), QDate(2026, 1, 2));
}

// The confirmation question lists what a Yes does, and `druckok` answers it unseen.
TEST_P(Druckstatus, BestaetigungsfrageZeilen) {
    const qint64 re = dokument(13, "RE-9", adresse());
    // Adds the line about the document management system to the question.
    global[s("TIFAnlegen")] = s("1");
    messages.answerMessage(ResultNo);
    // The print itself succeeds even though the question is answered with No; the answer decides
    // only about the follow-up work checked at the end.
    ASSERT_TRUE(einzeldruck(13, re, 1, 1, "Rechnung"));
    ASSERT_FALSE(messages.shown().empty());
    const QString frage = messages.shown().back().text;
    EXPECT_EQ(messages.shown().back().title, s("OK"));
    // Compares the beginning only, so text after these three lines does not matter to the test.
    EXPECT_TRUE(frage.startsWith(s("Ausdruck OK?\n\nWenn Sie diese Frage mit 'Ja' beantworten, \n\n"
                                   "- wird eine Aktivität bei dem jeweiligen Vorgang eingetragen\n"
                                   "- wird dieses Dokument auch an Ihr DMS-System (z.B. ELO) übertragen\n"
                                   "- Rechnungen werden für die weitere Bearbeitung gesperrt\n")))
        << frage.toStdString();
    EXPECT_EQ(aktivitaeten(), 0);
    EXPECT_FALSE(flag("auftrag", "auf_lsperre", re));
}

// A print that wrote nothing asks nothing and confirms nothing; the message names the document
// and the reason. A print that wrote its PDF asks with Ja preset, and Ja marks the invoice.
TEST_P(Druckstatus, OhneAusgabeKeineBestaetigung) {
    struct Fall {
        const char* name;
        const char* bericht;
        QVariantMap kopf;
        bool mitPosition;
        QString meldung;  // the last message; empty: the question
    };
    // An empty message stands for two cases: the missing template, where the text is built below
    // from the file path, and the successful print, which is told apart by its name. Tax 0 and
    // missing positions are refused with a reason of their own.
    const Fall faelle[] = {
        {"ohne Umsatzsteuer", "testbeleg", {{s("auf_nust"), 0}}, true, s("Keine Umsatzsteuer eingegeben RE-1")},
        {"ohne Positionen", "testbeleg", {}, false, s("Rechnung RE-1: Es sind keine druckbaren Positionen enthalten")},
        {"Vorlage fehlt", "gibtesnicht", {}, true, {}},
        {"gedruckt", "testbeleg", {}, true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The case is const, so number and address go into a copy of its header fields.
        QVariantMap kopf = f.kopf;
        kopf.insert(s("auf_cfaufnr"), s("RE-1"));
        kopf.insert(s("auf_nadrid"), adresse());
        const qint64 re = beleg(13, kopf);
        if (f.mitPosition)
            position(re, "10.00", "1", {{s("adt_mpos"), s("RE-1-a")}});
        dialog = {};
        dialog.nstatus = 13;
        dialog.nid = re;
        definition(s("REPORT FORM %1 FOR adt_naufid=m.nid TO PRINTER").arg(s(f.bericht)), {}, 1);
        dialog.gewaehlt->text = s("Rechnung");
        const QString pdf = folder.filePath(s("RE1.pdf"));
        // All cases use number RE-1 and so the same output name. A file left by an earlier one
        // could pass for this one's output.
        QFile::remove(pdf);
        // Only the folder of this name counts for the result: the run names the file after the
        // document, RE1.pdf, as the expected message shows.
        QString file = folder.filePath(s("out.pdf"));
        const bool gedruckt = std::string(f.name) == "gedruckt";
        if (gedruckt)
            messages.answerMessage(ResultYes);
        const size_t vorher = messages.shown().size();
        sales::print::drucken(*caller, dialog, kontext, 1, 4, &file, false, 0);
        const QStringList gezeigt = messages.shownTexts().mid(int(vorher));
        // None of the failure messages contains "Ausdruck", so this filter counts the confirmation
        // question alone.
        EXPECT_EQ(gezeigt.filter(s("Ausdruck")).size(), gedruckt ? 1 : 0) << gezeigt.join(s(" | ")).toStdString();
        EXPECT_EQ(flag("auftrag", "auf_lsperre", re), gedruckt);
        EXPECT_EQ(aktivitaeten(), gedruckt ? 1 : 0);
        ASSERT_FALSE(gezeigt.isEmpty());
        if (gedruckt) {
            // The entry at the old count is the first message of this print, so nothing was shown
            // ahead of the question.
            const frame::ShownDialog& frage = messages.shown()[vorher];
            EXPECT_TRUE(frage.text.startsWith(s("Ausdruck OK?"))) << frage.text.toStdString();
            // With neither flag set, the first button is the default.
            EXPECT_EQ(frage.type & (frame::DefaultButton2 | frame::DefaultButton3), 0);  // Ja preset
        } else if (f.meldung.isEmpty()) {
            EXPECT_EQ(gezeigt.back(), s("Rechnung RE-1 wurde nicht gedruckt: Die Datei %1 wurde nicht geschrieben.")
                                          .arg(QDir::toNativeSeparators(pdf)));
        } else {
            EXPECT_EQ(gezeigt.back(), f.meldung);
        }
        db->exec(s("DELETE FROM \"aufgaben\""));
    }
}

// A confirmed guarantee print sets the milestone of its role; a supplied-material note posts
// through the purchasing subsystem and is set done, or says that this is not available.
TEST_P(Druckstatus, BuergschaftUndBeistellung) {
    auto drucke = [&](int kind, qint64 id, int status2) {
        messages.answerMessage(ResultYes);
        dialog = {};
        dialog.nstatus = kind;
        dialog.nid = id;
        definition(s("REPORT FORM testliste FOR m.nid = m.nid TO PRINTER"), {}, status2);
        QString file = folder.filePath(s("g.pdf"));
        return sales::print::drucken(*caller, dialog, kontext, 1, 4, &file, false, 0);
    };
    const char* const felder[] = {"brg_lantrag_mst2", "brg_lurkunde_mst3", "brg_lrfurkunde_mst4", "brg_lrgurkunde_mst5"};
    // Role n sets the n-th column of the list and leaves the other three false; role 2, for
    // example, sets brg_lurkunde_mst3. A fresh record for each role keeps earlier flags out of the
    // check.
    for (int rolle = 1; rolle <= 4; ++rolle) {
        SCOPED_TRACE(rolle);
        const qint64 brg = insert("bürgschaft", "brg_nid", {{s("brg_cbelegnr"), s("G-%1").arg(rolle)}});
        ASSERT_TRUE(drucke(8000, brg, rolle));
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(field("bürgschaft", felder[f], "brg_nid", brg).toBool(), f == rolle - 1) << felder[f];
    }

    const qint64 note = insert("bestell", "bes_nid", {{s("bes_nextid"), s("BL-1")}});
    // No posting service is registered yet. The print still succeeds, but the message appears and
    // the note stays open, so it can be printed again.
    ASSERT_TRUE(drucke(1214, note, 0));
    EXPECT_EQ(messages.shownTexts().filter(s("buchbeistell nicht verfügbar")).size(), 1);
    EXPECT_FALSE(flag("bestell", "bes_lerledigt", note));
    int gebucht = 0;
    // Returns true for a posting that worked. The same note, printed once more, is now posted once
    // and set done.
    sales::print::nachdruckdienste().buchbeistell = [&](db::DataSession&, qint64) { ++gebucht; return true; };
    ASSERT_TRUE(drucke(1214, note, 0));
    EXPECT_EQ(gebucht, 1);
    EXPECT_TRUE(flag("bestell", "bes_lerledigt", note));
}

// Two workstations printing one delivery note at the same moment leave one posting.
TEST_P(Druckstatus, ZweiArbeitsplaetzeEinLieferschein) {
    const qint64 schraube = lagerartikel("Mutter", 20);
    const qint64 ls = belegMitArtikel(14, "LS-9", schraube, "4");
    std::vector<std::thread> plaetze;
    // Start signal for both threads. Each one raises it when its connection is open and then waits
    // for 2, so the slow connecting does not pull the two postings apart.
    std::atomic<int> bereit{0};
    for (int i = 0; i < 2; ++i)
        plaetze.emplace_back([this, ls, &bereit] {
            // Each workstation has its own connection, made and closed in its thread.
            std::unique_ptr<db::Database> d = connect();
            db::DataSession sitzung(*d);
            ++bereit;
            while (bereit.load() < 2)
                std::this_thread::yield();
            // Calls the posting step directly and not through the print run, so the two sessions
            // compete in just this step.
            sales::print::lagerbuchungenNachDruck(sitzung, {ls}, kUser, {}, {});
        });
    // Both threads must have ended before the stock is read. They also use the counter by
    // reference, so it has to outlive them.
    for (auto& p : plaetze)
        p.join();
    // 20 less 4 gives 16; a double posting would leave 12.
    EXPECT_DOUBLE_EQ(bestand(schraube), 16);
    // Also rules out a second stock row for the article with the same result, which the stock
    // figure alone might not reveal.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artlager\" WHERE \"ala_nartid\" = ? AND \"ala_nbestand\" = 16"), {schraube}), 1);
}

// Runs every test above once per engine, which matters most for the one with two connections,
// where locking differs between databases.
INSTANTIATE_TEST_SUITE_P(Engines, Druckstatus, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
