/*
 * Imports part records from a separated text file into the line buffer of a bill of material.
 * `stlImportieren` reads the file, `stlLesen` picks the part records, `neues_teil` turns one
 * record into a `Teilesatz`, and `teileUebernehmen` groups the parts and appends one line per
 * group. Parsing is finished before the first line is appended, so a bad number leaves the buffer
 * untouched. Component data is found by description alone, and the appended lines are not saved
 * here.
 */
#include "articles/bom/StlImport.h"

#include "articles/bom/Zeilenoperationen.h"

#include "articles/Rechnen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace arl = mivo::fields::artlief;
namespace grp = mivo::fields::stugrp;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Values per IN list. It bounds the parameters of one statement however long the file is: 1200
// descriptions take three queries.
constexpr int kBlock = 500;

QString dateiname(const QString& datei) { return QFileInfo(datei).fileName(); }

// The fields of a record line: split at its separator, runs of separators counting as one.
// `verschoben` tells whether an empty field was dropped, so that the later fields moved forward.
QStringList felder(const QString& zeile, QChar sep, bool* verschoben) {
    const QStringList roh = zeile.split(sep);
    QStringList f;
    bool luecke = false;
    for (qsizetype i = 0; i < roh.size(); ++i) {
        if (roh[i].isEmpty()) {
            // Only an empty field between the first and the last counts as a shift: "H;a;;5" sets
            // the flag, "H;a;5;" does not.
            if (i > 0 && i + 1 < roh.size())
                luecke = true;
            continue;
        }
        f << roh[i];
    }
    if (verschoben)
        *verschoben = luecke;
    return f;
}

// What an import line takes over from its component. `lieferant` is filled by a second query and
// stays 0 when that finds no row.
struct Komponente {
    qint64 id = 0;
    Decimal nek, nekzu, dick, du, du2;
    QString teil, din;
    qint64 einid = 0, einid2 = 0, grpid = 0, lieferant = 0;
};

// The components of the descriptions: the first article (by id) whose trimmed short text is the
// trimmed description exactly, letter case counting; read in blocks, once per import.
QHash<QString, Komponente> komponenten(db::Database& db, const QSet<QString>& namen) {
    QHash<QString, Komponente> out;
    const QList<QString> alle(namen.begin(), namen.end());
    QHash<qint64, QString> ids;
    for (qsizetype von = 0; von < alle.size(); von += kBlock) {
        QVariantList p;
        for (qsizetype i = von; i < std::min(alle.size(), von + kBlock); ++i)
            p << alle[i];
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, TRIM({}), {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 "
                                          u"AND TRIM({}) IN (",
                                          art::art_nid, art::art_ckbez, art::art_nek, art::art_nekzu, art::art_cteil, art::art_neinid,
                                          art::art_neinid2, art::art_cdin, art::art_ndick, art::art_ndu, art::art_ndu2, art::art_ngrpid,
                                          art::kTable, art::art_ckbez)
                                      .arg(db.falseLiteral()) +
                                  db::placeholders(p.size()) + QStringLiteral(") ORDER BY ") + n(art::art_nid),
                              p);
        while (q.next()) {
            const QString name = q.value(1).toString();
            if (out.contains(name) || !namen.contains(name))  // the engine's collation may fold; the rule does not
                continue;
            const auto d = [&](int i) { return db::fromVariant(q.value(i)).toDecimal(); };
            Komponente k;
            k.id = q.value(0).toLongLong();
            k.nek = d(2), k.nekzu = d(3), k.teil = q.value(4).toString(), k.einid = q.value(5).toLongLong();
            k.einid2 = q.value(6).toLongLong(), k.din = q.value(7).toString(), k.dick = d(8), k.du = d(9), k.du2 = d(10);
            k.grpid = q.value(11).toLongLong();
            out.insert(name, k);
            ids.insert(k.id, name);
        }
    }
    // `ids` leads from the article back to its description, because the supplier rows only know
    // the article id.
    const QList<qint64> kids = ids.keys();
    for (qsizetype von = 0; von < kids.size(); von += kBlock) {
        QVariantList p;
        for (qsizetype i = von; i < std::min(kids.size(), von + kBlock); ++i)
            p << kids[i];
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} = %2 AND {} IN (", arl::arl_nartid,
                                          arl::arl_nadrid, arl::kTable, arl::arl_lkz, arl::arl_nartid)
                                      .arg(db.falseLiteral(), db.trueLiteral()) +
                                  db::placeholders(p.size()) + QStringLiteral(") ORDER BY ") + n(arl::arl_nid),
                              p);
        // The rows come ordered by their own id, so the first one of an article wins. A set per
        // block is enough, since each article id falls into exactly one block.
        QSet<qint64> gesehen;
        while (q.next()) {
            const qint64 a = q.value(0).toLongLong();
            if (gesehen.contains(a))
                continue;
            gesehen.insert(a);
            out[ids.value(a)].lieferant = q.value(1).toLongLong();
        }
    }
    return out;
}

