#include "tests/sales/receivables/MahnTenant.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "sales/receivables/Mahnbefehl.h"

#include <QRegularExpression>
#include <algorithm>
#include "tests/platform/report/ReportTestSupport.h"

namespace mivo::test {
namespace {

namespace m = sales::mahnung;

class Mahnlauf : public MahnTenant {
public:
    QString gemahnt(qint64 auf) { return datum(field("auftrag", "auf_dmahn", "auf_nid", auf)).toString(Qt::ISODate); }
    static QDate datum(const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    bool gefragt(const char* titel) const {
        for (const auto& d : messages.shown())
            if (d.title == s(titel))
                return true;
        return false;
    }
    QString zuletzt() const { return messages.shown().empty() ? QString() : messages.shown().back().text; }
};

// Two customers, one of them with levels 0 and 2 and several prints: three letters, each filed
// with its own title; Yes raises every invoice by one in one go, with its task carrying the copy
// of its own letter and the reminder the follow-up dialog asked for.
TEST_P(Mahnlauf, ConfirmedRunRaisesLevelsAndLogsTasksWithTheirCopies) {
    const qint64 huber = adresse("Huber");
    const qint64 a = rechnung("RE-1", "100", 0);
    const qint64 b = rechnung("RE-2", "200", 2);
    const qint64 c = rechnung("RE-3", "300", 1, {{s("auf_nadrid"), huber}});
    const qint64 gs = rechnung("GS-1", "50", 1, {{s("auf_nadrid"), huber}, {s("auf_nstatus"), 51}});
    text(4, 1, "Mahnung: 1/Stufe", "");
    markieren({{a, true}, {b, true}, {c, true}, {gs, true}, {rechnung("RE-4", "50"), false}});
    zeitraum->mehrereAusdrucke = true;
    masters::Wiedervorlage w;
    w.lnotify = true;
    w.tnotify = QDateTime(QDate(2026, 5, 14), QTime(0, 0));
    w.cbetreff = s("Mahnung");
    w.nuser = 3;
    wiedervorlage = w;
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(mahnen());
    EXPECT_EQ(outputs.previews.size(), 3u);
    const QStringList k = kopien();
    ASSERT_EQ(k.size(), 3);
    EXPECT_TRUE(k[0].startsWith(s("Anhänge/AU%1/Zahlungserinnerung").arg(a)));
    EXPECT_TRUE(k[1].startsWith(s("Anhänge/AU%1/2.Mahnung").arg(b)));
    EXPECT_TRUE(k[2].startsWith(s("Anhänge/AU%1/Mahnung 1Stufe").arg(c))) << k[2].toStdString();  // "/" and ":" gone
    for (const QString& f : k)
        EXPECT_TRUE(f.endsWith(s(".PDF")));
    EXPECT_EQ(stufe(a), 1);
    EXPECT_EQ(stufe(b), 3);
    EXPECT_EQ(stufe(c), 2);
    EXPECT_EQ(stufe(gs), 2);  // a credit note is raised like an invoice
    EXPECT_EQ(gemahnt(a), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_cfaufnr\" = 'RE-4' AND \"auf_nmahn\" = 0")), 1);
    const QStringList t = aufgaben();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0], s("%1|Mahnung|101|2|%2|1").arg(a).arg(QFileInfo(k[0]).fileName()));
    EXPECT_EQ(t[1], s("%1|Mahnung|101|2|%2|1").arg(b).arg(QFileInfo(k[1]).fileName()));
    EXPECT_EQ(t[2], s("%1|Mahnung|101|2|%2|1").arg(c).arg(QFileInfo(k[2]).fileName()));
    EXPECT_EQ(t[3], s("%1|Mahnung|101|2|%2|1").arg(gs).arg(QFileInfo(k[2]).fileName()));  // the same letter as RE-3
    EXPECT_EQ(erinnerungen(), 4);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auferinner\" WHERE \"eri_nperid\" = 3")), 4);
    // The follow-up dialog's preset: no reminder, in two weeks, "Mahnung", the logged-in user.
    ASSERT_EQ(vorschlaege.size(), 1u);
    EXPECT_FALSE(vorschlaege[0].lnotify);
    EXPECT_EQ(vorschlaege[0].tnotify, QDateTime(QDate::currentDate().addDays(14), QTime(0, 0)));
    EXPECT_EQ(vorschlaege[0].cbetreff, s("Mahnung"));
    EXPECT_EQ(vorschlaege[0].nuser, kUser);
    EXPECT_TRUE(context->context().refresh.labfrageneu);
    // Without elopath no ELO line and no archive hand-over.
    EXPECT_FALSE(messages.shown().back().text.contains(s("ELO")));
    EXPECT_TRUE(archiv.isEmpty());
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// No leaves levels, dates, tasks and the archive alone; the copies stay. A cancelled follow-up
// dialog still raises and logs, without reminder.
TEST_P(Mahnlauf, AnswerNoChangesNothingCancelledFollowUpRaisesWithoutReminder) {
    frame::saveglobsetting(s("elopath"), s("archiv"));
    const qint64 a = rechnung("RE-1", "100", 1);
    const QString vorher = gemahnt(a);
    markieren({{a, true}});
    // The copy is on disk when the question comes.
    struct BeiFrage : frame::ScriptedMessageService {
        std::function<void(const frame::MessageBoxRequest&)> bei;
        int messageBox(const frame::MessageBoxRequest& r) override {
            bei(r);
            return ScriptedMessageService::messageBox(r);
        }
    };
    auto beiFrage = std::make_unique<BeiFrage>();
    QStringList kopienBeiFrage;
    beiFrage->bei = [&](const frame::MessageBoxRequest& r) {
        if (r.title == u"Ausdruck OK?")
            kopienBeiFrage = kopien();
    };
    beiFrage->answerMessage(frame::ResultNo);
    EXPECT_TRUE(mahnen());
    EXPECT_EQ(kopienBeiFrage.size(), 1);
    const QString frage = beiFrage->shown().back().text;
    beiFrage.reset();
    EXPECT_EQ(frage, s("War der Ausdruck ok ?\n\nWenn Sie diese Frage mit 'Ja' beantworten, wird \n- die Mahnstufe um 1 erhöht\n"
                       "- die Mahnung als Aktivität gespeichert\n- abgefragt, ob eine Wiedervorlage erstellt werden soll\n"
                       "- die Mahnung in ELO abgelegt"));
    EXPECT_EQ(stufe(a), 1);
    EXPECT_EQ(gemahnt(a), vorher);
    EXPECT_TRUE(aufgaben().isEmpty());
    EXPECT_TRUE(archiv.isEmpty());
    EXPECT_TRUE(vorschlaege.empty());
    ASSERT_EQ(kopien().size(), 1);

    wiedervorlage.reset();  // cancelled
    archivFehler = s("Das Archiv ist nicht erreichbar");
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultOk);
    EXPECT_TRUE(mahnen());
    EXPECT_EQ(stufe(a), 2);
    ASSERT_EQ(aufgaben().size(), 1);
    EXPECT_TRUE(aufgaben()[0].endsWith(s("|0")));
    EXPECT_EQ(erinnerungen(), 0);
    // The archive hand-over after the commit: its error shown, the raise kept.
    ASSERT_EQ(archiv.size(), 1);
    EXPECT_TRUE(archiv[0].startsWith(s("%1|1.Mahnung").arg(a)));
    EXPECT_TRUE(archiv[0].endsWith(s("|2|Mahnung")));
    EXPECT_EQ(zuletzt(), s("Das Archiv ist nicht erreichbar"));
    EXPECT_EQ(kopien().size(), 2);
}

