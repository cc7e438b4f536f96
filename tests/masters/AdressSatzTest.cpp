/*
 * Checks the rules that read an address record: the phone search form, the texts behind kind
 * codes, the customer or supplier side, the last turnover date and the captions of the state
 * buttons. The plain TEST cases call pure functions and need no database. The TEST_P cases run
 * through the AdressSatz fixture, which writes folder, filing and order rows into a tenant
 * database and then asks the function under test what it makes of them. They repeat for each
 * engine that test::engines() returns, so a query has to give the same answer on each.
 */
#include "MastersTenant.h"

#include "masters/AdressSatz.h"
#include "masters/Kundenstati.h"
#include "masters/LetzterUmsatz.h"
#include "platform/db/Cursor.h"

#include <QDate>
#include <vector>

using namespace mivo;

namespace {

// The search form has a fixed width. "+49 (0) 201/123-45 67" keeps the 14 characters
// +4902011234567 and is filled with 26 blanks. In the second case the "#" is dropped while the "*"
// stays.
TEST(Telefonsuchform, KeepsDigitsStarAndPlusPaddedTo40) {
    struct Fall {
        QVariant wert;
        QString suchform;
    };
    // A text without one character worth keeping, such as a mail address, still gives 40 blanks.
    // An empty, invalid or null value gives a text of length zero instead, so the two outcomes
    // must not be merged.
    const QString blanks(40, QLatin1Char(' '));
    // The last case covers the upper end: 45 digits are cut to 40, so padding alone would not be
    // enough.
    const std::vector<Fall> faelle = {
        {QStringLiteral("+49 (0) 201/123-45 67"), QStringLiteral("+4902011234567").leftJustified(40)},
        {QStringLiteral("0049-201 *31#"), QStringLiteral("0049201*31").leftJustified(40)},
        {QStringLiteral("info@muster.de"), blanks},
        {QStringLiteral(""), QStringLiteral("")},
        {QVariant(), QStringLiteral("")},
        {QVariant(QMetaType(QMetaType::QString)), QStringLiteral("")},
        {QString(45, QLatin1Char('1')), QString(40, QLatin1Char('1'))},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(masters::telefonSuchform(f.wert), f.suchform) << f.wert.toString().toStdString();
}

// Codes outside the known range, such as folder kind 7 or place 3 of communication kind 5, give an
// empty text and no substitute. QString treats null and empty as equal, so these checks accept
// either.
TEST(AdressCodes, NamesOfKindsAndFullName) {
    EXPECT_EQ(masters::ordnerArtText(2), QStringLiteral("Lieferanten"));
    EXPECT_EQ(masters::ordnerArtText(6), QStringLiteral("Interessenten"));
    EXPECT_EQ(masters::ordnerArtText(7), QString());
    EXPECT_EQ(masters::kommunikationText(1, 2), QStringLiteral("Telefon gesch.2"));
    EXPECT_EQ(masters::kommunikationText(2, 2), QStringLiteral("Telefon privat 2"));
    EXPECT_EQ(masters::kommunikationText(6, 1), QStringLiteral("Internetseite"));
    EXPECT_EQ(masters::kommunikationText(5, 3), QString());
    EXPECT_EQ(masters::familienstandText(2), QStringLiteral("verheir."));
    // Each part is trimmed before joining, and an empty part brings no separator: a null first
    // name with "Meier " gives "Meier", without a leading blank.
    EXPECT_EQ(masters::vollerName(QStringLiteral("  Muster "), QStringLiteral(" GmbH ")), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(masters::vollerName(QString(), QStringLiteral("Meier ")), QStringLiteral("Meier"));
    EXPECT_EQ(masters::vollerName(QStringLiteral("Hans"), QString()), QStringLiteral("Hans"));

    // Both records are filled by position, so the order of the members matters. The first has 0
    // and then 12, which makes it a main address and a branch at once and rules out a head office.
    // The second starts with 5, which makes it a contact.
    masters::AdressArtFelder filiale{0, 12, false, false, false};
    masters::AdressArtFelder kontakt{5, 0, false, false, false};
    EXPECT_TRUE(masters::istHauptadresse(filiale) && masters::istFiliale(filiale));
    EXPECT_FALSE(masters::istZentrale(filiale));
    EXPECT_TRUE(masters::istAnsprechpartner(kontakt) && !masters::istFiliale(kontakt));
}

// Adds writers for folders and for filings of an address in a folder, so a case can be set up by
// ids alone.
class AdressSatz : public test::MastersTenant {
protected:
    // The key is built from the kind, so two folders of kind 2 share the key "K2". Tell them apart
    // by the returned id.
    qint64 ordner(int art, int typ = 1) {
        return insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                      {{QStringLiteral("kat_nart"), art}, {QStringLiteral("kat_ntyp"), typ},
                       {QStringLiteral("kat_ckey"), QStringLiteral("K%1").arg(art)}});
    }
    // A deleted filing stays in the table with row_deleted set, so the code under test has to
    // filter it out itself. The default status 1 marks a filing of an address.
    void ablegen(qint64 adr, qint64 kat, bool geloescht = false, int status = 1) {
        insert(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
               {{QStringLiteral("akt_nzuord"), adr}, {QStringLiteral("akt_nkatid"), kat}, {QStringLiteral("akt_nstatus"), status},
                {QStringLiteral("row_deleted"), geloescht}});
    }
};

// An address is on the supplier side when it has at least one live filing in an address folder and
// all of those folders are of kind 2. The case without a folder matters: a test that merely looks
// for a folder of another kind would find none and wrongly answer Lieferant.
TEST_P(AdressSatz, SupplierOnlyWhenEveryFolderIsOfKindTwo) {
    const qint64 lieferanten = ordner(2), lieferanten2 = ordner(2), kunden = ordner(1), sonstige = ordner(5);
    const qint64 artikelordner = ordner(2, 2);  // a folder of articles, not of addresses
    struct Fall {
        const char* name;
        std::vector<qint64> ordner;
        // Folders whose filing is written as deleted. The folder itself stays live.
        std::vector<qint64> geloescht;
        masters::Geschaeftsseite seite;
    };
    const std::vector<Fall> faelle = {
        {"no folder", {}, {}, masters::Geschaeftsseite::Kunde},
        {"one supplier folder", {lieferanten}, {}, masters::Geschaeftsseite::Lieferant},
        {"two supplier folders", {lieferanten, lieferanten2}, {}, masters::Geschaeftsseite::Lieferant},
        {"supplier and customer folder", {lieferanten, kunden}, {}, masters::Geschaeftsseite::Kunde},
        {"other kind", {sonstige}, {}, masters::Geschaeftsseite::Kunde},
        {"supplier folder, customer filing deleted", {lieferanten}, {kunden}, masters::Geschaeftsseite::Lieferant},
        {"only a deleted supplier filing", {}, {lieferanten}, masters::Geschaeftsseite::Kunde},
        {"article folder of kind 2 does not count", {kunden, artikelordner}, {}, masters::Geschaeftsseite::Kunde},
    };
    for (const Fall& f : faelle) {
        // A new address per case keeps the filings of earlier cases out of the result.
        const qint64 adr = address({{QStringLiteral("adr_cvname"), QString::fromUtf8(f.name)}});
        for (qint64 k : f.ordner)
            ablegen(adr, k);
        for (qint64 k : f.geloescht)
            ablegen(adr, k, true);
        EXPECT_EQ(masters::geschaeftsseite(*db, adr), f.seite) << f.name;
    }
    // A filing of another entry type under the same id is no filing of the address.
    const qint64 adr = address({});
    // The folder is a supplier folder, so counting this filing would give Lieferant. The expected
    // Kunde shows that it was passed over.
    ablegen(adr, lieferanten, false, 2);
    EXPECT_EQ(masters::geschaeftsseite(*db, adr), masters::Geschaeftsseite::Kunde);
}

TEST_P(AdressSatz, LastTurnoverIsTheLatestInvoiceNotCancelled) {
    const qint64 adr = address({});
    // An `an` of 0 stands for the address under test. The kind of document goes into auf_nstatus,
    // where 13 is an invoice.
    const auto beleg = [&](int art, const char* datum, bool storniert = false, bool geloescht = false, qint64 an = 0) {
        insert(QStringLiteral("auftrag"), QStringLiteral("auf_nid"),
               {{QStringLiteral("auf_nadrid"), an ? an : adr}, {QStringLiteral("auf_nstatus"), art},
                {QStringLiteral("auf_deing"), QString::fromLatin1(datum)}, {QStringLiteral("auf_lstorno"), storniert},
                {QStringLiteral("row_deleted"), geloescht}});
    };
    EXPECT_FALSE(masters::letzterUmsatz(*db, adr).isValid()) << "no invoice";
    // This is the one row that counts, and it has the earliest date. Each later row breaks one
    // condition, so a lost filter shows up as a later date: without the check for cancelled
    // invoices the result would be 2026-05-01.
    beleg(13, "2026-03-01");
    beleg(13, "2026-05-01", true);             // cancelled
    beleg(13, "2026-06-01", false, true);      // deleted
    beleg(11, "2026-07-01");                   // an order
    beleg(13, "2026-08-01", false, false, 999);  // another address
    EXPECT_EQ(masters::letzterUmsatz(*db, adr), QDate(2026, 3, 1));

    auto s = session();
    db::Cursor& c = s->openTable(QStringLiteral("adresse"), QStringLiteral("adresse"),
                                 db::OpenSpec::byKey(QStringLiteral("adr_nid"), adr));
    ASSERT_TRUE(c.first());
    // From here the same date is checked as a field of an open cursor, which has to stand on the
    // address row first.
    masters::letztenUmsatzAktualisieren(c);
    EXPECT_EQ(c.value(QStringLiteral("adr_dlumsatz")).toDate(), QDate(2026, 3, 1));
    const db::CommitResult saved = s->commitAll();
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    // Sets the baseline for the last check: a change still pending here would make the second call
    // look like a write.
    EXPECT_FALSE(c.hasPendingChanges());
    masters::letztenUmsatzAktualisieren(c);
    EXPECT_FALSE(c.hasPendingChanges()) << "an unchanged date is not written again";
}

TEST_P(AdressSatz, StateButtonsTakeTheNamesOfStatesOneToSix) {
    // Clears the table so that the captions can come from nothing but the three rows below.
    db->exec(QStringLiteral("DELETE FROM kundenstati"));
    db->exec(QStringLiteral("INSERT INTO kundenstati (kds_nid, kds_cbez) VALUES (1, 'Neukunde'), (2, 'Stamm'), (9, 'Neun')"));
    const auto captions = masters::statusBeschriftungen(*db);
    // The index is the state's id minus one, so id 1 gives captions[0] and the absent state 4 is
    // captions[3]. Id 9 lies outside the six buttons and must not be used as an index.
    EXPECT_EQ(captions[0], QStringLiteral("Neukunde"));
    EXPECT_EQ(captions[1], QStringLiteral("Stamm"));
    EXPECT_EQ(captions[3], QStringLiteral("Option4")) << "a missing state keeps the design caption";
}

// Without this line the TEST_P bodies above have no engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, AdressSatz, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
