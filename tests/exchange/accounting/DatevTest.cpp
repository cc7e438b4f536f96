// The DATEV hand-over of invoices and payments: the booking lines a list yields, the checks
// that stop a run, and the run with its files, backups and stamps.
#include "exchange/accounting/DatevEinstellungen.h"
#include "exchange/accounting/DatevExtf.h"
#include "exchange/accounting/DatevLauf.h"
#include "exchange/accounting/DatevUebergabe.h"
#include "frame/core/GlobalSettings.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDir>
#include <QFile>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;

// Covers the customer side of the hand-over, from the rows of a tenant database through booking
// lines to files and stamps. Documents, payments and their parts are inserted by helpers with
// fixed dates and accounts, so the expected lines can be written out in full. Tests of the line
// builders compare text; tests of datevLauf queue the answers to its questions beforehand, then
// inspect the messages, both folders and the stamp columns. A run that stops or fails must leave
// the stamps as they were, and a reversal clears them. The exchange folder is shared by the runs
// of one test, so abholen comes between them.
class DatevTest : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"kostst", "konten"});
        // Gives each use its own account, so a line shows which one was chosen: 8400 for ordinary
        // documents, 8401 for the final invoice, 8403 for the down-payment invoice, and 1718 where
        // down payments are set off.
        db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_cerlkto\" = '8400', \"ums_cerlkontoart2\" = '8401', \"ums_cerlkontoart3\" = '8403',"
                   " \"ums_cerlkontoart6\" = '1718'"));
        kunde = insert("adresse", "adr_nid", {{s("adr_cdeb"), s("10000")}, {s("adr_cmatch"), s("Becker")}, {s("adr_cust"), s("DE 99")}});
        kst = insert("kostst", "kos_nid", {{s("kos_nr"), s("100")}});
        // Two folders with different roles: the text files and the datevsich backups go below
        // programm, the EXTF files for the import into austausch.
        programm = folder.filePath(s("programm"));
        austausch = folder.filePath(s("austausch"));
        QDir().mkpath(programm);
        QDir().mkpath(austausch);
        caller = session();
    }
    void TearDown() override {
        caller.reset();
        BelegTenant::TearDown();
    }
    // In these tests art 13 is an invoice and 51 a credit note. netto is the net value: 100 gives
    // 119.00 gross and therefore 11900 in the line. Values set below replace those in v, except
    // for the address.
    qint64 dok(int art, const char* nr, const char* netto, QVariantMap v = {}) {
        v.insert(s("auf_cfaufnr"), s(nr));
        v.insert(s("auf_nwert"), s(netto));
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        v.insert(s("auf_deing"), QDate(2024, 3, 5));
        // The line's Datum comes from this booking date, hence 0603 and not 0503.
        v.insert(s("auf_dbudat"), QDate(2024, 3, 6));
        // Days until payment is due, counted from auf_deing: 5 March plus 14 gives the 190324 in
        // Belegfeld2, although Datum shows the 6th.
        v.insert(s("auf_nnetto"), 14);
        // The inner double quotes would end a quoted field early, so the line must carry single
        // ones; the two blanks at the end must disappear.
        v.insert(s("auf_cbetreff"), s("Fenster \"Süd\"  "));
        return beleg(art, v);
    }
    // Unlike on the supplier side both dates are filled, the document date first and the booking
    // date second.
    ac::DatevEintrag eintrag(qint64 id, int art = 1) { return {id, kunde, art, QDate(2024, 3, 5), QDate(2024, 3, 6)}; }
    QStringList zeilen(const std::vector<ac::DatevEintrag>& e, ac::DatevRechnungsoptionen o = {}) {
        const ac::DatevZeilen z = ac::datevRechnungszeilen(*db, e, o);
        EXPECT_TRUE(z.ok()) << z.fehler.toStdString();
        return z.zeilen;
    }
    // Only the head of a payment. The accounts it books on are passed in v, and the amounts come
    // from the parts that buchung attaches.
    qint64 zahlung(QVariantMap v) {
        v.insert(s("zah_ddatum"), QDate(2024, 3, 20));
        v.insert(s("zah_nadrid"), kunde);
        return insert("zahlungen", "zah_nid", v);
    }
    // One part of payment zah, settling document auf. The kinds used are ZA for a payment, SK for
    // a discount, SA for another deduction and BU for a write-off. netto matters only where down
    // payments are set off.
    void buchung(qint64 zah, qint64 auf, const char* art, const char* brutto, const char* text, const char* netto = "0") {
        insert("buchungen", "buc_nid",
               {{s("buc_nzahid"), zah}, {s("buc_naufid"), auf}, {s("buc_cart"), s(art)}, {s("buc_nbetragbrutto"), s(brutto)},
                {s("buc_nbetragnetto"), s(netto)}, {s("buc_ctext"), s(text)}});
    }
    // Year 0 of an invalid date and a placeholder in year 1 both count as not stamped.
    bool gestempelt(const char* t, const char* f, const char* k, qint64 id) { return field(t, f, k, id).toDateTime().date().year() > 1; }
    ac::DatevLaufAuftrag auftrag(bool rechnungen, std::vector<ac::DatevEintrag> e) {
        ac::DatevLaufAuftrag a;
        a.rechnungen = rechnungen;
        a.einstellungen.verzeichnis = austausch;
        a.einstellungen.berater = s("1001");
        a.einstellungen.mandant = s("42");
        a.einstellungen.passwort = s("geheim");
        a.eintraege = std::move(e);
        a.programmordner = programm;
        // The fixed time ends up in the backup names: 5 March 2024, 14:07:09 gives 05032024140709.
        a.jetzt = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        return a;
    }
    // The output of the last run taken away, as the accountant's import would.
    void abholen() {
        QDir d(austausch);
        for (const QString& f : d.entryList(QDir::Files))
            d.remove(f);
    }
    // A file that cannot be opened reads as empty, so a missing one shows up as zero lines in the
    // counts below.
    QByteArray lesen(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<db::DataSession> caller;
    qint64 kunde = 0, kst = 0;
    QString programm, austausch;
};

