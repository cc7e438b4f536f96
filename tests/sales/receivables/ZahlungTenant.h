#pragma once

#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/receivables/OffenePosten.h"
#include "sales/receivables/ZahlungBuchen.h"
#include "sales/receivables/Zuordnung.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {

// The sales tenant with the receivables tables, a payer "Becker" and the invoice of the payment
// examples: 1,000.00 net, 2 % discount within 10 days of 2 March 2026.
class ZahlungTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"abzuege", "konten"});
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Becker")}, {s("adr_cdeb"), s("10001")}});
        rechnung = beleg(13, "RE-1", "1000");
    }

public:
    // A document of the kind with one position of the net value, stored with that value, 2 % in
    // 10 days and 30 days net.
    qint64 beleg(int kind, const char* nr, const char* netto, QVariantMap v = {}) {
        v.insert(s("auf_nstatus"), kind);
        v.insert(s("auf_cfaufnr"), s(nr));
        v.insert(s("auf_nwert"), s(netto));
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        if (!v.contains(s("auf_deing")))
            v.insert(s("auf_deing"), kRechnungsdatum);
        v.insert(s("auf_nust"), ust19);
        v.insert(s("auf_nsko"), 2);
        v.insert(s("auf_nsktag"), 10);
        v.insert(s("auf_nnetto"), 30);
        const qint64 id = insert("auftrag", "auf_nid", v);
        insert("auftragdetail", "adt_nid", {{s("adt_naufid"), id}, {s("adt_nvk"), s(netto)}, {s("adt_nmenge"), 1}});
        return id;
    }
    qint64 zahlung(const char* betrag, QDate datum = kImSkonto, qint64 zahler = 0) {
        return insert("zahlungen", "zah_nid",
                      {{s("zah_nbetrag"), s(betrag)}, {s("zah_ddatum"), datum}, {s("zah_nadrid"), zahler ? zahler : kunde},
                       {s("zah_ctext"), s("Überweisung")}});
    }
    // The list of a payment as the form builds it: opened new (the ticked ids in zah_mrg) or stored.
    sales::Zuordnung liste(qint64 zah, bool neu, const QString& mrg = {}, qint64 ziel = 0) {
        sales::ListenAnfrage a;
        a.zahId = zah;
        a.neu = neu;
        a.mrg = mrg;
        a.ziel = ziel;
        a.zahler = field("zahlungen", "zah_nadrid", "zah_nid", zah).toLongLong();
        a.datum = datum(field("zahlungen", "zah_ddatum", "zah_nid", zah));
        a.zahNaufid = field("zahlungen", "zah_naufid", "zah_nid", zah).toLongLong();
        sales::Zuordnung z;
        z.zeilen = sales::offenePostenAufbauen(*db, a, einstellungen);
        z.betraege.betrag = db::storedDecimal(field("zahlungen", "zah_nbetrag", "zah_nid", zah));
        z.auftragswert = [this](qint64 id) { return sales::getauftragswert(*db, id); };
        z.zahlungstabelle = einstellungen.zahlungstabelle;
        if (!z.zeilen.empty())
            z.schritt(0, true);
        return z;
    }
    sales::Buchungsergebnis buchen(qint64 zah, sales::Zuordnung& z, db::Database* on = nullptr) {
        auto ses = session(on);
        sales::Zahlungsdaten d{zah, datum(field("zahlungen", "zah_ddatum", "zah_nid", zah)),
                               field("zahlungen", "zah_nadrid", "zah_nid", zah).toLongLong(), s("Becker"), s("Überweisung")};
        const sales::Buchungsergebnis r = sales::zahlungBuchen(*ses, z, d, einstellungen);
        if (r.gebucht)
            db->exec(s("UPDATE \"zahlungen\" SET \"zah_naufid\" = ? WHERE \"zah_nid\" = ?"), {r.naufid, zah});
        return r;
    }
    static QDate datum(const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    // The live bookings of a document as "kind net/gross" in id order.
    QStringList buchungen(qint64 auf) {
        QStringList out;
        auto q = db->exec(s("SELECT \"buc_cart\", \"buc_nbetragnetto\", \"buc_nbetragbrutto\" FROM \"buchungen\""
                            " WHERE \"buc_naufid\" = ? AND \"row_deleted\" = ") + db->falseLiteral() + s(" ORDER BY \"buc_nid\""),
                          {auf});
        while (q.next())
            out << QStringLiteral("%1 %2/%3")
                       .arg(q.value(0).toString().trimmed(), QString::number(q.value(1).toDouble(), 'f', 2),
                            QString::number(q.value(2).toDouble(), 'f', 2));
        return out;
    }
    bool bezahlt(qint64 auf) { return db::storedBool(field("auftrag", "auf_lber", "auf_nid", auf)); }

    sales::Zahlungseinstellungen einstellungen;
    qint64 kunde = 0, rechnung = 0;
    static inline const QDate kRechnungsdatum{2026, 3, 2};
    static inline const QDate kImSkonto{2026, 3, 5};
};

inline QString t(const db::Decimal& d) { return d.toString(2); }

}  // namespace mivo::test
