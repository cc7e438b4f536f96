/*
 * Takes an order BOM from a workbook sheet into the open BOM. blattLesen turns the sheet into
 * plain data without touching the BOM: it finds the title row, reads label and value pairs above
 * it, maps each title caption to a field once and applies that mapping to the rows below.
 * importieren opens the file, calls blattLesen and only then writes: the header through the cursor
 * from bom.kopf(), one new record per accepted row through the one from bom.zeilen(), and a single
 * bom.speichern() at the end. The returns before the first setValue leave the BOM unchanged. Notes
 * about units, codes and unreadable cells are collected on the way and shown together after the
 * commit.
 */
#include "purchase/bomoutputs/Tabellenimport.h"

#include "articles/import/Arbeitsblatt.h"
#include "frame/core/AppEvents.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "purchase/orderbom/Auftragsstueckliste.h"
#include "purchase/orderbom/Disposition.h"
#include "schema/Fields.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::purchase::bomoutputs {

namespace S = mivo::fields::stueckliste;
namespace K = mivo::fields::stueckliste2;
namespace E = mivo::fields::mengeneinheit;
namespace P = mivo::fields::person;
using db::Decimal;
using db::Value;

namespace {

QString n(const char* t) { return QString::fromUtf8(t); }
// The value of ein_ntyp that marks a unit as a piece unit; importieren looks for the first unit of
// this type as its fallback.
constexpr int kStueck = 4;

// Keins marks a column the import ignores: blattLesen skips its cells before it even checks
// whether they can be read.
enum class Feld { Keins, Pos, Einheit, Menge, Bezeichnung, Bearbeitung, Dispo, Fs, Abmessung, Laenge, Breite, Dicke, Aussen, Innen, Din,
                  Werkstoff, Zeugnis, Gewicht, Notiz };

// Case counts here, unlike in enthaeltKlein, so "menge" does not match the beginning "Menge".
bool beginntMit(const QString& t, std::initializer_list<const char*> anfaenge) {
    for (const char* a : anfaenge)
        if (t.startsWith(QString::fromUtf8(a)))
            return true;
    return false;
}
bool enthaeltKlein(const QString& t, std::initializer_list<const char*> teile) {
    for (const char* a : teile)
        if (t.contains(QString::fromUtf8(a), Qt::CaseInsensitive))
            return true;
    return false;
}

// The field of a column by its caption: the trimmed text t and its first word w, first match wins.
Feld spaltenfeld(const QString& t) {
    // The order of the tests decides captions that fit several fields. "Stück Gewicht" becomes
    // Menge because its beginning is tested long before the word for weight, and "Werkstoff DIN"
    // becomes Din because that test precedes the one for material. Move a test only after checking
    // which captions it would then win.
    const QString w = t.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (beginntMit(t, {"Pos."}))
        return Feld::Pos;
    if (beginntMit(w, {"Einheit", "Mengeneinheit"}))
        return Feld::Einheit;
    if (beginntMit(t, {"Anz.", "Anzahl", "Stck", "Stück", "Menge"}))
        return Feld::Menge;
    if (beginntMit(t, {"Bezeichnung"}))
        return Feld::Bezeichnung;
    if (enthaeltKlein(t, {"Bearbeitung"}))
        return Feld::Bearbeitung;
    if (beginntMit(t, {"Dispo"}))
        return Feld::Dispo;
    if (beginntMit(t, {"FS"}))
        return Feld::Fs;
    if (beginntMit(w, {"Abmasse", "Abmessungen", "Masse", "Maße"}))
        return Feld::Abmessung;
    if (beginntMit(w, {"Länge"}))
        return Feld::Laenge;
    if (beginntMit(w, {"Breite"}))
        return Feld::Breite;
    if (beginntMit(w, {"Dicke", "Stärke"}))
        return Feld::Dicke;
    if (beginntMit(w, {"Außendurchmesser"}))
        return Feld::Aussen;
    if (beginntMit(w, {"Innendurchmesser"}))
        return Feld::Innen;
    if (t.contains(QStringLiteral("DIN")))
        return Feld::Din;
    if (enthaeltKlein(t, {"Güte", "Werkstoff"}))
        return Feld::Werkstoff;
    if (enthaeltKlein(t, {"Zeugnis"}))
        return Feld::Zeugnis;
    // Drawing columns are ruled out before the weight test, so a caption such as
    // "Zeichnungsgewicht" stays ignored instead of filling the weight.
    if (enthaeltKlein(t, {"Zeichnung"}))
        return Feld::Keins;
    if (enthaeltKlein(t, {"Gewicht", "Gew."}))
        return Feld::Gewicht;
    if (enthaeltKlein(t, {"sonstiges"}))
        return Feld::Notiz;
    return Feld::Keins;
}

QString spaltenName(int spalte) {
    QString name;
    // Letters count from 1 to 26 with no zero digit, hence the c - 1 in both places. Column 27
    // starts with c = 28, gives B, goes on with c = 1, gives A, and ends as "AB".
    for (int c = spalte + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// The sheet by its own row numbers, so that "the cell below" is the next sheet row.
class Raster {
public:
    // Keeps a reference to the sheet, which must outlive this object. The index leads from a sheet
    // row number to the position in the stored rows, since the two may differ; a number without an
    // entry reads as an empty cell.
    explicit Raster(const articles::Arbeitsblatt& b) : b_(b) {
        for (int i = 0; i < b.zeilenAnzahl(); ++i)
            index_.insert(b.zeilenNummer(i), i);
    }
    // A missing cell counts as readable, so blanks are not reported. Only a value that is neither
    // a text nor of a type convertible to a number fails.
    bool lesbar(int zeile, int spalte) const {
        const QVariant v = zelle(zeile, spalte);
        return !v.isValid() || v.typeId() == QMetaType::QString || v.canConvert<double>();
    }
    QVariant zelle(int zeile, int spalte) const {
        const auto i = index_.constFind(zeile);
        return i == index_.cend() ? QVariant() : b_.zelle(*i, spalte);
    }
    QString text(int zeile, int spalte) const {
        const auto i = index_.constFind(zeile);
        return i == index_.cend() ? QString() : b_.text(*i, spalte).trimmed();
    }
    int letzteZeile() const { return b_.zeilen.empty() ? -1 : b_.zeilen.back().nummer; }

private:
    const articles::Arbeitsblatt& b_;
    QHash<int, int> index_;
};

QDate datumAus(const QVariant& v, const QString& text) {
    // Spreadsheets store a date as a count of days, and with this base day 45000 becomes 15 March
    // 2023. The cast drops the fraction, which holds the time of day.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return QDate(1899, 12, 30).addDays(qint64(v.toDouble()));
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy"}) {
        QDate d = QDate::fromString(text, QString::fromLatin1(format));
        if (d.isValid()) {
            // Two-digit years are read as 19xx: 24 arrives as 1924 and becomes 2024, while 75
            // stays 1975.
            if (d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    // A text that fits none of the formats gives an invalid date.
    return {};
}

// The first matching branch wins, so "Name der Zeichnung" fills the drawing and not the editor.
// The caller offers header cells without knowing which are labels, so an unknown text must simply
// fall through. When a label occurs twice, the later one overwrites the earlier. Quantity labels
// are recognised but leave the header unchanged.
void kopfwert(Importkopf& k, const QString& label, const QVariant& roh, const QString& wert) {
    if (beginntMit(label, {"Benennung"}))
        k.bezeichnung = wert;
    else if (beginntMit(label, {"Kom.Nr.", "Auftrag", "Kom.-Nr."}))
        k.auftrag = wert;
    else if (beginntMit(label, {"Anzahl", "Stck", "Stück"}))
        return;
    else if (enthaeltKlein(label, {"Zeichnung"}))
        k.zeichnung = wert;
    else if (beginntMit(label, {"Datum"}))
        k.datum = datumAus(roh, wert);
    else if (beginntMit(label, {"Name"}))
        k.bearbeiter = wert;
    else if (beginntMit(label, {"Index", "Revision", "Rev."}))
        k.revision = wert;
}

void zeilenwert(Importzeile& z, Feld f, const QString& w) {
    switch (f) {
    case Feld::Pos: z.pos = w; break;
    case Feld::Einheit: z.einheit = w; break;
    // The text is kept beside the number because importieren treats an empty quantity, which it
    // reports, differently from one that reads as 0.
    case Feld::Menge: z.mengeText = w; z.menge = fuehrendeZahl(w); break;
    case Feld::Bezeichnung: z.bezeichnung = w; break;
    case Feld::Bearbeitung: z.bearbeitung = w; break;
    case Feld::Dispo: z.dispo = w; break;
    case Feld::Fs: z.fs = w; break;
    case Feld::Abmessung: z.abmessung = w; break;
    case Feld::Laenge: z.laenge = fuehrendeZahl(w); break;
    case Feld::Breite: z.breite = fuehrendeZahl(w); break;
    case Feld::Dicke: z.dicke = fuehrendeZahl(w); break;
    case Feld::Aussen: z.aussen = fuehrendeZahl(w); break;
    case Feld::Innen: z.innen = fuehrendeZahl(w); break;
    case Feld::Din: z.din = w; break;
    case Feld::Werkstoff: z.werkstoff = w; break;
    case Feld::Zeugnis: z.zeugnis = w; break;
    case Feld::Gewicht: z.gewicht = fuehrendeZahl(w); break;
    case Feld::Notiz: z.notiz = w; break;
    case Feld::Keins: break;
    }
}

bool titelzeile(QString erste) {
    // "Position" is shortened to "pos." so that one comparison covers both spellings; the 8 is the
    // length of the replaced word. The word must still stand at the front: "Deposition" becomes
    // "Depos." and is refused. A leading apostrophe is accepted.
    const qsizetype i = erste.indexOf(QStringLiteral("position"), 0, Qt::CaseInsensitive);
    if (i >= 0)
        erste.replace(i, 8, QStringLiteral("pos."));
    return erste.startsWith(QStringLiteral("pos."), Qt::CaseInsensitive) || erste.startsWith(QStringLiteral("'pos."), Qt::CaseInsensitive);
}

void melden(const QString& text, int icon = frame::IconInformation, const QString& titel = {}) { frame::basemsgbox(text, icon, titel); }

}  // namespace

Decimal fuehrendeZahl(const QString& text) {
    // The number must stand at the front, after blanks at most: "12,5 mm" gives 12.5, but "ca. 5"
    // gives 0. At most one separator is taken, and it is read as the decimal mark.
    static const QRegularExpression zahl(QStringLiteral(R"(^\s*([-+]?\d+(?:[.,]\d+)?))"));
    const auto m = zahl.match(text);
    if (!m.hasMatch())
        return {};
    return Decimal::parse(m.captured(1).replace(u',', u'.')).value_or(Decimal());
}

Blattinhalt blattLesen(const articles::Arbeitsblatt& blatt) {
    Blattinhalt inhalt;
    const Raster r(blatt);
    const int spalten = blatt.spaltenAnzahl();
    int titel = -1;
    // Only the first column is tested, and the topmost match wins.
    for (const auto& z : blatt.zeilen)
        if (titelzeile(r.text(z.nummer, 0))) {
            titel = z.nummer;
            break;
        }
    if (titel < 0)
        return inhalt;
    inhalt.titelGefunden = true;
    // Notes an unreadable cell and tells the caller to skip it. Rows and columns count from 0
    // here, so row 6 and column 1 are noted as "B7".
    auto unlesbar = [&](int zeile, int spalte) {
        if (r.lesbar(zeile, spalte))
            return false;
        inhalt.unlesbar << spaltenName(spalte) + QString::number(zeile + 1);
        return true;
    };

    frame::setStatusText(QStringLiteral("Lese Kopfdaten"));
    for (const auto& z : blatt.zeilen) {
        // Leaving the loop here relies on the rows being stored in ascending order.
        if (z.nummer >= titel)
            break;
        for (const auto& [spalte, wert] : z.zellen) {
            // A label and the cell beneath it are taken as a pair; if either cannot be read, the
            // whole pair is dropped.
            if (unlesbar(z.nummer, spalte) || unlesbar(z.nummer + 1, spalte))
                continue;
            const QString label = r.text(z.nummer, spalte);
            // The raw value goes along with the text because a date may be stored as a number.
            if (!label.isEmpty())
                kopfwert(inhalt.kopf, label, r.zelle(z.nummer + 1, spalte), r.text(z.nummer + 1, spalte));
        }
    }

    frame::setStatusText(QStringLiteral("Lese Positionen"));
    // One entry per column, settled from the title row, so that the rows below need no further
    // look at the captions.
    std::vector<Feld> felder(std::size_t(std::max(spalten, 0)));
    for (int c = 0; c < spalten; ++c)
        felder[std::size_t(c)] = spaltenfeld(r.text(titel, c));
    for (const auto& z : blatt.zeilen) {
        if (z.nummer <= titel)
            continue;
        Importzeile zeile;
        bool etwas = false;
        for (int c = 0; c < spalten; ++c) {
            if (felder[std::size_t(c)] == Feld::Keins || unlesbar(z.nummer, c))
                continue;
            QString w = r.text(z.nummer, c);
            // A caption spanning two columns: its value may stand in the right one.
            if (w.isEmpty() && c + 1 < spalten && r.text(titel, c + 1).isEmpty() && r.lesbar(z.nummer, c + 1))
                w = r.text(z.nummer, c + 1);
            // A row counts only when a mapped column yields text; blank rows and rows filled
            // solely in ignored columns are dropped.
            etwas = etwas || !w.isEmpty();
            zeilenwert(zeile, felder[std::size_t(c)], w);
        }
        if (etwas)
            inhalt.zeilen.push_back(std::move(zeile));
    }
    return inhalt;
}

bool importieren(orderbom::Auftragsstueckliste& bom, const QString& datei, const Importdialoge& dialoge) {
    const QString name = QFileInfo(datei).fileName();
    articles::BlattLesen gelesen;
    {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) {
            melden(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(name), frame::IconStop);
            return false;
        }
        // An XLSX workbook is a zip archive, which begins with "PK"; the file name's ending plays
        // no part.
        const bool zip = f.peek(2) == "PK";
        f.close();
        try {
            gelesen = zip ? articles::leseXlsx(datei) : articles::leseXls(datei);
        } catch (const std::exception&) {
            // A reader that throws leaves blatt unset, so the check below shows the general
            // message.
            gelesen.fehler.clear();
        }
    }
    if (!gelesen.blatt) {
        melden(gelesen.fehler.isEmpty() ? QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(name) : gelesen.fehler, frame::IconStop);
        return false;
    }
    frame::setStatusText(QStringLiteral("Suche Anfang der Positionen"));
    const Blattinhalt inhalt = blattLesen(*gelesen.blatt);
    if (!inhalt.titelGefunden) {
        frame::setStatusText(QString());
        melden(QStringLiteral("Positionsbereich wurde nicht gefunden"), frame::IconStop, QStringLiteral("Abbruch"));
        return false;
    }

    db::DataSession& s = bom.session();
    db::Database& db = s.database();
    db::Cursor& k = bom.kopf();
    // These four are written even when the sheet has no such label, replacing what the open BOM
    // held. The order number and the editor further down are kept in that case.
    k.setValue(n(K::st2_cbez), Value(inhalt.kopf.bezeichnung));
    k.setValue(n(K::st2_czeichnung), Value(inhalt.kopf.zeichnung));
    k.setValue(n(K::st2_ddatum), Value(inhalt.kopf.datum));
    k.setValue(n(K::st2_crev), Value(inhalt.kopf.revision));
    // An open BOM keeps its order when the sheet names none.
    if (!inhalt.kopf.auftrag.isEmpty())
        bom.auftragsnummerVerlassen(inhalt.kopf.auftrag);
    if (!inhalt.kopf.bearbeiter.isEmpty()) {
        // The names are compared here and not in the query: the sheet's text may be any part of a
        // stored name, with case respected. A text contained in two names therefore counts as
        // ambiguous.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", P::per_nid, P::per_cname, P::kTable) + db::liveRows(db));
        std::vector<qint64> treffer;
        while (q.next())
            if (q.value(1).toString().contains(inhalt.kopf.bearbeiter))
                treffer.push_back(q.value(0).toLongLong());
        // Only a single hit is accepted. None or several lead to the message and the picker, and
        // without a picked person the BOM keeps its editor.
        qint64 person = treffer.size() == 1 ? treffer.front() : 0;
        if (person == 0) {
            melden(QStringLiteral("Bearbeiter") + inhalt.kopf.bearbeiter + QStringLiteral(" nicht gefunden"));
            person = dialoge.bearbeiterWaehlen ? dialoge.bearbeiterWaehlen() : 0;
        }
        if (person > 0)
            k.setValue(n(K::st2_nbearb), Value(person));
    }

    // Units by their exact text; the first piece unit stands in.
    QHash<QString, qint64> einheiten;
    qint64 stueck = 0;
    {
        // The order by id settles duplicates: of units with the same name, and of several piece
        // units, the one with the lowest id is used.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", E::ein_nid, E::ein_cbez, E::ein_ntyp, E::kTable) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}", E::ein_nid));
        while (q.next()) {
            const QString bez = q.value(1).toString().trimmed();
            if (!einheiten.contains(bez))
                einheiten.insert(bez, q.value(0).toLongLong());
            if (stueck == 0 && q.value(2).toInt() == kStueck)
                stueck = q.value(0).toLongLong();
        }
    }
    const std::vector<orderbom::Dispocode> codes = orderbom::dispositionen();
    QStringList hinweise;
    db::Cursor& z = bom.zeilen();
    const qint64 kopfId = bom.nid();
    for (const Importzeile& zeile : inhalt.zeilen) {
        // Reported before the quantity test below, which then leaves the row out. A text without a
        // leading number, such as "-", is skipped without this message.
        if (zeile.mengeText.isEmpty() && !zeile.pos.isEmpty())
            melden(QStringLiteral("Bitte prüfen Sie die Mengenangabe bei Pos.") + zeile.pos);
        if (Decimal::compare(zeile.menge, Decimal()) <= 0)
            continue;
        qint64 einheit = stueck;
        if (!zeile.einheit.isEmpty()) {
            if (einheiten.contains(zeile.einheit))
                einheit = einheiten.value(zeile.einheit);
            else
                hinweise << QStringLiteral("Pos. %1: Einheit \"%2\" unbekannt, Stück verwendet").arg(zeile.pos, zeile.einheit);
        }
        // An unknown code does not stop the line: it is stored with 0 and a note is added.
        qint64 dispo = 0;
        if (!zeile.dispo.isEmpty()) {
            for (const auto& c : codes)
                if (c.kz.trimmed() == zeile.dispo) {
                    dispo = c.id;
                    break;
                }
            if (dispo == 0)
                hinweise << QStringLiteral("Pos. %1: Dispositionskennzeichen \"%2\" unbekannt").arg(zeile.pos, zeile.dispo);
        }
        // Adds the record that the setValue calls below fill, so it has to come before them.
        frame::neuer_datensatz(s, n(S::kTable), n(S::stu_nid));
        z.setValue(n(S::stu_nst2id), Value(kopfId));
        z.setValue(n(S::stu_cpos), Value(zeile.pos));
        z.setValue(n(S::stu_cartbez), Value(zeile.bezeichnung));
        z.setValue(n(S::stu_nmenge), Value(zeile.menge));
        z.setValue(n(S::stu_nmenge2), Value(Decimal::fromParts(1, 0)));
        z.setValue(n(S::stu_cabmess), Value(zeile.abmessung));
        z.setValue(n(S::stu_nbreit), Value(zeile.breite));
        // The sheet's length goes into stu_nhoch and its width into stu_nbreit.
        z.setValue(n(S::stu_nhoch), Value(zeile.laenge));
        z.setValue(n(S::stu_ndick), Value(zeile.dicke));
        z.setValue(n(S::stu_ndu), Value(zeile.aussen));
        z.setValue(n(S::stu_ndu2), Value(zeile.innen));
        z.setValue(n(S::stu_cdin), Value(zeile.din));
        z.setValue(n(S::stu_cwerks), Value(zeile.werkstoff));
        z.setValue(n(S::stu_czeugnis), Value(zeile.zeugnis));
        z.setValue(n(S::stu_mbem), Value::memo(zeile.notiz));
        z.setValue(n(S::stu_cbearb), Value(zeile.bearbeitung));
        z.setValue(n(S::stu_neinid), Value(einheit));
        // The second unit is the piece unit whatever the sheet names; only the first one follows
        // the sheet.
        z.setValue(n(S::stu_neinid2), Value(stueck));
        z.setValue(n(S::stu_ngew), Value(zeile.gewicht));
        z.setValue(n(S::stu_cfs), Value(zeile.fs));
        z.setValue(n(S::stu_ndispid), Value(dispo));
    }
    frame::setStatusText(QString());
    if (!inhalt.unlesbar.isEmpty())
        hinweise << QStringLiteral("Nicht lesbare Zellen: ") + inhalt.unlesbar.join(QStringLiteral(", "));
    // Header and lines go in one commit of the form; a refused commit leaves them buffered.
    const bool ok = bom.speichern();
    // Shown whether or not the commit succeeded, so the notes also reach the user after a refused
    // one.
    if (!hinweise.isEmpty())
        melden(hinweise.join(u'\n'), frame::IconExclamation);
    return ok;
}

}  // namespace mivo::purchase::bomoutputs
