/*
 * Checks the contact and the team of a complaint on a position, both of which are edited in the
 * editor's buffer and reach the tables with a commit. The contact test goes from the text format
 * over the list of a customer's contacts to the stored text and link. The team test replaces the
 * person picker and compares the buffered team with the stored rows.
 */
#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "sales/positions/editor/Reklamation.h"

namespace mivo::test {
namespace {

class Reklamation : public EditorseitenTenant {
protected:
    void SetUp() override {
        EditorseitenTenant::SetUp();
        p = position(dokument(11), "1", "1", {{s("adt_npos"), s("R-1")}});
        // These two persons are the whole cast of the team test; personen relies on that.
        for (const auto& [id, nach, vor] : {std::tuple{11, "Berg", "Anna"}, std::tuple{12, "Kurz", "Ben"}})
            db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cnachname\", \"per_cvorname\") VALUES (?, ?, ?)"),
                     {id, s(nach), s(vor)});
    }

public:
    // Turns the team into person ids by last name, keeping its order. Whoever is not Berg counts
    // as 12, so a third person in SetUp would need a case here.
    std::vector<qint64> personen(sales::PositionEdit& e) {
        std::vector<qint64> out;
        for (const sales::Teammitglied& m : sales::reklamationsteam(e))
            out.push_back(m.nachname == u"Berg" ? 11 : 12);
        return out;
    }
    qint64 p = 0;
};

// Contacts: a "Firma" by its match code in any case, any other by salutation, first and last
// name; choosing fills the text, typing over it clears the link but keeps the text.
TEST_P(Reklamation, ContactsAndTheirLink) {
    struct Fall {
        const char* anrede;
        const char* match;
        const char* vorname;
        const char* name;
        const char* text;
    } faelle[] = {{" FIRMA ", "MEYER GMBH ", "x", "y", "MEYER GMBH"}, {"Herr", "M", " Jan ", "Ohm", "Herr Jan Ohm"}, {"", "M", "", "Ohm", "  Ohm"}};
    for (const Fall& f : faelle) {
        const QString t = sales::kontaktText(s(f.anrede), s(f.match), s(f.vorname), s(f.name));
        // The text is padded to 50 characters, which is why the comparisons here and below trim
        // it.
        EXPECT_EQ(t.size(), 50) << f.text;
        EXPECT_EQ(t.trimmed(), s(f.text).trimmed()) << f.text;
    }
    // adr_nadrid makes this address a contact of kunde. The list for kunde holds just this one,
    // and the contact has no list of its own.
    const qint64 herr = insert("adresse", "adr_nid",
                               {{s("adr_nadrid"), kunde}, {s("adr_canrede"), s("Herr")}, {s("adr_cvname"), s("Jan")}, {s("adr_cname"), s("Ohm")}});
    const QVector<sales::ReklamationKontakt> kontakte = sales::reklamationKontakte(*db, kunde);
    ASSERT_EQ(kontakte.size(), 1);
    EXPECT_TRUE(sales::reklamationKontakte(*db, herr).isEmpty());

    auto e = oeffnen(p);
    sales::kontaktGewaehlt(*e, kontakte[0]);
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(field("adtzusatz", "adz_c8dkontakt", "adz_nadtid", p).toString().trimmed(), s("Herr Jan Ohm"));
    EXPECT_EQ(field("adtzusatz", "adz_n8dadrid", "adz_nadtid", p).toLongLong(), herr);
    sales::kontaktGetippt(*e, s("Frau Ohm"));
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(field("adtzusatz", "adz_c8dkontakt", "adz_nadtid", p).toString().trimmed(), s("Frau Ohm"));
    // The cleared link is stored as 0.
    EXPECT_EQ(field("adtzusatz", "adz_n8dadrid", "adz_nadtid", p).toInt(), 0);
}

// The team: a person already in it is not added twice, members are listed in the order of
// adding, removing is buffered and "Abbrechen" brings the stored team back.
TEST_P(Reklamation, TeamWithoutDuplicatesBufferedUntilSaved) {
    // 12 is picked twice, so three picks add two members, in the order 12, 11.
    std::optional<QVector<qint64>> antwort = QVector<qint64>{12, 11, 12};
    sales::PositionDienste d;
    d.navigatorMehrfachWaehlen = [&](int typ) {
        EXPECT_EQ(typ, 8);
        return antwort;
    };
    sales::setPositionDienste(d);
    auto e = oeffnen(p);
    EXPECT_EQ(sales::teamWaehlen(*e), 2);
    EXPECT_EQ(personen(*e), (std::vector<qint64>{12, 11}));
    EXPECT_EQ(sales::teamAufnehmen(*e, {11}), 0);
    ASSERT_TRUE(commit(*e));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"bearbeitungsteam\" WHERE \"bea_nadtid\" = ?"), {p}), 2);

    // The picker reads antwort by reference; an empty optional is a cancelled choice and adds
    // nobody.
    antwort = std::nullopt;
    EXPECT_EQ(sales::teamWaehlen(*e), 0);
    const std::vector<sales::Teammitglied> team = sales::reklamationsteam(*e);
    // team[0] is person 12, the first one added, so only 11 is left in the buffer.
    EXPECT_TRUE(sales::teamEntfernen(*e, team[0].beaid));
    EXPECT_EQ(personen(*e), std::vector<qint64>{11});
    e->session().revertAll();
    EXPECT_EQ(personen(*e), (std::vector<qint64>{12, 11}));
    // The removal was never committed, so both rows are still stored after the revert.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"bearbeitungsteam\" WHERE \"bea_nadtid\" = ?"), {p}), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Reklamation, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
