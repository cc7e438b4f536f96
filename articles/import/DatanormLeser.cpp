#include "articles/import/DatanormLeser.h"

#include "articles/import/ImportZahl.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <utility>

// The records read, by field number (from 1):
//
// Version 4 and files without a header record, fields separated by ";":
//   A  3 article number, 5 and 6 short texts, 7 price indicator (1 gross, 2 net; without a
//      header record the packing unit), 8 price unit as a code (0 to 3: per 1, 10, 100, 1000),
//      9 unit, 10 price in cents for the price unit
//   B  3 article number, 10 EAN
//   Its header record is of fixed width: "V", a free column, the date (DDMMYY) in columns 3 to
//   8, three information texts in columns 9 to 123, the version ("04") in columns 124 and 125
//   and the currency in columns 126 to 128. Some programs write it with ";" between the parts.
//
// Version 5, every record with ";":
//   V  2 version ("050"), 3 kind of data, 4 date (YYYYMMDD), 5 currency, 6 on information texts
//   A  3 article number, 4 and 5 short texts, 6 unit, 7 price indicator (1, 2, 9), 8 price unit
//      as the quantity itself, 9 price in cents for the price unit, 19 EAN, 24 long-text key
//   P  3 article number, 4 price indicator, 5 price in cents for the article's price unit
//   T  3 article number or long-text key, 5 line number, 6 the line's text
// Records of other kinds (discount groups, dimension texts, sets, the end record) are skipped.

