#include "articles/bom/Aufloesung.h"

#include "articles/Rechnen.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;
namespace art = mivo::fields::artikel;
using db::Decimal;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A cumulated quantity is a product over the whole path: the result columns keep six decimals
// so that a deep bill of small quantities is not rounded at every level.
constexpr int kMengeStellen = 6;
const Decimal& kBestandGrenze() {
    static const Decimal v(qint64(999999999));
    return v;
}

db::FieldMeta feld(const QString& name, db::FieldType type, int width, int decimals = 0) {
    db::FieldMeta f;
    f.name = name;
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

QString spaltenliste(const std::vector<db::FieldMeta>& fields, const QString& tabelle) {
    QStringList s;
    for (const db::FieldMeta& f : fields)
        s << tabelle + QStringLiteral(".\"") + f.name + QLatin1Char('"');
    return s.join(QStringLiteral(", "));
}

// The lines of one bill of material as read, with their component's stock.
struct Zeile {
    std::vector<db::Value> werte;
    qint64 id = 0, komponente = 0, sort = 0;
    Decimal menge;
    db::Value bestand = db::Value::numeric(Decimal(), 3);
    bool lager = false;
    QString pos, komponenteNr;
};
struct Zeiten {
    std::vector<std::vector<db::Value>> werte;
    std::vector<Decimal> losgroesse;
};

class Lauf {
public:
    Lauf(db::DataSession& s, const RekursionAufruf& a) : s_(s), db_(s.database()), aufruf_(a) {
        const QString f = db_.falseLiteral();
        stuFelder_ = s_.tableMeta(n(stu::kTable)).fields;
        solFelder_ = s_.tableMeta(n(sol::kTable)).fields;
        const auto index = [](const std::vector<db::FieldMeta>& fs, const char* name) {
            for (std::size_t i = 0; i < fs.size(); ++i)
                if (fs[i].name == QLatin1String(name))
                    return int(i);
            return -1;
        };
        iNid_ = index(stuFelder_, stu::stu_nid);
        iUart_ = index(stuFelder_, stu::stu_nuartid);
        iMenge_ = index(stuFelder_, stu::stu_nmenge);
        iStufe_ = index(stuFelder_, stu::stu_nstufe);
        iBaugr_ = index(stuFelder_, stu::stu_nbaugr);
        iSort_ = index(stuFelder_, stu::stu_nsort);
        iPos_ = index(stuFelder_, stu::stu_cpos);
        jNid_ = index(solFelder_, sol::sol_nid);
        jMenge_ = index(solFelder_, sol::sol_nmenge);
        jBaugr_ = index(solFelder_, sol::sol_nbaugr);
        jStuid_ = index(solFelder_, sol::sol_nstuid);
        const QString zeilenKopf =
            QStringLiteral("SELECT %1, a.%2, a.%3, a.%4 FROM %5 s LEFT JOIN %6 a ON a.%7 = s.%8 AND a.\"row_deleted\" = %9 WHERE ")
                .arg(spaltenliste(stuFelder_, QStringLiteral("s")), db::sqlText(u"{}", art::art_nbestand),
                     db::sqlText(u"{}", art::art_llager), db::sqlText(u"{}", art::art_nnr), db::sqlText(u"{}", stu::kTable),
                     db::sqlText(u"{}", art::kTable), db::sqlText(u"{}", art::art_nid), db::sqlText(u"{}", stu::stu_nuartid), f);
        const QString zeilenFuss =
            db::sqlText(u" AND s.{} <= 0 AND s.\"row_deleted\" = %1 ORDER BY s.{}, s.{}", stu::stu_nstuid2, stu::stu_nsort, stu::stu_cpos)
                .arg(f);
        sqlZeilenArtikel_ = zeilenKopf + db::sqlText(u"s.{} = ?", stu::stu_nartid) + zeilenFuss;
        sqlZeilenKopf_ = zeilenKopf + db::sqlText(u"s.{} = ?", stu::stu_nst2id) + zeilenFuss;
        sqlZeitenKopf_ = QStringLiteral("SELECT %1, a.%2 FROM %3 t JOIN %4 a ON a.%5 = t.%6 AND a.\"row_deleted\" = %7 WHERE ")
                             .arg(spaltenliste(solFelder_, QStringLiteral("t")), db::sqlText(u"{}", art::art_nmenge),
                                  db::sqlText(u"{}", sol::kTable), db::sqlText(u"{}", art::kTable),
                                  db::sqlText(u"{}", art::art_nid), db::sqlText(u"{}", sol::sol_nartid), f);
    }

    RekursionErgebnis laufen() {
        const Decimal q = aufruf_.menge ? *aufruf_.menge : Decimal(1);
        if (aufruf_.stufe == 0 || !s_.cursor(n(kCurStckl)))
            cursorAnlegen();
        stckl_ = s_.cursor(n(kCurStckl));
        zeiten_ = s_.cursor(n(kCurSollzeit));
        RekursionErgebnis e;
        if (aufruf_.artikel == 0 && aufruf_.kopf == 0)
            return e;
        QList<qint64> pfad;
        if (aufruf_.artikel != 0)
            pfad << aufruf_.artikel;
        ebene(aufruf_.stufe, aufruf_.artikel, q, aufruf_.sortwert, aufruf_.parent, aufruf_.kopf, aufruf_.laserzeiten,
              aufruf_.laserschritte, aufruf_.praefix, aufruf_.ungespeicherteZeiten, aufruf_.laserWeitergeben,
              aufruf_.mainparent, pfad);
        e.ok = true;
        e.kreise = kreise_;
        if (!kreise_.isEmpty()) {
            frame::ErrorLogEntry log;
            log.message = kreisText(kreise_);
            log.programFile = QStringLiteral("rekursion");
            log.currentTable = n(stu::kTable);
            frame::appendErrorLog(log);
            if (aufruf_.kreisMelden)
                frame::basemsgbox(kreisText(kreise_), frame::IconExclamation, QStringLiteral("Stückliste"));
        }
        stckl_->first();
        return e;
    }

private:
    void cursorAnlegen() {
        std::vector<db::FieldMeta> z = stuFelder_;
        z[std::size_t(iMenge_)].width = 19;
        z[std::size_t(iMenge_)].decimals = kMengeStellen;
        z.push_back(feld(QStringLiteral("stufe"), db::FieldType::Integer, 8));
        z.push_back(feld(QStringLiteral("parent"), db::FieldType::Integer, 12));
        z.push_back(feld(QStringLiteral("mainparent"), db::FieldType::Integer, 12));
        z.push_back(feld(QStringLiteral("bestand"), db::FieldType::Numeric, 19, 3));
        z.push_back(feld(QStringLiteral("lager"), db::FieldType::Logical, 1));
        z.push_back(feld(QStringLiteral("struktpos"), db::FieldType::Character, 100));
        for (db::FieldMeta& f : z)
            f.defaultValue = QVariant();
        std::vector<db::FieldMeta> t = solFelder_;
        t[std::size_t(jMenge_)].width = 19;
        t[std::size_t(jMenge_)].decimals = kMengeStellen;
        t.push_back(feld(QStringLiteral("losgroesse"), db::FieldType::Numeric, 11, 3));
        t.push_back(feld(QStringLiteral("parent"), db::FieldType::Integer, 12));
        t.push_back(feld(QStringLiteral("mainparent"), db::FieldType::Integer, 12));
        for (db::FieldMeta& f : t)
            f.defaultValue = QVariant();
        s_.close(n(kCurStckl));
        s_.close(n(kCurSollzeit));
        s_.createCursor(n(kCurStckl), std::move(z));
        s_.createCursor(n(kCurSollzeit), std::move(t));
    }

    static db::Value ganz(qint64 v) { return db::Value(v); }

    // One row appended as read: the line's values copied over the new row's empty ones, no
    // edit state, so the cursor reads like a fetched one. Returns the row's values.
    static std::vector<db::Value>& anhaengen(db::Cursor& c, const std::vector<db::Value>& werte) {
        c.appendAsRead(werte);
        return c.rowAt(c.position()).values;
    }

    const std::vector<Zeile>& zeilen(qint64 artikel, qint64 kopf) {
        const qint64 schluessel = kopf != 0 ? -kopf : artikel;
        if (auto it = zeilen_.find(schluessel); it != zeilen_.end())
            return it->second;
        std::vector<Zeile>& liste = zeilen_[schluessel];
        const db::Cursor& leer = *stckl_;
        const int nf = int(stuFelder_.size());
        db_.read(kopf != 0 ? sqlZeilenKopf_ : sqlZeilenArtikel_, {kopf != 0 ? kopf : artikel}, [&](QSqlQuery& q) {
        while (q.next()) {
            Zeile z;
            z.werte.reserve(std::size_t(leer.fieldCount()));
            for (int i = 0; i < nf; ++i)
                z.werte.push_back(wert(q, i, stuFelder_[std::size_t(i)]));
            z.id = z.werte[std::size_t(iNid_)].toInt();
            z.komponente = z.werte[std::size_t(iUart_)].toInt();
            z.sort = z.werte[std::size_t(iSort_)].toInt();
            z.menge = z.werte[std::size_t(iMenge_)].toDecimal();
            z.pos = z.werte[std::size_t(iPos_)].toString().trimmed();
            if (z.komponente != 0 && !q.isNull(nf)) {
                const Decimal bestand = db::fromVariant(q.value(nf)).toDecimal();
                z.bestand = db::Value::numeric(bestand > kBestandGrenze() ? Decimal() : bestand, 3);
                z.lager = q.value(nf + 1).toBool();
                z.komponenteNr = q.value(nf + 2).toString().trimmed();
            }
            liste.push_back(std::move(z));
        }
        });
        return liste;
    }

    db::Value wert(const QSqlQuery& q, int i, const db::FieldMeta& f) const {
        const QVariant v = q.value(i);
        if (v.isNull())
            return db::Value::empty(f.type);
        switch (f.type) {
        case db::FieldType::Numeric:
        case db::FieldType::Currency:
            return db::Value::numeric(db::fromVariant(v).toDecimal(), f.decimals);
        case db::FieldType::Integer:
            return db::Value(v.toLongLong());
        case db::FieldType::Logical:
            return db::Value(v.toBool());
        case db::FieldType::Memo:
            return db::Value::memo(v.toString());
        case db::FieldType::Date:
            return db::Value(v.toDate());
        case db::FieldType::DateTime:
            return db::Value(v.toDateTime());
        case db::FieldType::Double:
            return db::Value(v.toDouble());
        default:
            return db::Value(v.toString());
        }
    }

    const Zeiten& zeitenLesen(qint64 artikel, qint64 kopf, bool laser, bool schritte) {
        const QString schluessel = QStringLiteral("%1/%2/%3/%4").arg(artikel).arg(kopf).arg(laser).arg(schritte);
        if (auto it = zeitenMemo_.find(schluessel); it != zeitenMemo_.end())
            return it->second;
        Zeiten& z = zeitenMemo_[schluessel];
        QString sql = sqlZeitenKopf_ + (kopf != 0 ? db::sqlText(u"t.{} = ?", sol::sol_nst2id) : db::sqlText(u"t.{} = ?", sol::sol_nartid)) +
                      db::sqlText(u" AND t.{} = 0", sol::sol_nbaugr);
        if (!laser)
            sql += db::sqlText(u" AND t.{} <= 0", sol::sol_nlasid);
        if (!schritte)
            sql += db::sqlText(u" AND t.{} = 0", sol::sol_nlasarbid);
        sql += db::sqlText(u" AND t.\"row_deleted\" = %1 ORDER BY t.{}, t.{}", sol::sol_npos, sol::sol_nid).arg(db_.falseLiteral());
        const int nf = int(solFelder_.size());
        db_.read(sql, {kopf != 0 ? kopf : artikel}, [&](QSqlQuery& q) {
        while (q.next()) {
            std::vector<db::Value> w;
            w.reserve(std::size_t(nf) + 3);
            for (int i = 0; i < nf; ++i)
                w.push_back(wert(q, i, solFelder_[std::size_t(i)]));
            const Decimal los = db::fromVariant(q.value(nf)).toDecimal();
            z.losgroesse.push_back(los.isZero() ? Decimal(1) : los);
            z.werte.push_back(std::move(w));
        }
        });
        return z;
    }

    // Level 0 with unsaved set times: the session's buffer over the stored rows of the article.
    Zeiten ungespeichert(qint64 artikel, qint64 kopf, bool laser, bool schritte) {
        Zeiten gespeichert = zeitenLesen(artikel, kopf, laser, schritte);
        const db::Cursor* puffer = s_.cursor(n(sol::kTable));
        if (!puffer || puffer->fieldCount() == 0)
            return gespeichert;
        const Decimal los = gespeichert.losgroesse.empty() ? gepufferteLosgroesse(artikel) : gespeichert.losgroesse.front();
        const int jNid = puffer->fieldIndex(n(sol::sol_nid));
        const int jArt = puffer->fieldIndex(n(sol::sol_nartid)), jKopf = puffer->fieldIndex(n(sol::sol_nst2id));
        const int jLas = puffer->fieldIndex(n(sol::sol_nlasid)), jSchritt = puffer->fieldIndex(n(sol::sol_nlasarbid));
        const int jBg = puffer->fieldIndex(n(sol::sol_nbaugr));
        Zeiten out;
        QSet<qint64> gesehen;
        for (int r = 0; r < puffer->rowCount(); ++r) {
            const db::CursorRow& row = puffer->rowAt(r);
            const qint64 id = row.values[std::size_t(jNid)].toInt();
            gesehen.insert(id);
            if (row.deleted)
                continue;
            const bool passt = (kopf != 0 ? row.values[std::size_t(jKopf)].toInt() == kopf
                                          : row.values[std::size_t(jArt)].toInt() == artikel) &&
                               row.values[std::size_t(jBg)].toInt() == 0 &&
                               (laser || row.values[std::size_t(jLas)].toInt() <= 0) &&
                               (schritte || row.values[std::size_t(jSchritt)].toInt() == 0);
            if (!passt || los.isZero())
                continue;
            std::vector<db::Value> w;
            for (const db::FieldMeta& f : solFelder_) {
                const int j = puffer->fieldIndex(f.name);
                w.push_back(j >= 0 ? row.values[std::size_t(j)] : db::Value::empty(f.type));
            }
            out.werte.push_back(std::move(w));
            out.losgroesse.push_back(los);
        }
        // Stored rows the buffer does not hold stay as stored.
        for (std::size_t i = 0; i < gespeichert.werte.size(); ++i)
            if (!gesehen.contains(gespeichert.werte[i][std::size_t(jNid_)].toInt())) {
                out.werte.push_back(gespeichert.werte[i]);
                out.losgroesse.push_back(gespeichert.losgroesse[i]);
            }
        return out;
    }

    // The lot size of an article that exists (0 when it does not: its set times are not taken).
    Decimal losgroesse(qint64 artikel) {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", art::art_nmenge,
                                           art::kTable, art::art_nid)
                                   .arg(db_.falseLiteral()),
                               {artikel});
        if (!q.next())
            return Decimal();
        const Decimal los = db::fromVariant(q.value(0)).toDecimal();
        return los.isZero() ? Decimal(1) : los;
    }

    // The lot size of level 0's article: a new one not stored yet has its row in the session's
    // buffer, and its buffered set times count as those of a stored one.
    Decimal gepufferteLosgroesse(qint64 artikel) {
        const Decimal gespeichert = losgroesse(artikel);
        const db::Cursor* a = s_.cursor(n(art::kTable));
        if (!gespeichert.isZero() || !a || a->fieldCount() == 0)
            return gespeichert;
        const int jNid = a->fieldIndex(n(art::art_nid)), jMenge = a->fieldIndex(n(art::art_nmenge));
        if (jNid < 0 || jMenge < 0)
            return gespeichert;
        for (int r = 0; r < a->rowCount(); ++r) {
            const db::CursorRow& row = a->rowAt(r);
            if (!row.deleted && row.values[std::size_t(jNid)].toInt() == artikel) {
                const Decimal los = row.values[std::size_t(jMenge)].toDecimal();
                return los.isZero() ? Decimal(1) : los;
            }
        }
        return gespeichert;
    }

    QString nummer(qint64 artikel) {
        if (auto it = nummern_.constFind(artikel); it != nummern_.cend())
            return *it;
        const QString nr = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", art::art_nnr, art::kTable, art::art_nid),
                                      {artikel})
                               .toString()
                               .trimmed();
        return nummern_[artikel] = nr.isEmpty() ? QString::number(artikel) : nr;
    }

    void ebene(int L, qint64 A, const Decimal& Q, qint64 sortwert, qint64 P, qint64 kopf, bool laser, bool schritte,
               const QString& X, bool ungesichert, bool weiter, qint64 M, QList<qint64>& pfad) {
        // 5. Set times.
        if (!aufruf_.ohneZeiten) {
            const Zeiten z = L == aufruf_.stufe && ungesichert ? ungespeichert(A, kopf, laser, schritte)
                                                                : zeitenLesen(A, kopf, laser, schritte);
            const int nf = int(solFelder_.size());
            for (std::size_t i = 0; i < z.werte.size(); ++i) {
                std::vector<db::Value>& w = anhaengen(*zeiten_, z.werte[i]);
                w[std::size_t(jBaugr_)] = db::Value(A);
                w[std::size_t(jMenge_)] = db::Value::numeric(mul(Q, w[std::size_t(jMenge_)].toDecimal()), kMengeStellen);
                if (w[std::size_t(jStuid_)].toInt() == 0)
                    w[std::size_t(jStuid_)] = db::Value(P);
                w[std::size_t(nf)] = db::Value::numeric(z.losgroesse[i], 3);
                w[std::size_t(nf) + 1] = ganz(P);
                w[std::size_t(nf) + 2] = ganz(M);
            }
        }
        // 6. Lines, in their order; each explodes its component at once.
        const std::vector<Zeile>& liste = zeilen(A, kopf);
        for (const Zeile& z : liste) {
            const Decimal C = mul(z.menge, Q);
            qint64 sort = sortwert, m = M;
            if (L == 0) {
                sort = z.sort;
                m = z.id;
            }
            const QString struktpos = (X.isEmpty() ? z.pos : X + QLatin1Char('.') + z.pos).left(100);
            std::vector<db::Value>& w = anhaengen(*stckl_, z.werte);
            const std::size_t n = z.werte.size();
            w[std::size_t(iMenge_)] = db::Value::numeric(C, kMengeStellen);
            w[std::size_t(iStufe_)] = db::Value(qint64(L));
            w[std::size_t(iBaugr_)] = db::Value(A);
            w[std::size_t(iSort_)] = db::Value(sort);
            w[n] = ganz(L);
            w[n + 1] = ganz(P);
            w[n + 2] = ganz(m);
            w[n + 3] = z.bestand;
            w[n + 4] = db::Value(z.lager);
            w[n + 5] = db::Value(struktpos);
            if (z.komponente == 0 || z.komponente == A)
                continue;
            if (pfad.contains(z.komponente)) {
                QStringList kette;
                for (qint64 a : pfad.mid(pfad.indexOf(z.komponente)))
                    kette << nummer(a);
                kette << (z.komponenteNr.isEmpty() ? QString::number(z.komponente) : z.komponenteNr);
                kreise_ << kette.join(QStringLiteral(" → "));
                continue;
            }
            pfad << z.komponente;
            ebene(L + 1, z.komponente, C, sort, z.id, 0, weiter && laser, weiter && schritte, struktpos.trimmed(), false,
                  false, m, pfad);
            pfad.removeLast();
        }
    }

    db::DataSession& s_;
    db::Database& db_;
    const RekursionAufruf& aufruf_;
    std::vector<db::FieldMeta> stuFelder_, solFelder_;
    int iNid_ = -1, iUart_ = -1, iMenge_ = -1, iStufe_ = -1, iBaugr_ = -1, iSort_ = -1, iPos_ = -1;
    int jNid_ = -1, jMenge_ = -1, jBaugr_ = -1, jStuid_ = -1;
    QString sqlZeilenArtikel_, sqlZeilenKopf_, sqlZeitenKopf_;
    std::map<qint64, std::vector<Zeile>> zeilen_;
    std::map<QString, Zeiten> zeitenMemo_;
    QHash<qint64, QString> nummern_;
    QStringList kreise_;
    db::Cursor* stckl_ = nullptr;
    db::Cursor* zeiten_ = nullptr;
};

}  // namespace

