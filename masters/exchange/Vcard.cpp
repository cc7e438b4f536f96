#include "masters/exchange/Vcard.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "masters/AdressSatz.h"
#include "masters/ArchivBruecke.h"
#include "masters/exchange/VcardDeutung.h"
#include "masters/exchange/VcardLand.h"
#include "masters/exchange/VcardLeser.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/Einlesegrenze.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>

#include <iterator>

namespace mivo::masters::exchange {

namespace AD = mivo::fields::adresse;
namespace KO = mivo::fields::kommunikation;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// One row of the field table: the key, and either the address fields taking the value's
// components in order (nullptr: a component written empty) or the communication kind.
struct Feldzeile {
    const char* key;
    int art = 0;  // communication kind; 0: an address row
    std::vector<const char*> ziele;
    bool datum = false;
    std::size_t immer = 0;  // components always written (0: all); the ones after only when they hold text
};

template <std::size_t N>
std::vector<const char*> liste(const std::array<const char*, N>& a) {
    return {a.begin(), a.end()};
}

const std::vector<Feldzeile>& feldtabelle() {
    static const std::vector<Feldzeile> t = {
        {"N", 0, liste(vcardNameFelder()), false, 4},
        {"FN", 0, {AD::adr_cmatch}},
        {"ORG", 0, liste(vcardFirmaFelder())},
        {"TITLE", 0, {AD::adr_cposition}},
        {"BDAY", 0, {AD::adr_dgeb}, true},
        {"TEL;WORK;VOICE", ArtGeschaeftlich, {}},
        {"TEL;HOME;VOICE", ArtPrivat, {}},
        {"TEL;CELL;VOICE", ArtMobil, {}},
        {"TEL;WORK;FAX", ArtFax, {}},
        {"URL;WORK", ArtWeb, {}},
        {"EMAIL", ArtEmail, {}},
        {"ADR", 0, liste(vcardAnschriftFelder())},
        {"ADR;WORK", 0, liste(vcardAnschriftFelder())},
        {"ADR;WORK;PREF", 0, liste(vcardAnschriftFelder())},
    };
    return t;
}

// ";" inside a value would shift the components behind it.
QString wertSchreiben(QString s) {
    s = s.trimmed();
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u';', QStringLiteral("\\;"));
    return s;
}

QString datumSchreiben(const QDate& d) { return d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

bool istAscii(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// A value with a line break goes quoted-printable, as 2.1 writes it: the break as =0D=0A, the
// line cut with soft breaks before 76 characters, the bytes in Windows-1252 (UTF-8 named when
// a character has none there).
QString eigenschaftsZeile(const QString& name, const QString& wert) {
    if (!wert.contains(u'\n') && !wert.contains(u'\r'))
        return name + u':' + wert;
    QByteArray bytes;
    QString kopf = name;
    if (!ini::encodeCp1252(wert, bytes)) {
        bytes = wert.toUtf8();
        kopf += QStringLiteral(";CHARSET=UTF-8");
    } else if (!istAscii(wert)) {
        kopf += QStringLiteral(";CHARSET=Windows-1252");
    }
    QString out = kopf + QStringLiteral(";ENCODING=QUOTED-PRINTABLE:");
    qsizetype spalte = out.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool amEnde = i + 1 == bytes.size() || bytes[i + 1] == '\r' || bytes[i + 1] == '\n';
        const bool klar = (b >= 33 && b <= 126 && b != '=') || (b == ' ' && !amEnde);
        const QString t = klar ? QString(QChar(b)) : QStringLiteral("=%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        if (spalte + t.size() > 75) {
            out += QStringLiteral("=\r\n");
            spalte = 0;
        }
        out += t;
        spalte += t.size();
    }
    return out;
}

}  // namespace

QString vcardText(db::Database& db, qint64 nadressid, bool uid) {
    std::vector<const char*> felder{AD::adr_clandlang, AD::adr_mbem};
    for (const Feldzeile& z : feldtabelle())
        for (const char* f : z.ziele)
            if (f && std::find(felder.begin(), felder.end(), f) == felder.end())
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
    auto text = [&](const char* f) {
        const QString t = wert.value(n(f)).toString().trimmed();
        // An address whose country has no code keeps its name, and the card carries that.
        return t.isEmpty() && f == AD::adr_cland ? wert.value(n(AD::adr_clandlang)).toString().trimmed() : t;
    };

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
        QString v;
        if (z.art != 0) {
            v = wertSchreiben(nummer.value(z.art));
        } else {
            QStringList teile;
            for (const char* f : z.ziele)
                teile << (!f ? QString() : z.datum ? datumSchreiben(wert.value(n(f)).toDate()) : wertSchreiben(text(f)));
            while (z.immer > 0 && std::size_t(teile.size()) > z.immer && teile.last().isEmpty())
                teile.removeLast();
            v = teile.join(u';');
        }
        zeilen << eigenschaftsZeile(QString::fromLatin1(z.key), v);
    }
    if (const QString notiz = wertSchreiben(wert.value(n(AD::adr_mbem)).toString()); !notiz.isEmpty())
        zeilen << eigenschaftsZeile(QStringLiteral("NOTE"), notiz);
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

