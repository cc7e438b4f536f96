#include "schema/gen/Parser.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace mivo::schemagen {

struct Parser::Token {
    std::string raw;   // as written, quotes included
    std::string text;  // quotes removed and "" decoded when the whole token is one quoted text
    bool quoted = false;
};

namespace {

bool isDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Splits one line into words. Quotes and braces group blanks into a word; "" inside a quoted
// text is one quote. Returns false on an unclosed quote or brace.
bool splitLine(const std::string& line, std::vector<std::string>& words, std::string& problem) {
    std::string cur;
    bool inQuote = false;
    int brace = 0;
    bool have = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuote) {
            cur += c;
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    cur += '"';
                    ++i;
                } else {
                    inQuote = false;
                }
            }
            continue;
        }
        if (c == '#' && brace == 0)
            break;
        if (c == '"') {
            inQuote = true;
            cur += c;
            have = true;
            continue;
        }
        if (c == '{')
            ++brace;
        if (c == '}')
            --brace;
        if ((c == ' ' || c == '\t' || c == '\r') && brace == 0) {
            if (have)
                words.push_back(cur);
            cur.clear();
            have = false;
            continue;
        }
        cur += c;
        have = true;
    }
    if (inQuote) {
        problem = "text without closing quote";
        return false;
    }
    if (brace != 0) {
        problem = "unbalanced braces";
        return false;
    }
    if (have)
        words.push_back(cur);
    return true;
}

// A whole-word quoted text -> its content; false when the word is not exactly one quoted text.
bool unquote(const std::string& raw, std::string& out) {
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"')
        return false;
    out.clear();
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i] == '"') {
            if (i + 2 < raw.size() && raw[i + 1] == '"') {
                out += '"';
                ++i;
            } else {
                return false;
            }
        } else {
            out += raw[i];
        }
    }
    return true;
}

std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

bool validDate(int d, int m, int y) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int max = days[m - 1];
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        max = 29;
    return d <= max;
}

std::string pad(int v, int width) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < width)
        s = "0" + s;
    return s;
}

const std::set<std::string>& cppKeywords() {
    static const std::set<std::string> k = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
        "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
        "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
        "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq", "kTable", "slots",
        "signals", "emit", "foreach", "forever"};
    return k;
}

}  // namespace

std::string lowerName(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (c == 0xC3 && i + 1 < s.size()) {
            unsigned char d = s[i + 1];
            if (d == 0x84 || d == 0x96 || d == 0x9C)  // Ä Ö Ü
                d += 0x20;
            out += static_cast<char>(c);
            out += static_cast<char>(d);
            ++i;
            continue;
        }
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::string cppName(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (c == 0xC3 && i + 1 < s.size()) {
            unsigned char d = s[i + 1];
            switch (d) {
            case 0xA4: out += "ae"; break;
            case 0xB6: out += "oe"; break;
            case 0xBC: out += "ue"; break;
            case 0x84: out += "Ae"; break;
            case 0x96: out += "Oe"; break;
            case 0x9C: out += "Ue"; break;
            case 0x9F: out += "ss"; break;
            default: out += "_"; break;
            }
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    if (cppKeywords().count(out))
        out += "_";
    return out;
}

bool validMigrationId(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool validName(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (std::isalnum(c) || c == '_')
            continue;
        if (c == 0xC3 && i + 1 < s.size()) {
            unsigned char d = s[i + 1];
            if (d == 0xA4 || d == 0xB6 || d == 0xBC || d == 0x84 || d == 0x96 || d == 0x9C || d == 0x9F) {
                ++i;
                continue;
            }
        }
        return false;
    }
    return true;
}

void Parser::error(const std::string& message) { errorAt(where_, message); }

void Parser::errorAt(const Location& where, const std::string& message) {
    errors_.push_back(where.file + ":" + std::to_string(where.line) + ": " + message);
}

void Parser::parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors_.push_back(path + ":0: cannot open file");
        return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    parseText(path, ss.str());
}

void Parser::parseText(const std::string& fileName, const std::string& input) {
    where_ = {fileName, 0};
    const std::string text = input.rfind("\xEF\xBB\xBF", 0) == 0 ? input.substr(3) : input;  // UTF-8 mark
    current_ = nullptr;
    currentSeed_ = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++where_.line;
        std::vector<std::string> words;
        std::string problem;
        if (!splitLine(line, words, problem)) {
            error(problem);
            continue;
        }
        if (words.empty())
            continue;
        std::vector<Token> toks;
        for (const std::string& w : words) {
            Token t;
            t.raw = w;
            t.quoted = unquote(w, t.text);
            if (!t.quoted)
                t.text = w;
            toks.push_back(t);
        }
        statement(toks);
    }
    if (current_) {
        errorAt(current_->where, "table '" + current_->name + "' has no 'end'");
        endTable();
    }
}

