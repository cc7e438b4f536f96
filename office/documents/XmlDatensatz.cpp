/*
 * Turns tables in memory into XML text and back. The writer puts the layout of the tables first
 * and their rows after it. The reader builds the layouts from that schema part and then fills the
 * rows, looking up each row's table by its element name, so a table's layout must stand ahead of
 * its rows. One table of type codes serves both directions, and text() and wert() are each other's
 * counterpart for a single value. The reader gives up at the first thing that does not fit and
 * returns no partial data set.
 */
#include "office/documents/XmlDatensatz.h"

#include "platform/db/Decimal.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace mivo::office::documents {

namespace {

// The reader compares the root element with this name exactly, so a file with another root is
// refused.
const QString kWurzel = QStringLiteral("datensatz");
// Schema elements are recognised by this URI and not by their prefix. Row elements carry no
// namespace, so rows of a table called "schema" are not mistaken for the layout.
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// One field type with its letter code and its XSD name. The reader goes by the letter alone:
// "xsd:string" stands for both C and M and "xsd:decimal" for both N and Y, so the XSD name could
// not bring the type back.
struct Typ {
    db::FieldType typ;
    const char* kennung;
    const char* xsd;
};
// Character must stay the first row, because typ() falls back to it.
constexpr Typ kTypen[] = {
    {db::FieldType::Character, "C", "xsd:string"}, {db::FieldType::Numeric, "N", "xsd:decimal"},
    {db::FieldType::Integer, "I", "xsd:int"},      {db::FieldType::Logical, "L", "xsd:boolean"},
    {db::FieldType::Date, "D", "xsd:date"},        {db::FieldType::DateTime, "T", "xsd:dateTime"},
    {db::FieldType::Memo, "M", "xsd:string"},      {db::FieldType::Currency, "Y", "xsd:decimal"},
    {db::FieldType::Double, "B", "xsd:double"},    {db::FieldType::General, "G", "xsd:base64Binary"},
};

// The reference points into the constant table and stays valid. A type without a row is written as
// Character.
const Typ& typ(db::FieldType t) {
    for (const Typ& k : kTypen)
        if (k.typ == t)
            return k;
    return kTypen[0];
}

// Compares exactly, so "c" is no type code; the reader turns a missing result into an error.
std::optional<db::FieldType> typAus(const QString& kennung) {
    for (const Typ& k : kTypen)
        if (kennung == QLatin1String(k.kennung))
            return k.typ;
    return std::nullopt;
}

// An invalid date or time becomes empty text, which wert() reads back as the empty value of the
// type. Qt::ISODate writes whole seconds, so milliseconds are lost.
QString text(const db::FieldMeta& f, const db::Value& v) {
    switch (f.type) {
    case db::FieldType::Date: return v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QString();
    case db::FieldType::DateTime: return v.toDateTime().isValid() ? v.toDateTime().toString(Qt::ISODate) : QString();
    case db::FieldType::Logical: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case db::FieldType::General: return QString::fromLatin1(v.toBytes().toBase64());
    default: return v.toString();
    }
}

// Returns nullopt when the text does not fit the type. Empty text is no error: for an Integer
// field "" gives the empty value, "12" gives 12 and "12x" gives nothing. Character and Memo keep
// empty text as their real value.
std::optional<db::Value> wert(const db::FieldMeta& f, const QString& t) {
    if (t.isEmpty() && f.type != db::FieldType::Character && f.type != db::FieldType::Memo)
        return db::Value::empty(f.type);
    switch (f.type) {
    case db::FieldType::Character: return db::Value(t);
    case db::FieldType::Memo: return db::Value::memo(t);
    case db::FieldType::Integer: {
        bool ok = false;
        // Fails on a fraction such as "1.5" and on a number beyond 64 bits.
        const qint64 n = t.trimmed().toLongLong(&ok);
        return ok ? std::optional<db::Value>(db::Value(n)) : std::nullopt;
    }
    case db::FieldType::Numeric:
    case db::FieldType::Currency: {
        const std::optional<db::Decimal> d = db::Decimal::parse(t.trimmed());
        if (!d)
            return std::nullopt;
        // A Numeric value takes the number of decimals from the field's layout, so the layout has
        // to be complete before rows are read.
        return f.type == db::FieldType::Currency ? db::Value::currency(*d) : db::Value::numeric(*d, f.decimals);
    }
    case db::FieldType::Double: {
        bool ok = false;
        const double d = t.trimmed().toDouble(&ok);
        return ok ? std::optional<db::Value>(db::Value(d)) : std::nullopt;
    }
    case db::FieldType::Logical:
        // Only these exact words count, without trimming, so "TRUE" gives no value.
        if (t == u"true" || t == u"1")
            return db::Value(true);
        if (t == u"false" || t == u"0")
            return db::Value(false);
        return std::nullopt;
    case db::FieldType::Date: {
        const QDate d = QDate::fromString(t.trimmed(), Qt::ISODate);
        return d.isValid() ? std::optional<db::Value>(db::Value(d)) : std::nullopt;
    }
    case db::FieldType::DateTime: {
        const QDateTime d = QDateTime::fromString(t.trimmed(), Qt::ISODate);
        return d.isValid() ? std::optional<db::Value>(db::Value(d)) : std::nullopt;
    }
    case db::FieldType::General: return db::Value(QByteArray::fromBase64(t.toLatin1()));
    }
    return std::nullopt;
}

}  // namespace

