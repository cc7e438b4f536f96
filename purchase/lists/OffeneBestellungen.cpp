#include "purchase/lists/OffeneBestellungen.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/Werktage.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "purchase/lists/Listenzeilen.h"
#include "schema/Fields.h"

#include <QCollator>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>

namespace mivo::purchase::lists {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
namespace L = F::auftragbestell;

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

constexpr int kBestellung = 0;        // kind of a purchase order
constexpr int kBestellungTyp = 12;    // the type code its folders are filed under
constexpr int kAuftrag = 11;          // kind of a sales order
// Stored empty dates lie before this one.
const QDate kErsterTag(1, 1, 2);

bool gesetzt(const QDate& d) { return d.isValid() && d >= kErsterTag; }

// What one purchase position's links add up to.
struct Verknuepfung {
    qint64 besid = 0;
    db::Decimal menge, menge2, menge3;  // the last link's own quantities
    int stus = 0;
    db::Decimal bestmenge, liefermenge, offen;
};

db::Decimal plus(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::add(a, b).value_or(a); }
db::Decimal minus(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::sub(a, b).value_or(a); }

// The links of the chosen sales lines (or of every sales position), per purchase position:
// each row of the select names besid, bdtid and the three quantities, then its source.
void verknuepfungenLesen(db::DataSession& session, const QString& sql, const QVariantList& params, std::map<qint64, Verknuepfung>& ziel) {
    const QString alias = QStringLiteral("curaufbestell");
    const db::Cursor& c = session.select(alias, sql, params);
    for (int r = 0; r < c.rowCount(); ++r) {
        Verknuepfung& v = ziel[c.value(r, 1).toInt()];
        v.besid = c.value(r, 0).toInt();
        v.menge = c.value(r, 2).toDecimal();
        v.menge2 = c.value(r, 3).toDecimal();
        v.menge3 = c.value(r, 4).toDecimal();
        v.stus = int(c.value(r, 5).toInt());
        v.bestmenge = plus(v.bestmenge, v.menge);
        v.liefermenge = plus(v.liefermenge, minus(v.menge2, v.menge3));
        v.offen = plus(v.offen, plus(minus(v.menge, v.menge2), v.menge3));
    }
    session.close(alias);
}

// A source of positions of purchase orders with their own quantities, numbered `stus`.
QString eigeneMengen(db::Database& database, int stus, const QString& bedingung) {
    return db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, %3 FROM {} d JOIN {} b ON b.{} = d.{} AND b.\"row_deleted\" = %1 "
                       u"AND b.{} = %2 WHERE d.\"row_deleted\" = %1 AND ",
                       D::bdt_nbesid, D::bdt_nid, D::bdt_nmenge, D::bdt_nmenge2, D::bdt_nmenge3, D::kTable, B::kTable, B::bes_nid,
                       D::bdt_nbesid, B::bes_nstatus)
               .arg(database.falseLiteral())
               .arg(kBestellung)
               .arg(stus) +
           bedingung;
}

// A source of links with the link's quantities, numbered `stus`.
QString linkMengen(db::Database& database, int stus, const QString& bedingung) {
    return db::sqlText(u"SELECT l.{}, l.{}, l.{}, l.{}, l.{}, %2 FROM {} l WHERE l.\"row_deleted\" = %1 AND ", L::aub_nbesid,
                       L::aub_nbdtid, L::aub_nmenge, L::aub_nmenge2, L::aub_nmenge3, L::kTable)
               .arg(database.falseLiteral())
               .arg(stus) +
           bedingung;
}

