/*
 * Drives the address page as a user would, by typing into its boxes, leaving them and pressing its
 * buttons, and compares boxes, cursors, messages and opened links. Each test stores an address,
 * opens it with oeffnen() and works on the page through g->seite. Typed values land in the
 * session's cursors first, and the database sees them when the form saves, so the tests tell the
 * two apart. Links go to a recorder instead of the desktop, and message boxes are answered from a
 * script that has to be filled before the step that asks.
 */
#include "AdressSeiteFixture.h"

#include "frame/core/GlobalSettings.h"
#include "frame/procs/WebLinks.h"
#include "masters/AdressSeiteRegeln.h"
#include "masters/Anrufen.h"
#include "masters/forms/Subadressen.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseTextBox.h"
#include "schema/Registry.h"
#include "tests/support/Tippen.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

using namespace mivo;

namespace {

// Adds a recorder for opened links and two writers for test rows to the page's tenant.
class AdressSeiteTest : public test::AdressSeiteTenant {
protected:
    void SetUp() override {
        AdressSeiteTenant::SetUp();
        // The opener is global and captures this fixture, so TearDown() clears it before the
        // fixture goes. Its return value plays the desktop's answer.
        frame::setUrlOpener([this](const QUrl& url) {
            geoeffneteUrls << url.toString();
            return urlOeffnetSich;
        });
    }
    void TearDown() override {
        frame::setUrlOpener({});
        AdressSeiteTenant::TearDown();
    }
    // Sets no adr_nadrid, so the row is a main address. The match text is stored as the first name
    // as well, which the tests on names and the web search rely on.
    qint64 hauptadresse(const QString& match, const QString& anrede = QStringLiteral("Firma")) {
        return address({{QStringLiteral("adr_cmatch"), match}, {QStringLiteral("adr_cvname"), match},
                        {QStringLiteral("adr_canrede"), anrede}});
    }
    void plzZeile(const char* plz, const char* ort, const char* vorwahl, const char* bland, const char* land) {
        db->exec(QStringLiteral("INSERT INTO plz (plz, ort, vorwahl, bland, land) VALUES (?, ?, ?, ?, ?)"),
                 {QString::fromUtf8(plz), QString::fromUtf8(ort), QString::fromUtf8(vorwahl), QString::fromUtf8(bland),
                  QString::fromUtf8(land)});
    }
    QStringList geoeffneteUrls;
    // Set to false to play a desktop that cannot open the link.
    bool urlOeffnetSich = true;
};

// The page starts with a firm, and the salutation is then changed under it. That shows that
// captions, person block and contacts area follow a change and not just the opening.
TEST_P(AdressSeiteTest, SalutationDecidesCaptionsPersonBlockAndContactsArea) {
    const qint64 adr = hauptadresse(QStringLiteral("Muster"));
    auto g = oeffnen(adr);
    masters::AdressSeite& s = *g->seite;
    EXPECT_EQ(s.name1Label->text(), QStringLiteral("Name 1"));
    EXPECT_EQ(s.personBlock, nullptr) << "made when a salutation first asks for it";
    EXPECT_TRUE(s.subadressen->ansprechBereich->isVisible()) << "a firm lists its contacts";
    test::AdressSeiteTenant::shot(*g, QStringLiteral("firma"));

    // The value is set on the cursor, past the boxes, so the page has to be told to read it again.
    g->cursor(QStringLiteral("adresse")).setValue(QStringLiteral("adr_canrede"), db::Value(QStringLiteral("Frau")));
    s.aktualisieren();
    EXPECT_EQ(s.name1Label->text(), QStringLiteral("Vorname"));
    EXPECT_EQ(s.name2Label->text(), QStringLiteral("Nachname"));
    ASSERT_NE(s.personBlock, nullptr);
    EXPECT_TRUE(s.personBlock->isVisible());
    EXPECT_FALSE(s.subadressen->ansprechBereich->isVisible()) << "a person salutation shows no contacts";
    // Made after the page, the block still takes its place in the tab order: after the
    // communication boxes, before the free fields.
    QStringList folge;
    for (const QWidget* w : tabFolge(*g))
        folge << w->objectName();
    const QStringList person{QStringLiteral("adr_cakgr"),  QStringLiteral("adr_ctitel"),    QStringLiteral("adr_dgeb"),
                             QStringLiteral("adr_cgebort"), QStringLiteral("adr_cgebname"), QStringLiteral("adr_cberuf"),
                             QStringLiteral("adr_cposition"), QStringLiteral("adr_cabteil"), QStringLiteral("adr_crechtf"),
                             QStringLiteral("adr_nkinder"), QStringLiteral("adr_nstand"),   QStringLiteral("adr_cname2"),
                             QStringLiteral("adr_cvname2")};
    // "wert6" is the last of the communication boxes. The check that it was found matters:
    // indexOf() gives -1 otherwise, and the comparison below would start at the head of the list.
    const qsizetype nach = folge.indexOf(QStringLiteral("wert6"));
    ASSERT_GE(nach, 0) << folge.join(u' ').toStdString();
    EXPECT_EQ(folge.mid(nach + 1, person.size()), person) << folge.join(u' ').toStdString();
    EXPECT_EQ(folge.value(nach + 1 + person.size()), QStringLiteral("feldwert1")) << folge.join(u' ').toStdString();

    // Typing names with the person layout composes "last, first".
    test::tippen(s.name2, QStringLiteral("Lang"));
    test::tippen(s.name1, QStringLiteral("Eva"));
    EXPECT_EQ(g->cursor(QStringLiteral("adresse")).value(QStringLiteral("adr_cmatch")).toString(), QStringLiteral("Lang, Eva"));
    EXPECT_TRUE(stand.address_changed);
}

// No box takes more characters than its field keeps: a typed number is never cut at saving.
TEST_P(AdressSeiteTest, NoBoxTakesMoreThanItsFieldKeeps) {
    auto g = oeffnen(hauptadresse(QStringLiteral("Muster")));
    // Counts the boxes that were really compared, so that the loop cannot pass by skipping all of
    // them.
    int geprueft = 0;
    for (ui::BaseTextBox* b : g->seite->findChildren<ui::BaseTextBox*>()) {
        const db::FieldMeta* feld = schema::Registry::instance().findField(b->objectName());
        // Boxes are matched to fields by object name. 32767 is Qt's default length, so a box that
        // has it carries no limit of its own and is not compared.
        if (!feld || feld->type != db::FieldType::Character || b->maxLength() >= 32767)
            continue;
        ++geprueft;
        EXPECT_LE(b->maxLength(), feld->width) << b->objectName().toStdString();
    }
    EXPECT_GE(geprueft, 4);
    // These two are looked up by name and pinned to the exact length, because the loop above
    // checks no more than an upper bound.
    const struct {
        const char* feld;
        int laenge;
    } zahlen[] = {{"adr_cdeb", 20}, {"adr_ckred", 20}};
    for (const auto& z : zahlen) {
        auto* b = g->seite->findChild<ui::BaseTextBox*>(QString::fromUtf8(z.feld));
        ASSERT_TRUE(b) << z.feld;
        EXPECT_EQ(b->maxLength(), z.laenge) << z.feld;
    }
}

// The link in adr_nadrid makes the second address a contact of the first.
TEST_P(AdressSeiteTest, AContactShowsItsFirmAndTheSideLabel) {
    const qint64 haupt = hauptadresse(QStringLiteral("Muster GmbH"));
    const qint64 kontakt = address({{QStringLiteral("adr_nadrid"), haupt}, {QStringLiteral("adr_canrede"), QStringLiteral("Frau")},
                                    {QStringLiteral("adr_cvname"), QStringLiteral("Eva")},
                                    {QStringLiteral("adr_cname"), QStringLiteral("Lang")},
                                    {QStringLiteral("adr_cmatch"), QStringLiteral("Lang, Eva")},
                                    {QStringLiteral("adr_cposition"), QStringLiteral("Einkauf")}});
    // The page takes the firm's name from `stand`, so it has to be set before the form opens.
    stand.firma = QStringLiteral("Muster GmbH");
    auto g = oeffnen(kontakt);
    masters::AdressSeite& s = *g->seite;
    EXPECT_TRUE(s.firma->isVisible());
    EXPECT_EQ(s.firma->text(), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(s.personEtikett->text(), QStringLiteral("Ansprechpartner"));
    EXPECT_TRUE(s.personBlock->isVisible());
    test::AdressSeiteTenant::shot(*g, QStringLiteral("ansprechpartner"));
    // Details leads to the firm: the recorded call carries the id of the main address and not the
    // contact's own.
    s.details();
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].args, QVariantList{haupt});
}

