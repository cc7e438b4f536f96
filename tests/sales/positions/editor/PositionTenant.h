/*
 * Builds on the document fixture by adding the position editor's tables and two master rows, and
 * offers short builders for documents and articles. SetUp must have run before the builders are
 * used: it fills kunde, which dokument writes into each document it makes. Until then both ids are
 * 0.
 */
#pragma once

#include "sales/positions/editor/PositionEdit.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo::test {

// A sales tenant with every table the position editor opens, a customer and a piece unit.
class PositionTenant : public BelegTenant {
protected:
    void SetUp() override {
        // The base goes first because the lines below already work on db.
        BelegTenant::SetUp();
        createSchemaTables(*db, {"artikel", "artzusatz", "artlief", "artpreis", "masartikel", "preisgrp", "stueckliste",
                                 "sollzeit", "mengeneinheit", "oberfläche", "poszuordnung", "postexte", "kdfelder", "fertgrp",
                                 "fertigungsstufe", "fertstufe_pos", "posschritte", "tagplan", "zeichnungen", "positionstyp",
                                 "texte", "bearbeitungsteam", "zpositionen", "istzeit", "planung",
                                 "lagerbewegungen", "artikellng", "sprachen", "seriennr", "aufparam"});
        kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("MEYER")}});
        stueck = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stk")}, {s("ein_ntyp"), 4}});
    }

public:
    // A document of `kind` for the customer.
    qint64 dokument(int kind, QVariantMap v = {}) {
        // A customer passed in v is overwritten, while a passed auf_cfaufnr is kept and only a
        // missing one becomes A-100.
        v.insert(s("auf_nadrid"), kunde);
        if (!v.contains(s("auf_cfaufnr")))
            v.insert(s("auf_cfaufnr"), s("A-100"));
        return beleg(kind, std::move(v));
    }
    qint64 artikel(const char* nummer, QVariantMap v = {}) {
        // The number argument wins over an art_nnr in v.
        v.insert(s("art_nnr"), s(nummer));
        return insert("artikel", "art_nid", std::move(v));
    }

    qint64 kunde = 0;
    qint64 stueck = 0;
};

}  // namespace mivo::test