// A stand-in that reports the given error number for the booking file.
class FehlerSteuerung : public ac::DatevExtf {
public:
    // Only the booking step is replaced; the remaining steps are inherited from DatevExtf, so a
    // run gets as far as this one before it sees the error.
    void buchungen_erstellen(const QString&) override { nError = 17; }
};

TEST_P(DatevTest, InvoiceAndCreditNoteLines) {
    const qint64 rg = dok(13, "RE 2024 0001", "100", {{s("auf_nkosid"), kst}});
    const qint64 gs = dok(51, "GS1", "50");
    // A document worth 0 still gives a line, whereas a payment part of 0 is dropped.
    const qint64 null = dok(13, "RE0", "0");
    const QString rgZeile = s("\"Belegfeld1#RE20240001\",\"Belegfeld2#190324\",\"Text#Fenster 'Süd'\",\"Datum#0603\",\"Konto#10000\",\"Kost1#100\","
                              "\"Kost2#\",\"Waehrungskennung#EUR\",\"Gegenkonto#8400\",\"Umsatz#       11900\",\"EG-ID#DE 99\"");
    // Four entries, three lines: the second rg is skipped because its id was already taken. Blanks
    // vanish from "RE 2024 0001", the cost centre appears only where the document has one, and the
    // credit note of 59.50 gets no due date and a negative amount.
    EXPECT_EQ(zeilen({eintrag(rg), eintrag(gs, 2), eintrag(null), eintrag(rg)}),
              (QStringList{rgZeile,
                           s("\"Belegfeld1#GS1\",\"Belegfeld2#\",\"Text#Fenster 'Süd'\",\"Datum#0603\",\"Konto#10000\",\"Kost1#\",\"Kost2#\","
                             "\"Waehrungskennung#EUR\",\"Gegenkonto#8400\",\"Umsatz#       -5950\",\"EG-ID#DE 99\""),
                           s("\"Belegfeld1#RE0\",\"Belegfeld2#190324\",\"Text#Fenster 'Süd'\",\"Datum#0603\",\"Konto#10000\",\"Kost1#\",\"Kost2#\","
                             "\"Waehrungskennung#EUR\",\"Gegenkonto#8400\",\"Umsatz#           0\",\"EG-ID#DE 99\"")}));

    // Reversal: the invoice negative (its due date kept), the credit note positive.
    ac::DatevRechnungsoptionen storno;
    storno.storno = true;
    const QStringList s2 = zeilen({eintrag(rg), eintrag(gs, 2)}, storno);
    ASSERT_EQ(s2.size(), 2);
    EXPECT_TRUE(s2[0].contains(s("\"Belegfeld2#190324\"")) && s2[0].contains(s("\"Umsatz#      -11900\""))) << s2[0].toStdString();
    EXPECT_TRUE(s2[1].contains(s("\"Umsatz#        5950\""))) << s2[1].toStdString();

    // Positions 3 to 8 of the number without its blanks; no text; customer as text.
    ac::DatevRechnungsoptionen stelle;
    stelle.vonStelle = 3;
    // bisStelle works as a length here, not as a last position. "RE 2024 0001" without blanks is
    // RE20240001, and six characters from the third on are 202400. GS1 is shorter and leaves just
    // its 1.
    stelle.bisStelle = 6;
    stelle.buchungstext = 3;
    // Switching this off empties Belegfeld2 on the invoice too, which otherwise carries 190324.
    stelle.faelligkeit = false;
    const QStringList s3 = zeilen({eintrag(rg), eintrag(gs, 2)}, stelle);
    EXPECT_TRUE(s3[0].startsWith(s("\"Belegfeld1#202400\",\"Belegfeld2#\",\"Text#\","))) << s3[0].toStdString();
    EXPECT_TRUE(s3[1].startsWith(s("\"Belegfeld1#1\","))) << s3[1].toStdString();
    stelle.buchungstext = 2;
    EXPECT_TRUE(zeilen({eintrag(gs, 2)}, stelle)[0].contains(s("\"Text#Becker\"")));
}