// Leaving the postcode box searches by the beginning of the postcode within the country. Several
// hits are offered as a list, a single hit fills the boxes, and none leaves them alone.
TEST_P(AdressSeiteTest, PostcodeLookup) {
    plzZeile("70173", "Stuttgart", "0711", "BW", "D");
    plzZeile("70174", "Stuttgart", "0711", "BW", "D");
    plzZeile("70180", "Stuttgart", "0711", "BW", "D");
    // This Austrian postcode also begins with 7017. It separates the first two cases: "DE" is
    // searched as "D" and finds 70173 and 70174, while an empty code finds this row too, which
    // makes three.
    plzZeile("7017", "Wien Nord", "01", "W", "A");
    plzZeile("80331", "München", "089", "BY", "D");
    struct Fall {
        const char* land;
        const char* plz;
        int liste;          // rows offered in `orte` (0: none shown)
        // The address starts with the city "alt". An expected empty text thus means that offering
        // a list clears the city, whereas "alt" in the last case means that nothing was touched.
        const char* ort;    // city after leaving
        const char* tel;    // shown business phone after leaving (it starts as `telVorher`)
        const char* telVorher;
    } faelle[] = {
        {"DE", "7017", 2, "", "", ""},              // every "D" postcode beginning with it
        {"", "7017", 3, "", "", ""},                // an empty code matches all countries
        {"DE", "803", 0, "München", "089/", ""},    // one hit: city, state, dialling code
        {"D", "80331", 0, "München", "0891234", "0891234"},  // a typed phone stays
        {"CH", "80331", 0, "alt", "", ""},         // no hit: nothing changes
    };
    for (const Fall& f : faelle) {
        const qint64 adr = address({{QStringLiteral("adr_cort"), QStringLiteral("alt")}});
        auto g = oeffnen(adr);
        masters::AdressSeite& s = *g->seite;
        // Phone and country have to be in place before the postcode, because leaving the postcode
        // box starts the search that reads them.
        test::tippen(s.werte[0], QString::fromUtf8(f.telVorher));
        test::tippen(s.land, QString::fromUtf8(f.land));
        test::tippen(s.plz, QString::fromUtf8(f.plz));
        const std::string was = std::string(f.land) + "/" + f.plz;
        // A hidden list counts as 0 whatever rows it may still hold.
        EXPECT_EQ(s.orte->isVisible() ? s.orte->topLevelItemCount() : 0, f.liste) << was;
        EXPECT_EQ(s.ort->text().trimmed(), QString::fromUtf8(f.ort)) << was;
        EXPECT_EQ(s.werte[0]->text().trimmed(), QString::fromUtf8(f.tel)) << was;
        // Both cases with a single hit get here. In the second the typed phone "0891234" stays,
        // yet the empty fax still receives "089/": each place is judged on its own.
        if (f.liste == 0 && QString::fromUtf8(f.ort) == QStringLiteral("München")) {
            EXPECT_EQ(s.bland->text().trimmed(), QStringLiteral("BY")) << was;
            EXPECT_EQ(g->cursor(QStringLiteral("curkomm3")).value(QStringLiteral("kom_cwert")).toString().trimmed(),
                      QStringLiteral("089/"))
                << "the empty fax place gets the code too";
        }
        if (f.liste > 0) {
            // Picks the second row. It has to be a Stuttgart one in both lists, so the Austrian
            // row must not stand there.
            QTest::mouseClick(s.orte->viewport(), Qt::LeftButton, {}, s.orte->visualItemRect(s.orte->topLevelItem(1)).center());
            EXPECT_FALSE(s.plz->text().trimmed().isEmpty());
            EXPECT_EQ(s.ort->text().trimmed(), QStringLiteral("Stuttgart")) << was;
        }
        // Drops the pending edits before the form is destroyed, so that a case leaves nothing
        // behind to be saved.
        g->session().revertAll();
    }
}

