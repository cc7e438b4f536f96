#pragma once

#include "tests/purchase/ZahlungsTenant.h"

namespace mivo::test {

// The supplier tenant with bank connections: the own firm "Eigenbau GmbH" (account 532013000
// at 37040044), "Stahl Nord" (1234567 at 20050550) and "Achse AG" (42 at 10020030, our customer
// number K-88 there).
class UeberweisungTenant : public ZahlungsTenant {
protected:
    void SetUp() override {
        ZahlungsTenant::SetUp();
        createSchemaTables(*db, {"bankvbg"});
        firma = insert("adresse", "adr_nid", {{"adr_cmatch", "Eigenbau GmbH"}, {"adr_leigen", true}});
        insert("bankvbg", "ban_nid", {{"ban_nadrid", firma}, {"ban_ntyp", 1}, {"ban_ckonto", "532013000"}, {"ban_nblz", 37040044},
                                      {"ban_cbank", "Sparkasse"}});
        bankverbindung(lieferant, "1234567", 20050550);
        achse = insert("adresse", "adr_nid", {{"adr_cmatch", "Achse AG"}, {"adr_ckdkund", "K-88"}});
        bankverbindung(achse, "42", 10020030);
    }
    void bankverbindung(qint64 adr, const char* konto, int blz) {
        insert("bankvbg", "ban_nid", {{"ban_nadrid", adr}, {"ban_ntyp", 1}, {"ban_ckonto", s(konto)}, {"ban_nblz", blz}, {"ban_cbank", "Bank"}});
    }
    qint64 firma = 0, achse = 0;
};

}  // namespace mivo::test
