/*
 * Prepares a day's bookings for display: the sorted list with its cells, the sum of order-related
 * hours, the test whether a booking may be edited, and the text of logged changes. List and sum
 * both start from tagesbuchungen, which reads the visible cursor rows by index and looks up linked
 * records with separate queries for each row. bearbeitbar depends on the cursor's current row
 * instead, and aenderungen works from ids alone.
 */
#include "time/bookings/Tagesliste.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Rundung.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"
#include "time/day/Tagesrechnung.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace mivo::time::bookings {

namespace I = mivo::fields::istzeit;
namespace K = mivo::fields::kostst;
namespace D = mivo::fields::auftragdetail;
namespace AU = mivo::fields::auftrag;
namespace S = mivo::fields::stueckliste;
namespace AD = mivo::fields::adresse;
namespace B = mivo::fields::arbeitsschritte;
namespace L = mivo::fields::lohnart;
namespace T = mivo::fields::timeprogress;
namespace P = mivo::fields::person;

namespace {

// One booking with its links resolved to texts. A link id of 0 means no link, and the texts that
// depend on it stay empty.
struct Verknuepft {
    qint64 id = 0;
    int art = 0;
    QDateTime beginn, ende, erstellt;
    double stunden = 0;
    qint64 kos = 0, auf = 0, adt = 0, arb = 0, loh = 0;
    QString kostenstelle, dokument, kommission, position, zeichnung, kunde, schritt, lohnart, abwesenheit, betreff;
    double menge = 0, satz = 0;
    bool zuschlag = false, zusatz = false;
};

// Returns the query standing on its first row. If there is none, value() gives an invalid variant
// that converts to an empty text, 0 or false, so callers can read without a check where that
// default suits them.
QSqlQuery zeile(db::Database& db, const QString& sql, qint64 id) {
    QSqlQuery q = db.exec(sql, {id});
    q.next();
    return q;
}

Verknuepft verknuepfen(db::Database& db, const db::Cursor& c, int r) {
    const auto wert = [&](const char* f) { return c.value(r, c.fieldIndex(n(f))); };
    Verknuepft v;
    v.id = wert(I::ist_nid).toInt();
    v.art = int(wert(I::ist_nart).toInt());
    v.beginn = wert(I::ist_tbeginn).toDateTime();
    v.ende = wert(I::ist_ddatum).toDateTime();
    v.erstellt = wert(I::ist_derst).toDateTime();
    v.stunden = wert(I::ist_nte).toDouble();
    v.kos = wert(I::ist_nkosid).toInt();
    v.auf = wert(I::ist_naufid).toInt();
    v.adt = wert(I::ist_nadtid).toInt();
    v.arb = wert(I::ist_narbid).toInt();
    v.loh = wert(I::ist_nlohid).toInt();
    const qint64 abw = wert(I::ist_nkosid2).toInt(), stu = wert(I::ist_nstuid).toInt();
    if (v.kos > 0)
        v.kostenstelle = zeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kos_nr, K::kTable, K::kos_nid), v.kos).value(0).toString().trimmed();
    if (abw > 0)
        v.abwesenheit = zeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kos_cbez, K::kTable, K::kos_nid), abw).value(0).toString().trimmed();
    // Starts with the order booked directly; a position found below replaces it with its own
    // order.
    qint64 dokument = v.auf;
    double stueckMenge = 0;
    QString teil;
    if (stu > 0) {
        QSqlQuery s = zeile(db, db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", S::stu_nbmenge, S::stu_cteil, S::kTable, S::stu_nid), stu);
        stueckMenge = s.value(0).toDouble();
        teil = s.value(1).toString().trimmed();
    }
    QString produkt;
    if (v.adt > 0) {
        QSqlQuery p = zeile(db, db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", D::adt_naufid, D::adt_ckonr, D::adt_npos,
                                            D::adt_nmenge, D::adt_czgnr, D::adt_cprodukt, D::kTable, D::adt_nid),
                            v.adt);
        // Without this test a position that cannot be found would set the order to 0 and lose the
        // one booked directly.
        if (p.isValid()) {
            dokument = p.value(0).toLongLong();
            v.kommission = p.value(1).toString().trimmed();
            v.position = p.value(2).toString().trimmed();
            // A position quantity of 5 and a part quantity of 3 give 15. Without a part, or with a
            // part quantity of 0, the factor is 1 and 5 stays.
            v.menge = p.value(3).toDouble() * (stueckMenge != 0 ? stueckMenge : 1);
            v.zeichnung = p.value(4).toString().trimmed();
            produkt = p.value(5).toString().trimmed();
        }
    }
    // The part's text replaces the drawing number, so this has to come after the position was
    // read.
    if (!teil.isEmpty())
        v.zeichnung = teil;
    if (dokument > 0) {
        // The left join keeps the order's texts when no address matches; only the customer is then
        // empty.
        QSqlQuery a = zeile(db, db::sqlText(u"SELECT a.{}, a.{}, a.{}, d.{} FROM {} a LEFT JOIN {} d ON d.{} = a.{} WHERE a.{} = ?", AU::auf_cfaufnr,
                                            AU::auf_ckonr, AU::auf_cbetreff, AD::adr_cmatch, AU::kTable, AD::kTable, AD::adr_nid,
                                            AU::auf_nadrid, AU::auf_nid),
                            dokument);
        v.dokument = a.value(0).toString().trimmed();
        if (v.kommission.isEmpty())
            v.kommission = a.value(1).toString().trimmed();
        v.betreff = a.value(2).toString().trimmed();
        v.kunde = a.value(3).toString().trimmed();
    }
    // Later assignments win: the product text over the order's subject, and the pause text for
    // kinds 5 and 6 over both. Moved above the order query, they would be overwritten.
    if (!produkt.isEmpty())
        v.betreff = produkt;
    if (v.art == 5 || v.art == 6)
        v.betreff = QStringLiteral("Pause");
    if (v.arb > 0)
        v.schritt = zeile(db, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", B::arb_ckbez, B::kTable, B::arb_nid), v.arb).value(0).toString().trimmed();
    if (v.loh > 0) {
        QSqlQuery l = zeile(db, db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", L::loh_ckbez, L::loh_nsatz, L::loh_lzuschlag,
                                            L::loh_lzusatz, L::kTable, L::loh_nid),
                            v.loh);
        v.lohnart = l.value(0).toString().trimmed();
        v.satz = l.value(1).toDouble();
        v.zuschlag = l.value(2).toBool();
        v.zusatz = l.value(3).toBool();
    }
    return v;
}

