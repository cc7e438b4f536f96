#include "KostenTenant.h"

#include "platform/db/Cursor.h"

using namespace mivo;
using mivo::test::dz;
using mivo::test::KostenTenant;
using mivo::test::t;

namespace {

class NachkalkFamilie : public KostenTenant {
protected:
    void SetUp() override {
        KostenTenant::SetUp();
        arb = schritt("Montage", 10);
        per = werker("Meyer");
    }
    qint64 arb = 0, per = 0;
};

// An offer takes in the orders made from it, unless "angebot_nachkalk" is "1"; an invoice takes
// in the order behind its delivery note unless "rechnung_nachkalk" is "1".
TEST_P(NachkalkFamilie, ChainDocumentsJoinByTheSettings) {
    const qint64 angebot = beleg(10, {{t("auf_nnkstatus"), 2}});
    const qint64 auftrag = beleg(11, {{t("auf_ndach"), angebot}});
    const qint64 lieferschein = beleg(14, {{t("auf_ndach"), auftrag}});
    const qint64 rechnung = beleg(13, {{t("auf_ndach"), lieferschein}, {t("auf_nnkstatus"), 2}});
    buchung(per, arb, angebot, 0, tag, 1);
    buchung(per, arb, auftrag, 0, tag, 2);
    EXPECT_EQ(kalk(angebot).summen.nistzeit, dz("3"));
    EXPECT_EQ(kalk(rechnung).summen.nistzeit, dz("2"));
    setting("angebot_nachkalk", "1");
    setting("rechnung_nachkalk", "1");
    EXPECT_EQ(kalk(angebot).summen.nistzeit, dz("1"));
    EXPECT_EQ(kalk(rechnung).summen.nistzeit, dz("0"));
}

// Of positions with revisions 0 and 2 only those of revision 2 are costed; cancelled ones never;
// -1 leaves the positions numbered 910 to 940 and 999 out.
TEST_P(NachkalkFamilie, HighestRevisionAndPositionExclusions) {
    const qint64 auf = beleg(11, {{t("auf_nnkstatus"), 2}});
    const qint64 alt = position(auf, "1", 1, {{t("adt_nrev"), 0}});
    const qint64 neu = position(auf, "1", 1, {{t("adt_nrev"), 2}});
    const qint64 storniert = position(auf, "2", 1, {{t("adt_nrev"), 2}, {t("adt_lstorno"), true}});
    const qint64 sonder = position(auf, "910", 1, {{t("adt_nrev"), 2}});
    buchung(per, arb, auf, alt, tag, 1);
    buchung(per, arb, auf, neu, tag, 2);
    buchung(per, arb, auf, storniert, tag, 4);
    buchung(per, arb, auf, sonder, tag, 8);
    EXPECT_EQ(kalk(auf).summen.nistzeit, dz("10"));
    EXPECT_EQ(kalk(auf, -1).summen.nistzeit, dz("2"));
}

// The write-back only for a whole document without period: with a position or a period the
// order record is left as it was.
TEST_P(NachkalkFamilie, WriteBackOnlyForTheWholeDocumentWithoutPeriod) {
    const qint64 auf = beleg(11, {{t("auf_nnkstatus"), 2}, {t("auf_nwert"), 500}});
    const qint64 adt = position(auf, "1");
    buchung(per, arb, auf, adt, tag, 2);
    struct Fall {
        const char* name;
        qint64 nadtid;
        QDate von, bis;
        bool geschrieben;
    };
    for (const Fall& f : {Fall{"Position", adt, {}, {}, false}, Fall{"Zeitraum", 0, tag.addDays(-1), tag, false}, Fall{"ganz", 0, {}, {}, true}}) {
        SCOPED_TRACE(f.name);
        auto s = session();
        db::Cursor& c = s->openTable(t("auftrag"), t("auftrag"), db::OpenSpec::byKey(t("auf_nid"), auf));
        sales::postcosting::NachkalkAufruf a;
        a.nid = auf;
        a.nadtid = f.nadtid;
        a.dvon = f.von;
        a.dbis = f.bis;
        a.lsave = true;
        ASSERT_TRUE(production::costing::nachkalk(*s, a));
        EXPECT_EQ(s->hasPendingChanges(), f.geschrieben);
        EXPECT_EQ(c.value(t("auf_nistzeit")).toDecimal(), f.geschrieben ? dz("2") : db::Decimal(0));
    }
}

// A period with one date only, a period ending before it starts and a document that does not
// exist: the German reason, no result and nothing written.
TEST_P(NachkalkFamilie, BadCallsSayWhyAndWriteNothing) {
    const qint64 auf = beleg(11);
    struct Fall {
        const char* name;
        qint64 nid;
        QDate von, bis;
        const char* meldung;
    };
    for (const Fall& f : {Fall{"nur von", auf, tag, {}, "Bitte geben Sie für den Zeitraum ein Anfangs- und ein Enddatum an."},
                          Fall{"nur bis", auf, {}, tag, "Bitte geben Sie für den Zeitraum ein Anfangs- und ein Enddatum an."},
                          Fall{"verkehrt", auf, tag, tag.addDays(-1), "Das Enddatum des Zeitraums liegt vor dem Anfangsdatum."},
                          Fall{"kein Beleg", 999999, {}, {}, "Auftrag nicht gefunden"}}) {
        SCOPED_TRACE(f.name);
        auto s = session();
        sales::postcosting::NachkalkAufruf a;
        a.nid = f.nid;
        a.dvon = f.von;
        a.dbis = f.bis;
        a.lsave = true;
        EXPECT_FALSE(production::costing::nachkalkMitMeldung(*s, a));
        EXPECT_EQ(messages.shownTexts().last(), t(f.meldung));
        EXPECT_FALSE(s->hasPendingChanges());
    }
    EXPECT_EQ(production::costing::nachkalkSpeichern(*session(), 999999), t("Auftrag nicht gefunden"));
}

INSTANTIATE_TEST_SUITE_P(Engines, NachkalkFamilie, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