// The index returned also addresses the value within a row, since rows keep the order of `felder`.
// With a name present twice the first one is found.
int XmlTabelle::feld(const QString& feldname) const {
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (felder[i].name.compare(feldname, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Tables without rows still appear in the schema part, so the reader gets them back with their
// layout.
QByteArray xmlDatensatzSchreiben(const XmlDatensatz& daten) {
    QByteArray aus;
    QXmlStreamWriter xml(&aus);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kWurzel);
    // Declared once on the root, so that the schema elements below share the prefix.
    xml.writeNamespace(kXsd, QStringLiteral("xsd"));
    xml.writeStartElement(kXsd, QStringLiteral("schema"));
    for (const XmlTabelle& t : daten.tabellen) {
        xml.writeStartElement(kXsd, QStringLiteral("element"));
        xml.writeAttribute(QStringLiteral("name"), t.name);
        xml.writeStartElement(kXsd, QStringLiteral("complexType"));
        xml.writeStartElement(kXsd, QStringLiteral("sequence"));
        for (const db::FieldMeta& f : t.felder) {
            xml.writeEmptyElement(kXsd, QStringLiteral("element"));
            xml.writeAttribute(QStringLiteral("name"), f.name);
            xml.writeAttribute(QStringLiteral("type"), QString::fromLatin1(typ(f.type).xsd));
            // The attributes feldtyp, breite and dezimalen carry what the reader needs to rebuild
            // the field; it does not look at "type".
            xml.writeAttribute(QStringLiteral("feldtyp"), QString::fromLatin1(typ(f.type).kennung));
            xml.writeAttribute(QStringLiteral("breite"), QString::number(f.width));
            xml.writeAttribute(QStringLiteral("dezimalen"), QString::number(f.decimals));
        }
        // These close sequence, complexType and the table's element. The field elements were
        // written as empty ones and need no end.
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    for (const XmlTabelle& t : daten.tabellen)
        for (const std::vector<db::Value>& zeile : t.zeilen) {
            xml.writeStartElement(t.name);
            // Stops at the shorter of layout and row: with three fields and two values, two
            // elements are written and the reader leaves the third field empty.
            for (std::size_t i = 0; i < t.felder.size() && i < zeile.size(); ++i)
                xml.writeTextElement(t.felder[i].name, text(t.felder[i], zeile[i]));
            xml.writeEndElement();
        }
    xml.writeEndElement();
    xml.writeEndDocument();
    return aus;
}

// `fehler` is written only on failure.
std::optional<XmlDatensatz> xmlDatensatzLesen(const QByteArray& inhalt, QString& fehler) {
    XmlDatensatz daten;
    QXmlStreamReader xml(inhalt);
    // The line number is taken when the error is reported. For a value that does not fit, the
    // reader already stands at the end of its element.
    const auto fehlerBei = [&](const QString& was) {
        fehler = QStringLiteral("%1 (Zeile %2)").arg(was).arg(xml.lineNumber());
        return std::nullopt;
    };
    // Text that breaks before the first element also ends here, since readNextStartElement() then
    // gives false.
    if (!xml.readNextStartElement() || xml.name() != kWurzel)
        return fehlerBei(QStringLiteral("Die Datei ist kein XML-Datensatz"));
    // readNextStartElement() gives false at the end tag of the surrounding element. Each pass must
    // therefore leave the reader at the end of the child it handled, or the loop would stop too
    // early.
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() == kXsd && xml.name() == u"schema") {
            // schema > element(table) > complexType > sequence > element(field)
            while (xml.readNextStartElement()) {
                XmlTabelle t;
                t.name = xml.attributes().value(QStringLiteral("name")).toString();
                if (t.name.isEmpty())
                    return fehlerBei(QStringLiteral("Eine Tabelle ohne Namen"));
                // The depth of the loops stands for the depth of the elements; the names
                // complexType and sequence are not checked.
                while (xml.readNextStartElement())      // complexType
                    while (xml.readNextStartElement())  // sequence
                        while (xml.readNextStartElement()) {
                            db::FieldMeta f;
                            const QXmlStreamAttributes a = xml.attributes();
                            // Field names are lowered here, while table names keep their case.
                            f.name = a.value(QStringLiteral("name")).toString().toLower();
                            const std::optional<db::FieldType> ft = typAus(a.value(QStringLiteral("feldtyp")).toString());
                            if (f.name.isEmpty() || !ft)
                                return fehlerBei(QStringLiteral("Ein Feld der Tabelle %1 ohne Namen oder Typ").arg(t.name));
                            f.type = *ft;
                            // A missing or unreadable width or number of decimals becomes 0.
                            f.width = a.value(QStringLiteral("breite")).toInt();
                            f.decimals = a.value(QStringLiteral("dezimalen")).toInt();
                            t.felder.push_back(f);
                            // Moves to the end of the field element. Without it the next call
                            // would meet that end tag and the loop would stop after one field.
                            xml.skipCurrentElement();
                        }
                daten.tabellen.push_back(std::move(t));
            }
            continue;
        }
        const QString name = xml.name().toString();
        XmlTabelle* t = nullptr;
        // Table names must match in case, unlike field names.
        for (XmlTabelle& k : daten.tabellen)
            if (k.name == name)
                t = &k;
        if (!t)
            return fehlerBei(QStringLiteral("Zeilen der unbekannten Tabelle %1").arg(name));
        // Starts with one empty value per field, so a row that lacks elements still has its full
        // length and the right types.
        std::vector<db::Value> zeile;
        for (const db::FieldMeta& f : t->felder)
            zeile.push_back(db::Value::empty(f.type));
        // The fields come in the order of the layout: the one after the last found is tried
        // first, a search through all of them only when it is not that one.
        int naechstes = 0;
        while (xml.readNextStartElement()) {
            // The view holds only until the reader moves on, so it is used up before
            // readElementText().
            const QStringView feldname = xml.name();
            // With the layout a, b, c and a row holding only a and c: a is found at 0 and b is
            // expected next; c is not b, so the search finds it at 2.
            const int i = naechstes < int(t->felder.size()) &&
                            feldname.compare(t->felder[std::size_t(naechstes)].name, Qt::CaseInsensitive) == 0
                        ? naechstes
                        : t->feld(feldname.toString());
            // An unknown field leaves the expected position alone, so the known field after it is
            // still found at the first try.
            if (i >= 0)
                naechstes = i + 1;
            // Read before the index is checked, because this also consumes the element; an unknown
            // field left unread would end the row early.
            const QString wertText = xml.readElementText();
            if (i < 0)
                continue;  // a field the layout does not name is passed over
            const std::optional<db::Value> v = wert(t->felder[std::size_t(i)], wertText);
            if (!v)
                return fehlerBei(QStringLiteral("Der Wert „%1“ passt nicht zum Feld %2").arg(wertText, t->felder[std::size_t(i)].name));
            zeile[std::size_t(i)] = *v;
        }
        t->zeilen.push_back(std::move(zeile));
    }
    // A parse error merely makes the loops above end. Without this check a file cut off in the
    // middle would pass as a complete, shorter data set.
    if (xml.hasError())
        return fehlerBei(QStringLiteral("Die Datei ist kein gültiges XML: %1").arg(xml.errorString()));
    return daten;
}

}  // namespace mivo::office::documents