// The links that limit the list to the chosen sales lines; nullopt when none is chosen (then
// every position counts, with its links to existing sales positions).
std::optional<std::map<qint64, Verknuepfung>> verknuepfungen(db::DataSession& session, const BestellAuswahl& a) {
    namespace S = F::auftragdetail;
    db::Database& database = session.database();
    const QString nein = database.falseLiteral();
    std::map<qint64, Verknuepfung> ziel;
    if (a.position != 0) {
        const QString sql = eigeneMengen(database, 0, db::sqlText(u"d.{} = ?", D::bdt_nadtid)) + QStringLiteral(" UNION ALL ") +
                            linkMengen(database, 0, db::sqlText(u"l.{} = ?", L::aub_nadtid));
        verknuepfungenLesen(session, sql, {a.position, a.position}, ziel);
        return ziel;
    }
    if (a.vorgang != 0) {
        const QString positionen =
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::adt_nid, S::kTable, S::adt_naufid).arg(nein);
        const QString sql =
            eigeneMengen(database, 1, db::sqlText(u"d.{} <> 0 AND d.{} IN (", D::bdt_nadtid, D::bdt_nadtid) + positionen + u')') +
            QStringLiteral(" UNION ALL ") +
            eigeneMengen(database, 2, db::sqlText(u"d.{} = 0 AND b.{} = ? AND TRIM(d.{}) <> 'diverse'", D::bdt_nadtid, B::bes_naufid, D::bdt_caufnr)) +
            QStringLiteral(" UNION ALL ") + linkMengen(database, 3, db::sqlText(u"l.{} = ? AND l.{} = 0", L::aub_naufid, L::aub_nadtid)) +
            QStringLiteral(" UNION ALL ") + linkMengen(database, 4, db::sqlText(u"l.{} IN (", L::aub_nadtid) + positionen + u')');
        verknuepfungenLesen(session, sql, {a.vorgang, a.vorgang, a.vorgang, a.vorgang}, ziel);
        return ziel;
    }
    return std::nullopt;
}

std::map<qint64, Verknuepfung> alleVerknuepfungen(db::DataSession& session) {
    namespace S = F::auftragdetail;
    const QString nein = session.database().falseLiteral();
    std::map<qint64, Verknuepfung> ziel;
    verknuepfungenLesen(session,
                        linkMengen(session.database(), 0,
                                   db::sqlText(u"EXISTS (SELECT 1 FROM {} s WHERE s.{} = l.{} AND s.\"row_deleted\" = %1)", S::kTable,
                                               S::adt_nid, L::aub_nadtid)
                                       .arg(nein)),
                        {}, ziel);
    return ziel;
}

// The documents of the main window's result list, when the session holds it.
std::optional<std::set<qint64>> hauptliste(db::DataSession& session) {
    const db::Cursor* erg = session.cursor(QStringLiteral("curerg"));
    if (!erg)
        return std::nullopt;
    const int f = erg->fieldIndex(QStringLiteral("interne_id"));
    std::set<qint64> ids;
    if (f >= 0)
        for (int r = 0; r < erg->rowCount(); ++r)
            ids.insert(erg->value(r, f).toInt());
    return ids;
}

QSet<QDate> feiertage(db::DataSession& session, const QDate& von, const QDate& bis) {
    namespace H = F::feiertag;
    QSet<QDate> tage;
    if (!von.isValid() || !session.database().tableExists(t(H::kTable)))
        return tage;
    const QString alias = QStringLiteral("curfeiertage");
    const db::Cursor& c = session.select(
        alias, db::sqlText(u"SELECT {} FROM {} WHERE {} BETWEEN ? AND ? AND \"row_deleted\" = %1", H::fei_ddate, H::kTable, H::fei_ddate)
                   .arg(session.database().falseLiteral()),
        {von, bis});
    for (int r = 0; r < c.rowCount(); ++r)
        tage.insert(c.value(r, 0).toDate());
    session.close(alias);
    return tage;
}

}  // namespace

