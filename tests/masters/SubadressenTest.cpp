/*
 * Drives the contact and branch lists of the address page directly, without clicking buttons. A
 * test inserts address rows, opens the page for the main one with oeffnen(), calls the list object
 * and then checks its ids, its tree widget, the messages and the stored rows. The bool passed to
 * the list's methods chooses the list: false for contacts, true for branches. Questions and the
 * address picker are scripted, so answers and picks must be set before the call that needs them.
 */
#include "AdressSeiteFixture.h"

#include "masters/forms/Subadressen.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace mivo;

namespace {

class SubadressenTest : public test::AdressSeiteTenant {
protected:
    // The picker is global and the one set by picke() captures this fixture, so it must be cleared
    // before the fixture is destroyed.
    void TearDown() override {
        ui::setLookupPicker({});
        AdressSeiteTenant::TearDown();
    }
    // adr_nadrid is what makes the row a contact: it holds the id of the main address. The visible
    // name comes from adr_cmatch, as no other name field is filled.
    qint64 kontakt(qint64 haupt, const char* match, const char* tel, const char* position) {
        return address({{QStringLiteral("adr_nadrid"), haupt}, {QStringLiteral("adr_canrede"), QStringLiteral("Herrn")},
                        {QStringLiteral("adr_cmatch"), QString::fromUtf8(match)},
                        {QStringLiteral("adr_ctel1"), QString::fromUtf8(tel)},
                        {QStringLiteral("adr_cposition"), QString::fromUtf8(position)}});
    }
    // The values give the columns different orders: a, b, c by name, c, b, a by phone (1, 3, 9)
    // and c, a, b by position (Einkauf, Technik, Verkauf). The rows are inserted as b, a, c, so
    // insertion order can't pass for sorting by name.
    qint64 firmaMitKontakten() {
        haupt = address({{QStringLiteral("adr_canrede"), QStringLiteral("Firma")}, {QStringLiteral("adr_cvname"), QStringLiteral("Muster")},
                         {QStringLiteral("adr_cname"), QStringLiteral("GmbH")}, {QStringLiteral("adr_cmatch"), QStringLiteral("Muster")}});
        b = kontakt(haupt, "Berg", "0711 3", "Verkauf");
        a = kontakt(haupt, "Adler", "0711 9", "Technik");
        c = kontakt(haupt, "Christ", "0711 1", "Einkauf");
        return haupt;
    }
    // Replaces the picker dialog by a fixed result. A negative id stands for closing it without a
    // choice; the requested type is noted either way so that a test can check it.
    void picke(qint64 id) {
        ui::setLookupPicker([id, this](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
            gepickterTyp = r.ntype;
            if (id < 0)
                return std::nullopt;
            return ui::LookupPick{id, 0};
        });
    }
    qint64 haupt = 0, a = 0, b = 0, c = 0;
    int gepickterTyp = 0;
};

TEST_P(SubadressenTest, SortingByColumnsAndDirections) {
    auto g = oeffnen(firmaMitKontakten());
    masters::Subadressen& s = *g->seite->subadressen;
    // The steps run on one object, and each starts from the sorting the one before left behind.
    // With keineAenderung true the list is rebuilt in its present order; with false, a new column
    // sorts ascending and the same column again turns the direction round.
    struct Schritt {
        int spalte;
        bool keineAenderung;
        std::vector<qint64> ids;
    } schritte[] = {
        {0, true, {a, b, c}},   // opened: by name ascending
        {1, false, {a, b, c}},  // "Name" twice: ascending, then descending
        {1, false, {c, b, a}},
        {2, false, {c, b, a}},  // "Telefon": by phone ascending
        {0, true, {c, b, a}},   // activated again: the order stays
        {3, false, {c, a, b}},  // "Position"
        {3, false, {b, a, c}},
    };
    for (const Schritt& x : schritte) {
        s.subadressen(x.spalte, x.keineAenderung);
        EXPECT_EQ(s.ids(false), x.ids) << x.spalte;
    }
    test::AdressSeiteTenant::shot(*s.ansprechBereich, QStringLiteral("ansprechpartnerliste"));
    // The last step sorted by position descending, which puts b, Berg with Verkauf, on top.
    EXPECT_EQ(s.ansprech->topLevelItem(0)->text(0), QStringLiteral("Herrn  Berg"));
    EXPECT_EQ(s.ansprech->topLevelItem(0)->text(2), QStringLiteral("Verkauf"));
}

// loeschen() asks up to two questions. Yes to the first deletes the contact; No leads to the
// second, where Yes keeps the row but sets its adr_nadrid to 0 and No leaves everything as it was.
TEST_P(SubadressenTest, DeletingOrDetachingAContact) {
    struct Fall {
        std::vector<int> antworten;  // to "löschen", then to "entfernen"
        bool geloescht;
        // The firm's id doesn't exist yet when the table is built, so -1 stands in for it. For a
        // deleted contact the value isn't compared with the row; being 0, it just marks the list
        // as empty afterwards.
        qint64 nadridDanach;
    } faelle[] = {
        {{frame::ResultYes}, true, 0},
        {{frame::ResultNo, frame::ResultYes}, false, 0},
        {{frame::ResultNo, frame::ResultNo}, false, -1},  // -1: still under the firm
    };
    for (const Fall& f : faelle) {
        const qint64 firma = address({{QStringLiteral("adr_canrede"), QStringLiteral("Firma")}, {QStringLiteral("adr_cmatch"), QStringLiteral("F")}});
        const qint64 einziger = kontakt(firma, "Einzig", "1", "");
        auto g = oeffnen(firma);
        masters::Subadressen& s = *g->seite->subadressen;
        s.subadressen(0, true);
        // loeschen() works on the current item, so one must be selected first.
        s.ansprech->setCurrentItem(s.ansprech->topLevelItem(0));
        for (int r : f.antworten)
            messages.answerMessage(r);
        s.loeschen(false);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM adresse WHERE adr_nid = ? AND row_deleted = ?"), {einziger, false}),
                  f.geloescht ? 0 : 1);
        if (!f.geloescht) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT adr_nadrid FROM adresse WHERE adr_nid = ?"), {einziger}).toLongLong(),
                      f.nadridDanach < 0 ? firma : f.nadridDanach);
        }
        const bool leer = f.nadridDanach >= 0;
        // An empty list still has one tree item, the placeholder text, so topLevelItem(0) is valid
        // in the three cases while ids() returns nothing.
        EXPECT_EQ(s.ansprech->topLevelItem(0)->text(0), leer ? QStringLiteral("Keine Ansprechpartner") : QStringLiteral("Herrn  Einzig"));
        EXPECT_TRUE(s.ids(false).size() == (leer ? 0u : 1u));
        if (f.geloescht) {
            EXPECT_EQ(s.status->text(), QStringLiteral("1 Datensätze gelöscht"));
        }
    }
}