TEST_P(DatevTest, FinalInvoiceSetOffAndRepeatedLines) {
    // The zero-value document that both invoices name in auf_ndach; through it the final invoice
    // finds the down-payment invoice that belongs to it.
    const qint64 dach = dok(13, "AB1", "0");
    const qint64 ab = dok(13, "AR1", "40", {{s("auf_nrgtyp"), 3}, {s("auf_ndach"), dach}, {s("auf_narnr"), 1}});
    const qint64 schluss = dok(13, "SR1", "100", {{s("auf_nrgtyp"), 2}, {s("auf_ndach"), dach}});
    const qint64 z = zahlung({});
    // Gross and net are both needed: the final invoice is reduced by the gross amount, while the
    // two set-off lines carry the net one.
    buchung(z, schluss, "ZA", "11.90", "Zahlung", "10");
    buchung(z, ab, "ZA", "47.60", "Zahlung", "40");
    ac::DatevRechnungsoptionen o;
    o.kumuliert = true;
    o.buchungstext = 3;
    const QStringList nurSchluss = zeilen({eintrag(schluss)}, o);
    // With only the final invoice's own payment counted, 119.00 less 11.90 leaves 10710 cents. The
    // net 10.00 is then booked twice, from 1718 to 1365 and from 1365 to 8400, which makes three
    // lines.
    ASSERT_EQ(nurSchluss.size(), 3);
    EXPECT_TRUE(nurSchluss[0].contains(s("\"Text#\",")) && nurSchluss[0].contains(s("\"Gegenkonto#8401\",\"Umsatz#       10710\"")))
        << nurSchluss[0].toStdString();
    EXPECT_EQ(nurSchluss[1], s("\"Belegfeld1#SR1\",\"\",\"Text#Abschlagszahlungen\",\"Datum#0603\",\"Konto#1718\",\"\",\"Kost2#\","
                               "\"Waehrungskennung#EUR\",\"Gegenkonto#1365\",\"Umsatz#        1000\",\"EG-ID#DE 99\""));
    EXPECT_TRUE(nurSchluss[2].contains(s("\"Konto#1365\",\"\",\"Kost2#\",\"Waehrungskennung#EUR\",\"Gegenkonto#8400\",\"Umsatz#        1000\"")));
    // Now payments on the down-payment invoice count as well: 119.00 - 11.90 - 47.60 = 59.50, and
    // the set-off rises to 10 + 40 = 50.00 net.
    o.abschlagBezahlt = true;
    const QStringList mitFamilie = zeilen({eintrag(schluss)}, o);
    EXPECT_TRUE(mitFamilie[0].contains(s("\"Umsatz#        5950\""))) << mitFamilie[0].toStdString();
    EXPECT_TRUE(mitFamilie[1].contains(s("\"Umsatz#        5000\"")));
    // The down-payment invoice itself books on its own revenue account, without set-off.
    EXPECT_TRUE(zeilen({eintrag(ab)}, o)[0].contains(s("\"Gegenkonto#8403\"")));

    // Two documents with equal lines both reach the file.
    const qint64 a1 = dok(13, "X", "10"), a2 = dok(13, "X", "10");
    EXPECT_EQ(zeilen({eintrag(a1), eintrag(a2)}).size(), 2);
}

