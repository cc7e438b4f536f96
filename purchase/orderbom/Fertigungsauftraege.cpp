#include "purchase/orderbom/Fertigungsauftraege.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/VelmoraProjekt.h"
#include "schema/Fields.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace mivo::purchase::orderbom {

namespace A = mivo::fields::auftrag;
namespace F = mivo::fields::fertauftrag;
namespace K = mivo::fields::stueckliste2;
namespace S = mivo::fields::stueckliste;
namespace Z = mivo::fields::sollzeit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kAussen = QStringLiteral("curmax");
constexpr int kNummernbreite = 20;

QString ohneRest(QString t) {
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// The outside production orders whose order number begins with the whole order number.
QStringList aussenNummern(sales::AussenSql& sql, db::DataSession& session, const QString& auftragsnummer) {
    QStringList nummern;
    QVariantHash w;
    w.insert(QStringLiteral("muster"), auftragsnummer + u'%');
    if (!sql.exec(QStringLiteral("SELECT fatnr, fatdatumnr, fatauftragnr FROM tblfertauftrag WHERE fatauftragnr LIKE ?muster"), w, kAussen))
        return nummern;
    db::Cursor* c = session.cursor(kAussen);
    if (!c)
        return nummern;
    const int feld = c->fieldIndex(QStringLiteral("fatauftragnr"));
    for (int r = 0; feld >= 0 && r < c->rowCount(); ++r) {
        const QString nr = ohneRest(c->value(r, feld).toString());
        // LIKE may treat "_" or "%" in the order number as wildcards: the prefix is checked here.
        if (nr.startsWith(auftragsnummer))
            nummern << nr;
    }
    session.close(kAussen);
    return nummern;
}

QStringList eigeneNummern(db::Database& db, const QString& auftragsnummer) {
    QStringList nummern;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", F::far_nextid, F::kTable) + db::liveRows(db));
    while (q.next()) {
        const QString nr = q.value(0).toString().trimmed();
        if (nr.startsWith(auftragsnummer))
            nummern << nr;
    }
    return nummern;
}

std::vector<qint64> mitNummer(db::Database& db, const QString& nummer) {
    std::vector<qint64> ids;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", F::far_nid, F::far_nextid, F::kTable) + db::liveRows(db) +
                          db::sqlText(u" ORDER BY {}", F::far_nid));
    while (q.next())
        if (q.value(1).toString().trimmed() == nummer)
            ids.push_back(q.value(0).toLongLong());
    return ids;
}

}  // namespace

QString freieFertigungsnummer(const QString& auftragsnummer, const QStringList& vergeben) {
    QSet<QString> belegt;
    for (const QString& v : vergeben)
        belegt.insert(ohneRest(v));
    for (int z = 1;; ++z) {
        const QString kandidat = auftragsnummer + QString::number(z).rightJustified(3, u'0');
        if (!belegt.contains(kandidat))
            return kandidat;
    }
}

std::vector<qint64> fertigungsauftraegeDerZeile(Auftragsstueckliste& bom, qint64 zeile) {
    db::Database& db = bom.session().database();
    std::vector<qint64> ids;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", F::far_nid, F::kTable, F::far_nstuid) + db::liveRows(db) +
                              db::sqlText(u" ORDER BY {}", F::far_nid),
                          {zeile});
    while (q.next())
        ids.push_back(q.value(0).toLongLong());
    return ids;
}

