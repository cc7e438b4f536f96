// The supplier side of the DATEV hand-over: the booking lines of incoming invoices and of
// supplier payments, the checks that stop a run, and the run that stamps what it handed over.
#include "exchange/accounting/DatevEingang.h"
#include "exchange/accounting/DatevExtf.h"
#include "exchange/accounting/DatevLauf.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDir>
#include <QFile>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;

// Inserts supplier invoices and payments into a tenant database, turns them into booking lines and
// compares these with text written out by hand. The fixture supplies one supplier with creditor
// account 70001 and one expense account 3400; its helpers fill in the amounts and dates on which
// the expected lines rest. Most tests call the line builders directly, and the last one drives
// datevLauf through a second session and looks at the files and stamps. Between runs the exchange
// folder has to be emptied, because leftover files raise a question of their own.
class DatevEingangTest : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"eingangsrg", "konten", "kostst"});
        lieferant = insert("adresse", "adr_nid", {{s("adr_ckred"), s("70001")}, {s("adr_cmatch"), s("Glaserei Holt")}, {s("adr_cust"), s("DE 77")}});
        // Kind 3 keeps this row apart from the bank accounts: a payment without a bank falls back
        // on an account of kind 1, so 3400 must not be picked there.
        aufwand = insert("konten", "kon_nid", {{s("kon_nart"), 3}, {s("kon_ckonto"), s("3400")}});
        programm = folder.filePath(s("programm"));
        austausch = folder.filePath(s("austausch"));
        QDir().mkpath(programm);
        QDir().mkpath(austausch);
        caller = session();
    }
    void TearDown() override {
        // The session is released before the base fixture takes down the tenant it works on.
        caller.reset();
        BelegTenant::TearDown();
    }
    // art 0 invoice, 1 credit note, gross 119 / 11.90.
    qint64 eingang(int art, const char* nr, QVariantMap v = {}) {
        // QVariantMap::insert replaces an existing key, so number, amounts, dates and tax set here
        // win over those passed in v. Only the supplier and the expense account, asked for with
        // contains, can be overridden, and further columns added.
        v.insert(s("erg_nart"), art);
        v.insert(s("erg_crgnr"), s(nr));
        // Credit notes are stored with positive amounts too; the sign in the booking line has to
        // come from the kind of document.
        v.insert(s("erg_nrgnetto"), s(art == 0 ? "100" : "10"));
        v.insert(s("erg_nmwst"), s(art == 0 ? "19" : "1.90"));
        v.insert(s("erg_nrgbrutto"), s(art == 0 ? "119" : "11.90"));
        v.insert(s("erg_ddatum"), QDate(2024, 4, 2));
        v.insert(s("erg_dnetto"), QDate(2024, 5, 2));
        v.insert(s("erg_nust"), ust19);
        if (!v.contains(s("erg_nadrid")))
            v.insert(s("erg_nadrid"), lieferant);
        // An explicit 0 counts as given and stays, which is how a test gets an invoice without an
        // expense account.
        if (!v.contains(s("erg_nkonid")))
            v.insert(s("erg_nkonid"), aufwand);
        return insert("eingangsrg", "erg_nid", v);
    }
    // The kind is counted differently here than in eingang: 1 is the invoice and 2 the credit
    // note, where the table holds 0 and 1.
    ac::DatevEintrag eintrag(qint64 id, int art = 1) { return {id, lieferant, art, QDate(2024, 4, 2), QDate()}; }
    qint64 zahlung(qint64 erg, const char* art, const char* brutto, const char* konto1, const char* konto2) {
        return insert("buchungen", "buc_nid",
                      {{s("buc_nergid"), erg}, {s("buc_cart"), s(art)}, {s("buc_nbetragbrutto"), s(brutto)}, {s("buc_ctext"), s("Zahlung")},
                       {s("buc_ddatum"), QDate(2024, 5, 10)}, {s("buc_ckonto1"), s(konto1)}, {s("buc_ckonto2"), s(konto2)}});
    }
    // A null stamp yields an invalid date, whose year is 0, and a placeholder date in year 1 is no
    // stamp either; hence the comparison with 1.
    bool gestempelt(const char* t, const char* f, const char* k, qint64 id) { return field(t, f, k, id).toDateTime().date().year() > 1; }
    ac::DatevLaufAuftrag auftrag(bool rechnungen, std::vector<ac::DatevEintrag> e) {
        ac::DatevLaufAuftrag a;
        a.rechnungen = rechnungen;
        a.eingang = true;
        a.einstellungen.verzeichnis = austausch;
        a.einstellungen.kreditoren = true;
        a.eintraege = std::move(e);
        a.programmordner = programm;
        a.jetzt = QDateTime(QDate(2024, 5, 12), QTime(9, 30));
        return a;
    }
    void abholen() {
        QDir d(austausch);
        for (const QString& f : d.entryList(QDir::Files))
            d.remove(f);
    }

    std::unique_ptr<db::DataSession> caller;
    qint64 lieferant = 0, aufwand = 0;
    QString programm, austausch;
};

