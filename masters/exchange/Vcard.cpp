#include "masters/exchange/Vcard.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "masters/AdressSatz.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/ini/Cp1252.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringDecoder>

#include <optional>

namespace mivo::masters::exchange {

namespace AD = mivo::fields::adresse;
namespace KO = mivo::fields::kommunikation;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// One row of the field table: the key, and either the address fields taking the value's
// components in order (nullptr: a component written empty and passed over on reading) or the
// communication kind.
struct Feldzeile {
    const char* key;
    int art = 0;  // communication kind; 0: an address row
    std::vector<const char*> ziele;
    bool datum = false;
    bool nurLesen = false;  // the reader's copy fields
};

const std::vector<Feldzeile>& feldtabelle() {
    static const std::vector<const char*> adr = {nullptr, nullptr, AD::adr_cstrasse, AD::adr_cort, nullptr, AD::adr_cplz,
                                                 AD::adr_cland};
    static const std::vector<Feldzeile> t = {
        {"N", 0, {AD::adr_cname, AD::adr_cvname, nullptr, AD::adr_canrede}},
        {"FN", 0, {AD::adr_cmatch}},
        {"ORG", 0, {AD::adr_cfirma, AD::adr_cabteil}},
        {"TITLE", 0, {AD::adr_cposition}},
        {"BDAY", 0, {AD::adr_dgeb}, true},
        {"TEL;WORK;VOICE", 1, {}},
        {"TEL;HOME;VOICE", 2, {}},
        {"TEL;CELL;VOICE", 4, {}},
        {"TEL;WORK;FAX", 3, {}},
        {"URL;WORK", 6, {}},
        {"EMAIL", 5, {}},
        {"ADR", 0, adr},
        {"ADR;WORK", 0, adr},
        {"ADR;WORK;PREF", 0, adr},
        {"TEL;WORK;VOICE", 0, {AD::adr_ctel1}, false, true},
        {"TEL;HOME;VOICE", 0, {AD::adr_ctel2}, false, true},
        {"TEL;CELL;VOICE", 0, {AD::adr_ctel3}, false, true},
        {"TEL;WORK;FAX", 0, {AD::adr_cfax}, false, true},
        {"EMAIL", 0, {AD::adr_cmail}, false, true},
    };
    return t;
}

// ";" inside a value would shift the components behind it; line breaks would end the line.
QString wertSchreiben(QString s) {
    s = s.trimmed();
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u';', QStringLiteral("\\;"));
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return s;
}

QString datumSchreiben(const QDate& d) { return d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

}  // namespace

QString vcardText(db::Database& db, qint64 nadressid, bool uid) {
    std::vector<const char*> felder;
    for (const Feldzeile& z : feldtabelle())
        for (const char* f : z.ziele)
            if (f && !z.nurLesen && std::find(felder.begin(), felder.end(), f) == felder.end())
                felder.push_back(f);
    QStringList spalten;
    for (const char* f : felder)
        spalten << db::Database::quote(n(f));
    QSqlQuery q = db.exec(db::sqlText(u"SELECT %1 FROM {} WHERE {} = ? AND \"row_deleted\" = %2", AD::kTable, AD::adr_nid)
                              .arg(spalten.join(QStringLiteral(", ")), db.falseLiteral()),
                          {nadressid});
    if (!q.next())
        return {};
    QHash<QString, QVariant> wert;
    for (std::size_t i = 0; i < felder.size(); ++i)
        wert.insert(n(felder[i]), q.value(int(i)));
    q.finish();

    // The first number of each kind, in the order the rows were made.
    QHash<int, QString> nummer;
    QSqlQuery k = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = 1 AND \"row_deleted\" = %1 ORDER BY {}",
                                      KO::kom_nart, KO::kom_cwert, KO::kTable, KO::kom_nadrid, KO::kom_nartlfd, KO::kom_nid)
                              .arg(db.falseLiteral()),
                          {nadressid});
    while (k.next())
        if (!nummer.contains(k.value(0).toInt()))
            nummer.insert(k.value(0).toInt(), k.value(1).toString());

    QStringList zeilen{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:2.1")};
    for (const Feldzeile& z : feldtabelle()) {
        if (z.nurLesen)
            continue;
        QString v;
        if (z.art != 0) {
            v = wertSchreiben(nummer.value(z.art));
        } else {
            QStringList teile;
            for (const char* f : z.ziele)
                teile << (!f ? QString() : z.datum ? datumSchreiben(wert.value(n(f)).toDate()) : wertSchreiben(wert.value(n(f)).toString()));
            v = teile.join(u';');
        }
        zeilen << QString::fromLatin1(z.key) + u':' + v;
    }
    zeilen << QStringLiteral("REV:") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'z';
    if (uid)
        zeilen << QStringLiteral("UID:") + QString::number(nadressid);
    zeilen << QStringLiteral("END:VCARD");
    return zeilen.join(QStringLiteral("\r\n"));
}

