#pragma once

#include "sales/documents/editor/PositionBefehle.h"
#include "tests/sales/documents/editor/BaumTenant.h"
#include "navigator/services/StartForm.h"

#include <QSqlQuery>

namespace mivo::test {

// A stored document with positions, the form's object on it and the editors the commands open
// recorded instead of shown.
class PositionBefehleTenant : public BaumTenant {
protected:
    void SetUp() override {
        BaumTenant::SetUp();
        createSchemaTables(*db, {"posschritte", "stueckliste2", "aufparam", "postexte", "artikel", "bestelldetails", "bestell",
                                 "auftragbestell", "materf", "istzeit", "lagerbewegungen", "tagplan"});
        for (const char* form : {"position", "pos_reg", "posgrp", "allepos", "positionk"})
            nav::registerEntryForm(s(form), [this, form](const nav::EntryFormCall& call) {
                aufrufe << s(form) + u'(' + argumente(call.args) + u')';
                return true;
            });
        umgebung.liste = [this](db::DataSession&, const QString& caption) {
            listen << caption;
            return listeAbbrechen;
        };
        umgebung.mehrfach = [this](sales::SalesDocument&) {
            aufrufe << s("mehrfachbea()");
            return true;
        };
        umgebung.posLoeschen = [this](db::DataSession&, qint64, qint64 id, bool undo) {
            geloescht << (undo ? -id : id);
            return true;
        };
    }
    void TearDown() override {
        for (const char* form : {"position", "pos_reg", "posgrp", "allepos", "positionk"})
            nav::unregisterEntryForm(s(form));
        BaumTenant::TearDown();
    }

public:
    static QString argumente(const QVariantList& args) {
        QStringList out;
        for (const QVariant& a : args)
            out << a.toString();
        return out.join(u',');
    }
    // A customer with the numbering step and an order of `art` for it.
    qint64 belegMitSchritt(int schritt, int art = 11, QVariantMap v = {}) {
        const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_nschritte"), schritt}, {s("adr_cmatch"), s("KUNDE")}});
        v.insert(s("auf_nadrid"), kunde);
        return beleg(art, v);
    }
    // The stored live numbers of the document, ascending.
    QStringList nummern(qint64 auf) {
        QStringList out;
        QSqlQuery q = db->exec(s("SELECT \"adt_npos\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? AND \"row_deleted\" = ") +
                                   db->falseLiteral() + s(" ORDER BY \"adt_npos\""),
                               {auf});
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }
    QString nummer(qint64 adtid) { return field("auftragdetail", "adt_npos", "adt_nid", adtid).toString().trimmed(); }

    sales::PositionBefehlUmgebung umgebung;
    QStringList aufrufe;  // editors opened: name(arguments)
    QStringList listen;   // captions of the tick lists shown
    QList<qint64> geloescht;  // positions deleted (restored negated)
    bool listeAbbrechen = false;
};

}  // namespace mivo::test
