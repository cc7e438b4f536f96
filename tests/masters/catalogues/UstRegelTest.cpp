// Which VAT rate a sales document takes: the latest valid-from date not after the reference
// date, the address's kind, and the revenue account the invoice kind falls back to.
#include "tests/sales/documents/editor/DocumentTenant.h"

#include "masters/catalogues/Ustkonten.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/UstSatzWahl.h"

namespace mivo {
namespace {

using test::s;

class UstRegel : public test::DocumentTenant {
public:
    qint64 satz(int art, const QDate& ab, const char* prozent, QVariantMap mehr = {}) {
        mehr.insert(s("ums_nart"), art);
        mehr.insert(s("ums_nguel"), ab);
        mehr.insert(s("ums_nsatz"), s(prozent));
        mehr.insert(s("ums_cbez"), s("USt %1").arg(s(prozent)));
        return insert("umsatzsteuer", "ums_nid", std::move(mehr));
    }
    qint64 neuerBeleg(qint64 adresse) {
        ctx().nav.akt_ckey = s("RE");
        sales::BelegAufruf a;
        a.nart = 13;
        a.nadrid = adresse;
        sales::SalesDocument doc(*db);
        EXPECT_EQ(sales::belegOeffnen(doc, a, [](sales::SalesDocument&) { return sales::SperrAntwort{}; }),
                  sales::BelegOeffnung::Offen);
        nkonid = wert(doc, sales::SalesDocument::kAuftrag, "auf_nkonid").toLongLong();
        return wert(doc, sales::SalesDocument::kAuftrag, "auf_nust").toLongLong();
    }
    QVariant scalar(const QString& sql) { return db->scalar(sql); }
    qint64 nkonid = 0;
};

TEST_P(UstRegel, TheRateOfTheKindOnTheDate) {
    db->exec(s("DELETE FROM \"umsatzsteuer\""));
    const qint64 r2007 = satz(1, QDate(2007, 1, 1), "19", {{s("ums_cerlkto"), s("8400")}});
    const qint64 r16 = satz(1, QDate(2020, 7, 1), "16", {{s("ums_cerlkto"), s("8410")}});
    const qint64 r2021 = satz(1, QDate(2021, 1, 1), "19",
                              {{s("ums_cerlkto"), s("8400")}, {s("ums_cerlkontoart3"), s("8403")}});
    satz(1, QDate::currentDate().addDays(1), "21");
    const qint64 eu = satz(3, QDate(2007, 1, 1), "0", {{s("ums_cerlkto"), s("8338")}});
    // The ledger accounts the rate form and the schema update make sure of.
    auto ss = std::make_unique<db::DataSession>(*db);
    for (const qint64 r : {r2007, r2021, eu})
        masters::catalogues::kontoErstellen(*ss, r);
    masters::catalogues::kontoErstellen(*ss, r2021, 3);
    struct Fall {
        QDate datum;
        qint64 ust;
    };
    const Fall faelle[] = {{QDate(2020, 6, 30), r2007},
                           {QDate(2020, 7, 1), r16},
                           {QDate(2020, 12, 31), r16},
                           {QDate(2021, 1, 1), r2021},
                           {QDate::currentDate(), r2021}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datum.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(sales::ustSatzWaehlen(*db, {1, 0, {}, f.datum}).ustId, f.ust);
    }

    // A new invoice takes today's rate, not the one dated tomorrow; an address of kind 3 its kind.
    EXPECT_EQ(neuerBeleg(kunde), r2021);
    const qint64 k8400 = scalar(s("SELECT \"kon_nid\" FROM \"konten\" WHERE \"kon_ckonto\" = '8400'")).toLongLong();
    EXPECT_EQ(nkonid, k8400);
    const qint64 ausland = adresse("DUPONT", {{s("adr_numsart"), 3}});
    EXPECT_EQ(neuerBeleg(ausland), eu);
    EXPECT_EQ(nkonid, scalar(s("SELECT \"kon_nid\" FROM \"konten\" WHERE \"kon_ckonto\" = '8338'")).toLongLong());

    // An empty kind account falls back to the main revenue account.
    EXPECT_EQ(sales::erloeskontoErmitteln(*db, r2021, 2, 0), k8400);
    EXPECT_EQ(sales::erloeskontoErmitteln(*db, r2021, 3, 0),
              scalar(s("SELECT \"kon_nid\" FROM \"konten\" WHERE \"kon_ckonto\" = '8403'")).toLongLong());
}

INSTANTIATE_TEST_SUITE_P(Engines, UstRegel, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