// Kinds 0, 3, 4, 5, 7 and 8 and negative ones stay off the list.
bool gelistet(int art) { return art == 1 || art == 2 || art == 6 || art > 8; }

// German notation with two decimals: 1234.5 becomes 1.234,50.
QString zahl(double x) { return QLocale(QLocale::German).toString(x, 'f', 2); }
QString uhr(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString(); }

std::vector<Verknuepft> tagesbuchungen(db::Database& db, const db::Cursor& c) {
    std::vector<Verknuepft> v;
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r))
            v.push_back(verknuepfen(db, c, r));
    return v;
}

}  // namespace

// The sequence must match the cells built in tagesliste, position by position; the last column
// shows ist_derst, not the start of work.
const QStringList& tagesspalten() {
    static const QStringList s = {QStringLiteral("Bezeichung"), QStringLiteral("Auftrag"), QStringLiteral("Menge"), QStringLiteral("Zg-Nr."),
                                  QStringLiteral("Kostenstelle"), QStringLiteral("Kunde"), QStringLiteral("Arbeitsschritt"),
                                  QStringLiteral("Von"), QStringLiteral("Bis"), QStringLiteral("Std."), QStringLiteral("h/min"),
                                  QStringLiteral("Lohnart"), QStringLiteral("Faktor"), QStringLiteral("Kommission"), QStringLiteral("Start")};
    return s;
}

