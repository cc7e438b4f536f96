#include "production/papers/FertigungsauftragTransfer.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/VelmoraProjekt.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

#include <cmath>
#include <memory>

namespace mivo::production::papers {

namespace {

namespace A = mivo::fields::auftrag;
namespace F = mivo::fields::fertauftrag;
namespace S = mivo::fields::sollzeit;
namespace W = mivo::fields::arbeitsschritte;

const QString kCursor = QStringLiteral("curvelmora");
const QString kAchtung = QStringLiteral("Achtung");

QVariant datumOderNull(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// One statement on the outside connection; the first value of its result, when it has one.
class Aussen {
public:
    Aussen(sales::AussenSql& sql, db::DataSession& session) : sql_(sql), session_(session) {}

    bool exec(const QString& statement, const QVariantHash& werte = {}) {
        if (sql_.exec(statement, werte, kCursor))
            return true;
        if (fehler_.isEmpty())
            fehler_ = sql_.lasterror();
        return false;
    }
    std::optional<QVariant> erster(const QString& statement, const QVariantHash& werte = {}) {
        if (!exec(statement, werte) || sql_.ncount() == 0)
            return std::nullopt;
        db::Cursor* c = session_.cursor(kCursor);
        if (!c || c->fieldCount() == 0 || c->rowCount() == 0)
            return std::nullopt;
        const db::Value v = c->value(0, 0);
        if (v.isNull() || v.toString().trimmed().isEmpty())
            return std::nullopt;
        return v.toVariant();
    }
    // The next key of a table inside the open transaction: the index row is raised first (which
    // locks it for the transaction), then the key is one above both the index and the largest key.
    std::optional<qint64> neuerSchluessel(const QString& tabelle, const QString& spalte) {
        QVariantHash w{{QStringLiteral("tbl"), tabelle}};
        if (!exec(QStringLiteral("UPDATE tblindex SET indexzahl = indexzahl + 1 WHERE tbl = ?tbl"), w))
            return std::nullopt;
        const bool mitIndex = erster(QStringLiteral("SELECT COUNT(*) FROM tblindex WHERE tbl = ?tbl"), w).value_or(0).toLongLong() > 0;
        const std::optional<QVariant> index = erster(QStringLiteral("SELECT indexzahl FROM tblindex WHERE tbl = ?tbl"), w);
        if (!fehler_.isEmpty())
            return std::nullopt;
        const std::optional<QVariant> groesster = erster(QStringLiteral("SELECT MAX(%1) FROM %2").arg(spalte, tabelle));
        if (!fehler_.isEmpty())
            return std::nullopt;
        const qint64 neu = std::max(index.value_or(0).toLongLong(), groesster.value_or(0).toLongLong() + 1);
        w.insert(QStringLiteral("neu"), neu);
        if (!exec(mitIndex ? QStringLiteral("UPDATE tblindex SET indexzahl = ?neu WHERE tbl = ?tbl")
                           : QStringLiteral("INSERT INTO tblindex (tbl, indexzahl) VALUES (?tbl, ?neu)"),
                  w))
            return std::nullopt;
        return neu;
    }
    const QString& fehler() const { return fehler_; }
    void merken(const QString& fehler) {
        if (fehler_.isEmpty())
            fehler_ = fehler;
    }

private:
    sales::AussenSql& sql_;
    db::DataSession& session_;
    QString fehler_;
};

struct Auftrag {
    QString nummer, bez, notiz;
    QVariant ddate, dfertig, dfrei, dfdate, menge;
    bool frei = false;
};

struct Schritt {
    qint64 arbnid = 0;
    QString kbez, bem;
    QVariant menge;
    double stunden = 0;
};

std::optional<Auftrag> lesen(db::Database& db, qint64 farnid) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", F::far_nextid, F::far_cbez,
                                      F::far_mbeschreibung, F::far_ddate, F::far_dfertig, F::far_dfrei, F::far_dfdate, F::far_nmenge,
                                      F::far_lfrei, F::kTable, F::far_nid),
                          {farnid});
    const db::Row row(q);
    if (!q.next())
        return std::nullopt;
    Auftrag a;
    a.nummer = row.text(F::far_nextid).trimmed();
    a.bez = row.text(F::far_cbez).trimmed();
    a.notiz = row.text(F::far_mbeschreibung).trimmed();
    a.ddate = datumOderNull(row.value(F::far_ddate));
    a.dfertig = datumOderNull(row.value(F::far_dfertig));
    a.dfrei = datumOderNull(row.value(F::far_dfrei));
    a.dfdate = datumOderNull(row.value(F::far_dfdate));
    a.menge = db::fromVariant(row.value(F::far_nmenge)).toDecimal().toDouble();
    a.frei = db::fromVariant(row.value(F::far_lfrei)).toBool();
    return a;
}

