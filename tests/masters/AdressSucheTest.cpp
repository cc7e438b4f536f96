/*
 * Checks the address search from the query up to the dialog, using a handful of seeded firms and
 * contacts. The search returns a sorted flat list of hits, a second function works out from that
 * order which hit hangs under which, and a third decides from the user's rights how a hit may be
 * opened. The last test drives the dialog, which puts the three together, and replaces the address
 * form with a recorder. Expected lists depend on the firm names in the fixture, so a changed name
 * can move rows in several tests.
 */
#include "MastersTenant.h"

#include "masters/AdressSuche.h"
#include "masters/forms/AdressSucheDialog.h"
#include "navigator/services/StartForm.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace mivo;
using namespace mivo::masters;

namespace {

// Firms and contacts whose firm names put one contact before its firm and one after another firm.
class AdressSucheTest : public test::MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        // The firm is inserted before its contacts because they store its key as their main
        // address.
        mueller = adr("MUELLER", "Müller GmbH", "", "", "Hauptstr. 1", "12345", "Berlin", 0, "10001");
        meier = adr("MEIER", "Müller GmbH", "Meier", "Anna", "Hauptstr. 1", "12345", "Berlin", mueller);
        // Belongs to mueller, but "Aaa" sorts before "Müller GmbH", so the contact is listed ahead
        // of its own firm.
        vorne = adr("VORNE", "Aaa Vertretung", "Vorne", "", "", "", "", mueller);
        oneil = adr("ONEIL", "O'Neil & Co", "", "", "Kai 5", "20095", "Hamburg", 0, "10002");
        // Also a contact of mueller, but "Zeta" sorts after "O'Neil & Co", so another firm stands
        // between the two.
        spaet = adr("SPAET", "Zeta", "Spät", "", "", "", "", mueller);
        prozent = adr("RABATT", "50% Rabatt KG", "", "", "", "", "München", 0);
        // Would match both the "müller" and the "Berlin" searches; it is marked deleted below, so
        // its absence from the hits shows that deleted rows are left out.
        geloescht = adr("WEG", "Müller Weg", "", "", "", "", "Berlin", 0);
        db->exec(QStringLiteral("UPDATE adresse SET row_deleted = ") + db->trueLiteral() + QStringLiteral(" WHERE adr_nid = ?"),
                 {geloescht});
    }
    qint64 adr(const char* match, const char* firma, const char* name, const char* vname, const char* strasse, const char* plz,
               const char* ort, qint64 haupt, const char* nr = "") {
        // Each row gets the same phone number with trailing blanks, which the tests use to tell
        // the stored value from the displayed one.
        return address({{QStringLiteral("adr_cmatch"), QString::fromUtf8(match)},
                        {QStringLiteral("adr_cfirma"), QString::fromUtf8(firma)},
                        {QStringLiteral("adr_cname"), QString::fromUtf8(name)},
                        {QStringLiteral("adr_cvname"), QString::fromUtf8(vname)},
                        {QStringLiteral("adr_cstrasse"), QString::fromUtf8(strasse)},
                        {QStringLiteral("adr_cplz"), QString::fromUtf8(plz)},
                        {QStringLiteral("adr_cort"), QString::fromUtf8(ort)},
                        {QStringLiteral("adr_ctel1"), QStringLiteral("030 1234   ")},
                        {QStringLiteral("adr_nadrid"), haupt},
                        {QStringLiteral("adr_ckdnr"), QString::fromUtf8(nr)}});
    }
    // Keeps the order of the hits, so comparing with an expected list checks the sorting as well
    // as the selection.
    std::vector<qint64> ids(const AdressSuchKriterien& k) {
        std::vector<qint64> out;
        for (const AdressTreffer& t : adressSuche(*db, k))
            out.push_back(t.nid);
        return out;
    }
    qint64 mueller = 0, meier = 0, vorne = 0, oneil = 0, spaet = 0, prozent = 0, geloescht = 0;
};