Tagesliste tagesliste(db::Database& db, const db::Cursor& buchungen) {
    Tagesliste liste;
    std::vector<Verknuepft> alle = tagesbuchungen(db, buchungen);
    std::vector<Verknuepft> v;
    for (Verknuepft& b : alle)
        if (gelistet(b.art))
            v.push_back(std::move(b));
    // Sorts by start, then by end, and leaves bookings with equal times in cursor order. The
    // comparison with the preceding row below relies on this.
    std::stable_sort(v.begin(), v.end(), [](const Verknuepft& a, const Verknuepft& b) {
        return a.beginn != b.beginn ? a.beginn < b.beginn : a.ende < b.ende;
    });
    // Needs its own pass before the cells are built, because a single booking with a cost centre,
    // wage type or commission fills that column for the whole list.
    for (const Verknuepft& b : v) {
        liste.kostenstelle = liste.kostenstelle || b.kos > 0;
        liste.lohnart = liste.lohnart || b.loh > 0;
        liste.kommission = liste.kommission || !b.kommission.isEmpty();
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Verknuepft& b = v[i];
        Tageszeile z;
        z.id = b.id;
        const bool laeuft = b.art == 1;
        const bool ohneMenge = b.art == 5 || b.art == 6 || b.art > 8;
        // A running step shows a notice in place of the subject and no end or hours; otherwise an
        // absence goes before the subject. Order 4711 with position 3 reads 4711-3. Unused columns
        // get empty cells, which keeps the positions aligned with tagesspalten.
        z.zellen = {laeuft ? QStringLiteral("Nicht beendet!") : (!b.abwesenheit.isEmpty() ? b.abwesenheit : b.betreff),
                    b.dokument + (b.position.isEmpty() ? QString() : QStringLiteral("-") + b.position),
                    ohneMenge ? QString() : zahl(b.menge),
                    b.zeichnung,
                    liste.kostenstelle ? b.kostenstelle : QString(),
                    b.kunde,
                    b.schritt,
                    uhr(b.beginn),
                    laeuft ? QString() : uhr(b.ende),
                    laeuft ? QString() : zahl(b.stunden),
                    laeuft ? QString() : day::dectohm(b.stunden),
                    liste.lohnart ? b.lohnart : QString(),
                    liste.lohnart ? zahl(b.satz) : QString(),
                    liste.kommission ? b.kommission : QString(),
                    b.erstellt.isValid() ? b.erstellt.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString()};
        const Verknuepft& vor = i > 0 ? v[i - 1] : b;
        // A surcharge booking lying within the row directly before it gets level 2: 10:00 to 11:00
        // after 08:00 to 12:00 does, 11:00 to 13:00 does not.
        if (b.beginn.isValid() && vor.beginn.isValid() && b.beginn >= vor.beginn && b.ende <= vor.ende && b.beginn <= vor.ende &&
            b.art < 7 && b.zuschlag && i > 0)
            z.ebene = 2;
        z.rot = laeuft;
        z.grau = (i % 2) == 1;
        // True for a step created on an earlier date than its ist_ddatum, such as one created at
        // 22:00 and finished at 02:00.
        z.fortgesetzt = (b.art == 1 || b.art == 2) && b.erstellt.isValid() && b.ende.isValid() && b.erstellt.date() < b.ende.date();
        liste.zeilen.push_back(std::move(z));
    }
    // Pairs that cancel out are never made current.
    std::vector<bool> aufgehoben(v.size(), false);
    // A pair has opposite hours, such as 2.00 and -2.00, and equal times and links. A row joins
    // one pair at most: of 2, -2 and 2 the third stays. Rows with 0 hours never pair.
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = i + 1; j < v.size() && !aufgehoben[i]; ++j) {
            const Verknuepft &a = v[i], &b = v[j];
            if (!aufgehoben[j] && a.stunden != 0 && b.stunden != 0 && std::abs(a.stunden + b.stunden) < 0.005 && a.kos == b.kos &&
                a.auf == b.auf && a.adt == b.adt && a.beginn == b.beginn && a.ende == b.ende && a.arb == b.arb && a.loh == b.loh)
                aufgehoben[i] = aufgehoben[j] = true;
        }
    // Takes the first remaining row in sorted order; if none remains, aktuell keeps its initial
    // value.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!aufgehoben[i]) {
            liste.aktuell = v[i].id;
            break;
        }
    return liste;
}