void Parser::statement(const std::vector<Token>& toks) {
    const std::string& kw = toks[0].raw;
    if (kw != "row")
        currentSeed_ = nullptr;
    if (kw == "table")
        return tableStatement(toks);
    if (kw == "end") {
        if (!current_)
            return error("'end' without 'table'");
        if (toks.size() > 1)
            error("unexpected '" + toks[1].raw + "' after 'end'");
        return endTable();
    }
    if (kw != "field" && kw != "index" && kw != "seed" && kw != "row" && kw != "migration")
        return error("unknown statement '" + kw + "'");
    if (!current_)
        return error("'" + kw + "' outside a table");
    if (kw == "field")
        fieldStatement(toks);
    else if (kw == "index")
        indexStatement(toks);
    else if (kw == "seed")
        seedStatement(toks);
    else if (kw == "row")
        rowStatement(toks);
    else
        migrationStatement(toks);
}

void Parser::tableStatement(const std::vector<Token>& toks) {
    if (current_) {
        error("'table' inside table '" + current_->name + "' (missing 'end')");
        endTable();
    }
    Table t;
    t.where = where_;
    if (toks.size() < 2 || toks[1].quoted)
        return error("'table' needs a name");
    t.name = lowerName(toks[1].raw);
    if (!validName(t.name))
        error("invalid table name '" + toks[1].raw + "'");
    std::size_t i = 2;
    if (i >= toks.size() || toks[i].raw != "prefix" || i + 1 >= toks.size())
        return error("'table " + t.name + "' needs 'prefix <prefix_>'");
    ++i;
    t.prefix = toks[i].quoted ? toks[i].text : lowerName(toks[i].raw);
    if (!t.prefix.empty() && (!validName(t.prefix) || t.prefix.back() != '_'))
        error("invalid prefix '" + toks[i].raw + "' (letters, digits, ending in '_', or \"\" for none)");
    ++i;
    bool keySet = false, noKey = false;
    for (; i < toks.size(); ++i) {
        const Token& tk = toks[i];
        if (tk.quoted) {
            if (t.hasCaption)
                error("second caption for table '" + t.name + "'");
            t.hasCaption = true;
            t.caption = tk.text;
        } else if (tk.raw == "key") {
            if (keySet || noKey)
                error("key given twice");
            if (i + 1 >= toks.size() || toks[i + 1].quoted) {
                error("'key' needs a field name");
                continue;
            }
            t.key = lowerName(toks[++i].raw);
            if (!validName(t.key))
                error("invalid key field name '" + t.key + "'");
            keySet = true;
        } else if (tk.raw == "nokey") {
            if (keySet || noKey)
                error("key given twice");
            noKey = true;
        } else if (tk.raw == "base") {
            t.base = true;
        } else if (tk.raw == "nohistory") {
            t.history = false;
        } else {
            error("unexpected '" + tk.raw + "' in 'table' (expected key, nokey, base, nohistory or a caption)");
        }
    }
    if (!keySet && !noKey) {
        if (t.prefix.empty())
            error("table '" + t.name + "' without prefix needs 'key <field>' or 'nokey'");
        else
            t.key = t.prefix + "nid";
    }
    schema_.tables.push_back(t);
    current_ = &schema_.tables.back();
}