TEST_P(SubadressenTest, AddingAnExistingAddress) {
    const qint64 firma = firmaMitKontakten();
    const qint64 andere = address({{QStringLiteral("adr_cmatch"), QStringLiteral("Andere")}});
    const qint64 fremd = kontakt(andere, "Fremd", "2", "");
    const qint64 frei = address({{QStringLiteral("adr_cmatch"), QStringLiteral("Frei")}});
    struct Fall {
        qint64 gewaehlt;
        std::vector<int> antworten;
        const char* meldung;
        qint64 nadridDanach;  // of the chosen row
    } faelle[] = {
        {fremd, {frame::ResultNo}, "Adresse ist bereits einer anderen Hauptadresse zugeordnet!\nMöchten Sie dies überschreiben ?", andere},
        {fremd, {frame::ResultYes}, "Adresse ist bereits einer anderen Hauptadresse zugeordnet!\nMöchten Sie dies überschreiben ?", firma},
        {frei, {}, nullptr, firma},
        {-1, {}, "Sie haben keine Adresse gewählt", 0},
        {firma, {}, "Sie haben keine Adresse gewählt", 0},
        {987654, {}, "interner fehler", 0},
    };
    for (const Fall& f : faelle) {
        auto g = oeffnen(firma);
        masters::Subadressen& s = *g->seite->subadressen;
        // This edit is left unsaved on purpose; hinzufuegen() has to store it before anything
        // else, even when the pick is then cancelled or refused.
        g->cursor(QStringLiteral("adresse")).setValue(QStringLiteral("adr_cstrasse"), db::Value(QStringLiteral("Ring 1")));
        picke(f.gewaehlt);
        for (int r : f.antworten)
            messages.answerMessage(r);
        // Messages pile up over the cases, so this count marks where those of the present call
        // begin. Picking the firm itself yields two: the one at this index names the reason, and
        // the last says that no address was chosen.
        const std::size_t vorher = messages.shown().size();
        s.hinzufuegen(false);
        EXPECT_EQ(gepickterTyp, 1);
        if (f.meldung) {
            ASSERT_GT(messages.shown().size(), vorher) << f.gewaehlt;
            EXPECT_EQ(messages.shown().back().text, QString::fromUtf8(f.meldung)) << f.gewaehlt;
        } else {
            EXPECT_EQ(messages.shown().size(), vorher);
        }
        EXPECT_EQ(text("adr_cstrasse", firma), QStringLiteral("Ring 1")) << "the own row is stored first";
        // The remaining picks have no row to move: a cancelled choice, the firm itself and an id
        // that isn't in the table.
        if (f.gewaehlt > 0 && f.gewaehlt != firma && f.gewaehlt != 987654) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT adr_nadrid FROM adresse WHERE adr_nid = ?"), {f.gewaehlt}).toLongLong(),
                      f.nadridDanach);
            const bool bewegt = f.nadridDanach == firma;
            // A contact that moves also takes over the firm's name, made of adr_cvname and
            // adr_cname: "Muster" and "GmbH" give "Muster GmbH".
            EXPECT_EQ(text("adr_cfirma", f.gewaehlt) == QStringLiteral("Muster GmbH"), bewegt);
            const auto ids = s.ids(false);
            EXPECT_EQ(std::find(ids.begin(), ids.end(), f.gewaehlt) != ids.end(), bewegt);
        }
        if (f.gewaehlt == firma) {
            EXPECT_EQ(messages.shown()[vorher].text,
                      QStringLiteral("Sie können nicht einer Adresse sich selbst als Ansprechpartner zuweisen"));
        }
    }
}

