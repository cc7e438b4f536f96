#include "office/documents/ExportfilterFelder.h"

#include "frame/text/FieldCaption.h"
#include "schema/Fields.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace mivo::office::documents {

namespace {

const QString kZeile = QStringLiteral("curfeldexport");

bool logisch(const ExcelSpalte& s) { return s.typ == db::FieldType::Logical; }

// A detail column's header: a name of the grid's own reads as words, a field's stays as it is.
QString grossAnfang(QString name) {
    if (!(name.size() > 3 && name[3] == u'_'))
        return frame::spaltenkopf(name, false);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// A text value trimmed at the right; carriage returns dropped for a column named "_...".
QString textwert(const QString& spalte, QString t) {
    qsizetype ende = t.size();
    while (ende > 0 && t[ende - 1] == u' ')
        --ende;
    t.truncate(ende);
    if (spalte.startsWith(u'_'))
        t.remove(u'\r');
    return t;
}

void wert(officefile::Arbeitsmappe& m, int z, int s, const QString& spalte, const db::Value& v) {
    if (v.isNull() || v.isEmpty())
        return;
    switch (v.type()) {
    case db::FieldType::Logical: m.wahrheitswert(z, s, v.toBool()); return;
    case db::FieldType::Date: m.datum(z, s, v.toDate()); return;
    case db::FieldType::DateTime: m.datumZeit(z, s, v.toDateTime()); return;
    case db::FieldType::Numeric:
    case db::FieldType::Integer:
    case db::FieldType::Currency:
    case db::FieldType::Double: m.zahl(z, s, v.toDouble()); return;
    case db::FieldType::General: return;
    default: {
        const QString t = textwert(spalte, v.toString());
        if (!t.isEmpty())
            m.text(z, s, t);
    }
    }
}

// The header a column goes out under, empty when it is left out.
QString kopfUeber(const Feldtabelle& felder, const QString& kopf) {
    for (const Feldzeile& f : felder)
        if (excelKopfGleich(f.alt, kopf))
            return f.auswahl ? f.neu.trimmed() : QString();
    return kopf;
}

bool ausgelassen(const ExcelSpalte& s, bool alleLogisch) {
    return s.name.startsWith(QLatin1String("intern"), Qt::CaseInsensitive) || (logisch(s) && !alleLogisch);
}

}  // namespace

QString feldtabelleXml(const Feldtabelle& tabelle) {
    QString out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("feldtabelle"));
    for (const Feldzeile& f : tabelle) {
        x.writeStartElement(kZeile);
        x.writeTextElement(QStringLiteral("auswahl"), f.auswahl ? QStringLiteral("true") : QStringLiteral("false"));
        x.writeTextElement(QStringLiteral("bezeichnung_alt"), f.alt);
        x.writeTextElement(QStringLiteral("bezeichnung_neu"), f.neu);
        x.writeTextElement(QStringLiteral("sortierung"), QString::number(f.sortierung));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

std::optional<Feldtabelle> feldtabelleLesen(const QString& xml, QString& fehler) {
    fehler.clear();
    Feldtabelle out;
    if (xml.trimmed().isEmpty())
        return out;
    QXmlStreamReader x(xml);
    if (!x.readNextStartElement()) {
        fehler = QStringLiteral("Die gespeicherte Feldauswahl ist nicht lesbar.");
        return std::nullopt;
    }
    // Whatever the root is called: its row elements hold the four values.
    while (x.readNextStartElement()) {
        if (x.name() != kZeile) {
            x.skipCurrentElement();  // an inline schema of older texts
            continue;
        }
        Feldzeile f;
        while (x.readNextStartElement()) {
            const QString name = x.name().toString();
            const QString text = x.readElementText(QXmlStreamReader::IncludeChildElements);
            if (name == u"auswahl")
                f.auswahl = text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.trimmed() == u"1";
            else if (name == u"bezeichnung_alt")
                f.alt = text;
            else if (name == u"bezeichnung_neu")
                f.neu = text;
            else if (name == u"sortierung")
                f.sortierung = text.trimmed().toInt();
        }
        out.push_back(std::move(f));
    }
    if (x.hasError()) {
        fehler = QStringLiteral("Die gespeicherte Feldauswahl ist nicht lesbar: %1").arg(x.errorString());
        return std::nullopt;
    }
    return out;
}

Feldtabelle feldtabelleAnbieten(const Feldtabelle& gespeichert, const ExcelTabelle& data, bool logischZeigen,
                                const QStringList& zusatzfelder) {
    Feldtabelle out = gespeichert;
    const auto gelistet = [&](const QString& kopf) {
        return std::any_of(out.begin(), out.end(), [&](const Feldzeile& f) { return excelKopfGleich(f.alt, kopf); });
    };
    for (std::size_t i = 0; i < data.spalten.size(); ++i) {
        const ExcelSpalte& s = data.spalten[i];
        if (excelAusgelassen(s, logischZeigen))
            continue;
        const QString kopf = excelKopf(s);
        if (!gelistet(kopf))
            out.push_back({true, kopf, kopf, int(i) + 1});
    }
    for (int j = 0; j < zusatzfelder.size(); ++j)
        if (!gelistet(zusatzfelder[j].trimmed()))
            out.push_back({true, zusatzfelder[j].trimmed(), zusatzfelder[j].trimmed(), int(data.spalten.size()) + 1 + j + 1});
    std::stable_sort(out.begin(), out.end(), [](const Feldzeile& a, const Feldzeile& b) { return a.sortierung < b.sortierung; });
    return out;
}

void umnummerieren(Feldtabelle& tabelle) {
    std::stable_sort(tabelle.begin(), tabelle.end(), [](const Feldzeile& a, const Feldzeile& b) { return a.sortierung < b.sortierung; });
    int n = 0;
    for (Feldzeile& f : tabelle)
        f.sortierung = f.auswahl ? ++n : 0;
}

void sortieren(Feldtabelle& tabelle, const QStringList& reihenfolge) {
    for (Feldzeile& f : tabelle) {
        const qsizetype i = reihenfolge.indexOf(f.alt);
        if (i >= 0)
            f.sortierung = int(i) + 1;
    }
    std::stable_sort(tabelle.begin(), tabelle.end(), [](const Feldzeile& a, const Feldzeile& b) { return a.sortierung < b.sortierung; });
}

ExcelTabelle ohneStorno(const ExcelTabelle& data) {
    std::vector<int> storno;
    for (const char* name : {fields::auftragdetail::adt_lstorno, "intern_lstorno"})
        if (const int i = data.spalte(QString::fromLatin1(name)); i >= 0)
            storno.push_back(i);
    if (storno.empty())
        return data;
    ExcelTabelle out;
    out.spalten = data.spalten;
    for (const std::vector<db::Value>& z : data.zeilen)
        if (std::none_of(storno.begin(), storno.end(), [&](int i) { return z[std::size_t(i)].toBool(); }))
            out.zeilen.push_back(z);
    return out;
}

officefile::Arbeitsmappe mappeMitDetails(const ExcelTabelle& haupt, const ExcelTabelle& details, const Feldtabelle& felder,
                                     bool alleLogisch) {
    using Stil = officefile::Arbeitsmappe::Stil;
    officefile::Arbeitsmappe m;
    const int id = haupt.spalte(QStringLiteral("interne_id"));
    const int besid = details.spalte(QString::fromLatin1(fields::bestelldetails::bdt_nbesid));
    // Exported columns with their headers, the same for every block.
    std::vector<std::pair<int, QString>> hauptSpalten, detailSpalten;
    for (std::size_t i = 0; i < haupt.spalten.size(); ++i) {
        if (ausgelassen(haupt.spalten[i], alleLogisch))
            continue;
        const QString kopf = kopfUeber(felder, excelKopf(haupt.spalten[i]));
        if (!kopf.isEmpty())
            hauptSpalten.emplace_back(int(i), kopf);
    }
    for (std::size_t i = 0; i < details.spalten.size(); ++i) {
        if (ausgelassen(details.spalten[i], alleLogisch))
            continue;
        const QString kopf = kopfUeber(felder, grossAnfang(details.spalten[i].name));
        if (!kopf.isEmpty())
            detailSpalten.emplace_back(int(i), kopf);
    }
    int zeile = 0;
    for (const std::vector<db::Value>& h : haupt.zeilen) {
        for (std::size_t k = 0; k < hauptSpalten.size(); ++k) {
            const auto& [i, kopf] = hauptSpalten[k];
            m.text(zeile, int(k), kopf, Stil::Fett);
            wert(m, zeile + 1, int(k), haupt.spalten[std::size_t(i)].name, h[std::size_t(i)]);
        }
        for (std::size_t k = 0; k < detailSpalten.size(); ++k)
            m.text(zeile + 2, int(k) + 1, detailSpalten[k].second, Stil::Fett);
        int letzte = zeile + 2;
        if (id >= 0 && besid >= 0) {
            for (const std::vector<db::Value>& d : details.zeilen) {
                if (d[std::size_t(besid)].toInt() != h[std::size_t(id)].toInt())
                    continue;
                ++letzte;
                for (std::size_t k = 0; k < detailSpalten.size(); ++k) {
                    const int i = detailSpalten[k].first;
                    wert(m, letzte, int(k) + 1, details.spalten[std::size_t(i)].name, d[std::size_t(i)]);
                }
            }
        }
        zeile = letzte + 2;
    }
    return m;
}

}  // namespace mivo::office::documents
