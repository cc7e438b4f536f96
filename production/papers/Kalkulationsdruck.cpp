#include "production/papers/Kalkulationsdruck.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace mivo::production::papers {

namespace D = mivo::fields::auftragdetail;
namespace F = mivo::fields::fertauftrag;
namespace S = mivo::fields::stueckliste;
namespace Sol = mivo::fields::sollzeit;
namespace Z = mivo::fields::artzusatz;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

qint64 ganz(const expr::Value& v) { return v.isNumber() ? v.asDecimal().toInt64().value_or(0) : 0; }

// The columns a time row keeps when it takes its line's material columns. `typ` stays too:
// the layout tells time rows from material rows by it.
const QSet<QString>& eigeneZeitspalten() {
    static const QSet<QString> s = {QStringLiteral("typ"),
                                    QStringLiteral("Arbeitsschritt"),
                                    n(mivo::fields::arbeitsschritte::arb_nsort),
                                    QStringLiteral("te"),
                                    QStringLiteral("tr"),
                                    QStringLiteral("satz"),
                                    QStringLiteral("satz_intern"),
                                    QStringLiteral("lohn"),
                                    QStringLiteral("lohn_intern"),
                                    QStringLiteral("anzahl"),
                                    n(Sol::sol_nid),
                                    n(Sol::sol_nferid),
                                    n(mivo::fields::fertigungsstufe::fer_nart),
                                    n(mivo::fields::arbeitsschritte::arb_nid)};
    return s;
}

// The trimmed numbers of the position's production orders, oldest first; one of 40 blanks
// without any.
QStringList auftragsnummern(db::Database& db, qint64 adtid) {
    QStringList out;
    if (adtid > 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", F::far_nextid, F::kTable, F::far_nadtid) + db::liveRows(db) +
                                  db::sqlText(u" ORDER BY {}", F::far_nid),
                              {adtid});
        while (q.next())
            out << q.value(0).toString().trimmed();
    }
    if (out.isEmpty())
        out << QString(40, QLatin1Char(' '));
    return out;
}

// Read through a cursor so the date comes typed on every engine.
expr::Value fertigstellung(db::DataSession& session, qint64 solid) {
    expr::Value out = expr::Value::emptyDate();
    if (solid <= 0)
        return out;
    const QString alias = QStringLiteral("curfertig");
    db::Cursor& c = session.select(alias, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Sol::sol_dfert, Sol::kTable, Sol::sol_nid), {solid});
    if (c.first() && !c.eof()) {
        const db::Value v = c.value(c.position(), 0);
        if (!v.isNull())
            out = expr::Value::fromDb(v);
    }
    session.close(alias);
    return out;
}

bool ohneBild(db::Database& db, const Fertigliste& liste) {
    const qint64 meister = ganz(liste.wert(0, n(D::adt_nartid2)));
    if (meister <= 0)
        return false;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Z::arz_lnopic, Z::kTable, Z::arz_nartid), {meister});
    return q.next() && db::fromVariant(q.value(0)).toBool();
}

}  // namespace

std::vector<Fertigliste> lohnscheine(db::DataSession& session, const Fertigliste& liste, qint64 adtid) {
    std::vector<Fertigliste> out;
    const int iPos = liste.spalte(QStringLiteral("pos")), iNid = liste.spalte(n(S::stu_nid)), iZeile = liste.spalte(n(Sol::sol_nstuid)),
              iSol = liste.spalte(n(Sol::sol_nid));
    if (liste.art != Fertigliste::Art::Liste || iPos < 0 || iNid < 0 || iZeile < 0 || iSol < 0 || liste.zeilen.empty())
        return out;
    db::Database& db = session.database();
    const std::size_t breite = std::size_t(liste.spalten.size());
    std::vector<char> eigen(breite, 0);
    for (std::size_t c = 0; c < breite; ++c)
        eigen[c] = eigeneZeitspalten().contains(liste.spalten[qsizetype(c)]);
    const auto wert = [](const std::vector<expr::Value>& z, int i) { return ganz(z[std::size_t(i)]); };
    const bool keinBild = ohneBild(db, liste);
    const int iDatei = int(liste.kopfspalten.indexOf(n(D::adt_mdatei)));

    Fertigliste vorlage = liste;
    vorlage.zeilen.clear();
    vorlage.spalten << n(F::far_nextid) << n(Sol::sol_dfert);
    // Builds one ticket from its time rows, each taking the material row's columns.
    const auto schein = [&](const std::vector<const std::vector<expr::Value>*>& zeiten, const std::vector<expr::Value>* material,
                            const QString& nummer, bool bildRegel) {
        Fertigliste t = vorlage;
        for (const std::vector<expr::Value>* z : zeiten) {
            std::vector<expr::Value> w = *z;
            if (material)
                for (std::size_t c = 0; c < breite; ++c)
                    if (!eigen[c])
                        w[c] = (*material)[c];
            w.push_back(expr::Value(nummer));
            w.push_back(fertigstellung(session, wert(*z, iSol)));
            t.zeilen.push_back(std::move(w));
        }
        if (bildRegel && keinBild && iDatei >= 0)
            t.kopf[std::size_t(iDatei)] = expr::Value(QString());
        out.push_back(std::move(t));
    };
    for (const QString& nummer : auftragsnummern(db, adtid)) {
        // Time rows without a number of their own, by the line they belong to (0: the article's).
        QHash<qint64, std::vector<const std::vector<expr::Value>*>> zeitenDerZeile;
        std::vector<qint64> reihenfolge;
        for (const std::vector<expr::Value>& z : liste.zeilen)
            if (wert(z, iPos) == 0)
                zeitenDerZeile[wert(z, iZeile)].push_back(&z);
        const std::vector<expr::Value>* kleinste = nullptr;
        for (const std::vector<expr::Value>& z : liste.zeilen) {
            if (wert(z, iPos) == 0)
                continue;
            const qint64 nid = wert(z, iNid);
            if (nid > 0 && (!kleinste || nid < wert(*kleinste, iNid)))
                kleinste = &z;
            if (nid == 0)
                continue;
            if (auto it = zeitenDerZeile.constFind(nid); it != zeitenDerZeile.cend())
                schein(*it, &z, nummer, true);
        }
        if (auto it = zeitenDerZeile.constFind(0); it != zeitenDerZeile.cend())
            schein(*it, kleinste, nummer, false);
    }
    return out;
}

bool lohnscheineDrucken(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck) {
    const int format = aufruf.drucken ? -2 : 0;
    // A position without bill of material and set times has no lines to ticket: its header
    // list stands in.
    if (liste.art == Fertigliste::Art::Kopf)
        return listeDrucken(liste, druck, format);
    for (const Fertigliste& t : lohnscheine(session, liste, aufruf.adtid))
        listeDrucken(t, druck, format);
    return true;
}

bool kalkulationsdruck(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck) {
    if (aufruf.kalkulation) {
        frame::basemsgbox(QStringLiteral("Kalkulationsdruck nicht verfügbar"), frame::IconExclamation);
        return false;
    }
    return lohnscheineDrucken(session, liste, aufruf, druck);
}

}  // namespace mivo::production::papers