// Umsatz is in cents, right-aligned to twelve characters, so callers pass the padding along. The
// date is fixed to eingang's 2 April, written as day and month.
QString rechnungszeile(const char* nr, const char* faellig, const char* text, const char* kost1, const char* umsatz) {
    return s("\"Belegfeld1#%1\",\"Belegfeld2#%2\",\"Text#%3\",\"Datum#0204\",\"Konto#70001\",\"Kost1#%4\",\"Kost2#\","
             "\"Waehrungskennung#EUR\",\"Gegenkonto#3400\",\"Umsatz#%5\",\"EG-ID#DE 77\"")
        .arg(s(nr), s(faellig), s(text), s(kost1), s(umsatz));
}

TEST_P(DatevEingangTest, InvoiceAndCreditNoteLinesInTickedOrder) {
    const qint64 gs = eingang(1, "G 5");
    const qint64 rg = eingang(0, "ER 2024 17", {{s("erg_ckostst"), s("200")}});
    struct Fall {
        const char* name;
        bool storno;
        int buchungstext;
        QStringList erwartet;
    };
    // The gross 119 becomes 11900 cents, negative for an invoice, and 11.90 becomes 1190, positive
    // for a credit note; storno flips both. "ER 2024 17" loses its blanks, and the due date 2 May
    // 2024 appears as 020524 on the invoice only.
    const std::vector<Fall> faelle{
        {"invoice on the credit side, credit note on the debit side", false, 1,
         {rechnungszeile("ER202417", "020524", "Glaserei Holt", "200", "      -11900"), rechnungszeile("G5", "", "Glaserei Holt", "", "        1190")}},
        {"cancellation turns both round, the invoice keeps its due date", true, 3,
         {rechnungszeile("ER202417", "020524", "", "200", "       11900"), rechnungszeile("G5", "", "", "", "       -1190")}},
    };
    for (const Fall& f : faelle) {
        ac::DatevRechnungsoptionen o;
        o.storno = f.storno;
        o.buchungstext = f.buchungstext;
        // The credit note was inserted first but is ticked second, and the invoice is ticked
        // twice. The result must follow the list rather than the ids and take each id once, at its
        // first place.
        const ac::DatevZeilen z = ac::datevEingangszeilen(*db, {eintrag(rg), eintrag(gs, 2), eintrag(rg)}, o);
        ASSERT_TRUE(z.ok()) << f.name << ": " << z.fehler.toStdString();
        EXPECT_EQ(z.zeilen, f.erwartet) << f.name;
        EXPECT_EQ(z.eintraege, (std::vector<qint64>{rg, gs})) << f.name;
    }
}

TEST_P(DatevEingangTest, MissingOrBadAccountsStopWithTheInvoiceNamed) {
    const qint64 ohneKreditor = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Neu GmbH")}});
    const qint64 falscherKreditor = insert("adresse", "adr_nid", {{s("adr_ckred"), s("7X")}, {s("adr_cmatch"), s("Alt KG")}});
    // The same kind as the fixture's expense account, so that only the two-digit length can be the
    // cause of the refusal.
    const qint64 kurzesKonto = insert("konten", "kon_nid", {{s("kon_nart"), 3}, {s("kon_ckonto"), s("34")}});
    struct Fall {
        const char* name;
        QVariantMap werte;
        const char* beginn;
    };
    const std::vector<Fall> faelle{
        {"no expense account", {{s("erg_nkonid"), 0}}, "Rechnung E1 hat kein Aufwandskonto"},
        {"no creditor", {{s("erg_nadrid"), ohneKreditor}}, "Kreditor-Nr. fehlt\nRechnung E1\nNeu GmbH"},
        {"creditor not a number", {{s("erg_nadrid"), falscherKreditor}}, "Kreditor falsch7X"},
        {"expense account too short", {{s("erg_nkonid"), kurzesKonto}}, "Aufwandskonto falsch34"},
    };
    for (const Fall& f : faelle) {
        // A valid invoice precedes the faulty one to show that lines already built are dropped:
        // one bad account empties both lists.
        const qint64 gut = eingang(0, "OK1");
        const qint64 id = eingang(0, "E1", f.werte);
        const ac::DatevZeilen z = ac::datevEingangszeilen(*db, {eintrag(gut), eintrag(id)}, {});
        EXPECT_TRUE(z.fehler.startsWith(s(f.beginn))) << f.name << ": " << z.fehler.toStdString();
        EXPECT_TRUE(z.zeilen.isEmpty() && z.eintraege.empty()) << f.name;
        // Clears both invoices so that the next case again starts with just its own OK1 and E1.
        db->exec(s("DELETE FROM \"eingangsrg\""));
    }
}

