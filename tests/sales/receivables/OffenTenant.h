#pragma once

#include "platform/db/Cursor.h"
#include "sales/followup/PosPruefen.h"
#include "sales/followup/PosPruefenStichtag.h"
#include "sales/receivables/Positionspruefung.h"
#include "tests/sales/receivables/SkontoTenant.h"

#include <QDate>

namespace mivo::test {

// The sales tenant of the open-orders and delivery-notes lists: documents with booking dates,
// positions with their extension rows and source links, articles, plants, and the position
// check of the follow-up documents registered as the program registers it.
class OffenTenant : public SkontoTenant {
protected:
    void SetUp() override {
        SkontoTenant::SetUp();
        createSchemaTables(*db, {"artikel"});
        sales::offene::setPositionspruefung(sales::followup::positionspruefungFuerListen());
        adler = kunde("Adler");
        berg = kunde("Berg");
    }
    void TearDown() override {
        sales::offene::setPositionspruefung({});
        SkontoTenant::TearDown();
    }

public:
    // A document of the kind with its number and booking date (empty: the empty date).
    qint64 doc(int kind, const char* nummer, const QDate& gebucht, qint64 an, QVariantMap v = {}) {
        v.insert(s("auf_nstatus"), kind);
        v.insert(s("auf_cfaufnr"), s(nummer));
        v.insert(s("auf_nadrid"), an);
        if (gebucht.isValid())
            v.insert(s("auf_dbudat"), gebucht);
        if (!v.contains(s("auf_deing")))
            v.insert(s("auf_deing"), gebucht.isValid() ? gebucht : QDate(2026, 1, 1));
        if (!v.contains(s("auf_nust")))
            v.insert(s("auf_nust"), ust19);
        return insert("auftrag", "auf_nid", v);
    }
    // A position with its extension row (none with `zusatz` false).
    qint64 pos(qint64 auf, const char* nummer, const char* menge, QVariantMap v = {}, bool zusatz = true) {
        v.insert(s("adt_naufid"), auf);
        v.insert(s("adt_npos"), s(nummer));
        v.insert(s("adt_nmenge"), s(menge));
        if (!v.contains(s("adt_nvk")))
            v.insert(s("adt_nvk"), s("10.00"));
        if (!v.contains(s("adt_nvko")))
            v.insert(s("adt_nvko"), v.value(s("adt_nvk")));
        const qint64 id = insert("auftragdetail", "adt_nid", v);
        if (zusatz)
            insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), id}});
        return id;
    }
    // A successor position naming the order position in its order link.
    qint64 folge(qint64 auf, qint64 auftragsPos, const char* menge, QVariantMap v = {}) {
        v.insert(s("adt_nadtid2"), auftragsPos);
        return pos(auf, "1", menge, std::move(v));
    }
    // The position check on the tables for every order, as the program keeps them current.
    void alleAuftraegePruefen() {
        auto sess = session();
        QSqlQuery q = db->exec(s("SELECT auf_nid FROM auftrag WHERE auf_nstatus = 11 ORDER BY auf_nid"));
        std::vector<qint64> ids;
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
        for (qint64 id : ids)
            sales::followup::pos_pruefen(*sess, id, 0);
    }
    // The state quantities of every position in the tables, as "id:delivered/invoiced/coated".
    QStringList tabellenStand() {
        QStringList out;
        QSqlQuery q = db->exec(s("SELECT adt_nid, adt_ngeliefert, adt_nberechnet, adt_nbeschichtet FROM auftragdetail ORDER BY adt_nid"));
        while (q.next())
            out << s("%1:%2/%3/%4").arg(q.value(0).toLongLong()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble()).arg(q.value(3).toDouble());
        return out;
    }
    // The rows of `currechnung` as "order|position|delivered|coated|invoiced|open|open2".
    static QStringList zeilen(const db::Cursor& c) {
        QStringList out;
        auto t = [&](int r, const char* f) { return c.value(r, c.fieldIndex(s(f))).toString().trimmed(); };
        auto d = [&](int r, const char* f) { return c.value(r, c.fieldIndex(s(f))).toDecimal().toString(0); };
        for (int r = 0; r < c.rowCount(); ++r)
            out << t(r, "auf_cfaufnr") + u'|' + t(r, "adt_npos") + u'|' + d(r, "adt_ngeliefert") + u'|' + d(r, "adt_nbeschichtet") + u'|' +
                       d(r, "adt_nberechnet") + u'|' + d(r, "offen") + u'|' + d(r, "offen2");
        return out;
    }

    qint64 adler = 0, berg = 0;
};

}  // namespace mivo::test