// Code and name complete each other in both directions, and an entry the table does not know
// leaves the other box as it is.
TEST_P(AdressSeiteTest, CountryCodeAndNameAreCompletedFromTheCountryTable) {
    insert(QStringLiteral("isoland"), QStringLiteral("iso_nid"),
           {{QStringLiteral("iso_ckz"), QStringLiteral("DE")}, {QStringLiteral("iso_cland"), QStringLiteral("Deutschland")}});
    const qint64 adr = hauptadresse(QStringLiteral("Muster"));
    auto g = oeffnen(adr);
    masters::AdressSeite& s = *g->seite;
    test::tippen(s.land, QStringLiteral("de"));
    EXPECT_EQ(s.land->text().trimmed(), QStringLiteral("DE")) << "the code as the table writes it";
    EXPECT_EQ(s.landlang->text().trimmed(), QStringLiteral("Deutschland"));
    // The code is emptied first, since otherwise the "DE" from the step before would still be
    // there and prove nothing about the search by name.
    test::tippen(s.land, QString());
    test::tippen(s.landlang, QStringLiteral(" deutschland"));
    EXPECT_EQ(s.land->text().trimmed(), QStringLiteral("DE"));
    // The name is typed before the unknown code, so "bleibt" shows that a failed search does not
    // clear it.
    test::tippen(s.landlang, QStringLiteral("bleibt"));
    test::tippen(s.land, QStringLiteral("xx"));
    EXPECT_EQ(s.land->text().trimmed(), QStringLiteral("xx"));
    EXPECT_EQ(s.landlang->text().trimmed(), QStringLiteral("bleibt"));
}

