#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "sales/positions/editor/PositionEdit.h"
#include "tests/sales/positions/editor/PositionTenant.h"

#include <QSqlQuery>

namespace mivo::test {

// The position tenant with the tables the order stock counts, and an editor set up on one
// position: its row current in `auftragdetail`, its document in `auftrag`.
class MengenTenant : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"bestell", "bestelldetails"});
    }

public:
    std::unique_ptr<sales::PositionEdit> editor(qint64 adtid) {
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        frame::attachStandardHooks(edit->session(), kUser);
        db::Cursor& pos = edit->session().openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition),
                                                    db::OpenSpec::byKey(s("adt_nid"), adtid));
        edit->session().openTable(s("auftrag"), s(sales::PositionEdit::kBeleg),
                                  db::OpenSpec::byKey(s("auf_nid"), pos.value(s("adt_naufid")).toInt()));
        edit->nid = edit->nadtid = adtid;
        edit->naufid = pos.value(s("adt_naufid")).toInt();
        edit->belegArt = int(edit->beleg().value(s("auf_nstatus")).toInt());
        return edit;
    }
    qint64 pos(qint64 auf, const char* nummer, const char* menge, QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nummer));
        return position(auf, "0", menge, std::move(v));
    }
    // A stored number as text with its significant decimals ("6", "2.5").
    QString zahl(const char* table, const char* f, const char* key, qint64 id) {
        return db::storedDecimal(field(table, f, key, id)).normalized().toString();
    }
    QString menge(qint64 adtid) { return zahl("auftragdetail", "adt_nmenge", "adt_nid", adtid); }
    QString prod(qint64 adtid) { return zahl("auftragdetail", "adt_nprodmenge", "adt_nid", adtid); }
};

inline db::Decimal dez(const char* t) { return *db::Decimal::parse(QString::fromLatin1(t)); }

}  // namespace mivo::test