// The checks before printing, the cancelled dialog and the letters that cannot be made: a German
// message, nothing printed, no level raised, no task.
TEST_P(Mahnlauf, RefusedRunsPrintAndWriteNothing) {
    struct Fall {
        const char* name;
        std::function<void(Mahnlauf&)> vorbereiten;
        const char* meldung;  // empty: no message
    } const faelle[] = {
        {"a customer who may not be dunned refuses the whole run",
         [](Mahnlauf& f) {
             const qint64 nein = f.adresse("Nein", false);
             f.markieren({{f.rechnung("RE-1", "100"), true}, {f.rechnung("RE-2", "100", 0, {{s("auf_nadrid"), nein}}), true}});
         },
         "Sie haben Kunden ausgewählt, die nicht gemahnt werden sollen !"},
        {"no marked row", [](Mahnlauf& f) { f.markieren({{f.rechnung("RE-1", "100"), false}}); },
         "Bitte wählen Sie die zu mahnenden Rechnungen aus!"},
        {"the period dialog cancelled",
         [](Mahnlauf& f) {
             f.markieren({{f.rechnung("RE-1", "100"), true}});
             f.zeitraum.reset();
         },
         ""},
        {"no period dialog",
         [](Mahnlauf& f) {
             f.markieren({{f.rechnung("RE-1", "100"), true}});
             m::mahndienste().zeitraum = {};
         },
         "zeitraum nicht verfügbar"},
        {"a mistyped placeholder",
         [](Mahnlauf& f) {
             f.text(4, 0, "Erinnerung", "Offen: <<restbetrag,>>");
             f.markieren({{f.rechnung("RE-1", "100"), true}});
         },
         "Der Text der Mahnstufe 0 kann nicht verwendet werden."},
        {"a title of unsafe characters only",
         [](Mahnlauf& f) {
             f.text(4, 0, "//::**", "");
             f.markieren({{f.rechnung("RE-1", "100"), true}});
         },
         "Der Titel \"//::**\" ergibt keinen Dateinamen für die Kopie der Mahnung."},
        {"a copy folder that cannot be made",
         [](Mahnlauf& f) {
             QFile datei(QDir(f.context->context().paths.cdefpath).filePath(s("Anhänge")));
             datei.open(QIODevice::WriteOnly);
             f.markieren({{f.rechnung("RE-1", "100"), true}});
         },
         "Verzeichnis "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* table : {"texte", "auftrag", "auftragdetail"})
            db->exec(s("DELETE FROM \"%1\"").arg(s(table)));
        QDir(context->context().paths.cdefpath).removeRecursively();
        QDir().mkpath(context->context().paths.cdefpath);
        zeitraum = m::Zeitraumantwort{QDate(2026, 4, 30), false, false, {}};
        dienste();
        f.vorbereiten(*this);
        outputs.previews.clear();
        const std::size_t vorher = messages.shown().size();
        for (int i = 0; i < 3; ++i)
            messages.answerMessage(frame::ResultOk);
        EXPECT_FALSE(mahnen());
        QStringList gezeigt;
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            gezeigt << messages.shown()[i].text;
        if (*f.meldung)
            EXPECT_TRUE(!gezeigt.isEmpty() && gezeigt.front().startsWith(s(f.meldung))) << gezeigt.join(u'|').toStdString();
        else
            EXPECT_TRUE(gezeigt.isEmpty()) << gezeigt.join(u'|').toStdString();
        EXPECT_FALSE(gezeigt.join(u'|').contains(s("War der Ausdruck ok")));
        EXPECT_TRUE(outputs.previews.empty());
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nmahn\" <> 0")), 0);
        EXPECT_TRUE(aufgaben().isEmpty());
        EXPECT_TRUE(kopien().isEmpty());
    }
}

