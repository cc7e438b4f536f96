#include "masters/Flexfelder.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace mivo::masters {

namespace ZF = mivo::fields::zfelder;
namespace ZP = mivo::fields::zpositionen;
namespace ZW = mivo::fields::zwerte;
namespace AD = mivo::fields::adresse;
namespace K2 = mivo::fields::kdzusatz2;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

QString lebend(db::Database& db) { return QStringLiteral(" AND row_deleted = ") + db.falseLiteral(); }

// Texts read as numbers: a leading whole number, 0 when there is none.
qint64 alsZahl(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok ? qint64(std::llround(d)) : 0;
}

const char* const kStatusFelder[3] = {AD::adr_nm1s, AD::adr_nm2s, AD::adr_nm3s};

}  // namespace

FlexArt flexArt(const QString& ctyp) {
    const QString t = ctyp.trimmed();
    if (t == u"Text")
        return FlexArt::Text;
    if (t == u"Numerisch")
        return FlexArt::Numerisch;
    if (t == u"Datum")
        return FlexArt::Datum;
    if (t == u"Auswahl")
        return FlexArt::Auswahl;
    if (t == u"Logisch")
        return FlexArt::Logisch;
    if (t == u"Tabelle")
        return FlexArt::Tabelle;
    return FlexArt::Andere;
}

QVector<FlexFeld> flexFelder(db::Database& db) {
    QVector<FlexFeld> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE 1 = 1", ZF::zfe_nid,
                                      ZF::zfe_cname, ZF::zfe_ctyp, ZF::zfe_lfremd, ZF::zfe_lfest, ZF::zfe_lauto,
                                      ZF::zfe_ntabid, ZF::zfe_nspalte, ZF::zfe_nidstatus, ZF::kTable) +
                              lebend(db) + db::sqlText(u" ORDER BY {}, {}", ZF::zfe_norder, ZF::zfe_nid));
    const db::Row row(q);
    while (q.next()) {
        FlexFeld f;
        f.id = row.id(ZF::zfe_nid);
        f.name = row.text(ZF::zfe_cname).trimmed();
        f.art = flexArt(row.text(ZF::zfe_ctyp));
        f.fremd = row.value(ZF::zfe_lfremd).toBool();
        f.fest = row.value(ZF::zfe_lfest).toBool();
        f.autoNr = row.value(ZF::zfe_lauto).toBool();
        f.tabId = row.value(ZF::zfe_ntabid).toInt();
        const int spalte = row.value(ZF::zfe_nspalte).toInt();
        f.spalte = spalte == 0 ? 1 : spalte;
        f.statusKlasse = row.value(ZF::zfe_nidstatus).toInt();
        out << f;
    }
    return out;
}

QString flexText(FlexArt art, const db::Value& wert) {
    switch (art) {
    case FlexArt::Numerisch:
    case FlexArt::Logisch:
    case FlexArt::Tabelle:
        return QString::number(wert.isNull() ? 0 : wert.toInt());
    case FlexArt::Datum: {
        const QDate d = wert.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : kLeeresDatum;
    }
    default:
        return wert.toString().trimmed().left(50);
    }
}

db::Value flexWert(FlexArt art, const QString& text) {
    switch (art) {
    case FlexArt::Numerisch:
    case FlexArt::Logisch:
    case FlexArt::Tabelle:
        return db::Value(alsZahl(text));
    case FlexArt::Datum:
        return db::Value(QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy")));
    default:
        return db::Value(text);
    }
}

bool flexGefuellt(FlexArt art, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    return !(art == FlexArt::Datum && QString(t).remove(QLatin1Char(' ')) == u"..");
}

QStringList flexAuswahl(db::Database& db, qint64 feldId) {
    const QVariant liste =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ", K2::kd2_mauswahl, K2::kTable, K2::kd2_nfeld,
                              K2::kd2_lfeld) +
                      db.trueLiteral() + lebend(db),
                  {-feldId});
    QStringList zeilen = liste.toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    if (zeilen.isEmpty())
        return {};
    zeilen.prepend(QString());
    return zeilen;
}

QString flexKopie(qint64 zeile) { return QStringLiteral("curFelder%1").arg(zeile); }

QString flexSpalte(qint64 feldId, bool menge) {
    return QStringLiteral("cfeld%1").arg(feldId) + (menge ? QStringLiteral("b") : QString());
}