TEST_P(AdressSeiteTest, NumbersAreTestedOnLeaving) {
    // One stored address holds all three numbers, and each case tries to give one of them to
    // another address.
    address({{QStringLiteral("adr_ckdnr"), QStringLiteral("10001")}, {QStringLiteral("adr_cdeb"), QStringLiteral("D1")},
             {QStringLiteral("adr_ckred"), QStringLiteral("K1")}});
    struct Fall {
        int art;  // 0 customer, 1 debtor, 2 creditor
        const char* nummer;
        const char* setting;  // the duplicate setting of the kind ("" none)
        bool angenommen;
    } faelle[] = {
        {0, " 10001", "", false}, {0, "10002", "", true}, {0, "", "", true},
        {1, "D1", "", false},     {1, "D1", "doppelteDebNrOk", true},
        {2, "K1 ", "", false},    {2, "K1", "doppeltekreNrOk", true},
        {0, "10001", "doppelteDebNrOk", false},  // the customer number is always tested
    };
    for (const Fall& f : faelle) {
        // Settings outlive a case, so both are written each time: "1" for the one the case names
        // and "0" for the other.
        for (const char* key : {"doppelteDebNrOk", "doppeltekreNrOk"})
            ASSERT_TRUE(frame::saveglobsetting(QString::fromUtf8(key), QString::fromUtf8(key) == QString::fromUtf8(f.setting)
                                                                          ? QStringLiteral("1")
                                                                          : QStringLiteral("0")));
        const qint64 adr = hauptadresse(QStringLiteral("Neu"));
        auto g = oeffnen(adr);
        masters::AdressSeite& s = *g->seite;
        ui::BaseTextBox* b = f.art == 0 ? s.kdnr : f.art == 1 ? s.deb : s.kred;
        const QString field = b->fieldName();
        const QString nummer = QString::fromUtf8(f.nummer);
        // Queued in advance, because the message would come up while tippen() is still running.
        messages.answerMessage(frame::ResultOk);
        const std::size_t vorher = messages.shown().size();
        test::tippen(b, nummer);
        const bool ok = !b->hasFocus();  // a refused number keeps the focus in its box
        const std::string was = field.toStdString() + "=" + f.nummer + " " + f.setting;
        EXPECT_EQ(ok, f.angenommen) << was;
        if (f.angenommen) {
            EXPECT_EQ(messages.shown().size(), vorher) << was;
            EXPECT_EQ(g->cursor(QStringLiteral("adresse")).value(field).toString().trimmed(), nummer.trimmed()) << was;
        } else {
            ASSERT_EQ(messages.shown().size(), vorher + 1) << was;
            EXPECT_EQ(messages.shown().back().text, QStringLiteral("Nummer bereits vergeben"));
            // The mask keeps the icon part of the type, so the check does not depend on which
            // buttons the message has.
            EXPECT_EQ(messages.shown().back().type & 0xF0, frame::IconStop);
            // A refused number stays in the box for correction but does not reach the cursor, so
            // it cannot be saved by accident.
            EXPECT_EQ(b->text(), nummer) << "the box keeps the entry";
            EXPECT_TRUE(g->cursor(QStringLiteral("adresse")).value(field).toString().trimmed().isEmpty()) << was;
        }
    }
}