TEST_P(DatevTest, AccountChecksStopTheRunUnstamped) {
    const qint64 dreistellig = insert("adresse", "adr_nid", {{s("adr_cdeb"), s("123")}});
    const qint64 ohne = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Ohne")}});
    // The titles separate two faults: an account that is there but has the wrong length, such as
    // three or nine digits, is "falsch", and an empty one is missing. The first two cases break
    // the customer's account, the other two the revenue account.
    const struct {
        qint64 adresse;
        const char* erlkto;
        const char* anfang;
        const char* titel;
    } faelle[] = {{dreistellig, "8400", "Konto falsch123\nBelegfeld1#R1\nText#Fenster 'Süd'", "Konto falsch"},
                  {ohne, "8400", "Konto-Nr. fehlt\n", "Konto fehlt"},
                  {kunde, "123456789", "Gegenkonto falsch123456789\n", "Konto falsch"},
                  {kunde, "", "Gegenkonto fehlt\n", "Konto fehlt"}};
    for (const auto& f : faelle) {
        // Written anew for each case, so a broken revenue account does not carry over into the
        // next one.
        db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_cerlkto\" = ?"), {s(f.erlkto)});
        const qint64 ok = dok(13, "R0", "10");
        const qint64 rg = dok(13, "R1", "10", {{s("auf_nadrid"), f.adresse}});
        // In the first two cases R0 is valid and comes first, yet neither its line nor its id may
        // survive the fault in R1.
        const ac::DatevZeilen z = ac::datevRechnungszeilen(*db, {eintrag(ok), eintrag(rg)}, {});
        EXPECT_TRUE(z.fehler.startsWith(s(f.anfang))) << z.fehler.toStdString();
        EXPECT_EQ(z.titel, s(f.titel));
        EXPECT_TRUE(z.eintraege.empty() && z.zeilen.isEmpty());

        ac::DatevExtf st;
        // The same list through the whole run: the check has to stop it before the booking file is
        // written and before R0 is stamped.
        const ac::DatevLaufErgebnis e = ac::datevLauf(*caller, st, auftrag(true, {eintrag(ok), eintrag(rg)}));
        EXPECT_FALSE(e.fertig);
        EXPECT_FALSE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", ok));
        EXPECT_FALSE(QFile::exists(austausch + s("/EXTF_Buchungsstapel.csv")));
        abholen();
    }
    ac::DatevRechnungsoptionen o;
    o.vonStelle = 0;
    // An address id is good enough here, because the positions are checked before a document is
    // needed. Position 0 is refused, and so is an upper limit of 21, one more than the default 20.
    EXPECT_EQ(ac::datevRechnungszeilen(*db, {eintrag(kunde)}, o).fehler, s("Stelle nicht zulässig"));
    o.vonStelle = 1;
    o.bisStelle = 21;
    EXPECT_EQ(ac::datevRechnungszeilen(*db, {eintrag(kunde)}, o).fehler, s("Stelle zu groß"));
}