bool Parser::parseValue(const std::string& raw, Value& out) {
    std::string text;
    if (unquote(raw, text)) {
        out = {ValueKind::Text, text};
        return true;
    }
    std::string up;
    for (char c : raw)
        up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (up == ".T." || up == ".F.") {
        out = {ValueKind::Logical, up == ".T." ? "1" : "0"};
        return true;
    }
    if (raw == "now") {
        out = {ValueKind::Now, ""};
        return true;
    }
    if (raw.size() >= 2 && raw.front() == '{' && raw.back() == '}') {
        std::string in = raw.substr(1, raw.size() - 2);
        // {} and {  .  .    } are the empty date
        if (in.find_first_not_of(" .:") == std::string::npos) {
            out = {ValueKind::Date, "0001-01-01"};
            return true;
        }
        int d = 0, m = 0, y = 0, hh = 0, mi = 0, se = 0;
        char rest[2] = {0, 0};
        int n = std::sscanf(in.c_str(), "%2d.%2d.%4d %2d:%2d:%2d%1s", &d, &m, &y, &hh, &mi, &se, rest);
        if ((n != 3 && n != 5 && n != 6) || !validDate(d, m, y) || hh > 23 || mi > 59 || se > 59 ||
            hh < 0 || mi < 0 || se < 0) {
            error("invalid date '" + raw + "' (expected {dd.mm.yyyy} or {dd.mm.yyyy hh:mm:ss})");
            return false;
        }
        std::string date = pad(y, 4) + "-" + pad(m, 2) + "-" + pad(d, 2);
        if (n == 3)
            out = {ValueKind::Date, date};
        else
            out = {ValueKind::DateTime, date + " " + pad(hh, 2) + ":" + pad(mi, 2) + ":" + pad(se, 2)};
        return true;
    }
    std::string num = raw;
    std::size_t p = (num[0] == '-' || num[0] == '+') ? 1 : 0;
    std::size_t dot = num.find('.', p);
    std::string intPart = num.substr(p, dot == std::string::npos ? std::string::npos : dot - p);
    std::string frac = dot == std::string::npos ? "" : num.substr(dot + 1);
    if (isDigits(intPart) && (dot == std::string::npos || isDigits(frac))) {
        out = {ValueKind::Number, (num[0] == '-' ? "-" : "") + intPart + (frac.empty() ? "" : "." + frac)};
        return true;
    }
    error("invalid value '" + raw + "' (expected a number, \"text\", .T., .F. or {dd.mm.yyyy})");
    return false;
}

bool Parser::checkValue(const Field& f, const Value& v, const std::string& what) {
    auto bad = [&](const std::string& m) {
        error(what + " of '" + f.name + "': " + m);
        return false;
    };
    switch (f.type) {
    case 'C':
    case 'M':
        if (v.kind != ValueKind::Text)
            return bad("a text field takes a quoted text");
        if (f.type == 'C' && static_cast<int>(utf8Length(v.text)) > f.width)
            return bad("text longer than " + std::to_string(f.width) + " characters");
        return true;
    case 'L':
        if (v.kind != ValueKind::Logical)
            return bad("a logical field takes .T. or .F.");
        return true;
    case 'D':
        if (v.kind != ValueKind::Date && v.kind != ValueKind::Now)
            return bad("a date field takes {dd.mm.yyyy} or now");
        return true;
    case 'T':
        if (v.kind != ValueKind::Date && v.kind != ValueKind::DateTime && v.kind != ValueKind::Now)
            return bad("a date-time field takes {dd.mm.yyyy hh:mm:ss} or now");
        return true;
    case 'G':
        return bad("a general field takes no value");
    default:
        break;
    }
    if (v.kind != ValueKind::Number)
        return bad("a numeric field takes a number");
    std::string digits = v.text[0] == '-' ? v.text.substr(1) : v.text;
    std::size_t dot = digits.find('.');
    std::string ip = digits.substr(0, dot);
    std::string fp = dot == std::string::npos ? "" : digits.substr(dot + 1);
    while (ip.size() > 1 && ip[0] == '0')
        ip.erase(0, 1);
    while (!fp.empty() && fp.back() == '0')
        fp.pop_back();
    if (f.type == 'I') {
        if (!fp.empty() || ip.size() > 10 || std::stoll(ip) > 2147483647LL)
            return bad("not a 32-bit integer");
        return true;
    }
    if (f.type == 'N') {
        int intDigits = f.width - (f.decimals > 0 ? f.decimals + 1 : 0);
        if (static_cast<int>(fp.size()) > f.decimals)
            return bad("more than " + std::to_string(f.decimals) + " decimals");
        if (static_cast<int>(ip.size()) > intDigits)
            return bad("does not fit N(" + std::to_string(f.width) + "," + std::to_string(f.decimals) + ")");
    }
    return true;
}