namespace mivo::articles {

namespace {

constexpr char16_t kCp850Oben[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool buchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// UTF-8 with at least one character beyond ASCII: a record file saved by a newer program. Text
// in code page 850 practically never is: its umlauts (0x81 to 0x9A) cannot open a sequence.
bool istUtf8(QByteArrayView b) {
    bool mehrbyte = false;
    const char* p = b.data();
    const char* const ende = p + b.size();
    while (p < ende) {
        // Eight ASCII bytes at a time: the common case.
        if (ende - p >= 8) {
            quint64 acht;
            std::memcpy(&acht, p, 8);
            if ((acht & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const auto c = uchar(*p);
        if (c < 0x80) {
            ++p;
            continue;
        }
        const int folgen = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (folgen < 0 || ende - p <= folgen)
            return false;
        for (int k = 1; k <= folgen; ++k)
            if ((uchar(p[k]) & 0xC0) != 0x80)
                return false;
        mehrbyte = true;
        p += folgen + 1;
    }
    return mehrbyte;
}

// A field's text for a message or a number.
QString text(QByteArrayView v, bool utf8) { return v.isEmpty() ? QString() : (utf8 ? QString::fromUtf8(v) : ausCp850(v)).trimmed(); }

// The bytes of code page 850 at `ziel` as Unicode: below 0x80 it is ASCII, as Latin-1 is.
void cp850Nach(QChar* ziel, QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (n - i >= 8) {
            quint64 acht;
            std::memcpy(&acht, p + i, 8);
            if ((acht & 0x8080808080808080ULL) == 0) {
                for (int k = 0; k < 8; ++k)
                    ziel[i + k] = QChar(char16_t(p[i + k]));
                i += 7;
                continue;
            }
        }
        const auto b = uchar(p[i]);
        ziel[i] = b < 0x80 ? QChar(char16_t(b)) : QChar(kCp850Oben[b - 0x80]);
    }
}

// The decoded texts of a file, appended into one buffer reserved for all of them (a text is
// never longer than its bytes), so that a record's texts cost no allocation of their own.
class Texte {
public:
    Texte(QString& puffer, qsizetype bytes, bool utf8) : puffer_(puffer), utf8_(utf8) { puffer_.reserve(bytes); }
    // A field's text; its blanks are gone already, a no-break space (which code page 850 has
    // too) is taken off here.
    QStringView operator()(QByteArrayView v) {
        if (v.isEmpty())
            return {};
        const qsizetype anfang = puffer_.size();
        Q_ASSERT(anfang + v.size() <= puffer_.capacity());  // every field is decoded once
        if (utf8_) {
            puffer_ += QString::fromUtf8(v);
        } else {
            puffer_.resize(anfang + v.size());
            cp850Nach(puffer_.data() + anfang, v);
        }
        return QStringView(puffer_.constData() + anfang, puffer_.size() - anfang).trimmed();
    }

private:
    QString& puffer_;
    bool utf8_;
};

// A number field: whole numbers as the records hold them, others as a German workstation
// writes them; none when the field holds no number.
std::optional<db::Decimal> zahl(QByteArrayView v, bool utf8) {
    if (v.isEmpty())
        return db::Decimal();
    const bool minus = v.front() == '-';
    const QByteArrayView ziffern = minus ? v.sliced(1) : v;
    if (!ziffern.isEmpty() && ziffern.size() <= 18 && std::all_of(ziffern.begin(), ziffern.end(), ziffer)) {
        qint64 n = 0;
        for (const char c : ziffern)
            n = n * 10 + (c - '0');
        return db::Decimal(minus ? -n : n);
    }
    return zahlAusText(text(v, utf8));
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The fields of one record, blanks around each removed; a missing field reads as empty.
class Felder {
public:
    void teile(QByteArrayView zeile) {
        felder_.clear();
        const char* p = zeile.data();
        const char* const ende = p + zeile.size();
        for (;;) {
            const char* feldEnde = p;
            while (feldEnde < ende && *feldEnde != ';')
                ++feldEnde;
            const char* a = p;
            const char* b = feldEnde;
            while (a < b && blank(*a))
                ++a;
            while (b > a && blank(b[-1]))
                --b;
            felder_.emplace_back(a, b - a);
            if (feldEnde == ende)
                return;
            p = feldEnde + 1;
        }
    }
    int anzahl() const { return int(felder_.size()); }
    QByteArrayView operator()(int nr) const { return nr >= 1 && nr <= anzahl() ? felder_[std::size_t(nr - 1)] : QByteArrayView(); }

private:
    std::vector<QByteArrayView> felder_;
};

// "04", "4", "040", "4.0" → 4; -1 when the field names no version.
int versionAus(QByteArrayView f) {
    if (f.size() == 3 && ziffer(f[0]) && f[1] == '.' && f[2] == '0')
        return f[0] - '0';
    if (f.isEmpty() || f.size() > 3 || !std::all_of(f.begin(), f.end(), ziffer))
        return -1;
    const int n = f.toInt();
    return f.size() == 3 ? n / 10 : n;
}

// The version the header record names, 0 when the file opens without one or it names none.
int versionDesKopfs(QByteArrayView zeile) {
    Felder f;
    f.teile(zeile);
    if (f(1) == "V" && f.anzahl() > 1) {
        if (const int v = versionAus(f(2)); v >= 0)
            return v;
        // The version-4 record written with ";": the version stands further on.
        for (int nr = 3; nr <= f.anzahl(); ++nr)
            if (const int v = versionAus(f(nr)); v == 4 || v == 5)
                return v;
        return 0;
    }
    if (!zeile.startsWith('V'))
        return 0;
    // Of fixed width: the version right before the currency that ends the record; where the
    // currency is missing, in its columns 124 and 125.
    const QByteArrayView z = zeile.trimmed();
    const qsizetype n = z.size();
    if (n >= 6 && ziffer(z[n - 5]) && ziffer(z[n - 4]) && buchstabe(z[n - 3]) && buchstabe(z[n - 2]) && buchstabe(z[n - 1]))
        return (z[n - 5] - '0') * 10 + (z[n - 4] - '0');
    if (n >= 125 && ziffer(z[123]) && ziffer(z[124]))
        return (z[123] - '0') * 10 + (z[124] - '0');
    return 0;
}

// The lines without their breaks ("\r\n", "\n" or "\r"); the break that ends the file opens
// no further line.
std::vector<QByteArrayView> zeilenVon(QByteArrayView b) {
    std::vector<QByteArrayView> zeilen;
    zeilen.reserve(std::size_t(b.size() / 64 + 1));
    const char* p = b.data();
    const char* const ende = p + b.size();
    while (p < ende) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(ende - p)));
        const char* bis = lf ? lf : ende;
        // A carriage return ends a line too, and before the line feed belongs to it.
        for (const char* cr; (cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(bis - p)))) != nullptr;) {
            zeilen.emplace_back(p, cr - p);
            p = cr + 1;
            if (p == lf) {
                p = lf + 1;
                break;
            }
        }
        if (p > bis)
            continue;
        if (lf || p < ende)
            zeilen.emplace_back(p, bis - p);
        p = lf ? lf + 1 : ende;
    }
    return zeilen;
}

}  // namespace

QString ausCp850(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    cp850Nach(out.data(), bytes);
    return out;
}