TEST_P(SubadressenTest, AddingContactsIsForTheAdministratorBranchesForEveryone) {
    const qint64 firma = firmaMitKontakten();
    db->exec(QStringLiteral("UPDATE adresse SET adr_lzentrale = ? WHERE adr_nid = ?"), {true, firma});  // one with branches
    for (auto [user, sichtbar] : {std::pair{1, true}, {7, false}, {2, false}}) {
        // The user has to be set before the page opens, since the page is built anew in each
        // round; 1 gets the button for contacts, 7 and 2 don't.
        context->context().user.nuserlogin = user;
        auto g = oeffnen(firma);
        masters::Subadressen& s = *g->seite->subadressen;
        // isVisibleTo() asks whether the button would show if its area did, so the result doesn't
        // depend on which of the two areas is in front.
        EXPECT_EQ(s.ansprechHinzu->isVisibleTo(s.ansprechBereich), sichtbar) << user;
        ASSERT_NE(s.filialBereich, nullptr);
        EXPECT_TRUE(s.filialHinzu->isVisibleTo(s.filialBereich)) << user;
    }
}

TEST_P(SubadressenTest, NewContactAndBranchAreOpenedAfterSaving) {
    const qint64 firma = firmaMitKontakten();
    stand.nkat = 12;
    auto g = oeffnen(firma);
    masters::Subadressen& s = *g->seite->subadressen;
    g->cursor(QStringLiteral("adresse")).setValue(QStringLiteral("adr_cort"), db::Value(QStringLiteral("Ulm")));
    s.neu(false);
    ASSERT_EQ(geoeffnet.size(), 1u);
    // The category set above is handed on as the second argument and the firm as the last: third
    // place for a contact, fifth for a branch.
    EXPECT_EQ(geoeffnet[0].args, (QVariantList{0, qint64(12), firma}));
    EXPECT_FALSE(geoeffnet[0].modal);
    EXPECT_EQ(text("adr_cort", firma), QStringLiteral("Ulm")) << "saved before the contact opens";
    s.neu(true);
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(geoeffnet[1].args, (QVariantList{0, qint64(12), 0, false, firma}));
    EXPECT_EQ(context->context().nav.akt_ckey, QStringLiteral("Filialen"));
    s.subadressen(0, true);
    // Item 1 in the order by name is b, Berg. An existing contact opens modally with its id alone,
    // unlike the new one above.
    s.ansprech->setCurrentItem(s.ansprech->topLevelItem(1));
    s.oeffnen(false);
    ASSERT_EQ(geoeffnet.size(), 3u);
    EXPECT_EQ(geoeffnet[2].args, QVariantList{b});
    EXPECT_TRUE(geoeffnet[2].modal);
}

