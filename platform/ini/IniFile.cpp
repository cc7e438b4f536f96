#include "platform/ini/IniFile.h"

#include "platform/ini/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace mivo::ini {

namespace {

bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString decode(const QByteArray& bytes, IniEncoding& encoding) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = IniEncoding::Utf8Bom;
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = IniEncoding::Utf16LeBom;
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16(bytes.mid(2));
    }
    // Pure ASCII counts as the Windows code page, so that a later umlaut is written the way
    // Windows programs expect it.
    if (isAscii(bytes)) {
        encoding = IniEncoding::Cp1252;
        return QString::fromLatin1(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        encoding = IniEncoding::Utf8;
        return text;
    }
    encoding = IniEncoding::Cp1252;
    return decodeCp1252(bytes);
}

QString unquote(QString value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

// A value is one line of the file; a line break inside it would split it into other keys.
QString oneLine(const QString& value) {
    QString result = value;
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

}  // namespace

IniFile IniFile::load(const QString& path) {
    IniFile result;
    result.path_ = path;
    QFile file(path);
    if (!file.exists())
        return result;
    result.existed_ = true;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                            .arg(QFileInfo(path).absoluteFilePath(), file.errorString());
        return result;
    }
    IniFile parsed = fromBytes(file.readAll());
    parsed.path_ = path;
    parsed.existed_ = true;
    return parsed;
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile result;
    result.existed_ = true;
    const QString text = decode(bytes, result.encoding_);
    if (text.isEmpty())
        return result;
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    result.newline_ = (firstBreak > 0 && text.at(firstBreak - 1) == QLatin1Char('\r'))
                          ? QStringLiteral("\r\n")
                          : QStringLiteral("\n");
    result.endsWithNewline_ = text.endsWith(QLatin1Char('\n'));
    QStringList rows = text.split(QLatin1Char('\n'));
    if (result.endsWithNewline_)
        rows.removeLast();
    for (QString row : rows) {
        if (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        Line line;
        line.raw = row;
        const QString trimmed = row.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            line.kind = Line::Section;
            line.name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
        } else if (!trimmed.startsWith(QLatin1Char(';'))) {
            const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
            if (eq > 0) {
                line.kind = Line::Entry;
                line.name = trimmed.left(eq).trimmed();
                line.value = unquote(trimmed.mid(eq + 1).trimmed());
            }
        }
        result.lines_.push_back(std::move(line));
    }
    return result;
}

bool IniFile::sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int IniFile::findSection(const QString& section) const {
    const QString wanted = section.trimmed();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && sameName(lines_[i].name, wanted))
            return static_cast<int>(i);
    return -1;
}

int IniFile::findKey(int sectionLine, const QString& key) const {
    const QString wanted = key.trimmed();
    for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Section)
            break;
        if (lines_[i].kind == Line::Entry && sameName(lines_[i].name, wanted))
            return static_cast<int>(i);
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const {
    int end = sectionLine + 1;
    for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Section)
            break;
        if (!lines_[i].raw.trimmed().isEmpty() || lines_[i].kind == Line::Entry)
            end = static_cast<int>(i) + 1;
    }
    return end;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const int s = findSection(section);
    if (s < 0)
        return std::nullopt;
    const int k = findKey(s, key);
    if (k < 0)
        return std::nullopt;
    return lines_[k].value;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    Line entry;
    entry.kind = Line::Entry;
    entry.name = key.trimmed();
    // Written as given, blanks included; held as a read of the file answers (blanks around it
    // ignored, one pair of quotes stripped), so that a cache sees what the file will say.
    entry.written = oneLine(value);
    entry.value = unquote(entry.written.trimmed());
    entry.changed = true;
    int s = findSection(section);
    if (s < 0) {
        if (!lines_.empty() && (lines_.back().kind != Line::Other || !lines_.back().raw.trimmed().isEmpty()))
            lines_.push_back(Line{});
        Line header;
        header.kind = Line::Section;
        header.name = section.trimmed();
        header.changed = true;
        lines_.push_back(header);
        lines_.push_back(entry);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        lines_[k].value = entry.value;
        lines_[k].written = entry.written;
        lines_[k].changed = true;
        return;
    }
    lines_.insert(lines_.begin() + sectionEnd(s), entry);
}

bool IniFile::removeKey(const QString& section, const QString& key) {
    const int s = findSection(section);
    const int k = s < 0 ? -1 : findKey(s, key);
    if (k < 0)
        return false;
    lines_.erase(lines_.begin() + k);
    return true;
}

QStringList IniFile::sections() const {
    QStringList result;
    for (const Line& line : lines_)
        if (line.kind == Line::Section && !result.contains(line.name, Qt::CaseInsensitive))
            result << line.name;
    return result;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList result;
    const int s = findSection(section);
    if (s < 0)
        return result;
    for (std::size_t i = s + 1; i < lines_.size() && lines_[i].kind != Line::Section; ++i)
        if (lines_[i].kind == Line::Entry && !result.contains(lines_[i].name, Qt::CaseInsensitive))
            result << lines_[i].name;
    return result;
}

QByteArray IniFile::toBytes() const {
    QString text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (!line.changed)
            text += line.raw;
        else if (line.kind == Line::Section)
            text += QLatin1Char('[') + line.name + QLatin1Char(']');
        else if (line.kind == Line::Entry)
            text += line.name + QLatin1Char('=') + line.written;
        if (i + 1 < lines_.size() || endsWithNewline_ || line.changed)
            text += newline_;
    }
    switch (encoding_) {
    case IniEncoding::Cp1252: {
        QByteArray bytes;
        if (encodeCp1252(text, bytes))
            return bytes;
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
    case IniEncoding::Utf8:
        return text.toUtf8();
    case IniEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case IniEncoding::Utf16LeBom: {
        QStringEncoder utf16(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(utf16(text));
    }
    }
    return text.toUtf8();
}

bool IniFile::save() { return saveAs(path_); }

bool IniFile::saveAs(const QString& path) {
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    path_ = path;
    existed_ = true;
    return true;
}

std::optional<QString> readProfileString(const QString& path, const QString& section,
                                         const QString& key) {
    return IniFile::load(path).value(section, key);
}

QString getini(const QString& section, const QString& key, const QString& file) {
    const QString wert = readProfileString(file, section, key).value_or(QString());
    const qsizetype ende = wert.indexOf(QChar(0));
    return ende < 0 ? wert : wert.left(ende);
}

bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value) {
    IniFile file = IniFile::load(path);
    // An unreadable file is never replaced by one holding only the new key.
    if (!file.ok())
        return false;
    file.setValue(section, key, value);
    return file.save();
}

}  // namespace mivo::ini
