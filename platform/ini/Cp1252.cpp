#include "platform/ini/Cp1252.h"

#include <array>

namespace mivo::ini {

namespace {
// 0x80..0x9F; the five unassigned bytes keep their C1 code point, as Windows maps them.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool utf8(QByteArrayView b) {
    const auto* p = reinterpret_cast<const uchar*>(b.data());
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = p[i];
        const int folge = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (folge < 0 || i + folge >= n)
            return false;
        for (int k = 1; k <= folge; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += folge + 1;
    }
    return true;
}
}  // namespace

QString decodeCp1252(const QByteArray& bytes) {
    QString result;
    result.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        result.append(b >= 0x80 && b <= 0x9F ? QChar(kHigh[b - 0x80]) : QChar(b));
    }
    return result;
}

bool encodeCp1252(const QString& text, QByteArray& out) {
    out.clear();
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        bool found = false;
        for (std::size_t i = 0; i < kHigh.size(); ++i) {
            if (kHigh[i] == u) {
                out.append(static_cast<char>(0x80 + i));
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

void decodeUtf8OrCp1252(QByteArrayView bytes, QString& ziel) {
    bool ascii = true;
    for (const char c : bytes)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        ziel = utf8(bytes) ? QString::fromUtf8(bytes) : decodeCp1252(QByteArray::fromRawData(bytes.data(), bytes.size()));
        return;
    }
    ziel.resize(bytes.size());
    QChar* d = ziel.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QLatin1Char(bytes[i]);
}

QString decodeUtf8OrCp1252(QByteArrayView bytes) {
    QString out;
    decodeUtf8OrCp1252(bytes, out);
    return out;
}

}  // namespace mivo::ini