std::vector<db::FieldMeta> flexKopieFelder(const QVector<FlexFeld>& felder) {
    std::vector<db::FieldMeta> out;
    for (const FlexFeld& f : felder) {
        db::FieldMeta m;
        m.name = flexSpalte(f.id);
        switch (f.art) {
        case FlexArt::Datum: m.type = db::FieldType::Date; break;
        case FlexArt::Numerisch:
        case FlexArt::Logisch:
        case FlexArt::Tabelle: m.type = db::FieldType::Integer; break;
        case FlexArt::Auswahl: m.width = 100; break;
        default: m.width = 50; break;
        }
        out.push_back(m);
        if (f.art == FlexArt::Tabelle) {
            db::FieldMeta menge;
            menge.name = flexSpalte(f.id, true);
            menge.type = db::FieldType::Integer;
            out.push_back(menge);
        }
    }
    return out;
}

// ---- FlexDaten

FlexDaten::FlexDaten(db::DataSession& session, qint64 adresse)
    : session_(session), adresse_(adresse), felder_(flexFelder(session.database())) {}

db::Cursor& FlexDaten::zeilenCursor() const {
    return session_.openTable(n(ZP::kTable), kFlexZeilen, db::OpenSpec::byKey(n(ZP::zpo_nadrid), adresse_));
}

db::Cursor& FlexDaten::werte() const {
    return session_.openTable(n(ZW::kTable), kFlexWerte, db::OpenSpec::byKey(n(ZW::zwe_nadrid), adresse_));
}

QVector<qint64> FlexDaten::zeilen() const {
    db::Cursor& c = zeilenCursor();
    QVector<qint64> out;
    const int fId = c.fieldIndex(n(ZP::zpo_nid)), fAdr = c.fieldIndex(n(ZP::zpo_nadrid));
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && !c.rowAt(r).deleted && c.value(r, fAdr).toInt() == adresse_)
            out << c.value(r, fId).toInt();
    std::sort(out.begin(), out.end());
    return out;
}

bool FlexDaten::oeffnen() {
    werte();
    ersteZeilen_ = zeilen();
    if (!ersteZeilen_.isEmpty())
        return false;
    neueZeile();
    ersteZeilen_ = zeilen();
    return true;
}

qint64 FlexDaten::neueZeile() {
    db::Cursor& c = zeilenCursor();
    const qint64 id = c.appendWithDefaults(true);
    c.setValue(n(ZP::zpo_nadrid), adresse_);
    if (!session_.isOpen(flexKopie(id)) && session_.isOpen(flexKopie(ersteZeilen_.value(0, -1)))) {
        db::Cursor& kopie = session_.createCursor(flexKopie(id), flexKopieFelder(felder_));
        kopie.appendWithDefaults(false);
    }
    return id;
}

void FlexDaten::kopienAnlegen() {
    for (qint64 z : zeilen())
        if (!session_.isOpen(flexKopie(z)))
            session_.createCursor(flexKopie(z), flexKopieFelder(felder_)).appendWithDefaults(false);
}

int FlexDaten::wertZeile(qint64 feld, qint64 zeile) const {
    db::Cursor& c = werte();
    const int fFeld = c.fieldIndex(n(ZW::zwe_nzfeid)), fZeile = c.fieldIndex(n(ZW::zwe_nzpoid));
    for (int r = 0; r < c.rowCount(); ++r)
        if (!c.rowAt(r).deleted && c.value(r, fFeld).toInt() == feld && c.value(r, fZeile).toInt() == zeile)
            return r;
    return -1;
}

qint64 FlexDaten::naechsteNummer(const FlexFeld& feld) const {
    db::Database& db = session_.database();
    qint64 hoechste = 0;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", ZW::zwe_cwert, ZW::kTable, ZW::zwe_nzfeid) +
                              lebend(db),
                          {feld.id});
    while (q.next())
        hoechste = std::max(hoechste, alsZahl(q.value(0).toString()));
    db::Cursor& c = werte();
    const int fFeld = c.fieldIndex(n(ZW::zwe_nzfeid)), fWert = c.fieldIndex(n(ZW::zwe_cwert));
    for (int r = 0; r < c.rowCount(); ++r)
        if (!c.rowAt(r).deleted && c.value(r, fFeld).toInt() == feld.id)
            hoechste = std::max(hoechste, alsZahl(c.value(r, fWert).toString()));
    // Every row's working copy counts, rows added in this form too, so two new rows never
    // share a number.
    for (qint64 z : zeilen())
        if (const db::Cursor* kopie = session_.cursor(flexKopie(z)); kopie && !kopie->eof())
            hoechste = std::max(hoechste, alsZahl(kopie->value(flexSpalte(feld.id)).toString()));
    return hoechste + 1;
}