TEST_P(DatevEingangTest, SupplierPaymentLines) {
    insert("konten", "kon_nid", {{s("kon_nart"), 1}, {s("kon_ckonto"), s("1810")}});
    const qint64 rg = eingang(0, "ER 9");
    const qint64 az = zahlung(rg, "AZ", "116.62", "70001", "1800");
    // A discount without a first account: the line has to take 70001 from the supplier's address.
    const qint64 sk = zahlung(rg, "SK", "2.38", "", "3736");
    const qint64 ohneBank = zahlung(rg, "AZ", "5", "70001", "");
    const qint64 rk = zahlung(rg, "RK", "10", "70001", "");
    // Payment lines pad Umsatz to ten characters, not twelve, and end in an empty field after
    // EG-ID.
    const auto zeile = [](const char* konto, const char* gegen, const char* umsatz) {
        return s("\"Belegfeld1#ER9\",\"Text#Zahlung\",\"Datum#1005\",\"Konto#%1\",\"Waehrungskennung#EUR\",\"Gegenkonto#%2\",\"Umsatz#%3\","
                 "\"EG-ID#DE 77\",\"\"")
            .arg(s(konto), s(gegen), s(umsatz));
    };
    ac::DatevZeilen z = ac::datevLieferantenzahlungszeilen(*db, {az, sk, ohneBank, rk, az}, {});
    ASSERT_TRUE(z.ok()) << z.fehler.toStdString();
    EXPECT_EQ(z.zeilen, (QStringList{zeile("70001", "1800", "     11662"), zeile("70001", "3736", "       238"), zeile("70001", "1810", "       500")}))
        << "the discount takes the supplier's creditor, the payment without bank the first bank account";
    // The ids name only payments that gave a line, so rk is missing here as well, and az appears
    // once although ticked twice.
    EXPECT_EQ(z.eintraege, (std::vector<qint64>{az, sk, ohneBank})) << "a retention gives no line";

    ac::DatevZahlungsoptionen storno;
    storno.storno = true;
    z = ac::datevLieferantenzahlungszeilen(*db, {az}, storno);
    EXPECT_EQ(z.zeilen, QStringList{zeile("70001", "1800", "    -11662")});

    // The bank fallback does not extend to discounts: although account 1810 exists, an SK without
    // a counter account is an error and discards the good line of az too.
    const qint64 kaputt = zahlung(rg, "SK", "1", "70001", "");
    z = ac::datevLieferantenzahlungszeilen(*db, {az, kaputt}, {});
    EXPECT_EQ(z.fehler, s("Fehler bei Belegfeld1#ER9- Konto ungültig"));
    EXPECT_TRUE(z.eintraege.empty());
}

TEST_P(DatevEingangTest, RunsStampTheHandedOverRowsAndCancellationClearsThem) {
    const qint64 rg = eingang(0, "ER 1");
    const qint64 liegen = eingang(0, "ER 2");
    const qint64 az = zahlung(rg, "AZ", "119", "70001", "1800");
    ac::DatevExtf st;

    // The answer must be queued before the run, which asks its mail question while it is working.
    messages.answerMessage(frame::ResultNo);  // no mail
    ac::DatevLaufErgebnis e = ac::datevLauf(*caller, st, auftrag(true, {eintrag(rg)}));
    ASSERT_TRUE(e.fertig) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(gestempelt("eingangsrg", "erg_tgebucht", "erg_nid", rg));
    EXPECT_FALSE(gestempelt("eingangsrg", "erg_tgebucht", "erg_nid", liegen));
    QFile stapel(QDir(austausch).filePath(s("EXTF_Buchungsstapel.csv")));
    ASSERT_TRUE(stapel.open(QIODevice::ReadOnly));
    // The line's -11900 cents reach the file as an unsigned 119,00 with "H" for the credit side.
    EXPECT_TRUE(stapel.readAll().contains("119,00;\"H\""));
    // Closed before abholen deletes it, since some platforms refuse to remove an open file.
    stapel.close();
    EXPECT_TRUE(QFile::exists(QDir(austausch).filePath(s("EXTF_Kreditoren.csv"))));

    abholen();
    // Written out because eintrag would give the invoice date instead of the payment's 10 May.
    e = ac::datevLauf(*caller, st, auftrag(false, {{az, lieferant, 1, QDate(2024, 5, 10), QDate()}}));
    ASSERT_TRUE(e.fertig) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(gestempelt("buchungen", "buc_tgebucht", "buc_nid", az));

    abholen();
    messages.answerMessage(frame::ResultNo);
    ac::DatevLaufAuftrag storno = auftrag(true, {eintrag(rg)});
    // A cancellation is the same run over the same invoice; this flag alone makes it clear the
    // stamp instead of setting it.
    storno.rechnungsoptionen.storno = true;
    ASSERT_TRUE(ac::datevLauf(*caller, st, storno).fertig);
    EXPECT_FALSE(gestempelt("eingangsrg", "erg_tgebucht", "erg_nid", rg));
}

INSTANTIATE_TEST_SUITE_P(Engines, DatevEingangTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
