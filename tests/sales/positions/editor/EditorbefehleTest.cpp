#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "articles/KalkDienste.h"
#include "sales/positions/editor/Editorbefehle.h"
#include "tests/support/InjectedHook.h"

#include <QDate>

namespace mivo::test {
namespace {

// The assembly-time capture is an outside library; the commands are shown with a stand-in.
void injectMontagezeiterfassung(std::function<void(qint64 adtid)> erfassen) {
    // Starts from the services now registered and swaps a single entry, so callbacks set earlier
    // by a test stay in place.
    sales::PositionDienste d = sales::positionDienste();
    d.montagezeiterfassen = std::move(erfassen);
    sales::setPositionDienste(d);
}

class Editorbefehle : public EditorseitenTenant {
protected:
    // The base class goes first because the rows below need its tenant. The position gets the
    // number 002, which leaves room for a test to put a 001 in front of it; its quantity of 2 is
    // used again for the total weight in the print test.
    void SetUp() override {
        EditorseitenTenant::SetUp();
        auf = dokument(11, {{s("auf_cfaufnr"), s("A-100")}});
        p = position(auf, "1", "2", {{s("adt_npos"), s("002")}, {s("adt_cprodukt"), s("alt")}});
        formAufzeichnen({"einkauf", "quotproz", "fertigung", "stueckliste2", "stueckliste", "materf", "kalkvorgang", "position",
                         "uauftrag2"});
    }

public:
    // Records each opening with whether the buffered edit had been committed by then.
    void gespeichertAufzeichnen() {
        // Replaces the recorders for the names already registered. The value is read from the
        // table and not from the cursor, so "neu" is seen only if the command saved before it
        // opened the form. Both vectors grow together: entry 0 of one belongs to entry 0 of the
        // other.
        for (const QString& f : registriert)
            nav::registerEntryForm(f, [this](const nav::EntryFormCall& c) {
                aufrufe.push_back({c.form, c.args});
                gespeichert.push_back(field("auftragdetail", "adt_cprodukt", "adt_nid", p).toString().trimmed() == u"neu");
                return true;
            });
    }
    qint64 auf = 0;
    qint64 p = 0;
    std::vector<bool> gespeichert;
};

using Befehl = bool (*)(sales::PositionEdit&);

// Every command opens its target with the position's arguments; those that save commit the
// buffered edit first, "Vorgänge" does not.
TEST_P(Editorbefehle, EachCommandPassesItsArguments) {
    gespeichertAufzeichnen();
    // OK of "Neue Position" reaches the delivered quantities and target times.
    createSchemaTables(*db, {"bestell", "bestelldetails"});
    sales::PositionDienste d;
    // Does nothing; it is there so that the save behind "Neue Position" finds a check to call.
    d.posPruefen = [](db::DataSession&, qint64, qint64, int, bool) {};
    sales::setPositionDienste(d);
    articles::KalkDienste k;
    k.zeitKalkulieren = [](db::DataSession&, const articles::ZeitKalkAufruf&) { return articles::ZeitErgebnis{}; };
    articles::setKalkDienste(k);
    // Clears the calculation services on leaving the test, also when an ASSERT below returns
    // early.
    struct Weg {
        ~Weg() { articles::setKalkDienste({}); }
    } weg;
    // For the bills of material the first argument is the header, and 0 opens a new one, as the
    // position has none here. The pre-calculation gets the position twice because without a source
    // position it is its own source.
    struct Fall {
        const char* name;
        Befehl befehl;
        const char* form;
        QVariantList args;
        bool speichert;
    } faelle[] = {
        {"Einkauf", sales::einkaufOeffnen, "einkauf", {auf, p}, true},
        {"Quoten", sales::quotenOeffnen, "quotproz", {p}, true},
        {"Fertigungsstand", sales::fertigungsstandOeffnen, "fertigung", {p}, true},
        {"Fertigungsstückl. (B)", sales::fertigungsstuecklisteOeffnen, "stueckliste2", {0, 0, 0, p}, true},
        {"Fertigungsstückl. (C)", sales::auftragsstuecklisteOeffnen, "stueckliste", {0, 0, 0, p}, true},
        {"Material", sales::materialOeffnen, "materf", {auf, 0, p}, true},
        {"Vorkalkulation", sales::vorkalkulationOeffnen, "kalkvorgang", {auf, p, p}, true},
        {"Neue Position", sales::neuePosition, "position", {0, auf}, true},
        {"Vorgänge", sales::vorgaengeOeffnen, "uauftrag2", {p, 11}, false},
    };
    for (const Fall& f : faelle) {
        // Earlier cases have stored "neu", so the row is put back before the editor loads it;
        // otherwise a command that does not save would look as if it had.
        db->exec(s("UPDATE \"auftragdetail\" SET \"adt_cprodukt\" = 'alt' WHERE \"adt_nid\" = ?"), {p});
        auto e = oeffnen(p);
        // Left in the buffer on purpose: this is the edit whose saving is observed.
        e->position().setValue(s("adt_cprodukt"), s("neu"));
        aufrufe.clear();
        gespeichert.clear();
        EXPECT_TRUE(f.befehl(*e)) << f.name;
        // Guards the access to the first entry and also proves that a command opens one form and
        // not several.
        ASSERT_EQ(aufrufe.size(), 1u) << f.name;
        EXPECT_EQ(aufrufe[0].form, s(f.form)) << f.name;
        EXPECT_EQ(aufrufe[0].args, f.args) << f.name;
        EXPECT_EQ(gespeichert[0], f.speichert) << f.name;
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// A refused discountability check stops before anything is saved or opened.
TEST_P(Editorbefehle, RefusedDiscountabilityStopsEverything) {
    // This position numbered 001 precedes the fixture's 002 and is marked as not discountable,
    // while the row for 002 carries no such mark. The contrast is what makes the check refuse.
    const qint64 vor = position(auf, "1", "1", {{s("adt_npos"), s("001")}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), vor}, {s("adz_lkeinrabatt"), true}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), p}});
    // Each command gets a fresh editor with its own unsaved edit, so a refusal is tested under the
    // same conditions seven times.
    for (const Befehl b : {Befehl(sales::einkaufOeffnen), Befehl(sales::quotenOeffnen), Befehl(sales::fertigungsstandOeffnen),
                           Befehl(sales::fertigungsstuecklisteOeffnen), Befehl(sales::vorkalkulationOeffnen),
                           Befehl(sales::neuePosition), Befehl(sales::positionDrucken)}) {
        auto e = oeffnen(p);
        e->position().setValue(s("adt_cprodukt"), s("neu"));
        EXPECT_FALSE(b(*e));
        EXPECT_TRUE(letzteMeldung().startsWith(s("Die vorhergehende Position ist nicht Rabattfähig!")));
    }
    EXPECT_TRUE(aufrufe.empty());
    // The table still holds the old text after the whole loop, so none of the refused commands has
    // saved.
    EXPECT_EQ(field("auftragdetail", "adt_cprodukt", "adt_nid", p).toString().trimmed(), s("alt"));
}

