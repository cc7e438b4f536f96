#pragma once

#include "articles/pages/Formeltext.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;

namespace mivo::db {
class Database;
}

namespace mivo::articles {

// "Formeleingabe" over an article's parameters or dimensions: double-clicking a symbol or a
// function puts it in at the caret (over the selection). OK hands back the trimmed text; the
// dialog has no cancel, and Escape hands back nothing.
class Formel : public QDialog {
    Q_OBJECT
public:
    // `geoeffnet()` is false for an article that does not exist ("Artikel nicht gefunden" in
    // the error log).
    Formel(db::Database& database, qint64 artikel, const QString& formel, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void symbolEinfuegen(int zeile);
    void funktionEinfuegen(int zeile);
    const std::vector<pages::Formelsymbol>& symbole() const { return symbole_; }
    // After OK the trimmed formula; nullopt otherwise.
    const std::optional<QString>& ergebnis() const { return ergebnis_; }

    QPlainTextEdit* formel = nullptr;
    QTreeWidget* felder = nullptr;
    QListWidget* funktionen = nullptr;

private:
    void einfuegen(const QString& text);
    std::vector<pages::Formelsymbol> symbole_;
    std::optional<QString> ergebnis_;
    bool geoeffnet_ = false;
};

// The area-formula editor: one line and the legend of its symbols.
class Formel3 : public QDialog {
    Q_OBJECT
public:
    explicit Formel3(const QString& formel, QWidget* parent = nullptr);
    const std::optional<QString>& ergebnis() const { return ergebnis_; }
    QLineEdit* formel = nullptr;

private:
    std::optional<QString> ergebnis_;
};

// How the pages open the editors, modally; nullopt when the user left without OK (or the
// article does not exist).
using FormelOeffnen = std::function<std::optional<QString>(db::Database&, qint64 artikel, const QString& formel)>;
using Formel3Oeffnen = std::function<std::optional<QString>(const QString& formel)>;
std::optional<QString> formelOeffnen(db::Database& database, qint64 artikel, const QString& formel);
std::optional<QString> formel3Oeffnen(const QString& formel);

}  // namespace mivo::articles
