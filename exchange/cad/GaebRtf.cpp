#include "exchange/cad/GaebRtf.h"

#include "exchange/cad/GaebCodepage.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mivo::exchange::cad {

namespace {

// What a control word does to the plain text, as the shared reader treats it.
enum class Wort {
    Format,       // a character or paragraph format, a header word: nothing for the text
    Schriften,    // the font table
    Farben,       // the colour table
    Aus,          // a destination the shared reader skips
    Absatz,       // \par
    Zeichen,      // a character of its own (\line, \tab, dashes, quotes, spaces)
    Unicode,      // \u
    Unicodelaenge // \uc
};

struct Eintrag {
    Wort wort;
    char16_t zeichen = 0;
};

const std::unordered_map<std::string_view, Eintrag>& woerter() {
    static const std::unordered_map<std::string_view, Eintrag> w = [] {
        std::unordered_map<std::string_view, Eintrag> m;
        for (const char* f : {"rtf",   "ansi",   "ansicpg", "deff",    "deflang", "deflangfe", "adeflang", "pard",  "plain", "b",
                              "i",     "ul",     "uld",     "uldb",    "ulw",     "uldash",    "ulth",     "ulwave", "ulnone", "strike",
                              "f",     "fs",     "cf",      "cb",      "highlight", "lang",    "langfe",   "langnp", "langfenp", "ql",
                              "qc",    "qr",     "qj",      "li",      "ri",      "fi",        "sa",       "sb",    "sl",    "slmult",
                              "nowidctlpar", "widctlpar", "viewkind", "fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech",
                              "fbidi", "fcharset", "fprq",  "red",     "green",   "blue",      "deftab"})
            m.emplace(f, Eintrag{Wort::Format});
        // The destinations the shared reader steps over, as it lists them.
        for (const char* a : {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
                              "footerr", "footerf", "footnote", "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl",
                              "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst", "shp", "shppict", "nonshppict",
                              "annotation", "atnid", "atnauthor"})
            m.emplace(a, Eintrag{Wort::Aus});
        m.emplace("fonttbl", Eintrag{Wort::Schriften});
        m.emplace("colortbl", Eintrag{Wort::Farben});
        m.emplace("par", Eintrag{Wort::Absatz});
        m.emplace("u", Eintrag{Wort::Unicode});
        m.emplace("uc", Eintrag{Wort::Unicodelaenge});
        const std::pair<const char*, char16_t> zeichen[] = {{"line", 0x2028},     {"tab", u'\t'},      {"emdash", 0x2014},   {"endash", 0x2013},
                                                            {"bullet", 0x2022},   {"lquote", 0x2018},  {"rquote", 0x2019},   {"ldblquote", 0x201C},
                                                            {"rdblquote", 0x201D}, {"emspace", u' '},  {"enspace", u' '}};
        for (const auto& [name, c] : zeichen)
            m.emplace(name, Eintrag{Wort::Zeichen, c});
        return m;
    }();
    return w;
}

enum class Ziel { Text, Schriften, Farben, Aus };

struct Stand {
    Ziel ziel = Ziel::Text;
    int uc = 1;
};

bool buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ziffer(char c) { return c >= '0' && c <= '9'; }
int hex(char c) {
    if (ziffer(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A character the document would keep as it is in its block: no break of a block or frame,
// no control character but the tab, no half of a pair.
bool schlicht(char16_t c) {
    if (c < 0x20)
        return c == u'\t';
    return c != 0x2029 && (c < 0xD800 || c > 0xDFFF) && c != 0xFDD0 && c != 0xFDD1 && c != 0xFFFC && c < 0xFFFE;
}

class Leser {
public:
    explicit Leser(const QByteArray& in) : in_(in) { text_.reserve(std::size_t(in.size())); }

    std::optional<QString> lesen() {
        qsizetype pos = 0;
        while (pos < in_.size() && QChar::isSpace(uchar(in_[pos])))
            ++pos;
        if (!in_.mid(pos, 5).startsWith("{\\rtf"))
            return std::nullopt;
        pos_ = pos;
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                if (stapel_.size() >= 100)
                    return std::nullopt;
                stapel_.push_back(st_);
                ausstehend_ = 0;
            } else if (c == '}') {
                st_ = stapel_.back();
                stapel_.pop_back();
                ausstehend_ = 0;
                if (stapel_.empty()) {
                    // Text after the last paragraph mark is a paragraph of its own.
                    if (imAbsatz_ > 0)
                        absatzEnde();
                    return text();
                }
            } else if (c == '\\') {
                if (pos_ >= in_.size())
                    return std::nullopt;
                if (!(buchstabe(in_[pos_]) ? steuerwort() : steuersymbol(in_[pos_++])))
                    return std::nullopt;
            } else if (c != '\r' && c != '\n') {
                if (!zeichen(uchar(c)))
                    return std::nullopt;
            }
        }
        return std::nullopt;  // cut short
    }

private:
    // The blocks of the document, one per paragraph, each with a line break, trimmed; nothing
    // for a document without text in its only block.
    QString text() const {
        if (absaetze_ == 0 || (absaetze_ == 1 && text_.size() == 1))
            return {};
        return QStringView(text_.data(), qsizetype(text_.size())).trimmed().toString();
    }

    void absatzEnde() {
        text_.push_back(u'\n');
        ++absaetze_;
        imAbsatz_ = 0;
    }

    bool zeichen(uchar byte) {
        char16_t c = byte;
        if (byte >= 0x80 && byte < 0xA0 && !cp1252().zeichen(byte, c))
            return false;
        return zeichen(c);
    }

    bool zeichen(char16_t c) {
        if (st_.ziel == Ziel::Aus)
            return true;
        if (ausstehend_ > 0) {
            --ausstehend_;
            return true;
        }
        switch (st_.ziel) {
        case Ziel::Text:
            if (!schlicht(c))
                return false;
            text_.push_back(c == QChar::LineSeparator ? u'\n' : c);  // the document's line breaks as the plain text has them
            ++imAbsatz_;
            return true;
        case Ziel::Farben:
            // The shared reader refuses a colour table beyond its bound: it tells then.
            return c != u';' || ++farben_ < 4000;
        default: return true;
        }
    }

    bool steuerwort() {
        const qsizetype anfang = pos_;
        while (pos_ < in_.size() && buchstabe(in_[pos_])) {
            if (pos_ - anfang >= 31)
                return false;
            ++pos_;
        }
        const std::string_view wort(in_.constData() + anfang, std::size_t(pos_ - anfang));
        bool negativ = false;
        qint64 wert = 0;
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && ziffer(in_[pos_ + 1])) {
            negativ = true;
            ++pos_;
        }
        int ziffern = 0;
        while (pos_ < in_.size() && ziffer(in_[pos_])) {
            if (++ziffern <= 10)
                wert = wert * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        const int p = int(std::clamp<qint64>(negativ ? -wert : wert, -2147483647, 2147483647));
        if (wort == "bin")
            return false;
        if (st_.ziel == Ziel::Aus)
            return true;
        if (ausstehend_ > 0) {
            --ausstehend_;
            return true;
        }
        const auto it = woerter().find(wort);
        if (it == woerter().end())
            return false;
        const Eintrag& e = it->second;
        if (st_.ziel == Ziel::Farben)
            return true;  // red, green, blue and the like
        switch (e.wort) {
        case Wort::Schriften: st_.ziel = Ziel::Schriften; return true;
        case Wort::Farben: st_.ziel = Ziel::Farben; return true;
        case Wort::Aus: st_.ziel = Ziel::Aus; return true;
        default: break;
        }
        if (st_.ziel == Ziel::Schriften)
            return true;
        switch (e.wort) {
        case Wort::Absatz: absatzEnde(); return true;
        case Wort::Zeichen: return zeichen(e.zeichen);
        case Wort::Unicodelaenge: st_.uc = std::clamp(p, 0, 10); return true;
        case Wort::Unicode: {
            if (!zeichen(char16_t(p < 0 ? p + 65536 : p)))
                return false;
            ausstehend_ = st_.uc;
            return true;
        }
        default: return true;
        }
    }

    bool steuersymbol(char c) {
        if (c == '\'') {
            if (pos_ + 2 > in_.size())
                return false;
            const int hoch = hex(in_[pos_]), tief = hex(in_[pos_ + 1]);
            if (hoch < 0 || tief < 0)
                return false;
            pos_ += 2;
            return zeichen(uchar(hoch * 16 + tief));
        }
        if (c == '*') {
            st_.ziel = Ziel::Aus;
            return true;
        }
        if (c == '\\' || c == '{' || c == '}')
            return zeichen(uchar(c));
        if (st_.ziel == Ziel::Aus)
            return true;
        switch (c) {
        case '~': return zeichen(char16_t(0x00A0));
        case '_': return zeichen(char16_t(0x2011));
        case '\r':
        case '\n':
            if (st_.ziel == Ziel::Text)
                absatzEnde();
            return true;
        default: return true;  // optional hyphen and formula marks
        }
    }

    static const GaebCodepage& cp1252() {
        static const GaebCodepage c("windows-1252");
        return c;
    }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    Stand st_;
    std::vector<Stand> stapel_;
    int ausstehend_ = 0;  // characters still to skip after \u
    int farben_ = 0;
    std::u16string text_;  // the paragraphs so far, each ended by a line break
    int absaetze_ = 0;
    int imAbsatz_ = 0;  // characters of the paragraph being read
};

}  // namespace

std::optional<QString> gaebRtfSchlicht(const QByteArray& rtf) {
    if (rtf.size() > 16 * 1024 * 1024)
        return std::nullopt;
    return Leser(rtf).lesen();
}

}  // namespace mivo::exchange::cad
