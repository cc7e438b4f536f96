// The value block's spreads over the positions (fixed price, transport costs by price or by
// weight) and the transport-cost command; all of them stay in the document's buffers.
#include "tests/sales/documents/editor/WerteTenant.h"

#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Festpreisverteilung.h"
#include "sales/documents/editor/Frachtkosten.h"
#include "sales/documents/editor/Staffelvorgabe.h"
#include "sales/documents/editor/Transportverteilung.h"
#include "sales/shipping/Transportkosten.h"

namespace mivo {
namespace {

using sales::SalesDocument;
using test::s;

// The text must parse as a decimal, because the result is dereferenced without a check.
db::Decimal dez(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }

// Fixture for the value tests. Documents, positions and articles without discount are created
// through the base class, while the helpers here open the way from a buffered edit to a stored
// one.
class Werte : public test::WerteTenant {
public:
    // Creates an order (kind 11) from the given header fields. The subject is inserted last, so it
    // replaces an auf_cbetreff passed in by the caller.
    qint64 auftrag(QVariantMap v = {}) {
        v.insert(s("auf_cbetreff"), s("Halle"));
        return dokument(11, std::move(v));
    }
    // Saves the whole document in one call. doc.stand goes along with the session and the header
    // cursor, so the state the editor functions left there, such as lpricechanged, reaches the
    // save.
    bool speichern(SalesDocument& doc) { return sales::speichern(doc.session(), doc.auftrag(), doc.stand); }
    // Writes into the cursor's buffer only, as a bound input box would. Nothing reaches the
    // database until speichern runs.
    static void setze(SalesDocument& doc, const char* alias, const char* feld, const char* wert) {
        doc.cursor(alias).setValue(s(feld), db::Value(dez(wert)));
    }
};

// Each case gives the positions before and after one entered fixed price. The functions solve one
// common discount from the base prices: 600 + 400 = 1000 entered as 900 gives 10 %, so 540 and
// 360.
TEST_P(Werte, AFixedPriceIsSolvedOnBaseValuesAndLeavesNonDiscountablePositionsAlone) {
    struct Zeile {
        const char* vko;
        const char* rab;  // the position's own discount
        const char* vkVorher;
        bool keinRabatt;
        const char* vk;   // expected afterwards
        const char* rabNachher;
    };
    struct Fall {
        const char* name;
        const char* belegrabatt;
        // The value typed into the box. It is the document's value after the document discount, so
        // with 10 % the 810 stands for 900 over the positions, and 900 of 1000 again gives 10 % on
        // each.
        const char* wert;
        std::vector<Zeile> zeilen;
    };
    // In the third case the own discount of 20 % is replaced and not stacked: 800 of the base 1000
    // is 20 % on both lines. In the fourth the fixed 100 is taken off first, leaving 900 to be
    // reached from 1000.
    const Fall faelle[] = {
        {"600 + 400 entered as 900", "0", "900",
         {{"600", "0", "600", false, "540.00", "10.00"}, {"400", "0", "400", false, "360.00", "10.00"}}},
        {"1000 with a document discount of 10 % entered as 810", "10", "810",
         {{"600", "0", "600", false, "540.00", "10.00"}, {"400", "0", "400", false, "360.00", "10.00"}}},
        {"own discounts end on the entered value", "0", "800",
         {{"500", "20", "400", false, "400.00", "20.00"}, {"500", "0", "500", false, "400.00", "20.00"}}},
        {"a non-discountable position keeps its price", "0", "1000",
         {{"600", "0", "600", false, "540.00", "10.00"},
          {"400", "0", "400", false, "360.00", "10.00"},
          {"100", "0", "100", true, "100.00", "0.00"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The fixed-price flag and the document discount belong to the header, so they have to be
        // stored before the document is opened.
        const qint64 id = auftrag({{s("auf_lfestpreis"), true}, {s("auf_nrab2"), s(f.belegrabatt)}});
        std::vector<qint64> ids;
        for (const Zeile& z : f.zeilen) {
            // The row keeps base price, own discount and resulting price side by side. In the
            // third case that is 500, 20 and 400, which shows that the solution starts from 500
            // and not from 400.
            ids.push_back(pos(id, z.vko, "1", {{s("adt_nrab"), s(z.rab)}, {s("adt_nvk"), s(z.vkVorher)}}));
            if (z.keinRabatt)
                ohneRabatt(ids.back());
        }
        // An internal position takes no part.
        const qint64 intern = pos(id, "50", "1", {{s("adt_lintpos"), true}});
        auto doc = oeffnen(id);
        // The answer has to be in place before the call, because the question is asked and
        // answered inside festpreisVerlassen.
        messages.answerMessage(frame::ResultYes);
        EXPECT_TRUE(sales::festpreisVerlassen(*doc, dez(f.wert)));
        // Stops the test here if no question came, since back() on an empty list is undefined.
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, s(sales::kFestpreisFrage));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(imPuffer(*doc, ids[i], "adt_nvk"), s(f.zeilen[i].vk)) << i;
            EXPECT_EQ(imPuffer(*doc, ids[i], "adt_nrab"), s(f.zeilen[i].rabNachher)) << i;
            // Reads the stored row next to the buffered one. The old discount must still be there,
            // otherwise closing the form without saving could not discard the spread.
            EXPECT_EQ(gespeichert(ids[i], "adt_nrab"), dez(f.zeilen[i].rab).toString(2)) << "buffered until the save";
        }
        // The internal position keeps its 50.00 and is also missing from the total: with 540 + 360
        // the document's value is 900 and not 950.
        EXPECT_EQ(imPuffer(*doc, intern, "adt_nvk"), s("50.00"));
        // Compared as numbers, so that the scale of the stored decimal (900 or 900.00) makes no
        // difference.
        EXPECT_EQ(wert(*doc, SalesDocument::kZusatz, "afz_nfestpreiswert").toDouble(), dez(f.wert).toDouble());
        ASSERT_TRUE(speichern(*doc)) << messages.shownTexts().join(u'|').toStdString();
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(gespeichert(ids[i], "adt_nvk"), s(f.zeilen[i].vk)) << i;
        // The save must end on exactly the entered value, which also shows that the total it
        // stores agrees with the spread positions.
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", id), dez(f.wert).toString(2));
    }
}

TEST_P(Werte, TheFixedPriceQuestionComesOnlyForAChangedValueAndNoStillKeepsTheValue) {
    // The header says 1000 although its only position is worth 600. The first call below therefore
    // shows that the entry is compared with the header's value and not with the sum of the
    // positions.
    const qint64 id = auftrag({{s("auf_lfestpreis"), true}, {s("auf_nwert"), s("1000")}});
    const qint64 a = pos(id, "600");
    auto doc = oeffnen(id);
    // Leaving the box with the value it had asks nothing.
    EXPECT_FALSE(sales::festpreisVerlassen(*doc, dez("1000")));
    EXPECT_TRUE(messages.shown().empty());
    // Answering No makes the call return false and leaves the position at 600.00, yet the typed
    // 900 is kept both as the fixed-price value and as the header's value.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(sales::festpreisVerlassen(*doc, dez("900")));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(imPuffer(*doc, a, "adt_nvk"), s("600.00"));
    EXPECT_EQ(wert(*doc, SalesDocument::kZusatz, "afz_nfestpreiswert").toDouble(), 900.0);
    EXPECT_EQ(doc->auftrag().value(s("auf_nwert")).toDecimal().toString(2), s("900.00"));
    // "AbfrageFestpreis" other than "0": never asked.
    frame::saveglobsetting(s("AbfrageFestpreis"), s("1"));
    // 800 differs from the 900 kept before, so an unchanged value can't be the reason for the
    // silence; the setting alone suppresses the question. The message count stays at 1.
    EXPECT_FALSE(sales::festpreisVerlassen(*doc, dez("800")));
    EXPECT_EQ(messages.shown().size(), 1u);
}

// A position's share is the costs times its part of the whole, and it is added to the position's
// price. By price, 100 over 10 and 30 gives 100 * 10 / 40 = 25.00 and 75.00, so the prices become
// 35.00 and 105.00.
TEST_P(Werte, TransportCostsAreSpreadByPriceOrWeightWithTheRemainderOnTheFirstPosition) {
    struct Fall {
        const char* name;
        sales::Verteilung art;
        const char* kosten;
        const char* gewicht;  // the header's total weight
        std::vector<std::pair<const char*, const char*>> positionen;  // base price, unit weight
        // Expected transport share and price per position, in the order of `positionen`; all three
        // lists must have the same length because one index runs through them.
        std::vector<const char*> anteile, preise;
        const char* wert;
    };
    // The last case covers rounding: three shares of 33.33 make 99.99, and the missing 0.01 goes
    // to the first position as 33.34. Without it the total would be 129.99 instead of 130.00.
    const Fall faelle[] = {
        {"100 by price over 10 and 30", sales::Verteilung::NachPreis, "100", "0", {{"10", "0"}, {"30", "0"}}, {"25.00", "75.00"},
         {"35.00", "105.00"}, "140.00"},
        {"100 by weight over 10 and 30 kg", sales::Verteilung::NachGewicht, "100", "40", {{"50", "10"}, {"50", "30"}},
         {"25.00", "75.00"}, {"75.00", "125.00"}, "200.00"},
        {"the remainder of 100 over three equal prices", sales::Verteilung::NachPreis, "100", "0",
         {{"10", "0"}, {"10", "0"}, {"10", "0"}}, {"33.34", "33.33", "33.33"}, {"43.34", "43.33", "43.33"}, "130.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = auftrag({{s("auf_ntk"), s(f.kosten)}});
        std::vector<qint64> ids;
        for (const auto& [vko, gew] : f.positionen)
            ids.push_back(pos(id, vko, "1", {{s("adt_ngew"), s(gew)}}));
        auto doc = oeffnen(id);
        // The total weight is set by hand in the buffer of the additional data, since spreading by
        // weight divides by this field: 100 * 10 / 40 = 25.00 for the first position.
        setze(*doc, SalesDocument::kZusatz, "afz_ngesgew", f.gewicht);
        ASSERT_TRUE(sales::transportVerteilen(*doc, f.art));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(imPuffer(*doc, ids[i], "adt_ntk"), s(f.anteile[i])) << i;
            EXPECT_EQ(imPuffer(*doc, ids[i], "adt_nvk"), s(f.preise[i])) << i;
            EXPECT_EQ(gespeichert(ids[i], "adt_ntk"), s("0.00")) << "buffered until the save";
        }
        // The header's total must already follow in the buffer, before any save: 75.00 + 125.00 =
        // 200.00 in the weight case.
        EXPECT_EQ(doc->auftrag().value(s("auf_nwert")).toDecimal().toString(2), s(f.wert));
        ASSERT_TRUE(speichern(*doc)) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(gespeichert(ids[0], "adt_nvk"), s(f.preise[0]));
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", id), s(f.wert));
    }
}

// Covers the two ways to leave everything as it is: a total weight of zero, and a box that was
// left without typing.
TEST_P(Werte, NothingIsSpreadWithoutWeightOrWhenTheBoxWasOnlyPassed) {
    const qint64 id = auftrag({{s("auf_ntk"), s("100")}});
    // The position does have a weight of 5. The refusal below therefore depends on the header's
    // total weight, which is set to 0.
    const qint64 a = pos(id, "10", "1", {{s("adt_ngew"), s("5")}});
    auto doc = oeffnen(id);
    setze(*doc, SalesDocument::kZusatz, "afz_ngesgew", "0");
    // Clears the pending state left by the line above. Only then does hasPendingChanges tell
    // whether transportVerteilen itself wrote something.
    doc->session().commitAll();
    EXPECT_FALSE(sales::transportVerteilen(*doc, sales::Verteilung::NachGewicht));
    EXPECT_FALSE(doc->cursor(SalesDocument::kPositionen).hasPendingChanges());
    EXPECT_FALSE(doc->auftrag().hasPendingChanges()) << "not even the totals";

    // Tabbing through the box: no question, no spread, no price mark.
    EXPECT_FALSE(sales::transportkostenVerlassen(*doc, false));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(doc->stand.lpricechanged);
    // Typed: the question decides; No spreads by weight.
    setze(*doc, SalesDocument::kZusatz, "afz_ngesgew", "5");
    messages.answerMessage(frame::ResultNo);
    // The second argument says whether something was typed. With the only position weighing 5 of
    // 5, the spread by weight puts the full 100.00 on it.
    EXPECT_TRUE(sales::transportkostenVerlassen(*doc, true));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, s(sales::kVerteilenFrage));
    EXPECT_EQ(messages.shown()[0].title, s(sales::kVerteilenTitel));
    EXPECT_TRUE(doc->stand.lpricechanged);
    EXPECT_EQ(imPuffer(*doc, a, "adt_ntk"), s("100.00"));
}

// Works on a plain list of steps and needs no database, hence TEST and not TEST_P. A step fits
// when country, postcode range or area, and weight limit all fit; of the fitting steps the lowest
// price wins.
TEST(Transportpreis, TheCheapestStepOfTheCountryByRangeAreaAndWeight) {
    using sales::transport::Preisstufe;
    // Each row holds the range from and to, the weight limit, the price, the country and the area
    // names. A row with neither range nor area, such as the one for 60.00, serves the rest of its
    // country.
    const std::vector<Preisstufe> stufen = {
        {s("100"), s("199"), dez("50"), dez("30.00"), s("D"), {}},
        {s("100"), s("199"), dez("100"), dez("45.00"), s("D"), {}},
        {{}, {}, dez("100"), dez("60.00"), s("D"), {}},
        {s("01"), s("02"), dez("1000"), dez("12.00"), s("D"), {}},
        {s("4"), s("5"), dez("1000"), dez("14.00"), s("DK"), {}},
        {{}, {}, dez("10"), dez("5.00"), s("A"), s("Tirol")},
        {{}, {}, dez("20"), dez("25.00"), s("A"), s("Tirol, Vorarlberg")},
        {{}, {}, dez("50"), dez("20.00"), s("A"), s("Tirol")},
    };
    struct Fall {
        const char* plz;
        const char* land;
        const char* gewicht;
        const char* preis;  // empty: the message
        const char* fehler;
    };
    // Ranges behave like text: 01234 lies between 01 and 02, and 451 between 4 and 5, but 501
    // sorts after 5 and finds nothing. Tirol at 15 kg gets 20.00 from the 50 kg step, not 25.00
    // from the tighter 20 kg step. Area names ignore case, while the country code doesn't: "d" is
    // an unknown country.
    const Fall faelle[] = {
        {"123", "D", "40", "30.00", ""},
        {"123", "D", "80", "45.00", ""},
        {"220", "D", "40", "60.00", ""},
        {"123", "D", "120", "", sales::transport::kKeineDaten},
        {"01234", "D", "5", "12.00", ""},
        {"451", "DK", "5", "14.00", ""},
        {"501", "DK", "5", "", sales::transport::kKeineDaten},
        {"tirol", "A", "15", "20.00", ""},
        {"vorarlberg", "A", "15", "25.00", ""},
        {"", "A", "1", "", sales::transport::kKeineDaten},
        {"123", "d", "40", "", sales::transport::kKeinLand},
        {"123", "F", "40", "", sales::transport::kKeinLand},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.plz) + "/" + f.land + "/" + f.gewicht);
        const sales::transport::Preis p = sales::transport::transportpreis(stufen, s(f.plz), s(f.land), dez(f.gewicht));
        // Exactly one of the two outcomes is checked: a price, or no price together with its
        // message.
        if (*f.preis) {
            ASSERT_TRUE(p.preis);
            EXPECT_EQ(p.preis->toString(2), s(f.preis));
        } else {
            EXPECT_FALSE(p.preis);
            EXPECT_EQ(p.fehler, s(f.fehler));
        }
    }
}

