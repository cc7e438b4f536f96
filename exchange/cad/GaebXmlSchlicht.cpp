#include "exchange/cad/GaebXmlSchlicht.h"

#include <QIODevice>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace mivo::exchange::cad {

namespace {

bool leer(uchar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool buchstabe(uchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Letters, digits, "_", "-" and ".": the ASCII characters of a name without prefix.
constexpr std::array<bool, 256> kNamenszeichen = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[std::size_t(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    return t;
}();
bool namenszeichen(uchar c) { return kNamenszeichen[c]; }

// The end of the name from `q` on (with ":" when `mitDoppelpunkt`): sixteen bytes at a time
// where they are at hand, without a branch per byte (a tag holds a name, and the branch
// that ends a loop per byte is mispredicted at the end of nearly every one).
inline const uchar* namensende(const uchar* q, const uchar* const ende, bool mitDoppelpunkt) {
#if defined(__SSE2__)
    const __m128i klein = _mm_set1_epi8(0x20), abA = _mm_set1_epi8(char(0x80 - 'a')), bisZ = _mm_set1_epi8(char(0x80 + 26));
    const __m128i ab0 = _mm_set1_epi8(char(0x80 - '0')), bis9 = _mm_set1_epi8(char(0x80 + 10));
    const __m128i strich = _mm_set1_epi8('_'), minus = _mm_set1_epi8('-'), punkt = _mm_set1_epi8('.');
    const __m128i doppel = _mm_set1_epi8(mitDoppelpunkt ? ':' : '_');
    while (ende - q >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        // A letter or digit is moved to the lowest signed values: one signed comparison each.
        __m128i ok = _mm_cmplt_epi8(_mm_add_epi8(_mm_or_si128(v, klein), abA), bisZ);
        ok = _mm_or_si128(ok, _mm_cmplt_epi8(_mm_add_epi8(v, ab0), bis9));
        ok = _mm_or_si128(ok, _mm_or_si128(_mm_cmpeq_epi8(v, strich), _mm_cmpeq_epi8(v, minus)));
        ok = _mm_or_si128(ok, _mm_or_si128(_mm_cmpeq_epi8(v, punkt), _mm_cmpeq_epi8(v, doppel)));
        const unsigned anders = ~unsigned(_mm_movemask_epi8(ok)) & 0xFFFFu;
        if (anders != 0)
            return q + std::countr_zero(anders);
        q += 16;
    }
#endif
    while (q < ende && (namenszeichen(*q) || (mitDoppelpunkt && *q == ':')))
        ++q;
    return q;
}

// A character XML allows in a document; the noncharacters U+FDD0 to U+FDEF and the
// replacement character are left to the full parser.
bool xmlZeichen(char32_t c) {
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if (c >= 0xFDD0 && c <= 0xFDEF)
        return false;
    return c < 0xFFFD || (c >= 0x10000 && c <= 0x10FFFF);
}

// One UTF-8 sequence from `q` (a byte of 0x80 or more), strictly: no overlong form, no
// surrogate, nothing above U+10FFFF.
bool utf8(const uchar*& q, const uchar* ende, char32_t& c) {
    const uchar b = *q;
    int folgen;
    char32_t min;
    if (b >= 0xC2 && b <= 0xDF) {
        folgen = 1;
        c = b & 0x1F;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        folgen = 2;
        c = b & 0x0F;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        folgen = 3;
        c = b & 0x07;
        min = 0x10000;
    } else {
        return false;
    }
    if (ende - q <= folgen)
        return false;
    for (int i = 1; i <= folgen; ++i) {
        if ((q[i] & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (q[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    q += folgen + 1;
    return true;
}

void anhaengen(std::u16string& ziel, char32_t c) {
    if (c < 0x10000) {
        ziel.push_back(char16_t(c));
    } else {
        ziel.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
        ziel.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

// Printable ASCII but "&" and "]", tab and line feed: a text run of only these is itself.
bool einfach(const uchar* a, const uchar* b) {
    unsigned anders = 0;
    for (; a < b; ++a) {
        const uchar c = *a;
        anders |= unsigned(c >= 0x7F) | (unsigned(c < 0x20) & unsigned(c != '\t') & unsigned(c != '\n')) | unsigned(c == '&') | unsigned(c == ']');
    }
    return anders == 0;
}

// The next "<" from `a` on before `ende`, null when there is none; `schlicht` whether the run
// before it is plain (see above). Sixteen bytes at a time while the bytes at hand have them,
// the run looked at as it is searched: most runs are short, and a loop per byte would take
// them one by one.
const uchar* textende(const uchar* a, const uchar* ende, bool& schlicht) {
    const uchar* q = a;
#if defined(__SSE2__)
    // Printable ASCII is moved to the lowest signed values: one signed comparison.
    const __m128i verschoben = _mm_set1_epi8(char(0x80 - 0x20)), bisDruckbar = _mm_set1_epi8(char(0x80 + 0x7F - 0x20));
    const __m128i tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'), und = _mm_set1_epi8('&'), klammer = _mm_set1_epi8(']');
    const __m128i auf = _mm_set1_epi8('<');
    unsigned anders = 0;
    for (; ende - q >= 16; q += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i gut = _mm_or_si128(_mm_cmplt_epi8(_mm_add_epi8(v, verschoben), bisDruckbar), _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)));
        const __m128i schlecht = _mm_or_si128(_mm_cmpeq_epi8(v, und), _mm_cmpeq_epi8(v, klammer));
        const unsigned hier = ~unsigned(_mm_movemask_epi8(_mm_andnot_si128(schlecht, gut))) & 0xFFFFu;
        const unsigned lt = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, auf)));
        if (lt != 0) {
            const int bis = std::countr_zero(lt);
            schlicht = (anders | (hier & ((1u << bis) - 1))) == 0;
            return q + bis;
        }
        anders |= hier;
    }
#endif
    const auto* lt = static_cast<const uchar*>(std::memchr(q, '<', std::size_t(ende - q)));
    if (lt)
        schlicht = einfach(a, lt);
    return lt;
}

constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNs = "http://www.w3.org/2000/xmlns/";

class Leser {
public:
    Leser(QByteArrayView xml, GaebXmlEmpfaenger& e)
        : p_(reinterpret_cast<const uchar*>(xml.data())), ende_(p_ + xml.size()), e_(e) {}
    Leser(QIODevice& quelle, GaebXmlEmpfaenger& e) : p_(nullptr), ende_(nullptr), e_(e), quelle_(&quelle), eof_(false) {}

    bool lesen() {
        vorrat();
        if (ende_ - p_ >= 3 && p_[0] == 0xEF && p_[1] == 0xBB && p_[2] == 0xBF)
            p_ += 3;
        if (beginnt("<?xml") && !deklaration())
            return false;
        if (!sonstiges() || ende_ - p_ < 2 || *p_ != '<' || !buchstabe(p_[1]) || !anfangsmarke())
            return false;
        while (!offen_.empty()) {
            if (!inhalt())  // reads on to the end of a text itself
                return false;
            vorrat();
            if (ende_ - p_ < 2)
                return false;
            if (p_[1] == '/') {
                if (!endmarke())
                    return false;
            } else if (p_[1] == '!') {
                if (!beginnt("<!--") || !kommentar())
                    return false;
            } else if (!buchstabe(p_[1]) || !anfangsmarke()) {
                return false;
            }
        }
        return sonstiges() && p_ == ende_ && eof_;
    }

private:
    // A file is read in blocks; what is left of one moves to the front before the next. Every
    // step but a text finds what it needs within the bytes at hand (a tag, a comment far longer
    // than a block is left to the full parser); a text is read up to its end.
    static constexpr qsizetype kBlock = 1024 * 1024, kVorrat = 64 * 1024;
    bool nachladen() {
        if (eof_)
            return false;
        const qsizetype rest = p_ ? ende_ - p_ : 0;
        if (rest > 0 && p_ != reinterpret_cast<const uchar*>(puffer_.constData()))
            std::memmove(puffer_.data(), p_, std::size_t(rest));
        if (puffer_.size() - rest < kBlock / 2)
            puffer_.resize(rest + kBlock);
        const qint64 n = quelle_->read(puffer_.data() + rest, puffer_.size() - rest);
        p_ = reinterpret_cast<const uchar*>(puffer_.constData());
        ende_ = p_ + rest + std::max<qint64>(n, 0);
        eof_ = n <= 0;
        return n > 0;
    }
    void vorrat() {
        while (ende_ - p_ < kVorrat && !eof_)
            nachladen();
    }

    bool beginnt(std::string_view s) const { return std::size_t(ende_ - p_) >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0; }
    bool nimm(std::string_view s) {
        if (!beginnt(s))
            return false;
        p_ += s.size();
        return true;
    }
    // The loops below walk a pointer of their own: a byte read through the member could be the
    // member itself to the compiler, which then stores it at every step.
    bool leerzeichen() {
        const uchar* q = p_;
        while (q < ende_ && leer(*q))
            ++q;
        const bool raum = q > p_;
        p_ = q;
        return raum;
    }
    // A quoted value without "<", "&" or a control character (a break in it is normalised by
    // the parser: left to it); its characters valid UTF-8.
    bool wert(std::string_view& w) {
        if (p_ >= ende_ || (*p_ != '"' && *p_ != '\''))
            return false;
        const uchar anf = *p_;
        const uchar* const a = p_ + 1;
        const uchar* const ende = ende_;
        const uchar* q = a;
#if defined(__SSE2__)
        // Sixteen bytes at a time up to the closing quote while they are plain ASCII (most
        // values are short); anything else is looked at byte by byte below.
        const __m128i quote = _mm_set1_epi8(char(anf)), auf = _mm_set1_epi8('<'), und = _mm_set1_epi8('&');
        const __m128i leer = _mm_set1_epi8(0x20);
        while (ende - q >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            // Compared signed, a byte of 0x80 or more is below a blank as a control character is.
            const __m128i anders = _mm_or_si128(_mm_cmplt_epi8(v, leer), _mm_or_si128(_mm_cmpeq_epi8(v, auf), _mm_cmpeq_epi8(v, und)));
            const unsigned schluss = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)));
            const int bis = schluss != 0 ? std::countr_zero(schluss) : 16;
            if ((unsigned(_mm_movemask_epi8(anders)) & ((1u << bis) - 1)) != 0)
                break;
            q += bis;
            if (schluss != 0)
                break;
        }
#endif
        while (q < ende && *q != anf) {
            const uchar c = *q;
            if (c < 0x20 || c == '<' || c == '&')
                return false;
            if (c < 0x80) {
                ++q;
                continue;
            }
            char32_t z;
            if (!utf8(q, ende, z) || !xmlZeichen(z))
                return false;
        }
        if (q >= ende)
            return false;
        w = std::string_view(reinterpret_cast<const char*>(a), std::size_t(q - a));
        p_ = q + 1;
        return true;
    }

    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes|no"]?>
    bool deklaration() {
        p_ += 5;
        auto gleich = [&] {
            leerzeichen();
            if (!nimm("="))
                return false;
            leerzeichen();
            return true;
        };
        std::string_view w;
        if (!leerzeichen() || !nimm("version") || !gleich() || !wert(w) || w != "1.0")
            return false;
        bool raum = leerzeichen();
        if (raum && nimm("encoding")) {
            if (!gleich() || !wert(w) || w.size() != 5 || (w[0] | 0x20) != 'u' || (w[1] | 0x20) != 't' || (w[2] | 0x20) != 'f' || w[3] != '-' ||
                w[4] != '8')
                return false;
            raum = leerzeichen();
        }
        if (raum && nimm("standalone")) {
            if (!gleich() || !wert(w) || (w != "yes" && w != "no"))
                return false;
            leerzeichen();
        }
        return nimm("?>");
    }

    // Blanks and comments before and after the root element.
    bool sonstiges() {
        for (;;) {
            vorrat();
            leerzeichen();
            if (p_ == ende_ && !eof_)
                continue;
            if (!beginnt("<!--"))
                return true;
            if (!kommentar())
                return false;
        }
    }

    // <!-- ... --> without "--" inside, its characters valid.
    bool kommentar() {
        p_ += 4;
        while (p_ < ende_) {
            const uchar c = *p_;
            if (c == '-') {
                if (ende_ - p_ >= 2 && p_[1] == '-') {
                    if (ende_ - p_ >= 3 && p_[2] == '>') {
                        p_ += 3;
                        return true;
                    }
                    return false;
                }
                ++p_;
            } else if (c < 0x80) {
                if (c < 0x20 && !leer(c))
                    return false;
                ++p_;
            } else {
                char32_t z;
                if (!utf8(p_, ende_, z) || !xmlZeichen(z))
                    return false;
            }
        }
        return false;
    }

    // The text up to the next "<", handed on; false at the end of the document.
    bool inhalt() {
        if (p_ < ende_ && *p_ == '<')
            return true;
        bool schlicht = false;
        const uchar* lt = textende(p_, ende_, schlicht);
        if (!lt) {  // the text goes on past the bytes at hand
            do {
                const qsizetype gesucht = ende_ - p_;
                if (!nachladen())
                    return false;
                lt = static_cast<const uchar*>(std::memchr(p_ + gesucht, '<', std::size_t(ende_ - p_ - gesucht)));
            } while (!lt);
            schlicht = einfach(p_, lt);
        }
        if (schlicht) {
            e_.text(QLatin1StringView(reinterpret_cast<const char*>(p_), lt - p_));
            p_ = lt;
            return true;
        }
        text_.clear();
        {
            for (const uchar* q = p_; q < lt;) {
                const uchar c = *q;
                if (c >= 0x80) {
                    char32_t z;
                    if (!utf8(q, lt, z) || !xmlZeichen(z))
                        return false;
                    anhaengen(text_, z);
                } else if (c == '&') {
                    if (!referenz(q, lt))
                        return false;
                } else if (c == '\r') {
                    // A break of CR LF or CR alone is one line feed.
                    text_.push_back(u'\n');
                    ++q;
                    if (q < lt && *q == '\n')
                        ++q;
                } else if (c < 0x20 && c != '\t' && c != '\n') {
                    return false;
                } else if (c == ']' && lt - q >= 3 && q[1] == ']' && q[2] == '>') {
                    return false;
                } else {
                    text_.push_back(c);
                    ++q;
                }
            }
        }
        e_.text(QStringView(text_.data(), qsizetype(text_.size())));
        p_ = lt;
        return true;
    }

    // &amp; &lt; &gt; &quot; &apos;, &#N; and &#xH; for a character XML allows.
    bool referenz(const uchar*& q, const uchar* ende) {
        const auto* semikolon = static_cast<const uchar*>(std::memchr(q, ';', std::size_t(std::min<qsizetype>(ende - q, 12))));
        if (!semikolon)
            return false;
        const std::string_view r(reinterpret_cast<const char*>(q + 1), std::size_t(semikolon - q - 1));
        char32_t c = 0;
        if (r == "amp") {
            c = '&';
        } else if (r == "lt") {
            c = '<';
        } else if (r == "gt") {
            c = '>';
        } else if (r == "quot") {
            c = '"';
        } else if (r == "apos") {
            c = '\'';
        } else if (r.size() >= 2 && r[0] == '#') {
            const bool sechzehn = r[1] == 'x';
            const std::string_view ziffern = r.substr(sechzehn ? 2 : 1);
            if (ziffern.empty() || ziffern.size() > 7)
                return false;
            for (const char z : ziffern) {
                int d;
                if (z >= '0' && z <= '9')
                    d = z - '0';
                else if (sechzehn && z >= 'a' && z <= 'f')
                    d = z - 'a' + 10;
                else if (sechzehn && z >= 'A' && z <= 'F')
                    d = z - 'A' + 10;
                else
                    return false;
                c = c * (sechzehn ? 16 : 10) + char32_t(d);
            }
            if (!xmlZeichen(c))
                return false;
        } else {
            return false;
        }
        anhaengen(text_, c);
        q = semikolon + 1;
        return true;
    }

    struct Attribut {
        std::string_view name, wert;
        std::size_t doppelpunkt = std::string_view::npos;
    };

    bool anfangsmarke() {
        const uchar* const a = p_ + 1;
        p_ = namensende(a, ende_, false);
        const std::string_view name(reinterpret_cast<const char*>(a), std::size_t(p_ - a));
        bool leerElement = false;
        QStringView teil;
        // Most tags have no attribute: nothing to declare, nothing to look up.
        if (p_ < ende_ && *p_ == '>')
            ++p_;
        else if (!attribute(leerElement, teil))
            return false;
        return geoeffnet(name, leerElement, teil);
    }

    // The attributes up to the end of the tag; `teil` the value of RNoPart, null without it.
    // Out of line: the tag without attributes stays short.
    [[gnu::noinline]] bool attribute(bool& leerElement, QStringView& teil) {
        attribute_.clear();
        for (;;) {
            const bool raum = leerzeichen();
            if (p_ >= ende_)
                return false;
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (*p_ == '/') {
                if (ende_ - p_ < 2 || p_[1] != '>')
                    return false;
                p_ += 2;
                leerElement = true;
                break;
            }
            if (!raum || !buchstabe(*p_))
                return false;
            Attribut at;
            const uchar* const n = p_;
            // Up to a colon first: where the prefix ends, if there is one.
            p_ = namensende(n, ende_, false);
            if (p_ < ende_ && *p_ == ':') {
                at.doppelpunkt = std::size_t(p_ - n);
                p_ = namensende(p_, ende_, true);
            }
            at.name = std::string_view(reinterpret_cast<const char*>(n), std::size_t(p_ - n));
            if (at.doppelpunkt != std::string_view::npos &&
                (at.name.find(':', at.doppelpunkt + 1) != std::string_view::npos || at.doppelpunkt + 1 == at.name.size() ||
                 !buchstabe(uchar(at.name[at.doppelpunkt + 1]))))
                return false;
            leerzeichen();
            if (p_ >= ende_ || *p_ != '=')
                return false;
            ++p_;
            leerzeichen();
            if (!wert(at.wert))
                return false;
            attribute_.push_back(at);
        }
        const std::size_t tiefe = offen_.size() + 1;
        if (!namensraeume(tiefe))
            return false;
        std::string_view wert;
        bool mitTeil = false;
        for (const Attribut& at : attribute_)
            if (at.name == "RNoPart") {
                wert = at.wert;
                mitTeil = true;
            }
        if (mitTeil) {
            teil16_.clear();
            for (const uchar* q = reinterpret_cast<const uchar*>(wert.data()), *e = q + wert.size(); q < e;) {
                if (*q < 0x80) {
                    teil16_.push_back(*q++);
                    continue;
                }
                char32_t z;
                utf8(q, e, z);
                anhaengen(teil16_, z);
            }
            teil = QStringView(teil16_.data(), qsizetype(teil16_.size()));
        }
        return true;
    }

    // The element is told on and its name kept for its end tag: sixteen bytes at once where
    // the bytes at hand have them (most names are shorter; the names kept have room behind).
    bool geoeffnet(std::string_view name, bool leerElement, QStringView teil) {
        if (namen_.size() < stapel_ + name.size() + 16)
            namen_.resize(std::max(2 * namen_.size(), stapel_ + name.size() + 256));
        char* const ziel = namen_.data() + stapel_;
        if (name.size() <= 16 && ende_ - reinterpret_cast<const uchar*>(name.data()) >= 16)
            std::memcpy(ziel, name.data(), 16);
        else
            std::memcpy(ziel, name.data(), name.size());
        offen_.push_back({stapel_, name.size()});
        stapel_ += name.size();
        if (!e_.anfang(QLatin1StringView(name.data(), qsizetype(name.size())), teil))
            return false;
        if (leerElement)
            schliessen();
        return true;
    }

    // The prefixes an element declares and uses: declared where they are used (or "xml"), none
    // of the reserved ones rebound, no attribute twice (by name, or by local name when one of
    // them has a prefix: the parser compares those by their namespaces).
    bool namensraeume(std::size_t tiefe) {
        for (const Attribut& at : attribute_) {
            const bool standard = at.name == "xmlns";
            const bool erklaerung = at.doppelpunkt == 5 && at.name.substr(0, 5) == "xmlns";
            if ((standard || erklaerung) && (at.wert == kXmlNs || at.wert == kXmlnsNs))
                return false;
            if (erklaerung) {
                const std::string_view praefix = at.name.substr(6);
                if (praefix == "xml" || praefix == "xmlns" || at.wert.empty())
                    return false;
                praefixe_.push_back({std::string(praefix), tiefe});
            }
        }
        for (std::size_t i = 0; i < attribute_.size(); ++i) {
            const Attribut& at = attribute_[i];
            if (at.doppelpunkt != std::string_view::npos) {
                const std::string_view praefix = at.name.substr(0, at.doppelpunkt);
                if (praefix != "xmlns" && praefix != "xml" && !erklaert(praefix))
                    return false;
            }
            for (std::size_t j = 0; j < i; ++j) {
                const Attribut& vor = attribute_[j];
                if (vor.name == at.name)
                    return false;
                if ((vor.doppelpunkt != std::string_view::npos || at.doppelpunkt != std::string_view::npos) && lokal(vor) == lokal(at))
                    return false;
            }
        }
        return true;
    }
    static std::string_view lokal(const Attribut& at) {
        return at.doppelpunkt == std::string_view::npos ? at.name : at.name.substr(at.doppelpunkt + 1);
    }
    bool erklaert(std::string_view praefix) const {
        for (const Praefix& p : praefixe_)
            if (p.name == praefix)
                return true;
        return false;
    }

    bool endmarke() {
        p_ += 2;
        const char* const name = namen_.data() + offen_.back().first;
        const std::size_t laenge = offen_.back().second;
        if (std::size_t(ende_ - p_) < laenge || !gleich(p_, name, laenge))
            return false;
        p_ += laenge;
        if (p_ < ende_ && *p_ != '>') {  // blanks may stand before the ">", no more of a name
            if (namenszeichen(*p_))
                return false;
            leerzeichen();
        }
        if (p_ >= ende_ || *p_ != '>')
            return false;
        ++p_;
        schliessen();
        return true;
    }

    // The `laenge` bytes at `q` (at hand) are `name`: sixteen at a time where the bytes at hand
    // have them (the names kept have room behind them), without a branch per byte.
    bool gleich(const uchar* q, const char* name, std::size_t laenge) const {
#if defined(__SSE2__)
        while (ende_ - q >= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
            const unsigned anders = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) & 0xFFFFu;
            if (laenge <= 16)
                return (anders & ((1u << laenge) - 1)) == 0;  // the first `laenge` bytes
            if (anders != 0)
                return false;
            q += 16;
            name += 16;
            laenge -= 16;
        }
#endif
        return std::memcmp(q, name, laenge) == 0;
    }

    void schliessen() {
        e_.ende();
        while (!praefixe_.empty() && praefixe_.back().tiefe == offen_.size())
            praefixe_.pop_back();
        stapel_ = offen_.back().first;
        offen_.pop_back();
    }

    struct Praefix {
        std::string name;
        std::size_t tiefe;
    };

    const uchar* p_;
    const uchar* ende_;
    GaebXmlEmpfaenger& e_;
    QIODevice* const quelle_ = nullptr;
    QByteArray puffer_;
    bool eof_ = true;
    std::vector<char> namen_;                                  // the names of the open elements, one after the other
    std::size_t stapel_ = 0;                                   // how much of namen_ they take
    std::vector<std::pair<std::size_t, std::size_t>> offen_;  // where each stands in namen_
    std::vector<Praefix> praefixe_;
    std::vector<Attribut> attribute_;
    std::u16string text_, teil16_;
};

}  // namespace

bool gaebXmlSchlicht(QByteArrayView xml, GaebXmlEmpfaenger& empfaenger) { return Leser(xml, empfaenger).lesen(); }
bool gaebXmlSchlicht(QIODevice& quelle, GaebXmlEmpfaenger& empfaenger) { return Leser(quelle, empfaenger).lesen(); }

}  // namespace mivo::exchange::cad