void Parser::fieldStatement(const std::vector<Token>& toks) {
    Field f;
    f.where = where_;
    if (toks.size() < 3 || toks[1].quoted)
        return error("'field' needs a name and a type");
    f.name = lowerName(toks[1].raw);
    if (!validName(f.name))
        return error("invalid field name '" + toks[1].raw + "'");
    if (f.name == "row_version" || f.name == "row_deleted")
        return error("'" + f.name + "' is a column of every table and cannot be declared");
    // type
    std::string ty;
    for (char c : toks[2].raw)
        if (c != ' ')
            ty += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool typeOk = false;
    if (ty.size() == 1 && std::string("ILDTMYBG").find(ty[0]) != std::string::npos) {
        f.type = ty[0];
        typeOk = true;
    } else if (ty.size() > 3 && (ty[0] == 'C' || ty[0] == 'N') && ty[1] == '(' && ty.back() == ')') {
        std::string in = ty.substr(2, ty.size() - 3);
        std::size_t comma = in.find(',');
        std::string w = in.substr(0, comma);
        std::string d = comma == std::string::npos ? "" : in.substr(comma + 1);
        if (isDigits(w) && (comma == std::string::npos || (ty[0] == 'N' && isDigits(d))) && w.size() < 9) {
            f.type = ty[0];
            f.width = std::stoi(w);
            f.decimals = d.empty() ? 0 : std::stoi(d);
            typeOk = true;
            if (f.type == 'C' && (f.width < 1 || f.width > 10485760))
                return error("width of C(n) must be 1 or more");
            if (f.type == 'N' && (f.width < 1 || f.width > 20 || f.decimals >= f.width))
                return error("invalid N(p,s): p from 1 to 20, s below p");
        }
    }
    if (!typeOk)
        return error("invalid type '" + toks[2].raw + "' (C(n), N(p), N(p,s), I, L, D, T, M, Y, B or G)");
    std::size_t i = 3;
    if (i < toks.size() && toks[i].quoted) {
        f.hasCaption = true;
        f.caption = toks[i].text == "=" ? f.name : toks[i].text;
        ++i;
    }
    bool haveDefault = false;
    for (; i < toks.size(); ++i) {
        const std::string& o = toks[i].raw;
        std::size_t eq = o.find('=');
        std::string key = eq == std::string::npos ? o : o.substr(0, eq);
        std::string val = eq == std::string::npos ? "" : o.substr(eq + 1);
        if (toks[i].quoted) {
            error("caption must follow the type directly");
        } else if (key == "change" && eq == std::string::npos) {
            f.change = true;
        } else if (key == "createonly" && eq == std::string::npos) {
            f.createOnly = true;
        } else if (key == "remove" && eq == std::string::npos) {
            f.remove = true;
        } else if (key == "default" && eq != std::string::npos) {
            if (haveDefault)
                error("default given twice");
            haveDefault = true;
            if (val.empty())
                error("'default=' needs a value");
            else if (parseValue(val, f.defaultValue))
                checkValue(f, f.defaultValue, "default");
        } else if (key == "index" && eq != std::string::npos) {
            f.indexTag = lowerName(val);
            if (!validName(f.indexTag))
                error("invalid index tag '" + val + "'");
        } else if (key == "fill" && eq != std::string::npos) {
            f.fill = val;
            if (!validMigrationId(val))
                error("invalid migration id '" + val + "' (ASCII letters, digits and _)");
        } else {
            error("unknown field option '" + o + "' (default=, index=, change, createonly, remove, fill=)");
        }
    }
    if (f.remove && (f.change || f.createOnly || haveDefault || !f.indexTag.empty() || !f.fill.empty()))
        error("a removed field takes no other option");
    if (f.change && f.type != 'C' && f.type != 'N' && f.type != 'I' && f.type != 'M' && f.type != 'D' && f.type != 'T')
        error("'change' applies to C, N, I, M, D and T fields");
    if (current_->field(f.name))
        return error("field '" + f.name + "' declared twice in table '" + current_->name + "'");
    if (f.name == current_->key) {
        if (f.remove || f.change || f.createOnly || haveDefault || !f.fill.empty())
            error("the key '" + f.name + "' takes no option but index=");
        if (f.type != 'I' && !(f.type == 'N' && f.decimals == 0))
            error("the key '" + f.name + "' must be I or N(p)");
    }
    if (!f.fill.empty()) {
        Migration m;
        m.id = f.fill;
        m.trigger = "onadd";
        m.field = f.name;
        m.where = where_;
        current_->migrations.push_back(m);
    }
    current_->fields.push_back(f);
}

