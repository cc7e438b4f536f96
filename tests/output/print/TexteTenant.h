#pragma once

#include "output/print/DruckKontext.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QMap>

namespace mivo::test {

// A sales tenant with the address tables a document print reads (postal blocks, communication,
// custom fields, bank rows, currencies, payments) and a print-run context whose global settings
// and switches come from the maps below.
class TexteTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"anschrift", "kommunikation", "kdzusatz", "bankvbg", "waehrung", "zahlungen"});
        kontext.print.globalSetting = [this](const QString& key) { return globals.value(key, s("0")); };
        kontext.featureSwitch = [this](const QString& key) { return switches.value(key, s("0")); };
        kontext.nuserlogin = kUser;
    }

public:
    qint64 adresse(QVariantMap v) { return insert("adresse", "adr_nid", std::move(v)); }
    qint64 anschrift(qint64 adrid, const char* block, const char* anrede = "", int art = 0) {
        return insert("anschrift", "ans_nid",
                      {{s("ans_nadrid"), adrid}, {s("ans_nstans"), art}, {s("ans_mans"), s(block)}, {s("ans_cbranrede"), s(anrede)}});
    }
    qint64 bank(qint64 adrid, const char* name, qint64 blz, const char* konto, const char* iban = "", const char* bic = "") {
        return insert("bankvbg", "ban_nid",
                      {{s("ban_nadrid"), adrid}, {s("ban_cbank"), s(name)}, {s("ban_nblz"), blz}, {s("ban_ckonto"), s(konto)},
                       {s("ban_ciban"), s(iban)}, {s("ban_cbic"), s(bic)}});
    }
    // An own firm at plant `werk` with its postal block.
    qint64 eigeneFirma(const char* name, qint64 werk = 0, QVariantMap v = {}) {
        v.insert(s("adr_leigen"), true);
        v.insert(s("adr_cname"), s(name));
        v.insert(s("adr_nwerid"), werk);
        const qint64 id = adresse(v);
        anschrift(id, name);
        return id;
    }
    QString text(const char* name) const {
        const expr::Value v = kontext.print.values.get(s(name));
        return v.isText() ? v.asText() : v.toDisplay();
    }
    QString element(const QString& array, int index) const {
        const int h = kontext.print.values.resolve({}, array, false);
        return h < 0 ? s("<fehlt>") : kontext.print.values.element(h, index).asText();
    }

    output::print::DruckKontext kontext;
    QMap<QString, QString> globals, switches;
};

}  // namespace mivo::test