// Bills of material: B asks with the count and opens a new one on No, the picked one on Yes, and
// nothing when the picker is cancelled; C takes the only one, or asks the picker for several.
TEST_P(Editorbefehle, BillsOfMaterialChooseTheirHeader) {
    const qint64 st1 = insert("stueckliste2", "st2_nid", {{s("st2_nadtid"), p}});
    std::vector<std::pair<int, QVariantList>> gefragt;
    // The picker reads this variable by reference; assigning to it below changes what the next
    // pick returns, and an empty value means cancelled.
    std::optional<sales::NavigatorWahl> antwort;
    sales::PositionDienste d;
    d.navigatorWaehlen = [&](int typ, const QVariantList& args) {
        gefragt.push_back({typ, args});
        return antwort;
    };
    sales::setPositionDienste(d);
    auto e = oeffnen(p);
    // With a single header C opens it directly, without a question and without the picker.
    EXPECT_TRUE(sales::auftragsstuecklisteOeffnen(*e));
    EXPECT_EQ(aufrufe.back().args, (QVariantList{st1, 0, 0, p}));

    const qint64 st2 = insert("stueckliste2", "st2_nid", {{s("st2_nadtid"), p}});
    // The answer has to be queued before the command runs, because the command asks in the middle
    // of its work.
    messages.answerMessage(frame::ResultNo);
    EXPECT_TRUE(sales::fertigungsstuecklisteOeffnen(*e));
    EXPECT_EQ(letzteMeldung(), s("Es sind bereits 2 Fertigungsstücklisten vorhanden, anzeigen?"));
    // After No the header is 0, so a new bill is opened although two exist.
    EXPECT_EQ(aufrufe.back().args, (QVariantList{0, 0, 0, p}));

    // From here both commands end at the same header by different ways: B first asks and then
    // shows the picker, C goes to the picker straight away because there are two.
    antwort = sales::NavigatorWahl{st2, 0};
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(sales::fertigungsstuecklisteOeffnen(*e));
    EXPECT_EQ(aufrufe.back().args, (QVariantList{st2, 0, 0, p}));
    EXPECT_TRUE(sales::auftragsstuecklisteOeffnen(*e));
    EXPECT_EQ(aufrufe.back().args, (QVariantList{st2, 0, 0, p}));

    // Cancelling the picker makes both commands return false and open nothing, so the number of
    // recorded calls must not change.
    antwort = std::nullopt;
    const std::size_t vorher = aufrufe.size();
    messages.answerMessage(frame::ResultYes);
    EXPECT_FALSE(sales::fertigungsstuecklisteOeffnen(*e));
    EXPECT_FALSE(sales::auftragsstuecklisteOeffnen(*e));
    EXPECT_EQ(aufrufe.size(), vorher);
    ASSERT_FALSE(gefragt.empty());
    // The first pick comes from B after Yes. The picker gets its type both as a parameter and as
    // the first argument, and the position's id with a minus sign.
    EXPECT_EQ(gefragt[0], (std::pair<int, QVariantList>{9500, {9500, 0, -p}}));
}

