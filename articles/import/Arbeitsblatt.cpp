#include "articles/import/Arbeitsblatt.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <algorithm>
#include <cmath>

namespace mivo::articles {

int Arbeitsblatt::spaltenAnzahl() const {
    int n = 0;
    for (const Zeile& z : zeilen)
        if (!z.zellen.empty())
            n = std::max(n, z.zellen.back().first + 1);
    return n;
}

QVariant Arbeitsblatt::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= int(zeilen.size()))
        return {};
    const auto& z = zeilen[std::size_t(zeile)].zellen;
    const auto it = std::lower_bound(z.begin(), z.end(), spalte, [](const auto& c, int s) { return c.first < s; });
    return it != z.end() && it->first == spalte ? it->second : QVariant();
}

QString Arbeitsblatt::text(int zeile, int spalte) const {
    const QVariant v = zelle(zeile, spalte);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

bool Arbeitsblatt::leer(int zeile) const {
    for (const auto& [spalte, wert] : zeilen[std::size_t(zeile)].zellen)
        if (!text(zeile, spalte).trimmed().isEmpty())
            return false;
    return true;
}

void Arbeitsblatt::setze(int zeilenNummer, int spalte, const QVariant& wert) {
    // Readers give rows and cells mostly in order: appended at the end.
    auto zeile = zeilen.end();
    if (zeilen.empty() || zeilen.back().nummer < zeilenNummer) {
        zeile = zeilen.insert(zeilen.end(), Zeile{zeilenNummer, {}});
    } else {
        zeile = std::lower_bound(zeilen.begin(), zeilen.end(), zeilenNummer, [](const Zeile& z, int n) { return z.nummer < n; });
        if (zeile == zeilen.end() || zeile->nummer != zeilenNummer)
            zeile = zeilen.insert(zeile, Zeile{zeilenNummer, {}});
    }
    auto& z = zeile->zellen;
    if (z.empty() || z.back().first < spalte) {
        z.emplace_back(spalte, wert);
        ++zellen_;
        return;
    }
    const auto it = std::lower_bound(z.begin(), z.end(), spalte, [](const auto& c, int s) { return c.first < s; });
    if (it != z.end() && it->first == spalte) {
        it->second = wert;
        return;
    }
    z.emplace(it, spalte, wert);
    ++zellen_;
}

namespace {

QString nichtLesbar(const QString& datei, const QString& grund) {
    return QStringLiteral("Die Arbeitsmappe \"%1\" kann nicht gelesen werden: %2").arg(QFileInfo(datei).fileName(), grund);
}

// A part of the container, unpacked: its size is checked against what the workbook may still
// take before unpacking and while unpacking (the declared size may lie), its checksum after.
struct Teil {
    std::optional<QByteArray> daten;  // none: the part does not exist, is too large or damaged
    bool zuGross = false;
    QString fehler;                   // German: damaged
};
// The size the container declares for a part; 0 when it has no such part.
quint64 angegeben(QuaZip& zip, const QString& name) {
    QuaZipFileInfo64 info;
    return zip.setCurrentFile(name, QuaZip::csInsensitive) && zip.getCurrentFileInfo(&info) ? info.uncompressedSize : 0;
}
Teil eintrag(QuaZip& zip, const QString& name, qint64 hoechstens) {
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return {};
    QuaZipFileInfo64 info;
    const bool bekannt = zip.getCurrentFileInfo(&info);
    if (bekannt && info.uncompressedSize > quint64(hoechstens))
        return {std::nullopt, true, {}};
    const QString beschaedigt = QStringLiteral("der Teil \"%1\" ist beschädigt").arg(name);
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {std::nullopt, false, beschaedigt};
    QByteArray daten;
    if (bekannt)
        daten.reserve(qsizetype(info.uncompressedSize));
    char puffer[65536];
    for (;;) {
        const qint64 n = f.read(puffer, sizeof puffer);
        if (n < 0)
            return {std::nullopt, false, beschaedigt};
        if (n == 0)
            break;
        if (daten.size() + n > hoechstens)
            return {std::nullopt, true, {}};
        daten.append(puffer, n);
    }
    f.close();
    if (f.getZipError() != 0)
        return {std::nullopt, false, beschaedigt};
    return {std::move(daten), false, {}};
}

// "BC12" → column 54 (from 0); -1 when the reference has no letters, kMaxSpalten when it lies
// beyond the last column a sheet has.
int spalteAus(QStringView ref) {
    int c = 0, n = 0;
    for (QChar ch : ref) {
        if (ch < u'A' || (ch > u'Z' && ch < u'a') || ch > u'z')
            break;
        if (++n > 3)
            return kMaxSpalten;
        c = c * 26 + (ch.toUpper().unicode() - u'A' + 1);
    }
    return n == 0 ? -1 : std::min(c - 1, kMaxSpalten);
}

// -1 without a row number, kMaxZeilen beyond the last row a sheet has.
int zeileAus(QStringView ref) {
    int i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    if (!ok)
        return -1;
    return r < 1 ? -1 : int(std::min<qint64>(r - 1, kMaxZeilen));
}

// A character that XML cannot carry (a carriage return, a control character) is written as
// _xHHHH_, and an underscore that would read as the start of one as _x005F_.
QString ohneEscapes(QString text) {
    const qsizetype erstes = text.indexOf(QLatin1String("_x"));
    if (erstes < 0)
        return text;
    auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'0' && u <= u'9' ? u - u'0' : u >= u'a' && u <= u'f' ? u - u'a' + 10 : u >= u'A' && u <= u'F' ? u - u'A' + 10 : -1;
    };
    QString out = text.left(erstes);
    out.reserve(text.size());
    for (qsizetype i = erstes; i < text.size();) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int wert = 0;
            bool ok = true;
            for (qsizetype k = i + 2; k < i + 6 && ok; ++k) {
                const int h = hex(text[k]);
                ok = h >= 0;
                wert = wert * 16 + h;
            }
            if (ok) {
                out += QChar(char16_t(wert));
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The text of an <si> or <is> element: its <t> parts, rich-text runs included, phonetic
// readings (<rPh>) left out.
QString textElement(QXmlStreamReader& x) {
    const QString ende = x.name().toString();
    QString text;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"t")
            text += ohneEscapes(x.readElementText());
        else if (x.isStartElement() && x.name() == u"rPh")
            x.skipCurrentElement();
        else if (x.isEndElement() && x.name() == ende)
            break;
    }
    return text;
}

// The path of the first sheet: workbook.xml names it, its relations give the part.
QString ersterBlattPfad(QuaZip& zip) {
    const auto wb = eintrag(zip, QStringLiteral("xl/workbook.xml"), kMaxEntpacktBytes).daten;
    const auto rels = eintrag(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), kMaxEntpacktBytes).daten;
    if (!wb || !rels)
        return QStringLiteral("xl/worksheets/sheet1.xml");
    QString rid;
    QXmlStreamReader x(*wb);
    while (!x.atEnd() && rid.isEmpty())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
            for (const auto& a : x.attributes())
                if (a.name() == u"id")
                    rid = a.value().toString();
    QXmlStreamReader r(*rels);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship" &&
            r.attributes().value(QLatin1String("Id")) == rid) {
            QString t = r.attributes().value(QLatin1String("Target")).toString();
            return t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
        }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

}  // namespace