TEST_P(DatevTest, InvoiceRunWritesFilesBackupsAndStampsThenReversalClears) {
    const qint64 rg = dok(13, "R1", "100");
    const qint64 gs = dok(51, "G1", "10");
    const qint64 liegen = dok(13, "R2", "5");  // not ticked
    // A second address that no ticked document uses. It brings debitoren.txt to two lines, as long
    // as all addresses are exported, and gives the creditor file an entry.
    insert("adresse", "adr_nid", {{s("adr_cdeb"), s("10001")}, {s("adr_ckred"), s("70001")}});
    ac::DatevExtf st;
    messages.answerMessage(frame::ResultNo);  // no mail
    ac::DatevLaufErgebnis e = ac::datevLauf(*caller, st, auftrag(true, {eintrag(rg), eintrag(gs, 2)}));
    ASSERT_TRUE(e.fertig) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(e.gestempelt, 2);
    EXPECT_TRUE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", rg));
    EXPECT_TRUE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", gs));
    EXPECT_FALSE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", liegen));
    for (const char* f : {"datevsich/debitoren05032024140709.txt", "datevsich/kreditoren05032024140709.txt", "datevsich/buchung05032024140709.txt"})
        EXPECT_TRUE(QFile::exists(QDir(programm).filePath(s(f)))) << f;
    // Each record ends in CR LF, so counting these pairs counts the addresses written.
    EXPECT_EQ(lesen(programm + s("/debitoren.txt")).count("\r\n"), 2);  // every address with a debtor account
    EXPECT_TRUE(messages.shownTexts().contains(s("Möchten Sie die Daten per Email verschicken")));
    EXPECT_EQ(messages.shownTexts().last(), s("Datev-Dateien wurden erstellt"));
    for (const char* f : {"EXTF_Buchungsstapel.csv", "EXTF_Debitoren.csv", "EXTF_Kreditoren.csv"})
        EXPECT_TRUE(QFile::exists(QDir(austausch).filePath(s(f)))) << f;
    // The password stands protected in the settings file, and reads back as typed.
    EXPECT_NE(frame::getglobsetting(s("Passwort"), {}, ac::kDatevSektion), s("geheim"));
    EXPECT_EQ(ac::datevEinstellungenLesen(*db, st).passwort, s("geheim"));

    // Leftover output kept ("No"): nothing is done.
    messages.answerMessage(frame::ResultNo);
    // The first run's files still lie in austausch, so the queued No answers the question about
    // leftovers this time, not the one about mail, and the run ends before R2 is touched.
    EXPECT_FALSE(ac::datevLauf(*caller, st, auftrag(true, {eintrag(liegen)})).fertig);
    EXPECT_FALSE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", liegen));
    EXPECT_TRUE(messages.shownTexts().last().startsWith(s("Es sind noch Dateien im Verzeichnis ")));

    // The reversal clears the stamps.
    abholen();
    messages.answerMessage(frame::ResultNo);
    // Only the invoice is reversed; the credit note stamped by the same earlier run must keep its
    // stamp.
    ac::DatevLaufAuftrag r = auftrag(true, {eintrag(rg)});
    r.rechnungsoptionen.storno = true;
    // Restricts the address files to customers of the ticked documents, so 10001 drops out and one
    // line remains.
    r.einstellungen.alleAdressen = false;
    e = ac::datevLauf(*caller, st, r);
    ASSERT_TRUE(e.fertig);
    EXPECT_FALSE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", rg));
    EXPECT_TRUE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", gs));
    EXPECT_EQ(lesen(programm + s("/debitoren.txt")).count("\r\n"), 1);  // only the ticked document's address
}

TEST_P(DatevTest, FailedControlOrBadTextStampsNothing) {
    const qint64 rg = dok(13, "R1", "100");
    FehlerSteuerung st;
    ac::DatevLaufAuftrag a = auftrag(true, {eintrag(rg)});
    EXPECT_FALSE(ac::datevLauf(*caller, st, a).fertig);
    EXPECT_TRUE(messages.shownTexts().contains(s("Es ist ein Fehler aufgetreten -Fehler-Nr.:17")));
    EXPECT_FALSE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", rg));
    // The booking file is not backed up after a failure; a size of 0 is what makes this
    // expectation hold.
    EXPECT_FALSE(QDir(programm + s("/datevsich")).entryList({s("buchung*")}).size());

    db->exec(s("UPDATE \"auftrag\" SET \"auf_cbetreff\" = ? WHERE \"auf_nid\" = ?"), {s("Preis in €"), rg});
    ac::DatevExtf gut;
    // Takes away whatever the failed run may have left, so that the question about leftovers does
    // not stop this run first.
    abholen();
    EXPECT_FALSE(ac::datevLauf(*caller, gut, a).fertig);
    EXPECT_TRUE(messages.shownTexts().last().startsWith(s("Zeile 1:"))) << messages.shownTexts().last().toStdString();
    EXPECT_FALSE(gestempelt("auftrag", "auf_tgebucht", "auf_nid", rg));
}