int bestellungenSuchen(db::DataSession& session, const BestellAuswahl& auswahl, const QDate& heute) {
    namespace Ad = F::adresse;
    namespace Ar = F::artikel;
    namespace K = F::kategorien;
    db::Database& database = session.database();
    const QString nein = database.falseLiteral();
    const std::optional<std::map<qint64, Verknuepfung>> gewaehlt = verknuepfungen(session, auswahl);
    const std::map<qint64, Verknuepfung> links = gewaehlt ? *gewaehlt : alleVerknuepfungen(session);

    QVariantList params;
    QString sql = db::sqlText(u"SELECT b.*, d.*, COALESCE(a.{}, '') AS lieferant, COALESCE(ar.{}, '') AS {}", Ad::adr_cmatch, Ar::art_nnr,
                              Ar::art_nnr);
    if (auswahl.werk != 0) {
        sql += db::sqlText(u", CAST(? AS INTEGER) AS {}", K::kat_nwerid);
        params << auswahl.werk;
    }
    // Open: not cancelled, delivered less claimed below the ordered quantity, order not done.
    sql += db::sqlText(u" FROM {} b JOIN {} d ON d.{} = b.{} AND d.\"row_deleted\" = %1 "
                       u"LEFT JOIN {} a ON a.{} = b.{} AND a.\"row_deleted\" = %1 "
                       u"LEFT JOIN {} ar ON ar.{} = d.{} AND d.{} <> 0 AND ar.\"row_deleted\" = %1 "
                       u"WHERE b.\"row_deleted\" = %1 AND b.{} = %2 AND b.{} = %1 AND d.{} = %1 AND d.{} - d.{} < d.{}",
                       B::kTable, D::kTable, D::bdt_nbesid, B::bes_nid, Ad::kTable, Ad::adr_nid, B::bes_nadrid, Ar::kTable, Ar::art_nid,
                       D::bdt_nartid, D::bdt_nartid, B::bes_nstatus, B::bes_lerledigt, D::bdt_lstorno, D::bdt_nmenge2, D::bdt_nmenge3,
                       D::bdt_nmenge)
               .arg(nein)
               .arg(kBestellung);
    if (auswahl.datumFiltern) {
        sql += db::sqlText(u" AND b.{} BETWEEN ? AND ?", B::bes_dbdate);
        params << auswahl.zeitraum.von << auswahl.zeitraum.bis;
    }
    if (auswahl.lieferant != 0) {
        sql += db::sqlText(u" AND b.{} = ?", B::bes_nadrid);
        params << auswahl.lieferant;
    }
    if (auswahl.werk != 0) {
        const db::SqlCondition werk = sales::listen::werkBedingung(database, db::sqlText(u"b.{}", B::bes_nid), kBestellungTyp, auswahl.werk);
        sql += QStringLiteral(" AND ") + werk.sql;
        params << werk.params;
    }
    const QString roh = t(kListe) + QStringLiteral("_gelesen");
    const db::Cursor& g = session.select(roh, sql, params);

    // Which rows, and the due date of each: the position's confirmed, else its requested date,
    // else the order's confirmed date, else its delivery date.
    const std::optional<std::set<qint64>> liste = hauptliste(session);
    const int fBes = g.fieldIndex(t(B::bes_nid)), fBdt = g.fieldIndex(t(D::bdt_nid));
    const int fBest4 = g.fieldIndex(t(D::bdt_dldate4)), fGew = g.fieldIndex(t(D::bdt_dldate));
    const int fBest3 = g.fieldIndex(t(B::bes_dldate3)), fLief = g.fieldIndex(t(B::bes_dldate));
    const int fName = g.fieldIndex(QStringLiteral("lieferant")), fNr = g.fieldIndex(t(B::bes_nextid)), fPos = g.fieldIndex(t(D::bdt_npos));
    QCollator deutsch(QLocale(QLocale::German, QLocale::Germany));
    struct Zeile {
        int r;
        QDate termin;
        bool bestaetigt;
        // German sort keys of supplier, document number and position, made once per row.
        QCollatorSortKey lieferant, nummer, pos;
    };
    std::vector<Zeile> zeilen;
    QDate fruehester;
    for (int r = 0; r < g.rowCount(); ++r) {
        if (liste && !liste->count(g.value(r, fBes).toInt()))
            continue;
        if (gewaehlt && !gewaehlt->count(g.value(r, fBdt).toInt()))
            continue;
        const auto schluessel = [&](int f) { return deutsch.sortKey(g.value(r, f).toString().trimmed()); };
        Zeile z{r, {}, false, schluessel(fName), schluessel(fNr), schluessel(fPos)};
        for (const auto& [feld, bestaetigt] : {std::pair{fBest4, true}, std::pair{fGew, false}, std::pair{fBest3, true}, std::pair{fLief, false}}) {
            const QDate d = g.value(r, feld).toDate();
            if (gesetzt(d)) {
                z.termin = d;
                z.bestaetigt = bestaetigt;
                break;
            }
        }
        if (z.termin.isValid() && (!fruehester.isValid() || z.termin < fruehester))
            fruehester = z.termin;
        zeilen.push_back(z);
    }
    // An empty due date sorts first, as an empty date does.
    const auto datum = [](const Zeile& a, const Zeile& b) -> int {
        if (a.termin.isValid() != b.termin.isValid())
            return a.termin.isValid() ? 1 : -1;
        return a.termin < b.termin ? -1 : a.termin > b.termin ? 1 : 0;
    };
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
        const auto lieferant = [&] { return a.lieferant.compare(b.lieferant); };
        const auto nummer = [&] { return a.nummer.compare(b.nummer); };
        const auto pos = [&] { return a.pos.compare(b.pos); };
        int v = 0;
        if (auswahl.nachLiefertermin) {
            if ((v = datum(a, b)) == 0 && (v = nummer()) == 0 && (v = pos()) == 0)
                v = lieferant();
        } else if ((v = lieferant()) == 0 && (v = datum(a, b)) == 0 && (v = nummer()) == 0) {
            v = pos();
        }
        return v != 0 ? v < 0 : g.value(a.r, fBdt).toInt() < g.value(b.r, fBdt).toInt();
    });
    std::vector<int> reihen;
    reihen.reserve(zeilen.size());
    for (const Zeile& z : zeilen)
        reihen.push_back(z.r);

    const auto menge = [](const QString& name) {
        db::FieldMeta m;
        m.name = name;
        m.type = db::FieldType::Numeric;
        m.width = 15;
        m.decimals = 3;
        return m;
    };
    const auto spalte = [](const QString& name, db::FieldType typ) {
        db::FieldMeta m;
        m.name = name;
        m.type = typ;
        return m;
    };
    const QStringList mengen{t(L::aub_nmenge), t(L::aub_nmenge2), t(L::aub_nmenge3)};
    const QStringList summen{QStringLiteral("bestmenge"), QStringLiteral("liefermenge"), QStringLiteral("offen")};
    std::vector<db::FieldMeta> typen{spalte(QStringLiteral("liefertermin"), db::FieldType::Date), textspalte("terminart", 1),
                                     spalte(QStringLiteral("ueberzogen"), db::FieldType::Integer),
                                     spalte(t(L::aub_nbesid), db::FieldType::Integer), spalte(t(L::aub_nbdtid), db::FieldType::Integer)};
    for (const QString& m : mengen)
        typen.push_back(menge(m));
    typen.push_back(spalte(QStringLiteral("stus"), db::FieldType::Integer));
    for (const QString& m : summen)
        typen.push_back(menge(m));
    // The added columns follow the read ones in the order of `typen`.
    const std::size_t erste = std::size_t(g.fieldCount());
    const QSet<QDate> frei = feiertage(session, fruehester, heute);
    std::size_t naechste = 0;
    db::Cursor& c = zeilenUebernehmen(session, t(kListe), g, typen, &reihen, [&](int r, std::vector<db::Value>& z) {
        const Zeile& zeile = zeilen[naechste++];
        z[erste] = db::Value(zeile.termin);
        z[erste + 1] = db::Value(zeile.bestaetigt ? QStringLiteral("B") : QStringLiteral(" "));
        z[erste + 2] = db::Value(zeile.termin.isValid() ? frame::countWorkingDays(zeile.termin, heute, frei, false) : 0);
        const auto v = links.find(g.value(r, fBdt).toInt());
        if (v == links.end()) {
            for (std::size_t i = erste + 3; i < z.size(); ++i)
                z[i] = db::Value();  // no link: link fields and sums stay empty
            return;
        }
        const Verknuepfung& l = v->second;
        z[erste + 3] = db::Value(l.besid);
        z[erste + 4] = db::Value(v->first);
        z[erste + 5] = db::Value(l.menge);
        z[erste + 6] = db::Value(l.menge2);
        z[erste + 7] = db::Value(l.menge3);
        z[erste + 8] = db::Value(l.stus);
        z[erste + 9] = db::Value(l.bestmenge);
        z[erste + 10] = db::Value(l.liefermenge);
        z[erste + 11] = db::Value(l.offen);
    });
    session.close(roh);
    return c.rowCount();
}