std::vector<Schritt> schritte(db::Database& db, qint64 farnid) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT w.{}, w.{}, s.{}, s.{}, s.{}, s.{} FROM {} s JOIN {} w ON w.{} = s.{} WHERE s.{} = ? AND ",
                                      W::arb_nid, W::arb_ckbez, S::sol_mbem, S::sol_nmenge, S::sol_nte, S::sol_ntr, S::kTable, W::kTable,
                                      W::arb_nid, S::sol_narbid, S::sol_nfarid) +
                              db::liveRows(db, "s") + db::sqlText(u" ORDER BY s.{}", S::sol_nid),
                          {farnid});
    const db::Row row(q);
    std::vector<Schritt> r;
    while (q.next()) {
        Schritt s;
        s.arbnid = row.id(W::arb_nid);
        s.kbez = row.text(W::arb_ckbez).trimmed();
        s.bem = row.text(S::sol_mbem);
        const db::Decimal menge = db::fromVariant(row.value(S::sol_nmenge)).toDecimal();
        s.menge = menge.toDouble();
        const db::Decimal stueck = db::Decimal::mul(menge, db::fromVariant(row.value(S::sol_nte)).toDecimal()).value_or(db::Decimal());
        const db::Decimal minuten = db::Decimal::add(stueck, db::fromVariant(row.value(S::sol_ntr)).toDecimal()).value_or(db::Decimal());
        s.stunden = db::Decimal::div(minuten, db::Decimal(60)).value_or(db::Decimal()).rescaled(2).value_or(db::Decimal()).toDouble();
        r.push_back(std::move(s));
    }
    return r;
}

bool ja(const QString& frage) {
    return frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion, kAchtung) == frame::ResultYes;
}

}  // namespace