// Without the period dialog the run stops at once: one message, no question about payments or
// customers, no row changed.
TEST_P(Mahnlauf, WithoutThePeriodDialogNothingIsAskedOrWritten) {
    const qint64 nein = adresse("Nein", false);
    insert("zahlungen", "zah_nid", {{s("zah_nadrid"), kunde}, {s("zah_nbetrag"), s("30")}, {s("zah_ddatum"), QDate(2026, 3, 21)}});
    markieren({{rechnung("RE-1", "100", 1), true}, {rechnung("RE-2", "100", 0, {{s("auf_nadrid"), nein}}), true}});
    m::mahndienste().zeitraum = {};
    auto stand = [&] {
        return QStringList{db->scalar(s("SELECT SUM(\"row_version\") FROM \"auftrag\"")).toString(),
                           db->scalar(s("SELECT SUM(\"row_version\") FROM \"zahlungen\"")).toString(),
                           db->scalar(s("SELECT SUM(\"auf_nmahn\") FROM \"auftrag\"")).toString()};
    };
    const QStringList vorher = stand();
    const std::size_t gezeigt = messages.shown().size();
    EXPECT_FALSE(mahnen());
    ASSERT_EQ(messages.shown().size(), gezeigt + 1);
    EXPECT_EQ(zuletzt(), s("zeitraum nicht verfügbar"));
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(aufgaben().isEmpty());
    EXPECT_TRUE(outputs.previews.empty());
}

