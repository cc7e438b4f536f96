#include "MastersTenant.h"

#include "frame/core/GlobalSettings.h"
#include "masters/AdresseKleinmethoden.h"
#include "masters/AdresseOeffnen.h"
#include "masters/VcardUebernahme.h"
#include "masters/Zahlungsziel.h"
#include "platform/db/Cursor.h"

#include <QDate>
#include <functional>

using namespace mivo;
using masters::AdresseAufruf;
using masters::AdresseFormStand;

namespace {

// The address tenant with the tables the form's opening reads, three salutations, a
// customer folder "KUNDEN" (priority 3) with the range "####" and a supplier folder.
class AdresseOeffnen : public test::MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        test::createSchemaTables(*db, {"kommunikation", "kdzusatz", "kdzusatz2", "journal", "zfelder", "zahlungen", "ntabelle"});
        context->context().paths.cdatapath = folder.path();
        salutation(QStringLiteral("Firma"), QStringLiteral("Firma"));
        salutation(QStringLiteral("Herr"), QStringLiteral("Sehr geehrter Herr %"));
        salutation(QStringLiteral("Herrn"), QStringLiteral("Sehr geehrter Herr %"));
        kunden = folder1(QStringLiteral("KUNDEN"), 1, 1, 3);
        lieferanten = folder1(QStringLiteral("LIEF"), 1, 2, 0);
        range(QStringLiteral("KUNDEN"), QStringLiteral("####"), 1, 9999);
        nav().akt_ckey = QStringLiteral("KUNDEN");
    }
    frame::NavContext& nav() { return context->context().nav; }
    qint64 folder1(const QString& key, int type, int kind, int prio) {
        return insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                      {{QStringLiteral("kat_ckey"), key}, {QStringLiteral("kat_ntyp"), type}, {QStringLiteral("kat_nart"), kind},
                       {QStringLiteral("kat_nprio"), prio}, {QStringLiteral("kat_ctext"), key}});
    }
    void range(const QString& key, const QString& mask, int from, int to) {
        insert(QStringLiteral("nummern"), QStringLiteral("num_nid"),
               {{QStringLiteral("num_ckey"), key}, {QStringLiteral("num_cmaske"), mask}, {QStringLiteral("num_nvon"), from},
                {QStringLiteral("num_nbis"), to}, {QStringLiteral("num_ntyp"), 1}});
    }
    qint64 counter(const QString& key) {
        return scalar(QStringLiteral("SELECT nta_nwert FROM ntabelle WHERE nta_ctabelle = ?"), {QStringLiteral("$") + key})
            .toLongLong();
    }
    void file(qint64 adr, qint64 kat, int type = 1) {
        insert(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
               {{QStringLiteral("akt_nzuord"), adr}, {QStringLiteral("akt_nkatid"), kat}, {QStringLiteral("akt_nstatus"), type}});
    }
    qint64 komm(qint64 adr, int kind, int place, const QString& value, int standard, bool bulk) {
        return insert(QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
                      {{QStringLiteral("kom_nadrid"), adr}, {QStringLiteral("kom_nart"), kind}, {QStringLiteral("kom_nartlfd"), place},
                       {QStringLiteral("kom_cwert"), value}, {QStringLiteral("kom_nstan"), standard},
                       {QStringLiteral("kom_lsemail"), bulk}});
    }
    // Opens the form's state on a fresh session, as the form does.
    bool open(db::DataSession& s, const AdresseAufruf& aufruf, AdresseFormStand& stand) {
        return masters::adresseOeffnen(s, aufruf, stand);
    }
    static QString field(db::DataSession& s, const QString& alias, const QString& name) {
        return s.cursor(alias)->value(name).toString().trimmed();
    }
    // Per kind 1..6 the value of the session's communication rows of the address.
    static QStringList kindValues(db::DataSession& s) {
        QStringList out;
        db::Cursor& k = *s.cursor(QStringLiteral("kommunikation"));
        for (int kind = 1; kind <= 6; ++kind) {
            QString v = QStringLiteral("<none>");
            for (int r = 0; r < k.rowCount(); ++r)
                if (k.value(r, k.fieldIndex(QStringLiteral("kom_nart"))).toInt() == kind)
                    v = k.value(r, k.fieldIndex(QStringLiteral("kom_cwert"))).toString().trimmed();
            out << v;
        }
        return out;
    }
    qint64 kunden = 0, lieferanten = 0;
};