namespace {

QString kurzname(db::Database& db, qint64 id) {
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_cmatch, AD::kTable, AD::adr_nid), {id})
        .toString()
        .trimmed();
}

// Windows-1252 as other address books expect; a text with characters outside it stays whole in UTF-8.
QByteArray kodiert(const QString& text) {
    QByteArray out;
    return ini::encodeCp1252(text, out) ? out : text.toUtf8();
}

bool schreiben(const QString& pfad, const QString& text) {
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(kodiert(text));
    return f.commit();
}

}  // namespace

QString freierVcfName(const QString& folder, const QString& kurz, const QStringList& vergeben) {
    QString stamm;
    for (const QChar c : kurz.trimmed())
        if (!QStringLiteral("\\/<>|*?:\"").contains(c) && c.unicode() >= 32)
            stamm += c;
    stamm = stamm.trimmed();
    if (stamm.isEmpty())
        stamm = QStringLiteral("Adresse");
    const QDir dir(folder);
    for (int i = 1;; ++i) {
        const QString name = i == 1 ? stamm + QStringLiteral(".vcf") : QStringLiteral("%1 (%2).vcf").arg(stamm).arg(i);
        const QString pfad = dir.filePath(name);
        if (!vergeben.contains(pfad, Qt::CaseInsensitive) && !QFileInfo::exists(pfad))
            return pfad;
    }
}

QString CreateVcfFile(db::Database& db, qint64 nadressid, const QString& cfile) {
    const QString text = vcardText(db, nadressid);
    if (text.isEmpty())
        return {};
    QString pfad = cfile;
    if (pfad.isEmpty()) {
        const QString ordner = QDir::temp().filePath(QStringLiteral("mivo-vcards"));
        QDir().mkpath(ordner);
        pfad = freierVcfName(ordner, kurzname(db, nadressid));
    }
    return schreiben(pfad, text) ? pfad : QString();
}

QStringList createVcfFiles(db::Database& db, const std::vector<qint64>& ids, const QString& folder) {
    QDir().mkpath(folder);
    QStringList pfade;
    for (qint64 id : ids) {
        const QString text = vcardText(db, id);
        if (text.isEmpty())
            continue;
        const QString pfad = freierVcfName(folder, kurzname(db, id), pfade);
        if (schreiben(pfad, text))
            pfade << pfad;
    }
    return pfade;
}

// ---- reading ----