// Adds up finished steps whose wage type is neither zuschlag nor zusatz; steps without a wage type
// count too. Only the total is rounded, so single roundings cannot add up.
double auftragsbezogen(db::Database& db, const db::Cursor& buchungen) {
    double summe = 0;
    for (const Verknuepft& b : tagesbuchungen(db, buchungen))
        if (b.art == 2 && !b.zuschlag && !b.zusatz)
            summe += b.stunden;
    return runden2(summe);
}

bool bearbeitbar(const db::Cursor& buchungen, bool neuerModus, bool berechneteTabelle) {
    if (buchungen.eof() || buchungen.bof())
        return false;
    // Locks a booking only if all conditions hold: new mode, computed table, a nonzero ist_nistid2
    // and a FreieZeitangabe setting other than 1.
    if (neuerModus && berechneteTabelle && buchungen.value(n(I::ist_nistid2)).toInt() != 0 &&
        frame::getglobsetting(QStringLiteral("FreieZeitangabe"), QStringLiteral("0")).trimmed() != QLatin1String("1"))
        return false;
    return true;
}

QString aenderungen(db::Database& db, qint64 tagId, qint64 buchungId, const QString& feld, bool kopienTabelle,
                    const QString& originalZeit) {
    if (frame::getglobsetting(QStringLiteral("zeitbuchungprotokoll"), QStringLiteral("0")).trimmed() == QLatin1String("1"))
        return {};
    // A day id goes before a booking id; for a booking, kopienTabelle picks the column. The column
    // name becomes part of the SQL text, while the values are bound.
    const char* schluessel = tagId > 0 ? T::tim_naziid : kopienTabelle ? T::tim_nistid2 : T::tim_nistid;
    const qint64 id = tagId > 0 ? tagId : buchungId;
    if (id <= 0)
        return {};
    QSqlQuery q = db.exec(db::sqlText(u"SELECT t.{}, t.{}, t.{}, p.{}, p.{}, p.{} FROM {} t LEFT JOIN {} p ON p.{} = t.{} "
                                      u"WHERE t.{} = ? AND t.{} = ?",
                                      T::tim_tvalue, T::tim_nperid, T::tim_tchanged, P::per_cvorname, P::per_cnachname, P::per_cname,
                                      T::kTable, P::kTable, P::per_nid, T::tim_nperid, schluessel, T::tim_cfield) +
                              QStringLiteral(" AND t.\"row_deleted\" = ") + db.falseLiteral() + db::sqlText(u" ORDER BY t.{} DESC", T::tim_nid),
                          {id, feld});
    QString text;
    // Accepts a date value or text. Text is cut to 19 characters, which drops fractions of a
    // second, and gets a T for the ISO format; what cannot be parsed is shown unchanged.
    const auto zeit = [](const QVariant& v) {
        const QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                                               : QDateTime::fromString(v.toString().left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
        return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : v.toString();
    };
    while (q.next()) {
        QString wer;
        if (q.value(1).toLongLong() == 999) {
            wer = QStringLiteral("Zeiterfassung");
        } else {
            // The outer trim removes the blank left when one name is missing; per_cname serves
            // only when both are.
            wer = (q.value(3).toString().trimmed() + QLatin1Char(' ') + q.value(4).toString().trimmed()).trimmed();
            if (wer.isEmpty())
                wer = q.value(5).toString().trimmed();
        }
        text += QStringLiteral("Geändert zu ") + zeit(q.value(0)) + QStringLiteral(" von ") + wer + QStringLiteral(" am ") + zeit(q.value(2)) +
                QLatin1Char('\n');
    }
    // Added for a day only, and even if no change was logged.
    if (tagId > 0 && !originalZeit.trimmed().isEmpty() && zeitenWerdenGerundet())
        text += QStringLiteral("Nicht gerundete Zeit: ") + originalZeit.trimmed();
    return text;
}

}  // namespace mivo::time::bookings