TEST_P(AdresseOeffnen, TheProvisionalNumberSkipsTakenNumbersAndStopsAfterOnePass) {
    struct Case {
        const char* name;
        QString mask;
        int to;
        QStringList taken;
        QString shown;
        qint64 consumed;
    };
    const std::vector<Case> cases = {
        {"free at once: nothing consumed", QStringLiteral("####"), 9999, {QStringLiteral("0005")}, QStringLiteral("0001"), 0},
        {"taken numbers are consumed, the next free one shown", QStringLiteral("####"), 9999,
         {QStringLiteral("0001"), QStringLiteral(" 0002")}, QStringLiteral("0003"), 2},
        {"every number of the range taken: empty, the pass ends", QStringLiteral("#"), 3,
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, QString(), 3},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QStringLiteral("R%1").arg(++i);
        range(key, c.mask, 1, c.to);
        db->exec(QStringLiteral("UPDATE adresse SET row_deleted = ?"), {true});
        for (const QString& t : c.taken)
            address({{QStringLiteral("adr_ckdnr"), t}});
        address({{QStringLiteral("adr_ckdnr"), QStringLiteral("0003")}, {QStringLiteral("adr_nadrid"), 99}});  // a contact's: free
        nav().akt_ckey = key;
        auto s = session();
        AdresseFormStand stand;
        ASSERT_TRUE(open(*s, {}, stand));
        EXPECT_EQ(field(*s, QStringLiteral("adresse"), QStringLiteral("adr_ckdnr")), c.shown);
        EXPECT_EQ(counter(key), c.consumed);
    }
}