namespace {

struct Eigenschaft {
    QString name;    // with its parameters, upper case as written
    QString wert;    // raw text after the first ':'
};

struct Gelesen {
    std::vector<Eigenschaft> zeilen;
    std::optional<QByteArray> foto;
    QString fotoEndung = QStringLiteral("JPG");
};

QString dekodiere(const QByteArray& bytes, bool utf8) {
    return utf8 ? QString::fromUtf8(bytes) : ini::decodeCp1252(bytes);
}

bool istUtf8(const QByteArray& bytes) {
    QStringDecoder d(QStringDecoder::Utf8);
    const QString s = d.decode(bytes);
    return !d.hasError();
}

// The parameter of a property name ("CHARSET=UTF-8" gives "UTF-8" for "CHARSET").
QString parameter(const QString& name, const QString& key) {
    for (const QString& p : name.split(u';').mid(1))
        if (p.section(u'=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return p.section(u'=', 1).trimmed();
    return {};
}

bool quotedPrintable(const QString& name) {
    return parameter(name, QStringLiteral("ENCODING")).compare(QStringLiteral("QUOTED-PRINTABLE"), Qt::CaseInsensitive) == 0 ||
           name.split(u';').mid(1).contains(QStringLiteral("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

QByteArray qpBytes(const QString& text) {
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int b = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(b);
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

// The value as text: quoted-printable decoded in its own charset (Windows-1252 unless named).
QString klartext(const Eigenschaft& e) {
    if (!quotedPrintable(e.name))
        return e.wert;
    const QString cs = parameter(e.name, QStringLiteral("CHARSET"));
    return dekodiere(qpBytes(e.wert), cs.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0);
}

QString entschluesseln(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            out += (c == u'n' || c == u'N') ? QStringLiteral("\r\n") : QString(c);
        } else {
            out += s[i];
        }
    }
    return out;
}

// Components at every ';' not preceded by '\'.
QStringList komponenten(const QString& s) {
    QStringList teile{QString()};
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            teile.last() += s[i];
            teile.last() += s[++i];
        } else if (s[i] == u';') {
            teile << QString();
        } else {
            teile.last() += s[i];
        }
    }
    for (QString& t : teile)
        t = entschluesseln(t).trimmed();
    return teile;
}

std::optional<QDate> datum(const QString& s) {
    const QString t = s.trimmed().section(u'T', 0, 0);
    for (const char* form : {"d.M.yyyy", "yyyy-MM-dd", "yyyyMMdd"})
        if (const QDate d = QDate::fromString(t, QString::fromLatin1(form)); d.isValid())
            return d;
    return std::nullopt;
}

// The name a key is looked up by: without the parameters that only say how the value is written.
QString suchname(const QString& name) {
    QStringList teile = name.split(u';');
    QStringList bleibt{teile.takeFirst().trimmed()};
    for (const QString& p : teile) {
        const QString k = p.section(u'=', 0, 0).trimmed().toUpper();
        if (k == u"LANGUAGE" || k == u"CHARSET" || k == u"ENCODING" || k == u"QUOTED-PRINTABLE")
            continue;
        bleibt << p.trimmed();
    }
    return bleibt.join(u';');
}

// Reads the file into its properties. nullopt: not a vCard (or a photo that is no Base64).
std::optional<Gelesen> lesen(const QByteArray& roh) {
    QByteArray bytes = roh;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text = dekodiere(bytes, istUtf8(bytes));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList roheZeilen = text.split(u'\n');

    // Unfolding: a line starting with a blank continues the one before; a quoted-printable
    // value ending in '=' continues on the next line.
    QStringList zeilen;
    for (const QString& z : roheZeilen) {
        if (!zeilen.isEmpty() && (z.startsWith(u' ') || z.startsWith(u'\t')) && !zeilen.last().isEmpty()) {
            zeilen.last() += z.mid(1);
            continue;
        }
        if (!zeilen.isEmpty() && zeilen.last().endsWith(u'=') && quotedPrintable(zeilen.last().section(u':', 0, 0))) {
            zeilen.last().chop(1);
            zeilen.last() += z;
            continue;
        }
        zeilen << z;
    }
    int i = 0;
    while (i < zeilen.size() && zeilen[i].trimmed().isEmpty())
        ++i;
    if (i >= zeilen.size() || zeilen[i].trimmed().compare(QStringLiteral("BEGIN:VCARD"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    Gelesen g;
    bool ende = false;
    for (++i; i < zeilen.size(); ++i) {
        const QString z = zeilen[i].trimmed();
        if (z.compare(QStringLiteral("END:VCARD"), Qt::CaseInsensitive) == 0) {
            ende = true;
            break;
        }
        const int doppelpunkt = z.indexOf(u':');
        if (doppelpunkt <= 0)
            continue;
        Eigenschaft e{z.left(doppelpunkt).trimmed(), z.mid(doppelpunkt + 1)};
        const QString art = e.name.section(u';', 0, 0).toUpper();
        if (art == u"VERSION")
            continue;
        if (art == u"PHOTO") {
            const QString enc = parameter(e.name, QStringLiteral("ENCODING")).toUpper();
            if (enc != u"BASE64" && enc != u"B" && !e.name.contains(QStringLiteral(";BASE64"), Qt::CaseInsensitive))
                continue;
            // Base64 lines written without the leading blank run up to an empty line or the next property.
            QString daten = e.wert;
            while (i + 1 < zeilen.size() && !zeilen[i + 1].trimmed().isEmpty() && !zeilen[i + 1].contains(u':'))
                daten += zeilen[++i].trimmed();
            daten.remove(u' ').remove(u'\t');
            const auto dekodiert = QByteArray::fromBase64Encoding(daten.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!dekodiert || dekodiert.decoded.isEmpty())
                return std::nullopt;
            g.foto = dekodiert.decoded;
            QString typ = parameter(e.name, QStringLiteral("TYPE")).toUpper();
            if (typ.isEmpty())
                for (const QString& p : e.name.split(u';').mid(1))
                    if (!p.contains(u'='))
                        typ = p.toUpper();
            g.fotoEndung = typ == u"PNG" ? QStringLiteral("PNG") : typ == u"GIF" ? QStringLiteral("GIF") : QStringLiteral("JPG");
            continue;
        }
        g.zeilen.push_back(std::move(e));
    }
    if (!ende)
        return std::nullopt;
    return g;
}

struct Kommzeile {
    int art;
    QString wert;
};

}  // namespace

qint64 AppendFromVcfFile(db::DataSession& session, const QString& cfile) {
    if (cfile.trimmed().isEmpty())
        return 0;
    const QString anzeige = QDir::toNativeSeparators(cfile);
    QFile f(cfile);
    if (!f.open(QIODevice::ReadOnly)) {
        frame::basemsgbox(QStringLiteral("Die Datei „%1“ wurde nicht gefunden.").arg(anzeige), frame::IconExclamation,
                          QStringLiteral("mivo"));
        return 0;
    }
    const std::optional<Gelesen> g = lesen(f.readAll());
    if (!g) {
        frame::basemsgbox(QStringLiteral("Die Datei „%1“ ist keine lesbare vCard, es wurde nichts übernommen.").arg(anzeige),
                          frame::IconExclamation, QStringLiteral("mivo"));
        return 0;
    }
    db::Cursor* adresse = session.cursor(n(AD::kTable));
    if (!adresse || adresse->position() < 0)
        return 0;
    const qint64 id = adresse->id();

    // Everything is collected first, then set: a file is taken whole or not at all.
    QHash<QString, db::Value> felder;
    std::vector<Kommzeile> komm;
    std::optional<QString> notiz;
    for (const Eigenschaft& e : g->zeilen) {
        const QString art = e.name.section(u';', 0, 0).toUpper();
        if (art == u"NOTE") {
            notiz = quotedPrintable(e.name) ? klartext(e) : entschluesseln(e.wert);
            continue;
        }
        const QString name = suchname(e.name);
        const QString wert = klartext(e);
        for (const Feldzeile& z : feldtabelle()) {
            if (!QString::fromLatin1(z.key).startsWith(name, Qt::CaseInsensitive))
                continue;
            if (z.art != 0) {
                // An empty number is no number: a blank row would only crowd the address's list.
                if (const QString nr = entschluesseln(wert).trimmed(); !nr.isEmpty())
                    komm.push_back({z.art, nr});
                continue;
            }
            const QStringList teile = komponenten(wert);
            int letzte = -1;
            for (int t = 0; t < teile.size(); ++t)
                if (!teile[t].isEmpty())
                    letzte = t;
            for (int t = 0; t <= letzte && t < int(z.ziele.size()); ++t) {
                const char* ziel = z.ziele[std::size_t(t)];
                if (!ziel)
                    continue;
                if (z.datum) {
                    if (const auto d = datum(teile[t]))
                        felder.insert(n(ziel), db::Value(*d));
                } else {
                    felder.insert(n(ziel), db::Value(teile[t]));
                }
            }
        }
    }

    if (g->foto) {
        const QString ordner = adressAnhangOrdner(id);
        if (!QDir().mkpath(ordner)) {
            frame::basemsgbox(QStringLiteral("Verzeichnis für Dokumente konnte nicht angelegt werden!"), frame::IconExclamation,
                              QStringLiteral("mivo"));
        } else {
            const QString pfad = QDir(ordner).filePath(QStringLiteral("Foto.") + g->fotoEndung);
            QSaveFile foto(pfad);
            if (foto.open(QIODevice::WriteOnly) && foto.write(*g->foto) == g->foto->size() && foto.commit())
                felder.insert(n(AD::adr_manhang), db::Value::memo(QDir::toNativeSeparators(pfad)));
            else
                frame::basemsgbox(QStringLiteral("Das Foto konnte nicht in „%1“ gespeichert werden.").arg(QDir::toNativeSeparators(pfad)),
                                  frame::IconExclamation, QStringLiteral("mivo"));
        }
    }

    for (auto it = felder.cbegin(); it != felder.cend(); ++it)
        adresse->setValue(it.key(), it.value());
    if (notiz)
        adresse->setValue(n(AD::adr_mbem), db::Value::memo(*notiz));
    if (adresse->value(n(AD::adr_canrede)).toString().trimmed().isEmpty())
        adresse->setValue(n(AD::adr_canrede), db::Value(QStringLiteral("Herr")));

    if (!komm.empty()) {
        // The numbers of one kind are counted on from those the address has.
        QHash<int, int> lfd;
        if (db::Cursor* vorhanden = session.cursor(n(KO::kTable))) {
            const int fa = vorhanden->fieldIndex(n(KO::kom_nart)), fi = vorhanden->fieldIndex(n(KO::kom_nadrid));
            for (int r = 0; r < vorhanden->rowCount(); ++r)
                if (!vorhanden->rowAt(r).deleted && vorhanden->value(r, fi).toString().toLongLong() == id)
                    ++lfd[vorhanden->value(r, fa).toString().toInt()];
        }
        for (const Kommzeile& k : komm) {
            frame::neuer_datensatz(session, n(KO::kTable), n(KO::kom_nid));
            db::Cursor& c = *session.cursor(n(KO::kTable));
            const int nr = ++lfd[k.art];
            c.setValue(n(KO::kom_nadrid), db::Value(id));
            c.setValue(n(KO::kom_cwert), db::Value(k.wert));
            c.setValue(n(KO::kom_nartlfd), db::Value(nr));
            c.setValue(n(KO::kom_nart), db::Value(k.art));
            c.setValue(n(KO::kom_nstan), db::Value(nr == 1 ? 1 : 0));
            c.setValue(n(KO::kom_lsemail), db::Value(true));
            c.setValue(n(KO::kom_csuch), db::Value(telefonSuchform(k.wert)));
        }
    }
    adresse->locateById(id);
    return id;
}

}  // namespace mivo::masters::exchange