void melden(const QString& text) { frame::basemsgbox(text, frame::IconExclamation, QStringLiteral("mivo")); }

// What the take-over tells the user once at the end, and the lines it adds to the note so
// that nothing of the card is lost.
struct Hinweise {
    QStringList texte;
    QStringList notiz;
};

const db::FieldMeta* feldMeta(const db::Cursor& c, const char* feld) {
    return c.table() ? c.table()->field(n(feld)) : nullptr;
}

bool passt(const db::Cursor& c, const char* feld, const QString& text) {
    const db::FieldMeta* f = feldMeta(c, feld);
    return !f || f->type != db::FieldType::Character || f->width <= 0 || text.size() <= f->width;
}

// Whether the text fits the field whole. A longer one would be cut: it goes whole into the
// note instead and the hint names it.
bool ganz(const db::Cursor& c, const char* feld, const QString& text, Hinweise& h) {
    const db::FieldMeta* f = feldMeta(c, feld);
    if (!f || f->type != db::FieldType::Character || f->width <= 0 || text.size() <= f->width)
        return true;
    const QString titel = f->caption.isEmpty() ? n(feld) : f->caption;
    h.texte << QStringLiteral("„%1“ ist länger als das Feld „%2“ (%3 Zeichen) und steht deshalb in der Bemerkung.")
                   .arg(text, titel)
                   .arg(f->width);
    h.notiz << titel + QStringLiteral(": ") + text;
    return false;
}

void setzeText(db::Cursor& c, const char* feld, const QString& text, Hinweise& h) {
    if (ganz(c, feld, text, h))
        c.setValue(n(feld), db::Value(text));
}

QString anschriftText(const VcardAnschrift& a) {
    QStringList teile;
    for (const QString& t : {a.strasse, (a.plz + u' ' + a.ort).trimmed(), a.land})
        if (!t.isEmpty())
            teile << QString(t).replace(QStringLiteral("\r\n"), QStringLiteral(", ")).replace(u'\n', QStringLiteral(", "));
    return teile.join(QStringLiteral(", "));
}

void anschriftSetzen(db::DataSession& session, db::Cursor& adresse, const VcardAnschrift& a, Hinweise& h) {
    const auto& ziele = vcardAnschriftFelder();
    const QString werte[] = {{}, {}, a.strasse, a.ort, {}, a.plz};
    for (std::size_t i = 0; i < std::size(werte); ++i)
        if (ziele[i] && !werte[i].isEmpty())
            setzeText(adresse, ziele[i], werte[i], h);
    const VcardLand land = vcardLand(session.database(), a.land);
    if (!land.kuerzel.isEmpty())
        setzeText(adresse, AD::adr_cland, land.kuerzel, h);
    if (!land.name.isEmpty())
        setzeText(adresse, AD::adr_clandlang, land.name, h);
    if (!land.hinweis.isEmpty())
        h.texte << land.hinweis;
}

// The copy fields of the address hold the first number of their kind.
const char* kopiefeld(int art) {
    switch (art) {
    case ArtGeschaeftlich: return AD::adr_ctel1;
    case ArtPrivat: return AD::adr_ctel2;
    case ArtMobil: return AD::adr_ctel3;
    case ArtFax: return AD::adr_cfax;
    case ArtEmail: return AD::adr_cmail;
    default: return nullptr;
    }
}

void nummernAnlegen(db::DataSession& session, db::Cursor& adresse, qint64 id, const std::vector<VcardNummer>& nummern, Hinweise& h) {
    if (nummern.empty())
        return;
    // The numbers of one kind are counted on from those the address has.
    QHash<int, int> lfd;
    if (db::Cursor* vorhanden = session.cursor(n(KO::kTable))) {
        const int fa = vorhanden->fieldIndex(n(KO::kom_nart)), fi = vorhanden->fieldIndex(n(KO::kom_nadrid));
        for (int r = 0; r < vorhanden->rowCount(); ++r)
            if (!vorhanden->rowAt(r).deleted && vorhanden->value(r, fi).toString().toLongLong() == id)
                ++lfd[vorhanden->value(r, fa).toString().toInt()];
    }
    QSet<int> kopiert;
    for (const VcardNummer& k : nummern) {
        if (const db::Cursor* c = session.cursor(n(KO::kTable)); c && !ganz(*c, KO::kom_cwert, k.wert, h))
            continue;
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
        // A number too long for its copy field is whole in the list; the copy is not cut.
        if (const char* kopie = kopiefeld(k.art); kopie && !kopiert.contains(k.art) && passt(adresse, kopie, k.wert)) {
            adresse.setValue(n(kopie), db::Value(k.wert));
            kopiert.insert(k.art);
        }
    }
}

}  // namespace

