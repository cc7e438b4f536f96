#pragma once

#include "tests/sales/documents/BelegTenant.h"

#include <QDate>

namespace mivo::test {

// The sales tenant with the payment terms and their language texts, folders and plants,
// German and English as languages. The program folder is the source tree, so the shipped
// report layouts are found.
class SkontoTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"skonto", "skontolng", "sprachen", "aenderung_katzuordnung", "werk", "uiconfig"});
        context->context().paths.cdefpath = QStringLiteral(MIVO_SOURCE_ROOT);
        deutsch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("DEU")}, {s("spr_clang"), s("Deutsch")}});
        englisch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("ENG")}, {s("spr_clang"), s("Englisch")}});
    }

public:
    QVariant scalar(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p); }

    qint64 kunde(const char* kurzname) { return insert("adresse", "adr_nid", {{s("adr_cmatch"), s(kurzname)}}); }
    // An order (kind 11 unless given) of the customer with its net value and the given slots:
    // {slot, percentage, due date, invoiced}.
    struct Slot {
        int n;
        const char* prozent;
        QDate termin;
        bool berechnet = false;
    };
    qint64 auftrag(const char* nummer, qint64 kundeId, const char* wert, std::initializer_list<Slot> plan,
                   QVariantMap weitere = {}) {
        QVariantMap v = std::move(weitere);
        if (!v.contains(s("auf_nstatus")))
            v.insert(s("auf_nstatus"), 11);
        v.insert(s("auf_cfaufnr"), s(nummer));
        v.insert(s("auf_nadrid"), kundeId);
        v.insert(s("auf_nwert"), s(wert));
        v.insert(s("auf_cbetreff"), s("Betreff ") + s(nummer));
        for (const Slot& slot : plan) {
            v.insert(QStringLiteral("auf_nab%1").arg(slot.n), s(slot.prozent));
            v.insert(QStringLiteral("auf_dab%1").arg(slot.n), slot.termin);
            v.insert(QStringLiteral("auf_lab%1").arg(slot.n), slot.berechnet);
        }
        return insert("auftrag", "auf_nid", v);
    }
    qint64 ordner(const char* text, int typ, qint64 werk = 0) {
        return insert("kategorien", "kat_nid",
                      {{s("kat_ctext"), s(text)}, {s("kat_ntyp"), typ}, {s("kat_nwerid"), werk}, {s("kat_ckey"), s(text)}});
    }
    void ablegen(qint64 eintrag, qint64 ordnerId, int typ) {
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), eintrag}, {s("akt_nkatid"), ordnerId}, {s("akt_nstatus"), typ}});
    }

    qint64 deutsch = 0;
    qint64 englisch = 0;
};

}  // namespace mivo::test
