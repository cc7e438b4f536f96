#include "tests/purchase/receipt/ReceiptFixture.h"

#include "frame/core/AppContext.h"
#include "platform/db/SqlText.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "schema/Fields.h"
#include "stock/PrepaymentLock.h"
#include "stock/Registration.h"
#include "stock/StockInvariants.h"

#include <QDir>
#include <QSqlQuery>

namespace mivo::test {

namespace F = mivo::fields;
using db::Value;
using namespace purchase::receipt;

void ReceiptFixture::SetUp() {
    qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
    settings_ = frame::LocalSettings::open(QDir(folder_.path()).filePath(QStringLiteral("settings.db")));
    frame::appContext().services.localSettings = settings_.get();
    if (frame::appContext().paths.capplication.isEmpty())
        frame::appContext().paths.capplication = QStringLiteral("mivo");
    stock::registerStockServices();
    sales::registerDocumentServices();
    purchase::registerPurchaseServices();
    tenant_ = &PurchaseTenant::forEngine(GetParam());
    f_ = std::make_unique<StockFixture>(tenant_->db());
    place_ = f_->place(QStringLiteral("Hauptlager"), true);
    article_ = f_->article(QStringLiteral("Blech 2mm"));
    f_->insert(F::person::kTable, {{F::person::per_nid, Value(qint64(kUser))}, {F::person::per_cname, Value("Prüfer")}});
}

void ReceiptFixture::TearDown() {
    f_.reset();
    frame::appContext().services.localSettings = nullptr;
}

qint64 ReceiptFixture::beleg(int kind, bool direkt, bool lagerLieferant) {
    namespace D = F::adresse;
    namespace S = F::bestell;
    supplier_ = f_->insert(D::kTable, {{D::adr_cname, Value("Lieferant")}, {D::adr_cmatch, Value("STAHL")}, {D::adr_ckred, Value("70001")},
                                       {D::adr_llager, Value(lagerLieferant)}});
    return f_->insert(S::kTable, {{S::bes_nstatus, Value(kind)}, {S::bes_ldirekt, Value(direkt)}, {S::bes_nadrid, Value(supplier_)},
                                  {S::bes_nextid, Value(qint64(4711))}});
}

qint64 ReceiptFixture::position(qint64 besid, const char* npos, const char* menge, const stock::FieldValues& more) {
    namespace B = F::bestelldetails;
    stock::FieldValues v{{B::bdt_nbesid, Value(besid)}, {B::bdt_npos, Value(npos)}, {B::bdt_nartid, Value(article_)},
                         {B::bdt_nlplid, Value(place_)}, {B::bdt_nmenge, Value::numeric(dec(menge), 3)}};
    for (const auto& m : more) {
        bool ersetzt = false;
        for (auto& e : v)
            if (QByteArray(e.first) == QByteArray(m.first)) {
                e.second = m.second;
                ersetzt = true;
            }
        if (!ersetzt)
            v.push_back(m);
    }
    return f_->insert(B::kTable, v);
}

qint64 ReceiptFixture::teil(qint64 bdtid, const char* menge, const char* reklamiert) {
    namespace T = F::teillieferungen;
    return f_->insert(T::kTable, {{T::tei_nbdtid, Value(bdtid)}, {T::tei_nmenge, Value::numeric(dec(menge), 3)},
                                  {T::tei_nmenge3, Value::numeric(dec(reklamiert), 3)}, {T::tei_nlplid, Value(place_)},
                                  {T::tei_ddatum, Value(QDate(2026, 12, 1))}, {T::tei_clsnr, Value("LS-1")}});
}

qint64 ReceiptFixture::link(qint64 bdtid, qint64 adtid, const char* menge) {
    namespace L = F::auftragbestell;
    return f_->insert(L::kTable, {{L::aub_nbdtid, Value(bdtid)}, {L::aub_nadtid, Value(adtid)}, {L::aub_nmenge, Value::numeric(dec(menge), 3)}});
}

qint64 ReceiptFixture::einheit(int typ, const char* name) {
    namespace E = F::mengeneinheit;
    return f_->insert(E::kTable, {{E::ein_cbez, Value(name)}, {E::ein_ntyp, Value(typ)}});
}

std::unique_ptr<EingangListe> ReceiptFixture::oeffnen(qint64 besid, bool nurOffene) {
    EingangKopf kopf;
    kopf.datum = QDate(2026, 12, 20);
    kopf.lsnr = QStringLiteral("LS-77");
    kopf.lplid = place_;
    kopf.lagerort = QStringLiteral("Hauptlager");
    auto liste = std::make_unique<EingangListe>(db(), listeAufbauen(db(), besid, kopf, nurOffene, kUser), kUser, QStringLiteral("Prüfer"));
    liste->kopf = kopf;
    return liste;
}

SpeicherErgebnis ReceiptFixture::speichern(qint64 besid, EingangListe& liste, const SpeicherOptionen& o) {
    stock::StockContext ctx = stockContext(db());
    ctx.userId = kUser;
    const std::optional<EingangBeleg> b = belegLesen(db(), besid);
    EXPECT_TRUE(b.has_value());
    return wareneingangSpeichern(ctx, *b, liste, o);
}

int ReceiptFixture::neueZeile(const EingangListe& liste, qint64 bdtid) {
    for (std::size_t i = 0; i < liste.zeilen().size(); ++i) {
        const EingangZeile& z = liste.zeilen()[i];
        if (z.bdtid == bdtid && !z.lieferZeile() && !z.uebernahme && z.liefermenge.isZero())
            return int(i);
    }
    return -1;
}

SpeicherErgebnis ReceiptFixture::empfangen(qint64 besid, qint64 bdtid, const char* menge) {
    auto liste = oeffnen(besid);
    const int z = neueZeile(*liste, bdtid);
    EXPECT_GE(z, 0);
    liste->mengeGeaendert(z, dec(menge));
    return speichern(besid, *liste);
}

std::vector<std::tuple<db::Decimal, qint64, qint64>> ReceiptFixture::buchungen(qint64 bdtid) {
    namespace M = F::lagerbewegungen;
    std::vector<std::tuple<db::Decimal, qint64, qint64>> out;
    QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 AND {} <> 0 ORDER BY {}", M::lag_nmenge,
                                        M::lag_nteiid, M::lag_nadtid, M::kTable, M::lag_nbtdid, M::lag_nmenge, M::lag_nid)
                                .arg(db().falseLiteral()),
                            {bdtid});
    while (q.next())
        out.emplace_back(stock::toDecimal(q.value(0)), q.value(1).toLongLong(), q.value(2).toLongLong());
    return out;
}

db::Decimal ReceiptFixture::bestand() { return f_->value(F::artikel::kTable, article_, F::artikel::art_nbestand).toDecimal(); }

void ReceiptFixture::invariantenPruefen() {
    const QStringList fehler = stock::checkStockInvariants(db(), article_);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

}  // namespace mivo::test