Decimal satz(db::Database& db, qint64 grpid) {
    // No group means no rate, answered without a query.
    if (grpid <= 0)
        return {};
    return db::fromVariant(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", grp::grp_nsatz, grp::kTable,
                                                 grp::grp_nid)
                                         .arg(db.falseLiteral()),
                                     {grpid}))
        .toDecimal();
}

// The sort number of an import: the highest of the owner's stored top-level lines plus 1.
qint64 naechsteSortnummer(db::Database& db, qint64 owner) {
    const QVariant m = db.scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND {} <= 0 AND \"row_deleted\" = %1", stu::stu_nsort,
                                             stu::kTable, stu::stu_nartid, stu::stu_nstuid2)
                                     .arg(db.falseLiteral()),
                                 {owner});
    // MAX over no rows is NULL, so an owner without stored lines starts at 1; a highest number of
    // 12 gives 13.
    return (m.isNull() ? 0 : m.toLongLong()) + 1;
}

}  // namespace

// Reads the number a text begins with and ignores the rest. "12,5 mm" gives 12.5: the digits up to
// the comma, then the decimals, joined by a point. "-" and ",5" give nothing, because a digit must
// come before any separator. There are no thousands separators: "1.234,5" is read as 1.234.
std::optional<Decimal> zahlAmAnfang(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype ziffern = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i == ziffern)
        return std::nullopt;
    QString zahl = t.left(i);
    // The separator belongs to the number only if a digit follows, so "5." and "5, links" are both
    // 5.
    if (i + 1 < t.size() && (t[i] == u',' || t[i] == u'.') && t[i + 1].isDigit()) {
        qsizetype j = i + 1;
        while (j < t.size() && t[j].isDigit())
            ++j;
        zahl += u'.' + t.mid(i + 1, j - i - 1);
    }
    if (zahl.startsWith(u'+'))
        zahl.remove(0, 1);
    return Decimal::parse(zahl);
}

// Field 1 is the kind, and the record's own second character is its separator.
// "H;Blech;2000;1000;10;4;S235" gives length 2000, width 1000, position "10", quantity 4 and the
// description "Blech S235". An empty result has two meanings: with `fehler` untouched the line is
// no part record, with `fehler` set a number was bad. The caller depends on that difference.
std::optional<Teilesatz> neues_teil(const QString& zeile, int satz, const QString& datei, QString* fehler) {
    if (zeile.size() < 2)
        return std::nullopt;
    const QChar art = zeile[0].toUpper();
    const bool mitMassen = art == u'H' || art == u'W' || art == u'S';
    if (!mitMassen && art != u'Z')
        return std::nullopt;
    bool verschoben = false;
    const QStringList f = felder(zeile, zeile[1], &verschoben);
    // Counts from 1. A field past the end reads as empty, so short records are accepted with zeros
    // and empty texts.
    const auto feld = [&f](int nr) { return nr <= f.size() ? f[nr - 1] : QString(); };
    bool gut = true;
    // A number field: the number at its start; a text that is no number is refused unless an
    // empty field before it moved the fields, in which case the record reads it as 0.
    const auto zahl = [&](int nr, const char* name) -> Decimal {
        const QString t = feld(nr).trimmed();
        if (t.isEmpty())
            return {};
        if (std::optional<Decimal> z = zahlAmAnfang(t))
            return *z;
        // `gut` lets only the first bad field write the message; the remaining fields are still
        // read, but the record is dropped at the end.
        if (!verschoben && gut) {
            gut = false;
            if (fehler)
                *fehler = QStringLiteral("Satz %1 der Datei %2: %3 \"%4\" ist keine Zahl. Es wurde nichts importiert.")
                              .arg(satz)
                              .arg(dateiname(datei), QString::fromUtf8(name), t);
        }
        return {};
    };
    Teilesatz t;
    t.satz = satz;
    if (mitMassen) {
        t.laenge = zahl(3, "Länge");
        t.breite = zahl(4, "Breite");
        t.pos = feld(5);
        t.menge = zahl(6, "Menge");
        t.werkstoff = feld(7);
        // Without a material the description ends in a blank, which is why it is trimmed before
        // the component lookup.
        t.bezeichnung = feld(2) + u' ' + t.werkstoff;
        t.bemerkung = feld(9);
    } else {
        // This kind carries no dimensions or material: "Z;Schraube;20;8" is position "20" with
        // quantity 8.
        t.bezeichnung = feld(2);
        t.pos = feld(3);
        t.menge = zahl(4, "Menge");
        t.bemerkung = feld(5);
    }
    if (!gut)
        return std::nullopt;
    return t;
}