// The letter as filed: title, pre-text with its placeholders filled, the rows, fee, interest and
// totals, read back from the PDF.
TEST_P(Mahnlauf, FiledLetterShowsTextsRowsAndTotals) {
    text(4, 1, "1. Mahnung", "Bitte zahlen Sie <<restbetrag>> <<cwährung>> bis <<zahlung_gebucht>>, <<unbekannt>>.", "5", "4.5");
    text(5, 1, "", "Mit freundlichen Grüßen");
    const qint64 a = rechnung("RE-1", "400", 1, {{s("auf_mrans"), s("Becker GmbH\nHauptstr. 1")}});
    markieren({{a, true}});
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(mahnen());
    const QStringList k = kopien();
    ASSERT_EQ(k.size(), 1);
    const QString pdf = pdfText(QDir(context->context().paths.cdefpath).filePath(k[0]));
    for (const char* teil : {"1. Mahnung", "Bitte zahlen Sie 476,00 € bis 30.04.2026, <<unbekannt>>.", "RE-1", "02.03.2026",
                             "01.04.2026", "476,00", "21,42", "5,00", "502,42", "Zu zahlender Betrag €", "Mit freundlichen Grüßen",
                             "Becker GmbH", "Bearbeiter"})
        EXPECT_TRUE(pdf.contains(s(teil))) << teil << "\n" << pdf.toStdString();
}