// The pre-calculation of an order position made from an offer position is the offer's.
TEST_P(Editorbefehle, PreCalculationOfTheSourcePosition) {
    const qint64 angebot = dokument(10);
    const qint64 quelle = position(angebot, "1", "1", {{s("adt_npos"), s("001")}});
    // adt_nadtid1 links the order position to the offer position it was made from, so the form
    // gets the offer and the offer's position, followed by the position being edited.
    const qint64 mitQuelle = position(auf, "1", "1", {{s("adt_npos"), s("003")}, {s("adt_nadtid1"), quelle}});
    // The link names a position that does not exist. The command then falls back to the position's
    // own order and to the position itself instead of opening with a dead id.
    const qint64 geloescht = position(auf, "1", "1", {{s("adt_npos"), s("004")}, {s("adt_nadtid1"), 999999}});
    for (const auto& [id, beleg, pos] : {std::tuple{mitQuelle, angebot, quelle}, std::tuple{geloescht, auf, geloescht}}) {
        auto e = oeffnen(id);
        EXPECT_TRUE(sales::vorkalkulationOeffnen(*e));
        EXPECT_EQ(aufrufe.back().args, (QVariantList{beleg, pos, id}));
    }
}

// The print record: the actual delivery date wins, custom fields with an export name become
// columns with the position's value, and the dialog gets code 10000 + kind with the position.
TEST_P(Editorbefehle, PrintRecordAndDialogArguments) {
    // Both delivery dates are filled so that the test can tell which one is printed: 12 March from
    // adt_dldate2, not 1 March. The weight of 1.5 per piece times the quantity 2 gives the 3.00
    // expected as total weight.
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_dldate\" = ?, \"adt_dldate2\" = ?, \"adt_ngew\" = 1.5, \"adt_ckonr\" = 'K-7' "
               "WHERE \"adt_nid\" = ?"),
             {QDate(2026, 3, 1), QDate(2026, 3, 12), p});
    const qint64 mitName = insert("felder", "fel_nid", {{s("fel_ntype"), 120}, {s("fel_cname"), s("Farbe")}});
    // A custom field without a name gets no column. The record therefore has 29 + 1 = 30 fields,
    // not 31.
    insert("felder", "fel_nid", {{s("fel_ntype"), 121}, {s("fel_cname"), s("")}});
    insert("kdfelder", "kdf_nid", {{s("kdf_nadtid"), p}, {s("kdf_nfelid"), mitName}, {s("kdf_cvalue"), s("RAL 9010")}});
    std::vector<std::tuple<int, QString, qint64>> gedruckt;
    sales::PositionDienste d;
    // The record is read inside the callback, from the session it is given, so it must be complete
    // before the print is called. A failing ASSERT here leaves only the callback, not the test.
    d.ausdruck = [&](db::DataSession& session, int typ, const QString& order, qint64 nid) {
        gedruckt.push_back({typ, order, nid});
        db::Cursor* erg = session.cursor(s(sales::kDruckSatz));
        ASSERT_TRUE(erg);
        EXPECT_EQ(erg->value(s("liefertermin")).toDate(), QDate(2026, 3, 12));
        EXPECT_EQ(erg->value(s("kunde")).toString().trimmed(), s("MEYER"));
        EXPECT_EQ(erg->value(s("auftragnr")).toString().trimmed(), s("A-100"));
        EXPECT_EQ(erg->value(s("kommission")).toString().trimmed(), s("K-7"));
        EXPECT_EQ(erg->value(s("gesamtgewicht")).toDecimal().toString(2), s("3.00"));
        EXPECT_EQ(erg->value(s("farbe")).toString().trimmed(), s("RAL 9010"));
        EXPECT_TRUE(erg->value(s("auswahl")).toBool());
        EXPECT_EQ(erg->value(s("interne_id")).toInt(), p);
        EXPECT_EQ(erg->fieldCount(), 30);  // 29 fixed columns and the one named custom field
    };
    sales::setPositionDienste(d);
    auto e = oeffnen(p);
    EXPECT_TRUE(sales::positionDrucken(*e));
    // Kind 11 gives the code 10000 + 11 = 10011; the order text is passed on empty.
    EXPECT_EQ(gedruckt, (std::vector<std::tuple<int, QString, qint64>>{{10011, QString(), p}}));

    // Without a print service the command returns false and says so, using the same editor that
    // has just printed.
    sales::setPositionDienste({});
    EXPECT_FALSE(sales::positionDrucken(*e));
    EXPECT_EQ(letzteMeldung(), s("Der Druck ist nicht verfügbar."));
}