TEST_P(DatevTest, PaymentLinesInTheirGroups) {
    const qint64 rg = dok(13, "RE 7", "100");
    const qint64 gs = dok(51, "GS 8", "10");
    const qint64 ab = dok(13, "AR 9", "40", {{s("auf_nrgtyp"), 3}});
    // The payment carries its own accounts: 10000 for the customer, 8736 for discounts and 4970
    // for other deductions.
    const qint64 z = zahlung({{s("zah_ckonto2"), s("10000")}, {s("zah_ckonto3"), s("8736")}, {s("zah_ckonto4"), s("4970")}});
    // The parts are inserted roughly in reverse of the expected order, so a result in insertion
    // order would fail.
    buchung(z, rg, "BU", "0.50", "Ausbuchen Differenz");
    buchung(z, rg, "SA", "2.00", "Sonstiger Abzug");
    buchung(z, rg, "SK", "3.57", "Skonto");
    buchung(z, rg, "ZA", "113.93", "Zahlung");
    buchung(z, gs, "ZA", "11.90", "Zahlung");
    buchung(z, ab, "ZA", "47.60", "Abschlag");
    buchung(z, rg, "ZA", "0", "Null");
    // Payment lines keep the blank in "RE 7", unlike invoice lines, and pad the amount to ten
    // characters.
    const auto zeile = [](const char* nr, const char* text, const char* konto, const char* gegen, const char* umsatz) {
        return s("\"Belegfeld1#%1\",\"Text#%2\",\"Datum#2003\",\"Konto#%3\",\"Waehrungskennung#EUR\",\"Gegenkonto#%4\",\"Umsatz#%5\",\"EG-ID#DE 99\",\"\"")
            .arg(s(nr), s(text), s(konto), s(gegen), s(umsatz));
    };
    // Seven parts give six lines, with payments first, then the discount, then the write-off. The
    // down payment takes two lines, 1200 against 1718 and 8403 against 10000; the credit note's
    // payment is negative; the zero part and the deduction SA are left out. Ticking z twice
    // changes nothing.
    ac::DatevZeilen r = ac::datevZahlungszeilen(*db, {z, z}, {});
    ASSERT_TRUE(r.ok()) << r.fehler.toStdString();
    EXPECT_EQ(r.zeilen, (QStringList{zeile("RE 7", "Zahlung", "1200", "10000", "     11393"), zeile("GS 8", "Zahlung", "1200", "10000", "     -1190"),
                                     zeile("AR 9", "Abschlag", "1200", "1718", "      4760"), zeile("AR 9", "Abschlag", "8403", "10000", "      4760"),
                                     zeile("RE 7", "Skonto", "8736", "10000", "       357"),
                                     zeile("RE 7", "Ausbuchen Differenz", "8736", "10000", "        50")}));
    EXPECT_EQ(r.eintraege, std::vector<qint64>{z});

    // A bank account of kind 1 replaces 1200; deductions on their own account; reversal flips.
    insert("konten", "kon_nid", {{s("kon_nart"), 2}, {s("kon_ckonto"), s("1000")}});
    insert("konten", "kon_nid", {{s("kon_nart"), 1}, {s("kon_ckonto"), s("1810")}});
    ac::DatevZahlungsoptionen o;
    o.abzuegeSeparat = true;
    o.storno = true;
    r = ac::datevZahlungszeilen(*db, {z}, o);
    // The seventh line is the deduction, which now appears on 4970 between discount and write-off,
    // hence at index 5.
    ASSERT_EQ(r.zeilen.size(), 7);
    EXPECT_EQ(r.zeilen[0], zeile("RE 7", "Zahlung", "1810", "10000", "    -11393"));
    EXPECT_EQ(r.zeilen[1], zeile("GS 8", "Zahlung", "1810", "10000", "      1190"));
    EXPECT_EQ(r.zeilen[5], zeile("RE 7", "Sonstiger Abzug", "4970", "10000", "      -200"));
}