BestellDruck bestellungenDrucken(db::DataSession& session, const BestellAuswahl& auswahl, const QDate& heute,
                                 output::PrintContext& context, const output::ReportArgs& ausgabe) {
    if (auswahl.datumFiltern) {
        const QString fehler = sales::listen::zeitraumFehler(auswahl.zeitraum);
        if (!fehler.isEmpty()) {
            frame::basemsgbox(fehler, frame::IconExclamation);
            return BestellDruck::Fehler;
        }
    }
    if (bestellungenSuchen(session, auswahl, heute) == 0) {
        frame::basemsgbox(t(kKeineBestellungen), frame::IconStop);
        return BestellDruck::KeinErgebnis;
    }
    context.values.set(QStringLiteral("ctitel"), expr::Value(t(kBestellungenTitel)));
    context.values.set(QStringLiteral("dvon"), expr::Value(auswahl.datumFiltern ? auswahl.zeitraum.von : QDate()));
    context.values.set(QStringLiteral("dbis"), expr::Value(auswahl.datumFiltern ? auswahl.zeitraum.bis : QDate()));
    context.values.set(QStringLiteral("cwerk"), expr::Value(sales::listen::cwerk(session.database(), auswahl.werk)));
    context.values.set(QStringLiteral("lfilter"), expr::Value(auswahl.datumFiltern));
    listeDrucken(session, t(kListe), kBestellungenReport, context, ausgabe);
    return BestellDruck::Gedruckt;
}