QString kreisText(const QStringList& kreise) {
    return QStringLiteral("Stückliste enthält einen Kreis: %1").arg(kreise.join(QStringLiteral("; ")));
}

RekursionErgebnis rekursion(db::DataSession& session, const RekursionAufruf& aufruf) {
    Lauf lauf(session, aufruf);
    return lauf.laufen();
}

bool rekursion_stl(db::DataSession& session, int stufe, qint64 stuid, const QString& praefix) {
    // The cursor has the explosion's columns, filled from the stored sub-lines.
    RekursionAufruf leer;
    leer.ohneZeiten = true;
    rekursion(session, leer);
    db::Database& db = session.database();
    const auto& felder = session.tableMeta(n(stu::kTable)).fields;
    const QString f = db.falseLiteral();
    if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", stu::kTable, stu::stu_nid).arg(f),
                  {stuid})
            .toInt() == 0)
        return false;
    const db::Cursor& unter = session.select(
        QStringLiteral("rekursion_stl_zeilen"),
        QStringLiteral("SELECT %1 FROM %2 s WHERE ").arg(spaltenliste(felder, QStringLiteral("s")), db::sqlText(u"{}", stu::kTable)) +
            db::sqlText(u"s.{} = ? AND s.\"row_deleted\" = %1 ORDER BY s.{}, s.{}", stu::stu_nstuid2, stu::stu_nsort, stu::stu_nid).arg(f),
        {stuid});
    db::Cursor& c = *session.cursor(n(kCurStckl));
    const int posFeld = unter.fieldIndex(n(stu::stu_cpos));
    for (int r = 0; r < unter.rowCount(); ++r) {
        c.append();
        for (int i = 0; i < unter.fieldCount(); ++i)
            c.setValue(c.position(), c.fieldIndex(unter.fields()[std::size_t(i)].name), unter.value(r, i));
        // A stored sub-line's position already begins with its top-level line's ("10.2" below
        // "10"); the prefix is not put before it a second time.
        const QString pos = unter.value(r, posFeld).toString().trimmed();
        const QString p = praefix.trimmed();
        const QString struktpos = p.isEmpty() || pos.startsWith(p + QLatin1Char('.')) ? pos : p + QLatin1Char('.') + pos;
        c.setValue(QStringLiteral("stufe"), db::Value(qint64(stufe)));
        c.setValue(n(stu::stu_nstufe), db::Value(qint64(stufe)));
        c.setValue(QStringLiteral("parent"), db::Value(stuid));
        c.setValue(QStringLiteral("struktpos"), db::Value(struktpos.left(100)));
    }
    session.close(QStringLiteral("rekursion_stl_zeilen"));
    c.first();
    return true;
}

}  // namespace mivo::articles::bom