TEST_P(SubadressenTest, HeadOfficeShowsBranchesFirstThenContactsOnChoice) {
    const qint64 zentrale = address({{QStringLiteral("adr_canrede"), QStringLiteral("Firma")}, {QStringLiteral("adr_cmatch"), QStringLiteral("Zentrale")},
                                     {QStringLiteral("adr_lzentrale"), true}});
    // A branch points to its head office through adr_nzentrale, a contact through adr_nadrid, so
    // the two rows below land in different lists.
    const qint64 fil = address({{QStringLiteral("adr_nzentrale"), zentrale}, {QStringLiteral("adr_cmatch"), QStringLiteral("Filiale Nord")}});
    // The branch has no adr_ctel1; the number shown in its list comes from this kommunikation row.
    insert(QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
           {{QStringLiteral("kom_nadrid"), fil}, {QStringLiteral("kom_nart"), 1}, {QStringLiteral("kom_nstan"), 1},
            {QStringLiteral("kom_nartlfd"), 1}, {QStringLiteral("kom_cwert"), QStringLiteral("0711 77")}});
    kontakt(zentrale, "Kontakt", "", "");
    auto g = oeffnen(zentrale);
    masters::Subadressen& s = *g->seite->subadressen;
    s.subadressen(0, true);
    EXPECT_TRUE(s.filialBereich->isVisible());
    EXPECT_FALSE(s.ansprechBereich->isVisible());
    ASSERT_EQ(s.ids(true), std::vector<qint64>{fil});
    EXPECT_EQ(s.filialen->topLevelItem(0)->text(1), QStringLiteral("0711 77")) << "the standard business phone";
    // Made after the page, the branches list still stands before the free fields in the tab order.
    const QList<QWidget*> folge = tabFolge(*g);
    // indexOf() gives -1 for a widget that isn't in the order, and that would pass the "less than"
    // check that follows.
    EXPECT_GE(folge.indexOf(s.filialen), 0);
    EXPECT_LT(folge.indexOf(s.filialen), folge.indexOf(g->seite->feldWerte[0]));
    EXPECT_GT(folge.indexOf(s.filialen), folge.indexOf(g->seite->werte[5]));
    test::AdressSeiteTenant::shot(*g, QStringLiteral("zentrale"));
    s.waehlen(false);
    EXPECT_TRUE(s.ansprechBereich->isVisible());
    EXPECT_FALSE(s.filialBereich->isVisible());
    // A refresh must not fall back to the branches, which is what the page showed first.
    g->seite->aktualisieren();
    EXPECT_TRUE(s.ansprechBereich->isVisible()) << "the choice holds";
}

INSTANTIATE_TEST_SUITE_P(Engines, SubadressenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
