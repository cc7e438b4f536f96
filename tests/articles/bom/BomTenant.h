#pragma once

#include "tests/articles/ArticleTenant.h"

#include "articles/bom/Registration.h"
#include "articles/KalkDienste.h"
#include "articles/Rekursion.h"
#include "frame/procs/BomCopy.h"
#include "platform/db/Cursor.h"

namespace mivo::test {

// A tenant with the bill-of-material tables and the bill of material's real services.
class BomTenant : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {"stueckliste", "stueckliste2", "sollzeit", "stugrp", "stbeschichtungen"});
        articles::bom::registerBomServices();
    }
    void TearDown() override {
        articles::setRekursion({});
        frame::setBomExplosion({});
        articles::setKalkDienste({});
        ArticleTenant::TearDown();
    }
    qint64 artikel(const QString& nr, QVariantMap v = {}) {
        v.insert(QStringLiteral("art_nnr"), nr);
        v.insert(QStringLiteral("art_ckbez"), nr);
        return insert(QStringLiteral("artikel"), QStringLiteral("art_nid"), std::move(v));
    }
    qint64 zeile(qint64 owner, qint64 komponente, double menge, const QString& pos = {}, QVariantMap v = {}) {
        v.insert(QStringLiteral("stu_nartid"), owner);
        v.insert(QStringLiteral("stu_nuartid"), komponente);
        v.insert(QStringLiteral("stu_nmenge"), menge);
        v.insert(QStringLiteral("stu_cpos"), pos);
        return insert(QStringLiteral("stueckliste"), QStringLiteral("stu_nid"), std::move(v));
    }
    qint64 zeit(qint64 owner, double menge, QVariantMap v = {}) {
        v.insert(QStringLiteral("sol_nartid"), owner);
        v.insert(QStringLiteral("sol_nmenge"), menge);
        return insert(QStringLiteral("sollzeit"), QStringLiteral("sol_nid"), std::move(v));
    }
    // The line buffer of a page over the owner's lines, and the owner's row, as the article form
    // keeps them.
    void seiteOeffnen(db::DataSession& s, qint64 owner) {
        s.openTable(QStringLiteral("artikel"), QStringLiteral("artikel"), db::OpenSpec::byKey(QStringLiteral("art_nid"), owner));
        db::OpenSpec spec = db::OpenSpec::byKey(QStringLiteral("stu_nartid"), owner);
        spec.order = QStringLiteral("stu_nsort,stu_nid");
        s.openTable(QStringLiteral("stueckliste"), QStringLiteral("stueckliste"), spec);
    }
};

inline QString dtext(const db::Value& v) { return v.toDecimal().normalized().toString(); }

}  // namespace mivo::test