// With "kundedeb" on, a typed customer number is copied to the creditor number if the current
// folder is of kind 2, and otherwise to the debtor number. No folder (0) and an unknown one
// (99999) count as otherwise. With the setting off, neither is filled.
TEST_P(AdressSeiteTest, CustomerNumberLandsInDebtorOrCreditorByTheFolder) {
    const qint64 kreditoren = insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                                     {{QStringLiteral("kat_ctext"), QStringLiteral("Lieferanten")},
                                      {QStringLiteral("kat_ntyp"), 1}, {QStringLiteral("kat_nart"), 2}});
    const qint64 debitoren = insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                                    {{QStringLiteral("kat_ctext"), QStringLiteral("Kunden")},
                                     {QStringLiteral("kat_ntyp"), 1}, {QStringLiteral("kat_nart"), 1}});
    struct Fall {
        const char* kundedeb;
        qint64 nkat;
        const char* deb;
        const char* kred;
    } faelle[] = {
        {"1", kreditoren, "", "4711"}, {"1", debitoren, "4711", ""}, {"1", 0, "4711", ""},
        {"1", 99999, "4711", ""},      {"0", kreditoren, "", ""},
    };
    for (const Fall& f : faelle) {
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("kundedeb"), QString::fromUtf8(f.kundedeb)));
        // `stand` carries the current folder to the page, so it is set before the form is opened.
        stand.nkat = f.nkat;
        auto g = oeffnen(hauptadresse(QStringLiteral("Neu")));
        masters::AdressSeite& s = *g->seite;
        test::tippen(s.kdnr, QStringLiteral("4711"));
        ASSERT_FALSE(s.kdnr->hasFocus()) << "the number is taken";
        EXPECT_EQ(stand.nid, -1) << "a typed number is kept at saving";
        EXPECT_EQ(s.deb->text().trimmed(), QString::fromUtf8(f.deb)) << f.nkat;
        EXPECT_EQ(s.kred->text().trimmed(), QString::fromUtf8(f.kred)) << f.nkat;
        // `stand` is shared by all cases. A -1 left over from one would satisfy the check in the
        // next without the page doing anything.
        stand.nid = 0;
    }
}