namespace {

namespace A = F::auftrag;
namespace S = F::auftragdetail;

// The first order (by id) whose number, else whose customer order number, is the text.
qint64 auftragZuNummer(db::Database& database, const QString& nummer) {
    if (nummer.trimmed().isEmpty())
        return 0;
    for (const char* feld : {A::auf_cfaufnr, A::auf_ckonr}) {
        const QVariant id = database.scalar(db::sqlTextOf(u"SELECT MIN({}) FROM {} WHERE {} = %1 AND \"row_deleted\" = %2 AND TRIM({}) = ?",
                                                          {A::auf_nid, A::kTable, A::auf_nstatus, feld})
                                                .arg(kAuftrag)
                                                .arg(database.falseLiteral()),
                                            {nummer.trimmed()});
        if (!id.isNull() && id.toLongLong() != 0)
            return id.toLongLong();
    }
    return 0;
}

// Document and position number of the text split at the last `trenner` (none: all of it is the
// document number).
std::pair<QString, QString> teilen(const QString& text, QChar trenner) {
    const qsizetype i = text.lastIndexOf(trenner);
    if (i < 0)
        return {text.trimmed(), QString()};
    return {text.left(i).trimmed(), text.mid(i + 1).trimmed()};
}

}  // namespace

Vorgangswahl vorgangSuchen(db::Database& database, const QString& eingabe) {
    Vorgangswahl w;
    const QString text = eingabe.trimmed();
    if (text.isEmpty()) {
        w.leer = true;
        return w;
    }
    auto [nummer, pos] = teilen(text, u'-');
    qint64 auftrag = auftragZuNummer(database, nummer);
    if (auftrag == 0) {
        std::tie(nummer, pos) = teilen(text, u'/');
        auftrag = auftragZuNummer(database, nummer);
    }
    if (nummer.isEmpty() && pos.isEmpty()) {
        w.fehler = QStringLiteral("Auftrag nicht gefunden");
        return w;
    }
    if (auftrag == 0) {
        w.fehler = QStringLiteral("Auftrag nicht gefunden");
        return w;
    }
    if (pos.isEmpty()) {
        w.vorgang = auftrag;
        return w;
    }
    const QVariant position = database.scalar(
        db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND TRIM({}) = ? AND \"row_deleted\" = %1", S::adt_nid, S::kTable, S::adt_naufid,
                    S::adt_npos)
            .arg(database.falseLiteral()),
        {auftrag, pos});
    if (!position.isNull() && position.toLongLong() != 0) {
        w.vorgang = auftrag;
        w.position = position.toLongLong();
        return w;
    }
    // The whole text may be the number of an order of its own (one holding the separator).
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = %1 AND \"row_deleted\" = %2 AND TRIM({}) = ?", A::auf_nid,
                                            A::kTable, A::auf_nstatus, A::auf_cfaufnr)
                                    .arg(kAuftrag)
                                    .arg(database.falseLiteral()),
                                {text});
    std::vector<qint64> ganze;
    while (q.next())
        ganze.push_back(q.value(0).toLongLong());
    if (ganze.size() == 1) {
        w.vorgang = ganze.front();
        return w;
    }
    w.fehler = QStringLiteral("Position nicht gefunden");
    return w;
}

QString vorgangText(db::Database& database, qint64 vorgang, qint64 position) {
    const QString nein = database.falseLiteral();
    if (position != 0) {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT a.{}, d.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE d.{} = ?", A::auf_cfaufnr,
                                                S::adt_npos, S::kTable, A::kTable, A::auf_nid, S::adt_naufid, S::adt_nid),
                                    {position});
        if (q.next())
            return q.value(0).toString().trimmed() + QLatin1Char('-') + q.value(1).toString().trimmed();
        return {};
    }
    if (vorgang != 0)
        return database
            .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::auf_cfaufnr, A::kTable, A::auf_nid).arg(nein),
                    {vorgang})
            .toString()
            .trimmed();
    return {};
}

}  // namespace mivo::purchase::lists
