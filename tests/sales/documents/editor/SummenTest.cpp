#include "tests/sales/documents/editor/DocumentTenant.h"

#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/BelegSummen.h"

#include <memory>

namespace mivo {
namespace {

using sales::BelegAufruf;
using sales::SalesDocument;
using test::s;

class Summen : public test::DocumentTenant {
public:
    std::unique_ptr<SalesDocument> vorhanden(qint64 id) {
        auto doc = std::make_unique<SalesDocument>(*db);
        BelegAufruf a;
        a.nid = id;
        EXPECT_EQ(sales::belegOeffnen(*doc, a), sales::BelegOeffnung::Offen);
        return doc;
    }
    // Positions worth 300 net, 75 + 45 minutes, 12.5 kg, 3 qm; an internal and a cancelled
    // position that do not count.
    void positionen(qint64 id) {
        position(id, "100", "2", {{s("adt_nsoll_te"), 30}, {s("adt_nsoll_tr"), 15}, {s("adt_ngew"), s("10.5")}, {s("adt_nqm"), 2}});
        position(id, "100", "1", {{s("adt_nsoll_te"), 45}, {s("adt_ngew"), 2}, {s("adt_nqm"), 1}});
        position(id, "999", "1", {{s("adt_lintpos"), true}, {s("adt_nsoll_te"), 600}, {s("adt_ngew"), 50}});
        position(id, "999", "1", {{s("adt_lstorno"), true}, {s("adt_nsoll_te"), 600}, {s("adt_ngew"), 50}});
    }
    static QString t(const db::Decimal& d) { return d.toString(2); }
};

TEST_P(Summen, HeaderBoxesFollowThePositions) {
    struct Fall {
        const char* name;
        QVariantMap kopf;
        QVariantMap zusatz;  // empty: no side row stored
        const char* summe;
        const char* gewicht;
        bool restwert;
    };
    const Fall faelle[] = {
        {"order", {{s("auf_ntk"), s("8.00")}}, {}, "300.00", "12.50", true},
        {"fixed price keeps its sum", {{s("auf_lfestpreis"), true}, {s("auf_nwert"), s("500.00")}}, {}, "500.00", "12.50", true},
        {"manual weight kept", {}, {{s("afz_lgewman"), true}, {s("afz_ngesgew"), s("99.000")}}, "300.00", "99.00", true},
        {"offer shows no open amount", {{s("auf_nstatus"), 10}}, {}, "300.00", "12.50", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QVariantMap kopf = f.kopf;
        const int kind = kopf.take(s("auf_nstatus")).toInt();
        kopf.insert(s("auf_nrestwert"), s("100.00"));
        const qint64 id = dokument(kind ? kind : 11, kopf);
        positionen(id);
        if (!f.zusatz.isEmpty()) {
            QVariantMap z = f.zusatz;
            z.insert(s("afz_naufid"), id);
            insert("auftragzusatz", "afz_nid", z);
        }
        auto doc = vorhanden(id);
        const sales::BelegSummenAnzeige a = sales::awert(*doc);
        EXPECT_EQ(t(a.summe), s(f.summe));
        EXPECT_EQ(t(a.transportkosten), f.kopf.contains(s("auf_ntk")) ? s("8.00") : s("0.00"));
        // Minutes stored, hours shown: 75 + 45 minutes are 2 hours.
        EXPECT_EQ(t(a.zeitStunden), s("2.00"));
        EXPECT_EQ(t(doc->auftrag().value(s("auf_nzeit")).toDecimal()), s("120.00"));
        EXPECT_EQ(t(a.gewicht), s(f.gewicht));
        EXPECT_EQ(t(doc->cursor(SalesDocument::kZusatz).value(s("afz_ngesgew")).toDecimal()), s(f.gewicht));
        EXPECT_EQ(t(a.flaeche), s("3.00"));
        EXPECT_EQ(a.restwertGezeigt, f.restwert);
        if (f.restwert) {
            EXPECT_EQ(t(a.restNetto), s("100.00"));
            EXPECT_EQ(t(a.restBrutto), s("119.00"));
        }
        // Without store nothing is written.
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", id), f.kopf.contains(s("auf_nwert")) ? s("500.00") : s("0.00"));
        EXPECT_EQ(amount("auftrag", "auf_nzeit", "auf_nid", id), s("0.00"));
    }
}

TEST_P(Summen, StoreWritesTheValueAtOnce) {
    const qint64 id = dokument(11);
    positionen(id);
    auto doc = vorhanden(id);
    sales::awert(*doc, true);
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", id), s("300.00"));
    EXPECT_EQ(amount("auftrag", "auf_nwertv", "auf_nid", id), s("300.00"));
}

TEST_P(Summen, PaymentsListAndOpenAmounts) {
    const qint64 id = dokument(13, {{s("auf_nrgtyp"), 1}, {s("auf_nwert"), 1000}});
    position(id, "1000", "1");
    const auto buchung = [&](const char* art, const char* netto, const char* brutto, int tag, qint64 zah) {
        insert("buchungen", "buc_nid",
               {{s("buc_naufid"), id}, {s("buc_cart"), s(art)}, {s("buc_nbetragnetto"), s(netto)},
                {s("buc_nbetragbrutto"), s(brutto)}, {s("buc_ddatum"), QDate(2026, 1, tag)}, {s("buc_nzahid"), zah}});
    };
    buchung("ZA", "400.00", "476.00", 10, 1);
    buchung("ZA", "300.00", "357.00", 12, 2);
    buchung("SK", "20.00", "23.80", 12, 0);
    // The opening refreshes the payments of a stored invoice.
    auto doc = vorhanden(id);
    EXPECT_EQ(t(doc->auftrag().value(s("auf_nrestwert")).toDecimal()), s("280.00"));
    EXPECT_EQ(t(doc->auftrag().value(s("auf_nrestwert2")).toDecimal()), s("333.20"));
    const sales::Restwerte r = sales::refreshzahlungen(*doc);
    ASSERT_EQ(r.zahlungen.size(), 3u);
    EXPECT_EQ(r.zahlungen[0].art, s("ZA"));
    EXPECT_EQ(r.zahlungen[0].datum, QDate(2026, 1, 10));
    EXPECT_EQ(r.zahlungen[2].zahId, 0);
    EXPECT_EQ(t(r.netto), s("280.00"));
    // Read only: the stored open amounts change with the next save.
    EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", id), s("0.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Summen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