BlattLesen leseXlsx(const QString& datei) {
    if (const auto zuGross = os::zuGrossZumEinlesen(datei))
        return {std::nullopt, *zuGross};
    QuaZip zip(datei);
    if (!zip.open(QuaZip::mdUnzip))
        return {std::nullopt, nichtLesbar(datei, QStringLiteral("keine gültige XLSX-Datei"))};
    const QString zuViele = QStringLiteral("das Tabellenblatt hat mehr als %1 Zellen").arg(kMaxZellen);
    // The sheet and its shared texts are held unpacked at the same time: together they keep to
    // the limit, refused by their declared sizes before anything is unpacked.
    const QString sstPfad = QStringLiteral("xl/sharedStrings.xml");
    const QString blattPfad = ersterBlattPfad(zip);
    const qint64 mb = kMaxEntpacktBytes / (1024 * 1024);
    auto teilZuGross = [&](const QString& name) {
        return BlattLesen{std::nullopt, nichtLesbar(datei, QStringLiteral("der Teil \"%1\" ist entpackt größer als %2 MB").arg(name).arg(mb))};
    };
    const BlattLesen zusammenZuGross{
        std::nullopt, nichtLesbar(datei, QStringLiteral("Tabellenblatt und Texte sind entpackt zusammen größer als %1 MB").arg(mb))};
    const quint64 sstAngegeben = angegeben(zip, sstPfad), blattAngegeben = angegeben(zip, blattPfad);
    if (sstAngegeben > quint64(kMaxEntpacktBytes))
        return teilZuGross(sstPfad);
    if (blattAngegeben > quint64(kMaxEntpacktBytes))
        return teilZuGross(blattPfad);
    if (sstAngegeben + blattAngegeben > quint64(kMaxEntpacktBytes))
        return zusammenZuGross;
    QStringList geteilt;
    const Teil sst = eintrag(zip, sstPfad, kMaxEntpacktBytes);
    if (sst.zuGross)
        return teilZuGross(sstPfad);
    if (!sst.fehler.isEmpty())
        return {std::nullopt, nichtLesbar(datei, sst.fehler)};
    if (sst.daten) {
        QXmlStreamReader x(*sst.daten);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si") {
                if (geteilt.size() >= kMaxZellen)
                    return {std::nullopt, nichtLesbar(datei, zuViele)};
                geteilt << textElement(x);
            }
        if (x.hasError())
            return {std::nullopt, nichtLesbar(datei, x.errorString())};
    }
    const qint64 sstGross = sst.daten ? sst.daten->size() : 0;
    const Teil blatt = eintrag(zip, blattPfad, kMaxEntpacktBytes - sstGross);
    if (blatt.zuGross)
        return sstGross > 0 ? zusammenZuGross : teilZuGross(blattPfad);
    if (!blatt.fehler.isEmpty())
        return {std::nullopt, nichtLesbar(datei, blatt.fehler)};
    if (!blatt.daten)
        return {std::nullopt, nichtLesbar(datei, QStringLiteral("kein Tabellenblatt gefunden"))};
    Arbeitsblatt out;
    QXmlStreamReader x(*blatt.daten);
    int zeile = -1, spalte = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            const int r = zeileAus(x.attributes().value(QLatin1String("r")));
            zeile = r >= 0 ? r : zeile + 1;
            spalte = -1;
        } else if (x.name() == u"c") {
            const auto attr = x.attributes();
            const QStringView ref = attr.value(QLatin1String("r"));
            const int c = spalteAus(ref);
            spalte = c >= 0 ? c : spalte + 1;
            if (const int r = zeileAus(ref); r >= 0)
                zeile = r;
            if (zeile >= kMaxZeilen || spalte >= kMaxSpalten)
                return {std::nullopt, nichtLesbar(datei, QStringLiteral("die Zelle \"%1\" liegt außerhalb eines Tabellenblatts").arg(ref))};
            const QString typ = attr.value(QLatin1String("t")).toString();
            QVariant wert;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.name() == u"c")
                    break;
                if (!x.isStartElement())
                    continue;
                if (x.name() == u"is") {
                    wert = textElement(x);
                } else if (x.name() == u"v") {
                    const QString v = x.readElementText();
                    if (typ == u"s") {
                        const int i = v.toInt();
                        wert = i >= 0 && i < geteilt.size() ? geteilt[i] : QString();
                    } else if (typ == u"str") {
                        wert = ohneEscapes(v);
                    } else if (typ == u"e") {
                        wert = v;
                    } else if (typ == u"b") {
                        wert = double(v.toInt());
                    } else {
                        bool ok = false;
                        const double d = v.toDouble(&ok);
                        wert = ok ? QVariant(d) : QVariant(v);
                    }
                }
            }
            if (wert.isValid() && zeile >= 0 && !(wert.typeId() == QMetaType::QString && wert.toString().isEmpty())) {
                if (out.zellenAnzahl() >= kMaxZellen)
                    return {std::nullopt, nichtLesbar(datei, zuViele)};
                out.setze(zeile, spalte, wert);
            }
        }
    }
    if (x.hasError())
        return {std::nullopt, nichtLesbar(datei, x.errorString())};
    return {std::move(out), {}};
}

