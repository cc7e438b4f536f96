/*
 * Builds the text lines of the DATEV files, turns them into code page 437 bytes and writes them to
 * disk. A record is put together from the inside out: datevFeld cleans a value and puts its tag in
 * front, datevZeile quotes and joins the fields, and datevSchreiben has datevKodieren encode all
 * lines before it opens the file. datevStammsaetze uses the same helpers to make master records
 * from addresses. Encoding and decoding share one table, so the two directions cannot drift apart.
 */
#include "exchange/accounting/DatevDatei.h"

#include <QFile>
#include <QSaveFile>

#include <map>

namespace mivo::exchange::accounting {

namespace {

// Code page 437 from 0x80 on.
constexpr char16_t kOben[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Turns the table round for encoding: index 0 holds 0x00C7, which therefore maps to byte 0x80, and
// 0x00FC at index 1 maps to 0x81. The static is built on the first call and only read afterwards.
const std::map<char16_t, char>& umkehrung() {
    static const std::map<char16_t, char> m = [] {
        std::map<char16_t, char> out;
        for (int i = 0; i < 128; ++i)
            out.emplace(kOben[i], char(0x80 + i));
        return out;
    }();
    return m;
}

// Cuts at the end only. Leading blanks must survive, since right-aligned amounts and bank codes
// pass through datevFeld too.
QString ohneEndblanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// Pads but does not cut: 123 in width 5 gives 00123, while 123456 stays six digits long. Callers
// must check the width beforehand, as datevStammsaetze does.
QString ziffern(qint64 wert, int breite) { return QString::number(wert).rightJustified(breite, QLatin1Char('0')); }

}  // namespace

QString datevFeld(const QString& tag, const QString& wert) {
    QString v = ohneEndblanks(wert);
    v.replace(QLatin1Char('"'), QLatin1Char('\''));
    return tag + QLatin1Char('#') + v;
}

// Adds the quotes without looking inside the fields, so the values must have gone through
// datevFeld, which removes double quotes.
QString datevZeile(const QStringList& felder) {
    QStringList q;
    q.reserve(felder.size());
    for (const QString& f : felder)
        q << QLatin1Char('"') + f + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

// 12.345 becomes 1234.5, then 1235, and in width 10 six blanks stand in front. A longer amount is
// not cut but widens the field.
QString datevBetrag(const db::Decimal& euro, int breite) {
    const db::Decimal cent = db::Decimal::mul(euro, db::Decimal(100)).value_or(db::Decimal()).rescaled(0).value_or(db::Decimal());
    return cent.toString(0).rightJustified(breite, QLatin1Char(' '));
}

std::optional<QByteArray> datevKodieren(const QStringList& zeilen, QString* fehler) {
    QByteArray out;
    const auto& tabelle = umkehrung();
    for (qsizetype z = 0; z < zeilen.size(); ++z) {
        // Goes by UTF-16 units. A character outside the basic plane is two surrogates, neither of
        // them in the table, so it is refused like the euro sign, which code page 437 lacks.
        for (const QChar c : zeilen.at(z)) {
            if (c.unicode() < 0x80) {
                out.append(char(c.unicode()));
                continue;
            }
            const auto it = tabelle.find(c.unicode());
            if (it == tabelle.end()) {
                if (fehler)
                    *fehler = QStringLiteral("Zeile %1: Das Zeichen \"%2\" kann in der DATEV-Datei nicht geschrieben werden.").arg(z + 1).arg(c);
                // One character without a byte gives up the whole result, so no partly encoded
                // text gets out.
                return std::nullopt;
            }
            out.append(it->second);
        }
        out.append("\r\n");
    }
    return out;
}

QString datevDekodieren(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // char may be signed, and a byte from 0x80 on would then be negative and index outside the
        // table. As unsigned, 0x84 gives index 4, the letter 0x00E4.
        const auto u = static_cast<unsigned char>(b);
        out.append(u < 0x80 ? QChar(u) : QChar(kOben[u - 0x80]));
    }
    return out;
}

bool datevSchreiben(const QString& pfad, const QStringList& zeilen, QString* fehler) {
    const std::optional<QByteArray> bytes = datevKodieren(zeilen, fehler);
    if (!bytes)
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size() || !f.commit()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(pfad);
        return false;
    }
    return true;
}

QString datevSicherungsname(const QString& basis, const QDateTime& zeitpunkt) {
    return basis + zeitpunkt.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".txt");
}