FlexAnzeige FlexDaten::zwerteanzeigen(std::optional<qint64> nzpoid, int code, int nummer, int angezeigt) {
    const QVector<qint64> alle = zeilen();
    FlexAnzeige a;
    a.zeile = nzpoid.value_or(alle.value(0, 0));
    a.gesamt = int(alle.size());
    if (code == 10) {
        a.aktuell = nummer;
    } else {
        a.aktuell = code < 0 ? angezeigt - 1 : angezeigt + 1;
        if (a.aktuell < 0 || code == 5 || code == 6)
            a.aktuell = a.gesamt;
        if (code == 0 || code == 20)
            a.aktuell = 1;
    }
    if (a.zeile == 0)
        return a;
    const bool behalten = code == 6 || code == -1 || code == 1;
    const bool neueNummern = code == 5 || code == 20;
    db::Cursor& w = werte();
    db::Cursor* kopie = session_.cursor(flexKopie(a.zeile));
    for (const FlexFeld& f : felder_) {
        int r = wertZeile(f.id, a.zeile);
        if (r < 0) {
            w.appendWithDefaults(true);
            w.setValue(n(ZW::zwe_nzfeid), f.id);
            w.setValue(n(ZW::zwe_nzpoid), a.zeile);
            w.setValue(n(ZW::zwe_nadrid), adresse_);
            r = w.position();
        }
        if (behalten || !kopie || kopie->eof())
            continue;
        const db::Value wert = f.autoNr && neueNummern
                                   ? db::Value(naechsteNummer(f))
                                   : flexWert(f.art, w.value(r, w.fieldIndex(n(ZW::zwe_cwert))).toString());
        kopie->setValue(flexSpalte(f.id), wert);
        if (f.art == FlexArt::Tabelle)
            kopie->setValue(flexSpalte(f.id, true), db::Value(w.value(r, w.fieldIndex(n(ZW::zwe_nmenge))).toInt()));
    }
    return a;
}

// ---- flexspeichern

int flexStatus(const QVector<FlexFeld>& felder, const QHash<qint64, QString>& werte) {
    bool klasse2Offen = false, klasse3Offen = false;
    for (const FlexFeld& f : felder) {
        const auto it = werte.constFind(f.id);
        if (it == werte.constEnd() || flexGefuellt(f.art, *it))
            continue;
        klasse2Offen = klasse2Offen || f.statusKlasse == 2;
        klasse3Offen = klasse3Offen || f.statusKlasse == 3;
    }
    return klasse2Offen ? 0 : klasse3Offen ? 1 : 2;
}