TEST_P(AdresseOeffnen, EachKindOfAddressOpensWithItsOwnDefaults) {
    const qint64 firma = address({{QStringLiteral("adr_cvname"), QStringLiteral("Stahl")}, {QStringLiteral("adr_cname"), QStringLiteral("GmbH")},
                                  {QStringLiteral("adr_cstrasse"), QStringLiteral("Ring 4")}, {QStringLiteral("adr_cplz"), QStringLiteral("12345")},
                                  {QStringLiteral("adr_cort"), QStringLiteral("Hof")}, {QStringLiteral("adr_ckdnr"), QStringLiteral("17")},
                                  {QStringLiteral("adr_lzentrale"), true}});
    range(QStringLiteral("Filialen"), QStringLiteral("ZZ-###"), 1, 999);
    const qint64 mitarbeiter = address({{QStringLiteral("adr_cname"), QStringLiteral("Meier")}});
    insert(QStringLiteral("person"), QStringLiteral("per_nid"), {{QStringLiteral("per_nadrid"), mitarbeiter}});
    insert(QStringLiteral("kdzusatz"), QStringLiteral("kdz_nid"), {{QStringLiteral("kdz_nadrid"), -2}, {QStringLiteral("kdz_feld1"), QStringLiteral("alt")}});

    struct Case {
        const char* name;
        std::function<void(AdresseAufruf&)> call;
        int ntyp;
        QString number, salutation, firm, firmLabel;
        bool own, employee;
        QString captionRow;  // kdz_feld1 of the caption row shown
        QStringList removed;
        masters::AdressAnsicht look;
        bool filed;
    };
    const QStringList standard{QStringLiteral("Flex-Zusatz"), QStringLiteral("Stellenbeschreibung")};
    const std::vector<Case> cases = {
        {"new main address in a folder", [&](AdresseAufruf& a) { a.nkat = kunden; }, 1, QStringLiteral("0001"),
         QStringLiteral("Firma"), QString(), QStringLiteral("Firma:"), false, false, QStringLiteral("Freifeld1"), standard,
         masters::AdressAnsicht::Normal, true},
        {"new contact", [&](AdresseAufruf& a) { a.nkat = kunden; a.nparent = firma; }, 1, QString(), QStringLiteral("Herr"),
         QStringLiteral("Stahl GmbH"), QStringLiteral("Firma:"), false, false, QStringLiteral("Freifeld1"),
         {QStringLiteral("Flex-Zusatz"), QStringLiteral("Konditionen"), QStringLiteral("Dokumente"), QStringLiteral("Reklamationen"),
          QStringLiteral("Stellenbeschreibung")},
         masters::AdressAnsicht::Ansprechpartner, true},
        {"new branch of the head office", [&](AdresseAufruf& a) { nav().akt_ckey = QStringLiteral("Filialen"); a.nzentrale = firma; },
         1, QStringLiteral("17-001"), QStringLiteral("Firma"), QStringLiteral("Stahl GmbH"), QStringLiteral("Zentrale"), false, false,
         QStringLiteral("Freifeld1"), standard, masters::AdressAnsicht::Normal, false},
        {"employee address", [&](AdresseAufruf& a) { a.nadrid = mitarbeiter; a.lpersonal = true; }, 501, QString(),
         QStringLiteral("Firma"), QString(), QStringLiteral("Firma:"), false, true, QStringLiteral("Steuerklasse"),
         {QStringLiteral("Flex-Zusatz"), QStringLiteral("Reklamationen"), QStringLiteral("Werbematerial"), QStringLiteral("Frachtkosten"),
          QStringLiteral("Historie"), QStringLiteral("Konditionen")},
         masters::AdressAnsicht::Normal, false},
        {"own firm", [&](AdresseAufruf& a) { nav().akt_ntyp = 1001; a.nkat = kunden; }, 1001, QStringLiteral("0001"),
         QStringLiteral("Firma"), QString(), QStringLiteral("Firma:"), true, false, QStringLiteral("Freifeld1"), standard,
         masters::AdressAnsicht::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav().akt_ckey = QStringLiteral("KUNDEN");
        nav().akt_ntyp = 1;
        AdresseAufruf aufruf;
        c.call(aufruf);
        auto s = session();
        AdresseFormStand stand;
        ASSERT_TRUE(open(*s, aufruf, stand));
        EXPECT_EQ(stand.ntyp, c.ntyp);
        EXPECT_EQ(field(*s, QStringLiteral("adresse"), QStringLiteral("adr_ckdnr")), c.number);
        EXPECT_EQ(s->cursor(QStringLiteral("adresse"))->value(QStringLiteral("adr_leigen")).toBool(), c.own);
        EXPECT_EQ(s->cursor(QStringLiteral("adresse"))->value(QStringLiteral("adr_lpersonal")).toBool(), c.employee);
        EXPECT_EQ(stand.lpersonal, c.employee);
        EXPECT_EQ(stand.freifeldAuswahlVerborgen, c.employee);
        EXPECT_EQ(stand.anrede, c.salutation);
        EXPECT_EQ(field(*s, QStringLiteral("anrede"), QStringLiteral("anr_cbez")), c.salutation);
        EXPECT_EQ(stand.firma, c.firm);
        EXPECT_EQ(stand.firmaBeschriftung, c.firmLabel);
        EXPECT_EQ(field(*s, QStringLiteral("kdzusatz1"), QStringLiteral("kdz_feld1")), c.captionRow);
        EXPECT_EQ(stand.entfernteSeiten, c.removed);
        EXPECT_EQ(stand.ansicht, c.look);
        EXPECT_EQ(stand.kundenNrVerborgen, c.look == masters::AdressAnsicht::Ansprechpartner);
        EXPECT_EQ(s->cursor(QStringLiteral("katzuordnung"))->rowCount(), c.filed ? 1 : 0);
        // Every kind leaves a postal-block row, its own free-field row and six communication rows.
        db::Cursor& ans = *s->cursor(QStringLiteral("anschrift"));
        ASSERT_EQ(ans.rowCount(), 1);
        EXPECT_EQ(ans.value(0, ans.fieldIndex(QStringLiteral("ans_nstans"))).toInt(), 0);
        EXPECT_TRUE(ans.value(0, ans.fieldIndex(QStringLiteral("ans_lsbrief"))).toBool());
        EXPECT_EQ(s->cursor(QStringLiteral("kdzusatz"))->rowCount(), 1);
        EXPECT_TRUE(stand.kdzusatzNeu);
        EXPECT_EQ(s->cursor(QStringLiteral("kommunikation"))->rowCount(), 6);
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(s->cursor(masters::kommCursorName(k))->rowCount(), 1) << "kind " << k;
    }
    // The employee opening reset its caption row in the store; the firm line is a contact's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT kdz_feld1 FROM kdzusatz WHERE kdz_nadrid = -2")).toString(), QStringLiteral("Steuerklasse"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT kdz_feld6 FROM kdzusatz WHERE kdz_nadrid = -2")).toString(), QStringLiteral("Versicherungsnummer"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kdzusatz WHERE kdz_nadrid = -1")), 1);
}

TEST_P(AdresseOeffnen, ANewContactTakesTheFirmsPostalFieldsStandardRowsAndCopyFields) {
    const qint64 firma = address({{QStringLiteral("adr_cname"), QStringLiteral("Stahl")}, {QStringLiteral("adr_cstrasse"), QStringLiteral("Ring 4")},
                                  {QStringLiteral("adr_cplz"), QStringLiteral("12345")}, {QStringLiteral("adr_cort"), QStringLiteral("Hof")},
                                  {QStringLiteral("adr_cpostf"), QStringLiteral("88")},
                                  {QStringLiteral("adr_ctel1"), QStringLiteral("+49 (0)30 1234-5")},
                                  {QStringLiteral("adr_cfax"), QStringLiteral("030/99")}});
    komm(firma, 1, 2, QStringLiteral("nur Platz 2"), 0, true);  // not a standard row: the copy field wins
    komm(firma, 5, 1, QStringLiteral("info@stahl.de"), 1, false);
    auto s = session();
    AdresseFormStand stand;
    AdresseAufruf aufruf;
    aufruf.nparent = firma;
    ASSERT_TRUE(open(*s, aufruf, stand));
    EXPECT_EQ(kindValues(*s), (QStringList{QStringLiteral("+49 (0)30 1234-5"), QString(), QStringLiteral("030/99"), QString(),
                                           QStringLiteral("info@stahl.de"), QString()}));
    db::Cursor& k1 = *s->cursor(masters::kommCursorName(1));
    EXPECT_EQ(k1.value(QStringLiteral("kom_csuch")).toString().trimmed(), QStringLiteral("+4903012345"));
    EXPECT_FALSE(s->cursor(masters::kommCursorName(5))->value(QStringLiteral("kom_lsemail")).toBool()) << "the firm's flag";
    EXPECT_TRUE(s->cursor(masters::kommCursorName(3))->value(QStringLiteral("kom_lsemail")).toBool());
    EXPECT_EQ(field(*s, QStringLiteral("adresse"), QStringLiteral("adr_cstrasse")), QStringLiteral("Ring 4"));
    EXPECT_EQ(field(*s, QStringLiteral("adresse"), QStringLiteral("adr_cpostf")), QStringLiteral("88"));
    EXPECT_EQ(field(*s, QStringLiteral("adresse"), QStringLiteral("adr_cfirma")), QStringLiteral("Stahl"));
    EXPECT_EQ(masters::tel(*s, stand, 1), QStringLiteral("+49 (0)30 1234-5"));

    // A stored address without any communication row gets six, values only from its copy fields.
    const qint64 alt = address({{QStringLiteral("adr_ctel2"), QStringLiteral("0911 7")}});
    auto s2 = session();
    AdresseFormStand stand2;
    AdresseAufruf zwei;
    zwei.nadrid = alt;
    ASSERT_TRUE(open(*s2, zwei, stand2));
    EXPECT_EQ(kindValues(*s2), (QStringList{QString(), QStringLiteral("0911 7"), QString(), QString(), QString(), QString()}));
}

TEST_P(AdresseOeffnen, TheNewAddressFilingStaysInTheBufferUntilTheSave) {
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        db->exec(QStringLiteral("DELETE FROM katzuordnung"));
        qint64 id = 0;
        {
            auto s = session();
            AdresseFormStand stand;
            AdresseAufruf aufruf;
            aufruf.nkat = kunden;
            ASSERT_TRUE(open(*s, aufruf, stand));
            id = stand.nadrid;
            EXPECT_EQ(s->cursor(QStringLiteral("adresse"))->value(QStringLiteral("adr_nprio")).toInt(), 3);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung")), 0) << "nothing filed at opening";
            if (save) {
                ASSERT_TRUE(s->commitAll());
            }
        }  // Cancel: the form's session goes with its buffers
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? AND akt_nstatus = 1"),
                        {id, kunden}),
                  save ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM adresse WHERE adr_nid = ?"), {id}), save ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kommunikation WHERE kom_nadrid = ?"), {id}), save ? 6 : 0);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kdzusatz WHERE kdz_nadrid = -1")), 1) << "the caption row is a master";
    EXPECT_EQ(counter(QStringLiteral("KUNDEN")), 0) << "the shown number is not used up";
}