// The arrays of the page count from 0 and the kinds from 1, so fax, kind 3, is found at index 2.
TEST_P(AdressSeiteTest, SecondFaxPlaceAndOneStandardPerKind) {
    const qint64 adr = hauptadresse(QStringLiteral("Muster"));
    insert(QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
           {{QStringLiteral("kom_nadrid"), adr}, {QStringLiteral("kom_nart"), 3}, {QStringLiteral("kom_nartlfd"), 1},
            {QStringLiteral("kom_cwert"), QStringLiteral("0711/1")}, {QStringLiteral("kom_nstan"), 1}});
    auto g = oeffnen(adr);
    masters::AdressSeite& s = *g->seite;
    db::Cursor& fax = g->cursor(QStringLiteral("curkomm3"));
    EXPECT_TRUE(s.marken[2]->isChecked());
    // The arguments are kind and place. Choosing a place that does not exist yet appends a row and
    // makes it current.
    s.platzWaehlen(3, 2);
    EXPECT_EQ(fax.rowCount(), 2) << "\"Fax2\" appends an empty second place";
    EXPECT_EQ(fax.value(QStringLiteral("kom_nartlfd")).toInt(), 2);
    EXPECT_EQ(s.plaetze[2]->currentText(), QStringLiteral("Fax2"));
    EXPECT_TRUE(s.werte[2]->text().trimmed().isEmpty());
    EXPECT_FALSE(s.marken[2]->isChecked());
    // Marking one place as standard has to unmark the others of its kind, so two rows change with
    // one click.
    s.marken[2]->click();
    EXPECT_EQ(fax.value(QStringLiteral("kom_nstan")).toInt(), 1);
    // Reads row 0 by its number, which leaves the cursor on the second place.
    EXPECT_EQ(fax.value(0, fax.fieldIndex(QStringLiteral("kom_nstan"))).toInt(), 0) << "the first fax is no standard now";
    // Going back must find the stored row: a third row here would mean that places are appended on
    // each choice.
    s.platzWaehlen(3, 1);
    EXPECT_EQ(fax.rowCount(), 2) << "an existing place is only shown";
    EXPECT_EQ(s.werte[2]->text().trimmed(), QStringLiteral("0711/1"));
    EXPECT_FALSE(s.marken[2]->isChecked());
    // For e-mail, kind 5, a new place starts with the flag for serial mails set, which the user
    // would have to take away.
    s.platzWaehlen(5, 2);
    EXPECT_TRUE(g->cursor(QStringLiteral("curkomm5")).value(QStringLiteral("kom_lsemail")).toBool())
        << "a new e-mail place takes serial mails";
}

TEST_P(AdressSeiteTest, BadEntriesAreToldAndTheFormKeepsItsEdits) {
    // A person's address: only persons show the birthday box.
    const qint64 adr = hauptadresse(QStringLiteral("Muster"), QStringLiteral("Frau"));
    auto g = oeffnen(adr);
    masters::AdressSeite& s = *g->seite;
    // An edit made before the refusals. It is read again at the end to show that refusing one box
    // does not undo another.
    test::tippen(s.strasse, QStringLiteral("Neue Straße 1"));
    ASSERT_EQ(g->cursor(QStringLiteral("adresse")).value(QStringLiteral("adr_cstrasse")).toString(), QStringLiteral("Neue Straße 1"));
    // A letter at the end, a blank in the middle and no digit at all: each is told once, keeps the
    // focus and leaves the field in the cursor empty.
    for (const char* eingabe : {"7017a", "70 17", "PF"}) {
        const std::size_t vorher = messages.shown().size();
        test::tippen(s.pplz, QString::fromUtf8(eingabe));
        EXPECT_TRUE(s.pplz->hasFocus()) << eingabe;
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, masters::kPostfachPlzNurZiffern);
        EXPECT_EQ(s.pplz->text(), QString::fromUtf8(eingabe)) << "the entry stays for correction";
        EXPECT_TRUE(g->cursor(QStringLiteral("adresse")).value(QStringLiteral("adr_cpplz")).toString().isEmpty());
    }
    // The same box accepts a clean number straight after the refusals, so a refused entry does not
    // lock it.
    test::tippen(s.pplz, QStringLiteral("70001"));
    EXPECT_FALSE(s.pplz->hasFocus());
    EXPECT_EQ(g->cursor(QStringLiteral("adresse")).value(QStringLiteral("adr_cpplz")).toString().trimmed(), QStringLiteral("70001"));

    const std::size_t vorher = messages.shown().size();
    // Well formed but no real day, so a check of the pattern alone would let it pass.
    test::tippen(s.geburtsdatum, QStringLiteral("31.02.1980"));
    EXPECT_TRUE(s.geburtsdatum->hasFocus()) << "the refused date keeps the focus";
    EXPECT_GT(messages.shown().size(), vorher) << "an invalid date is told";
    EXPECT_FALSE(g->cursor(QStringLiteral("adresse")).value(QStringLiteral("adr_dgeb")).toDate().isValid());
    EXPECT_EQ(g->cursor(QStringLiteral("adresse")).value(QStringLiteral("adr_cstrasse")).toString(), QStringLiteral("Neue Straße 1"));
    // The street is in the cursor but not in the table: neither refusal has saved the form.
    EXPECT_EQ(text("adr_cstrasse", adr), QString()) << "nothing written";
}