StlLesen stlLesen(const QString& text, const QString& datei) {
    StlLesen out;
    QString t = text;
    // The pair has to be replaced before the single carriage return. The other way round each
    // Windows line end would become two breaks, and the record numbers in the messages would be
    // too high.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList zeilen = t.split(u'\n');
    // The first line must begin with "0". An empty file splits into one empty line and is refused
    // here too.
    if (zeilen.isEmpty() || zeilen.front().isEmpty() || zeilen.front()[0] != u'0') {
        out.fehler = QStringLiteral("Ungültiges Format");
        return out;
    }
    // Taken from the header and used only to find the kind of each line; a header of just "0"
    // falls back to the semicolon.
    const QChar sep = zeilen.front().size() > 1 ? zeilen.front()[1] : QChar(u';');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        const QStringList f = z.split(sep, Qt::SkipEmptyParts);
        if (f.isEmpty() || f.front().isEmpty())
            continue;
        const QChar art = f.front()[0].toUpper();
        if (art != u'H' && art != u'W' && art != u'Z' && art != u'S')
            continue;  // the header, the kinds 1 to 5 and 9, "A" and every other line give no part
        QString fehler;
        // The number passed on is the line in the file, with the header as 1 and blank lines
        // counted.
        if (std::optional<Teilesatz> teil = neues_teil(z, int(i) + 1, datei, &fehler))
            out.teile.push_back(std::move(*teil));
        else if (!fehler.isEmpty()) {
            // One bad number discards the parts collected so far, so an import takes either all
            // records or none.
            out.fehler = fehler;
            out.teile.clear();
            return out;
        }
    }
    return out;
}