TEST_P(AdresseOeffnen, AnUnknownAddressOrAMissingVcardServiceSaySo) {
    auto s = session();
    AdresseFormStand stand;
    AdresseAufruf aufruf;
    aufruf.nadrid = 4711;
    EXPECT_FALSE(open(*s, aufruf, stand));
    EXPECT_TRUE(messages.shownTexts().contains(QStringLiteral("Adresse nicht gefunden")));

    // A dropped vCard without the take-over service: the message, and no form on an empty address.
    masters::setVcardUebernahme({});
    auto s2 = session();
    AdresseAufruf vcf;
    vcf.nadrid = 12;
    vcf.vcfPfad = QStringLiteral("/tmp/karte.vcf");
    EXPECT_FALSE(open(*s2, vcf, stand));
    EXPECT_TRUE(messages.shownTexts().contains(masters::kVcardNichtVerfuegbar));
}

TEST_P(AdresseOeffnen, AutomaticDebtorAndCreditorNumbersFollowTheFolders) {
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("kundedeb"), QStringLiteral("1")));
    const qint64 kunden2 = folder1(QStringLiteral("K2"), 1, 1, 0);
    struct Case {
        const char* name;
        std::vector<qint64> folders;
        bool autoNumbers;
        QString deb, kred;
    };
    const std::vector<Case> cases = {
        {"one supplier folder", {lieferanten}, true, QString(), QStringLiteral("K1")},
        {"one customer folder", {kunden}, true, QStringLiteral("K1"), QString()},
        {"no folder", {}, true, QStringLiteral("K1"), QStringLiteral("K-alt")},
        {"two folders: the typed numbers stay editable", {kunden, kunden2}, false, QStringLiteral("D-alt"), QStringLiteral("K-alt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 adr = address({{QStringLiteral("adr_ckdnr"), QStringLiteral("K1")}, {QStringLiteral("adr_cdeb"), QStringLiteral("D-alt")},
                                    {QStringLiteral("adr_ckred"), QStringLiteral("K-alt")}});
        for (qint64 f : c.folders)
            file(adr, f);
        auto s = session();
        AdresseFormStand stand;
        AdresseAufruf aufruf;
        aufruf.nadrid = adr;
        ASSERT_TRUE(open(*s, aufruf, stand));
        EXPECT_EQ(stand.lautodebkred, c.autoNumbers);
        EXPECT_EQ(field(*s, QStringLiteral("adresse"), QStringLiteral("adr_cdeb")), c.deb);
        EXPECT_EQ(field(*s, QStringLiteral("adresse"), QStringLiteral("adr_ckred")), c.kred);
    }
}