// Letterhead, sender line and footer print as the run's "Kopf u. Fuß drucken" says on every
// letter, also after an earlier letter's copy; the copies, PDFs, always carry them. Without a
// print run's values the own address is read; the run's context is left as it was.
TEST_P(Mahnlauf, LetterheadAndFooterAsTheRunSaysOnEveryLetter) {
    const qint64 eigene = adresse("Eigene", true,
                                  {{s("adr_leigen"), true}, {s("adr_cname"), s("Eigene GmbH")}, {s("adr_cstrasse"), s("Werkstr. 3")},
                                   {s("adr_cplz"), s("70173")}, {s("adr_cort"), s("Stuttgart")}, {s("adr_ctel1"), s("0711 1")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), eigene}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Eigene GmbH\rWerkstr. 3\r70173 Stuttgart")}});
    const qint64 huber = adresse("Huber");
    markieren({{rechnung("RE-1", "100", 1), true}, {rechnung("RE-2", "100", 1, {{s("auf_nadrid"), huber}}), true}});
    for (const bool kopf : {false, true}) {
        SCOPED_TRACE(kopf);
        druck.lkopf = druck.lfuss = kopf;
        druck.fusstext = s("Fuß des Aufrufers");
        outputs.previews.clear();
        const QStringList vorher = kopien();
        messages.answerMessage(frame::ResultNo);
        ASSERT_TRUE(mahnen());
        ASSERT_EQ(outputs.previews.size(), 2u);
        for (const QString& seite : outputs.previews)
            for (const char* teil : {"Eigene GmbH", "Werkstr. 3", "Telefon: 0711 1"})
                EXPECT_EQ(seite.contains(s(teil)), kopf) << teil << "\n" << seite.toStdString();
        QStringList neu = kopien();
        for (const QString& k : vorher)
            neu.removeAll(k);
        ASSERT_EQ(neu.size(), 2);
        for (const QString& k : neu) {
            const QString pdf =
                pdfText(QDir(context->context().paths.cdefpath).filePath(k)).replace(QRegularExpression(s("\\s+")), s(" "));
            for (const char* teil : {"Eigene GmbH", "Werkstr. 3", "Telefon: 0711 1"})
                EXPECT_TRUE(pdf.contains(s(teil))) << teil << "\n" << pdf.toStdString();
        }
        EXPECT_EQ(druck.lkopf, kopf);
        EXPECT_EQ(druck.lfuss, kopf);
        EXPECT_EQ(druck.fusstext, s("Fuß des Aufrufers"));
        EXPECT_FALSE(druck.values.get(s("eigene_firma")).isText()) << "the own address is the run's own";
    }
}

// Partial payments are asked for until a Yes and then count against the invoice sums only;
// unallocated payments and unjustified deductions stand on every letter of the customer.
TEST_P(Mahnlauf, AddedRowsOnEveryLetterOfTheCustomer) {
    const qint64 a = rechnung("RE-1", "100", 0, {{s("auf_nust"), ust0}});
    const qint64 b = rechnung("RE-2", "200", 2, {{s("auf_nust"), ust0}, {s("auf_nrestwert"), s("150")}});
    insert("buchungen", "buc_nid", {{s("buc_naufid"), b}, {s("buc_nbetragbrutto"), s("50")}, {s("buc_ddatum"), QDate(2026, 3, 20)}});
    insert("zahlungen", "zah_nid", {{s("zah_nadrid"), kunde}, {s("zah_nbetrag"), s("30")}, {s("zah_ddatum"), QDate(2026, 3, 21)},
                                    {s("zah_ctext"), s("Überweisung")}});
    insert("zahlungen", "zah_nid", {{s("zah_nadrid"), kunde}, {s("zah_nbetrag"), s("97")}, {s("zah_ddatum"), QDate(2026, 3, 22)},
                                    {s("zah_naufid"), a}, {s("zah_lberecht"), true}, {s("zah_nskonto"), s("2")}, {s("zah_nsonst"), s("1")}});
    markieren({{a, true}, {b, true}});
    zeitraum->mehrereAusdrucke = true;
    messages.answerMessage(frame::ResultYes);  // deduct unallocated payments
    messages.answerMessage(frame::ResultYes);  // show unjustified deductions
    messages.answerMessage(frame::ResultYes);  // partial payments (only letter 2 has bookings)
    messages.answerMessage(frame::ResultNo);   // print ok?
    ASSERT_TRUE(mahnen());
    ASSERT_EQ(outputs.previews.size(), 2u);
    // Letter 1: RE-1, Akonto, unjustified deduction; letter 2: RE-2, the booking, Akonto, deduction.
    EXPECT_TRUE(outputs.previews[0].contains(s("Akonto Überweisung")));
    EXPECT_TRUE(outputs.previews[0].contains(s("unberechtigter Abzug")));
    EXPECT_FALSE(outputs.previews[0].contains(s("\"-50,00\"")));
    EXPECT_TRUE(outputs.previews[1].contains(s("Akonto Überweisung")));
    EXPECT_TRUE(outputs.previews[1].contains(s("unberechtigter Abzug")));
    EXPECT_TRUE(outputs.previews[1].contains(s("\"Zahlung\"")));
    EXPECT_TRUE(outputs.previews[1].contains(s("\"-50,00\"")));
    // Letter 2: the sums less payments 200 − 50 − 30 + 3; the open total the invoice's 150.00 only,
    // not less the booking it already excludes.
    const QString summen = outputs.previews[1].mid(outputs.previews[1].indexOf(s("Rechnungsbeträge abzüglich Zahlungen")));
    EXPECT_TRUE(summen.contains(QRegularExpression(s("abzüglich Zahlungen\"\n[^\n]*\"123,00\"\n[^\n]*\"Offener Betrag\"\n[^\n]*\"150,00\""))))
        << summen.toStdString();
    int teilfragen = 0;
    for (const auto& d : messages.shown())
        teilfragen += d.title == u"Teilzahlungen";
    EXPECT_EQ(teilfragen, 1);
}

// After a No the partial payments are asked for again at the next letter with bookings; after a
// Yes they are deducted on every later letter without asking.
TEST_P(Mahnlauf, PartialPaymentsAskedUntilYes) {
    std::vector<qint64> ids;
    for (int i = 0; i < 3; ++i) {
        const qint64 k = adresse(QByteArray("Kunde ").append(char('A' + i)).constData());
        const qint64 r = rechnung(QByteArray("RE-").append(char('1' + i)).constData(), "100", 0, {{s("auf_nadrid"), k}, {s("auf_nust"), ust0}});
        insert("buchungen", "buc_nid", {{s("buc_naufid"), r}, {s("buc_nbetragbrutto"), s("10")}, {s("buc_ddatum"), QDate(2026, 3, 20)},
                                        {s("buc_ctext"), s("Teilzahlung")}});
        ids.push_back(r);
    }
    markieren({{ids[0], true}, {ids[1], true}, {ids[2], true}});
    messages.answerMessage(frame::ResultNo);   // letter 1: not deducted
    messages.answerMessage(frame::ResultYes);  // letter 2: deducted, and from now on
    messages.answerMessage(frame::ResultNo);   // print ok?
    ASSERT_TRUE(mahnen());
    ASSERT_EQ(outputs.previews.size(), 3u);
    const bool abgezogen[] = {false, true, true};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(outputs.previews[std::size_t(i)].contains(s("\"Teilzahlung\"")), abgezogen[i]) << i;
    int teilfragen = 0;
    for (const auto& d : messages.shown())
        teilfragen += d.title == u"Teilzahlungen";
    EXPECT_EQ(teilfragen, 2);
}

// "Direkt zum Drucker" prints in format 6 on the printer of the dialog; the print context keeps
// the printer it had.
TEST_P(Mahnlauf, ChosenPrinterServesThisRunOnly) {
    markieren({{rechnung("RE-1", "100"), true}});
    zeitraum->l1 = true;
    zeitraum->cdrucker = s("Buchhaltung");
    druck.values.set(s("cdrucker"), s("Empfang"));
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(mahnen({0, 0, {}, {}, {}}));
    ASSERT_EQ(outputs.jobs.size(), 1u);
    EXPECT_EQ(outputs.jobs[0].printer, s("Buchhaltung"));
    EXPECT_TRUE(outputs.previews.empty());
    EXPECT_EQ(druck.values.get(s("cdrucker")).asText(), s("Empfang"));
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].caption, s("Zahlungen berücksichtigt bis"));
    EXPECT_EQ(fragen[0].dvon, QDate::currentDate().addDays(-1));
}