// Stops after 18 digits, which always fit into qint64. "1200/5" gives 1200, "A12" gives 0.
qint64 datevNummer(const QString& text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 18 && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

DatevStammsaetze datevStammsaetze(const std::vector<DatevAdresse>& adressen, bool kreditoren, DatevStammform form) {
    const bool lang = form == DatevStammform::Lang;
    const int breite = lang ? 9 : 5;
    // The keys sort as text, so "10000" comes before "9000". The pointers refer to elements of
    // adressen, which must stay unchanged while the map is in use.
    std::map<QString, const DatevAdresse*> jeKonto;  // ascending account text, the first address supplies the record
    for (const DatevAdresse& a : adressen) {
        const QString konto = (kreditoren ? a.kreditor : a.debitor).trimmed();
        if (!konto.isEmpty())
            jeKonto.emplace(konto, &a);
    }
    DatevStammsaetze out;
    for (const auto& [konto, a] : jeKonto) {
        const qint64 nummer = datevNummer(konto), kdnr = datevNummer(a->kdnr);
        // A wider number would shift every later field for the control; refused, not cut.
        for (const auto& [wert, was] : {std::pair(nummer, konto), std::pair(kdnr, a->kdnr.trimmed())}) {
            // In the short form 123456 has six digits and fails. A single number too long, account
            // or customer, discards the records built so far.
            if (QString::number(wert).size() > breite) {
                out.fehler = QStringLiteral("Die Nummer %1 hat mehr als %2 Stellen und kann nicht übergeben werden.").arg(was).arg(breite);
                out.zeilen.clear();
                return out;
            }
        }
        QString ust = a->ustid;
        ust.remove(QLatin1Char(' '));
        // The short form cuts the joined name to 40 characters and the addition to 20; the long
        // form hands on both names at full length.
        const QString name1 = lang ? a->name : (a->vorname.trimmed() + QLatin1Char(' ') + a->name.trimmed()).left(40);
        const QString name2 = lang ? a->vorname : a->zusatz.left(20);
        // Without a bank the last three fields keep their tags with empty values, so each record
        // has the same thirteen fields.
        out.zeilen << datevZeile({datevFeld(QStringLiteral("101"), QStringLiteral("2")), datevFeld(QStringLiteral("102"), ziffern(nummer, breite)),
                                  datevFeld(QStringLiteral("104"), ziffern(kdnr, breite)), datevFeld(QStringLiteral("109"), QStringLiteral("1")),
                                  datevFeld(QStringLiteral("103"), name1), datevFeld(QStringLiteral("203"), name2),
                                  datevFeld(QStringLiteral("108"), a->strasse.trimmed().left(36)),
                                  datevFeld(QStringLiteral("106"), a->plz.trimmed()), datevFeld(QStringLiteral("107"), a->ort.trimmed().left(30)),
                                  datevFeld(QStringLiteral("500"), ust),
                                  datevFeld(QStringLiteral("133"), a->hatBank ? QString::number(a->blz).rightJustified(8, QLatin1Char(' ')) : QString()),
                                  datevFeld(QStringLiteral("132"), a->hatBank ? a->bankkonto : QString()),
                                  datevFeld(QStringLiteral("130"), a->hatBank ? a->bank : QString())});
    }
    return out;
}

}  // namespace mivo::exchange::accounting