// Which commands a kind shows; "Montagen" only with a registered capture; "Laserkalkulation" off
// while the position's own calculation is neither a laser calculation nor a laser part.
TEST_P(Editorbefehle, CommandsShownPerKind) {
    // Order kind 11 shows the four commands together, 9 and 10 only the purchase, 666 only the
    // production status and 13 none of them.
    struct Fall {
        int art;
        bool einkauf, quoten, fertigungsstand, material;
    } faelle[] = {{9, true, false, false, false}, {10, true, false, false, false}, {11, true, true, true, true},
                  {666, false, false, true, false}, {13, false, false, false, false}};
    for (const Fall& f : faelle) {
        auto e = oeffnen(position(dokument(f.art), "1", "1", {{s("adt_npos"), s("001")}}));
        const sales::BefehlAnsicht a = sales::befehlAnsicht(*e);
        EXPECT_EQ(a.einkauf, f.einkauf) << f.art;
        EXPECT_EQ(a.quoten, f.quoten) << f.art;
        EXPECT_EQ(a.fertigungsstand, f.fertigungsstand) << f.art;
        EXPECT_EQ(a.material, f.material) << f.art;
        // No capture is registered at this point, so "Montagen" stays hidden even for kind 11,
        // which shows it further down.
        EXPECT_FALSE(a.montagen);
    }
    // 0 means that no calculation article is created at all, and the command stays active then. Of
    // the kinds tried, 3 and 5 keep it active and 4 switches it off.
    for (const auto& [kalkArt, aktiv] : {std::pair{0, true}, std::pair{3, true}, std::pair{5, true}, std::pair{4, false}}) {
        const qint64 id = position(auf, "1", "1", {{s("adt_npos"), s("009")}});
        if (kalkArt)
            artikel("K", {{s("art_nadtid"), id}, {s("art_nfert"), kalkArt}});
        auto e = oeffnen(id);
        EXPECT_EQ(sales::befehlAnsicht(*e).laserkalkulationAktiv, aktiv) << kalkArt;
    }
    std::vector<qint64> montiert;
    // The hook goes through injectMontagezeiterfassung, so only the capture is replaced. From then
    // on the command is shown and can be run.
    InjectedHook montage(&injectMontagezeiterfassung, std::function<void(qint64)>([&](qint64 id) { montiert.push_back(id); }));
    auto e = oeffnen(p);
    EXPECT_TRUE(sales::befehlAnsicht(*e).montagen);
    EXPECT_TRUE(sales::montagenErfassen(*e));
    // The capture is called once and gets the id of the position that is open in the editor.
    EXPECT_EQ(montiert, std::vector<qint64>{p});
}

// Runs each test of the fixture once per database engine, so stored values and created columns are
// checked on each of them.
INSTANTIATE_TEST_SUITE_P(Engines, Editorbefehle, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
