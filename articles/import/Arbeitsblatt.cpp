#include "articles/import/Arbeitsblatt.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cmath>

namespace mivo::articles {

int Arbeitsblatt::spaltenAnzahl() const {
    int n = 0;
    for (const auto& z : zeilen)
        n = std::max(n, int(z.size()));
    return n;
}

QVariant Arbeitsblatt::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= zeilen.size() || spalte < 0 || spalte >= zeilen[zeile].size())
        return {};
    return zeilen[zeile][spalte];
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

void Arbeitsblatt::setze(int zeile, int spalte, const QVariant& wert) {
    if (zeilen.size() <= zeile)
        zeilen.resize(zeile + 1);
    if (zeilen[zeile].size() <= spalte)
        zeilen[zeile].resize(spalte + 1);
    zeilen[zeile][spalte] = wert;
}

namespace {

QString nichtLesbar(const QString& datei, const QString& grund) {
    return QStringLiteral("Die Arbeitsmappe \"%1\" kann nicht gelesen werden: %2").arg(QFileInfo(datei).fileName(), grund);
}

std::optional<QByteArray> eintrag(QuaZip& zip, const QString& name) {
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return std::nullopt;
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// "BC12" → column 54 (from 0); -1 when the reference has no letters.
int spalteAus(QStringView ref) {
    int c = 0, n = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter())
            break;
        c = c * 26 + (ch.toUpper().unicode() - u'A' + 1);
        ++n;
    }
    return n == 0 ? -1 : c - 1;
}

int zeileAus(QStringView ref) {
    int i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    return ok ? r - 1 : -1;
}

// The text of an <si> or <is> element: its <t> parts, rich-text runs included.
QString textElement(QXmlStreamReader& x) {
    const QString ende = x.name().toString();
    QString text;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"t")
            text += x.readElementText();
        else if (x.isEndElement() && x.name() == ende)
            break;
    }
    return text;
}

// The path of the first sheet: workbook.xml names it, its relations give the part.
QString ersterBlattPfad(QuaZip& zip) {
    const auto wb = eintrag(zip, QStringLiteral("xl/workbook.xml"));
    const auto rels = eintrag(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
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
    QuaZip zip(datei);
    if (!zip.open(QuaZip::mdUnzip))
        return {std::nullopt, nichtLesbar(datei, QStringLiteral("keine gültige XLSX-Datei"))};
    QStringList geteilt;
    if (const auto sst = eintrag(zip, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader x(*sst);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                geteilt << textElement(x);
        if (x.hasError())
            return {std::nullopt, nichtLesbar(datei, x.errorString())};
    }
    const auto blatt = eintrag(zip, ersterBlattPfad(zip));
    if (!blatt)
        return {std::nullopt, nichtLesbar(datei, QStringLiteral("kein Tabellenblatt gefunden"))};
    Arbeitsblatt out;
    QXmlStreamReader x(*blatt);
    int zeile = -1, spalte = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            const int r = x.attributes().value(QLatin1String("r")).toInt();
            zeile = r > 0 ? r - 1 : zeile + 1;
            spalte = -1;
        } else if (x.name() == u"c") {
            const auto attr = x.attributes();
            const QStringView ref = attr.value(QLatin1String("r"));
            const int c = spalteAus(ref);
            spalte = c >= 0 ? c : spalte + 1;
            if (const int r = zeileAus(ref); r >= 0)
                zeile = r;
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
                    } else if (typ == u"str" || typ == u"e") {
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
            if (wert.isValid() && zeile >= 0 && !(wert.typeId() == QMetaType::QString && wert.toString().isEmpty()))
                out.setze(zeile, spalte, wert);
        }
    }
    if (x.hasError())
        return {std::nullopt, nichtLesbar(datei, x.errorString())};
    return {std::move(out), {}};
}

BlattLesen leseXls(const QString& datei) {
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
    Arbeitsblatt out;
    for (unsigned int r = 0; r < zeilen; ++r)
        for (unsigned short c = 0; c < spalten; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                return {std::nullopt, nichtLesbar(datei, QStringLiteral("Zelle in Zeile %1 unlesbar").arg(r + 1))};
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
