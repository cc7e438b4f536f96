/*
 * Checks the number on the head of a sales document against a real database, once per engine from
 * test::engines(). The first fixture covers leaving the number field and whether that field may be
 * edited; the second covers an invoice whose booking date moves into another year. Each test
 * stores documents, opens one, changes the buffered field, queues the answers to the expected
 * dialogs and then calls the routine. Results are read from the return value, the open document,
 * the table, the counters and the list of shown dialogs.
 */
#include "tests/sales/documents/editor/KopfTenant.h"

#include "frame/data/NumberRanges.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/editor/Kopfnummer.h"

namespace mivo {
namespace {

using sales::Neunummerierung;
using test::s;

class Kopfnummer : public test::KopfTenant {};

TEST_P(Kopfnummer, NumberIsUniquePerKindAndRevision) {
    beleg(11, {{s("auf_cfaufnr"), s("A-7")}, {s("auf_nrev"), 0}, {s("auf_nadrid"), kunde}});
    beleg(10, {{s("auf_cfaufnr"), s("A-8")}, {s("auf_nrev"), 0}, {s("auf_nadrid"), kunde}});
    beleg(11, {{s("auf_cfaufnr"), s("A-9")}, {s("auf_nrev"), 1}, {s("auf_nadrid"), kunde}});
    struct Fall {
        const char* name;
        const char* nummer;
        bool getippt;
        bool ok;
        const char* gespeichert;  // the stored number afterwards
    };
    // The document under test has kind 11 and revision 0, so only A-7 collides. A-8 is taken by
    // kind 10 and A-9 by revision 1, and both are accepted and stored.
    const Fall faelle[] = {
        {"same kind and revision", "A-7", true, false, "A-100"},
        {"another kind", "A-8", true, true, "A-8"},
        {"another revision", "A-9", true, true, "A-9"},
        {"empty passes without a save", "", true, true, "A-100"},
        {"not typed: checked, not saved", "A-55", false, true, "A-100"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = dokument(11);
        auto doc = oeffnen(id);
        setze(*doc, "auf_cfaufnr", db::Value(s(f.nummer)));
        const std::size_t vorher = messages.shown().size();
        // The refusal is shown inside nummerVerlassen, so its answer must be queued before the
        // call.
        if (!f.ok)
            messages.answerMessage(frame::ResultOk);
        EXPECT_EQ(sales::nummerVerlassen(*doc, f.getippt), f.ok);
        EXPECT_EQ(messages.shown().size() - vorher, std::size_t(f.ok ? 0 : 1));
        if (!f.ok) {
            EXPECT_EQ(messages.shown().back().text, s("Nr. bereits vergeben"));
        }
        // Reads the table, not the open document. For A-55 the field holds the new number while
        // the row still has A-100, which is how an unsaved check differs from a save.
        EXPECT_EQ(gespeichert("auf_cfaufnr", id).toString().trimmed(), s(f.gespeichert));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

TEST_P(Kopfnummer, NumberEditableForAdministratorsOrBySettingUntilDone) {
    struct Fall {
        bool admin;
        const char* auftragnr;
        bool erledigt;
        bool editierbar;
    };
    // Either the administrator right or the setting "1" opens the field. The last row has both and
    // is still closed, because a finished document overrides them.
    const Fall faelle[] = {{false, "0", false, false}, {true, "0", false, true}, {false, "1", false, true}, {true, "1", true, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.admin << f.auftragnr << f.erledigt);
        // The user right and the global setting outlive a loop pass, so each row writes both
        // instead of relying on the row before.
        ctx().user.luseradmin = f.admin;
        frame::saveglobsetting(s("Auftragnr"), s(f.auftragnr));
        auto doc = oeffnen(dokument(11, {{s("auf_lber"), f.erledigt}}));
        EXPECT_EQ(sales::nummerEditierbar(*doc), f.editierbar);
    }
}

// An invoice of January 2027 set back to the booking year 2026, numbered "RE-YYYY-####" per year.
class Buchungsdatum : public test::KopfTenant {
public:
    void SetUp() override {
        KopfTenant::SetUp();
        range(s("RE"), s("RE-YYYY-####"), 1, 9999, 0);
        // The update has no WHERE clause and reaches only rows that exist by now, so it has to
        // follow range().
        db->exec(s("UPDATE \"nummern\" SET \"num_ntyp\" = 3"));
        // The counter holds the last number drawn: with 7 here, the next invoice of 2026 gets
        // RE-2026-0008.
        zaehler(s("$RE2026"), 7);
    }
    // The callback ignores the current value and returns the wanted one, so a counter can be set
    // lower as well as higher.
    void zaehler(const QString& key, qint64 wert) {
        frame::withLockedCounter(*db, key, [wert](qint64) { return std::optional<qint64>(wert); });
    }
    qint64 zaehlerStand(const char* key) { return frame::counterValue(*db, s(key)); }
    // The invoice holding the last number drawn in January; opened on `on`.
    qint64 rechnung(QVariantMap v = {}) {
        // These inserts replace entries of the same key, so a caller can add fields but cannot
        // change the number or the two dates.
        v.insert(s("auf_cfaufnr"), s("RE-2027-0001"));
        v.insert(s("auf_deing"), kJanuar);
        v.insert(s("auf_dbudat"), kJanuar);
        // Puts the 2027 counter back to 1 on each call, which makes RE-2027-0001 the last number
        // drawn again for the next loop case.
        zaehler(s("$RE2027"), 1);
        return dokument(13, v);
    }
    std::unique_ptr<sales::SalesDocument> offen(qint64 id, db::Database* on = nullptr) {
        auto doc = oeffnen(id, on);
        doc->stand.ckey = s("RE");
        return doc;
    }
    // Changes the date in the open document only, then passes kJanuar as the former date. It must
    // equal the date rechnung() stores, since the two years are what decides about renumbering.
    Neunummerierung zurueckdatieren(sales::SalesDocument& doc, const QDate& datum = QDate(2026, 12, 15)) {
        setze(doc, "auf_dbudat", db::Value(datum));
        return sales::buchungsdatumVerlassen(doc, true, kJanuar);
    }
    QString nummer(sales::SalesDocument& doc) { return doc.auftrag().value(s("auf_cfaufnr")).toString().trimmed(); }
    static inline const QDate kJanuar{2027, 1, 10};
};

// $RE2027 goes from 1 back to 0 because RE-2027-0001 was its last number. $RE2026 goes from 7 past
// the used 8 to 9, which gives RE-2026-0009.
TEST_P(Buchungsdatum, LastNumberGoesBackAndTheBookingYearNumbers) {
    // A number of the booking year already used is passed.
    dokument(13, {{s("auf_cfaufnr"), s("RE-2026-0008")}});
    const qint64 id = rechnung();
    auto doc = offen(id);
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(zurueckdatieren(*doc), Neunummerierung::Neu);
    EXPECT_EQ(nummer(*doc), s("RE-2026-0009"));
    EXPECT_EQ(zaehlerStand("$RE2027"), 0);
    EXPECT_EQ(zaehlerStand("$RE2026"), 9);
    EXPECT_EQ(doc->stand.nid, id);
    // The save keeps the new number instead of drawing another.
    ASSERT_TRUE(sales::speichern(doc->session(), doc->auftrag(), doc->stand));
    EXPECT_EQ(gespeichert("auf_cfaufnr", id).toString().trimmed(), s("RE-2026-0009"));
    EXPECT_EQ(zaehlerStand("$RE2026"), 9);
    EXPECT_FALSE(messages.shownTexts().join(u'\n').contains(s("Information")));
}

// With 0002 drawn, the counter stands at 2. Lowering it to 1 would not free 0001 but point the
// next draw at 0002, so the old number is not given back.
TEST_P(Buchungsdatum, NumberDrawnMeanwhileOnAnotherWorkstationStays) {
    const qint64 id = rechnung();
    auto doc = offen(id);
    // The second workstation saves an invoice without number after this one was opened.
    auto zweite = connect();
    const qint64 andere = dokument(13, {{s("auf_cfaufnr"), sales::kNeueNummer}, {s("auf_deing"), kJanuar}});
    // doc2 works on the second connection, which is declared first and therefore destroyed after
    // it.
    auto doc2 = offen(andere, zweite.get());
    ASSERT_TRUE(sales::speichern(doc2->session(), doc2->auftrag(), doc2->stand));
    EXPECT_EQ(gespeichert("auf_cfaufnr", andere).toString().trimmed(), s("RE-2027-0002"));

    // Queued in the order of the dialogs: Yes to the renumbering question, then Ok to the
    // information.
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultOk);
    EXPECT_EQ(zurueckdatieren(*doc), Neunummerierung::NeuOhneRueckgabe);
    EXPECT_EQ(nummer(*doc), s("RE-2026-0008"));
    EXPECT_EQ(zaehlerStand("$RE2027"), 2);
    const frame::ShownDialog& info = messages.shown().back();
    EXPECT_EQ(info.title, s("Information"));
    EXPECT_EQ(info.text, s("Die bisherige Rechnungs-Nr.RE-2027-0001 ist bereits endgültig vergeben worden, sie müssen den Zähler "
                           "manuell zurücksetzen, damit diese Nummer erneut verwendet werden kann"));
}

TEST_P(Buchungsdatum, NothingRenumberedWithoutCause) {
    struct Fall {
        const char* name;
        QVariantMap gespeichert;    // written by another workstation after the opening
        QDate datum;
        int art;
        const char* dateprüfen;
        const char* antwort;        // "": no question expected
        Neunummerierung ergebnis;
    };
    const QDateTime gebucht(QDate(2027, 1, 12), QTime(8, 0));
    // The two refused rows are asked and answered with yes, and still nothing changes, because the
    // stored row was printed or booked after the opening.
    const Fall faelle[] = {
        {"printed meanwhile", {{s("auf_lau"), true}}, QDate(2026, 12, 15), 13, "0", "yes", Neunummerierung::Verweigert},
        {"booked meanwhile", {{s("auf_tgebucht"), gebucht}}, QDate(2026, 12, 15), 51, "0", "yes", Neunummerierung::Verweigert},
        {"user says no", {}, QDate(2026, 12, 15), 13, "0", "no", Neunummerierung::Keine},
        {"same year", {}, QDate(2027, 1, 2), 13, "0", "", Neunummerierung::Keine},
        {"order", {}, QDate(2026, 12, 15), 11, "0", "", Neunummerierung::Keine},
        {"workstation never renumbers", {}, QDate(2026, 12, 15), 13, "1", "", Neunummerierung::Keine},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::savesetting(s("dateprüfen"), s(f.dateprüfen));
        const qint64 id = rechnung({{s("auf_nstatus"), f.art}});
        // rechnung() always creates kind 13, so the kind of the case is written to the row before
        // the document is opened.
        db->exec(s("UPDATE \"auftrag\" SET \"auf_nstatus\" = ? WHERE \"auf_nid\" = ?"), {f.art, id});
        auto doc = offen(id);
        // Has to run after offen(), so that the open document still holds the older state. The
        // column name is put into the text because a placeholder can only bind a value.
        for (auto it = f.gespeichert.cbegin(); it != f.gespeichert.cend(); ++it)
            db->exec(QStringLiteral("UPDATE \"auftrag\" SET \"%1\" = ? WHERE \"auf_nid\" = ?").arg(it.key()), {it.value(), id});
        const std::size_t vorher = messages.shown().size();
        if (*f.antwort)
            messages.answerMessage(s(f.antwort) == u"yes" ? frame::ResultYes : frame::ResultNo);
        if (f.ergebnis == Neunummerierung::Verweigert)
            messages.answerMessage(frame::ResultOk);
        EXPECT_EQ(zurueckdatieren(*doc, f.datum), f.ergebnis);
        EXPECT_EQ(nummer(*doc), s("RE-2027-0001"));
        EXPECT_EQ(zaehlerStand("$RE2027"), 1);
        EXPECT_EQ(zaehlerStand("$RE2026"), 7);
        // One dialog for the question plus one for the refusal: "printed meanwhile" gives 2, "user
        // says no" 1 and "order" 0.
        EXPECT_EQ(messages.shown().size() - vorher, std::size_t(*f.antwort ? 1 : 0) + (f.ergebnis == Neunummerierung::Verweigert));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// TEST_P tests run only through an instantiation, so each fixture needs its own line here.
INSTANTIATE_TEST_SUITE_P(Engines, Kopfnummer, ::testing::ValuesIn(test::engines()), test::EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, Buchungsdatum, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
