#pragma once
// Damaged forms of a good file for the readers' tables: cut off, a byte changed, far too large,
// saved as UTF-16, nothing but NUL bytes; and the memory a reader takes on top while it runs.
#include "platform/ini/Cp1252.h"
#include "tests/support/Spitzenspeicher.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace mivo::test {

inline QByteArray dateiInhalt(const QString& pfad) {
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

inline QString dateiSchreiben(const QDir& ordner, const QString& name, const QByteArray& inhalt) {
    QFile f(ordner.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return f.fileName();
}

// `muster` over and over to 100 MB, written a megabyte at a time.
inline QString riesigSchreiben(const QDir& ordner, const QString& name, const QByteArray& muster) {
    QByteArray block;
    while (block.size() < 1024 * 1024)
        block += muster;
    QFile f(ordner.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    while (f.size() < 100LL * 1024 * 1024)
        f.write(block);
    return f.fileName();
}

// The text of a cp1252 file as UTF-16LE with its byte order mark.
inline QByteArray alsUtf16(const QByteArray& cp1252) {
    const QString text = ini::decodeCp1252(cp1252);
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}

// `inhalt` with the byte at the first occurrence of `vor` plus `versatz` XOR `maske`.
inline QByteArray gekippt(QByteArray inhalt, const QByteArray& vor, int versatz, char maske) {
    const qsizetype i = inhalt.indexOf(vor);
    EXPECT_GE(i, 0) << vor.toStdString();
    inhalt[i + versatz] = char(inhalt[i + versatz] ^ maske);
    return inhalt;
}

// `inhalt` up to the first occurrence of `vor`.
inline QByteArray abgeschnitten(const QByteArray& inhalt, const QByteArray& vor) {
    const qsizetype i = inhalt.indexOf(vor);
    EXPECT_GE(i, 0) << vor.toStdString();
    return inhalt.left(i);
}

// The bytes of memory the process takes beyond what it held when `lauf` began, at the peak.
template <class Lauf>
qint64 zusatzspeicher(Lauf&& lauf) {
    spitzeZuruecksetzen();
    const qint64 vorher = spitzenspeicher();
    lauf();
    return spitzenspeicher() - vorher;
}

// What a reader may take on top for a damaged file: a block and a line, nothing of the file's size.
inline constexpr qint64 kLeserSpeicher = 16LL * 1024 * 1024;

}  // namespace mivo::test