TEST_P(DatevTest, PaymentRunStampsAfterSuccessOnly) {
    const qint64 rg = dok(13, "R1", "100");
    const qint64 gut = zahlung({{s("zah_ckonto2"), s("10000")}});
    // No zah_ckonto2, although the customer's address does have account 10000: the line builder
    // must report this instead of borrowing the address's account.
    const qint64 ohneDebitor = zahlung({});
    buchung(gut, rg, "ZA", "119", "Zahlung");
    buchung(ohneDebitor, rg, "ZA", "1", "Rest");
    const auto e = [&](qint64 id) { return ac::DatevEintrag{id, kunde, 0, QDate(2024, 3, 20), {}}; };

    ac::DatevExtf st;
    // The valid payment comes first and still stays unstamped, because one invalid payment stops
    // the whole run.
    EXPECT_FALSE(ac::datevLauf(*caller, st, auftrag(false, {e(gut), e(ohneDebitor)})).fertig);
    EXPECT_TRUE(messages.shownTexts().contains(s("Fehler bei Belegfeld1#R1- Konto ungültig"))) << messages.shownTexts().join(s("|")).toStdString();
    EXPECT_FALSE(gestempelt("zahlungen", "zah_tgebucht", "zah_nid", gut));

    // The same valid payment, but now the writer reports an error: correct lines alone do not earn
    // a stamp.
    FehlerSteuerung kaputt;
    abholen();
    EXPECT_FALSE(ac::datevLauf(*caller, kaputt, auftrag(false, {e(gut)})).fertig);
    EXPECT_EQ(messages.shownTexts().last(), s("Es sind Fehler aufgetreten"));
    EXPECT_FALSE(gestempelt("zahlungen", "zah_tgebucht", "zah_nid", gut));

    abholen();
    ASSERT_TRUE(ac::datevLauf(*caller, st, auftrag(false, {e(gut)})).fertig);
    EXPECT_TRUE(gestempelt("zahlungen", "zah_tgebucht", "zah_nid", gut));
    // The long master form: nine digits.
    EXPECT_TRUE(lesen(programm + s("/debitoren.txt")).startsWith("\"101#2\",\"102#000010000\""));
    ac::DatevLaufAuftrag storno = auftrag(false, {e(gut)});
    storno.zahlungsoptionen.storno = true;
    abholen();
    ASSERT_TRUE(ac::datevLauf(*caller, st, storno).fertig);
    EXPECT_FALSE(gestempelt("zahlungen", "zah_tgebucht", "zah_nid", gut));
}

TEST_P(DatevTest, SettingsShareTheExchangeFolderAndProtectAnOldClearPassword) {
    // The control supplies defaults. Berater is not saved in the settings, so 777 has to come from
    // here.
    ac::DatevExtf vorgaben;
    vorgaben.Berater = s("777");
    frame::saveglobsetting(s("verzeichnis"), s("/austausch/fibu"), ac::kDatevSektion);  // as the global options' page "FiBu" writes it
    // An old entry in clear text must still be readable; only the next save replaces it with the
    // protected form.
    frame::saveglobsetting(s("Passwort"), s("klar"), ac::kDatevSektion);
    ac::DatevEinstellungen e = ac::datevEinstellungenLesen(*db, vorgaben);
    EXPECT_EQ(e.verzeichnis, s("/austausch/fibu"));
    EXPECT_EQ(e.berater, s("777"));
    EXPECT_EQ(e.passwort, s("klar"));
    EXPECT_EQ((std::vector<int>{e.vonStelle, e.bisStelle}), (std::vector<int>{1, 20}));
    // Changed before saving to show that the positions belong to a single run: the next read gives
    // 1 again.
    e.vonStelle = 3;
    ac::datevEinstellungenSpeichern(*db, e, false);
    EXPECT_NE(frame::getglobsetting(s("Passwort"), {}, ac::kDatevSektion), s("klar"));
    EXPECT_EQ(ac::datevEinstellungenLesen(*db, vorgaben).passwort, s("klar"));
    EXPECT_EQ(ac::datevEinstellungenLesen(*db, vorgaben).vonStelle, 1) << "the run's positions are not kept";
}

TEST_P(DatevTest, PeriodOfTheList) {
    const std::vector<ac::DatevEintrag> e{{1, 0, 1, QDate(2024, 3, 5), QDate(2024, 2, 28)}, {2, 0, 1, {}, QDate(2024, 1, 1)},
                                          {3, 0, 1, QDate(2024, 4, 2), QDate(2025, 1, 3)}};
    // With true the booking dates count, with false the document dates. Entry 2 has no document
    // date and is left out even here, otherwise the period would start on 010124. The year is that
    // of the latest date, 2025.
    const ac::DatevZeitraum mit = ac::datevZeitraum(e, true, QDate(2026, 1, 1));
    EXPECT_EQ((QStringList{mit.buchungsJahr, mit.datumvon, mit.datumbis}), (QStringList{s("2025"), s("280224"), s("030125")}));
    const ac::DatevZeitraum ohne = ac::datevZeitraum(e, false, QDate(2026, 1, 1));
    EXPECT_EQ((QStringList{ohne.datumvon, ohne.datumbis}), (QStringList{s("050324"), s("020424")}));
    // An empty list falls back on the day passed in, for the year as well as for the start.
    const ac::DatevZeitraum leer = ac::datevZeitraum({}, false, QDate(2026, 1, 1));
    EXPECT_EQ((QStringList{leer.buchungsJahr, leer.datumvon}), (QStringList{s("2026"), s("010126")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DatevTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