bool Parser::parseIndexExpression(const std::string& text, std::vector<IndexTerm>& terms) {
    static const std::set<std::string> unary = {"lower", "year", "month", "day", "isoweek", "isoyear", "val", "empty"};
    std::vector<std::string> parts;
    std::string cur;
    int depth = 0;
    for (char c : text) {
        if (c == '(')
            ++depth;
        if (c == ')')
            --depth;
        if (depth < 0)
            break;
        if (c == ',' && depth == 0) {
            parts.push_back(cur);
            cur.clear();
        } else if (c != ' ') {
            cur += c;
        }
    }
    parts.push_back(cur);
    if (depth != 0) {
        error("unbalanced parentheses in index expression '" + text + "'");
        return false;
    }
    for (const std::string& p : parts) {
        IndexTerm t;
        std::size_t open = p.find('(');
        if (open == std::string::npos) {
            t.field = lowerName(p);
            if (!validName(t.field)) {
                error("invalid index expression part '" + p + "'");
                return false;
            }
        } else {
            if (p.back() != ')') {
                error("invalid index expression part '" + p + "'");
                return false;
            }
            t.func = lowerName(p.substr(0, open));
            std::string args = lowerName(p.substr(open + 1, p.size() - open - 2));
            if (t.func == "deleted") {
                if (!args.empty()) {
                    error("deleted() takes no argument");
                    return false;
                }
            } else if (t.func == "numtext") {
                std::size_t comma = args.find(',');
                t.field = args.substr(0, comma);
                t.field2 = comma == std::string::npos ? "" : args.substr(comma + 1);
                if (!validName(t.field) || !validName(t.field2)) {
                    error("numtext(n,c) takes a number field and a text field");
                    return false;
                }
            } else if (unary.count(t.func)) {
                t.field = args;
                if (!validName(t.field)) {
                    error(t.func + "() takes one field, not '" + args + "'");
                    return false;
                }
            } else {
                error("unknown index function '" + t.func + "' (lower, year, month, day, isoweek, isoyear, val, empty, numtext, deleted)");
                return false;
            }
        }
        terms.push_back(t);
    }
    return true;
}

void Parser::indexStatement(const std::vector<Token>& toks) {
    Index ix;
    ix.where = where_;
    if (toks.size() < 3 || toks[1].quoted)
        return error("'index' needs a tag and an expression");
    ix.tag = lowerName(toks[1].raw);
    if (!validName(ix.tag))
        return error("invalid index tag '" + toks[1].raw + "'");
    ix.expression = toks[2].raw;
    std::size_t i = 3;
    for (; i < toks.size(); ++i) {
        if (toks[i].raw == "unique")
            ix.unique = true;
        else
            error("unexpected '" + toks[i].raw + "' in 'index' (only 'unique' may follow the expression; write composite keys without blanks)");
    }
    if (!parseIndexExpression(ix.expression, ix.terms))
        return;
    std::string canon;
    for (const IndexTerm& t : ix.terms) {
        if (!canon.empty())
            canon += ",";
        if (t.func.empty())
            canon += t.field;
        else if (t.func == "numtext")
            canon += "numtext(" + t.field + "," + t.field2 + ")";
        else
            canon += t.func + "(" + t.field + ")";
    }
    ix.expression = canon;
    current_->indexes.push_back(ix);
}