DatanormLesen leseDatanorm(const QByteArray& inhalt, const QString& dateiName) {
    auto fehler = [&](const QString& m) { return DatanormLesen{std::nullopt, m, false}; };
    QByteArrayView rest(inhalt);
    bool utf8 = false;
    if (rest.startsWith("\xEF\xBB\xBF")) {
        utf8 = true;
        rest = rest.sliced(3);
    } else if (rest.startsWith("\xFF\xFE") || rest.startsWith("\xFE\xFF")) {
        return fehler(QStringLiteral("Die Datei \"%1\" ist als UTF-16-Text gespeichert; eine DATANORM-Datei ist ein Text in Codepage 850.")
                          .arg(dateiName));
    }
    if (const qsizetype nul = rest.indexOf('\0'); nul >= 0) {
        // The line of the first: the lines before it, and its own unless it is one of them.
        const bool amAnfang = nul == 0 || rest[nul - 1] == '\n' || rest[nul - 1] == '\r';
        return fehler(QStringLiteral("Die Datei \"%1\" ist keine DATANORM-Datei: Zeile %2 enthält Nullbytes.")
                          .arg(dateiName)
                          .arg(zeilenVon(rest.first(nul)).size() + (amAnfang ? 1 : 0)));
    }
    utf8 = utf8 || istUtf8(rest);
    // The end-of-file mark of old DOS programs.
    while (rest.endsWith('\x1A'))
        rest.chop(1);

    const std::vector<QByteArrayView> zeilen = zeilenVon(rest);
    DatanormDatei d;
    d.zeilen = int(zeilen.size());
    for (const QByteArrayView& z : zeilen) {
        if (z.trimmed().isEmpty())
            continue;
        d.version = versionDesKopfs(z);
        break;
    }
    if (d.version != 0 && d.version != 4 && d.version != 5)
        return {std::nullopt,
                QStringLiteral("Die Datei \"%1\" ist im DATANORM-Format %2; eingelesen werden Dateien der DATANORM-Formate 4 und 5.")
                    .arg(dateiName)
                    .arg(d.version),
                true};

    const bool fuenf = d.version == 5;
    d.saetze.reserve(zeilen.size());
    Texte texte(d.texte, rest.size(), utf8);
    Felder f;
    QByteArrayView letzteEinheit;
    QStringView letzteEinheitText;
    // Long-text lines and price records mostly follow their article's record: joined to it
    // at once; the others through the keys after the last line.
    struct Langtext {
        QStringView schluessel;
        std::size_t artikel;  // the index of its article's record; npos: by the key
        int nr;
        QStringView text;
    };
    std::vector<Langtext> langtexte;
    constexpr std::size_t npos = std::size_t(-1);
    std::size_t letzterArtikel = npos;
    for (int i = 0; i < d.zeilen; ++i) {
        f.teile(zeilen[std::size_t(i)]);
        const QByteArrayView art = f(1);
        const bool artikel = art == "A", ean = !fuenf && art == "B", preis = fuenf && art == "P", langtext = fuenf && art == "T";
        if (!artikel && !ean && !preis && !langtext)
            continue;
        auto fehlt = [&](int nr) { return fehler(QStringLiteral("%1, Zeile %2: Feld %3 fehlt.").arg(dateiName).arg(i + 1).arg(nr)); };
        auto keineZahl = [&](int nr) {
            return fehler(QStringLiteral("%1, Zeile %2: Feld %3 \"%4\" ist keine Zahl.").arg(dateiName).arg(i + 1).arg(nr).arg(text(f(nr), utf8)));
        };
        const int noetig = !fuenf ? 10 : artikel ? 9 : preis ? 5 : 6;
        if (f.anzahl() < noetig)
            return fehlt(f.anzahl() + 1);
        if (f(3).isEmpty())
            return fehlt(3);
        DatanormSatz s;
        s.zeile = i;
        s.nummer = texte(f(3));
        if (langtext) {
            const auto nr = zahl(f(5), utf8);
            if (!nr || !nr->toInt64())
                return keineZahl(5);
            const bool folgt = letzterArtikel != npos && d.saetze[letzterArtikel].nummer == s.nummer &&
                               (d.saetze[letzterArtikel].langtextSchluessel.isEmpty() || d.saetze[letzterArtikel].langtextSchluessel == s.nummer);
            langtexte.push_back({s.nummer, folgt ? letzterArtikel : npos, int(*nr->toInt64()), texte(f(6))});
            continue;
        }
        if (ean) {
            s.art = DatanormSatz::Art::Ean;
            s.ean = texte(f(10));
            d.saetze.push_back(std::move(s));
            continue;
        }
        if (preis) {
            const auto cent = zahl(f(5), utf8);
            if (!cent)
                return keineZahl(5);
            s.art = DatanormSatz::Art::Preis;
            s.cent = *cent;
            if (letzterArtikel != npos && d.saetze[letzterArtikel].nummer == s.nummer)
                s.preiseinheit = d.saetze[letzterArtikel].preiseinheit;
            d.saetze.push_back(std::move(s));
            continue;
        }
        if (d.version == 4) {
            const QByteArrayView code = f(8);
            static constexpr int kEinheiten[] = {1, 10, 100, 1000};
            if (!code.isEmpty() && (code.size() != 1 || code[0] < '0' || code[0] > '3'))
                return fehler(QStringLiteral("%1, Zeile %2: Feld 8 \"%3\" ist keine Preiseinheit (0 bis 3).").arg(dateiName).arg(i + 1).arg(text(code, utf8)));
            s.preiseinheit = db::Decimal(kEinheiten[code.isEmpty() ? 0 : code[0] - '0']);
        } else {
            const int nr = fuenf ? 8 : 7;
            const auto menge = zahl(f(nr), utf8);
            if (!menge)
                return keineZahl(nr);
            if (menge->sign() < 0)
                return fehler(QStringLiteral("%1, Zeile %2: Feld %3 \"%4\" ist keine Preiseinheit.").arg(dateiName).arg(i + 1).arg(nr).arg(text(f(nr), utf8)));
            s.preiseinheit = *menge;
        }
        if (s.preiseinheit.isZero())
            s.preiseinheit = db::Decimal(1);
        const int preisFeld = fuenf ? 9 : 10;
        const auto cent = zahl(f(preisFeld), utf8);
        if (!cent)
            return keineZahl(preisFeld);
        s.cent = *cent;
        s.text1 = texte(fuenf ? f(4) : f(5));
        s.text2 = texte(fuenf ? f(5) : f(6));
        // Unit codes repeat from record to record: the text of the one before serves.
        if (const QByteArrayView code = fuenf ? f(6) : f(9); code != letzteEinheit) {
            letzteEinheit = code;
            letzteEinheitText = texte(code);
        }
        s.einheit = letzteEinheitText;
        if (fuenf) {
            s.ean = texte(f(19));
            s.langtextSchluessel = texte(f(24));
        }
        letzterArtikel = d.saetze.size();
        d.saetze.push_back(std::move(s));
    }

    // By their line numbers; those not joined yet to every article of their key (its number or
    // its long-text key), a price record to the price unit of the last article of its number.
    if (!langtexte.empty()) {
        std::stable_sort(langtexte.begin(), langtexte.end(), [](const Langtext& a, const Langtext& b) { return a.nr < b.nr; });
        QHash<QStringView, std::vector<QStringView>> nachSchluessel;
        for (const Langtext& t : langtexte) {
            if (t.artikel != npos)
                d.saetze[t.artikel].langtext.push_back(t.text);
            else
                nachSchluessel[t.schluessel].push_back(t.text);
        }
        if (!nachSchluessel.isEmpty())
            for (DatanormSatz& s : d.saetze) {
                if (s.art != DatanormSatz::Art::Artikel)
                    continue;
                auto dazu = [&](QStringView schluessel) {
                    if (const auto it = nachSchluessel.constFind(schluessel); it != nachSchluessel.constEnd())
                        s.langtext.insert(s.langtext.end(), it->begin(), it->end());
                };
                dazu(s.nummer);
                if (!s.langtextSchluessel.isEmpty() && s.langtextSchluessel != s.nummer)
                    dazu(s.langtextSchluessel);
            }
    }
    QHash<QStringView, db::Decimal> preiseinheiten;
    for (const DatanormSatz& s : d.saetze)
        if (s.art == DatanormSatz::Art::Preis && s.preiseinheit.isZero())
            preiseinheiten.insert(s.nummer, db::Decimal());
    if (!preiseinheiten.isEmpty()) {
        for (const DatanormSatz& s : d.saetze)
            if (s.art == DatanormSatz::Art::Artikel)
                if (const auto it = preiseinheiten.find(s.nummer); it != preiseinheiten.end())
                    *it = s.preiseinheit;
        for (DatanormSatz& s : d.saetze)
            if (s.art == DatanormSatz::Art::Preis && s.preiseinheit.isZero())
                s.preiseinheit = preiseinheiten.value(s.nummer);
    }
    return {std::move(d), {}, false};
}

}  // namespace mivo::articles
