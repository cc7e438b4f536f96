#pragma once

#include "office/documents/ExternDaten.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace mivo::db {
class Database;
}

namespace mivo::office::forms {

// "Datenverbindung": a named ODBC connection chosen among the stored ones or a new one; the
// password field is masked and left empty, an empty one keeps the stored password.
class DatenverbindungDialog : public QDialog {
    Q_OBJECT
public:
    DatenverbindungDialog(db::Database& db, qint64 aktuell, QWidget* parent = nullptr);
    QComboBox* auswahl() const { return auswahl_; }
    QLineEdit* name() const { return name_; }
    QLineEdit* datenquelle() const { return quelle_; }
    QLineEdit* benutzer() const { return benutzer_; }
    QLineEdit* passwort() const { return passwort_; }
    // Saves the connection; its id, 0 with a German message when the name or source is missing.
    qint64 speichern();
    void accept() override;
    qint64 gespeichert() const { return gespeichert_; }

private:
    void zeigen(int platz);

    db::Database& db_;
    std::vector<documents::ExterneVerbindung> liste_;
    QComboBox* auswahl_;
    QLineEdit* name_;
    QLineEdit* quelle_;
    QLineEdit* benutzer_;
    QLineEdit* passwort_;
    qint64 gespeichert_ = 0;
};

// "SQL-Abfrage": the reading statement of the view and the connection it reads through.
class SqlAbfrageDialog : public QDialog {
    Q_OBJECT
public:
    SqlAbfrageDialog(db::Database& db, const documents::ExterneAnsicht& ansicht, QWidget* parent = nullptr);
    QComboBox* verbindung() const { return verbindung_; }
    QPlainTextEdit* sql() const { return sql_; }
    // Stores the text; a statement that does not only read is refused with a German message.
    bool speichern();
    void accept() override;

private:
    db::Database& db_;
    documents::ExterneAnsicht ansicht_;
    QComboBox* verbindung_;
    QPlainTextEdit* sql_;
};

// `extern`: the connection, the query and the field mapping of one outside view. Only OK
// closes it; it edits no record of its own.
class ExternForm : public QDialog {
    Q_OBJECT
public:
    ExternForm(db::Database& db, const QString& cview, int nstatus, QWidget* parent = nullptr);

    QLineEdit* ansicht() const { return ansicht_; }
    QSpinBox* status() const { return status_; }
    // The view's name as stored ("ANSICHT_" put in front when missing).
    QString cview() const;

    void datenverbindung();
    void sqlAbfrage();
    void feldzuordnung();

    // Replaceable for tests: how the three buttons open their dialogs.
    std::function<void(DatenverbindungDialog&)> verbindungZeigen;
    std::function<void(SqlAbfrageDialog&)> abfrageZeigen;

    void accept() override;
    void reject() override;  // the close box does nothing

private:
    db::Database& db_;
    QLineEdit* ansicht_;
    QSpinBox* status_;
};

}  // namespace mivo::office::forms