qint64 AppendFromVcfFile(db::DataSession& session, const QString& cfile) {
    if (cfile.trimmed().isEmpty())
        return 0;
    const QString anzeige = QDir::toNativeSeparators(cfile);
    if (const std::optional<QString> zuGross = os::zuGrossZumEinlesen(cfile)) {
        melden(*zuGross + QStringLiteral(" Es wurde nichts übernommen."));
        return 0;
    }
    QFile f(cfile);
    if (!f.open(QIODevice::ReadOnly)) {
        melden(QStringLiteral("Die Datei „%1“ wurde nicht gefunden.").arg(anzeige));
        return 0;
    }
    VcardLeser leser(f);
    const std::optional<VcardKarte> karte = leser.naechste();
    const VcardInhalt inhalt = karte ? vcardDeuten(*karte) : VcardInhalt{};
    if (!karte || !inhalt.fehler.isEmpty()) {
        melden(QStringLiteral("Die Datei „%1“ ist keine lesbare vCard, es wurde nichts übernommen.\n%2")
                   .arg(anzeige, karte ? inhalt.fehler : leser.fehler()));
        return 0;
    }
    db::Cursor* adresse = session.cursor(n(AD::kTable));
    if (!adresse || adresse->position() < 0)
        return 0;
    const qint64 id = adresse->id();

    Hinweise h;
    // One address per call: the cards after the first are counted and named, never dropped unsaid.
    const int weitere = leser.restZaehlen();
    if (weitere > 0)
        h.texte << QStringLiteral("Die Datei enthält %1 Adressen; übernommen wurde nur die erste, %2 nicht.").arg(weitere + 1).arg(weitere);
    if (!leser.fehler().isEmpty())
        h.texte << QStringLiteral("Nach der ersten Adresse ist die Datei nicht lesbar, was danach steht, wurde nicht übernommen: %1")
                       .arg(leser.fehler());

    // The photo first: a folder that cannot be made leaves it out, the rest is still taken.
    std::optional<QString> fotoPfad;
    if (inhalt.foto) {
        const QString ordner = adressAnhangOrdner(id);
        if (!QDir().mkpath(ordner)) {
            melden(QStringLiteral("Verzeichnis für Dokumente konnte nicht angelegt werden!"));
        } else {
            const QString pfad = QDir(ordner).filePath(QStringLiteral("Foto.") + inhalt.fotoEndung);
            QSaveFile foto(pfad);
            if (foto.open(QIODevice::WriteOnly) && foto.write(*inhalt.foto) == inhalt.foto->size() && foto.commit())
                fotoPfad = QDir::toNativeSeparators(pfad);
            else
                melden(QStringLiteral("Das Foto konnte nicht in „%1“ gespeichert werden.").arg(QDir::toNativeSeparators(pfad)));
        }
    }

    for (const auto& [feld, text] : inhalt.felder)
        setzeText(*adresse, feld, text, h);
    if (inhalt.geburtstag)
        adresse->setValue(n(AD::adr_dgeb), db::Value(*inhalt.geburtstag));
    if (!inhalt.anschriften.empty())
        anschriftSetzen(session, *adresse, inhalt.anschriften.front(), h);
    for (std::size_t i = 1; i < inhalt.anschriften.size(); ++i) {
        const VcardAnschrift& a = inhalt.anschriften[i];
        h.notiz << (a.privat ? QStringLiteral("Weitere Anschrift (privat): ") : QStringLiteral("Weitere Anschrift: ")) + anschriftText(a);
    }
    if (inhalt.anschriften.size() > 1)
        h.texte << QStringLiteral("Die vCard hat %1 Anschriften; die Adresse hat Platz für eine, die übrigen stehen in der Bemerkung.")
                       .arg(inhalt.anschriften.size());
    if (fotoPfad)
        adresse->setValue(n(AD::adr_manhang), db::Value::memo(*fotoPfad));
    adresse->locateById(id);
    nummernAnlegen(session, *adresse, id, inhalt.nummern, h);
    adresse->locateById(id);

    if (inhalt.notiz || !h.notiz.isEmpty()) {
        QStringList notiz{inhalt.notiz.value_or(adresse->value(n(AD::adr_mbem)).toString())};
        notiz.removeAll(QString());
        adresse->setValue(n(AD::adr_mbem), db::Value::memo((notiz + h.notiz).join(QStringLiteral("\r\n"))));
    }
    if (adresse->value(n(AD::adr_canrede)).toString().trimmed().isEmpty())
        adresse->setValue(n(AD::adr_canrede), db::Value(QStringLiteral("Herr")));
    if (!h.texte.isEmpty())
        frame::basemsgbox(QStringLiteral("„%1“ wurde übernommen, bitte prüfen:\n\n• %2").arg(anzeige, h.texte.join(QStringLiteral("\n• "))),
                          frame::IconInformation, QStringLiteral("mivo"));
    return id;
}

}  // namespace mivo::masters::exchange