std::optional<NeuerFertigungsauftrag> fertigungsauftragAnlegen(Auftragsstueckliste& bom, qint64 zeile) {
    const QString dsn = frame::getglobsetting(QStringLiteral("velmorawws")).trimmed();
    if (dsn.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Keine DSN eingerichtet"), frame::IconStop);
        return std::nullopt;
    }
    const auto& fabrik = sales::belegformDienste().aussenSql;
    if (!fabrik) {
        frame::nichtVerfuegbar("aussenSql", QStringLiteral("Die Anbindung an die Fertigungsdatenbank ist nicht verfügbar."));
        return std::nullopt;
    }
    db::DataSession& session = bom.session();
    std::unique_ptr<sales::AussenSql> sql = fabrik(session);
    if (!sql->setCdsn(dsn)) {
        frame::detailmsgbox(QStringLiteral("Verbindung fehlgeschlagen"), sql->lasterror(), frame::IconStop);
        return std::nullopt;
    }
    const QString auftragsnummer = bom.auftragsnummer().trimmed();
    QStringList vergeben = aussenNummern(*sql, session, auftragsnummer);
    sql->disconnect();

    db::Database& db = session.database();
    const qint64 kopf = bom.nid();
    db::Cursor& k = bom.kopf();
    NeuerFertigungsauftrag neu;
    {
        // The own numbers are read and the new one stored under one write lock, so that a second
        // workstation making one for the same order at once gets the next number.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        if (bom.naufid() > 0)
            db.holdRow(n(A::kTable), n(A::auf_nid), bom.naufid());
        vergeben << eigeneNummern(db, auftragsnummer);
        neu.nummer = freieFertigungsnummer(auftragsnummer, vergeben).left(kNummernbreite);
        db::DataSession schreiben(db);
        neu.id = schreiben.insertRow(n(F::kTable), {{n(F::far_nextid), neu.nummer},
                                                    {n(F::far_nadtid), k.value(n(K::st2_nadtid)).toInt()},
                                                    {n(F::far_naufid), bom.naufid()},
                                                    {n(F::far_ddate), QDate::currentDate()},
                                                    {n(F::far_nbearb), frame::appContext().user.nuserlogin},
                                                    {n(F::far_nstuid), zeile}});
        QSqlQuery q = db.exec(db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND {} = ? AND ", Z::kTable, Z::sol_nstuid, Z::sol_nst2id) +
                                  db::liveRows(db) + db::sqlText(u" ORDER BY {}", Z::sol_nid),
                              {zeile, kopf});
        while (q.next()) {
            QVariantMap werte;
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i) {
                const QString feld = rec.fieldName(i).toLower();
                if (feld.startsWith(QLatin1String("sol_")) && feld != n(Z::sol_nid))
                    werte.insert(feld, q.value(i));
            }
            werte.insert(n(Z::sol_nfarid), neu.id);
            werte.insert(n(Z::sol_nstuid), 0);
            werte.insert(n(Z::sol_nst2id), 0);
            schreiben.insertRow(n(Z::kTable), werte);
        }
        tx.commit();
    }
    if (bom.aufZeile(zeile)) {
        db::Cursor& z = bom.zeilen();
        const QString alt = z.value(n(S::stu_cfert)).toString().trimmed();
        z.setValue(n(S::stu_cfert), db::Value((alt.isEmpty() ? QString() : alt + u',') + neu.nummer));
    }
    return neu;
}

void fertigungsauftraegeVerknuepfen(Auftragsstueckliste& bom, qint64 zeile, const QString& text) {
    db::Database& db = bom.session().database();
    db::DataSession schreiben(db);
    if (text.trimmed().isEmpty()) {
        schreiben.updateWhere(n(F::kTable), {{n(F::far_nstuid), 0}}, db::sqlText(u"{} = ?", F::far_nstuid), {zeile});
        return;
    }
    static const QRegularExpression nurZiffern(QStringLiteral("^[0-9]+$"));
    db::Cursor& k = bom.kopf();
    QString liste = text;
    liste.replace(u';', u',');
    for (QString eintrag : liste.split(u',')) {
        eintrag = eintrag.trimmed();
        if (eintrag.isEmpty())
            continue;
        // A short form is a number below 1000: the counter of the order's production orders.
        const QString nummer = nurZiffern.match(eintrag).hasMatch() && eintrag.toLongLong() < 1000
                                   ? bom.auftragsnummer().trimmed() + QString::number(eintrag.toLongLong()).rightJustified(3, u'0')
                                   : eintrag;
        std::vector<qint64> ids = mitNummer(db, nummer);
        if (ids.empty() &&
            frame::basemsgbox(QStringLiteral("Ferigungsauftrag ") + nummer + QStringLiteral(" wurde im mivo nicht gefunden, neu anlegen?"),
                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Neu anlegen")) != frame::ResultYes)
            continue;
        db::Transaction tx(db);
        if (ids.empty()) {
            ids.push_back(schreiben.insertRow(n(F::kTable), {{n(F::far_nextid), nummer.left(kNummernbreite)},
                                                             {n(F::far_nstuid), zeile},
                                                             {n(F::far_naufid), k.value(n(K::st2_naufid)).toInt()},
                                                             {n(F::far_nadtid), k.value(n(K::st2_nadtid)).toInt()}}));
        }
        for (const qint64 id : ids)
            schreiben.updateWhere(n(F::kTable), {{n(F::far_nstuid), zeile}}, db::sqlText(u"{} = ?", F::far_nid), {id});
        tx.commit();
    }
    bom.aufZeile(zeile);
}

}  // namespace mivo::purchase::orderbom
