#include "platform/office/XmlBytes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace mivo::officefile {

XmlBytes::XmlBytes(qsizetype erwartet) {
    puffer_.resize(std::max<qsizetype>(erwartet, 64));
    p_ = puffer_.data();
    ende_ = p_ + puffer_.size();
}

void XmlBytes::wachsen(qsizetype n) {
    const qsizetype belegt = p_ - puffer_.data();
    puffer_.resize(std::max(puffer_.size() * 2, belegt + n));
    p_ = puffer_.data() + belegt;
    ende_ = puffer_.data() + puffer_.size();
}

void XmlBytes::roh(std::string_view markup) {
    platz(qsizetype(markup.size()));
    std::memcpy(p_, markup.data(), markup.size());
    p_ += markup.size();
}

void XmlBytes::ganz(long long n) {
    platz(24);
    p_ = std::to_chars(p_, ende_, n).ptr;
}

bool XmlBytes::zahl(double x) {
    if (!std::isfinite(x))
        return false;
    platz(32);
    // Whole numbers below 10^15 read the same in 15 digits; the common case skips the float
    // formatting. -0 is written as 0.
    if (x == 0) {
        *p_++ = '0';
    } else if (std::abs(x) < 1e15 && x == std::trunc(x)) {
        p_ = std::to_chars(p_, ende_, static_cast<long long>(x)).ptr;
    } else {
        p_ = std::to_chars(p_, ende_, x, std::chars_format::general, 15).ptr;
    }
    return true;
}

void XmlBytes::zelle(int zeile, int spalte) {
    platz(32);
    char buchstaben[8];
    int n = 0;
    for (int s = spalte + 1; s > 0 && n < 8; s = (s - 1) / 26)
        buchstaben[n++] = char('A' + (s - 1) % 26);
    while (n > 0)
        *p_++ = buchstaben[--n];
    p_ = std::to_chars(p_, ende_, zeile + 1).ptr;
}

void XmlBytes::text(QStringView text) {
    // At most six bytes per UTF-16 unit ("&quot;"; three for any character of the BMP).
    platz(text.size() * 6);
    const char16_t* s = text.utf16();
    const char16_t* const e = s + text.size();
    char* p = p_;
    auto drei = [&p](char32_t c) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    };
    while (s < e) {
        const char16_t c = *s++;
        if (c < 0x80) {
            switch (c) {
            case u'<': std::memcpy(p, "&lt;", 4); p += 4; break;
            case u'>': std::memcpy(p, "&gt;", 4); p += 4; break;
            case u'&': std::memcpy(p, "&amp;", 5); p += 5; break;
            case u'"': std::memcpy(p, "&quot;", 6); p += 6; break;
            default:
                if (c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
                    *p++ = char(c);
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && s < e && *s >= 0xDC00 && *s <= 0xDFFF) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*s++) - 0xDC00);
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            drei(0xFFFD);
        } else if (c < 0xFFFE) {
            drei(c);
        }
    }
    p_ = p;
}

QByteArray XmlBytes::fertig() {
    puffer_.resize(p_ - puffer_.data());
    QByteArray out = std::move(puffer_);
    puffer_ = QByteArray();
    p_ = ende_ = nullptr;
    return out;
}

}  // namespace mivo::officefile