void Parser::seedStatement(const std::vector<Token>& toks) {
    Seed s;
    s.where = where_;
    if (toks.size() < 2)
        return error("'seed' needs a policy (oncreate, onempty, ensurekeys, fromdata <migration-id>)");
    s.policy = toks[1].raw;
    if (s.policy != "oncreate" && s.policy != "onempty" && s.policy != "ensurekeys" && s.policy != "fromdata")
        return error("unknown seed policy '" + s.policy + "' (oncreate, onempty, ensurekeys, fromdata)");
    if (toks.size() > 3)
        return error("unexpected '" + toks[3].raw + "' in 'seed'");
    if (toks.size() == 3) {
        s.migration = toks[2].raw;
        if (!validMigrationId(s.migration))
            return error("invalid migration id '" + s.migration + "' (ASCII letters, digits and _)");
    }
    if (s.policy == "fromdata" && s.migration.empty())
        return error("'seed fromdata' needs a migration id");
    if (s.policy == "ensurekeys" && current_->key.empty())
        return error("'seed ensurekeys' needs a table with a key");
    if (!s.migration.empty()) {
        Migration m;
        m.id = s.migration;
        m.trigger = s.policy == "fromdata" || s.policy == "oncreate" ? "oncreate" : "seed";
        m.where = where_;
        current_->migrations.push_back(m);
    }
    current_->seeds.push_back(s);
    currentSeed_ = &current_->seeds.back();
}

void Parser::rowStatement(const std::vector<Token>& toks) {
    if (!currentSeed_)
        return error("'row' without 'seed'");
    if (currentSeed_->policy == "fromdata")
        return error("'seed fromdata' takes no rows");
    if (toks.size() < 2)
        return error("'row' needs <field>=<value> pairs");
    std::vector<SeedValue> row;
    for (std::size_t i = 1; i < toks.size(); ++i) {
        const std::string& o = toks[i].raw;
        std::size_t eq = o.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == o.size()) {
            error("expected <field>=<value>, not '" + o + "'");
            continue;
        }
        SeedValue v;
        v.where = where_;
        v.field = lowerName(o.substr(0, eq));
        bool dup = false;
        for (const SeedValue& p : row)
            dup = dup || p.field == v.field;
        if (dup) {
            error("field '" + v.field + "' given twice in a row");
            continue;
        }
        if (parseValue(o.substr(eq + 1), v.value))
            row.push_back(v);
    }
    currentSeed_->rows.push_back(row);
}

void Parser::migrationStatement(const std::vector<Token>& toks) {
    Migration m;
    m.where = where_;
    if (toks.size() < 3 || toks[1].quoted)
        return error("'migration' needs an id and a trigger (oncreate, onadd(<field>), once, everyrun, prestep)");
    m.id = toks[1].raw;
    if (!validMigrationId(m.id))
        return error("invalid migration id '" + m.id + "' (ASCII letters, digits and _)");
    std::string tr = toks[2].raw;
    if (tr == "oncreate" || tr == "once" || tr == "everyrun" || tr == "prestep") {
        m.trigger = tr;
    } else if (tr.rfind("onadd(", 0) == 0 && tr.back() == ')') {
        m.trigger = "onadd";
        m.field = lowerName(tr.substr(6, tr.size() - 7));
        if (!validName(m.field))
            return error("onadd() needs a field name");
    } else {
        return error("unknown migration trigger '" + tr + "' (oncreate, onadd(<field>), once, everyrun, prestep)");
    }
    std::size_t i = 3;
    if (i < toks.size() && toks[i].quoted)
        m.description = toks[i++].text;
    if (i < toks.size())
        return error("unexpected '" + toks[i].raw + "' in 'migration'");
    current_->migrations.push_back(m);
}

