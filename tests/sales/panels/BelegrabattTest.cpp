#include "tests/sales/panels/KonditionenTenant.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "sales/panels/Belegrabatt.h"

namespace mivo::test {
namespace {

namespace panels = sales::panels;
using panels::Rabattfeld;

class BelegrabattTest : public KonditionenTenant {
public:
    QString gepuffert(sales::SalesDocument& doc, qint64 pos, const char* feld) {
        return QString::number(puffer(doc, sales::SalesDocument::kPositionen, pos, feld).toDouble(), 'f', 2);
    }
    QString kopf(sales::SalesDocument& doc, const char* feld) {
        return QString::number(doc.auftrag().value(s(feld)).toDecimal().toDouble(), 'f', 2);
    }
};

db::Decimal d(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }

// The discount goes into each position by the unit-price rule: price unit 0 prices as 1,
// progress invoices scale by the progress, fixed-price positions keep discount and price and
// are named once each.
TEST_P(BelegrabattTest, DiscountRepricesEveryPositionButFixedOnes) {
    struct Fall {
        const char* name;
        int rgtyp;
        QVariantMap pos;
        const char* vk;   // expected unit price at 10 %
        const char* rab;  // expected position discount
    };
    const std::vector<Fall> faelle = {
        {"plain", 1, {{s("adt_nvko"), s("100")}}, "90.00", "10.00"},
        {"price unit 0 counts as 1", 1, {{s("adt_nvko"), s("100")}, {s("adt_nvpe"), 0}}, "90.00", "10.00"},
        {"price unit 10", 1, {{s("adt_nvko"), s("100")}, {s("adt_nvpe"), 10}}, "9.00", "10.00"},
        {"transport share and surcharge", 1, {{s("adt_nvko"), s("100")}, {s("adt_ntk"), s("20")}, {s("adt_ntz"), s("5")}}, "113.40", "10.00"},
        {"down-payment invoice at 50 %", 3, {{s("adt_nvko"), s("100")}, {s("adt_nfort"), s("50")}}, "45.00", "10.00"},
        {"final invoice at 33.33 %", 2, {{s("adt_nvko"), s("100")}, {s("adt_nfort"), s("33.33")}}, "30.00", "10.00"},
        {"fixed price", 1, {{s("adt_nvko"), s("100")}, {s("adt_nvk"), s("77")}, {s("adt_lfixpreis"), true}, {s("adt_nrab"), s("3")}}, "77.00", "3.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = belegMitZusatz(sales::belegart::kAuftrag, {{s("auf_nrgtyp"), f.rgtyp}});
        QVariantMap v = f.pos;
        const qint64 pos = preisPosition(auf, "001", v.value(s("adt_nvko")).toString().toUtf8().constData(), v);
        auto doc = oeffnen(auf);
        const size_t vorher = messages.shown().size();
        const bool fest = v.value(s("adt_lfixpreis")).toBool();
        if (fest)
            messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(panels::rabattVerlassen(*doc, Rabattfeld::InPositionen, d("10")));
        EXPECT_EQ(gepuffert(*doc, pos, "adt_nvk"), s(f.vk));
        EXPECT_EQ(gepuffert(*doc, pos, "adt_nrab"), s(f.rab));
        EXPECT_EQ(kopf(*doc, "auf_nwert"), s(f.vk));
        EXPECT_TRUE(doc->stand.lpricechanged);
        ASSERT_EQ(messages.shown().size(), vorher + (fest ? 1 : 0));
        if (fest) {
            EXPECT_EQ(messages.shown().back().text, s("Position 001: Preis ist fix und wird nicht angepasst!!"));
        }
        // Nothing is written before the document is saved.
        EXPECT_EQ(amount("auftragdetail", "adt_nrab", "adt_nid", pos), fest ? s("3.00") : s("0.00"));
        ASSERT_TRUE(doc->session().commitAll());
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", pos), s(f.vk));
        EXPECT_EQ(amount("auftrag", "auf_nrab", "auf_nid", auf), s("10.00"));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// Leaving the box with the value it has re-prices nothing and repeats no message; a changed
// value stays in the buffers, so cancelling the form keeps the stored positions as they were.
TEST_P(BelegrabattTest, OnlyAChangedDiscountTouchesThePositions) {
    const qint64 auf = belegMitZusatz(sales::belegart::kAuftrag, {{s("auf_nrab"), s("10")}});
    const qint64 eigen = preisPosition(auf, "001", "100", {{s("adt_nrab"), s("25")}, {s("adt_nvk"), s("75")}});
    preisPosition(auf, "002", "50", {{s("adt_lfixpreis"), true}});
    auto doc = oeffnen(auf);
    EXPECT_FALSE(panels::rabattVerlassen(*doc, Rabattfeld::InPositionen, d("10.00")));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(doc->cursor(sales::SalesDocument::kPositionen).hasPendingChanges());
    EXPECT_FALSE(doc->stand.lpricechanged);
    EXPECT_EQ(gepuffert(*doc, eigen, "adt_nrab"), s("25.00"));

    messages.answerMessage(frame::ResultOk);
    ASSERT_TRUE(panels::rabattVerlassen(*doc, Rabattfeld::InPositionen, d("20")));
    EXPECT_EQ(messages.shown().size(), 1u);
    doc->session().revertAll();
    EXPECT_EQ(amount("auftragdetail", "adt_nrab", "adt_nid", eigen), s("25.00"));
    EXPECT_EQ(amount("auftrag", "auf_nrab", "auf_nid", auf), s("10.00"));
}

// With the global setting "rabatte" other than "0" the box only stores the document discount;
// the separate discount never touches the positions and only moves the value.
TEST_P(BelegrabattTest, StoredOnlyDiscounts) {
    const qint64 auf = belegMitZusatz(sales::belegart::kAuftrag);
    const qint64 pos = preisPosition(auf, "001", "200");
    auto doc = oeffnen(auf);
    EXPECT_TRUE(panels::rabattVerlassen(*doc, Rabattfeld::Separat, d("5")));
    EXPECT_EQ(gepuffert(*doc, pos, "adt_nvk"), s("200.00"));
    EXPECT_EQ(kopf(*doc, "auf_nrab2"), s("5.00"));
    EXPECT_EQ(kopf(*doc, "auf_nwert"), s("190.00"));
    EXPECT_FALSE(doc->stand.lpricechanged);

    frame::saveglobsetting(s("rabatte"), s("1"));
    EXPECT_TRUE(panels::rabattVerlassen(*doc, Rabattfeld::InPositionen, d("10")));
    EXPECT_EQ(kopf(*doc, "auf_nrab"), s("10.00"));
    EXPECT_EQ(gepuffert(*doc, pos, "adt_nrab"), s("0.00"));
    EXPECT_EQ(gepuffert(*doc, pos, "adt_nvk"), s("200.00"));
    frame::saveglobsetting(s("rabatte"), s("0"));
}

TEST(Zielrabatt, DiscountFromTargetAndValue) {
    struct Fall {
        const char* ziel;
        const char* basis;
        std::optional<const char*> rabatt;
    };
    const std::vector<Fall> faelle = {
        {"360", "400", "10.00"}, {"500", "400", "-25.00"}, {"400", "400", "0.00"}, {"333.33", "1000", "66.67"},
        {"0", "400", std::nullopt}, {"-5", "400", std::nullopt}, {"100", "0", std::nullopt}, {"100", "-20", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.ziel) + " of " + f.basis);
        const auto r = panels::zielrabatt(d(f.ziel), d(f.basis));
        ASSERT_EQ(r.has_value(), f.rabatt.has_value());
        if (r) {
            EXPECT_EQ(r->toString(2), QString::fromUtf8(*f.rabatt));
        }
    }
    EXPECT_EQ(panels::betragLesen(s("1.234,56")).toString(2), s("1234.56"));
    EXPECT_EQ(panels::betragLesen(s(" 360 ")).toString(2), s("360.00"));
    EXPECT_EQ(panels::betragLesen(s("12.5")).toString(2), s("12.50"));
    EXPECT_TRUE(panels::betragLesen(s("zehn")).isZero());
}

// The target price: the discount is solved on the value without it; closing the input (the
// preset comes back) and a target of 0 or less leave the document as it was.
TEST_P(BelegrabattTest, TargetPrice) {
    struct Fall {
        const char* name;
        Rabattfeld feld;
        QVariant antwort;  // invalid: the preset comes back
        const char* rabatt;
        const char* wert;
        bool meldung;
    };
    const std::vector<Fall> faelle = {
        {"target below", Rabattfeld::InPositionen, s("360"), "10.00", "360.00", false},
        {"target above gives a surcharge", Rabattfeld::InPositionen, s("500,00"), "-25.00", "500.00", false},
        {"input closed", Rabattfeld::InPositionen, {}, "5.00", "380.00", false},
        {"target 0", Rabattfeld::InPositionen, s("0"), "5.00", "380.00", true},
        {"negative target", Rabattfeld::InPositionen, s("-10"), "5.00", "380.00", true},
        {"no number", Rabattfeld::InPositionen, s("viel"), "5.00", "380.00", true},
        {"separate discount", Rabattfeld::Separat, s("300"), "25.00", "300.00", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = belegMitZusatz(sales::belegart::kAuftrag);
        preisPosition(auf, "001", "100");
        preisPosition(auf, "002", "300");
        auto doc = oeffnen(auf);
        // The document stands at 5 % in its positions: 380.
        ASSERT_TRUE(panels::rabattVerlassen(*doc, Rabattfeld::InPositionen, d("5")));
        ASSERT_EQ(kopf(*doc, "auf_nwert"), s("380.00"));
        if (f.feld == Rabattfeld::Separat) {
            ASSERT_TRUE(panels::rabattVerlassen(*doc, Rabattfeld::InPositionen, d("0")));
        }
        const size_t vorher = messages.shown().size();
        if (f.meldung)
            messages.answerMessage(frame::ResultOk);
        messages.answerInput(f.antwort.isValid() ? f.antwort : QVariant(kopf(*doc, "auf_nwert").replace(u'.', u',')));
        panels::zielpreis(*doc, f.feld);
        ASSERT_GT(messages.shown().size(), vorher);
        EXPECT_EQ(messages.shown()[vorher].kind, s("input"));
        EXPECT_EQ(messages.shown()[vorher].text, s("Bitte Zielpreis vorgeben"));
        EXPECT_EQ(kopf(*doc, f.feld == Rabattfeld::Separat ? "auf_nrab2" : "auf_nrab"), s(f.rabatt));
        EXPECT_EQ(kopf(*doc, "auf_nwert"), s(f.wert));
        EXPECT_EQ(messages.shown().size(), vorher + (f.meldung ? 2 : 1));
        if (f.meldung) {
            EXPECT_EQ(messages.shown().back().text, s("Der Auftragswert darf nicht 0 sein!"));
            EXPECT_EQ(messages.shown().back().title, s("Achtung"));
        }
    }
    // A document without value cannot be priced to a target.
    auto leer = oeffnen(belegMitZusatz(sales::belegart::kAuftrag));
    messages.answerInput(s("100"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(panels::zielpreis(*leer, Rabattfeld::InPositionen));
    EXPECT_EQ(messages.shown().back().text, s("Der Auftragswert darf nicht 0 sein!"));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// The target prompt opens with the value at discount 0, whichever box it stands beside; Abbrechen
// leaves discount, value and the stored document as they were.
TEST_P(BelegrabattTest, TargetPresetIsTheValueWithoutDiscountAndCancelChangesNothing) {
    for (Rabattfeld feld : {Rabattfeld::InPositionen, Rabattfeld::Separat}) {
        SCOPED_TRACE(feld == Rabattfeld::InPositionen ? "in Positionen" : "separat");
        const qint64 auf = belegMitZusatz(sales::belegart::kAuftrag);
        position(auf, "250", "4", {{s("adt_npos"), s("001")}, {s("adt_nvko"), s("250")}, {s("adt_nvpe"), 1}});
        position(auf, "62.50", "4", {{s("adt_npos"), s("002")}, {s("adt_nvko"), s("62.50")}, {s("adt_nvpe"), 1}});
        auto doc = oeffnen(auf);
        ASSERT_TRUE(panels::rabattVerlassen(*doc, feld, d("4")));
        ASSERT_EQ(kopf(*doc, "auf_nwert"), s("1200.00"));
        const QVariant gespeichert = field("auftrag", "auf_nwert", "auf_nid", auf);
        const size_t vorher = messages.shown().size();
        messages.answerInput(QVariant());  // Abbrechen
        EXPECT_FALSE(panels::zielpreis(*doc, feld));
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown()[vorher].preset.toString(), s("1250,00"));
        EXPECT_EQ(kopf(*doc, feld == Rabattfeld::Separat ? "auf_nrab2" : "auf_nrab"), s("4.00"));
        EXPECT_EQ(kopf(*doc, "auf_nwert"), s("1200.00"));
        EXPECT_EQ(field("auftrag", "auf_nwert", "auf_nid", auf), gespeichert);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegrabattTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