// The several-prints box belongs to the period dialog, which presets and saves the workstation
// setting "Ausdruck" itself: the run writes it neither on an answer nor on a cancel.
TEST_P(Mahnlauf, TheSeveralPrintsSettingIsLeftToThePeriodDialog) {
    for (const bool abbrechen : {false, true}) {
        SCOPED_TRACE(abbrechen ? "cancelled" : "answered");
        ASSERT_TRUE(frame::savesetting(s("Ausdruck"), s("1")));
        markieren({{rechnung(abbrechen ? "RE-2" : "RE-1", "100"), true}});
        if (abbrechen)
            zeitraum.reset();
        else
            zeitraum->mehrereAusdrucke = false;
        if (!abbrechen)
            messages.answerMessage(frame::ResultNo);  // print ok?
        mahnen();
        EXPECT_EQ(frame::getsetting(s("Ausdruck"), s("x")).toString(), s("1"));
    }
}

// Two workstations dun overlapping invoices at the same time: each confirmed run raises each of
// its invoices by exactly one.
TEST_P(Mahnlauf, TwoWorkstationsRaiseEachByOne) {
    const qint64 a = rechnung("RE-1", "100", 0);
    const qint64 b = rechnung("RE-2", "100", 0);
    const qint64 c = rechnung("RE-3", "100", 0);
    auto zweite = connect();
    auto andere = session(zweite.get());
    markieren({{a, true}, {b, true}});
    markieren({{b, true}, {c, true}}, andere.get());
    // The second workstation's whole run happens while the first one's follow-up dialog is open.
    bool einmal = true;
    beiWiedervorlage = [&] {
        if (!std::exchange(einmal, false))
            return;
        messages.answerMessage(frame::ResultYes);
        output::PrintContext zweiterDruck;
        zweiterDruck.programFolder = druck.programFolder;
        EXPECT_TRUE(m::mahnung(*andere, zweiterDruck, {}, 0));
    };
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(mahnen());
    EXPECT_EQ(stufe(a), 1);
    EXPECT_EQ(stufe(b), 2);
    EXPECT_EQ(stufe(c), 1);
    EXPECT_EQ(aufgaben().size(), 4);
}