TEST_P(AdressSucheTest, EachCriterionNarrowsTheHitsCaseIgnoredAndQuotesAndWildcardsAsCharacters) {
    struct Fall {
        const char* name;
        AdressSuchKriterien k;
        std::vector<qint64> treffer;
    };
    // Criteria combine with AND and match parts of a value: "0002" finds number 10002, and "123"
    // with "berl" finds 12345 Berlin. The blanks around " müller " are ignored. As a wildcard,
    // "m_ller" would match "Müller"; the empty result shows that the underscore is taken
    // literally.
    const std::vector<Fall> faelle{
        {"alles", {}, {prozent, vorne, mueller, meier, oneil, spaet}},
        {"ohne Ansprechpartner", {.ohneAnsprechpartner = true}, {prozent, mueller, oneil}},
        {"Suchbegriff klein", {.suchbegriff = QStringLiteral(" müller ")}, {mueller, meier}},
        {"Suchbegriff gross", {.suchbegriff = QStringLiteral("MÜLLER")}, {mueller, meier}},
        {"Suchbegriff im Kurznamen", {.suchbegriff = QStringLiteral("eie")}, {meier}},
        {"Anfuehrungszeichen", {.suchbegriff = QStringLiteral("o'n")}, {oneil}},
        {"Prozent ist ein Zeichen", {.suchbegriff = QStringLiteral("0%")}, {prozent}},
        {"Unterstrich ist ein Zeichen", {.suchbegriff = QStringLiteral("m_ller")}, {}},
        {"Nummer", {.nr = QStringLiteral("0002")}, {oneil}},
        {"Vorname", {.name = QStringLiteral("ANN")}, {meier}},
        {"zwei Kriterien", {.plz = QStringLiteral("123"), .ort = QStringLiteral("berl")}, {mueller, meier}},
        {"Strasse und Haken", {.strasse = QStringLiteral("haupt"), .ohneAnsprechpartner = true}, {mueller}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ids(f.k), f.treffer) << f.name;
}

TEST_P(AdressSucheTest, AContactHangsUnderItsFirmOnlyWhenListedRightAfterIt) {
    const std::vector<AdressTreffer> t = adressSuche(*db, {});
    // For each hit this holds the index of its parent in the same list, or -1 for a top-level row.
    // Here meier at index 3 points to mueller at index 2, while vorne and spaet stay at -1
    // although both have mueller as main address.
    const std::vector<int> eltern = trefferEltern(t);
    // Has to stop the test on a wrong size, since t[2] is read below.
    ASSERT_EQ(t.size(), 6u);
    // prozent, vorne (before its firm), mueller, meier (under mueller), oneil, spaet (after another firm)
    EXPECT_EQ(eltern, (std::vector<int>{-1, -1, -1, 2, -1, -1}));
    EXPECT_EQ(t[2].ctel1, QStringLiteral("030 1234   ")) << "the tree trims, the rows keep the value";
}

TEST(AdressSucheRechte, OpeningNeedsRight24AndEditsOnlyWithRight2) {
    struct Fall {
        qint64 nindex;
        bool r24, r2;
        TrefferOeffnen wie;
    };
    // A key of zero or less gives Nichts even with both rights. With key 5, missing right 24 gives
    // KeinRecht although right 2 is held, so right 2 alone opens nothing.
    for (const Fall& f : {Fall{0, true, true, TrefferOeffnen::Nichts}, Fall{-3, true, true, TrefferOeffnen::Nichts},
                          Fall{5, false, true, TrefferOeffnen::KeinRecht}, Fall{5, true, false, TrefferOeffnen::Lesen},
                          Fall{5, true, true, TrefferOeffnen::Bearbeiten}}) {
        // Collects the keys the rights are asked for. The loop below also passes when nothing was
        // asked, so a case may be decided without a rights query.
        QStringList gefragt;
        const TrefferOeffnen wie = trefferOeffnen(f.nindex, [&](const QString& key, int right) {
            gefragt << key;
            return right == kRechtAdresseOeffnen ? f.r24 : right == kRechtBearbeiten ? f.r2 : false;
        });
        EXPECT_EQ(wie, f.wie) << f.nindex << f.r24 << f.r2;
        for (const QString& k : gefragt)
            EXPECT_EQ(k, QStringLiteral("ADR"));
    }
}

TEST_P(AdressSucheTest, TheDialogSearchesShowsTheTreeAndOpensAHitWithTheUsersRights) {
    std::vector<nav::EntryFormCall> geoeffnet;
    nav::registerEntryForm(QStringLiteral("adresse"), [&](const nav::EntryFormCall& call) {
        geoeffnet.push_back(call);
        return true;
    });
    ui::FormSetup setup;
    setup.database = db.get();
    setup.formName = QStringLiteral("adrsuch");
    // The callback below captures this set by reference, so rights added or removed later take
    // effect in the dialog that is already open.
    QSet<int> rechte{kRechtAdressenSuchen, kRechtAdresseOeffnen};
    {
        AdressSucheDialog dialog(setup);
        dialog.setRechte([&](const QString&, int right) { return rechte.contains(right); });
        EXPECT_FALSE(dialog.ohneAnsprechpartner->isChecked());
        dialog.show();
        dialog.ort->setText(QStringLiteral("BERLIN"));
        dialog.suchen->click();
        ASSERT_TRUE(dialog.baum->isVisible());
        // Two hits, mueller and meier, make one top-level row with one child; the town is typed in
        // capitals to show that case is ignored here too.
        ASSERT_EQ(dialog.baum->topLevelItemCount(), 1);
        QTreeWidgetItem* firma = dialog.baum->topLevelItem(0);
        EXPECT_EQ(firma->text(0), QStringLiteral("MUELLER"));
        EXPECT_EQ(firma->text(4), QStringLiteral("030 1234"));
        ASSERT_EQ(firma->childCount(), 1);
        EXPECT_TRUE(firma->isExpanded());
        if (QDir().mkpath(QStringLiteral("/tmp/shots/adrsearch"))) {
            dialog.ort->clear();
            dialog.suchen->click();
            dialog.grab().save(QStringLiteral("/tmp/shots/adrsearch/adrsuch.png"));
            dialog.ort->setText(QStringLiteral("BERLIN"));
            dialog.suchen->click();
            // The two extra searches may have filled the tree anew, so the item is fetched again
            // instead of using the earlier pointer.
            firma = dialog.baum->topLevelItem(0);
        }

        // Read-only without right 2; nothing without right 24.
        emit dialog.baum->itemDoubleClicked(firma->child(0), 0);
        ASSERT_EQ(geoeffnet.size(), 1u);
        // The form receives the key of the row that was clicked, here the contact's own key and
        // not that of its firm.
        EXPECT_EQ(geoeffnet[0].args, QVariantList{meier});
        EXPECT_TRUE(geoeffnet[0].readOnly);
        EXPECT_FALSE(geoeffnet[0].modal);
        rechte.insert(kRechtBearbeiten);
        emit dialog.baum->itemDoubleClicked(firma, 0);
        ASSERT_EQ(geoeffnet.size(), 2u);
        EXPECT_EQ(geoeffnet[1].args, QVariantList{mueller});
        EXPECT_FALSE(geoeffnet[1].readOnly);
        rechte.remove(kRechtAdresseOeffnen);
        // The answer is queued before the step that brings up the message box.
        messages.answerMessage(frame::ResultOk);
        emit dialog.baum->itemDoubleClicked(firma, 0);
        EXPECT_EQ(geoeffnet.size(), 2u);
        EXPECT_EQ(messages.shown().back().text, kKeineBerechtigung);
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Keine Berechtigung"));

        // Without right 12 the search shows the message and no tree.
        rechte.remove(kRechtAdressenSuchen);
        const size_t vorher = messages.shown().size();
        // The tree is still visible from the earlier searches; hiding it first lets the check
        // below show that a refused search does not bring it back.
        dialog.baum->hide();
        messages.answerMessage(frame::ResultOk);
        dialog.suchen->click();
        EXPECT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_FALSE(dialog.baum->isVisible());

        // Turns the box on, as it started unchecked, while the town field still holds "BERLIN" for
        // felderLeeren to empty.
        dialog.ohneAnsprechpartner->click();
        dialog.felderLeeren();
        EXPECT_TRUE(dialog.ort->text().isEmpty());
        EXPECT_TRUE(dialog.ohneAnsprechpartner->isChecked()) << "emptying the fields keeps the check box";
    }
    // The check box's state is the workstation's.
    EXPECT_EQ(settings->getsetting(QStringLiteral("Ansprechpartner"), QStringLiteral("0"), QStringLiteral("Adressen")).toString(),
              QStringLiteral("1"));
    // A second dialog with the same setup starts with the box checked, where the first one started
    // unchecked.
    AdressSucheDialog wieder(setup);
    EXPECT_TRUE(wieder.ohneAnsprechpartner->isChecked());
    nav::unregisterEntryForm(QStringLiteral("adresse"));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// Runs the TEST_P cases once for each engine; the rights test needs no database and is a plain
// TEST.
INSTANTIATE_TEST_SUITE_P(Engines, AdressSucheTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
