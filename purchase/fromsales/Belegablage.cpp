#include "purchase/fromsales/Belegablage.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"
#include "schema/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlQuery>

namespace mivo::purchase::fromsales {

namespace F = mivo::fields;
namespace K = F::kategorien;
namespace Z = F::katzuordnung;
namespace A = F::auftrag;
namespace B = F::bestell;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Advisory-lock class of burn numbers on PostgreSQL ("brnn"); SQLite's write transaction
// already excludes the other writers.
constexpr int kBrennLockClass = 0x62726e6e;

int feldbreite(const char* table, const char* field, int fallback) {
    const schema::TableSpec* spec = schema::Registry::instance().spec(n(table));
    const schema::FieldSpec* f = spec ? spec->field(n(field)) : nullptr;
    return f && f->meta.width > 0 ? f->meta.width : fallback;
}

// The registry is read from the program folder; it changes only with a new program, so it is
// read again only when the file changed.
struct RegisterCache {
    QMutex lock;
    QString datei;
    QDateTime stand;
    std::vector<nav::MenuBaumRow> rows;
};

}  // namespace

QString registerSchluessel(int typ) {
    static RegisterCache cache;
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    const QDateTime stand = QFileInfo(datei).lastModified();
    QMutexLocker guard(&cache.lock);
    if (cache.datei != datei || cache.stand != stand) {
        cache.rows = nav::readMenuBaum(datei).rows;
        cache.datei = datei;
        cache.stand = stand;
    }
    const nav::MenuBaumRow* row = nav::findType(cache.rows, typ);
    return row ? row->key.trimmed() : QString();
}

Ablageort ablageort(db::Database& db, int typ) {
    const frame::NavContext& nav = frame::appContext().nav;
    Ablageort ort;
    if (nav.akt_nwerid != 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = ",
                                          K::kat_nid, K::kat_ckey, K::kTable, K::kat_ntyp, K::kat_nwerid, K::kat_ctext) +
                                  db.falseLiteral(),
                              {typ, nav.akt_nwerid, db::rightTrimmed(nav.akt_ckategorie)});
        int treffer = 0;
        while (q.next()) {
            if (++treffer == 1) {
                ort.ordner = q.value(0).toLongLong();
                ort.schluessel = q.value(1).toString().trimmed();
            }
        }
        if (treffer == 1)
            return ort;
    }
    ort.ordner = 0;
    ort.schluessel = registerSchluessel(typ);
    return ort;
}

QString bestellungAblegen(db::DataSession& session, int typ, qint64 besId, const QDate& datum) {
    db::Database& db = session.database();
    const Ablageort ort = ablageort(db, typ);
    if (ort.ordner != 0)
        session.insertRow(n(Z::kTable), {{n(Z::akt_nkatid), ort.ordner}, {n(Z::akt_nstatus), typ}, {n(Z::akt_nzuord), besId}});
    frame::NeueNummer args;
    args.ckey = ort.schluessel;
    args.ddatum = datum;
    args.lentguelt = true;
    const QString nummer = frame::neue_nummer(db, args);
    session.updateWhere(n(B::kTable), {{n(B::bes_nextid), nummer}}, db::sqlText(u"{} = ?", B::bes_nid), {besId});
    return nummer;
}

QString brennNummer(db::Database& db, int art, const QString& auftragsnummer) {
    const int breite = feldbreite(A::kTable, A::auf_cfaufnr, 20);
    const QString nummer = auftragsnummer.trimmed();
    const QString basis = ((art == 665 ? QStringLiteral("A") : QStringLiteral("B")) + nummer).left(breite);
    if (db.engine() == db::Engine::PostgreSQL)
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"), {kBrennLockClass, int(qHash(basis) & 0x7fffffff)});
    const QString belegt = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::kTable, A::auf_cfaufnr) +
                           db.falseLiteral();
    QString kandidat = basis;
    for (int i = 1; i <= 100; ++i) {
        if (db.scalar(belegt, {kandidat}).toLongLong() == 0)
            return kandidat;
        kandidat = (basis + QStringLiteral("-%1").arg(i)).left(breite);
    }
    return kandidat;
}

QString neuSindText(const std::vector<NeuerBeleg>& neu) {
    QString text = QStringLiteral("Neu sind:\r\n");
    for (const NeuerBeleg& b : neu)
        text += b.nummer.trimmed() + QStringLiteral("\r\n");
    return text;
}

bool neuSindMelden(const QString& titel, const std::vector<NeuerBeleg>& neu, const QString& anhaenge) {
    if (neu.empty())
        return false;
    const QString empfaenger =
        frame::getglobsetting(titel.toLower(), QString(), QStringLiteral("Benachrichtigungen")).trimmed();
    if (empfaenger.isEmpty())
        return false;
    return nav::openEntryForm({QStringLiteral("email1"), {empfaenger, QStringLiteral("Neue ") + titel, neuSindText(neu), anhaenge}});
}

}  // namespace mivo::purchase::fromsales
