/*
 * Gives each test a tenant database for the engine named by its parameter, fills it with the
 * master data an invoice check needs, and offers builders for the records under test. SetUp() must
 * run first, because beleg() and position() fall back on the supplier, tax and article ids it
 * stores. Ids then flow downwards: the one from beleg() goes into position(), the one from
 * position() into link(), and a list of order ids into oeffnen(), which returns the check that
 * zeile() and kopfAusfuellen() work on.
 */
#include "tests/purchase/invoicecheck/PruefFixture.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "purchase/Registration.h"
#include "schema/Fields.h"
#include "stock/Registration.h"

namespace mivo::test {

namespace F = mivo::fields;
using db::Value;
using namespace purchase::invoicecheck;

void PruefFixture::SetUp() {
    qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
    stock::registerStockServices();
    purchase::registerPurchaseServices();
    // Only the address of the tenant is kept, so the fixture does not own it and TearDown() leaves
    // it alive.
    tenant_ = &PurchaseTenant::forEngine(GetParam());
    frame::appContext().tenant.database = &tenant_->db();
    frame::appContext().user.nuserlogin = kUser;
    f_ = std::make_unique<StockFixture>(tenant_->db());
    messages = std::make_unique<frame::ScriptedMessageService>();
    // All six settings are written as "0" before each test, so a test that needs one switched on
    // must save it after SetUp().
    for (const char* key : {"Kostenstelle und Kostenträger", "EingangDoppelteRechnungsnummer", "nosetautopruef", "Pflichteingabe Belegnummer",
                            "Überweisen am automatisch", "Preise im Artikelstamm aktualisieren"})
        frame::saveglobsetting(s(key), s("0"));
    // The row takes kUser as its id, matching both the login set above and the user passed in
    // oeffnen().
    f_->insert(F::person::kTable, {{F::person::per_nid, Value(qint64(kUser))}, {F::person::per_cname, Value("Prüfer")}});
    lieferant_ = f_->insert(F::adresse::kTable, {{F::adresse::adr_cname, Value("Stahlhandel")}, {F::adresse::adr_cmatch, Value("STAHL")},
                                                 {F::adresse::adr_ckred, Value("70001")}});
    neunzehn_ = satz("19", 1, "4700");
    sieben_ = satz("7", 2);
    // The text "Eingang" has to stay equal to ordnerText in oeffnen().
    ordner_ = f_->insert(F::kategorien::kTable, {{F::kategorien::kat_ntyp, Value(qint64(32))}, {F::kategorien::kat_ctext, Value("Eingang")},
                                                 {F::kategorien::kat_ckey, Value("ER")}});
    f_->insert(F::kategorien::kTable, {{F::kategorien::kat_ntyp, Value(qint64(1032))}, {F::kategorien::kat_ctext, Value("Gutschriften")},
                                       {F::kategorien::kat_ckey, Value("EG")}});
    f_->insert(F::mengeneinheit::kTable, {{F::mengeneinheit::ein_ntyp, Value(qint64(4))}, {F::mengeneinheit::ein_cbez, Value("Stück")}});
    article_ = f_->article(s("Blech 2mm"));
}

void PruefFixture::TearDown() {
    messages.reset();
    // The stock fixture was built on the tenant's database, so it goes before the global pointer
    // is cleared.
    f_.reset();
    frame::appContext().tenant.database = nullptr;
}

qint64 PruefFixture::satz(const char* prozent, int art, const char* frachtkonto) {
    namespace U = F::umsatzsteuer;
    // One text supplies both rate and label: "19" is stored as the number and as "19 %".
    return f_->insert(U::kTable, {{U::ums_nsatz, Value::numeric(dec(prozent), 2)}, {U::ums_nart, Value(qint64(art))}, {U::ums_cfkonto, Value(frachtkonto)},
                                  {U::ums_cbez, Value(QString::fromUtf8(prozent) + QStringLiteral(" %"))}});
}

qint64 PruefFixture::konto(const char* nummer, int steuerart) {
    namespace K = F::konten;
    return f_->insert(K::kTable, {{K::kon_ckonto, Value(nummer)}, {K::kon_nust, Value(qint64(steuerart))}});
}

qint64 PruefFixture::beleg(qint64 nummer, const stock::FieldValues& more) {
    namespace S = F::bestell;
    stock::FieldValues v{{S::bes_nstatus, Value(qint64(0))}, {S::bes_nadrid, Value(lieferant_)}, {S::bes_nextid, Value(QString::number(nummer))},
                         {S::bes_nust, Value(neunzehn_)}, {S::bes_nnetto, Value(qint64(30))}};
    // Extra fields are appended without matching names, so unlike in position() a field from the
    // list above is not replaced in place.
    v.insert(v.end(), more.begin(), more.end());
    return f_->insert(S::kTable, v);
}

qint64 PruefFixture::position(qint64 besid, const char* npos, const char* bestellt, const char* geliefert, const char* reklamiert,
                              const char* berechnet, const char* preis, const stock::FieldValues& more) {
    namespace B = F::bestelldetails;
    stock::FieldValues v{{B::bdt_nbesid, Value(besid)},
                         {B::bdt_npos, Value(npos)},
                         {B::bdt_nartid, Value(article_)},
                         {B::bdt_mpos, Value::memo(QStringLiteral("Blech 2 mm\rverzinkt"))},
                         {B::bdt_nmenge, Value::numeric(dec(bestellt), 3)},
                         {B::bdt_nmenge2, Value::numeric(dec(geliefert), 3)},
                         {B::bdt_nmenge3, Value::numeric(dec(reklamiert), 3)},
                         {B::bdt_nueber, Value::numeric(dec(berechnet), 3)},
                         {B::bdt_npreiso, Value::numeric(dec(preis), 3)},
                         {B::bdt_npreis, Value::numeric(dec(preis), 2)}};
    // Entries in more override defaults by name: passing bdt_nmenge2 keeps the list at ten fields,
    // while a name not yet present makes it eleven. If more repeats a name, the last value wins.
    for (const auto& m : more) {
        bool ersetzt = false;
        for (auto& e : v)
            if (QByteArray(e.first) == QByteArray(m.first)) {
                e.second = m.second;
                ersetzt = true;
            }
        // Appending waits until the inner loop is over, since growing v during it could invalidate
        // its iterators.
        if (!ersetzt)
            v.push_back(m);
    }
    return f_->insert(B::kTable, v);
}

// The position id comes before the order id; both are qint64, so swapped arguments would still
// compile.
qint64 PruefFixture::link(qint64 bdtid, qint64 besid, const char* menge, const char* geliefert) {
    namespace L = F::auftragbestell;
    return f_->insert(L::kTable, {{L::aub_nbdtid, Value(bdtid)}, {L::aub_nbesid, Value(besid)}, {L::aub_nmenge, Value::numeric(dec(menge), 3)},
                                  {L::aub_nmenge2, Value::numeric(dec(geliefert), 3)}});
}

std::unique_ptr<Rechnungspruefung> PruefFixture::oeffnen(const QList<qint64>& besids, frame::RecordLocks* locks, bool jeAuftrag) {
    Oeffnungsoptionen o;
    o.user = kUser;
    o.sperren = locks;
    o.jeAuftrag = jeAuftrag;
    o.ordnerText = s("Eingang");
    return Rechnungspruefung::oeffnen(db(), besids, o);
}

// Returns the index of the first row with this position id. With ids 11, 12, 13, looking for 12
// gives 1 and 99 gives -1, so check the result before using it as an index.
int PruefFixture::zeile(const Rechnungspruefung& p, qint64 bdtid) {
    for (int i = 0; i < int(p.zeilen().size()); ++i)
        if (p.zeilen()[std::size_t(i)].bdtid == bdtid)
            return i;
    return -1;
}

void PruefFixture::kopfAusfuellen(Rechnungspruefung& p, const char* nummer) {
    p.kopf().crgnr = QString::fromUtf8(nummer);
    // A fixed date keeps results independent of the day the tests run.
    p.kopf().ddatum = QDate(2026, 12, 1);
    // Must follow the assignment, so that the check reacts to the new date and not the previous
    // one.
    p.rechnungsdatumGeaendert();
}

}  // namespace mivo::test