TEST_P(AdresseOeffnen, TelPicksTheMarkedRowAndEmptyKindsGetABlankCursorRow) {
    const qint64 adr = address({{QStringLiteral("adr_cmatch"), QStringLiteral("STAHL")}, {QStringLiteral("adr_cstrasse"), QStringLiteral(" Ring 4")},
                                {QStringLiteral("adr_cplz"), QStringLiteral("12345")}, {QStringLiteral("adr_cort"), QStringLiteral("Hof")}});
    komm(adr, 5, 1, QStringLiteral("a@x.de"), 1, false);
    komm(adr, 5, 2, QStringLiteral("serie@x.de"), 0, true);
    komm(adr, 1, 1, QStringLiteral("111"), 0, true);
    komm(adr, 1, 2, QStringLiteral("222"), 1, true);
    komm(adr, 3, 2, QStringLiteral("f2"), 0, true);
    komm(adr, 3, 1, QStringLiteral("f1"), 0, true);
    komm(adr, 4, 1, QStringLiteral("0171"), 0, false);
    insert(QStringLiteral("anschrift"), QStringLiteral("ans_nid"), {{QStringLiteral("ans_nadrid"), adr}, {QStringLiteral("ans_nstans"), 0}});
    insert(QStringLiteral("kdzusatz"), QStringLiteral("kdz_nid"), {{QStringLiteral("kdz_nadrid"), adr}});
    auto s = session();
    AdresseFormStand stand;
    AdresseAufruf aufruf;
    aufruf.nadrid = adr;
    ASSERT_TRUE(open(*s, aufruf, stand));
    const std::vector<std::pair<int, QString>> cases = {
        {5, QStringLiteral("serie@x.de")},  // the bulk-mail row, though place 1 is the standard
        {1, QStringLiteral("222")},         // the standard row
        {3, QStringLiteral("f1")},          // none marked: the first place
        {4, QStringLiteral("0171")},        // one row
        {2, QString()},                     // no row
    };
    for (const auto& [kind, value] : cases)
        EXPECT_EQ(masters::tel(*s, stand, kind), value) << "kind " << kind;

    EXPECT_EQ(s->cursor(QStringLiteral("kommunikation"))->rowCount(), 7) << "rows exist: none added";
    db::Cursor& leer = *s->cursor(masters::kommCursorName(2));
    ASSERT_EQ(leer.rowCount(), 1);
    EXPECT_EQ(leer.value(QStringLiteral("kom_nid")).toInt(), 0);
    EXPECT_EQ(leer.value(QStringLiteral("kom_nart")).toInt(), 2);
    EXPECT_EQ(leer.value(QStringLiteral("kom_nartlfd")).toInt(), 1);
    EXPECT_EQ(leer.value(QStringLiteral("kom_nstan")).toInt(), 1);
    EXPECT_TRUE(leer.value(QStringLiteral("kom_lsemail")).toBool());
    db::Cursor& fax = *s->cursor(masters::kommCursorName(3));
    ASSERT_EQ(fax.rowCount(), 2);
    EXPECT_EQ(fax.value(QStringLiteral("kom_cwert")).toString(), QStringLiteral("f1")) << "ordered by place";

    EXPECT_EQ(stand.caption, QStringLiteral("STAHL - Ring 4 - 12345 Hof"));
    masters::adresseGeaendert(stand);
    masters::adresseGeaendert(stand);
    EXPECT_EQ(stand.caption, QStringLiteral("STAHL - Ring 4 - 12345 Hof *"));
    EXPECT_FALSE(s->hasPendingChanges()) << "a complete address opens without edits";
}