void flexspeichern(db::DataSession& session, db::Cursor& adresse) {
    db::Database& db = session.database();
    const qint64 adr = adresse.id();
    const QVector<FlexFeld> felder = flexFelder(db);
    if (felder.isEmpty())
        return;  // no flex fields: no page, no values, the states stay as they are
    db::Cursor* zeilenBuffer = session.cursor(kFlexZeilen);
    db::Cursor* werteBuffer = session.cursor(kFlexWerte);

    // The working copies into the buffered values (a value missing is not created here).
    if (werteBuffer) {
        db::Cursor& w = *werteBuffer;
        const int fFeld = w.fieldIndex(n(ZW::zwe_nzfeid)), fZeile = w.fieldIndex(n(ZW::zwe_nzpoid));
        for (int r = 0; r < w.rowCount(); ++r) {
            if (w.rowAt(r).deleted)
                continue;
            const db::Cursor* kopie = session.cursor(flexKopie(w.value(r, fZeile).toInt()));
            const qint64 feldId = w.value(r, fFeld).toInt();
            const auto f = std::find_if(felder.begin(), felder.end(), [&](const FlexFeld& x) { return x.id == feldId; });
            if (!kopie || kopie->eof() || f == felder.end())
                continue;
            w.go(r);
            const QString text = flexText(f->art, kopie->value(flexSpalte(f->id)));
            if (w.value(n(ZW::zwe_cwert)).toString() != text)
                w.setValue(n(ZW::zwe_cwert), text);
            if (w.value(n(ZW::zwe_nadrid)).toInt() != adr)
                w.setValue(n(ZW::zwe_nadrid), adr);
            if (f->art == FlexArt::Tabelle) {
                const qint64 menge = kopie->value(flexSpalte(f->id, true)).toInt();
                if (w.value(n(ZW::zwe_nmenge)).toInt() != menge)
                    w.setValue(n(ZW::zwe_nmenge), menge);
            }
        }
    }

    // The first three rows by id as they will be saved: stored ones and the buffer's.
    QVector<qint64> zeilen;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", ZP::zpo_nid, ZP::kTable, ZP::zpo_nadrid) +
                              lebend(db),
                          {adr});
    while (q.next())
        zeilen << q.value(0).toLongLong();
    if (zeilenBuffer)
        for (int r = 0; r < zeilenBuffer->rowCount(); ++r) {
            const qint64 id = zeilenBuffer->value(r, zeilenBuffer->fieldIndex(n(ZP::zpo_nid))).toInt();
            zeilen.removeAll(id);
            if (!zeilenBuffer->rowAt(r).deleted)
                zeilen << id;
        }
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.resize(std::min<qsizetype>(zeilen.size(), 3));
    if (zeilen.isEmpty())
        return;

    QHash<qint64, QHash<qint64, QString>> werte;  // row -> field -> stored text
    QSqlQuery v = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (", ZW::zwe_nzpoid, ZW::zwe_nzfeid,
                                      ZW::zwe_cwert, ZW::kTable, ZW::zwe_nzpoid) +
                              db::placeholders(int(zeilen.size())) + QStringLiteral(")") + lebend(db),
                          [&] {
                              QVariantList l;
                              for (qint64 z : zeilen)
                                  l << z;
                              return l;
                          }());
    const db::Row wert(v);
    while (v.next())
        werte[wert.id(ZW::zwe_nzpoid)][wert.id(ZW::zwe_nzfeid)] = wert.text(ZW::zwe_cwert);
    if (werteBuffer) {
        db::Cursor& w = *werteBuffer;
        const int fFeld = w.fieldIndex(n(ZW::zwe_nzfeid)), fZeile = w.fieldIndex(n(ZW::zwe_nzpoid)),
                  fWert = w.fieldIndex(n(ZW::zwe_cwert));
        for (int r = 0; r < w.rowCount(); ++r) {
            const qint64 z = w.value(r, fZeile).toInt(), feld = w.value(r, fFeld).toInt();
            if (w.rowAt(r).deleted)
                werte[z].remove(feld);
            else
                werte[z][feld] = w.value(r, fWert).toString();
        }
    }
    const int position = adresse.position();
    for (int k = 0; k < zeilen.size(); ++k) {
        const int status = flexStatus(felder, werte.value(zeilen[k]));
        if (adresse.value(n(kStatusFelder[k])).toInt() != status || adresse.value(n(kStatusFelder[k])).isNull())
            adresse.setValue(n(kStatusFelder[k]), status);
    }
    adresse.go(position);
}

FlexSpeichernErgebnis flexNummernPruefen(db::DataSession& session, qint64 adresse) {
    FlexSpeichernErgebnis e;
    db::Cursor* w = session.cursor(kFlexWerte);
    if (!w)
        return e;
    db::Database& db = session.database();
    FlexDaten daten(session, adresse);
    const QString vergeben = db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} <> ? AND TRIM({}) = ?", ZW::kTable,
                                         ZW::zwe_nzfeid, ZW::zwe_nid, ZW::zwe_cwert) +
                             lebend(db);
    const int fFeld = w->fieldIndex(n(ZW::zwe_nzfeid)), fZeile = w->fieldIndex(n(ZW::zwe_nzpoid)),
              fWert = w->fieldIndex(n(ZW::zwe_cwert)), fId = w->fieldIndex(n(ZW::zwe_nid));
    for (const FlexFeld& f : daten.felder()) {
        if (!f.autoNr)
            continue;
        for (int r = 0; r < w->rowCount(); ++r) {
            if (!w->rowAt(r).appended || w->rowAt(r).deleted || w->value(r, fFeld).toInt() != f.id)
                continue;
            const QString alt = w->value(r, fWert).toString().trimmed();
            if (alsZahl(alt) == 0 || !db.scalar(vergeben, {f.id, w->value(r, fId).toInt(), alt}).isValid())
                continue;
            // Taken since the page numbered it: the next number no row holds, this one left out.
            w->setValue(r, fWert, QString());
            const qint64 neu = daten.naechsteNummer(f);
            w->setValue(r, fWert, QString::number(neu));
            if (db::Cursor* kopie = session.cursor(flexKopie(w->value(r, fZeile).toInt())); kopie && !kopie->eof())
                kopie->setValue(flexSpalte(f.id), db::Value(neu));
            e.hinweise << QStringLiteral("Die Nummer %1 im Feld „%2“ wurde inzwischen vergeben; gespeichert wurde die Nummer %3.")
                              .arg(alt, f.name)
                              .arg(neu);
        }
    }
    return e;
}

}  // namespace mivo::masters