TEST_P(AdressSeiteTest, WebMailAndDialButtons) {
    const qint64 adr = hauptadresse(QStringLiteral("Muster"));
    auto g = oeffnen(adr);
    masters::AdressSeite& s = *g->seite;
    const std::pair<const char*, const char*> web[] = {
        {"www.beispiel.de", "http://www.beispiel.de"},
        {"https://sicher.beispiel.de/", "https://sicher.beispiel.de/"},
        {" www.a.de/https ", "http://www.a.de/https"},
    };
    for (const auto& [ein, aus] : web) {
        geoeffneteUrls.clear();
        s.werte[5]->setValue(db::Value(QString::fromUtf8(ein)));
        s.webOeffnen();
        ASSERT_EQ(geoeffneteUrls.size(), 1) << ein;
        EXPECT_EQ(geoeffneteUrls[0], QString::fromUtf8(aus)) << ein;
    }
    geoeffneteUrls.clear();
    s.werte[4]->setValue(db::Value(QStringLiteral("info@beispiel.de")));
    // The desktop now refuses links. For mail that stays silent, while dialling below reports it.
    urlOeffnetSich = false;
    s.mailSchreiben();
    EXPECT_EQ(geoeffneteUrls, QStringList{QStringLiteral("mailto:info@beispiel.de")});
    EXPECT_TRUE(messages.shown().empty()) << "a mail link that does not open is ignored";

    // Without a telephony hook, dialling opens a "callto:" link. If that fails, one message
    // follows. A blank number does neither.
    struct Fall {
        const char* nummer;
        bool desktop;
        int urls;
        int meldungen;
    } faelle[] = {{"0711 123", true, 1, 0}, {"0711 123", false, 1, 1}, {"  ", true, 0, 0}};
    for (const Fall& f : faelle) {
        geoeffneteUrls.clear();
        urlOeffnetSich = f.desktop;
        const std::size_t vorher = messages.shown().size();
        masters::anrufen(QString::fromUtf8(f.nummer), QStringLiteral("Muster"));
        EXPECT_EQ(geoeffneteUrls.size(), f.urls) << f.nummer;
        if (f.urls > 0) {
            EXPECT_TRUE(geoeffneteUrls[0].startsWith(QStringLiteral("callto:0711"))) << geoeffneteUrls[0].toStdString();
        }
        ASSERT_EQ(messages.shown().size(), vorher + std::size_t(f.meldungen));
        if (f.meldungen) {
            EXPECT_EQ(messages.shown().back().text, QStringLiteral("Telefonie nicht verfügbar"));
        }
    }
    // The map saves the form first; the web search joins the three names.
    urlOeffnetSich = true;
    geoeffneteUrls.clear();
    s.strasse->setValue(db::Value(QStringLiteral("Ring 5")));
    s.karteZeigen();
    // text() reads the table, so the new street can be there only because showing the map has
    // saved the form.
    EXPECT_EQ(text("adr_cstrasse", adr), QStringLiteral("Ring 5"));
    EXPECT_EQ(geoeffneteUrls.size(), 1);
    // The surplus blanks around the second name must not reach the search: "Muster" and " Werk  "
    // are expected as "Muster Werk". The query is compared decoded, so its percent-encoding plays
    // no part.
    s.name2->setValue(db::Value(QStringLiteral(" Werk  ")));
    s.websuche();
    ASSERT_EQ(geoeffneteUrls.size(), 2);
    EXPECT_TRUE(QUrl(geoeffneteUrls[1]).query(QUrl::FullyDecoded).contains(QStringLiteral("Muster Werk")))
        << geoeffneteUrls[1].toStdString();

    QString gewaehlt;
    // With a hook set, the call goes to it, with number and name trimmed. The lambda refers to
    // local variables, so the hook is cleared right after the call.
    masters::setTelefonie([&](const QString& n, const QString& name) { gewaehlt = n + QLatin1Char('|') + name; });
    masters::anrufen(QStringLiteral(" 0711 5 "), QStringLiteral(" Muster "));
    masters::setTelefonie({});
    EXPECT_EQ(gewaehlt, QStringLiteral("0711 5|Muster"));
}

