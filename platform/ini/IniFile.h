#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::ini {

// How the file's bytes are encoded; a file is written back in the encoding it was read in.
enum class IniEncoding { Cp1252, Utf8, Utf8Bom, Utf16LeBom };

// An INI file with the semantics of the Windows profile functions that wrote the stored files:
// sections and keys compared without case (umlauts included), the first of duplicate sections
// or keys wins, blanks around keys and values ignored, one pair of enclosing double quotes
// stripped from a value on read. Values are kept whole, and written as given, blanks included
// (a whole number right-aligned in ten characters stays so in the file and still reads as the
// number). Comments, unknown lines and the order of lines survive a write.
class IniFile {
public:
    IniFile() = default;

    // Reads the file. A missing file is an empty document (ok() stays true); an unreadable
    // one is an empty document with ok() false and errorText() set.
    static IniFile load(const QString& path);
    static IniFile fromBytes(const QByteArray& bytes);

    bool ok() const { return error_.isEmpty(); }
    const QString& errorText() const { return error_; }
    const QString& path() const { return path_; }
    IniEncoding encoding() const { return encoding_; }
    bool existed() const { return existed_; }

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);

    QStringList sections() const;
    QStringList keys(const QString& section) const;

    QByteArray toBytes() const;
    // Writes the whole file atomically (a half-written INI would lose every key). Text the
    // file's encoding cannot hold switches the file to UTF-8 with a byte-order mark.
    bool save();
    bool saveAs(const QString& path);

private:
    struct Line {
        enum Kind { Other, Section, Entry } kind = Other;
        QString raw;   // the line as read, for Other and unchanged lines
        QString name;  // section or key name as written
        QString value;    // as a read answers
        QString written;  // the value as written after "=", for changed entries
        bool changed = false;
    };

    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;
    int sectionEnd(int sectionLine) const;
    static bool sameName(const QString& a, const QString& b);

    std::vector<Line> lines_;
    QString path_;
    QString error_;
    QString newline_ = QStringLiteral("\r\n");
    IniEncoding encoding_ = IniEncoding::Cp1252;
    bool existed_ = false;
    bool endsWithNewline_ = true;
};

// One-call reads and writes like the Windows profile functions: every call reads the file
// afresh, so writers on other workstations replace only the key they write.
std::optional<QString> readProfileString(const QString& path, const QString& section,
                                         const QString& key);
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);
// `getini(section, key, file)`: the key's value up to a NUL character, empty when the file or
// the key is missing. Values are returned whole (no 255-character buffer that would cut a long
// position text of an order file).
QString getini(const QString& section, const QString& key, const QString& file);

}  // namespace mivo::ini