bool fertigungsauftragUebertragen(db::DataSession& session, qint64 farnid) {
    db::Database& db = session.database();
    const std::optional<Auftrag> a = lesen(db, farnid);
    if (!a) {
        frame::basemsgbox(QStringLiteral("nicht gefunden"), frame::IconStop);
        return false;
    }
    const QString dsn = frame::getglobsetting(QStringLiteral("velmorawws")).trimmed();
    if (dsn.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Keine DSN eingerichtet"), frame::IconStop);
        return false;
    }
    const auto& fabrik = sales::belegformDienste().aussenSql;
    if (!fabrik) {
        frame::nichtVerfuegbar("aussenSql", QStringLiteral("Die Anbindung an die Fertigungsdatenbank ist nicht verfügbar."));
        return false;
    }
    std::unique_ptr<sales::AussenSql> sql = fabrik(session);
    if (!sql->setCdsn(dsn)) {
        frame::detailmsgbox(QStringLiteral("Verbindung fehlgeschlagen"), sql->lasterror(), frame::IconStop);
        return false;
    }
    struct Trennen {
        sales::AussenSql& s;
        ~Trennen() { s.disconnect(); }
    } trennen{*sql};
    // The order's own checks come before anything outside is touched, so a refused transfer
    // writes nothing there.
    if (!a->frei) {
        frame::basemsgbox(QStringLiteral("Sie haben den Fertigungsauftrag nicht freigegeben"), frame::IconStop);
        return false;
    }
    if (a->menge.toDouble() == 0) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Menge eingetragen"), frame::IconStop);
        return false;
    }
    if (a->bez.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Sie haben keinen Text eingegeben"));
        return false;
    }
    Aussen aussen(*sql, session);
    const QString projektnr = a->nummer.left(5);
    QVariantHash w{{QStringLiteral("prj"), projektnr}, {QStringLiteral("nr"), a->nummer}};
    const QString projektSuche = QStringLiteral("SELECT prjnr FROM tbldocprojektnr WHERE prjprojektnr = ?prj");
    std::optional<QVariant> projekt = aussen.erster(projektSuche, w);
    const QString frist = QStringLiteral("SELECT fatnr FROM tblfertauftrag WHERE fatauftragnr = ?nr");
    const bool vorhanden = aussen.fehler().isEmpty() && aussen.erster(frist, w).has_value();
    if (!aussen.fehler().isEmpty()) {
        frame::basemsgbox(aussen.fehler(), frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    if (!projekt && !ja(QStringLiteral("Projekt wurde in Velmora noch nicht angelegt,anlegen ?")))
        return false;
    if (vorhanden && !ja(QStringLiteral("Fertigungsauftrag wurde bereits angelegt, bisherigen löschen ?")))
        return false;

    const std::vector<Schritt> liste = schritte(db, farnid);
    auto schreiben = [&]() -> bool {
        if (!sql->begin()) {
            aussen.merken(sql->lasterror());
            return false;
        }
        // Read again inside the transaction: another workstation may have written meanwhile.
        projekt = aussen.erster(projektSuche, w);
        if (!aussen.fehler().isEmpty())
            return false;
        if (!projekt) {
            const std::optional<qint64> k = aussen.neuerSchluessel(QStringLiteral("tbldocprojektnr"), QStringLiteral("prjnr"));
            if (!k)
                return false;
            const QString name = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_cbetreff, A::kTable, A::auf_cfaufnr) +
                                               db::liveRows(db) + db::sqlText(u" ORDER BY {}", A::auf_nid),
                                           {projektnr})
                                     .toString()
                                     .trimmed();
            // The project number goes out as the numeric value of the five characters.
            bool zahl = false;
            const qint64 wert = projektnr.toLongLong(&zahl);
            QVariantHash p{{QStringLiteral("neu"), *k}, {QStringLiteral("prj"), zahl ? QString::number(wert) : projektnr},
                           {QStringLiteral("name"), name}};
            if (!aussen.exec(QStringLiteral("INSERT INTO tbldocprojektnr (prjnr, prjprojektnr, prjname) VALUES (?neu, ?prj, ?name)"), p))
                return false;
            projekt = *k;
        }
        // The earlier transfer of the same number, with its date, activity and text rows.
        if (!aussen.exec(QStringLiteral("SELECT fatnr, fatdatumnr FROM tblfertauftrag WHERE fatauftragnr = ?nr"), w))
            return false;
        std::vector<std::pair<QVariant, QVariant>> alte;
        if (db::Cursor* c = session.cursor(kCursor); c && sql->ncount() > 0)
            for (int r = 0; r < c->rowCount(); ++r)
                alte.push_back({c->value(r, 0).toVariant(), c->value(r, 1).toVariant()});
        for (const auto& [fatnr, datum] : alte) {
            const QVariantHash o{{QStringLiteral("fat"), fatnr}, {QStringLiteral("fda"), datum}};
            if ((!datum.isNull() && datum.toLongLong() != 0 && !aussen.exec(QStringLiteral("DELETE FROM tblfatdatum WHERE fdanr = ?fda"), o)) ||
                !aussen.exec(QStringLiteral("DELETE FROM tbltätigkeitliste WHERE talfertauftragnr = ?fat"), o) ||
                !aussen.exec(QStringLiteral("DELETE FROM tblarttext WHERE txtclass = 'Fertigungsauftrag' AND txtvariantenr = ?fat"), o))
                return false;
        }
        if (!aussen.exec(QStringLiteral("DELETE FROM tblfertauftrag WHERE fatauftragnr = ?nr"), w))
            return false;

        const std::optional<qint64> fda = aussen.neuerSchluessel(QStringLiteral("tblfatdatum"), QStringLiteral("fdanr"));
        if (!fda || !aussen.exec(QStringLiteral("INSERT INTO tblfatdatum (fdanr, fdaerfasst, fdafertig, fdafreigabe, fdatermin, fdastatus)"
                                                " VALUES (?fda, ?erfasst, ?fertig, ?frei, ?termin, ?status)"),
                                 {{QStringLiteral("fda"), *fda},
                                  {QStringLiteral("erfasst"), a->ddate},
                                  {QStringLiteral("fertig"), a->dfertig},
                                  {QStringLiteral("frei"), a->dfrei},
                                  {QStringLiteral("termin"), a->dfdate},
                                  {QStringLiteral("status"), a->dfrei.isNull() ? QStringLiteral("Freigegeben") : QStringLiteral("Fertig")}}))
            return false;
        const std::optional<qint64> fat = aussen.neuerSchluessel(QStringLiteral("tblfertauftrag"), QStringLiteral("fatnr"));
        if (!fat || !aussen.exec(QStringLiteral("INSERT INTO tblfertauftrag (fatnr, fatdoctypnr, fatprojektnr, fatbezeichnung, fatauftragnr,"
                                                " fatmenge, fatdatumnr) VALUES (?fat, 11, ?prjnr, ?bez, ?nr, ?menge, ?fda)"),
                                 {{QStringLiteral("fat"), *fat},
                                  {QStringLiteral("prjnr"), *projekt},
                                  {QStringLiteral("bez"), a->bez},
                                  {QStringLiteral("nr"), a->nummer},
                                  {QStringLiteral("menge"), a->menge},
                                  {QStringLiteral("fda"), *fda}}))
            return false;
        const std::optional<qint64> txt = aussen.neuerSchluessel(QStringLiteral("tblarttext"), QStringLiteral("txtnr"));
        if (!txt || !aussen.exec(QStringLiteral("INSERT INTO tblarttext (txtnr, txtcontrolnr, txtsprachenr, txttext, txtvariantenr, txtclass)"
                                                " VALUES (?txt, 0, 1, ?text, ?fat, 'Fertigungsauftrag')"),
                                 {{QStringLiteral("txt"), *txt}, {QStringLiteral("text"), a->notiz}, {QStringLiteral("fat"), *fat}}))
            return false;
        for (const Schritt& s : liste) {
            // A work step without an outside activity goes out with activity 0.
            const QVariant tae = aussen.erster(QStringLiteral("SELECT taenr FROM tbltaetigkeit WHERE taetaetnr = ?arb"),
                                               {{QStringLiteral("arb"), s.arbnid}})
                                     .value_or(QVariant(0));
            if (!aussen.fehler().isEmpty())
                return false;
            const std::optional<qint64> tal = aussen.neuerSchluessel(QStringLiteral("tbltätigkeitliste"), QStringLiteral("talnr"));
            if (!tal || !aussen.exec(QStringLiteral("INSERT INTO tbltätigkeitliste (talnr, taltaetigkeitnr, talfertauftragnr, talbezeichnung,"
                                                    " talmenge, talanweisung, talgesamtmenge) VALUES (?tal, ?tae, ?fat, ?bez, ?std, ?bem, ?menge)"),
                                     {{QStringLiteral("tal"), *tal},
                                      {QStringLiteral("tae"), tae},
                                      {QStringLiteral("fat"), *fat},
                                      {QStringLiteral("bez"), s.kbez},
                                      {QStringLiteral("std"), s.stunden},
                                      {QStringLiteral("bem"), s.bem},
                                      {QStringLiteral("menge"), s.menge}}))
                return false;
        }
        if (sql->commit())
            return true;
        aussen.merken(sql->lasterror());
        return false;
    };
    if (!schreiben()) {
        const QString meldung = aussen.fehler();
        sql->rollback();
        frame::basemsgbox(QStringLiteral("Der Fertigungsauftrag wurde nicht übertragen, es wurde nichts geändert:\n") + meldung,
                          frame::IconStop, QStringLiteral("Fehler"));
        return false;
    }
    frame::basemsgbox(QStringLiteral("Fertig"));
    return true;
}

}  // namespace mivo::production::papers