// A free field shows either a text box or a list of choices. Which one depends on checkauswahl,
// and for employees the text box shows regardless.
TEST_P(AdressSeiteTest, FreeFieldValueBoxFollowsItsChoiceList) {
    for (bool personal : {false, true}) {
        stand.lpersonal = personal;
        auto g = oeffnen(hauptadresse(QStringLiteral("Muster")));
        masters::AdressSeite& s = *g->seite;
        // The callbacks count fields from 1, so field 2 is index 1 in the arrays. A false answer
        // means that the field takes choices only.
        s.checkauswahl = [](int n) { return n != 2; };
        // The callback was set after the page had been built, so the page has to evaluate it
        // again.
        s.aktualisieren();
        EXPECT_TRUE(s.feldWerte[0]->isVisible());
        EXPECT_EQ(s.feldWerte[1]->isVisible(), personal) << "only choices: no value box, except for employees";
        EXPECT_NE(s.feldWahl[1]->isVisible(), s.feldWerte[1]->isVisible()) << "the box or the list, never both";
        EXPECT_FALSE(s.feldWahl[0]->isVisible());
        test::tippen(s.feldWerte[0], QStringLiteral("A"));
        EXPECT_TRUE(stand.zf_changed);
        // `stand` outlives the form, and a flag left set would let the second pass succeed by
        // itself.
        stand.zf_changed = false;
    }
    auto g = oeffnen(hauptadresse(QStringLiteral("Muster")));
    masters::AdressSeite& s = *g->seite;
    // Both callbacks refer to this list, so an entry added in the dialog is there the next time
    // the page asks for the choices.
    QStringList eintraege{QStringLiteral("rot"), QStringLiteral("blau")};
    s.combosource = [&](int n) { return n == 2 ? eintraege : QStringList{}; };
    int bearbeitet = 0;
    s.opendialog = [&](int n) {
        bearbeitet = n;
        eintraege << QStringLiteral("grün");
    };
    s.auswahlListenBauen();
    EXPECT_EQ(s.feldWahl[1]->count(), 2);
    s.feldWahl[1]->setCurrentIndex(1);
    // Qt sends activated() when a user picks an entry, not on setCurrentIndex(). The signal is
    // sent by hand because the page stores the choice in response to it.
    emit s.feldWahl[1]->activated(1);
    EXPECT_EQ(g->cursor(QStringLiteral("kdzusatz")).value(QStringLiteral("kdz_feld2")).toString().trimmed(), QStringLiteral("blau"));
    // Runs the dialog callback for field 2 and then fetches the choices again, so "grün" makes the
    // count go from 2 to 3.
    s.auswahlBearbeiten(2);
    EXPECT_EQ(bearbeitet, 2);
    EXPECT_EQ(s.feldWahl[1]->count(), 3) << "the list is built again after editing";
}

INSTANTIATE_TEST_SUITE_P(Engines, AdressSeiteTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