TEST_P(AdresseOeffnen, TheJournalCommitsEachEntryAndToolshowListsTheNewestFirst) {
    const qint64 user = insert(QStringLiteral("person"), QStringLiteral("per_nid"),
                               {{QStringLiteral("per_cvorname"), QStringLiteral("Max")}, {QStringLiteral("per_cnachname"), QStringLiteral("Meier")}});
    context->context().user.nuserlogin = int(user);
    const qint64 adr = address({{QStringLiteral("adr_cname"), QStringLiteral("Kunde")}});
    auto s = session();
    AdresseFormStand stand;
    AdresseAufruf aufruf;
    aufruf.nadrid = adr;
    ASSERT_TRUE(open(*s, aufruf, stand));
    int reasons = 0;
    stand.journal2 = [&](db::Cursor& j) {
        ++reasons;
        j.setValue(QStringLiteral("jou_mtext"), db::Value::memo(QStringLiteral("zahlt nicht\nseit Mai")));
    };
    ASSERT_TRUE(masters::journal(*s, stand, 1, QStringLiteral("Status 1")));
    ASSERT_TRUE(masters::journal(*s, stand, 3, QStringLiteral("Gesperrt")));
    ASSERT_TRUE(masters::journal(*s, stand, 1, QStringLiteral("Status 2\nzweite Zeile")));
    EXPECT_EQ(reasons, 1) << "only kind 3 asks for a reason";
    EXPECT_FALSE(s->cursor(QStringLiteral("journal"))->hasPendingChanges());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM journal WHERE jou_nadrid = ? AND jou_nuser = ?"), {adr, user}), 3);

    const auto when = [&](const QString& text) {
        auto rows = s->cursor(QStringLiteral("journal"));
        rows->locate([&](const db::Cursor& c) { return c.value(QStringLiteral("jou_mbem")).toString().startsWith(text); });
        return rows->value(QStringLiteral("jou_derst")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    };
    EXPECT_EQ(masters::toolshow(*s, stand, 1), when(QStringLiteral("Status 2")) + QStringLiteral(" Max Meier >> Status 2\n\n") +
                                                   when(QStringLiteral("Status 1")) + QStringLiteral(" Max Meier >> Status 1\n\n"));
    EXPECT_EQ(masters::toolshow(*s, stand, 3),
              when(QStringLiteral("Gesperrt")) + QStringLiteral(" Max Meier >> Gesperrt\nBegründung: zahlt nicht\n\n"));
    EXPECT_EQ(masters::toolshow(*s, stand, 2), QString());
}

TEST_P(AdresseOeffnen, ChoiceListsOfFreeFields) {
    insert(QStringLiteral("kdzusatz2"), QStringLiteral("kd2_nid"),
           {{QStringLiteral("kd2_nfeld"), 2}, {QStringLiteral("kd2_mauswahl"), QStringLiteral("Nord\r\nSüd\r\n\r\n") + QString(90, u'x')},
            {QStringLiteral("kd2_lauswahl"), true}});
    insert(QStringLiteral("kdzusatz2"), QStringLiteral("kd2_nid"),
           {{QStringLiteral("kd2_nfeld"), 4}, {QStringLiteral("kd2_mauswahl"), QStringLiteral("frei")}, {QStringLiteral("kd2_lauswahl"), false}});
    insert(QStringLiteral("kdzusatz2"), QStringLiteral("kd2_nid"),
           {{QStringLiteral("kd2_nfeld"), 5}, {QStringLiteral("kd2_mauswahl"), QStringLiteral("fremd")}, {QStringLiteral("kd2_lfeld"), true}});
    auto s = session();
    AdresseFormStand stand;
    ASSERT_TRUE(open(*s, {}, stand));
    EXPECT_FALSE(masters::checkauswahl(*s, stand, 2)) << "choices only";
    EXPECT_TRUE(masters::checkauswahl(*s, stand, 4));
    EXPECT_TRUE(masters::checkauswahl(*s, stand, 5)) << "a row of another kind of field";
    EXPECT_TRUE(masters::checkauswahl(*s, stand, 3));
    EXPECT_EQ(masters::combosource(*s, stand, 2), (QStringList{QString(), QStringLiteral("Nord"), QStringLiteral("Süd"), QString(80, u'x')}));
    db->exec(QStringLiteral("DELETE FROM kdzusatz2"));
    EXPECT_EQ(masters::combosource(*s, stand, 2).size(), 4) << "filled once";

    // Employees choose among the values other employees hold.
    for (const QString& v : {QStringLiteral("IV"), QStringLiteral("I"), QStringLiteral("IV")}) {
        const qint64 a = address({{QStringLiteral("adr_lpersonal"), true}});
        insert(QStringLiteral("kdzusatz"), QStringLiteral("kdz_nid"), {{QStringLiteral("kdz_nadrid"), a}, {QStringLiteral("kdz_feld1"), v}});
    }
    const qint64 kunde = address({});
    insert(QStringLiteral("kdzusatz"), QStringLiteral("kdz_nid"), {{QStringLiteral("kdz_nadrid"), kunde}, {QStringLiteral("kdz_feld1"), QStringLiteral("Kunde")}});
    AdresseFormStand personal;
    personal.lpersonal = true;
    EXPECT_EQ(masters::combosource(*s, personal, 1), (QStringList{QStringLiteral("I"), QStringLiteral("IV")}));
    EXPECT_TRUE(masters::checkauswahl(*s, personal, 1));
}

TEST_P(AdresseOeffnen, PaymentDaysAreTheMeanDelayAndRedBeyondTheLongestTerm) {
    struct Zahlung {
        QDate beleg, bezahlt;
        int netto;
    };
    struct Case {
        const char* name;
        std::vector<Zahlung> zahlungen;
        std::optional<double> tage;
        bool rot;
    };
    const QDate d(2026, 3, 1);
    const std::vector<Case> cases = {
        {"no payments", {}, std::nullopt, false},
        {"mean within the longest term", {{d, d.addDays(10), 14}, {d, d.addDays(21), 30}}, 15.5, false},
        {"mean equal to the term", {{d, d.addDays(30), 30}}, 30.0, false},
        {"mean beyond the term", {{d, d.addDays(10), 7}, {d, d.addDays(9), 0}}, 9.5, true},
        {"a payment without date is left out", {{d, QDate(), 0}, {d, d.addDays(4), 7}}, 4.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 adr = address({});
        for (const Zahlung& z : c.zahlungen) {
            const qint64 beleg = insert(QStringLiteral("auftrag"), QStringLiteral("auf_nid"),
                                        {{QStringLiteral("auf_nadrid"), adr}, {QStringLiteral("auf_nstatus"), 13},
                                         {QStringLiteral("auf_deing"), z.beleg}, {QStringLiteral("auf_nnetto"), z.netto}});
            QVariantMap row{{QStringLiteral("zah_nadrid"), adr}, {QStringLiteral("zah_naufid"), beleg}};
            if (z.bezahlt.isValid())
                row.insert(QStringLiteral("zah_ddatum"), z.bezahlt);
            insert(QStringLiteral("zahlungen"), QStringLiteral("zah_nid"), row);
        }
        auto s = session();
        AdresseFormStand stand;
        AdresseAufruf aufruf;
        aufruf.nadrid = adr;
        ASSERT_TRUE(open(*s, aufruf, stand));
        EXPECT_EQ(stand.zahlungstage, c.tage);
        EXPECT_EQ(stand.zahlungstageRot, c.rot);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AdresseOeffnen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