void Parser::endTable() {
    Table& t = *current_;
    current_ = nullptr;
    currentSeed_ = nullptr;
    if (!t.key.empty()) {
        auto it = std::find_if(t.fields.begin(), t.fields.end(), [&](const Field& f) { return f.name == t.key; });
        if (it == t.fields.end()) {
            Field k;
            k.name = t.key;
            k.type = 'I';
            k.implicitKey = true;
            k.where = t.where;
            t.fields.insert(t.fields.begin(), k);
        } else if (it != t.fields.begin()) {
            Field k = *it;
            t.fields.erase(it);
            t.fields.insert(t.fields.begin(), k);
        }
    }
    auto live = [&](const std::string& name, const Location& where, const std::string& what) {
        const Field* f = t.field(name);
        if (!f)
            errorAt(where, what + " names unknown field '" + name + "' of table '" + t.name + "'");
        else if (f->remove)
            errorAt(where, what + " names removed field '" + name + "'");
        return f && !f->remove ? f : nullptr;
    };
    // tags declared on fields become indexes of their own
    for (const Field& f : t.fields) {
        if (f.indexTag.empty())
            continue;
        Index ix;
        ix.tag = f.indexTag;
        ix.expression = f.name;
        ix.terms.push_back({"", f.name, ""});
        ix.fromField = true;
        ix.where = f.where;
        t.indexes.push_back(ix);
    }
    std::set<std::string> tags;
    for (const Index& ix : t.indexes) {
        if (!tags.insert(ix.tag).second)
            errorAt(ix.where, "index tag '" + ix.tag + "' declared twice in table '" + t.name + "'");
        // PostgreSQL cuts longer names, so the index would never be found again by its name.
        if (t.name.size() + 2 + ix.tag.size() > 63)
            errorAt(ix.where, "index name '" + t.name + "__" + ix.tag + "' longer than 63 bytes");
        for (const IndexTerm& term : ix.terms) {
            if (term.func == "deleted")
                continue;
            const Field* f = live(term.field, ix.where, "index '" + ix.tag + "'");
            if (!f)
                continue;
            auto need = [&](bool ok, const std::string& m) {
                if (!ok)
                    errorAt(ix.where, "index '" + ix.tag + "': " + m);
            };
            const std::string& fn = term.func;
            if (fn == "lower" || fn == "val")
                need(f->type == 'C' || f->type == 'M', fn + "() needs a text field");
            if (fn == "year" || fn == "month" || fn == "day" || fn == "isoweek" || fn == "isoyear")
                need(f->type == 'D' || f->type == 'T', fn + "() needs a date field");
            if (fn == "numtext") {
                need(f->type == 'I' || f->type == 'N', "numtext() needs a number field first");
                if (const Field* g = live(term.field2, ix.where, "index '" + ix.tag + "'"))
                    need(g->type == 'C', "numtext() needs a text field second");
            }
            if (fn.empty())
                need(f->type != 'M' && f->type != 'G', "a memo or general field cannot be indexed directly");
            if (fn == "empty")
                need(f->type != 'G', "empty() of a general field");
        }
    }
    for (Seed& s : t.seeds) {
        for (std::vector<SeedValue>& row : s.rows) {
            bool hasKey = false;
            for (SeedValue& v : row) {
                Location saved = where_;
                where_ = v.where;
                if (const Field* f = live(v.field, v.where, "row"))
                    checkValue(*f, v.value, "value");
                where_ = saved;
                hasKey = hasKey || v.field == t.key;
            }
            if (s.policy == "ensurekeys" && !hasKey && !row.empty())
                errorAt(s.where, "'seed ensurekeys' rows need the key '" + t.key + "'");
        }
    }
    for (const Migration& m : t.migrations)
        if (m.trigger == "onadd")
            live(m.field, m.where, "migration '" + m.id + "'");
}

void Parser::finish() {
    std::map<std::string, Location> tables, cppTables, migrations;
    for (const Table& t : schema_.tables) {
        auto [it, fresh] = tables.emplace(t.name, t.where);
        if (!fresh)
            errorAt(t.where, "table '" + t.name + "' already declared at " + it->second.file + ":" + std::to_string(it->second.line));
        else if (auto [jt, f2] = cppTables.emplace(cppName(t.name), t.where); !f2)
            errorAt(t.where, "table '" + t.name + "' has the same C++ name as the table at " + jt->second.file + ":" + std::to_string(jt->second.line));
        std::map<std::string, std::string> cppFields;
        for (const Field& f : t.fields) {
            auto [ft, f3] = cppFields.emplace(cppName(f.name), f.name);
            if (!f3)
                errorAt(f.where, "field '" + f.name + "' has the same C++ name as '" + ft->second + "'");
        }
        for (const Migration& m : t.migrations) {
            auto [mt, f4] = migrations.emplace(m.id, m.where);
            if (!f4)
                errorAt(m.where, "migration id '" + m.id + "' already used at " + mt->second.file + ":" + std::to_string(mt->second.line));
        }
    }
}

}  // namespace mivo::schemagen
