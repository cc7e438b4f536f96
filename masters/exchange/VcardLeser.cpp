#include "masters/exchange/VcardLeser.h"

#include "platform/ini/Cp1252.h"

#include <QIODevice>

#include <string_view>

namespace mivo::masters::exchange {

namespace {

constexpr qint64 kBlock = 64 * 1024;

QString megabyte(qsizetype bytes) { return QString::number(bytes / (1024 * 1024)); }

bool blank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView getrimmt(QByteArrayView v) {
    qsizetype a = 0, e = v.size();
    while (a < e && blank(v[a]))
        ++a;
    while (e > a && blank(v[e - 1]))
        --e;
    return v.sliced(a, e - a);
}

constexpr char gross(char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; }

// Equal to an upper-case word regardless of case (ASCII, as the grammar's names are).
bool gleich(QByteArrayView v, std::string_view wort) {
    if (v.size() != qsizetype(wort.size()))
        return false;
    for (std::size_t i = 0; i < wort.size(); ++i)
        if (gross(v[qsizetype(i)]) != wort[i])
            return false;
    return true;
}

// Case-insensitive search, for the few parameters a line's head is looked at for.
bool enthaelt(QByteArrayView heu, const char* nadel) {
    const std::string_view w(nadel);
    for (qsizetype i = 0; i + qsizetype(w.size()) <= heu.size(); ++i)
        if (gleich(heu.sliced(i, qsizetype(w.size())), w))
            return true;
    return false;
}

QByteArrayView kopf(QByteArrayView zeile) {
    const qsizetype d = zeile.indexOf(':');
    return d < 0 ? QByteArrayView() : zeile.first(d);
}

bool gruppenzeichen(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// The line from its name on: a group before it ("item1." of "item1.TEL") is passed over.
QByteArrayView ohneGruppe(QByteArrayView z) {
    qsizetype j = 0;
    while (j < z.size() && gruppenzeichen(z[j]))
        ++j;
    return j > 0 && j < z.size() && z[j] == '.' ? z.sliced(j + 1) : z;
}

// An AGENT whose value is empty: 2.1 writes the agent's own card on the lines after it.
bool agentOhneWert(QByteArrayView zeile) {
    const QByteArrayView rest = ohneGruppe(zeile);
    if (rest.size() < 6 || !gleich(rest.first(5), "AGENT") || (rest[5] != ':' && rest[5] != ';'))
        return false;
    const qsizetype d = rest.indexOf(':');
    return d >= 0 && getrimmt(rest.sliced(d + 1)).isEmpty();
}

enum class Grenze { Keine, Anfang, Ende };

Grenze grenze(QByteArrayView z) {
    const qsizetype n = z.size();
    if (n == 0 || blank(z[0]))
        return Grenze::Keine;
    qsizetype i = n - ohneGruppe(z).size();
    auto wort = [&](std::string_view w) {
        const qsizetype len = qsizetype(w.size());
        if (n - i < len || !gleich(z.sliced(i, len), w))
            return false;
        i += len;
        return true;
    };
    auto blanks = [&] {
        while (i < n && blank(z[i]))
            ++i;
    };
    Grenze g = Grenze::Keine;
    if (wort("BEGIN"))
        g = Grenze::Anfang;
    else if (wort("END"))
        g = Grenze::Ende;
    else
        return Grenze::Keine;
    blanks();
    if (i >= n || z[i] != ':')
        return Grenze::Keine;
    ++i;
    blanks();
    if (!wort("VCARD"))
        return Grenze::Keine;
    blanks();
    return i == n ? g : Grenze::Keine;
}

bool nurAscii(QByteArrayView b) {
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool gueltigesUtf8(QByteArrayView b) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    const auto* e = p + b.size();
    while (p < e) {
        const unsigned char c = *p;
        int folge = 0;
        char32_t mindest = 0;
        if (c < 0x80) {
            ++p;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            folge = 1;
            mindest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            folge = 2;
            mindest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            folge = 3;
            mindest = 0x10000;
        } else {
            return false;
        }
        if (e - p <= folge)
            return false;
        char32_t cp = c & (0x3F >> folge);
        for (int k = 1; k <= folge; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if (cp < mindest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += folge + 1;
    }
    return true;
}

VcardName nameVon(QByteArrayView n) {
    struct Eintrag {
        std::string_view text;
        VcardName name;
    };
    static constexpr Eintrag kNamen[] = {
        {"N", VcardName::N},         {"FN", VcardName::FN},       {"ORG", VcardName::ORG},     {"TITLE", VcardName::TITLE},
        {"BDAY", VcardName::BDAY},   {"TEL", VcardName::TEL},     {"EMAIL", VcardName::EMAIL}, {"URL", VcardName::URL},
        {"ADR", VcardName::ADR},     {"NOTE", VcardName::NOTE},   {"PHOTO", VcardName::PHOTO}, {"VERSION", VcardName::VERSION},
    };
    for (const Eintrag& e : kNamen)
        if (gleich(n, e.text))
            return e.name;
    return VcardName::Sonstige;
}

QByteArrayView ohneAnfuehrung(QByteArrayView v) {
    v = getrimmt(v);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.sliced(1, v.size() - 2);
    return v;
}

// One type word: the kinds the address tells apart, PREF, the image formats of a photo; the
// encodings 2.1 writes as bare words.
void typwort(VcardEigenschaft& e, QByteArrayView w) {
    w = ohneAnfuehrung(w);
    struct Typ {
        std::string_view text;
        VcardTyp typ;
    };
    static constexpr Typ kTypen[] = {{"WORK", TypWork}, {"HOME", TypHome},   {"CELL", TypCell},
                                     {"FAX", TypFax},   {"PAGER", TypPager}, {"VOICE", TypVoice}};
    for (const Typ& t : kTypen)
        if (gleich(w, t.text)) {
            e.typen |= t.typ;
            return;
        }
    if (gleich(w, "PREF"))
        e.pref = 1;
    else if (gleich(w, "QUOTED-PRINTABLE"))
        e.kodierung = VcardKodierung::QuotedPrintable;
    else if (gleich(w, "BASE64") || gleich(w, "B"))
        e.kodierung = VcardKodierung::Base64;
    else if (gleich(w, "JPEG") || gleich(w, "JPG") || gleich(w, "PNG") || gleich(w, "GIF"))
        e.bildformat = w.toByteArray().toUpper();
}

void parameter(VcardEigenschaft& e, QByteArrayView p) {
    const qsizetype gl = p.indexOf('=');
    if (gl < 0) {
        typwort(e, p);
        return;
    }
    const QByteArrayView k = getrimmt(p.first(gl));
    const QByteArrayView v = getrimmt(p.sliced(gl + 1));
    if (gleich(k, "TYPE")) {
        const QByteArrayView liste = ohneAnfuehrung(v);
        qsizetype a = 0;
        for (qsizetype i = 0; i <= liste.size(); ++i)
            if (i == liste.size() || liste[i] == ',') {
                typwort(e, liste.sliced(a, i - a));
                a = i + 1;
            }
    } else if (gleich(k, "ENCODING")) {
        typwort(e, v);
    } else if (gleich(k, "CHARSET")) {
        const QByteArrayView cs = ohneAnfuehrung(v);
        e.einzelbyte = !gleich(cs, "UTF-8") && !gleich(cs, "UTF8");
    } else if (gleich(k, "PREF")) {
        bool ok = false;
        const int rang = ohneAnfuehrung(v).toInt(&ok);
        if (ok && rang > 0)
            e.pref = e.pref == 0 ? rang : std::min(e.pref, rang);
    } else if (gleich(k, "VALUE")) {
        e.uri = gleich(ohneAnfuehrung(v), "URI");
    } else if (gleich(k, "MEDIATYPE")) {
        const QByteArrayView typ = ohneAnfuehrung(v);
        if (const qsizetype s = typ.indexOf('/'); s >= 0)
            typwort(e, typ.sliced(s + 1));
    }
    // LANGUAGE, LABEL, ALTID, PID, X- parameters change nothing the address takes.
}

// Name and parameters of an unfolded line, its value appended to the card's bytes; nullopt
// without a colon or a name.
std::optional<VcardEigenschaft> eigenschaft(const QByteArray& zeile, QByteArray& werte) {
    const char* d = zeile.constData();
    const qsizetype n = zeile.size();
    qsizetype doppel = -1;
    bool zitat = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == '"')
            zitat = !zitat;
        else if (d[i] == ':' && !zitat) {
            doppel = i;
            break;
        }
    }
    if (doppel <= 0)
        return std::nullopt;
    VcardEigenschaft e;
    qsizetype a = 0;
    bool erstes = true;
    zitat = false;
    for (qsizetype i = 0; i <= doppel; ++i) {
        if (i < doppel) {
            if (d[i] == '"')
                zitat = !zitat;
            if (d[i] != ';' || zitat)
                continue;
        }
        const QByteArrayView t = getrimmt(QByteArrayView(d + a, i - a));
        a = i + 1;
        if (erstes) {
            erstes = false;
            const QByteArrayView name = getrimmt(ohneGruppe(t));
            if (name.isEmpty())
                return std::nullopt;
            e.name = nameVon(name);
        } else if (!t.isEmpty()) {
            parameter(e, t);
        }
    }
    e.von = werte.size();
    werte.append(d + doppel + 1, n - doppel - 1);
    e.bis = werte.size();
    return e;
}

}  // namespace

QByteArray vcardQpDekodiert(QByteArrayView roh) {
    QByteArray out;
    out.reserve(roh.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const char c = roh[i];
        if (c == '=' && i + 2 < roh.size()) {
            const int h = hex(roh[i + 1]), l = hex(roh[i + 2]);
            if (h >= 0 && l >= 0) {
                out += char(h * 16 + l);
                i += 2;
                continue;
            }
        }
        if (c == '=' && i + 1 == roh.size())
            continue;  // a soft break at the very end
        out += c;
    }
    return out;
}

QString vcardDekodiert(QByteArrayView b, bool einzelbyte) {
    if (nurAscii(b))
        return QString::fromLatin1(b);
    if (!einzelbyte && gueltigesUtf8(b))
        return QString::fromUtf8(b);
    return ini::decodeCp1252(QByteArray::fromRawData(b.data(), b.size()));
}

QByteArray VcardKarte::bytes(const VcardEigenschaft& e) const {
    return e.kodierung == VcardKodierung::QuotedPrintable ? vcardQpDekodiert(roh(e)) : roh(e).toByteArray();
}

QString VcardKarte::text(const VcardEigenschaft& e) const {
    if (e.kodierung == VcardKodierung::QuotedPrintable)
        return vcardDekodiert(vcardQpDekodiert(roh(e)), e.einzelbyte);
    return vcardDekodiert(roh(e), false);
}

// ---- lines ----

VcardZeilen::VcardZeilen(QIODevice& quelle, qsizetype grenze) : quelle_(quelle), grenze_(grenze) {}

bool VcardZeilen::nachfuellen() {
    if (!fehler_.isEmpty())
        return false;
    QByteArray& ziel = dekoder_ ? block_ : puffer_;
    ziel.resize(kBlock);
    const qint64 n = quelle_.read(ziel.data(), kBlock);
    ziel.resize(n > 0 ? n : 0);
    pos_ = 0;
    if (n <= 0) {
        puffer_.resize(0);
        return false;
    }
    if (anfang_) {
        anfang_ = false;
        auto art = QStringConverter::encodingForData(ziel, u'B');
        if (!art)
            art = QStringConverter::encodingForData(ziel, u'b');
        if (art == QStringConverter::Utf8) {
            unicode_ = true;
            pos_ = 3;  // only a byte-order mark names UTF-8
        } else if (art) {
            unicode_ = true;
            dekoder_.emplace(*art);
            block_ = std::move(puffer_);
            puffer_ = QByteArray();
        }
    }
    if (dekoder_) {
        const QString text = dekoder_->decode(block_);
        if (dekoder_->hasError()) {
            fehler_ = QStringLiteral("Die Datei ist als Unicode (UTF-16/UTF-32) gekennzeichnet, enthält aber ungültige Zeichen.");
            return false;
        }
        puffer_ = text.toUtf8();
    }
    return true;
}

bool VcardZeilen::naechste(QByteArray& zeile) {
    zeile.resize(0);
    if (!fehler_.isEmpty())
        return false;
    bool etwas = false;
    for (;;) {
        if (pos_ >= puffer_.size()) {
            if (!nachfuellen()) {
                if (!fehler_.isEmpty())
                    return false;
                if (!etwas)
                    return false;
                ++nummer_;
                return true;
            }
            continue;
        }
        const char* p = puffer_.constData() + pos_;
        const char* e = puffer_.constData() + puffer_.size();
        if (crDavor_) {
            crDavor_ = false;
            if (*p == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* q = p;
        while (q < e && *q != '\n' && *q != '\r' && *q != '\0')
            ++q;
        if (q > p) {
            zeile.append(p, q - p);
            etwas = true;
        }
        pos_ += q - p;
        if (zeile.size() > grenze_) {
            fehler_ = QStringLiteral("Zeile %1 ist länger als %2 MB.").arg(nummer_ + 1).arg(megabyte(grenze_));
            return false;
        }
        if (q == e)
            continue;
        if (*q == '\0') {
            fehler_ = QStringLiteral("Zeile %1 enthält ein Nullbyte: die Datei ist keine Textdatei.").arg(nummer_ + 1);
            return false;
        }
        crDavor_ = *q == '\r';
        ++pos_;
        ++nummer_;
        return true;
    }
}

// ---- cards ----

VcardAbschnitte::Schritt VcardAbschnitte::zeile(const QByteArray& z) {
    const Grenze g = grenze(z);
    if (tiefe_ == 0) {
        if (g != Grenze::Anfang)
            return Schritt::Aussen;
        tiefe_ = 1;
        agent_ = false;
        return Schritt::Anfang;
    }
    if (g == Grenze::Ende) {
        agent_ = false;
        return --tiefe_ == 0 ? Schritt::Ende : Schritt::Verschachtelt;
    }
    if (g == Grenze::Anfang) {
        if (agent_) {
            agent_ = false;
            ++tiefe_;
            return Schritt::Verschachtelt;
        }
        tiefe_ = 1;
        return Schritt::Abbruch;
    }
    if (tiefe_ > 1)
        return Schritt::Verschachtelt;
    agent_ = agentOhneWert(z);
    return Schritt::Innen;
}

VcardLeser::VcardLeser(QIODevice& quelle) : zeilen_(quelle) {}

bool VcardLeser::physisch(QByteArray& zeile) {
    if (vorschauDa_) {
        std::swap(zeile, vorschau_);  // both keep their room for the next lines
        vorschauDa_ = false;
        return true;
    }
    return zeilen_.naechste(zeile);
}

// One line after unfolding: a line starting with a blank continues the one before (all
// versions); a quoted-printable value ending in "=" continues on the next line as it stands
// (2.1); Base64 lines of a 2.1 photo written without the blank continue up to an empty line.
bool VcardLeser::logisch(QByteArray& z) {
    if (!physisch(z))
        return false;
    zeileVon_ = zeilen_.nummer();
    for (;;) {
        if (!zeilen_.naechste(vorschau_))
            break;
        vorschauDa_ = true;
        const QByteArray& v = vorschau_;
        if (z.endsWith('=') && enthaelt(kopf(z), "QUOTED-PRINTABLE")) {
            z.chop(1);
            z += v;
        } else if (!v.isEmpty() && blank(v[0])) {
            z.append(v.constData() + 1, v.size() - 1);
        } else if (!v.isEmpty() && !v.contains(':') && (enthaelt(kopf(z), "BASE64") || enthaelt(kopf(z), "ENCODING=B"))) {
            z.append(getrimmt(v));
        } else {
            break;
        }
        vorschauDa_ = false;
        if (z.size() > kVcardZeilengrenze) {
            fehler_ = QStringLiteral("Der Eintrag ab Zeile %1 ist länger als %2 MB.").arg(zeileVon_).arg(megabyte(kVcardZeilengrenze));
            return false;
        }
    }
    return true;
}

std::optional<VcardKarte> VcardLeser::naechste() {
    QByteArray z;
    std::optional<VcardKarte> karte;
    for (;;) {
        if (!logisch(z)) {
            if (!zeilen_.fehler().isEmpty())
                fehler_ = zeilen_.fehler();
            if (!fehler_.isEmpty())
                return std::nullopt;
            if (karte)
                fehler_ = QStringLiteral("Die Adresse ab Zeile %1 endet nicht mit END:VCARD: die Datei ist unvollständig.").arg(karte->zeile);
            else if (erste_)
                fehler_ = zeilen_.nummer() == 0 ? QStringLiteral("Die Datei ist leer.")
                                                : QStringLiteral("Die Datei enthält keine Adresse (BEGIN:VCARD fehlt).");
            return std::nullopt;
        }
        switch (abschnitte_.zeile(z)) {
        case VcardAbschnitte::Schritt::Aussen:
            if (erste_ && !getrimmt(z).isEmpty()) {
                fehler_ = QStringLiteral("Die Datei beginnt nicht mit BEGIN:VCARD.");
                return std::nullopt;
            }
            continue;
        case VcardAbschnitte::Schritt::Anfang:
            erste_ = false;
            karte.emplace();
            karte->zeile = zeileVon_;
            karte->eigenschaften.reserve(16);
            karte->werte.reserve(1024);
            continue;
        case VcardAbschnitte::Schritt::Abbruch:
            fehler_ = QStringLiteral("Die Adresse ab Zeile %1 endet nicht mit END:VCARD, in Zeile %2 beginnt schon die nächste.")
                          .arg(karte ? karte->zeile : 0)
                          .arg(zeileVon_);
            return std::nullopt;
        case VcardAbschnitte::Schritt::Ende:
            return karte;
        case VcardAbschnitte::Schritt::Verschachtelt:
            continue;
        case VcardAbschnitte::Schritt::Innen:
            break;
        }
        std::optional<VcardEigenschaft> e = eigenschaft(z, karte->werte);
        if (!e)
            continue;
        if (e->name == VcardName::VERSION) {
            karte->version = getrimmt(karte->roh(*e)).toByteArray();
            karte->werte.truncate(e->von);
            continue;
        }
        if (int(karte->eigenschaften.size()) >= kVcardEigenschaftenGrenze) {
            fehler_ = QStringLiteral("Die Adresse ab Zeile %1 hat mehr als %2 Einträge.").arg(karte->zeile).arg(kVcardEigenschaftenGrenze);
            return std::nullopt;
        }
        karte->eigenschaften.push_back(std::move(*e));
    }
}

int VcardLeser::restZaehlen() {
    int n = 0;
    QByteArray z;
    while (physisch(z)) {
        const VcardAbschnitte::Schritt s = abschnitte_.zeile(z);
        if (s == VcardAbschnitte::Schritt::Anfang || s == VcardAbschnitte::Schritt::Abbruch)
            ++n;
    }
    if (!zeilen_.fehler().isEmpty())
        fehler_ = zeilen_.fehler();
    return n;
}

}  // namespace mivo::masters::exchange