int teileUebernehmen(db::DataSession& session, const ImportZiel& ziel, const std::vector<Teilesatz>& teile) {
    if (teile.empty())
        return 0;
    db::Database& db = session.database();
    // Groups by (number of the position, description), ordered so; the last record's values
    // win, the quantities add up.
    struct Gruppe {
        // Points into the caller's `teile`, which must stay unchanged until the lines are written.
        const Teilesatz* letzter = nullptr;
        Decimal menge;
    };
    // Compares positions as numbers, so 2 comes before 10, which a comparison of texts would
    // reverse; equal positions are ordered by description.
    const auto kleiner = [](const std::pair<Decimal, QString>& a, const std::pair<Decimal, QString>& b) {
        const int c = Decimal::compare(a.first, b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    };
    std::map<std::pair<Decimal, QString>, Gruppe, decltype(kleiner)> gruppen(kleiner);
    QSet<QString> namen;
    for (const Teilesatz& t : teile) {
        // Only the leading number of the position counts, and a position without one is 0. "10"
        // with quantity 4 and "10a" with quantity 3 and the same description become one line with
        // quantity 7 and, from the later record, the position "10a".
        Gruppe& g = gruppen[{zahlAmAnfang(t.pos).value_or(Decimal()), t.bezeichnung}];
        g.letzter = &t;
        g.menge = add(g.menge, t.menge);
        namen.insert(t.bezeichnung.trimmed());
    }
    const QHash<QString, Komponente> stamm = komponenten(db, namen);
    // An import line starts as a new line does, without the overhead surcharges.
    const NeueFaktoren faktoren = neueZeileFaktoren(NeueZeileEinstellungen::lesen(), Decimal(), false);
    // From here on 0 means that the target names no group; the component's group then fills in
    // below.
    const qint64 grpid = std::max<qint64>(ziel.grpid, 0);
    const Decimal rate = satz(db, grpid);
    // Fetched once, so all lines of one import share the same sort number.
    const qint64 sort = naechsteSortnummer(db, ziel.owner);
    QHash<QString, int> breiten;
    for (const db::FieldMeta& m : session.tableMeta(n(stu::kTable)).fields)
        if (m.type == db::FieldType::Character)
            breiten.insert(m.name, m.width);
    db::Cursor& l = frame::use_table(session, n(stu::kTable), ziel.puffer.stueckliste);
    const auto text = [&](const char* feld, const QString& wert) {
        // Texts are cut to the width of their column; a field without a known width is written
        // whole.
        const int b = breiten.value(n(feld), 0);
        l.setValue(n(feld), db::Value(b > 0 ? wert.left(b) : wert));
    };
    const auto zahlFeld = [&](const char* feld, const Decimal& wert) { l.setValue(n(feld), db::Value(wert)); };
    int anzahl = 0;
    for (const auto& [schluessel, g] : gruppen) {
        const Teilesatz& t = *g.letzter;
        // The writes below name no row and go to the current one, so the new record has to be
        // created before them.
        frame::neuer_datensatz(session, ziel.puffer.stueckliste, n(stu::stu_nid));
        l.setValue(n(stu::stu_nartid), db::Value(ziel.owner));
        // The rate is a percentage turned into a factor: 12 gives 1 + 12/100 = 1.12. A rate of
        // zero keeps the default factor of a new line.
        zahlFeld(stu::stu_nkalk1, rate.isZero() ? faktoren.kalk1 : add(Decimal(1), div(rate, Decimal(100))));
        zahlFeld(stu::stu_nkalk2, faktoren.kalk2);
        l.setValue(n(stu::stu_ngrpid), db::Value(grpid));
        l.setValue(n(stu::stu_nsort), db::Value(sort));
        text(stu::stu_cpos, t.pos);
        text(stu::stu_cartbez, t.bezeichnung);
        zahlFeld(stu::stu_nhoch, t.laenge);
        zahlFeld(stu::stu_nbreit, t.breite);
        zahlFeld(stu::stu_nmenge, g.menge);
        text(stu::stu_cwerks, t.werkstoff);
        l.setValue(n(stu::stu_mbem), db::Value::memo(t.bemerkung));
        const auto it = stamm.constFind(t.bezeichnung.trimmed());
        // Without a matching article the line keeps just the values from the file and stays a line
        // without component.
        if (it != stamm.cend()) {
            const Komponente& k = *it;
            l.setValue(n(stu::stu_nuartid), db::Value(k.id));
            // Price plus percentage surcharge, not rounded here: 20 with surcharge 5 gives 20 +
            // 100/100 = 21.
            zahlFeld(stu::stu_nek, add(k.nek, div(mul(k.nek, k.nekzu), Decimal(100))));
            l.setValue(n(stu::stu_nadrid), db::Value(k.lieferant));
            text(stu::stu_cteil, k.teil);
            l.setValue(n(stu::stu_neinid), db::Value(k.einid));
            l.setValue(n(stu::stu_neinid2), db::Value(k.einid2));
            text(stu::stu_cdin, k.din);
            zahlFeld(stu::stu_ndick, k.dick);
            zahlFeld(stu::stu_ndu, k.du);
            zahlFeld(stu::stu_ndu2, k.du2);
            l.setValue(n(stu::stu_nstuid2), db::Value(qint64(0)));
            if (grpid == 0)
                l.setValue(n(stu::stu_ngrpid), db::Value(k.grpid));
        }
        ++anzahl;
    }
    return anzahl;
}

// Each failure is both shown to the user and returned in `fehler` with `ok` false, so a caller
// need not report it again. A file with a valid header but no part records is a success with 0
// lines.
ImportErgebnis stlImportieren(db::DataSession& session, const ImportZiel& ziel, const QString& datei) {
    ImportErgebnis e;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        e.fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(dateiname(datei));
        frame::basemsgbox(e.fehler, frame::IconStop, dateiname(datei));
        return e;
    }
    const StlLesen gelesen = stlLesen(QString::fromUtf8(f.readAll()), datei);
    if (!gelesen.fehler.isEmpty()) {
        e.fehler = gelesen.fehler;
        frame::basemsgbox(e.fehler, frame::IconStop, QFileInfo(datei).fileName());
        return e;
    }
    e.zeilen = teileUebernehmen(session, ziel, gelesen.teile);
    e.ok = true;
    return e;
}

}  // namespace mivo::articles::bom