BlattLesen leseXls(const QString& datei) {
    if (const auto zuGross = os::zuGrossZumEinlesen(datei))
        return {std::nullopt, *zuGross};
    const void* handle = nullptr;
    const QByteArray pfad = QFile::encodeName(datei);
    if (freexl_open(pfad.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return {std::nullopt, nichtLesbar(datei, QStringLiteral("keine gültige XLS-Datei"))};
    }
    struct Schliessen {
        const void* h;
        ~Schliessen() { freexl_close(h); }
    } schliessen{handle};
    unsigned int blaetter = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &blaetter) != FREEXL_OK || blaetter == 0 ||
        freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
        return {std::nullopt, nichtLesbar(datei, QStringLiteral("kein Tabellenblatt gefunden"))};
    unsigned int zeilen = 0;
    unsigned short spalten = 0;
    if (freexl_worksheet_dimensions(handle, &zeilen, &spalten) != FREEXL_OK)
        return {std::nullopt, nichtLesbar(datei, QStringLiteral("Größe des Tabellenblatts unbekannt"))};
    if (zeilen > unsigned(kMaxZeilen) || spalten > kMaxSpalten)
        return {std::nullopt, nichtLesbar(datei, QStringLiteral("das Tabellenblatt ist größer als ein Tabellenblatt sein kann"))};
    Arbeitsblatt out;
    for (unsigned int r = 0; r < zeilen; ++r)
        for (unsigned short c = 0; c < spalten; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                return {std::nullopt, nichtLesbar(datei, QStringLiteral("Zelle in Zeile %1 unlesbar").arg(r + 1))};
            if (v.type != FREEXL_CELL_NULL && out.zellenAnzahl() >= kMaxZellen)
                return {std::nullopt, nichtLesbar(datei, QStringLiteral("das Tabellenblatt hat mehr als %1 Zellen").arg(kMaxZellen))};
            switch (v.type) {
            case FREEXL_CELL_INT: out.setze(int(r), c, double(v.value.int_value)); break;
            case FREEXL_CELL_DOUBLE: out.setze(int(r), c, v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (v.value.text_value && *v.value.text_value)
                    out.setze(int(r), c, QString::fromUtf8(v.value.text_value));
                break;
            default: break;
            }
        }
    return {std::move(out), {}};
}

}  // namespace mivo::articles
