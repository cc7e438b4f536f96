#include "purchase/bomoutputs/Kalkulationsaustausch.h"

#include "articles/ArtikelKopie.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace mivo::purchase::bomoutputs {

namespace Art = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;
namespace K = mivo::fields::stueckliste2;
namespace Sol = mivo::fields::sollzeit;

namespace {

QString n(const char* t) { return QString::fromUtf8(t); }
constexpr int kKalkulation = 4;

// Keys, deletion marks and the stamps the commit writes are never copied.
bool systemFeld(const QString& name) {
    static const QStringList endungen = {QStringLiteral("_derst"), QStringLiteral("_nerstuser"), QStringLiteral("_dlaen"),
                                         QStringLiteral("_dlaen2"), QStringLiteral("_nuser")};
    if (name.startsWith(QLatin1String("row_")) || name == u"pk")
        return true;
    for (const QString& e : endungen)
        if (name.endsWith(e))
            return true;
    return false;
}

struct Zeile {
    qint64 id = 0;
    QVariantMap werte;
};

// The live rows of `where`, each without its key and system fields.
std::vector<Zeile> zeilenLesen(db::Database& db, const char* table, const char* key, const QString& where, const QVariantList& params) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT * FROM {} WHERE ", table) + where + QStringLiteral(" AND ") + db::liveRows(db) +
                              db::sqlText(u" ORDER BY {}", key),
                          params);
    std::vector<Zeile> zeilen;
    while (q.next()) {
        const QSqlRecord r = q.record();
        Zeile z;
        for (int i = 0; i < r.count(); ++i) {
            const QString f = r.fieldName(i);
            if (f == n(key))
                z.id = r.value(i).toLongLong();
            else if (!systemFeld(f))
                z.werte.insert(f, r.value(i));
        }
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

void status(const QString& text) { frame::setStatusText(text); }

}  // namespace

qint64 kalkulationDerPosition(orderbom::Auftragsstueckliste& bom, qint64 adtid) {
    db::Database& db = bom.session().database();
    return db
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", Art::art_nid, Art::kTable, Art::art_nadtid, Art::art_nfert) +
                    db::liveRows(db) + db::sqlText(u" ORDER BY {} LIMIT 1", Art::art_nid),
                {adtid, kKalkulation})
        .toLongLong();
}

bool ausKalkulation(orderbom::Auftragsstueckliste& bom, qint64 adtid) {
    if (adtid <= 0)
        return false;
    const qint64 kalk = kalkulationDerPosition(bom, adtid);
    if (kalk <= 0) {
        frame::basemsgbox(QStringLiteral("keine Kalkulation gefunden"));
        return false;
    }
    if (!bom.zeilenSpeichern())
        return false;
    db::DataSession& s = bom.session();
    db::Database& db = s.database();
    const qint64 kopf = bom.nid();
    bool ok = false;
    db.begin();
    try {
        articles::KopieAufruf aufruf;
        aufruf.ncopy = kalk;
        aufruf.nsubtype = kKalkulation;
        const qint64 kopie = articles::copy_artikel(s, aufruf);
        if (kopie <= 0)
            throw std::runtime_error("Artikel nicht gefunden");
        s.updateWhere(n(S::kTable), {{n(S::stu_nst2id), kopf}}, db::sqlText(u"{} = ?", S::stu_nartid), {kopie});
        s.updateWhere(n(Sol::kTable), {{n(Sol::sol_nst2id), kopf}}, db::sqlText(u"{} = ?", Sol::sol_nartid), {kopie});
        s.deleteWhere(n(Art::kTable), db::sqlText(u"{} = ?", Art::art_nid), {kopie});
        db.commit();
        ok = true;
    } catch (const std::exception&) {
        db.rollback();
        frame::reportError(QString(), std::current_exception(), QStringLiteral("aus Kalkulation"));
    }
    if (ok) {
        bom.zeilen().requery(QVariantList{kopf});
        bom.zeilen().first();
    }
    return ok;
}

bool inKalkulation(orderbom::Auftragsstueckliste& bom) {
    const qint64 adtid = bom.kopf().value(n(K::st2_nadtid)).toInt();
    if (adtid <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie eine Position aus"), frame::IconStop, QStringLiteral("Keine Position"));
        return false;
    }
    if (!bom.speichern())
        return false;
    db::DataSession& s = bom.session();
    db::Database& db = s.database();
    const qint64 kopf = bom.nid();
    bool ok = false;
    db.begin();
    try {
        status(QStringLiteral("Kalkulation suchen"));
        qint64 kalk = kalkulationDerPosition(bom, adtid);
        if (kalk <= 0) {
            status(QStringLiteral("Kalkulation anlegen"));
            kalk = s.insertRow(n(Art::kTable), {{n(Art::art_nfert), kKalkulation}, {n(Art::art_nadtid), adtid}});
        } else {
            status(QStringLiteral("Bisherige Kalkulation löschen"));
            s.deleteWhere(n(S::kTable), db::sqlText(u"{} = ?", S::stu_nartid), {kalk});
            s.deleteWhere(n(Sol::kTable), db::sqlText(u"{} = ?", Sol::sol_nartid), {kalk});
        }
        status(QStringLiteral("Stückliste kopieren"));
        const auto zeilen = zeilenLesen(db, S::kTable, S::stu_nid, db::sqlText(u"{} = ?", S::stu_nst2id), {kopf});
        QHash<qint64, qint64> neu;  // order-BOM line -> its copy
        for (const Zeile& z : zeilen) {
            QVariantMap w = z.werte;
            w[n(S::stu_nartid)] = kalk;
            w[n(S::stu_nst2id)] = 0;
            neu.insert(z.id, s.insertRow(n(S::kTable), w));
        }
        // Sub-lines follow their parent into the costing.
        for (const Zeile& z : zeilen) {
            const qint64 eltern = z.werte.value(n(S::stu_nstuid2)).toLongLong();
            if (eltern > 0 && neu.contains(eltern))
                s.updateWhere(n(S::kTable), {{n(S::stu_nstuid2), neu.value(eltern)}}, db::sqlText(u"{} = ?", S::stu_nid), {neu.value(z.id)});
        }
        status(QStringLiteral("Vorgabezeiten kopieren"));
        for (const Zeile& z : zeilenLesen(db, Sol::kTable, Sol::sol_nid, db::sqlText(u"{} = ?", Sol::sol_nst2id), {kopf})) {
            QVariantMap w = z.werte;
            w[n(Sol::sol_nartid)] = kalk;
            w[n(Sol::sol_nst2id)] = 0;
            const qint64 zeile = w.value(n(Sol::sol_nstuid)).toLongLong();
            if (neu.contains(zeile))
                w[n(Sol::sol_nstuid)] = neu.value(zeile);
            s.insertRow(n(Sol::kTable), w);
        }
        db.commit();
        ok = true;
    } catch (const std::exception&) {
        db.rollback();
        frame::reportError(QString(), std::current_exception(), QStringLiteral("in Kalkulation"));
    }
    status(QString());
    return ok;
}

}  // namespace mivo::purchase::bomoutputs