// Runs the whole command: shipping method, suggested postcode, the user's answer, the matching
// step, then the spread by weight. A case that stops on the way must leave costs and positions as
// they were.
TEST_P(Werte, FreightCostsComeFromTheShippingMethodAndAreSpreadByWeight) {
    const qint64 vsd = versandart("Spedition");
    const qint64 leer = versandart("ohne Stufen");
    stufe(vsd, "100", "199", "50", "30.00");
    stufe(vsd, "", "", "100", "60.00");
    // The customer has a postcode but an empty country, and the prompt is still offered "D".
    const qint64 kunde2 = adresse("SCHMIDT", {{s("adr_cplz"), s("123")}, {s("adr_cland"), s("")}});
    struct Fall {
        const char* name;
        QVariantMap kopf;
        // What the prompt returns, as "postcode,country". No value means the user cancelled, which
        // ends the command without a message, unlike the empty answer ",".
        std::optional<QString> antwort;
        const char* vorschlagPlz;
        const char* meldung;  // empty: none
        const char* kosten;   // auf_ntk afterwards
    };
    // In the last case the postcode comes from the delivery block: 01234 is taken, not the 1 of "1
    // Weg". The answer 220 then lies outside 100 to 199, so the step without a range gives 60.00.
    // The answer "123 , D " shows that blanks around both parts are ignored.
    const Fall faelle[] = {
        {"no shipping method", {}, s("123,D"), "", sales::kKeineVersandart, "7.00"},
        {"a method without steps", {{s("auf_nvsdid"), leer}}, s("123,D"), "", sales::kKeineTransportkosten, "7.00"},
        {"cancelled", {{s("auf_nvsdid"), vsd}}, std::nullopt, "123", "", "7.00"},
        {"an empty answer", {{s("auf_nvsdid"), vsd}}, s(","), "123", sales::kKeineAngabe, "7.00"},
        {"an unknown country", {{s("auf_nvsdid"), vsd}}, s("123,d"), "123", sales::transport::kKeinLand, "7.00"},
        {"the customer's postcode", {{s("auf_nvsdid"), vsd}}, s("123 , D "), "123", "", "30.00"},
        {"the delivery block's postcode", {{s("auf_nvsdid"), vsd}, {s("auf_mans"), s("Firma\n1 Weg\n01234 Dresden\nSachsen")}},
         s("220,D"), "01234", "", "60.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QVariantMap kopf = f.kopf;
        // Costs of 7 are present beforehand, so a stopped command can be told from one that
        // overwrote them with zero.
        kopf.insert(s("auf_ntk"), s("7"));
        kopf.insert(s("auf_nadrid"), kunde2);
        const qint64 id = auftrag(kopf);
        const qint64 a = pos(id, "10", "1", {{s("adt_ngew"), s("40")}});
        auto doc = oeffnen(id);
        setze(*doc, SalesDocument::kZusatz, "afz_ngesgew", "40");
        QString vorgeschlagen, land;
        sales::BelegformDienste d;
        // Takes the place of the input dialog: it records what would be suggested and returns the
        // case's answer.
        d.inputtransport = [&](SalesDocument&, const QString& plz, const QString& l) {
            vorgeschlagen = plz;
            land = l;
            return f.antwort;
        };
        sales::setBelegformDienste(d);
        // Messages pile up over the cases, so each one is measured against the count before its
        // call.
        const std::size_t vorher = messages.shown().size();
        const bool gesetzt = sales::frachtkostenBerechnen(*doc);
        EXPECT_EQ(gesetzt, !*f.meldung && f.antwort.has_value());
        if (*f.meldung) {
            ASSERT_EQ(messages.shown().size(), vorher + 1);
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
            EXPECT_EQ(messages.shown().back().title, s("Fehler"));
        } else {
            EXPECT_EQ(messages.shown().size(), vorher);
        }
        if (*f.vorschlagPlz) {
            EXPECT_EQ(vorgeschlagen, s(f.vorschlagPlz));
            EXPECT_EQ(land, s("D"));
        }
        EXPECT_EQ(doc->auftrag().value(s("auf_ntk")).toDecimal().toString(2), s(f.kosten));
        // The costs found are spread by weight at once; otherwise the position is untouched.
        EXPECT_EQ(imPuffer(*doc, a, "adt_ntk"), gesetzt ? s(f.kosten) : s("0.00"));
        EXPECT_EQ(gespeichert(a, "adt_ntk"), s("0.00"));
    }
}

// An empty first quantity stands for a scale not yet filled in. Once it is set, here to 5, the
// call returns false and the second quantity stays 50 instead of becoming 2.
TEST_P(Werte, ScalePricesGetTheDefaultTiersOnlyWhenTheFirstIsEmpty) {
    const qint64 leer = dokument(10);
    const qint64 gesetzt = dokument(10, {{s("auf_nmenge1"), 5}, {s("auf_nmenge2"), 50}});
    auto a = oeffnen(leer);
    EXPECT_TRUE(sales::staffelnVorgeben(*a));
    QStringList mengen;
    for (const char* f : {"auf_nmenge1", "auf_nmenge2", "auf_nmenge3", "auf_nmenge4", "auf_nmenge5", "auf_nmenge6", "auf_nmenge7",
                          "auf_nmenge8", "auf_nmenge9"})
        mengen << a->auftrag().value(s(f)).toDecimal().shortest();
    EXPECT_EQ(mengen.join(u','), s("1,2,3,4,5,10,15,20,25"));
    auto b = oeffnen(gesetzt);
    EXPECT_FALSE(sales::staffelnVorgeben(*b));
    EXPECT_EQ(b->auftrag().value(s("auf_nmenge2")).toDecimal().shortest(), s("50"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Werte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
