#pragma once

#include "tests/articles/ArticleTenant.h"

#include "platform/db/DataSession.h"

namespace mivo::test {

// The article tenant with the supplier, group, purchase and bill-of-material tables the bulk
// price forms and the price dialogs read.
class PriceTenant : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {"adresse", "artgrp", "artpreis", "bestell", "stueckliste", "stubestell"});
        stueck = unit(QStringLiteral("Stück"), 4);
        dollar = insert(QStringLiteral("waehrung"), QStringLiteral("wae_nid"),
                        {{QStringLiteral("wae_ckbez"), QStringLiteral("USD")}, {QStringLiteral("wae_nfaktor"), 1.2}});
        lieferantA = lieferant("Stahl AG");
        lieferantB = lieferant("Blech GmbH");
    }
    void TearDown() override {
        db::DataSession::setSessionSetup({});
        ArticleTenant::TearDown();
    }
    static QString s(const char* t) { return QString::fromUtf8(t); }
    qint64 lieferant(const char* name) {
        return insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s(name)}});
    }
    qint64 artikel(const char* nr, QVariantMap werte = {}) {
        werte.insert(s("art_nnr"), s(nr));
        werte.insert(s("art_ckbez"), s("Kurz ") + s(nr));
        werte.insert(s("art_neinid"), stueck);
        if (!werte.contains(s("art_nvpe")))
            werte.insert(s("art_nvpe"), 1);
        return insert(s("artikel"), s("art_nid"), werte);
    }
    qint64 zeile(qint64 art, qint64 lief, QVariantMap werte = {}) {
        werte.insert(s("arl_nartid"), art);
        werte.insert(s("arl_nadrid"), lief);
        if (!werte.contains(s("arl_nvpe")))
            werte.insert(s("arl_nvpe"), 1);
        return insert(s("artlief"), s("arl_nid"), werte);
    }
    QString feld(const char* table, const char* key, const char* field, qint64 id) {
        const QVariant v = db->scalar(s("SELECT %1 FROM %2 WHERE %3 = ?").arg(s(field), s(table), s(key)), {id});
        return db::Value(v.toString()).toDecimal().toString(2);
    }
    QString arl(const char* field, qint64 id) { return feld("artlief", "arl_nid", field, id); }
    QString art(const char* field, qint64 id) { return feld("artikel", "art_nid", field, id); }
    qint64 rows(const char* table) { return db->scalar(s("SELECT COUNT(*) FROM %1").arg(s(table))).toLongLong(); }

    qint64 stueck = 0, dollar = 0, lieferantA = 0, lieferantB = 0;
};

}  // namespace mivo::test