// The raise and the tasks are one transaction: a task that cannot be written leaves every level
// as it was, and nothing goes to the archive.
TEST_P(Mahnlauf, FailedTaskLeavesEveryLevel) {
    frame::saveglobsetting(s("elopath"), s("archiv"));
    const qint64 a = rechnung("RE-1", "100", 0);
    const qint64 b = rechnung("RE-2", "100", 1);
    markieren({{a, true}, {b, true}});
    masters::Wiedervorlage w;
    w.lnotify = true;
    w.tnotify = QDateTime(QDate(2026, 5, 14), QTime(0, 0));
    w.cbetreff = s("Mahnung");
    w.nuser = kUser;
    wiedervorlage = w;
    db->exec(s("DROP TABLE \"auferinner\""));
    messages.answerMessage(frame::ResultYes);
    for (int i = 0; i < 5; ++i)
        messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(mahnen());
    EXPECT_EQ(stufe(a), 0);
    EXPECT_EQ(stufe(b), 1);
    EXPECT_TRUE(aufgaben().isEmpty());
    EXPECT_TRUE(archiv.isEmpty());
}

// Without a main list the invoice given is dunned.
TEST_P(Mahnlauf, SingleInvoiceWithoutList) {
    const qint64 a = rechnung("RE-1", "100", 0);
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(mahnen({}, a));
    EXPECT_EQ(stufe(a), 1);
}

// The shipped definition of the open-items list runs the dunning through the print run with the
// run's output values; the dunning's labort closes the print dialog.
TEST_P(Mahnlauf, ShippedDefinitionRunsTheDunningFromThePrintDialog) {
    const auto definitionen = output::ladeStandarddefinitionen(QStringLiteral(MIVO_SOURCE_ROOT "/menu/ausdrucke.csv"));
    const auto it = std::find_if(definitionen.begin(), definitionen.end(), [](const auto& d) { return d.status == -66; });
    ASSERT_NE(it, definitionen.end());
    sales::print::druckbefehle().registerRoutine(s("mahnung"), m::mahnbefehl);
    const qint64 a = rechnung("RE-1", "100", 0);
    markieren({{a, true}});
    sales::print::DruckDialogStand dialog;
    dialog.nstatus = -66;
    sales::print::Druckeintrag e;
    e.text = it->text;
    e.befehl = it->befehl;
    e.status = it->status;
    e.standard = true;
    dialog.gewaehlt = e;
    sales::print::DruckKontext kontext;
    kontext.print.programFolder = druck.programFolder;
    kontext.print.globalSetting = [](const QString&) { return s("0"); };
    kontext.featureSwitch = [](const QString&) { return s("0"); };
    messages.answerMessage(frame::ResultYes);
    EXPECT_FALSE(sales::print::drucken(*caller, dialog, kontext, 0, 0, nullptr));
    EXPECT_TRUE(dialog.geschlossen);
    EXPECT_TRUE(kontext.labort);
    EXPECT_EQ(outputs.previews.size(), 1u);
    EXPECT_EQ(stufe(a), 1);
    EXPECT_EQ(aufgaben().size(), 1);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Mahnlauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
