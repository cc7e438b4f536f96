#pragma once

#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {

// A sales tenant with the group table, one order and the user-group folders of type 8.
class GruppenTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        auftrag = beleg(11);
    }

public:
    // A saved group of a sales document (or, with `einkauf`, of a purchase document).
    qint64 gruppe(qint64 beleg, const char* name, int sort, int art = 0, qint64 eltern = 0, int ebene = 0,
                  bool einkauf = false) {
        return insert("posgruppen", "pog_nid",
                      {{s(einkauf ? "pog_nbesid" : "pog_naufid"), beleg},
                       {s("pog_cgrp"), s(name)},
                       {s("pog_nsort"), sort},
                       {s("pog_nstatus"), art},
                       {s("pog_npogid"), eltern},
                       {s("pog_nlevel"), ebene}});
    }
    // A folder of type 8 whose key is its id and "_", as new folders get it.
    qint64 benutzerordner(const char* text, qint64 eltern = 0) {
        const qint64 id = insert("kategorien", "kat_nid",
                                 {{s("kat_cparent"), eltern ? QString::number(eltern) + QLatin1Char('_') : QString()},
                                  {s("kat_ctext"), s(text)},
                                  {s("kat_ntyp"), 8}});
        db->exec(s("UPDATE \"kategorien\" SET \"kat_ckey\" = ? WHERE \"kat_nid\" = ?"), {QString::number(id) + QLatin1Char('_'), id});
        return id;
    }
    QVariant gruppenFeld(const char* f, qint64 id) { return field("posgruppen", f, "pog_nid", id); }
    int gruppen() { return count(s("SELECT COUNT(*) FROM \"posgruppen\"")); }

    qint64 auftrag = 0;
};

}  // namespace mivo::test
